/*
 * Builds the shared list entries: the company list is made in memory from the loaded group or the
 * own company, while department and section lists are read from the common session inside a
 * CompanyUnit.
 */
#include "CompanyLists.h"

#include "CompanyStatements.h"
#include "CompanyUnit.h"
#include "ICMiniCompanyGroup.h"

namespace CompanyLists {
namespace {

bool ReadOrgUnits(DBSession& common, OrgUnit kind, int32_t parentId, bool withAll, std::string_view allText,
                  std::vector<ListEntry>& out) {
    // The list is cleared and the "all" entry added before any read, so on failure `out` holds
    // only that entry.
    out.clear();
    if (withAll) {
        out.push_back({0, std::string(allText)});
    }
    if (parentId == 0) {
        return true; // nothing belongs to no company or no department
    }
    std::vector<ListEntry> rows;
    CompanyUnit unit(common, false);
    bool ok = unit && CompanyStatements::OrgUnitList(common, kind, parentId, rows);
    ok = unit.Finish(ok);
    if (!ok) {
        return false;
    }
    // Rows are appended only after the unit finished successfully.
    out.insert(out.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    return true;
}

} // namespace

std::vector<ListEntry> Companies(const ICMiniCompanyGroup& group, const ListEntry& ownCompany, bool withAll) {
    std::vector<ListEntry> out;
    out.reserve(group.GetCompanies().size() + 1);
    if (withAll) {
        out.push_back({0, std::string(kAllCompanies)});
    }
    // A non-empty group replaces the own company entirely; the own company is used only when the
    // group is empty and its id is nonzero.
    if (!group.IsEmpty()) {
        for (const ICMiniCompanyGroup::Company& company : group.GetCompanies()) {
            out.push_back({company.cmpId, company.compName});
        }
    } else if (ownCompany.id != 0) {
        out.push_back(ownCompany);
    }
    return out;
}

std::vector<int32_t> CompanyIds(const ICMiniCompanyGroup& group, const ListEntry& ownCompany) {
    std::vector<int32_t> ids;
    // withAll is false, so id 0 never appears: an empty group with own id 7 gives {7}, and own id
    // 0 gives an empty list.
    for (const ListEntry& entry : Companies(group, ownCompany, false)) {
        ids.push_back(entry.id);
    }
    return ids;
}

bool Departments(DBSession& common, int32_t companyId, bool withAll, std::vector<ListEntry>& out) {
    return ReadOrgUnits(common, OrgUnit::Department, companyId, withAll, kAllDepartments, out);
}

bool Sections(DBSession& common, int32_t departmentId, bool withAll, std::vector<ListEntry>& out) {
    return ReadOrgUnits(common, OrgUnit::Section, departmentId, withAll, kAllSections, out);
}

} // namespace CompanyLists
