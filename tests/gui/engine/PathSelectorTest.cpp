// The route choice window: the summary rows of priced routes, the legs beside them, and choosing.
#include "GuiTestBase.h"

#include "CodeTables.h"
#include "NS_RecordItem.h"
#include "RCTransPath_Summary.h"
#include "ReportGrid.h"
#include "RouteTimeline.h"
#include "TransPath.h"
#include "VCMiniPathSelector.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace {

PathPoint Customer(const std::string& dong) {
    PathPoint p;
    p.dongCode = "1114010300";
    p.dongName = dong;
    p.name = "고객";
    p.lon = 1;
    p.lat = 1;
    return p;
}

PathPoint Centre(const std::string& code, const std::string& name, int type) {
    PathPoint p;
    p.code = code;
    p.name = name;
    p.type = type;
    return p;
}

// Legs from the given start, each lasting `minutes` with the given fares.
void Time(TransPath& route, CvOldDateTime start, int minutes) {
    for (PathLeg& leg : route.Legs()) {
        leg.rsptFromTime = start;
        start += CvOldDateTimeSpan(0, 0, minutes, 0);
        leg.rsptToTime = start;
    }
}

// A direct quick route; a route through one quick centre; quick, train, quick with a night extra and a
// discount larger than the fares.
std::vector<TransPath> Routes() {
    std::vector<TransPath> routes(3);
    routes[0].AppendPoint(Customer("소공동"));
    routes[0].AppendPoint(Customer("명동"));
    routes[0].Legs()[0].vehicleType = 1;
    routes[0].Legs()[0].baseCost = 12000;
    Time(routes[0], CvOldDateTime(2026, 12, 7, 9, 0, 0), 40);

    routes[1].AppendPoint(Customer("소공동"));
    routes[1].AppendPoint(Centre("5", "강남센터", 0));
    routes[1].AppendPoint(Customer("명동"));
    for (PathLeg& leg : routes[1].Legs()) {
        leg.vehicleType = 2;
        leg.baseCost = 9000;
        leg.goodExtraCost = 1000;
    }
    routes[1].urgentExtraCost = 500;
    Time(routes[1], CvOldDateTime(2026, 12, 7, 9, 0, 0), 30);

    routes[2].AppendPoint(Customer("소공동"));
    routes[2].AppendPoint(Centre("1", "서울역", 1));
    routes[2].AppendPoint(Centre("3", "부산역", 1));
    routes[2].AppendPoint(Customer("중앙동"));
    for (PathLeg& leg : routes[2].Legs()) {
        leg.vehicleType = 1;
        leg.baseCost = 1000;
        leg.nightExtraCost = 100;
        leg.discountTotal = 2000;
    }
    Time(routes[2], CvOldDateTime(2026, 12, 7, 22, 0, 0), 150);
    return routes;
}

// The columns with their captions and first widths.
const std::pair<const char*, int> kColumns[] = {
    {"INDEX", 20},        {"배송방법", 180},     {"경유정보", 120},     {"배송시간", 120},
    {"당일배송", 40},     {"예상출발시각", 120}, {"예상도착시각", 120}, {"기본요금(원)", 70},
    {"할증요금(원)", 70}, {"물품할증", 20},      {"야간할증", 20},      {"급송할증", 20},
    {"할인요금(원)", 70}, {"총합계(원)", 70}};

class PathSelectorTest : public GuiTestBase {
protected:
    PathSelectorTest() {
        carTypes.Add({1, "바이크"});
        carTypes.Add({2, "밴"});
    }
    QString Cell(int row, int column) {
        ReportGrid* grid = selector->Grid();
        return grid->GetModel()->data(grid->GetModel()->index(row, column), Qt::DisplayRole).toString();
    }
    void SetUp() override {
        selector = std::make_unique<VCMiniPathSelector>(carTypes);
        routes = Routes();
    }
    int ChooseWith(std::function<void(VCMiniPathSelector*)> act) {
        AnswerNextModal<VCMiniPathSelector>([act](VCMiniPathSelector* d) {
            act(d);
            if (d->isVisible()) {
                ADD_FAILURE() << "the window stayed open";
                d->reject();
            }
        });
        return selector->Choose(routes);
    }
    static void DoubleClickRow(ReportGrid* grid, int row) {
        QTableView* view = grid->GetView();
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    CarTypeTable carTypes;
    std::vector<TransPath> routes;
    std::unique_ptr<VCMiniPathSelector> selector;
};

TEST_F(PathSelectorTest, ColumnsAndSummaryRows) {
    EXPECT_EQ(selector->windowTitle(), "배송경로 선택");
    ReportGrid* grid = selector->Grid();
    ASSERT_EQ(grid->GetColumnCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(grid->GetColumn(i)->GetCaption(), QString::fromUtf8(kColumns[i].first));
        EXPECT_EQ(grid->GetColumn(i)->GetWidth(), kColumns[i].second);
    }

    selector->SetRoutes(routes);
    selector->ShowRoutes();
    ASSERT_EQ(grid->GetRowCount(), 3);
    using C = RCTransPath_Summary;
    // Direct quick route: its vehicle, no centre, same day.
    EXPECT_EQ(Cell(0, C::kIndex), "0");
    EXPECT_EQ(Cell(0, C::kModes), "퀵바이크");
    EXPECT_EQ(Cell(0, C::kCentres), "없음");
    EXPECT_EQ(Cell(0, C::kSameDay), "■");
    EXPECT_EQ(Cell(0, C::kDuration), "0일 00시간 40분");
    EXPECT_EQ(Cell(0, C::kDeparture), "2026-12-07 / 09:00");
    EXPECT_EQ(Cell(0, C::kTotal), "12,000");
    // One centre: its name alone; goods and urgent extras flagged.
    EXPECT_EQ(Cell(1, C::kModes), "퀵밴▶퀵밴");
    EXPECT_EQ(Cell(1, C::kCentres), "강남센터");
    EXPECT_EQ(Cell(1, C::kSurcharge), "2,500");
    EXPECT_EQ(Cell(1, C::kGoodsFlag), "■");
    EXPECT_EQ(Cell(1, C::kUrgentFlag), "■");
    EXPECT_EQ(Cell(1, C::kNightFlag), "");
    // Two centres: first and last; the total goes below zero when the discount is larger.
    EXPECT_EQ(Cell(2, C::kModes), "퀵바이크▶KTX▶퀵바이크");
    EXPECT_EQ(Cell(2, C::kCentres), "서울역 ▶ 부산역");
    EXPECT_EQ(Cell(2, C::kSameDay), "");
    EXPECT_EQ(Cell(2, C::kArrival), "2026-12-08 / 05:30");
    EXPECT_EQ(Cell(2, C::kDiscount), "6,000");
    EXPECT_EQ(Cell(2, C::kTotal), "-2,700");

    // Highlighted flag cells.
    ReportModel* model = grid->GetModel();
    EXPECT_NE(model->data(model->index(1, C::kGoodsFlag), Qt::BackgroundRole),
              model->data(model->index(1, C::kNightFlag), Qt::BackgroundRole));
}

TEST_F(PathSelectorTest, LegsOfTheFocusedRouteShowBesideTheGrid) {
    selector->SetRoutes(routes);
    selector->ShowRoutes();
    EXPECT_EQ(selector->LegList()->count(), 1);
    EXPECT_EQ(selector->Timeline()->Bars().size(), 1u);
    selector->Grid()->SetFocusedRow(2);
    ASSERT_EQ(selector->LegList()->count(), 3);
    EXPECT_EQ(
        selector->LegList()->item(1)->text(),
        QStringLiteral(
            "KTX  서울역 → 부산역  2026-12-08 / 00:30 → 2026-12-08 / 03:00  기본 1,000원, 할증 100원, 할인 "
            "2,000원"));
    EXPECT_TRUE(selector->LegList()->item(0)->text().startsWith("퀵(바이크)  소공동 → 서울역"));
    // Bars to scale: three legs of the same length side by side across the width.
    const auto& bars = selector->Timeline()->Bars();
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(selector->Timeline()->BarSpan(bars[0], 300), std::make_pair(0, 100));
    EXPECT_EQ(selector->Timeline()->BarSpan(bars[2], 300), std::make_pair(200, 300));
    EXPECT_NE(RouteTimeline::KindColour(bars[0].kind), RouteTimeline::KindColour(bars[1].kind));
}

TEST_F(PathSelectorTest, ChoosingByButtonKeysAndDoubleClick) {
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) { QTest::mouseClick(d->UseButton(), Qt::LeftButton); }),
              0);
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) {
                  d->Grid()->SetFocusedRow(2);
                  Press(d->Grid()->GetView(), Qt::Key_Return);
              }),
              2);
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) {
                  d->Grid()->SetFocusedRow(1);
                  Press(d->Grid()->GetView(), Qt::Key_Space);
              }),
              1);
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) { DoubleClickRow(d->Grid(), 2); }), 2);
    // Left and right stay with the grid.
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) {
                  Press(d->Grid()->GetView(), Qt::Key_Right);
                  EXPECT_TRUE(d->isVisible());
                  d->reject();
              }),
              -1);
    // No focused row: −1.
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) {
                  d->Grid()->SetFocusedRow(-1);
                  QTest::mouseClick(d->UseButton(), Qt::LeftButton);
              }),
              -1);
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) { Press(d, Qt::Key_Escape); }), -1);
    // An empty list shows an empty grid.
    routes.clear();
    EXPECT_EQ(ChooseWith([](VCMiniPathSelector* d) {
                  EXPECT_EQ(d->Grid()->GetRowCount(), 0);
                  QTest::mouseClick(d->UseButton(), Qt::LeftButton);
              }),
              -1);
}

// On the screens people use, the window fits the screen's available area, no caption or figure is cut
// and the total is in sight without scrolling. Where the room is short the long texts give way first,
// elided with the whole text as tool tip, but never below their first widths.
TEST_F(PathSelectorTest, ThePriceStaysInSight) {
    using C = RCTransPath_Summary;
    routes[2].AppendPoint(Centre("9", "서귀포중앙터미널센터", 2));
    routes[2].AppendPoint(Customer("서귀동"));
    struct Screen {
        QRect area;
        bool roomForAll;
    };
    for (const Screen& screen : {Screen{{0, 0, 1366, 728}, false}, Screen{{0, 0, 1400, 860}, false},
                                 Screen{{0, 0, 1920, 1040}, true}}) {
        SCOPED_TRACE(screen.area.width());
        selector->SetRoutes(routes);
        ShowActive(selector.get());
        selector->FitToScreen(screen.area);
        Flush();
        EXPECT_LE(selector->width(), screen.area.width());
        EXPECT_LE(selector->height(), screen.area.height());
        EXPECT_TRUE(screen.area.contains(selector->geometry()));

        QTableView* view = selector->Grid()->GetView();
        QHeaderView* header = view->horizontalHeader();
        ReportModel* model = selector->Grid()->GetModel();
        for (int i = 0; i < C::kColumnCount; ++i) {
            SCOPED_TRACE(i);
            const int content = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(i);
            EXPECT_GE(header->sectionSize(i), kColumns[i].second) << "narrower than its first width";
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << "caption cut";
            if (i == C::kModes || i == C::kCentres) {
                EXPECT_TRUE(screen.roomForAll ? header->sectionSize(i) >= content
                                              : header->sectionSize(i) < content); // the long route
                EXPECT_EQ(model->data(model->index(2, i), Qt::ToolTipRole).toString(),
                          model->data(model->index(2, i), Qt::DisplayRole).toString());
            } else {
                EXPECT_GE(header->sectionSize(i), content) << "content cut";
            }
        }
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
        EXPECT_LE(header->sectionViewportPosition(C::kTotal) + header->sectionSize(C::kTotal),
                  view->viewport()->width())
            << "the total is out of sight";
        selector->hide();
    }
}

TEST_F(PathSelectorTest, TheCheapestAndTheFastestAreMarked) {
    using C = RCTransPath_Summary;
    selector->SetRoutes(routes);
    selector->ShowRoutes();
    ReportModel* model = selector->Grid()->GetModel();
    auto mark = [model](int row, int column) {
        return std::make_pair(!model->data(model->index(row, column), Qt::DecorationRole).isNull(),
                              model->data(model->index(row, column), Qt::ToolTipRole).toString());
    };
    // The third route costs least (its discount is larger than its fares), the first arrives first.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(mark(row, C::kTotal).first, row == 2);
        EXPECT_EQ(mark(row, C::kArrival).first, row == 0);
    }
    EXPECT_EQ(mark(2, C::kTotal).second, QStringLiteral("가장 싼 경로입니다"));
    EXPECT_EQ(mark(0, C::kArrival).second, QStringLiteral("가장 빨리 도착하는 경로입니다"));
    // The rows keep their order.
    EXPECT_EQ(Cell(0, C::kIndex), "0");
    EXPECT_EQ(Cell(2, C::kIndex), "2");
    // A single route is not singled out.
    routes.resize(1);
    selector->SetRoutes(routes);
    selector->ShowRoutes();
    EXPECT_FALSE(mark(0, C::kTotal).first);
    EXPECT_FALSE(mark(0, C::kArrival).first);
}

// The bars say what they show: the mode before each, its times at its ends, an hour axis with the day
// change marked, and a tool tip per bar.
TEST_F(PathSelectorTest, TheTimelineIsLabelled) {
    selector->SetRoutes(routes);
    selector->ShowRoutes();
    selector->Grid()->SetFocusedRow(2); // 22:00 to 05:30 the next day
    RouteTimeline* timeline = selector->Timeline();
    const auto& bars = timeline->Bars();
    ASSERT_EQ(bars.size(), 3u);
    const std::tuple<const char*, const char*, const char*> labels[] = {
        {"퀵(바이크)", "22:00", "00:30"}, {"KTX", "00:30", "03:00"}, {"퀵(바이크)", "03:00", "05:30"}};
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].mode, QString::fromUtf8(std::get<0>(labels[i])));
        EXPECT_EQ(bars[i].startText, QString::fromUtf8(std::get<1>(labels[i])));
        EXPECT_EQ(bars[i].endText, QString::fromUtf8(std::get<2>(labels[i])));
    }

    QStringList ticks;
    int dayChanges = 0;
    for (const RouteTimeline::Tick& tick : timeline->Ticks()) {
        ticks << tick.label;
        dayChanges += tick.dayChange ? 1 : 0;
    }
    EXPECT_EQ(ticks.join(' '), QStringLiteral("22시 23시 12-08 01시 02시 03시 04시 05시"));
    EXPECT_EQ(dayChanges, 1);
    EXPECT_TRUE(timeline->Ticks()[2].dayChange);

    timeline->resize(600, timeline->sizeHint().height());
    const QString tip = timeline->ToolTipAt(timeline->BarRect(1).center());
    EXPECT_TRUE(tip.contains(QStringLiteral("KTX  서울역 → 부산역"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("2026-12-08 / 00:30 → 2026-12-08 / 03:00"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("기본 1,000원"))) << tip.toStdString();
    EXPECT_TRUE(timeline->ToolTipAt(QPoint(2, 2)).isEmpty()); // the axis
    // Bars and labels stay inside the widget.
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_TRUE(timeline->rect().contains(timeline->BarRect(i))) << i;
    }
    // A long route spaces its marks out.
    routes[2].Legs()[1].rsptToTime = CvOldDateTime(2026, 12, 9, 3, 0, 0);
    routes[2].Legs()[2].rsptFromTime = CvOldDateTime(2026, 12, 9, 3, 0, 0);
    routes[2].Legs()[2].rsptToTime = CvOldDateTime(2026, 12, 9, 5, 30, 0);
    timeline->SetRoute(&routes[2], carTypes);
    EXPECT_LE(timeline->Ticks().size(), 14u);
    EXPECT_EQ(std::count_if(timeline->Ticks().begin(), timeline->Ticks().end(),
                            [](const RouteTimeline::Tick& t) { return t.dayChange; }),
              2);
}

} // namespace
