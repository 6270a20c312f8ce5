/*
 * Fills the company, department and section combos and report grids from CompanyLists, and reads
 * the user's choice back out. Combos keep each entry's id as item data and its name as text. Grids
 * hold one RCIdName record per entry. The department and section fills always refill the widget,
 * even with an empty list after a failed read, and return whether the read succeeded.
 */
#include "CompanyFills.h"

#include "CompanyLists.h"
#include "ICMiniCompanyGroup.h"
#include "LoginInfo.h"
#include "RCIdName.h"
#include "ReportColumn.h"
#include "ReportGrid.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace CompanyFills {
namespace {

void SetupIdNameGrid(ReportGrid& grid, const char* idCaption, const char* nameCaption) {
    // The id column is added but hidden, so records carry the id without showing it.
    grid.AddColumn(kIdColumn, QString::fromUtf8(idCaption), 50).SetVisible(false);
    grid.AddColumn(kNameColumn, QString::fromUtf8(nameCaption), 120);
    // An empty sort order keeps rows in the order the entries were given.
    grid.SetSortOrder({});
}

} // namespace

ListEntry OwnCompany(const LoginInfo& login) {
    return {login.companyUser.CompanyID, login.companyUser.CompanyName};
}

void FillCombo(QComboBox& combo, const std::vector<ListEntry>& entries) {
    const QSignalBlocker quiet(combo); // the caller reacts to the filled list, not to each entry
    combo.clear();
    for (const ListEntry& entry : entries) {
        combo.addItem(QString::fromStdString(entry.name), entry.id);
    }
    // An empty list leaves no selection (-1); otherwise the first entry is selected while signals
    // are still blocked.
    combo.setCurrentIndex(entries.empty() ? -1 : 0);
}

void FillCompanyCombo(QComboBox& combo, const ICMiniCompanyGroup& group, const LoginInfo& login,
                      bool withAll) {
    FillCombo(combo, CompanyLists::Companies(group, OwnCompany(login), withAll));
}

bool FillDepartmentCombo(QComboBox& combo, DBSession& common, int32_t companyId) {
    std::vector<ListEntry> entries;
    const bool ok = CompanyLists::Departments(common, companyId, true, entries);
    FillCombo(combo, entries);
    return ok;
}

bool FillSectionCombo(QComboBox& combo, DBSession& common, int32_t departmentId) {
    std::vector<ListEntry> entries;
    const bool ok = CompanyLists::Sections(common, departmentId, true, entries);
    FillCombo(combo, entries);
    return ok;
}

ListEntry SelectedEntry(const QComboBox& combo) {
    // With no selection the result is id 0 and an empty name, the same id as an "all" entry.
    if (combo.currentIndex() < 0) {
        return {};
    }
    return {combo.currentData().toInt(), combo.currentText().toStdString()};
}

int32_t SelectedId(const QComboBox& combo) {
    return SelectedEntry(combo).id;
}

bool SelectId(QComboBox& combo, int32_t id) {
    // The search is on item data, so it matches the entry id, not the shown text. When nothing
    // matches, the current selection is left as it was.
    const int index = combo.findData(id);
    if (index < 0) {
        return false;
    }
    combo.setCurrentIndex(index);
    return true;
}

void SetupDepartmentGrid(ReportGrid& grid) {
    SetupIdNameGrid(grid, "DepartID", "부서이름");
}

void SetupSectionGrid(ReportGrid& grid) {
    SetupIdNameGrid(grid, "SectionID", "위치이름");
}

void SetupCompanyListGrid(ReportGrid& grid) {
    grid.AddColumn(kCheckColumn, QString::fromUtf8("선택"), 50).SetVisible(false);
    grid.AddColumn(kCompanyIdColumn, QString::fromUtf8("기업ID"), 50).SetVisible(false);
    grid.AddColumn(kCompanyNameColumn, QString::fromUtf8("기업이름"), 80);
    grid.SetSortOrder({});
}

void FillGrid(ReportGrid& grid, const std::vector<ListEntry>& entries) {
    // Only grids set up by SetupCompanyListGrid have the company name column, so that column's
    // presence decides whether records are made checkable.
    const bool withCheck = grid.FindColumn(kCompanyNameColumn) != nullptr;
    grid.RemoveAllRecords();
    for (const ListEntry& entry : entries) {
        grid.AddRecord<RCIdName>(entry, withCheck);
    }
    grid.Populate();
    // Focus goes to the first row only when there is one; an empty grid is left without focus.
    if (grid.GetRowCount() > 0) {
        grid.SetFocusedRow(0);
    }
}

bool FillDepartmentGrid(ReportGrid& grid, DBSession& common, int32_t companyId) {
    std::vector<ListEntry> entries;
    const bool ok = CompanyLists::Departments(common, companyId, false, entries);
    FillGrid(grid, entries);
    return ok;
}

bool FillSectionGrid(ReportGrid& grid, DBSession& common, int32_t departmentId) {
    std::vector<ListEntry> entries;
    const bool ok = CompanyLists::Sections(common, departmentId, false, entries);
    FillGrid(grid, entries);
    return ok;
}

void FillCompanyGrid(ReportGrid& grid, const ICMiniCompanyGroup& group, const LoginInfo& login) {
    FillGrid(grid, CompanyLists::Companies(group, OwnCompany(login), false));
}

ListEntry EntryOf(const ReportRecord* record) {
    // A null record, or one of another type, yields the empty entry with id 0.
    const auto* row = dynamic_cast<const RCIdName*>(record);
    return row ? row->Entry() : ListEntry();
}

ListEntry FocusedEntry(const ReportGrid& grid) {
    return EntryOf(grid.GetFocusedRecord());
}

bool FocusId(ReportGrid& grid, int32_t id) {
    // The first row holding the id gets focus; when none does, focus stays where it was.
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        if (EntryOf(grid.GetRowRecord(row)).id == id) {
            grid.SetFocusedRow(row);
            return true;
        }
    }
    return false;
}

std::vector<int32_t> CheckedIds(const ReportGrid& grid) {
    std::vector<int32_t> ids;
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const auto* record = dynamic_cast<const RCIdName*>(grid.GetRowRecord(row));
        // Rows that are not RCIdName records, or are unchecked, are skipped; ids come out in row
        // order.
        if (record && record->IsChecked()) {
            ids.push_back(record->Entry().id);
        }
    }
    return ids;
}

} // namespace CompanyFills
