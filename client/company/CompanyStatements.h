#pragma once

#include "ListEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class CvOldDateTime;
class DBSession;

// A row of the company search.
struct CompanySearchRow {
    int32_t sid = 0;
    std::string compName;
    std::string permitNo;
    bool operator==(const CompanySearchRow&) const = default;
};

// A number of a company's public phone book, as stored (no dashes).
struct PublicPhoneRow {
    int32_t sid = 0;
    std::string phoneNo;
    bool operator==(const PublicPhoneRow&) const = default;
};

// The company statements on the common catalog, one function per statement or procedure. Each runs on a
// session the caller has taken, returns false when the statement cannot be run and shows nothing.
// Thread use: the thread that holds the session.
namespace CompanyStatements {

// Companies whose name or registration number contains `text` (matched with LIKE, so % and _ match any).
bool SearchCompanies(DBSession& common, const std::string& text, std::vector<CompanySearchRow>& rows);
// The company the customer belongs to now (0: none, also for an unknown customer).
bool CustomerCompany(DBSession& common, int32_t custId, int32_t& companyId);
// The company group of the company (0 for an unknown company).
bool CompanyGroup(DBSession& common, int32_t companyId, int32_t& groupId);
// The company's registration number ("" for an unknown company).
bool PermitNo(DBSession& common, int32_t companyId, std::string& permitNo);
// Moves the customer into the company, or out of any with company 0.
bool MoveCustomerToCompany(DBSession& common, int32_t custId, int32_t companyId);
// Customer ids of the company's valid members.
bool ValidUsers(DBSession& common, int32_t companyId, std::vector<int32_t>& custIds);

// The company's public phone book.
bool PublicPhones(DBSession& common, int32_t companyId, std::vector<PublicPhoneRow>& rows);
// The company's most recently used number ("" when it has none).
bool LatestPublicPhone(DBSession& common, int32_t companyId, std::string& phoneNo);
// Whether the number is in the phone book of anyone (a company or a customer).
bool FindPublicPhone(DBSession& common, const std::string& phoneNo, bool& found);
// Gives a number already in the book to the company, taking it from the customer who held it.
bool MovePublicPhone(DBSession& common, int32_t companyId, const CvOldDateTime& now,
                     const std::string& phoneNo);
bool InsertPublicPhone(DBSession& common, int32_t companyId, const std::string& phoneNo,
                       const CvOldDateTime& now);
// Takes the number out of every book; the row stays for the call centre's history.
bool ReleasePublicPhone(DBSession& common, int32_t sid);

// Departments of a company or sections of a department (`parentId`), current ones only.
bool OrgUnitList(DBSession& common, OrgUnit kind, int32_t parentId, std::vector<ListEntry>& rows);
// Adds one, or with `reuse` takes the formerly used one of that name back into use. False also when the
// procedure gives no row back.
bool OrgUnitAddNew(DBSession& common, OrgUnit kind, int32_t parentId, const std::string& name, bool reuse,
                   ListEntry& added);
// Whether a department or section of that name exists among the formerly used (`formerlyUsed`) or the
// current ones.
bool OrgUnitIsExist(DBSession& common, OrgUnit kind, int32_t parentId, const std::string& name,
                    bool formerlyUsed, bool& exists);
bool OrgUnitReName(DBSession& common, OrgUnit kind, int32_t id, const std::string& name);
bool OrgUnitRemove(DBSession& common, OrgUnit kind, int32_t id);

} // namespace CompanyStatements
