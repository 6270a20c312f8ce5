/*
 * Loads a group's companies from the company list view in name order and answers name look-ups
 * over them by a linear scan.
 */
#include "ICMiniCompanyGroup.h"

#include "DBRecordSet.h"
#include "OpenRows.h"
#include "SqlQuote.h"

namespace {
constexpr const char* kCompanyListSql =
    "SELECT * FROM V_CMP_CompanyList WHERE CmpGrpID = %d Order by CompName";
} // namespace

bool ICMiniCompanyGroup::Load(DBSession& common, int32_t groupId) {
    m_companies.clear();
    // The id is set before the query, so after a failed read the group carries the new id with an
    // empty list.
    SetID(groupId);
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kCompanyListSql, {groupId}))) {
        return false;
    }
    while (!rs.IsEOF()) {
        Company company;
        rs.GetFieldValue("CmpSID", company.cmpId);
        rs.GetFieldValue("CompName", company.compName);
        // Every row carries the group name, but only the first row's is read.
        if (m_companies.empty()) {
            std::string groupName;
            rs.GetFieldValue("CmpGrpName", groupName);
            SetName(std::move(groupName));
        }
        m_companies.push_back(std::move(company));
        rs.MoveNext();
    }
    return true;
}

void ICMiniCompanyGroup::Clear() {
    m_companies.clear();
    SetID(0);
    SetName({});
}

std::string ICMiniCompanyGroup::FindCompanyName(int32_t cmpId) const {
    // The first company with a matching id wins; an id of 0 matches only a company stored with id
    // 0.
    for (const Company& company : m_companies) {
        if (company.cmpId == cmpId) {
            return company.compName;
        }
    }
    return {};
}
