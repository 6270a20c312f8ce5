/*
 * Lets the user pick one of several routes in a modal dialog. Choose copies the routes and runs
 * the dialog. showEvent then builds one summary row per route in route order and marks the
 * cheapest total and earliest arrival for the grid's item-metrics callback. It shows the focused
 * row's legs in a list and a timeline and fits the columns and window to the screen. The button,
 * Return, Space and a double click store the chosen row's route index in m_chosen and accept;
 * Choose returns it, or -1 for any other close.
 */
#include "VCMiniPathSelector.h"

#include "CodeTables.h"
#include "FormatMoney.h"
#include "NS_RecordItem.h"
#include "PopupPlacement.h"
#include "RCTransPath_Summary.h"
#include "ReportGrid.h"
#include "RouteTimeline.h"
#include "TimeFormats.h"
#include "TransPath.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <numeric>

namespace {
struct ColumnSpec {
    const char* caption;
    int width;
};
// Indexed by Column id; each width is also the least a column gets, including the narrowable ones.
constexpr ColumnSpec kColumns[RCTransPath_Summary::kColumnCount] = {
    {"INDEX", 20},        {"배송방법", 180},     {"경유정보", 120},     {"배송시간", 120},
    {"당일배송", 40},     {"예상출발시각", 120}, {"예상도착시각", 120}, {"기본요금(원)", 70},
    {"할증요금(원)", 70}, {"물품할증", 20},      {"야간할증", 20},      {"급송할증", 20},
    {"할인요금(원)", 70}, {"총합계(원)", 70},
};

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Columns whose long texts give way (elided, with a tool tip) before the total leaves the window.
constexpr int kNarrowable[] = {RCTransPath_Summary::kModes, RCTransPath_Summary::kCentres};
} // namespace

VCMiniPathSelector::VCMiniPathSelector(const CarTypeTable& carTypes, QWidget* parent)
    : QDialog(parent), m_carTypes(carTypes) {
    setObjectName(QStringLiteral("VCMiniPathSelector"));
    setWindowTitle(QStringLiteral("배송경로 선택"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);

    auto* gridBox = new QGroupBox(QStringLiteral("경로 목록"), splitter);
    auto* gridLayout = new QVBoxLayout(gridBox);
    m_grid = new ReportGrid(gridBox);
    for (int id = 0; id < RCTransPath_Summary::kColumnCount; ++id) {
        m_grid->AddColumn(id, QString::fromUtf8(kColumns[id].caption), kColumns[id].width, false);
    }
    m_grid->SetAutoColumnSizing(false);
    m_grid->GetView()->setTextElideMode(Qt::ElideRight);
    m_grid->SetItemMetricsCallback(
        [this](const ReportRecord& record, int columnId, ReportItemMetrics& metrics) {
            // Only summary rows are styled; other records keep the grid's defaults.
            const auto* row = dynamic_cast<const RCTransPath_Summary*>(&record);
            if (row == nullptr) {
                return;
            }
            // Flag cells are strong when set and pale when not; on same-day rows every other cell
            // gets the light tint.
            if (columnId == RCTransPath_Summary::kGoodsFlag || columnId == RCTransPath_Summary::kNightFlag ||
                columnId == RCTransPath_Summary::kUrgentFlag) {
                const auto* flag = dynamic_cast<const NS_RecordItem::RIYesNo*>(record.GetItem(columnId));
                const bool set = flag != nullptr && flag->GetValue() == 1;
                metrics.backgroundColor = set ? QColor(0xe7, 0x4c, 0x3c) : QColor(0xfd, 0xed, 0xec);
                metrics.textColor = set ? QColor(Qt::white) : QColor(0x7f, 0x8c, 0x8d);
            } else if (row->Summary().sameDay) {
                metrics.backgroundColor = QColor(0xea, 0xf7, 0xee);
            }
            // Mode and centre texts may be elided, so their full text goes in the tool tip.
            if (columnId == RCTransPath_Summary::kModes || columnId == RCTransPath_Summary::kCentres) {
                metrics.toolTip = record.GetItem(columnId)->GetCaption();
            }
            if (columnId == RCTransPath_Summary::kTotal) {
                metrics.bold = true;
                // Every row whose total equals the minimum gets the badge, so ties are all marked;
                // with a single route m_marks is false and nothing is marked.
                if (m_marks && row->Summary().Total() == m_cheapest) {
                    metrics.badge = QStringLiteral("최저가");
                    metrics.badgeColor = QColor(0x27, 0xae, 0x60);
                    metrics.toolTip = QStringLiteral("가장 싼 경로입니다");
                }
            }
            // An exact comparison works because m_earliestArrival is copied from one of the
            // summaries.
            if (columnId == RCTransPath_Summary::kArrival && m_marks &&
                row->Summary().arrival.GetStatus() == CvOldDateTime::valid &&
                row->Summary().arrival.GetValue() == m_earliestArrival) {
                metrics.badge = QStringLiteral("최단");
                metrics.badgeColor = QColor(0x2e, 0x86, 0xde);
                metrics.toolTip = QStringLiteral("가장 빨리 도착하는 경로입니다");
            }
        });
    gridLayout->addWidget(m_grid);

    auto* legsBox = new QGroupBox(QStringLiteral("구간 정보"), splitter);
    auto* legsLayout = new QHBoxLayout(legsBox);
    m_legs = new QListWidget(legsBox);
    m_legs->setFocusPolicy(Qt::NoFocus);
    m_legs->setWordWrap(true);
    m_legs->setResizeMode(QListView::Adjust);
    m_legs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_timeline = new RouteTimeline(legsBox);
    legsLayout->addWidget(m_legs, 1);
    legsLayout->addWidget(m_timeline, 1);
    splitter->addWidget(gridBox);
    splitter->addWidget(legsBox);
    splitter->setStretchFactor(0, 1);
    // Extra height goes to the route list, while the legs box keeps its size.
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);

    m_use = new QPushButton(QStringLiteral("현재 선택한 경로를 사용"), this);
    m_use->setAutoDefault(false);
    layout->addWidget(m_use);
    resize(960, 520);

    connect(m_use, &QPushButton::clicked, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::returnPressed, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::spacePressed, this, &VCMiniPathSelector::ChooseFocused);
    connect(m_grid, &ReportGrid::rowDoubleClicked, this, &VCMiniPathSelector::ChooseRow);
    connect(m_grid, &ReportGrid::focusedRowChanged, this, &VCMiniPathSelector::ShowLegsOf);
}

VCMiniPathSelector::~VCMiniPathSelector() = default;

int VCMiniPathSelector::Choose(const std::vector<TransPath>& routes) {
    SetRoutes(routes);
    // Reset after the copy; showEvent resets it again before the rows are built.
    m_chosen = -1;
    // Any close other than an accept gives -1, even if m_chosen was set.
    if (exec() != QDialog::Accepted) {
        m_chosen = -1;
    }
    return m_chosen;
}

void VCMiniPathSelector::SetRoutes(const std::vector<TransPath>& routes) {
    m_routes = routes;
}

void VCMiniPathSelector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_chosen = -1;
    // Rows are built here, so their contents exist before FitToScreen measures the columns.
    ShowRoutes();
    // A size the user gave the window stays; the columns still make the most of it.
    const bool userSized = property(PopupPlacement::kUserSized).isValid();
    // The window is resized and placed only if the user hasn't sized it; the column widths are
    // fitted either way.
    FitToScreen(PopupPlacement::AvailableArea(this), !userSized);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void VCMiniPathSelector::FitToScreen(const QRect& available, bool sizeWindow) {
    QTableView* view = m_grid->GetView();
    QHeaderView* header = view->horizontalHeader();
    const int count = m_grid->GetColumnCount();
    std::vector<int> widths(static_cast<size_t>(count));
    int total = 0;
    for (int i = 0; i < count; ++i) {
        // Each column takes the widest of its minimum, its header text with 4 pixels of slack, and
        // its contents.
        widths[i] = std::max({kColumns[i].width, header->sectionSizeHint(i) + 4,
                              static_cast<QAbstractItemView*>(view)->sizeHintForColumn(i)});
        total += widths[i];
    }
    // What the window adds around the columns: margins, frames and a vertical scroll bar.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Room for a vertical scroll bar is counted even while it is hidden, so later rows do not push
    // the last column out.
    const int chrome = std::max(0, width() - view->viewport()->width()) +
                       (view->verticalScrollBar()->isVisible() ? 0 : scrollBar) + 2;
    // Without a valid screen area the room is effectively unlimited; otherwise it is that area
    // less 16 by 40 pixels.
    QSize room = available.isValid() ? available.size() - QSize(16, 40) : QSize(INT_MAX / 2, INT_MAX / 2);
    if (!sizeWindow) {
        room = size();
    }
    // The columns' excess over the room is given back first by the modes and then by the centres,
    // each down to its minimum. With an excess of 140 and modes at 300 against a minimum of 180,
    // the modes give 120 and the centres give the remaining 20.
    int over = total + chrome - room.width();
    for (const int column : kNarrowable) {
        if (over <= 0) {
            break;
        }
        const int give = std::min(over, widths[column] - kColumns[column].width);
        if (give > 0) {
            widths[column] -= give;
            over -= give;
        }
    }
    for (int i = 0; i < count; ++i) {
        m_grid->GetColumn(i)->SetWidth(widths[i]);
    }
    if (!sizeWindow) {
        return;
    }
    // Recomputed after narrowing, since the window width follows the final columns.
    total = std::accumulate(widths.begin(), widths.end(), 0);

    // As tall as the rows and the legs of the focused route need, within the screen.
    const int rows = view->verticalHeader()->length() + (total + chrome > room.width() ? scrollBar : 0);
    const QWidget* legs = m_timeline->parentWidget();
    // Starts from the current height, swaps the grid's viewport for the full row height, and swaps
    // the legs box's current height for its preferred one.
    const int height =
        this->height() - view->viewport()->height() + rows - legs->height() + legs->sizeHint().height();
    // The width is capped to the room; the height is at least 360 and, where the room allows, at
    // most the room's height.
    resize(std::min(total + chrome, room.width()), std::clamp(height, 360, std::max(360, room.height())));
    if (available.isValid()) {
        PopupPlacement::Place(this, available);
    }
}

void VCMiniPathSelector::ShowRoutes() {
    m_grid->RemoveAllRecords();
    for (size_t i = 0; i < m_routes.size(); ++i) {
        m_grid->AddRecord<RCTransPath_Summary>(static_cast<int>(i), m_routes[i], m_carTypes);
    }
    // MarkBest reads the records, so it must follow AddRecord; its results must be set before
    // Populate.
    MarkBest();
    // An empty sort order keeps the rows in route order, so row 0 is the first route.
    m_grid->SetSortOrder({});
    m_grid->Populate();
    if (m_grid->GetRowCount() > 0) {
        m_grid->SetFocusedRow(0);
    }
    ShowLegsOf(m_grid->GetFocusedRow());
}

void VCMiniPathSelector::MarkBest() {
    // One route has nothing to compare with, so no badges are shown.
    m_marks = m_routes.size() > 1;
    m_cheapest = 0;
    m_earliestArrival = 0.0;
    bool anyArrival = false;
    for (int i = 0; i < m_grid->GetRecordCount(); ++i) {
        const RouteSummary& s = static_cast<const RCTransPath_Summary*>(m_grid->GetRecord(i))->Summary();
        // The cheapest starts from the first record's total; the earliest arrival counts only
        // valid, non-zero arrivals and stays 0.0 if there are none.
        m_cheapest = i == 0 ? s.Total() : std::min(m_cheapest, s.Total());
        if (s.arrival.GetStatus() == CvOldDateTime::valid && s.arrival.GetValue() != 0.0) {
            m_earliestArrival =
                anyArrival ? std::min(m_earliestArrival, s.arrival.GetValue()) : s.arrival.GetValue();
            anyArrival = true;
        }
    }
}

void VCMiniPathSelector::ChooseFocused() {
    const auto* row = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetFocusedRecord());
    // Without a focused summary row m_chosen is -1, yet the dialog still accepts, so Choose
    // returns -1.
    m_chosen = row != nullptr ? row->Index() : -1;
    accept();
}

void VCMiniPathSelector::ChooseRow(int row) {
    const auto* record = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetRowRecord(row));
    // A double click on a row without a summary record leaves the dialog open.
    if (record == nullptr) {
        return;
    }
    m_chosen = record->Index();
    accept();
}

void VCMiniPathSelector::ShowLegsOf(int row) {
    m_legs->clear();
    const auto* record = dynamic_cast<const RCTransPath_Summary*>(m_grid->GetRowRecord(row));
    // The record's index is checked against m_routes before use; a row that maps to no route
    // leaves the list empty and clears the timeline.
    const TransPath* route = record != nullptr && static_cast<size_t>(record->Index()) < m_routes.size()
                                 ? &m_routes[record->Index()]
                                 : nullptr;
    if (route == nullptr) {
        m_timeline->Clear();
        return;
    }
    for (const QString& line : LegLines(*route, m_carTypes)) {
        m_legs->addItem(line);
    }
    m_timeline->SetRoute(route, m_carTypes);
}

std::vector<QString> VCMiniPathSelector::LegLines(const TransPath& route, const CarTypeTable& carTypes) {
    std::vector<QString> lines;
    // Every leg is listed, including those the timeline skips for lack of valid times; the
    // surcharge is the goods extra plus the night extra cost, as in the timeline's tool tip.
    for (const PathLeg& leg : route.Legs()) {
        lines.push_back(
            QStringLiteral("%1  %2 → %3  %4 → %5  기본 %6원, 할증 %7원, 할인 %8원")
                .arg(RouteTimeline::LegMode(leg, carTypes), RouteTimeline::PointName(leg, false),
                     RouteTimeline::PointName(leg, true), Text(TimeFormats::DateAndTime(leg.rsptFromTime)),
                     Text(TimeFormats::DateAndTime(leg.rsptToTime)), Text(FormatMoney(int64_t{leg.baseCost})),
                     Text(FormatMoney(int64_t{leg.goodExtraCost} + leg.nightExtraCost)),
                     Text(FormatMoney(int64_t{leg.discountTotal}))));
    }
    return lines;
}
