/*
 * Resolves a LoginID to the customer the pages would see after sign-in. It first tries the member
 * view joined to Company, which gives the customer, company and group ids, and then, only if that
 * finds no row, the Customer table by MiniID. For a member whose company has a group, the group is
 * loaded and turned into the member's company ids. All reads run on the shared common session, and
 * any failure is printed through CliFail with its status returned.
 */
#include "CliSignedIn.h"

#include "CliProgram.h"
#include "CompanyLists.h"
#include "DBRecordSet.h"
#include "EngineQuery.h"
#include "ICMiniCompanyGroup.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

#include <algorithm>
#include <optional>

namespace {
constexpr const char* kMemberSql =
    "SELECT U.CustomerID, U.CompanyID, C.CmpGrpID FROM V_CMP_UserValidList U JOIN Company C ON C.SID = "
    "U.CompanyID WHERE U.LoginID = %s";
constexpr const char* kCustomerSql = "SELECT CustID FROM Customer WHERE MiniID = %s";
} // namespace

bool CliSignedIn::HasCompany(int32_t id) const {
    return std::find(companies.begin(), companies.end(), id) != companies.end();
}

int CliSignedIn::Find(SharedSessions& sessions, const std::string& command, const std::string& loginId,
                      CliSignedIn& out) {
    DBSession& common = sessions.CommonSession();
    LookupSession lookup(common);
    if (!lookup) {
        return CliFail(CliFailed, command, "the customers cannot be read");
    }
    std::optional<CliSignedIn> found;
    int32_t groupId = 0;
    bool ok = EngineQuery::ForEachRow(common, SqlFormat(kMemberSql, {loginId}), [&](DBRecordSet& rs) {
        // Only the first row counts; further rows for the same LoginID are ignored.
        if (!found) {
            CliSignedIn& user = found.emplace();
            user.member = true;
            rs.GetFieldValue("CustomerID", user.custId);
            rs.GetFieldValue("CompanyID", user.companyId);
            rs.GetFieldValue("CmpGrpID", groupId);
        }
    });
    // The plain-customer lookup runs only when the member query succeeded and returned nothing, so
    // a member is never also looked up by MiniID.
    if (ok && !found) {
        ok = EngineQuery::ForEachRow(common, SqlFormat(kCustomerSql, {loginId}), [&](DBRecordSet& rs) {
            if (!found) {
                rs.GetFieldValue("CustID", found.emplace().custId);
            }
        });
    }
    ICMiniCompanyGroup group;
    // Group id 0 leaves the group empty, so CompanyIds below yields just the member's own company
    // (e.g. company 7 gives {7}).
    if (ok && found && found->member && groupId != 0) {
        ok = group.Load(common, groupId);
    }
    // A read failure wins over a found user, so a half-read user is never returned.
    if (!ok) {
        return CliFail(CliFailed, command, "the customers cannot be read");
    }
    if (!found) {
        return CliFail(CliBadInput, command, "no customer or company member signs in as '" + loginId + "'");
    }
    if (found->member) {
        found->companies = CompanyLists::CompanyIds(group, {found->companyId, {}});
    }
    // `out` is written only on success; every failure path leaves it untouched.
    out = std::move(*found);
    return CliOk;
}
