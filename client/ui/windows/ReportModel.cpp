/*
 * Holds the report's columns and owned records and exposes them to Qt table views. Populate sorts
 * every record into m_sorted through per-column key arrays. Filter then keeps, in m_rows, the
 * records whose folded captions contain every quick-find word; m_rows is the row order the views
 * see. Virtual mode skips both steps and asks a callback for captions. Column changes bump a
 * generation counter, so cached search texts are rebuilt lazily. Long walks over records prefetch
 * ahead. data and setData map Qt roles onto item captions, check states, metrics and edits, and
 * emit itemCheckChanged or itemValueChanged after a change.
 */
#include "ReportModel.h"

#include "CInt96.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Long lists are walked record by record, and each record lies somewhere else in memory: asking for
// the next records early lets their loads overlap instead of waiting for each in turn.
constexpr size_t kPrefetchAhead = 8;

// Touches the record's own object in 64-byte steps, not what it points to, so the loads start
// early; on other compilers it does nothing.
void PrefetchRecord(const ReportRecord* record) {
#if defined(__GNUC__)
    const char* p = reinterpret_cast<const char*>(record);
    for (size_t offset = 0; offset < sizeof(ReportRecord); offset += 64) {
        __builtin_prefetch(p + offset);
    }
#else
    (void)record;
#endif
}

// Separates captions in the quick-find text; nobody types it.
constexpr char16_t kCaptionSeparator = 0x1F;

// The same folding as CompareTextNoCase, done once per text.
void AppendFolded(std::vector<char16_t>& out, QStringView text) {
    // Grows the buffer once and writes the folded units in place; the output is as long as the
    // input because each UTF-16 unit maps to one unit, e.g. "Ab" appends "ab".
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(text.size()));
    char16_t* to = out.data() + start;
    for (QChar c : text) {
        char16_t u = c.unicode();
        // ASCII letters fold by adding 32 without a table lookup, so 'A' (65) becomes 'a' (97).
        if (u < 0x80) {
            u = (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
        } else if (!((u >= 0x3000 && u < 0xA640) || (u >= 0xAC00 && u < 0xD800))) {
            // CJK and Hangul have no case; everything else goes through the Unicode tables.
            u = c.toCaseFolded().unicode();
        }
        *to++ = u;
    }
}
} // namespace

// Caption and alignment changes pass false and only repaint; width, auto-size and visibility pass
// true, so the owner also drops the cached search texts.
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

// Only a real change notifies the owner, so repeating the same value costs nothing.
ReportColumn& ReportColumn::SetVisible(bool visible) {
    if (m_visible != visible) {
        m_visible = visible;
        Changed(true);
    }
    return *this;
}

// Sortable, editable and constraint changes notify nobody; they are read later, when a header is
// clicked, flags are asked for or an editor opens.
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

// m_owner is the model that created the column, so each setter calling this ends in a header
// refresh and a repaint of every row.
void ReportColumn::Changed(bool layout) {
    m_owner->OnColumnChanged(layout);
}

ReportModel::ReportModel(QObject* parent) : QAbstractTableModel(parent) {}

ReportModel::~ReportModel() = default;

// The new column's index is the current count; its id is kept apart from the index and is what
// records are looked up by.
ReportColumn& ReportModel::AddColumn(int id, const QString& caption, int width, bool autoSize) {
    const int index = GetColumnCount();
    beginInsertColumns(QModelIndex(), index, index);
    m_columns.push_back(
        std::unique_ptr<ReportColumn>(new ReportColumn(this, index, id, caption, width, autoSize)));
    // A new column changes which captions quick-find sees, so the generation moves on and every
    // record's cached search text becomes stale; clearing the buffer lets those texts be rebuilt
    // from empty.
    ++m_searchGeneration;
    m_searchTexts.clear();
    endInsertColumns();
    emit columnsChanged(true);
    return *m_columns.back();
}

ReportColumn* ReportModel::GetColumn(int index) const {
    return index >= 0 && index < GetColumnCount() ? m_columns[static_cast<size_t>(index)].get() : nullptr;
}

// Linear search; when ids repeat, the column added first wins.
ReportColumn* ReportModel::FindColumn(int id) const {
    for (const auto& column : m_columns) {
        if (column->GetId() == id) {
            return column.get();
        }
    }
    return nullptr;
}

void ReportModel::OnColumnChanged(bool layout) {
    // A visibility change alters which captions are searched, so every cached search text is
    // dropped.
    if (layout) {
        // Visibility may have changed what quick-find looks at.
        ++m_searchGeneration;
        m_searchTexts.clear();
    }
    if (!m_columns.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, GetColumnCount() - 1);
    }
    emit columnsChanged(layout);
    RefreshRows();
}

// Records are only appended here; they stay out of view until the next Populate sorts them into
// rows.
ReportRecord* ReportModel::AddRecord(std::unique_ptr<ReportRecord> record) {
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void ReportModel::RemoveAllRecords() {
    beginResetModel();
    // The rows and the sorted list hold raw pointers into m_records, so they are emptied before
    // any record is destroyed, all inside one reset.
    m_rows.clear();
    m_sorted.clear();
    const size_t count = m_records.size();
    // Records are freed one by one with prefetch ahead, so the memory loads that their destruction
    // needs overlap as in the other long walks.
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            PrefetchRecord(m_records[i + kPrefetchAhead].get());
        }
        m_records[i].reset();
    }
    m_records.clear();
    m_searchTexts.clear();
    endResetModel();
}

ReportRecord* ReportModel::GetRecord(int index) const {
    return index >= 0 && index < GetRecordCount() ? m_records[static_cast<size_t>(index)].get() : nullptr;
}

int ReportModel::GetRowCount() const {
    // In virtual mode the count is the one set by the owner, since no records stand behind the
    // rows.
    return IsVirtualMode() ? m_virtualRowCount : static_cast<int>(m_rows.size());
}

ReportRecord* ReportModel::GetRowRecord(int row) const {
    if (IsVirtualMode() || row < 0 || row >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return m_rows[static_cast<size_t>(row)];
}

// Linear search over the shown rows; a record hidden by quick-find gives -1, as does nullptr.
int ReportModel::FindRow(const ReportRecord* record) const {
    if (!record) {
        return -1;
    }
    const auto it = std::find(m_rows.begin(), m_rows.end(), record);
    return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

namespace {

// The keys of one sort column for every record, laid out for a cache-friendly sort: numbers in an
// array, texts folded into one contiguous buffer. Cells without such a key are compared directly.
struct SortColumn {
    // Each record's kind decides which array holds its key; Custom, or a missing cell, sends the
    // comparison to the items themselves.
    std::vector<ReportRecordItem::SortKind> kinds;
    std::vector<double> numbers;
    std::vector<uint32_t> textStart;
    std::vector<uint32_t> textLength;
    std::vector<char16_t> texts;
    std::vector<const ReportRecordItem*> cells;
    bool decreasing = false;

    // Compares folded UTF-16 code units, so order goes by code unit rather than locale; on a
    // common prefix the shorter text sorts first, e.g. "ab" against "abc" gives 0 - 1 = -1.
    int CompareText(uint32_t a, uint32_t b) const {
        const char16_t* x = texts.data() + textStart[a];
        const char16_t* y = texts.data() + textStart[b];
        const uint32_t n = std::min(textLength[a], textLength[b]);
        for (uint32_t i = 0; i < n; ++i) {
            if (x[i] != y[i]) {
                return x[i] < y[i] ? -1 : 1;
            }
        }
        return (textLength[a] > n) - (textLength[b] > n);
    }

    // Two keys of the same kind compare from the arrays; mixed kinds or Custom fall back to the
    // item's Compare, and a missing cell sorts before a present one, e.g. x null and y present
    // gives 0 - 1 = -1.
    int Compare(uint32_t a, uint32_t b) const {
        using Kind = ReportRecordItem::SortKind;
        if (kinds[a] == kinds[b]) {
            if (kinds[a] == Kind::Number) {
                // The two comparisons subtract to -1, 0 or 1 without a branch.
                return (numbers[a] > numbers[b]) - (numbers[a] < numbers[b]);
            }
            if (kinds[a] == Kind::Text) {
                return CompareText(a, b);
            }
        }
        const ReportRecordItem* x = cells[a];
        const ReportRecordItem* y = cells[b];
        if (x && y) {
            return x->Compare(*y);
        }
        return (x != nullptr) - (y != nullptr);
    }
};

// The sort columns of every record, in one pass over the records so that each record is read once.
std::vector<SortColumn> MakeSortColumns(const std::vector<std::unique_ptr<ReportRecord>>& records,
                                        const std::vector<ReportSortKey>& keys) {
    using Kind = ReportRecordItem::SortKind;
    const size_t count = records.size();
    // Every array is sized to the record count up front, so records fill in index order; a record
    // without a cell keeps Custom and a null cell pointer.
    std::vector<SortColumn> columns(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        SortColumn& column = columns[k];
        column.decreasing = keys[k].decreasing;
        column.kinds.assign(count, Kind::Custom);
        column.numbers.assign(count, 0.0);
        column.textStart.assign(count, 0);
        column.textLength.assign(count, 0);
        column.cells.assign(count, nullptr);
    }
    // Records form the outer loop and keys the inner one, so each record is brought into cache
    // once instead of once per sort column.
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            PrefetchRecord(records[i + kPrefetchAhead].get());
        }
        const ReportRecord& record = *records[i];
        for (size_t k = 0; k < keys.size(); ++k) {
            SortColumn& column = columns[k];
            const ReportRecordItem* cell = record.GetItem(keys[k].columnId);
            column.cells[i] = cell;
            if (!cell) {
                continue;
            }
            double number = 0.0;
            QStringView text;
            const Kind kind = cell->GetSortKey(number, text);
            column.kinds[i] = kind;
            if (kind == Kind::Number) {
                column.numbers[i] = number;
            } else if (kind == Kind::Text) {
                // Start and length mark where this text's folded units sit in the column's shared
                // buffer.
                column.textStart[i] = static_cast<uint32_t>(column.texts.size());
                AppendFolded(column.texts, text);
                column.textLength[i] = static_cast<uint32_t>(column.texts.size()) - column.textStart[i];
            }
        }
    }
    return columns;
}

} // namespace

// Lists (row, line count) pairs in row order, only for shown rows needing more than one line;
// virtual rows have no records and give an empty list.
std::vector<std::pair<int, int>> ReportModel::GetTallRows() const {
    std::vector<std::pair<int, int>> tall;
    if (IsVirtualMode()) {
        return tall;
    }
    const size_t count = m_rows.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            PrefetchRecord(m_rows[i + kPrefetchAhead]);
        }
        const int lines = m_rows[i]->GetLineCount();
        if (lines > 1) {
            tall.emplace_back(static_cast<int>(i), lines);
        }
    }
    return tall;
}

// Sorts record indices rather than records, so the key arrays stay indexed by record position;
// with no sort order m_sorted keeps insertion order.
void ReportModel::Sort() {
    const size_t count = m_records.size();
    m_sorted.resize(count);
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = static_cast<uint32_t>(i);
    }
    if (!m_sortOrder.empty()) {
        const std::vector<SortColumn> columns = MakeSortColumns(m_records, m_sortOrder);
        // A stable sort keeps insertion order among records that are equal on every key; the first
        // key that differs decides, reversed for decreasing keys.
        std::stable_sort(order.begin(), order.end(), [&columns](uint32_t a, uint32_t b) {
            for (const SortColumn& column : columns) {
                const int result = column.Compare(a, b);
                if (result != 0) {
                    return column.decreasing ? result > 0 : result < 0;
                }
            }
            return false;
        });
    }
    for (size_t i = 0; i < count; ++i) {
        m_sorted[i] = m_records[order[i]].get();
    }
}

// Builds the record's folded search text once per generation, appends it to the shared buffer and
// keeps its start and length in the record; later calls only return a view onto that slice.
QStringView ReportModel::SearchText(ReportRecord& record) {
    if (record.m_searchGeneration != m_searchGeneration) {
        const size_t start = m_searchTexts.size();
        QString storage;
        for (const auto& column : m_columns) {
            // Hidden columns are left out, yet every visible column adds a separator even without
            // an item, so a word can't match across two captions, e.g. "ab" and "cd" give "ab",
            // separator, "cd", separator.
            if (!column->IsVisible()) {
                continue;
            }
            if (const ReportRecordItem* item = record.GetItem(column->GetId())) {
                AppendFolded(m_searchTexts, item->GetCaptionView(storage));
            }
            m_searchTexts.push_back(kCaptionSeparator);
        }
        record.m_searchStart = static_cast<uint32_t>(start);
        record.m_searchLength = static_cast<uint32_t>(m_searchTexts.size() - start);
        record.m_searchGeneration = m_searchGeneration;
    }
    // The view points into m_searchTexts and lasts only until the buffer next grows; Matches uses
    // it at once.
    return QStringView(m_searchTexts.data() + record.m_searchStart, qsizetype(record.m_searchLength));
}

// Every word must occur somewhere in the text, in any order; with no words every record matches.
bool ReportModel::Matches(ReportRecord& record) {
    const QStringView text = SearchText(record);
    for (const std::u16string& word : m_filterWords) {
        if (!text.contains(QStringView(word.data(), qsizetype(word.size())))) {
            return false;
        }
    }
    return true;
}

void ReportModel::Filter(bool narrowing) {
    if (m_filterWords.empty()) {
        // No words: every sorted record is shown.
        m_rows = m_sorted;
        return;
    }
    if (m_searchTexts.empty()) {
        // Reserves once, when the buffer is empty, so building the texts of many records needs
        // fewer reallocations.
        m_searchTexts.reserve(m_records.size() * 64); // about what a row of ten short cells needs
    }
    // A longer text can only hide more rows, so typing on searches the rows already shown.
    const std::vector<ReportRecord*> source = narrowing ? std::move(m_rows) : m_sorted;
    // A moved-from vector is valid but unspecified, so it is cleared before being refilled.
    m_rows.clear();
    const size_t count = source.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            PrefetchRecord(source[i + kPrefetchAhead]);
        }
        if (Matches(*source[i])) {
            m_rows.push_back(source[i]);
        }
    }
}

void ReportModel::SetFilterText(const QString& text) {
    if (text == m_filterText) {
        return;
    }
    // Narrowing holds only when the new text extends a non-empty old one, e.g. "ab" to "abc"; "ab"
    // to "b", or erasing, filters again from m_sorted.
    const bool narrowing = !m_filterText.isEmpty() && text.startsWith(m_filterText);
    m_filterText = text;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    m_filterWords.clear();
    // Text splits at runs of whitespace with empty pieces dropped, so " a  b " gives two words;
    // each is folded as the search texts are, so matching ignores case.
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        std::vector<char16_t> folded;
        AppendFolded(folded, word);
        m_filterWords.emplace_back(folded.begin(), folded.end());
    }
    // In virtual mode the words are stored but no rows are filtered; they apply at the next
    // Populate outside virtual mode.
    if (IsVirtualMode()) {
        return;
    }
    beginResetModel();
    Filter(narrowing);
    endResetModel();
}

// Sorting and then filtering from scratch happen inside one reset, so views rebuild only once.
void ReportModel::Populate() {
    beginResetModel();
    if (!IsVirtualMode()) {
        Sort();
        Filter(false);
    }
    endResetModel();
}

// A single dataChanged over the whole table repaints every cell without a reset, so views keep
// their rows in place.
void ReportModel::RefreshRows() {
    const int rows = GetRowCount();
    if (rows > 0 && !m_columns.empty()) {
        emit dataChanged(index(0, 0), index(rows - 1, GetColumnCount() - 1));
    }
}

// An empty source sets the count to 0 and leaves virtual mode, and a negative count is clamped to
// 0; the real rows are dropped, so records show again only after a Populate.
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

// Badges are drawn in the bold font, so the cache is cleared to redraw them in the new one.
void ReportModel::SetBaseFont(const QFont& font) {
    m_boldFont = font;
    m_boldFont.setBold(true);
    m_badges.clear();
}

// Without a valid badge colour a fixed default is used; the cache key joins text and colour name,
// so one badge in two colours gives two pixmaps.
QPixmap ReportModel::BadgePixmap(const ReportItemMetrics& metrics) const {
    const QColor colour = metrics.badgeColor.isValid() ? metrics.badgeColor : QColor(0x2e, 0x86, 0xde);
    const QString key = metrics.badge + colour.name();
    if (const auto found = m_badges.find(key); found != m_badges.end()) {
        return found->second;
    }
    QFont font = m_boldFont;
    // The badge font is one point smaller but never below 6, e.g. 9pt gives 8pt and 6.5pt gives
    // 6pt; a font sized in pixels reports no point size and keeps its size.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 1));
    }
    const QFontMetrics fm(font);
    // The pixmap adds 4 pixels of padding on each side horizontally and 1 vertically around the
    // text.
    QPixmap pixmap(fm.horizontalAdvance(metrics.badge) + 8, fm.height() + 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(pixmap.rect()), 3, 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, metrics.badge);
    painter.end();
    return m_badges.emplace(key, pixmap).first->second;
}

// Walks m_records rather than m_rows, so rows hidden by quick-find still count; each cell adds its
// own amount through AddTo.
CInt96 ReportModel::SumColumn(int columnId) const {
    CInt96 sum;
    for (const auto& record : m_records) {
        if (const ReportRecordItem* item = record->GetItem(columnId)) {
            item->AddTo(sum);
        }
    }
    return sum;
}

// Null for virtual rows, indexes out of range and records without a cell for the column's id.
ReportRecordItem* ReportModel::ItemAt(const QModelIndex& index) const {
    const ReportRecord* record = GetRowRecord(index.row());
    const ReportColumn* column = GetColumn(index.column());
    return record && column ? record->GetItem(column->GetId()) : nullptr;
}

// A cell's own list wins over its column's; an empty column list counts as none, so the cell gets
// a line edit instead.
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

// Starts from the item's own metrics, or defaults, and then lets the callback adjust them for this
// record and column.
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
    // Virtual rows answer only captions and alignment.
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
        // An item alignment of 0 means none is set, so the column's alignment applies.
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
    case Qt::FontRole:
    case Qt::DecorationRole:
    case Qt::ToolTipRole: {
        // Metrics are built only when a callback or the item's own metrics exist.
        if (!m_metricsCallback && (!item || !item->GetMetrics())) {
            return {};
        }
        const ReportItemMetrics metrics = MetricsAt(record, item, column->GetId());
        if (role == Qt::DecorationRole) {
            return metrics.badge.isEmpty() ? QVariant() : QVariant(BadgePixmap(metrics));
        }
        if (role == Qt::ToolTipRole) {
            return metrics.toolTip.isEmpty() ? QVariant() : QVariant(metrics.toolTip);
        }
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
    // The vertical header shows row numbers counted from 1.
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
    // Editing needs all three: the grid allows it, the column is editable and the item is
    // editable.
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
    // Check changes skip the edit permission, so check boxes toggle even while editing is off.
    if (role == Qt::CheckStateRole) {
        if (!item->HasCheckbox()) {
            return false;
        }
        item->SetChecked(value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit itemCheckChanged(record, columnId);
        return true;
    }
    // The permission is checked here as well, so a direct setData call is held to the same rules
    // as the editor.
    if (!(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    if (role == Qt::EditRole) {
        item->OnEditText(value.toString());
    } else if (role == ConstraintRole) {
        const auto* list = ConstraintsAt(index);
        const int chosen = value.toInt();
        // The chosen index is checked against the same list the editor was filled from.
        if (!list || chosen < 0 || chosen >= static_cast<int>(list->size())) {
            return false;
        }
        item->OnConstraintChosen((*list)[static_cast<size_t>(chosen)]);
    } else {
        return false;
    }
    // The whole row, from first to last column, is reported changed, not just the edited cell.
    record->CellsChanged();
    emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(GetColumnCount() - 1));
    emit itemValueChanged(record, columnId);
    return true;
}
