#pragma once

#include "ICCompanyBase.h"

#include <cstdint>
#include <string>
#include <vector>

class DBSession;

// A company group: its id and name and its companies in name order. The signed-in member's group is
// loaded at sign-in and fills the company lists of the order, settlement and department windows.
// Thread use: one thread at a time (the user-interface thread once signed in).
class ICMiniCompanyGroup : public ICCompanyBase {
public:
    struct Company {
        int32_t cmpId = 0;
        std::string compName;
        bool operator==(const Company&) const = default;
    };

    // Reads the group's companies, and its name from them, on a session the caller has taken (common
    // catalog). False when the statement fails; the company list is then empty. A group without companies
    // keeps the name it had.
    bool Load(DBSession& common, int32_t groupId);
    void Clear();

    const std::vector<Company>& GetCompanies() const { return m_companies; }
    bool IsEmpty() const { return m_companies.empty(); }
    // The company's name, or "" when it is not in the group.
    std::string FindCompanyName(int32_t cmpId) const;

private:
    std::vector<Company> m_companies;
};
