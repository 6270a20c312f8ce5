// The start-up load and the on-demand look-ups of the reference data, on a small service database.

#include "ReferenceData.h"
#include "EngineTypes.h"
#include "EngineWorld.h"

#include <gtest/gtest.h>

namespace {

class ReferenceDataTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        m_world = std::make_unique<EngineWorld>(GetParam());
        m_world->AddCentresAndDongs();
        m_sessions = std::make_unique<SharedSessions>(m_world->Factory());
        ASSERT_TRUE(m_sessions->Open());
        m_ref = std::make_unique<ReferenceData>(*m_sessions);
    }

    std::unique_ptr<EngineWorld> m_world;
    std::unique_ptr<SharedSessions> m_sessions;
    std::unique_ptr<ReferenceData> m_ref;
};

TEST_P(ReferenceDataTest, LoadsEveryTable) {
    m_world->AddDefaultConfig();
    m_world->Common(R"(
INSERT INTO CostConfig VALUES (213, 700), (212, 3), (211, 400), (210, 1);
INSERT INTO Holiday VALUES (1, '2026-12-19 00:00:00', '토요일 휴일');
INSERT INTO CompanyDiscountItem VALUES (1, 12, '기본', 10.5, 200, 5, 100, 3, 50);
)");
    m_world->Work(R"(
INSERT INTO Good VALUES (2, '서류', 1, 'D'), (1, '박스', 2, 'B'), (3, '가방', 1, 'G');
INSERT INTO TTimeTable VALUES (1, 1, 10, '1899-12-30 08:00:00', '1899-12-30 10:40:00', 1, 1, 1, 1, 1, 0, 0, 1),
  (2, 1, 10, '1899-12-30 15:00:00', '1899-12-30 17:40:00', 1, 1, 1, 1, 1, 1, 1, 2),
  (3, 10, 1, '1899-12-30 09:00:00', '1899-12-30 11:40:00', 1, 1, 1, 1, 1, 1, 1, 0);
INSERT INTO QBaseCost VALUES (1, '11', 0, 5, 0, 4000, 6000), (2, '11', 5, 30, 1, 500, 700);
INSERT INTO QNightExtraCost VALUES (1, '11', '1899-12-30 22:00:00', '1899-12-30 23:59:00', 1, 20, 500);
INSERT INTO TNightExtraPath VALUES (1, 1, 10);
INSERT INTO QEtcExtraCost VALUES (0, 1500);
INSERT INTO QLevelDiscountCost VALUES (1, 3, 0, 10000, 500), (2, 3, 10000, 99999999, 1000);
)");
    std::vector<ReferenceLoadStep> done;
    std::string error;
    ASSERT_TRUE(m_ref->Load(&error, [&](ReferenceLoadStep s) { done.push_back(s); })) << error;
    EXPECT_EQ(done, ReferenceData::LoadSteps());

    const EngineConfig& config = m_ref->config;
    EXPECT_EQ(config.RoundingUnit(), 500);
    EXPECT_EQ(config.TransTime(102), 4);
    EXPECT_EQ(config.QuickStart(DayWeekday), CvOldDateTime(1899, 12, 30, 9, 30, 0));
    EXPECT_EQ(config.AuthValue100(), 180);

    EXPECT_EQ(m_ref->agents.Centres().size(), 10u);
    EXPECT_EQ(m_ref->agents.TypeOf("10"), ModeTrain);
    EXPECT_EQ(m_ref->agents.TypeOf("0"), ModeCustomer);
    EXPECT_EQ(m_ref->agents.TypeOf("999"), ModeCustomer);
    EXPECT_EQ(m_ref->agents.CentresOfType(ModeBus).size(), 2u);
    EXPECT_EQ(m_ref->agents.CentresWithDefault().front()->name, " < 기본(전체) 센터> ");
    EXPECT_EQ(m_ref->agents.Find("27")->runTimes[DaySaturday].quickStartTime,
              CvOldDateTime(1899, 12, 30, 7, 0, 0));

    ASSERT_EQ(m_ref->provinces.Provinces().size(), 3u);
    EXPECT_EQ(m_ref->provinces.Provinces().front().siDo, "< 기본 시,도>");
    ASSERT_EQ(m_ref->goods.Goods().size(), 3u);
    EXPECT_EQ(m_ref->goods.Goods().front().goodName, "가방"); // by type, then name
    EXPECT_EQ(m_ref->DayTypeOf(CvOldDateTime(2026, 12, 19, 12, 0, 0)), DayHoliday);

    const auto& runs = m_ref->trainTimetable.Runs("1-10");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].fromMinutes, 8 * 60);
    EXPECT_TRUE(runs[0].operates[1]);  // Monday
    EXPECT_FALSE(runs[0].operates[0]); // Sunday
    EXPECT_TRUE(runs[0].isFast);
    EXPECT_FALSE(runs[1].isFast); // only exactly 1 counts
    EXPECT_EQ(m_ref->trainTimetable.Runs("10-1").size(), 1u);

    const CostTables& costs = m_ref->costs;
    EXPECT_EQ(costs.quickBaseBands.Fare("1114010300", 7.5, config.OutOfCityDistanceKm()), 5500);
    EXPECT_EQ(costs.quickGoodExtras.settingX3, 700);
    EXPECT_EQ(costs.quickGoodExtras.settingX2, 3);
    EXPECT_EQ(costs.quickGoodExtras.settingX1, 400);
    EXPECT_EQ(costs.quickGoodExtras.settingX0, 1);
    EXPECT_NE(costs.quickNightExtras.Find("1114010300", DayWeekday, 22 * 3600 + 30 * 60), nullptr);
    EXPECT_TRUE(costs.trainNightExtras.HasPath("1-10"));
    EXPECT_EQ(costs.etcExtraCost, 1500);
    ASSERT_NE(costs.companyDiscounts.Find(12), nullptr);
    EXPECT_DOUBLE_EQ(costs.companyDiscounts.Find(12)->quickRate, 10.5);
    ASSERT_NE(costs.levelDiscounts.Find(3, 12000), nullptr);
    EXPECT_EQ(costs.levelDiscounts.Find(3, 12000)->discountCost, 1000);
    EXPECT_EQ(m_ref->carTypes.NameOf(2), "밴");
}

// The load sends its statements ahead: on PostgreSQL each catalog waits for its set-up and once for the
// load's fixed reads, and the centres' run times once more, however many statements and centres there are.
TEST_P(ReferenceDataTest, LoadWaitsOncePerCatalogNotPerStatement) {
    m_world->AddDefaultConfig();
    ReferenceLoad load(*m_ref);
    for (ReferenceLoadStep step : ReferenceData::LoadSteps()) {
        std::string error;
        ASSERT_TRUE(load.Step(step, &error)) << error;
    }
    EXPECT_EQ(m_ref->agents.Centres().size(), 10u);
    EXPECT_EQ(m_ref->config.RoundingUnit(), 500);
    if (GetParam() == TestEngine::PostgreSQL) {
        EXPECT_LE(load.RoundTrips(), 5);
    }
}

// A centre's neighbourhood names are read once for a whole batch of centres and kept until the centres
// are loaded again.
TEST_P(ReferenceDataTest, CentreNamesAreReadOnceAndKeptUntilTheCentresReload) {
    ASSERT_TRUE(m_ref->LoadStep(ReferenceLoadStep::Centres));
    DBSession& work = *m_ref->WorkLookup();
    const int64_t before = work.RoundTrips();
    m_ref->ReadCentreNames({"1", "27", "10", "36", "999"}); // 10 and 36 share a neighbourhood; 999 is none
    if (GetParam() == TestEngine::PostgreSQL) {
        EXPECT_LE(work.RoundTrips() - before, 1);
    }
    m_world->Work("UPDATE Dong SET DongName = '새이름' WHERE DongCode = '2611010100';");
    PathPoint point;
    ASSERT_TRUE(m_ref->BuildCentrePoint("36", point));
    EXPECT_EQ(point.siDo, "부산광역시");
    EXPECT_EQ(point.siGu, "중구");
    EXPECT_EQ(point.dongName, "중앙동");              // kept
    ASSERT_TRUE(m_ref->BuildCentrePoint("2", point)); // its neighbourhood has no row: empty names
    EXPECT_EQ(point.dongName, "");

    ASSERT_TRUE(m_ref->LoadStep(ReferenceLoadStep::Centres));
    ASSERT_TRUE(m_ref->BuildCentrePoint("10", point));
    EXPECT_EQ(point.dongName, "새이름");
}

TEST_P(ReferenceDataTest, MissingConfigurationRowsReadAsZero) {
    // Only the rounding unit is stored: every other value becomes 0 (run times unset), not its default.
    m_world->Common("INSERT INTO CostConfig VALUES (100, 1000), (100, 100);");
    ASSERT_TRUE(m_ref->LoadStep(ReferenceLoadStep::Configuration));
    EXPECT_EQ(m_ref->config.RoundingUnit(), 100); // the last row wins
    EXPECT_EQ(m_ref->config.OutOfCityDistanceKm(), 0);
    EXPECT_EQ(m_ref->config.TransTime(100), 0);
    EXPECT_EQ(m_ref->config.AuthValue100(), 0);
    EXPECT_NE(m_ref->config.QuickStart(DayWeekday).GetStatus(), CvOldDateTime::valid);
    EXPECT_EQ(m_ref->config.FixedValue30(), 30);
}

TEST_P(ReferenceDataTest, LoadStopsAtTheFirstFailingStep) {
    m_world->AddDefaultConfig();
    m_world->Work("DROP TABLE SiDo;");
    std::string error;
    EXPECT_FALSE(m_ref->Load(&error));
    EXPECT_NE(error.find("provinces"), std::string::npos) << error;
    EXPECT_EQ(m_ref->agents.Centres().size(), 10u); // the steps before ran
    EXPECT_TRUE(m_ref->carTypes.Types().empty());   // the steps after did not
}

TEST_P(ReferenceDataTest, OnDemandLookups) {
    m_world->Common(R"(
INSERT INTO Agent VALUES (60, '좌표없음', 0, '', '', '1114010300', '', 0, 0, 1), (61, '영좌표', 0, '', '', '', '', 0, 0, 1);
INSERT INTO CCM_BankCode VALUES (4, '국민은행'), (11, '농협');
INSERT INTO Clerk VALUES (7, 1234, '김배송');
)");
    m_world->Work("INSERT INTO TBaseCost VALUES (1, 10, 42000);");
    ASSERT_TRUE(m_ref->LoadStep(ReferenceLoadStep::Centres));

    // Zero coordinates are read again once and kept; zeros in the database stay zeros.
    m_world->Common("UPDATE Agent SET LON = 45000000, LAT = 13500000 WHERE AgentCode = 60;");
    EXPECT_EQ(m_ref->agents.Coordinates("60", m_ref->CommonLookup()), std::make_pair(45000000.0, 13500000.0));
    EXPECT_EQ(m_ref->agents.Coordinates("61", m_ref->CommonLookup()), std::make_pair(0.0, 0.0));
    m_world->Common("UPDATE Agent SET LON = 1, LAT = 1 WHERE AgentCode = 61;");
    EXPECT_EQ(m_ref->agents.Coordinates("61", m_ref->CommonLookup()), std::make_pair(0.0, 0.0));

    // An empty run-time block is read again.
    EXPECT_TRUE(m_ref->agents.RunTime("60", DayWeekday, nullptr).IsEmpty());
    m_world->Common("INSERT INTO AgentRunTime VALUES (60, 1, '1899-12-30 05:00:00', '1899-12-30 20:00:00', "
                    "'1899-12-30 08:00:00', '1899-12-30 19:00:00');");
    EXPECT_EQ(m_ref->agents.RunTime("60", DayWeekday, m_ref->CommonLookup()).quickEndTime,
              CvOldDateTime(1899, 12, 30, 19, 0, 0));

    // Serving centres are kept per district, in row order.
    std::vector<TransRegionEntry> serving = m_ref->regions.ServingCentres("1114099999", m_ref->WorkLookup());
    ASSERT_EQ(serving.size(), 3u);
    EXPECT_EQ(serving[0].agentCode, "27");
    EXPECT_EQ(serving[0].dongCode, "1114000000");
    m_world->Work("DELETE FROM QTransRegion;");
    EXPECT_EQ(m_ref->regions.ServingCentres("1114010300", m_ref->WorkLookup()).size(), 3u);
    EXPECT_TRUE(m_ref->regions.ServingCentres("2611010100", m_ref->WorkLookup()).empty());

    // Pair fares are read on first use and kept; a pair without a row is 0.
    PairBaseCostTable& fares = m_ref->costs.trainPairFares;
    EXPECT_EQ(fares.Fare("1", "10", m_ref->WorkLookup()), 42000);
    EXPECT_EQ(fares.Fare("10", "1", m_ref->WorkLookup()), 0);
    m_world->Work("UPDATE TBaseCost SET Cost = 1;");
    EXPECT_EQ(fares.Fare("1", "10", m_ref->WorkLookup()), 42000);

    // The quick-only test answers no for pairs it does not list.
    EXPECT_FALSE(m_ref->IsQuickSingleOnlyPath("1114010300", "2611010100"));

    ASSERT_EQ(m_ref->Banks().Banks().size(), 2u);
    EXPECT_EQ(m_ref->Banks().Banks().front().bankName, "국민은행");
    EXPECT_EQ(m_ref->ClerkNumber(7), 1234);
    EXPECT_EQ(m_ref->ClerkName(7), "김배송");
    EXPECT_EQ(m_ref->ClerkNumber(8), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReferenceDataTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
