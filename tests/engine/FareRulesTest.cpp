// Fare rules on reference data held in memory: rounding, distance bands, base fares by leg kind, goods and
// night extras, and the three discounts.

#include "CompanyRecord.h"
#include "CostTables.h"
#include "FareCalculator.h"
#include "FareRounding.h"
#include "ReferenceData.h"
#include "SessionFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(FareRoundingTest, ThreeRules) {
    struct Case {
        int64_t amount, unit, down, up, nearest;
    };
    const Case cases[] = {
        {0, 500, 0, 0, 0},
        {-300, 500, 0, 0, 0},
        {1, 500, 500, 500, 500},
        {500, 500, 500, 500, 500},
        {501, 500, 500, 1000, 500},
        {749, 500, 500, 1000, 500},
        {750, 500, 500, 1000, 1000}, // a remainder of exactly half a unit rounds up
        {1000, 500, 1000, 1000, 1000},
        {1234, 100, 1200, 1300, 1200},
        {1250, 100, 1200, 1300, 1300},
        {777, 0, 777, 777, 777}, // no unit: unchanged
        {5, 1, 5, 5, 5},         // a unit of 1 keeps exact amounts
        {8, 3, 6, 9, 9},         // half of an odd unit is taken as unit >> 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " by " << c.unit);
        EXPECT_EQ(FareRounding::Down(c.amount, c.unit), c.down);
        EXPECT_EQ(FareRounding::Up(c.amount, c.unit), c.up);
        EXPECT_EQ(FareRounding::Nearest(c.amount, c.unit), c.nearest);
    }
}

QuickBaseBand Band(const char* dong, double s, double e, double k, int32_t in, int32_t out) {
    QuickBaseBand b;
    b.dongCode = dong;
    b.startDist = s;
    b.endDist = e;
    b.costDist = k;
    b.inCityCost = in;
    b.outCityCost = out;
    return b;
}

TEST(QuickBaseCostTableTest, DistanceBands) {
    QuickBaseCostTable table;
    table.Add(Band("11", 0, 5, 0, 4000, 6000));
    table.Add(Band("11", 5, 30, 1, 500, 700));
    table.Add(Band("2", 0, 10, 0.05, 1000, 1000)); // a step below 0.1 km counts twice
    table.Add(Band("0", 0, 100, 100, 3000, 3000));

    struct Case {
        const char* dong;
        double km;
        int32_t fare;
    };
    const Case cases[] = {
        {"1114010300", 7.5, 4000 + 3 * 500},   // the worked example: ceil((75 - 50) / 10) steps
        {"1114010300", 0, 4000},               // a zero distance in the first band
        {"1114010300", 19.5, 4000 + 15 * 500}, // just inside the city
        {"1114010300", 20, 6000 + 15 * 700},   // from CostConfig 200 on, the out-of-city column
        {"1114010300", 35, 6000 + 25 * 700},   // every band passed
        {"2", 3, 2000},                        // one-character code: the group of that character
        {"2611010100", 3, 3000},               // no group "26": the group "0"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dong << " " << c.km << " km");
        EXPECT_EQ(table.Fare(c.dong, c.km, 20), c.fare);
    }

    QuickBaseCostTable withoutDefault;
    withoutDefault.Add(Band("11", 0, 5, 0, 4000, 6000));
    EXPECT_EQ(withoutDefault.Fare("2611010100", 3, 20), 0);
}

// Fare rules on in-memory tables; procedures are not reachable, so quick legs fall through to the bands.
class FareRulesTest : public ::testing::Test {
protected:
    FareRulesTest()
        : m_factory(DbLocation{DbLocation::Kind::SQLite, "/nonexistent-parcelo-db"}), m_sessions(m_factory),
          m_companies(m_sessions), m_fares(m_ref, m_companies) {
        AddCentre("1", 1);
        AddCentre("10", 1);
        AddCentre("50", 2);
        AddCentre("51", 2);
        AddCentre("27", 0);
        m_ref.costs.quickBaseBands.Add(Band("11", 0, 100, 100, 10000, 10000));

        GoodSizeExtraRow small;
        small.maxTopLine = 60;
        small.maxSumLine = 100;
        small.maxWeight = 10;
        GoodSizeExtraRow large;
        large.minTopLine = 60;
        large.minSumLine = 100;
        large.minWeight = 10;
        large.extraRate = 10;
        large.extraCost = 2000;
        GoodPriceExtraRow cheap;
        cheap.maxPrice = 100000;
        GoodPriceExtraRow dear;
        dear.minPrice = 100000;
        dear.extraRate = 5;
        dear.extraCost = 1000;
        for (GoodExtraCostTable* t : {&m_ref.costs.quickGoodExtras, &m_ref.costs.trainGoodExtras}) {
            t->sizeRows = {small, large};
            t->priceRows = {cheap, dear};
            t->settingX1 = 300; // goods kind 1: fixed
            t->settingX0 = 2.4; // goods kind 1: rate
        }
    }

    void AddCentre(const char* code, int32_t type) {
        AgentRecord r;
        r.code = code;
        r.name = std::string("centre ") + code;
        r.type = type;
        m_ref.agents.Add(r);
    }

    static PathPoint Customer(const char* dong) {
        PathPoint p;
        p.dongCode = dong;
        return p;
    }

    PathPoint Centre(const char* code) {
        PathPoint p;
        EXPECT_TRUE(m_ref.BuildCentrePoint(code, p));
        return p;
    }

    // Customer -> 1 -> 10 -> customer, with goods (50x40x30, 5 kg, 150,000 won, kind 1) x2 and a small
    // parcel x1; every leg 10 km.
    TransPath TrainRoute() {
        TransPath route;
        route.AppendPoint(Customer("1114010300"));
        route.AppendPoint(Centre("1"));
        route.AppendPoint(Centre("10"));
        route.AppendPoint(Customer("2611010100"));
        route.goods = {GoodsItem{50, 40, 30, 5, 2, 150000, 1}, GoodsItem{10, 10, 10, 1, 1, 0, 0}};
        for (PathLeg& leg : route.Legs()) {
            leg.distance = 10;
            leg.rsptFromTime = CvOldDateTime(2026, 12, 14, 12, 0, 0); // a Monday noon
        }
        m_ref.costs.trainPairFares.Set("1", "10", 10000);
        return route;
    }

    SessionFactory m_factory;
    SharedSessions m_sessions;
    ReferenceData m_ref;
    CompanyRecordCache m_companies;
    FareCalculator m_fares;
};

TEST_F(FareRulesTest, BaseFaresByLegKind) {
    TransPath route = TrainRoute();
    m_fares.PriceRoute(route);
    ASSERT_EQ(route.Legs().size(), 3u);
    EXPECT_EQ(route.Legs()[0].baseCost, 10000);     // quick: the band of the origin "11"
    EXPECT_EQ(route.Legs()[1].baseCost, 3 * 10000); // train: pair fare x total quantity
    EXPECT_EQ(route.Legs()[2].baseCost, 0);         // from centre 10 (no dong code): no group "0"

    // Only the reverse pair has a fare: it is used.
    m_ref.costs.trainPairFares.Set("1", "10", 0);
    m_ref.costs.trainPairFares.Set("10", "1", 9000);
    m_fares.PriceRoute(route);
    EXPECT_EQ(route.Legs()[1].baseCost, 3 * 9000);

    // Without goods the long-distance leg costs nothing and has no extras.
    route.goods.clear();
    m_fares.PriceRoute(route);
    EXPECT_EQ(route.Legs()[1].baseCost, 0);
    EXPECT_EQ(route.Legs()[1].goodExtraCost, 0);
    EXPECT_EQ(route.Legs()[1].extraCostTotal, 0);

    // Transfers and shuttles have no base fare.
    TransPath transfer;
    transfer.AppendPoint(Centre("27"));
    transfer.AppendPoint(Centre("1"));
    transfer.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    m_fares.PriceRoute(transfer);
    EXPECT_EQ(transfer.Legs()[0].Kind(), LegTransfer);
    EXPECT_EQ(transfer.Legs()[0].baseCost, 0);
}

TEST_F(FareRulesTest, GoodsExtras) {
    TransPath route = TrainRoute();
    m_fares.PriceRoute(route);
    // Item 1: the largest of the matched size rows (sum 120 -> 2,000 won, 10 %), the price row (1,000 won,
    // 5 %) and kind 1 (300 won, 2.4 %): fixed down(3,300) = 3,000, rate round(17.4) = 17 %.
    // Quick leg (base 10,000): nearest(1,700) = 1,500 + 3,000; the small parcel adds nothing.
    EXPECT_EQ(route.Legs()[0].goodExtraCost, 4500);
    // Train leg (30,000 for 3 units): per unit 10,000 -> (1,500 + 3,000) x 2 for item 1, 0 for item 2.
    EXPECT_EQ(route.Legs()[1].goodExtraCost, 9000);
    EXPECT_EQ(route.Legs()[1].extraCostTotal, 9000);
    // Pricing again gives the same result.
    m_fares.PriceRoute(route);
    EXPECT_EQ(route.Legs()[0].goodExtraCost, 4500);
    EXPECT_EQ(route.Legs()[0].extraCostTotal, 4500);
}

TEST_F(FareRulesTest, NightExtras) {
    NightExtraRow quickNight;
    quickNight.dongCode = "11";
    quickNight.minTime = CvOldDateTime(1899, 12, 30, 22, 0, 0);
    quickNight.maxTime = CvOldDateTime(1899, 12, 30, 23, 59, 59);
    quickNight.dayType = 1;
    quickNight.extraRate = 20.4;
    quickNight.extraCost = 700;
    m_ref.costs.quickNightExtras.Add(quickNight);
    NightExtraRow trainNight = quickNight;
    trainNight.dongCode.clear();
    trainNight.extraRate = 10;
    trainNight.extraCost = 300;
    m_ref.costs.trainNightExtras.Add(trainNight);
    m_ref.costs.trainNightExtras.AddPath("1", "10");

    TransPath route = TrainRoute();
    for (PathLeg& leg : route.Legs()) {
        leg.rsptFromTime = CvOldDateTime(2026, 12, 14, 22, 30, 0); // Monday night
    }
    m_fares.PriceRoute(route);
    const PathLeg& quick = route.Legs()[0];
    // nearest(20 % of 10,000) + down(700) = 2,000 + 500
    EXPECT_EQ(quick.nightExtraCost, 2500);
    EXPECT_TRUE(quick.isNightExtra);
    EXPECT_EQ(quick.extraCostTotal, 4500 + 2500);
    // Train: per unit 10,000 -> (1,000 + 300) for each of the 3 units.
    EXPECT_EQ(route.Legs()[1].nightExtraCost, 3900);
    EXPECT_FALSE(route.Legs()[1].isNightExtra);

    // Saturday night has no row; the reverse pair is not a night path.
    for (PathLeg& leg : route.Legs()) {
        leg.rsptFromTime = CvOldDateTime(2026, 12, 19, 22, 30, 0);
    }
    m_fares.PriceRoute(route);
    EXPECT_EQ(route.Legs()[0].nightExtraCost, 0);
    EXPECT_FALSE(route.Legs()[0].isNightExtra);
    EXPECT_FALSE(m_ref.costs.trainNightExtras.HasPath("10-1"));
    // Before 22:00 there is no night extra either.
    route.Legs()[0].rsptFromTime = CvOldDateTime(2026, 12, 14, 21, 59, 0);
    EXPECT_EQ(m_fares.NightExtra(route, route.Legs()[0]), 0);
}

TEST_F(FareRulesTest, CompanyDiscounts) {
    CompanyDiscountRow sender;
    sender.compSid = 12;
    sender.quickRate = 10.4;
    sender.quickCost = 200;
    sender.ktxRate = 5;
    sender.ktxCost = 100;
    m_ref.costs.companyDiscounts.Add(sender);

    TransPath route = TrainRoute();
    route.goods = {GoodsItem{0, 0, 0, 0, 2, 0, 0}};
    route.senderCompany.code = "12";
    m_fares.PriceRoute(route);
    m_fares.DiscountRoute(route, PayerSide::Sender);
    // Quick: nearest(10 % of 10,000) + 200.
    EXPECT_EQ(route.Legs()[0].discountTotal, 1200);
    EXPECT_TRUE(route.Legs()[0].isCompanyDiscount);
    // Train (20,000 for 2 units): per unit 10,000 -> nearest(500) + 100, not multiplied by the quantity.
    EXPECT_EQ(route.Legs()[1].discountTotal, 600);
    // The last quick leg has no base fare (no band group): no company discount.
    EXPECT_EQ(route.Legs()[2].discountTotal, 0);
    EXPECT_FALSE(route.Legs()[2].isCompanyDiscount);
    // Discounting again starts from zero.
    m_fares.DiscountRoute(route, PayerSide::Sender);
    EXPECT_EQ(route.Legs()[0].discountTotal, 1200);

    // The receiver's company discount on a bus leg counts its units.
    CompanyDiscountRow receiver;
    receiver.compSid = 13;
    receiver.busCost = 300;
    m_ref.costs.companyDiscounts.Add(receiver);
    m_ref.costs.busPairFares.Set("50", "51", 8000);
    TransPath bus;
    bus.AppendPoint(Centre("50"));
    bus.AppendPoint(Centre("51"));
    bus.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    bus.receiverCompany.code = "13";
    bus.receiverCompany.units = 2;
    m_fares.PriceRoute(bus);
    m_fares.DiscountRoute(bus, PayerSide::Receiver);
    EXPECT_EQ(bus.Legs()[0].discountTotal, 600);
    bus.receiverCompany.units = 0;
    m_fares.DiscountRoute(bus, PayerSide::Receiver);
    EXPECT_EQ(bus.Legs()[0].discountTotal, 0);
    EXPECT_FALSE(bus.Legs()[0].isCompanyDiscount);
}

TEST_F(FareRulesTest, RateDiscountsOfThePayer) {
    m_ref.costs.busPairFares.Set("50", "51", 20000);
    TransPath route = TrainRoute();
    route.goods = {GoodsItem{0, 0, 0, 0, 3, 0, 0}};
    route.senderBlock.qDiscountRate = 10;
    route.senderBlock.kDiscountRate = 5;
    route.receiverBlock.qDiscountRate = 1; // not the payer
    m_fares.PriceRoute(route);
    m_fares.DiscountRoute(route, PayerSide::Sender);
    EXPECT_EQ(route.Legs()[0].discountTotal, 1000); // up(1,000)
    EXPECT_TRUE(route.Legs()[0].isRateDiscount);
    EXPECT_EQ(route.Legs()[0].quickDiscountRate, 10);
    EXPECT_EQ(route.Legs()[1].discountTotal, 1500); // nearest(5 % of 30,000)
    EXPECT_FALSE(route.Legs()[2].isRateDiscount);   // nothing to discount

    route.Legs()[0].baseCost = 10100; // up(1,010) = 1,500
    m_fares.DiscountRoute(route, PayerSide::Sender);
    EXPECT_EQ(route.Legs()[0].discountTotal, 1500);

    TransPath bus;
    bus.AppendPoint(Centre("50"));
    bus.AppendPoint(Centre("51"));
    bus.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    bus.receiverBlock.bDiscountRate = 3;
    m_fares.PriceRoute(bus);
    m_fares.DiscountRoute(bus, PayerSide::Receiver);
    EXPECT_EQ(bus.Legs()[0].discountTotal, 1000); // up(600): any amount up to a unit is a unit
}

TEST_F(FareRulesTest, LevelDiscountOnEveryQuickLeg) {
    LevelDiscountRow row;
    row.qLevel = 2;
    row.minCost = 0;
    row.maxCost = 25000;
    row.discountCost = 1000;
    m_ref.costs.levelDiscounts.Add(row);
    // The delivery leg starts at centre 10, which has no dong code here: it takes the group "0".
    m_ref.costs.quickBaseBands.Add(Band("0", 0, 100, 100, 10000, 10000));

    TransPath route = TrainRoute();
    route.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    route.senderBlock.quickDiscountLevel = 2;
    m_fares.PriceRoute(route);
    m_fares.DiscountRoute(route, PayerSide::Sender);
    // Pick-up and delivery together are 20,000: both quick legs get the level's discount.
    EXPECT_EQ(route.Legs()[0].discountTotal, 1000);
    EXPECT_TRUE(route.Legs()[0].isLevelDiscount);
    EXPECT_EQ(route.Legs()[2].discountTotal, 1000);
    EXPECT_EQ(route.Legs()[1].discountTotal, 0);
    EXPECT_FALSE(route.Legs()[1].isLevelDiscount);

    // An urgent extra moves the sum out of the row's range; level 0 gives none at all.
    route.urgentExtraCost = 6000;
    m_fares.DiscountRoute(route, PayerSide::Sender);
    EXPECT_EQ(route.Legs()[0].discountTotal, 0);
    route.urgentExtraCost = 0;
    route.senderBlock.quickDiscountLevel = 0;
    m_fares.DiscountRoute(route, PayerSide::Sender);
    EXPECT_EQ(route.Legs()[2].discountTotal, 0);
}

} // namespace
