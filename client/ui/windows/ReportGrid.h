#pragma once

#include "ReportModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QTableView;
class ReportItemDelegate;

// The report grid the windows show their lists in: columns with ids, rows of typed cells, a header
// row, a footer row, a focused row, sorting by a list of columns, quick-find through a bound filter
// edit, check cells, in-place editing and a virtual mode for long lists.
//
// Records are added, then Populate() sorts and filters them and shows the result; the footer record
// is shown as it is set (the owner fills it, typically with sums over every record, so quick-find
// never changes it). User-interface thread only.
class ReportGrid : public QWidget {
    Q_OBJECT
public:
    explicit ReportGrid(QWidget* parent = nullptr);
    ~ReportGrid() override;

    // Columns. The id is also the index of the cell the column shows in every record.
    ReportColumn& AddColumn(int id, const QString& caption, int width, bool autoSize = true);
    int GetColumnCount() const;
    ReportColumn* GetColumn(int index) const;
    ReportColumn* FindColumn(int id) const;
    // Whether the columns share the grid's width (in proportion to their widths) or keep their widths.
    void SetAutoColumnSizing(bool autoSizing);

    // Records.
    ReportRecord* AddRecord(std::unique_ptr<ReportRecord> record);
    template <class Record, class... Args> Record* AddRecord(Args&&... args) {
        return static_cast<Record*>(AddRecord(std::make_unique<Record>(std::forward<Args>(args)...)));
    }
    void RemoveAllRecords();
    int GetRecordCount() const;
    ReportRecord* GetRecord(int index) const;
    // Sorts, filters and shows the records; the focused record stays focused when still shown.
    void Populate();
    // Redraws the rows after cells were changed in place (no sorting or filtering).
    void RedrawRows();

    // Rows shown, in their order on screen.
    int GetRowCount() const;
    ReportRecord* GetRowRecord(int row) const;

    // The focused row: -1 / nullptr when there is none.
    int GetFocusedRow() const;
    ReportRecord* GetFocusedRecord() const;
    void SetFocusedRow(int row);
    void SetFocusedRecord(const ReportRecord* record);

    // Sorting by a list of columns; takes effect at the next Populate(). A click on the header of a
    // sortable column sorts by that column alone (again: the other way round) and re-populates.
    void SetSortOrder(std::vector<ReportSortKey> order);
    const std::vector<ReportSortKey>& GetSortOrder() const;
    // Whether the column sorts in decreasing order in the current sort order (false when not in it).
    bool IsSortedDecreasing(int columnId) const;

    // Header and footer rows.
    void ShowHeader(bool show);
    void ShowFooter(bool show);
    bool IsFooterShown() const;
    void SetFooterRecord(std::unique_ptr<ReportRecord> record);
    ReportRecord* GetFooterRecord() const;
    // Repaints the footer after its cells were changed.
    void UpdateFooter();
    // The sum over every record, shown or hidden by quick-find, of the amounts in a column.
    CInt96 SumColumn(int columnId) const;

    // Quick-find: typing into the bound edit filters the rows at once.
    void SetFilterEdit(QLineEdit* edit);
    QLineEdit* GetFilterEdit() const;
    void SetFilterHint(const QString& hint);
    QString GetFilterHint() const { return m_filterHint; }
    void SetFilterText(const QString& text);
    QString GetFilterText() const;

    // Virtual mode: `rowCount` rows whose captions come from `source` (row, column id); no sorting or
    // filtering. An empty source leaves virtual mode.
    void SetVirtualMode(ReportModel::VirtualSource source, int rowCount);
    void SetVirtualRowCount(int rowCount);
    bool IsVirtualMode() const;

    // In-place editing of editable cells in editable columns (F2 or a click on the focused cell).
    void AllowEdit(bool allow);
    // Rows as high as their tallest multi-line text (costs a pass over the rows at each Populate).
    void SetMultilineRows(bool multiline);
    void SetGridLines(bool show);
    void SetItemMetricsCallback(ReportModel::MetricsCallback callback);

    QTableView* GetView() const;
    ReportModel* GetModel() const { return m_model; }

signals:
    void rowDoubleClicked(int row);
    void focusedRowChanged(int row);
    void returnPressed();
    void spacePressed();
    void itemCheckChanged(ReportRecord* record, int columnId);
    void itemValueChanged(ReportRecord* record, int columnId);
    void sortOrderChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    class View;
    class Footer;
    friend class View;
    friend class Footer;

    void ApplyColumnLayout();
    void ApplyRowHeights();
    void UpdateSortIndicator();
    void OnHeaderClicked(int section);
    void RestoreFocus(const ReportRecord* record);
    int FirstVisibleColumn() const;

    ReportModel* m_model;
    View* m_view;
    Footer* m_footer;
    ReportItemDelegate* m_delegate;
    std::unique_ptr<ReportRecord> m_footerRecord;
    QPointer<QLineEdit> m_filterEdit;
    QMetaObject::Connection m_filterConnection;
    QString m_filterHint;
    bool m_autoColumnSizing = true;
    bool m_multilineRows = false;
    bool m_footerShown = false;
    bool m_inColumnLayout = false;
};
