/*
 * Runs the add, rename and remove steps for departments and sections. Each public method trims the
 * name and checks formerly used, then current, names through Exists. It asks or tells the user
 * through the prompt, and only then makes the change. Each private helper wraps one procedure call
 * in a CompanyUnit. Exists runs without a transaction, while AddNew and Write run with one.
 * Finish(ok) commits on success and rolls back otherwise. The dialogue texts come from one of two
 * same-shaped tables, chosen by kind.
 */
#include "DepartSectionEditor.h"

#include "CompanyStatements.h"
#include "CompanyText.h"
#include "CompanyUnit.h"
#include "IFCompanyPrompt.h"

namespace {

// What the dialogue says, by kind.
struct EditorTexts {
    const char* reuseOnAdd;
    const char* duplicateOnAdd;
    const char* added;
    const char* addFailed;
    const char* reuseOnRename;
    const char* duplicateOnRename;
    const char* renamed;
    const char* renameFailed;
    const char* removeQuestion; // after the name
    const char* removeFailed;
};

constexpr EditorTexts kDepartmentTexts{
    "기존에 사용하던 동일한 이름의 부서가 존재합니다.\n이전에 사용하던 부서를 사용하시겠습니까?",
    "동일한 이름의 부서가 존재합니다.",
    "기업 부서 추가완료",
    "부서 추가실패",
    "기존에 사용하던 동일한 이름의 부서가 존재합니다.\n현재 부서를 수정하지 않고,\n이전에 사용하던 부서를 "
    "사용하시겠습니까?",
    "동일한 이름의 부서가 존재합니다",
    "부서 수정완료",
    "부서 수정실패",
    " 부서를 삭제하시겠습니까?",
    " 부서를 삭제하지 못하였습니다.",
};

constexpr EditorTexts kSectionTexts{
    "기존에 사용하던 동일한 이름의 위치가 존재합니다.\n이전에 사용하던 위치를 사용하시겠습니까?",
    "동일한 이름의 위치가 존재합니다.",
    "위치 추가완료",
    "위치 추가실패",
    "기존에 사용하던 동일한 이름의 위치가 존재합니다.\n현재 위치를 수정하지 않고,\n이전에 사용하던 위치를 "
    "사용하시겠습니까?",
    "동일한 이름의 위치가 존재합니다.",
    "위치 수정완료",
    "위치 수정실패",
    " 위치를 삭제하시겠습니까?",
    " 위치를 삭제하지 못하였습니다.",
};

const EditorTexts& TextsOf(OrgUnit kind) {
    return kind == OrgUnit::Department ? kDepartmentTexts : kSectionTexts;
}

} // namespace

DepartSectionEditor::DepartSectionEditor(DBSession& common, IFCompanyPrompt& prompt)
    : m_common(common), m_prompt(prompt) {}

bool DepartSectionEditor::Exists(OrgUnit kind, int32_t parentId, const std::string& name, bool formerlyUsed) {
    bool exists = false;
    CompanyUnit unit(m_common, false);
    // If the unit could not be taken, the check is skipped and `ok` stays false.
    bool ok = unit && CompanyStatements::OrgUnitIsExist(m_common, kind, parentId, name, formerlyUsed, exists);
    ok = unit.Finish(ok);
    // A failed check reads as "none exists", so the add or rename goes ahead and the procedure has
    // the last word.
    return ok && exists;
}

bool DepartSectionEditor::AddNew(OrgUnit kind, int32_t parentId, const std::string& name, bool reuse) {
    ListEntry added;
    CompanyUnit unit(m_common, true);
    bool ok = unit && CompanyStatements::OrgUnitAddNew(m_common, kind, parentId, name, reuse, added);
    ok = unit.Finish(ok);
    return ok;
}

// A null `newName` means remove; otherwise rename. Both changes share the transactional unit this
// way.
bool DepartSectionEditor::Write(OrgUnit kind, int32_t id, const std::string* newName) {
    CompanyUnit unit(m_common, true);
    bool ok = unit && (newName ? CompanyStatements::OrgUnitReName(m_common, kind, id, *newName)
                               : CompanyStatements::OrgUnitRemove(m_common, kind, id));
    ok = unit.Finish(ok);
    return ok;
}

DepartSectionEditor::Result DepartSectionEditor::Add(OrgUnit kind, int32_t parentId,
                                                     const std::string& text) {
    const EditorTexts& texts = TextsOf(kind);
    const std::string name = TrimBlanks(text);
    // A parent id of 0 is the combos' "all" entry or no selection, so there is nothing to add to.
    if (name.empty() || parentId == 0) {
        return Result::Nothing;
    }
    bool reuse = false;
    // Formerly used names are checked first, so the user can take one back before the duplicate
    // test. Answering No sets reuse false and still adds a new one of that name.
    if (Exists(kind, parentId, name, true)) {
        const IFCompanyPrompt::Answer answer = m_prompt.Ask(texts.reuseOnAdd, true);
        if (answer == IFCompanyPrompt::Answer::Cancel) {
            return Result::Cancelled;
        }
        reuse = answer == IFCompanyPrompt::Answer::Yes;
    }
    // This runs even after Yes, so a current one of the same name stops the addition whatever was
    // answered.
    if (Exists(kind, parentId, name, false)) {
        m_prompt.Tell(texts.duplicateOnAdd);
        return Result::Duplicate;
    }
    bool ok = AddNew(kind, parentId, name, reuse);
    m_prompt.Tell(ok ? texts.added : texts.addFailed);
    return ok ? Result::Done : Result::Failed;
}

DepartSectionEditor::Result DepartSectionEditor::Rename(OrgUnit kind, int32_t parentId, int32_t id,
                                                        const std::string& text) {
    const EditorTexts& texts = TextsOf(kind);
    const std::string name = TrimBlanks(text);
    if (name.empty() || parentId == 0) {
        return Result::Nothing;
    }
    bool ok = false;
    if (Exists(kind, parentId, name, true)) {
        const IFCompanyPrompt::Answer answer = m_prompt.Ask(texts.reuseOnRename, true);
        if (answer == IFCompanyPrompt::Answer::Cancel) {
            return Result::Cancelled;
        }
        // Yes takes the formerly used one back through AddNew and returns at once, skipping the
        // current-name check and leaving `id` unrenamed. No falls through to an ordinary rename.
        if (answer == IFCompanyPrompt::Answer::Yes) {
            ok = AddNew(kind, parentId, name, true);
            m_prompt.Tell(ok ? texts.renamed : texts.renameFailed);
            return ok ? Result::Done : Result::Failed;
        }
    }
    if (Exists(kind, parentId, name, false)) {
        m_prompt.Tell(texts.duplicateOnRename);
        return Result::Duplicate;
    }
    ok = Write(kind, id, &name);
    m_prompt.Tell(ok ? texts.renamed : texts.renameFailed);
    return ok ? Result::Done : Result::Failed;
}

DepartSectionEditor::Result DepartSectionEditor::Remove(OrgUnit kind, const ListEntry& unit) {
    const EditorTexts& texts = TextsOf(kind);
    if (unit.id == 0) {
        return Result::Nothing;
    }
    // Asked without Cancel; No or any other answer than Yes stops the removal.
    if (m_prompt.Ask(unit.name + texts.removeQuestion, false) != IFCompanyPrompt::Answer::Yes) {
        return Result::Cancelled;
    }
    // A successful removal tells nothing; only the failure message is shown.
    if (!Write(kind, unit.id, nullptr)) {
        m_prompt.Tell(unit.name + texts.removeFailed);
        return Result::Failed;
    }
    return Result::Done;
}
