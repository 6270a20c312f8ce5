#pragma once

#include "ListEntry.h"

#include <cstdint>
#include <string_view>
#include <vector>

class DBSession;
class ICMiniCompanyGroup;

// The entries of the shared company, department and section lists. The order list, the settlement pages,
// the export window, the settings page and the department pages all take their lists from here; the
// widget fills over them are in windows/CompanyFills.h. Id 0 stands for the "all" entry, which the order
// and settlement queries read as no filter.
// Thread use: any thread; the database reads follow the session's rules.
namespace CompanyLists {

constexpr std::string_view kAllCompanies = "기업전체";
constexpr std::string_view kAllDepartments = "부서전체";
constexpr std::string_view kAllSections = "위치전체";

// The signed-in customer's companies: every company of his group (in name order) when he has one,
// otherwise only his own company (none when `ownCompany` has id 0). With `withAll`, "기업전체" comes first.
std::vector<ListEntry> Companies(const ICMiniCompanyGroup& group, const ListEntry& ownCompany, bool withAll);

// The ids of those companies: what "기업전체" stands for in the order and settlement lists.
std::vector<int32_t> CompanyIds(const ICMiniCompanyGroup& group, const ListEntry& ownCompany);

// The current departments of a company (none for company 0), and the current sections of a department,
// read on the shared common-catalog session in a unit of work of their own (or the caller's, when this
// thread holds the session). With `withAll`, "부서전체" / "위치전체" comes first. False when the list
// cannot be read; `out` then holds the "all" entry only.
bool Departments(DBSession& common, int32_t companyId, bool withAll, std::vector<ListEntry>& out);
bool Sections(DBSession& common, int32_t departmentId, bool withAll, std::vector<ListEntry>& out);

} // namespace CompanyLists
