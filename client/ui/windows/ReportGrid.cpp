/*
 * A report grid widget. A ReportModel holds its columns, records, sort order, filter and the rows
 * built from them; a QTableView subclass shows the rows through a ReportItemDelegate; and a Footer
 * widget paints a separate footer record under the columns. Changes to columns reach the grid
 * through the model's columnsChanged signal and lead to ApplyColumnLayout, which also runs
 * whenever the view is resized. Populate and SetFilterText rebuild the rows in the model, then
 * focus the record that was focused before and set the heights of multi-line rows. Sorting by a
 * header click and row heights are skipped in virtual mode.
 */
#include "ReportGrid.h"

#include "ReportItemDelegate.h"

#include "CInt96.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRowPadding = 6;
constexpr int kMinColumnWidth = 8;
} // namespace

// The table itself: hands Enter and Space to the grid and sizes the columns when it is resized.
class ReportGrid::View : public QTableView {
public:
    explicit View(ReportGrid* grid) : QTableView(grid), m_grid(grid) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Keys count as plain only without Ctrl or Alt; Shift does not matter.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            state() != QAbstractItemView::EditingState) {
            // While a cell is being edited, Enter goes to the base class so that the editor gets
            // it; otherwise it is taken here and does not reach the view.
            emit m_grid->returnPressed();
            event->accept();
            return;
        }
        if (plain && event->key() == Qt::Key_Space) {
            // Space is reported but still passed on, so the view keeps its own Space handling.
            emit m_grid->spacePressed();
        }
        QTableView::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        // Automatic column widths depend on the viewport's width, so they are shared out again on
        // every resize.
        m_grid->ApplyColumnLayout();
    }

    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        if (dx != 0) {
            // Scrolling sideways moves the header sections, so the footer is repainted to stay
            // under them.
            m_grid->UpdateFooter();
        }
    }

private:
    ReportGrid* m_grid;
};

// The footer row: the footer record's captions under their columns, following the header's geometry.
class ReportGrid::Footer : public QWidget {
public:
    explicit Footer(ReportGrid* grid) : QWidget(grid), m_grid(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPalette& pal = palette();
        painter.fillRect(rect(), pal.color(QPalette::Window).darker(104));
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(rect().topLeft(), rect().topRight());
        const ReportRecord* record = m_grid->m_footerRecord.get();
        if (!record) {
            return;
        }
        const QTableView* view = m_grid->m_view;
        const QHeaderView* header = view->horizontalHeader();
        // The columns' x positions are relative to the view's viewport.
        const int originX = view->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        painter.setPen(pal.color(QPalette::WindowText));
        for (int i = 0; i < m_grid->GetColumnCount(); ++i) {
            if (header->isSectionHidden(i)) {
                continue;
            }
            const ReportColumn* column = m_grid->GetColumn(i);
            const ReportRecordItem* item = record->GetItem(column->GetId());
            if (!item) {
                continue;
            }
            const QRect cell(originX + header->sectionViewportPosition(i), 1, header->sectionSize(i),
                             height() - 1);
            // An item alignment of 0 means that the item uses its column's alignment.
            int alignment = item->GetAlignment() != 0 ? item->GetAlignment() : int(column->GetAlignment());
            const ReportItemMetrics* metrics = item->GetMetrics();
            // The pen, font and clip of one cell are restored before the next cell is drawn, so
            // its metrics do not carry over.
            painter.save();
            if (metrics && metrics->backgroundColor.isValid()) {
                painter.fillRect(cell, metrics->backgroundColor);
            }
            if (metrics && metrics->textColor.isValid()) {
                painter.setPen(metrics->textColor);
            }
            if (metrics && metrics->bold) {
                QFont bold = font();
                bold.setBold(true);
                painter.setFont(bold);
            }
            // The clip keeps long text inside its cell. The text also stays 4 pixels away from
            // each side.
            painter.setClipRect(cell);
            painter.drawText(cell.adjusted(4, 0, -4, 0), alignment | Qt::AlignVCenter, item->GetCaption());
            painter.restore();
        }
    }

private:
    ReportGrid* m_grid;
};

ReportGrid::ReportGrid(QWidget* parent)
    : QWidget(parent), m_model(new ReportModel(this)), m_view(new View(this)), m_footer(new Footer(this)),
      m_delegate(new ReportItemDelegate(m_model, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

    m_model->SetBaseFont(font());
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell is edited only after F2 (or the platform's edit key) or a click on a row that is
    // already selected.
    m_view->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();
    // Users cannot drag row heights. The minimum of 1 lets ApplyRowHeights and the default height
    // go lower than the style's minimum.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(1);

    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(kMinColumnWidth);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(header, &QHeaderView::sectionClicked, this, &ReportGrid::OnHeaderClicked);
    // The footer follows every change in the header's geometry.
    connect(header, &QHeaderView::sectionResized, m_footer, qOverload<>(&QWidget::update));
    connect(header, &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    // Only changes that affect the layout share out the widths again; any column change repaints
    // the footer, since captions and alignment may have changed.
    connect(m_model, &ReportModel::columnsChanged, this, [this](bool layout) {
        if (layout) {
            ApplyColumnLayout();
        }
        m_footer->update();
    });
    connect(m_model, &ReportModel::itemCheckChanged, this, &ReportGrid::itemCheckChanged);
    connect(m_model, &ReportModel::itemValueChanged, this, &ReportGrid::itemValueChanged);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            emit rowDoubleClicked(index.row());
        }
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                emit focusedRowChanged(current.isValid() ? current.row() : -1);
            });

    const int rowHeight = fontMetrics().height() + kRowPadding;
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The footer's top line takes one pixel, and its cells start below it at y 1.
    m_footer->setFixedHeight(rowHeight + 1);
    // The footer stays hidden until ShowFooter(true).
    m_footer->hide();
    // Focusing the grid focuses its rows, so that the keys (arrows, Enter, Space) reach them.
    setFocusProxy(m_view);
}

ReportGrid::~ReportGrid() {
    // The filter edit may outlive the grid.
    disconnect(m_filterConnection);
    // The view reports its teardown through signals connected to this grid: let it go while the
    // grid is still whole.
    delete m_view;
    m_view = nullptr;
}

ReportColumn& ReportGrid::AddColumn(int id, const QString& caption, int width, bool autoSize) {
    return m_model->AddColumn(id, caption, width, autoSize);
}

int ReportGrid::GetColumnCount() const {
    return m_model->GetColumnCount();
}

ReportColumn* ReportGrid::GetColumn(int index) const {
    return m_model->GetColumn(index);
}

ReportColumn* ReportGrid::FindColumn(int id) const {
    return m_model->FindColumn(id);
}

void ReportGrid::SetAutoColumnSizing(bool autoSizing) {
    m_autoColumnSizing = autoSizing;
    m_view->setHorizontalScrollBarPolicy(autoSizing ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    ApplyColumnLayout();
}

void ReportGrid::ApplyColumnLayout() {
    // A call that arrives while widths are being set returns at once instead of starting a nested
    // layout.
    if (m_inColumnLayout) {
        return;
    }
    m_inColumnLayout = true;
    const int count = GetColumnCount();
    int fixedWidth = 0;
    int flexibleWidth = 0;
    int lastFlexible = -1;
    for (int i = 0; i < count; ++i) {
        const ReportColumn* column = GetColumn(i);
        m_view->setColumnHidden(i, !column->IsVisible());
        if (!column->IsVisible()) {
            continue;
        }
        if (m_autoColumnSizing && column->IsAutoSize()) {
            // A flexible column with a width of 0 or less still counts as 1, so every flexible
            // column gets some share and the sum is not 0.
            flexibleWidth += std::max(column->GetWidth(), 1);
            lastFlexible = i;
        } else {
            fixedWidth += column->GetWidth();
        }
    }
    const int available = m_view->viewport()->width();
    const int room = available - fixedWidth;
    // Widths are shared only when automatic sizing is on, at least one column is flexible, and the
    // fixed columns leave room; otherwise every column keeps its own width.
    const bool share = m_autoColumnSizing && lastFlexible >= 0 && available > 0 && room > 0;
    int given = 0;
    for (int i = 0; i < count; ++i) {
        const ReportColumn* column = GetColumn(i);
        if (!column->IsVisible()) {
            continue;
        }
        int width = column->GetWidth();
        if (share && column->IsAutoSize()) {
            if (i == lastFlexible) {
                width = room - given; // the last one takes what rounding left over
            } else {
                // Shares are rounded down. For example, with 401 pixels of room and flexible
                // widths 100 and 300, the first column gets floor(401 * 100 / 400) = 100 and the
                // last gets 401 - 100 = 301.
                width = static_cast<int>(
                    std::floor(double(room) * std::max(column->GetWidth(), 1) / flexibleWidth));
                given += width;
            }
        }
        // No column is set narrower than kMinColumnWidth, even when the room is short.
        m_view->setColumnWidth(i, std::max(width, kMinColumnWidth));
    }
    m_inColumnLayout = false;
    m_footer->update();
}

ReportRecord* ReportGrid::AddRecord(std::unique_ptr<ReportRecord> record) {
    return m_model->AddRecord(std::move(record));
}

void ReportGrid::RemoveAllRecords() {
    m_model->RemoveAllRecords();
}

int ReportGrid::GetRecordCount() const {
    return m_model->GetRecordCount();
}

ReportRecord* ReportGrid::GetRecord(int index) const {
    return m_model->GetRecord(index);
}

void ReportGrid::Populate() {
    // The focused record is taken before the rows are rebuilt, because its row number may change
    // when the model populates again.
    const ReportRecord* focused = GetFocusedRecord();
    m_model->Populate();
    RestoreFocus(focused);
    ApplyRowHeights();
    UpdateSortIndicator();
    m_footer->update();
}

void ReportGrid::RedrawRows() {
    m_model->RefreshRows();
    m_footer->update();
}

int ReportGrid::GetRowCount() const {
    return m_model->GetRowCount();
}

ReportRecord* ReportGrid::GetRowRecord(int row) const {
    return m_model->GetRowRecord(row);
}

int ReportGrid::GetFocusedRow() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

ReportRecord* ReportGrid::GetFocusedRecord() const {
    return m_model->GetRowRecord(GetFocusedRow());
}

int ReportGrid::FirstVisibleColumn() const {
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (GetColumn(i)->IsVisible()) {
            return i;
        }
    }
    // When no column is visible, column 0 is used.
    return 0;
}

void ReportGrid::SetFocusedRow(int row) {
    // A row that is out of range, or a grid without columns, leaves no current row and no
    // selection.
    if (row < 0 || row >= GetRowCount() || GetColumnCount() == 0) {
        m_view->selectionModel()->clearCurrentIndex();
        m_view->selectionModel()->clearSelection();
        return;
    }
    // The current index goes to the first visible column, so it does not sit in a hidden one.
    const QModelIndex index = m_model->index(row, FirstVisibleColumn());
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

void ReportGrid::SetFocusedRecord(const ReportRecord* record) {
    SetFocusedRow(m_model->FindRow(record));
}

void ReportGrid::RestoreFocus(const ReportRecord* record) {
    const int row = m_model->FindRow(record);
    // When the record is no longer among the rows, the focus is left as the model reset left it.
    if (row >= 0) {
        SetFocusedRow(row);
    }
}

void ReportGrid::SetSortOrder(std::vector<ReportSortKey> order) {
    m_model->SetSortOrder(std::move(order));
    UpdateSortIndicator();
}

const std::vector<ReportSortKey>& ReportGrid::GetSortOrder() const {
    return m_model->GetSortOrder();
}

bool ReportGrid::IsSortedDecreasing(int columnId) const {
    for (const ReportSortKey& key : GetSortOrder()) {
        if (key.columnId == columnId) {
            return key.decreasing;
        }
    }
    // A column that is not in the sort order counts as increasing.
    return false;
}

void ReportGrid::UpdateSortIndicator() {
    QHeaderView* header = m_view->horizontalHeader();
    const auto& order = GetSortOrder();
    // Only the first sort key shows in the header, marked on its column's section.
    const ReportColumn* column = order.empty() ? nullptr : FindColumn(order.front().columnId);
    header->setSortIndicatorShown(column != nullptr);
    if (column) {
        header->setSortIndicator(column->GetIndex(),
                                 order.front().decreasing ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void ReportGrid::OnHeaderClicked(int section) {
    const ReportColumn* column = GetColumn(section);
    if (!column || !column->IsSortable() || IsVirtualMode()) {
        return;
    }
    const auto& order = GetSortOrder();
    // Clicking the column that leads the sort order flips its direction; clicking any other column
    // sorts by that column alone, increasing. For example, the order {3, increasing} becomes {3,
    // decreasing} after a click on column 3 and {5, increasing} after a click on column 5.
    const bool decreasing =
        !order.empty() && order.front().columnId == column->GetId() && !order.front().decreasing;
    SetSortOrder({ReportSortKey{column->GetId(), decreasing}});
    Populate();
    emit sortOrderChanged();
}

void ReportGrid::ShowHeader(bool show) {
    m_view->horizontalHeader()->setVisible(show);
}

void ReportGrid::ShowFooter(bool show) {
    // The flag is kept apart from the footer's visibility, which is also false whenever the grid
    // itself is hidden.
    m_footerShown = show;
    m_footer->setVisible(show);
}

bool ReportGrid::IsFooterShown() const {
    return m_footerShown;
}

void ReportGrid::SetFooterRecord(std::unique_ptr<ReportRecord> record) {
    m_footerRecord = std::move(record);
    m_footer->update();
}

ReportRecord* ReportGrid::GetFooterRecord() const {
    return m_footerRecord.get();
}

void ReportGrid::UpdateFooter() {
    m_footer->update();
}

CInt96 ReportGrid::SumColumn(int columnId) const {
    return m_model->SumColumn(columnId);
}

void ReportGrid::SetFilterEdit(QLineEdit* edit) {
    disconnect(m_filterConnection);
    m_filterEdit = edit;
    if (!edit) {
        return;
    }
    // An empty hint leaves the edit's own placeholder in place.
    if (!m_filterHint.isEmpty()) {
        edit->setPlaceholderText(m_filterHint);
    }
    // The edit starts with the current filter text, so that text and filter agree.
    edit->setText(GetFilterText());
    m_filterConnection = connect(edit, &QLineEdit::textChanged, this, &ReportGrid::SetFilterText);
}

QLineEdit* ReportGrid::GetFilterEdit() const {
    return m_filterEdit;
}

void ReportGrid::SetFilterHint(const QString& hint) {
    m_filterHint = hint;
    if (m_filterEdit) {
        m_filterEdit->setPlaceholderText(hint);
    }
}

void ReportGrid::SetFilterText(const QString& text) {
    // Equal text returns early. This also ends the round trip when setText below fires textChanged
    // back into this slot.
    if (text == m_model->GetFilterText()) {
        return;
    }
    const ReportRecord* focused = GetFocusedRecord();
    m_model->SetFilterText(text);
    RestoreFocus(focused);
    ApplyRowHeights();
    // Text set from code is copied into the edit, so the edit shows the filter that is in use.
    if (m_filterEdit && m_filterEdit->text() != text) {
        m_filterEdit->setText(text);
    }
}

QString ReportGrid::GetFilterText() const {
    return m_model->GetFilterText();
}

void ReportGrid::SetVirtualMode(ReportModel::VirtualSource source, int rowCount) {
    m_model->SetVirtualMode(std::move(source), rowCount);
}

void ReportGrid::SetVirtualRowCount(int rowCount) {
    m_model->SetVirtualRowCount(rowCount);
}

bool ReportGrid::IsVirtualMode() const {
    return m_model->IsVirtualMode();
}

void ReportGrid::AllowEdit(bool allow) {
    m_model->SetAllowEdit(allow);
}

void ReportGrid::SetMultilineRows(bool multiline) {
    m_multilineRows = multiline;
    m_view->setWordWrap(multiline);
    ApplyRowHeights();
}

void ReportGrid::ApplyRowHeights() {
    // Rows in virtual mode keep the default height.
    if (!m_multilineRows || IsVirtualMode()) {
        return;
    }
    QHeaderView* rows = m_view->verticalHeader();
    const int lineHeight = fontMetrics().lineSpacing();
    // After a reset every row has the default height again; only taller rows need a size.
    for (const auto& [row, lines] : m_model->GetTallRows()) {
        // Each row gets its line count times the line spacing plus the padding; for example, 3
        // lines at 15 pixels give 51.
        rows->resizeSection(row, lines * lineHeight + kRowPadding);
    }
}

void ReportGrid::SetGridLines(bool show) {
    m_view->setShowGrid(show);
}

void ReportGrid::SetItemMetricsCallback(ReportModel::MetricsCallback callback) {
    m_model->SetMetricsCallback(std::move(callback));
    // The rows are drawn again, so the rows already shown take the new metrics.
    RedrawRows();
}

QTableView* ReportGrid::GetView() const {
    return m_view;
}

void ReportGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The model, the default row height and the footer height follow the new font.
        m_model->SetBaseFont(font());
        const int rowHeight = fontMetrics().height() + kRowPadding;
        m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
        m_footer->setFixedHeight(rowHeight + 1);
    }
}
