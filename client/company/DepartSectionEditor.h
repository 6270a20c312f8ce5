#pragma once

#include "ListEntry.h"

#include <cstdint>
#include <string>

class DBSession;
class IFCompanyPrompt;

// Adding, renaming and removing departments and sections, with the duplicate-name dialogue: a formerly
// used name is offered back first, then a current name of the same text stops the change. Each procedure
// call runs on the shared common-catalog session in a unit of work of its own; questions and outcomes go
// through the prompt.
// Thread use: the user-interface thread (the session's lock guards the calls).
class DepartSectionEditor {
public:
    enum class Result {
        Nothing,   // empty name, or no company / department to work in
        Cancelled, // Cancel or No to a question that stops the change
        Duplicate, // a current one has that name
        Done,
        Failed,
    };

    DepartSectionEditor(DBSession& common, IFCompanyPrompt& prompt);

    // `parentId`: the company for a department, the department for a section.
    Result Add(OrgUnit kind, int32_t parentId, const std::string& name);
    // Renames `id`; taking a formerly used one of the new name back instead leaves `id` as it was.
    Result Rename(OrgUnit kind, int32_t parentId, int32_t id, const std::string& name);
    // Asks first; tells only a failure.
    Result Remove(OrgUnit kind, const ListEntry& unit);

private:
    // Whether one of that name exists; a check that cannot run counts as none, so the procedure decides.
    bool Exists(OrgUnit kind, int32_t parentId, const std::string& name, bool formerlyUsed);
    bool AddNew(OrgUnit kind, int32_t parentId, const std::string& name, bool reuse);
    bool Write(OrgUnit kind, int32_t id, const std::string* newName);

    DBSession& m_common;
    IFCompanyPrompt& m_prompt;
};
