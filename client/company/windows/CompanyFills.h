#pragma once

#include "ListEntry.h"

#include <cstdint>
#include <vector>

class DBSession;
class ICMiniCompanyGroup;
class QComboBox;
class ReportGrid;
class ReportRecord;
struct LoginInfo;

// The shared company, department and section fills of the order list, the settlement pages, the export
// window, the settings page and the department pages, over the lists of CompanyLists.h:
//   company combo      emptied; "기업전체" (0) first when asked; the companies of the signed-in customer's
//                      group, or only his own company when he has no group; the first entry selected.
//   department combo   "부서전체" (0), then the company's departments; the first entry selected.
//   section combo      "위치전체" (0), then the department's sections; the first entry selected.
//   company grid       the company list grid's columns, one row per company of the company combo
//                      without "기업전체", tick boxes unticked.
//   department grid    "DepartID" (50, hidden), "부서이름" (120).
//   section grid       "SectionID" (50, hidden), "위치이름" (120).
//   company list grid  "선택" (50, hidden, tick boxes), "기업ID" (50, hidden), "기업이름" (80).
// Each combo entry's item data is the id (an int); the grid rows are RCIdName records. A combo fill emits
// no change signals: the caller fills the dependent combo (departments, then sections) itself. Reading a list
// takes the shared common-catalog session for its own unit of work; a list that cannot be read leaves
// the combo with its "all" entry and the grid empty, and the fill answers false.
// User-interface thread only.
namespace CompanyFills {

// Column ids of the grids.
enum IdNameColumn { kIdColumn = 0, kNameColumn = 1 };
enum CompanyListColumn { kCheckColumn = 0, kCompanyIdColumn = 1, kCompanyNameColumn = 2 };

// The signed-in customer's own company as a list entry (id 0 for a private customer).
ListEntry OwnCompany(const LoginInfo& login);

void FillCombo(QComboBox& combo, const std::vector<ListEntry>& entries);
void FillCompanyCombo(QComboBox& combo, const ICMiniCompanyGroup& group, const LoginInfo& login,
                      bool withAll);
bool FillDepartmentCombo(QComboBox& combo, DBSession& common, int32_t companyId);
bool FillSectionCombo(QComboBox& combo, DBSession& common, int32_t departmentId);
// The current entry's id and text; id 0 and "" when nothing is selected.
ListEntry SelectedEntry(const QComboBox& combo);
int32_t SelectedId(const QComboBox& combo);
// Selects the entry with that id; false (selection unchanged) when there is none.
bool SelectId(QComboBox& combo, int32_t id);

void SetupDepartmentGrid(ReportGrid& grid);
void SetupSectionGrid(ReportGrid& grid);
void SetupCompanyListGrid(ReportGrid& grid);
bool FillDepartmentGrid(ReportGrid& grid, DBSession& common, int32_t companyId);
bool FillSectionGrid(ReportGrid& grid, DBSession& common, int32_t departmentId);
void FillCompanyGrid(ReportGrid& grid, const ICMiniCompanyGroup& group, const LoginInfo& login);
// Rows of a department, section or company list grid set up above.
void FillGrid(ReportGrid& grid, const std::vector<ListEntry>& entries);

// The entry of a row of those grids (id 0 and "" for none), and of the focused row.
ListEntry EntryOf(const ReportRecord* record);
ListEntry FocusedEntry(const ReportGrid& grid);
// Focuses the row with that id; false when there is none.
bool FocusId(ReportGrid& grid, int32_t id);
// Ids of the ticked rows of a company list grid, in row order.
std::vector<int32_t> CheckedIds(const ReportGrid& grid);

} // namespace CompanyFills
