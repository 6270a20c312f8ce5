// The route choice window: the summary rows of priced routes, the legs beside them, and choosing.
#include "GuiTestBase.h"

#include "CodeTables.h"
#include "NS_RecordItem.h"
#include "RCTransPath_Summary.h"
#include "ReportGrid.h"
#include "RouteTimeline.h"
#include "TransPath.h"
#include "VCMiniPathSelector.h"

#include <QListWidget>
#include <QPushButton>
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
    const std::pair<const char*, int> columns[] = {
        {"INDEX", 20},        {"배송방법", 180},     {"경유정보", 120},     {"배송시간", 120},
        {"당일배송", 40},     {"예상출발시각", 120}, {"예상도착시각", 120}, {"기본요금(원)", 70},
        {"할증요금(원)", 70}, {"물품할증", 20},      {"야간할증", 20},      {"급송할증", 20},
        {"할인요금(원)", 70}, {"총합계(원)", 70}};
    ASSERT_EQ(grid->GetColumnCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(grid->GetColumn(i)->GetCaption(), QString::fromUtf8(columns[i].first));
        EXPECT_EQ(grid->GetColumn(i)->GetWidth(), columns[i].second);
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
    EXPECT_EQ(selector->LegList()->item(1)->text(),
              QStringLiteral("KTX  서울역 → 부산역  2026-12-08 / 00:30 → 2026-12-08 / 03:00  기본 1,000원, 할증 100원, 할인 "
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

} // namespace
