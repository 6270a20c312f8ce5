#pragma once

#include "ReportColumn.h"
#include "ReportRecord.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One key of a grid's sort order.
struct ReportSortKey {
    int columnId = 0;
    bool decreasing = false;
};

// The rows of a report grid. It owns every record and shows a sorted and filtered subset of them
// through an index vector, so that sorting and quick-find never copy a record. In virtual mode it
// shows a row count and asks a callback for each caption instead. User-interface thread only.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Role of setData() that chooses the drop-down entry at the given index.
    static constexpr int ConstraintRole = Qt::UserRole + 1;

    using MetricsCallback =
        std::function<void(const ReportRecord& record, int columnId, ReportItemMetrics& metrics)>;
    using VirtualSource = std::function<QString(int row, int columnId)>;

    explicit ReportModel(QObject* parent = nullptr);
    ~ReportModel() override;

    ReportColumn& AddColumn(int id, const QString& caption, int width, bool autoSize);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    ReportColumn* GetColumn(int index) const;
    ReportColumn* FindColumn(int id) const;

    // Records join the rows shown at the next Populate().
    ReportRecord* AddRecord(std::unique_ptr<ReportRecord> record);
    void RemoveAllRecords();
    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    ReportRecord* GetRecord(int index) const;

    int GetRowCount() const;
    ReportRecord* GetRowRecord(int row) const;
    int FindRow(const ReportRecord* record) const; // -1 when not shown
    // The rows shown whose record has more than one line, with their line counts.
    std::vector<std::pair<int, int>> GetTallRows() const;

    void SetSortOrder(std::vector<ReportSortKey> order) { m_sortOrder = std::move(order); }
    const std::vector<ReportSortKey>& GetSortOrder() const { return m_sortOrder; }

    // Shows the records that contain every blank-separated word of `text` in the caption of some
    // visible column, ignoring case. Takes effect at once.
    void SetFilterText(const QString& text);
    const QString& GetFilterText() const { return m_filterText; }

    // Sorts every record by the sort order, applies the filter and shows the result.
    void Populate();
    // Redraws every row after cells were changed in place.
    void RefreshRows();

    void SetVirtualMode(VirtualSource source, int rowCount);
    void SetVirtualRowCount(int rowCount);
    bool IsVirtualMode() const { return static_cast<bool>(m_virtualSource); }

    void SetAllowEdit(bool allow) { m_allowEdit = allow; }
    bool IsEditAllowed() const { return m_allowEdit; }
    void SetMetricsCallback(MetricsCallback callback) { m_metricsCallback = std::move(callback); }
    void SetBaseFont(const QFont& font);

    // The sum over all records (shown or not) of the cells of a column that hold amounts.
    CInt96 SumColumn(int columnId) const;

    ReportRecordItem* ItemAt(const QModelIndex& index) const;
    // The drop-down entries for a cell: its own, else its column's; nullptr when there are none.
    const std::vector<ReportConstraint>* ConstraintsAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void columnsChanged(bool layout);
    void itemValueChanged(ReportRecord* record, int columnId);
    void itemCheckChanged(ReportRecord* record, int columnId);

private:
    friend class ReportColumn;
    void OnColumnChanged(bool layout);
    QStringView SearchText(ReportRecord& record);
    bool Matches(ReportRecord& record);
    void Sort();
    void Filter(bool narrowing);
    ReportItemMetrics MetricsAt(const ReportRecord& record, const ReportRecordItem* item, int columnId) const;
    QPixmap BadgePixmap(const ReportItemMetrics& metrics) const;

    std::vector<std::unique_ptr<ReportColumn>> m_columns;
    std::vector<std::unique_ptr<ReportRecord>> m_records;
    std::vector<ReportRecord*> m_sorted; // every record in sort order
    std::vector<ReportRecord*> m_rows;   // the ones shown
    std::vector<ReportSortKey> m_sortOrder;
    QString m_filterText;
    std::vector<std::u16string> m_filterWords; // folded
    // The folded quick-find texts of the records, one after another; a record knows its range.
    std::vector<char16_t> m_searchTexts;
    unsigned m_searchGeneration = 1;
    VirtualSource m_virtualSource;
    int m_virtualRowCount = 0;
    bool m_allowEdit = false;
    MetricsCallback m_metricsCallback;
    QFont m_boldFont;
    mutable std::map<QString, QPixmap> m_badges; // by word and colour
};
