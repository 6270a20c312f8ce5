#include "MockClock.h"
#include "ServerClock.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>

class ServerClockTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(ServerClockTest, KeepsTheServersOffsetWithoutTouchingTheComputersClock) {
    TestDatabase db(GetParam());
    SystemClock system;
    ServerClock clock(system);
    ASSERT_TRUE(clock.Synchronise(db.Factory()));
    // The test server runs on this computer, so both read Korea time from the same clock.
    EXPECT_LT(std::fabs(clock.OffsetDays()) * 86400.0, 5.0);

    MockClock local(CvOldDateTime(2000, 1, 1, 0, 0, 0));
    ServerClock skewed(local);
    ASSERT_TRUE(skewed.Synchronise(db.Factory()));
    EXPECT_LT(std::fabs((skewed.Now().GetValue() - system.Now().GetValue()) * 86400.0), 5.0);
}

TEST(ServerClock, UnreadableServerGivesTheZeroDate) {
    std::string error;
    SessionFactory nowhere(*DbLocation::Parse("sqlite:/nonexistent/parcelo", error));
    EXPECT_EQ(ServerClock::QueryServerTime(nowhere), CvOldDateTime(0.0));
    SystemClock system;
    ServerClock clock(system);
    EXPECT_FALSE(clock.Synchronise(nowhere));
    EXPECT_FALSE(clock.IsSynchronised());
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerClockTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());
