#include "ReportModel.h"

#include "CInt96.h"

#include <QBrush>
#include <QRegularExpression>

#include <algorithm>

namespace {
// Separates captions in the quick-find text; nobody types it.
constexpr QChar kCaptionSeparator(0x1F);
} // namespace

ReportColumn& ReportColumn::SetCaption(const QString& caption) {
    m_caption = caption;
    Changed(false);
    return *this;
}

ReportColumn& ReportColumn::SetWidth(int width) {
    m_width = width;
    Changed(true);
    return *this;
}

ReportColumn& ReportColumn::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    Changed(true);
    return *this;
}

ReportColumn& ReportColumn::SetVisible(bool visible) {
    if (m_visible != visible) {
        m_visible = visible;
        Changed(true);
    }
    return *this;
}

ReportColumn& ReportColumn::SetSortable(bool sortable) {
    m_sortable = sortable;
    return *this;
}

ReportColumn& ReportColumn::SetEditable(bool editable) {
    m_editable = editable;
    return *this;
}

ReportColumn& ReportColumn::SetAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    Changed(false);
    return *this;
}

ReportColumn& ReportColumn::AddConstraint(const QString& caption, int64_t value, std::any payload) {
    m_constraints.push_back(ReportConstraint{caption, value, std::move(payload)});
    return *this;
}

ReportColumn& ReportColumn::ClearConstraints() {
    m_constraints.clear();
    return *this;
}

void ReportColumn::Changed(bool layout) {
    m_owner->OnColumnChanged(layout);
}

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

ReportModel::~ReportModel() = default;

ReportColumn& ReportModel::AddColumn(int id, const QString& caption, int width, bool autoSize) {
    const int index = GetColumnCount();
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.push_back(
        std::unique_ptr<ReportColumn>(new ReportColumn(this, index, id, caption, width, autoSize)));
    ++m_searchGeneration;
    endInsertColumns();
    emit columnsChanged(true);
    return *m_columns.back();
}

ReportColumn* ReportModel::GetColumn(int index) const {
    return index >= 0 && index < GetColumnCount() ? m_columns[static_cast<size_t>(index)].get() : nullptr;
}

ReportColumn* ReportModel::FindColumn(int id) const {
    for (const auto& column : m_columns) {
        if (column->GetId() == id) {
            return column.get();
        }
    }
    return nullptr;
}

void ReportModel::OnColumnChanged(bool layout) {
    if (layout) {
        ++m_searchGeneration; // visibility may have changed what quick-find looks at
    }
    if (!m_columns.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, GetColumnCount() - 1);
    }
    emit columnsChanged(layout);
    RefreshRows();
}

ReportRecord* ReportModel::AddRecord(std::unique_ptr<ReportRecord> record) {
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void ReportModel::RemoveAllRecords() {
    beginResetModel();
    m_rows.clear();
    m_sorted.clear();
    m_records.clear();
    endResetModel();
}

ReportRecord* ReportModel::GetRecord(int index) const {
    return index >= 0 && index < GetRecordCount() ? m_records[static_cast<size_t>(index)].get() : nullptr;
}

int ReportModel::GetRowCount() const {
    return IsVirtualMode() ? m_virtualRowCount : static_cast<int>(m_rows.size());
}

ReportRecord* ReportModel::GetRowRecord(int row) const {
    if (IsVirtualMode() || row < 0 || row >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(row)];
}

int ReportModel::FindRow(const ReportRecord* record) const {
    if (!record) {
        return -1;
    }
    const auto it = std::find(m_rows.begin(), m_rows.end(), record);
    return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

void ReportModel::Sort() {
    m_sorted.clear();
    m_sorted.reserve(m_records.size());
    for (const auto& record : m_records) {
        m_sorted.push_back(record.get());
    }
    if (m_sortOrder.empty()) {
        return;
    }
    const auto& keys = m_sortOrder;
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [&keys](const ReportRecord* a, const ReportRecord* b) {
        for (const ReportSortKey& key : keys) {
            const ReportRecordItem* x = a->GetItem(key.columnId);
            const ReportRecordItem* y = b->GetItem(key.columnId);
            int order = 0;
            if (x && y) {
                order = x->Compare(*y);
            } else {
                order = (x != nullptr) - (y != nullptr);
            }
            if (order != 0) {
                return key.decreasing ? order > 0 : order < 0;
            }
        }
        return false;
    });
}

const QString& ReportModel::SearchText(ReportRecord& record) const {
    if (record.m_searchGeneration != m_searchGeneration) {
        QString text;
        for (const auto& column : m_columns) {
            if (!column->IsVisible()) {
                continue;
            }
            if (const ReportRecordItem* item = record.GetItem(column->GetId())) {
                text += item->GetCaption();
            }
            text += kCaptionSeparator;
        }
        record.m_searchText = text.toCaseFolded();
        record.m_searchGeneration = m_searchGeneration;
    }
    return record.m_searchText;
}

bool ReportModel::Matches(ReportRecord& record) const {
    const QString& text = SearchText(record);
    for (const QString& word : m_filterWords) {
        if (!text.contains(word)) {
            return false;
        }
    }
    return true;
}

void ReportModel::Filter(bool narrowing) {
    if (m_filterWords.isEmpty()) {
        m_rows = m_sorted;
        return;
    }
    // A longer text can only hide more rows, so typing on searches the rows already shown.
    const std::vector<ReportRecord*> source = narrowing ? std::move(m_rows) : m_sorted;
    m_rows.clear();
    for (ReportRecord* record : source) {
        if (Matches(*record)) {
            m_rows.push_back(record);
        }
    }
}

void ReportModel::SetFilterText(const QString& text) {
    if (text == m_filterText) {
        return;
    }
    const bool narrowing = !m_filterText.isEmpty() && text.startsWith(m_filterText);
    m_filterText = text;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    m_filterWords = text.toCaseFolded().split(blanks, Qt::SkipEmptyParts);
    if (IsVirtualMode()) {
        return;
    }
    beginResetModel();
    Filter(narrowing);
    endResetModel();
}

void ReportModel::Populate() {
    beginResetModel();
    if (!IsVirtualMode()) {
        Sort();
        Filter(false);
    }
    endResetModel();
}

void ReportModel::RefreshRows() {
    const int rows = GetRowCount();
    if (rows > 0 && !m_columns.empty()) {
        emit dataChanged(index(0, 0), index(rows - 1, GetColumnCount() - 1));
    }
}

void ReportModel::SetVirtualMode(VirtualSource source, int rowCount) {
    beginResetModel();
    m_virtualSource = std::move(source);
    m_virtualRowCount = m_virtualSource ? std::max(rowCount, 0) : 0;
    m_rows.clear();
    m_sorted.clear();
    endResetModel();
}

void ReportModel::SetVirtualRowCount(int rowCount) {
    beginResetModel();
    m_virtualRowCount = IsVirtualMode() ? std::max(rowCount, 0) : 0;
    endResetModel();
}

void ReportModel::SetBaseFont(const QFont& font) {
    m_boldFont = font;
    m_boldFont.setBold(true);
}

CInt96 ReportModel::SumColumn(int columnId) const {
    CInt96 sum;
    for (const auto& record : m_records) {
        if (const ReportRecordItem* item = record->GetItem(columnId)) {
            item->AddTo(sum);
        }
    }
    return sum;
}

ReportRecordItem* ReportModel::ItemAt(const QModelIndex& index) const {
    const ReportRecord* record = GetRowRecord(index.row());
    const ReportColumn* column = GetColumn(index.column());
    return record && column ? record->GetItem(column->GetId()) : nullptr;
}

const std::vector<ReportConstraint>* ReportModel::ConstraintsAt(const QModelIndex& index) const {
    if (const ReportRecordItem* item = ItemAt(index)) {
        if (const auto* own = item->GetConstraints()) {
            return own;
        }
    }
    const ReportColumn* column = GetColumn(index.column());
    return column && !column->GetConstraints().empty() ? &column->GetConstraints() : nullptr;
}

int ReportModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetRowCount();
}

int ReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : GetColumnCount();
}

ReportItemMetrics ReportModel::MetricsAt(const ReportRecord& record, const ReportRecordItem* item,
                                         int columnId) const {
    ReportItemMetrics metrics;
    if (item) {
        if (const ReportItemMetrics* own = item->GetMetrics()) {
            metrics = *own;
        }
    }
    if (m_metricsCallback) {
        m_metricsCallback(record, columnId, metrics);
    }
    return metrics;
}

QVariant ReportModel::data(const QModelIndex& index, int role) const {
    const ReportColumn* column = GetColumn(index.column());
    if (!column || index.row() < 0 || index.row() >= GetRowCount()) {
        return {};
    }
    if (IsVirtualMode()) {
        if (role == Qt::DisplayRole) {
            return m_virtualSource(index.row(), column->GetId());
        }
        if (role == Qt::TextAlignmentRole) {
            return QVariant::fromValue(column->GetAlignment());
        }
        return {};
    }
    const ReportRecord& record = *m_rows[static_cast<size_t>(index.row())];
    const ReportRecordItem* item = record.GetItem(column->GetId());
    switch (role) {
    case Qt::DisplayRole:
        return item ? item->GetCaption() : QString();
    case Qt::EditRole:
        return item ? item->GetEditText() : QString();
    case Qt::TextAlignmentRole:
        if (item && item->GetAlignment() != 0) {
            return QVariant::fromValue(Qt::Alignment(item->GetAlignment()));
        }
        return QVariant::fromValue(column->GetAlignment());
    case Qt::CheckStateRole:
        if (item && item->HasCheckbox()) {
            return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!m_metricsCallback && (!item || !item->GetMetrics())) {
            return {};
        }
        const ReportItemMetrics metrics = MetricsAt(record, item, column->GetId());
        if (role == Qt::ForegroundRole && metrics.textColor.isValid()) {
            return QBrush(metrics.textColor);
        }
        if (role == Qt::BackgroundRole && metrics.backgroundColor.isValid()) {
            return QBrush(metrics.backgroundColor);
        }
        if (role == Qt::FontRole && metrics.bold) {
            return m_boldFont;
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    const ReportColumn* column = GetColumn(section);
    if (!column) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return column->GetCaption();
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(column->GetAlignment());
    }
    return {};
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ReportRecordItem* item = ItemAt(index);
    if (!item) {
        return result;
    }
    if (item->HasCheckbox()) {
        result |= Qt::ItemIsUserCheckable;
    }
    const ReportColumn* column = GetColumn(index.column());
    if (m_allowEdit && column->IsEditable() && item->IsEditable()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

bool ReportModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    ReportRecord* record = GetRowRecord(index.row());
    ReportRecordItem* item = ItemAt(index);
    if (!record || !item) {
        return false;
    }
    const int columnId = GetColumn(index.column())->GetId();
    if (role == Qt::CheckStateRole) {
        if (!item->HasCheckbox()) {
            return false;
        }
        item->SetChecked(value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit itemCheckChanged(record, columnId);
        return true;
    }
    if (!(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    if (role == Qt::EditRole) {
        item->OnEditText(value.toString());
    } else if (role == ConstraintRole) {
        const auto* list = ConstraintsAt(index);
        const int chosen = value.toInt();
        if (!list || chosen < 0 || chosen >= static_cast<int>(list->size())) {
            return false;
        }
        item->OnConstraintChosen((*list)[static_cast<size_t>(chosen)]);
    } else {
        return false;
    }
    record->InvalidateSearchText();
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(GetColumnCount() - 1));
    emit itemValueChanged(record, columnId);
    return true;
}
