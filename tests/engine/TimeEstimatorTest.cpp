// Time estimates on reference data held in memory: allowances, quick service hours, bus and transfer
// legs, the timetable search, requested times, and the display formats.

#include "TimeEstimator.h"
#include "EngineTypes.h"
#include "ReferenceData.h"
#include "TimeFormats.h"

#include <gtest/gtest.h>

namespace {

CvOldDateTime At(int y, int mo, int d, int h, int mi) {
    return CvOldDateTime(y, mo, d, h, mi, 0);
}

CvOldDateTime Clock(int h, int mi) {
    return CvOldDateTime(1899, 12, 30, h, mi, 0);
}

// 2026-12-14 is a Monday.
class TimeEstimatorTest : public ::testing::Test {
protected:
    TimeEstimatorTest() : m_estimator(m_ref) {
        AddCentre("1", 1, 23);
        AddCentre("10", 1, 23);
        AddCentre("27", 0, 23);
        AddCentre("28", 0, 23);
        AddCentre("50", 2, 23);
        AddCentre("51", 2, 23);
        AddRun(m_ref.trainTimetable, "1", "10", 8, 0, 10, 40, {false, true, true, true, true, true, false});
        AddRun(m_ref.trainTimetable, "1", "10", 11, 0, 13, 40,
               {true, false, false, false, false, false, false});
        AddRun(m_ref.trainTimetable, "1", "10", 15, 0, 17, 40, {true, true, true, true, true, true, true});
        AddRun(m_ref.quickTimetable, "27", "28", 12, 0, 12, 30, {true, true, true, true, true, true, true});
        AddRun(m_ref.trainTimetable, "10", "1", 9, 0, 11, 40,
               {false, false, false, false, false, false, false});
    }

    void AddCentre(const char* code, int32_t type, int agentEndHour) {
        AgentRecord r;
        r.code = code;
        r.name = code;
        r.type = type;
        for (AgentRunTime& block : r.runTimes) {
            block.agentStartTime = Clock(6, 0);
            block.agentEndTime = Clock(agentEndHour, 0);
            block.quickStartTime = Clock(7, 0);
            block.quickEndTime = Clock(22, 0);
        }
        m_ref.agents.Add(r);
    }

    static void AddRun(TimeTableSet& table, const char* from, const char* to, int fh, int fm, int th, int tm,
                       std::array<bool, 7> days) {
        TimeTableRun run;
        run.fromAgentCode = from;
        run.toAgentCode = to;
        run.fromMinutes = fh * 60 + fm;
        run.toMinutes = th * 60 + tm;
        run.operates = days;
        table.Add(run);
    }

    PathPoint Centre(const char* code) {
        PathPoint p;
        EXPECT_TRUE(m_ref.BuildCentrePoint(code, p));
        return p;
    }

    static PathPoint Customer() {
        PathPoint p;
        p.dongCode = "1114010300";
        return p;
    }

    // The points in order, every leg `km` long, starting at `start`.
    TransPath Route(std::vector<PathPoint> points, const CvOldDateTime& start, double km) {
        TransPath route;
        for (PathPoint& p : points) {
            route.AppendPoint(std::move(p));
        }
        for (PathLeg& leg : route.Legs()) {
            leg.distance = km;
        }
        route.startTime = start;
        return route;
    }

    ReferenceData m_ref;
    TimeEstimator m_estimator;
};

TEST_F(TimeEstimatorTest, AllowancesByLegKinds) {
    const CvOldDateTime start = At(2026, 12, 14, 10, 0);
    struct Case {
        int32_t prevKind, kind, minutes;
    };
    const Case cases[] = {
        {-1, LegQuick, 10 + 15}, {LegTrain, LegQuick, 15 + 5},        {LegTransfer, LegQuick, 5 + 15 + 10},
        {LegQuick, LegTrain, 0}, {LegTransfer, LegBus, 10},           {LegTrain, LegBus, 10 + 10},
        {-1, LegTrain, 5 + 10},  {LegQuick, LegQuickTransfer, 5 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prevKind << " -> " << c.kind);
        EXPECT_EQ(m_estimator.ReadyTime(start, c.prevKind, c.kind), At(2026, 12, 14, 10, c.minutes));
    }
}

TEST_F(TimeEstimatorTest, QuickLegWithinServiceHours) {
    TransPath route = Route({Customer(), Customer()}, At(2026, 12, 14, 10, 0), 5);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 10, 25));
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 14, 10, 45)); // 4 minutes a km

    // Ready after the weekday's 22:30: the next morning at the quick start.
    route.startTime = At(2026, 12, 14, 22, 20);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 15, 9, 30));
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 15, 9, 50));

    // The last leg's arrival is never checked: ready 22:25, arriving after 22:30 is fine.
    route.startTime = At(2026, 12, 14, 22, 0);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 22, 25));

    // Saturday evening moves to Sunday's quick start at 10:00.
    route.startTime = At(2026, 12, 19, 21, 50);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 20, 10, 0));

    // Coordinates that cannot be right (over 10,000 km) count as 10 km.
    TransPath far = Route({Customer(), Customer()}, At(2026, 12, 14, 10, 0), 20000);
    m_estimator.EstimateRoute(far);
    EXPECT_EQ((far.Legs()[0].rsptToTime - far.Legs()[0].rsptFromTime).GetTotalMinutes(), 40.0);
}

TEST_F(TimeEstimatorTest, QuickLegReadyBeforeTheOpeningLeavesAtTheOpening) {
    // Quick service 09:30-22:30 on weekdays, 10:00-22:00 on Sundays; the centres' quick hours 07:00-22:00.
    struct Case {
        const char* what;
        std::vector<PathPoint> points;
        CvOldDateTime start;
        double km;
        CvOldDateTime departure;
    };
    const Case cases[] = {
        {"address to address, Monday 08:00",
         {Customer(), Customer()},
         At(2026, 12, 14, 8, 0),
         5,
         At(2026, 12, 14, 9, 30)},
        {"address to address, Sunday 08:00",
         {Customer(), Customer()},
         At(2026, 12, 20, 8, 0),
         5,
         At(2026, 12, 20, 10, 0)},
        {"centre to address, 05:00",
         {Centre("27"), Customer()},
         At(2026, 12, 14, 5, 0),
         5,
         At(2026, 12, 14, 7, 0)},
        {"address to centre, 05:00",
         {Customer(), Centre("27"), Centre("28")},
         At(2026, 12, 14, 5, 0),
         5,
         At(2026, 12, 14, 9, 30)},
        // 800 minutes on the way: leaving at 09:30 it would arrive after 22:30, so not on Monday at all.
        {"too long for the day",
         {Customer(), Customer(), Customer()},
         At(2026, 12, 14, 8, 0),
         200,
         At(2026, 12, 15, 9, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransPath route = Route(c.points, c.start, c.km);
        m_estimator.EstimateRoute(route);
        EXPECT_EQ(route.Legs()[0].rsptFromTime.Format(), c.departure.Format());
    }
}

TEST_F(TimeEstimatorTest, BusAndTransferLegs) {
    TransPath bus = Route({Centre("50"), Centre("51")}, At(2026, 12, 14, 10, 0), 0);
    m_estimator.EstimateRoute(bus);
    EXPECT_EQ(bus.Legs()[0].rsptFromTime, At(2026, 12, 14, 11, 15)); // ready 10:15, one hour later
    EXPECT_EQ(bus.Legs()[0].rsptToTime, At(2026, 12, 14, 11, 25));   // 0 km + 10 minutes

    TransPath transfer = Route({Centre("27"), Centre("1")}, At(2026, 12, 14, 23, 50), 3);
    m_estimator.EstimateRoute(transfer);
    EXPECT_EQ(transfer.Legs()[0].rsptFromTime, At(2026, 12, 14, 23, 55)); // no service hours
    EXPECT_EQ(transfer.Legs()[0].rsptToTime, At(2026, 12, 15, 0, 0));
}

TEST_F(TimeEstimatorTest, TimetableSearch) {
    TransPath route = Route({Customer(), Centre("1"), Centre("10"), Customer()}, At(2026, 12, 14, 10, 0), 2);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 14, 10, 33));
    EXPECT_EQ(route.Legs()[1].rsptFromTime, At(2026, 12, 14, 15, 0)); // 08:00 has left, 11:00 is Sundays only
    EXPECT_EQ(route.Legs()[1].rsptToTime, At(2026, 12, 14, 17, 40));
    EXPECT_EQ(route.Legs()[2].rsptFromTime, At(2026, 12, 14, 18, 0)); // after the train: W104 + W103

    // A holiday runs the Sunday timetable.
    m_ref.holidays.Add(At(2026, 12, 14, 0, 0));
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[1].rsptFromTime, At(2026, 12, 14, 11, 0));
    m_ref.holidays.Clear();

    // The arrival falls outside the receiving centre's hours: the next day from the first run hour.
    AddCentre("10", 1, 17);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[1].rsptFromTime, At(2026, 12, 15, 8, 0));
    EXPECT_EQ(route.Legs()[1].rsptToTime, At(2026, 12, 15, 10, 40));
}

TEST_F(TimeEstimatorTest, TimetableSearchGivesUp) {
    // 10 -> 1 has a run on no day at all: after seven days, ready time plus W110.
    TransPath route = Route({Centre("10"), Centre("1")}, At(2026, 12, 14, 10, 0), 300);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 10, 15));
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 14, 10, 25));

    // A pair without any run behaves the same.
    TransPath none = Route({Centre("1"), Centre("1")}, At(2026, 12, 14, 10, 0), 0);
    m_estimator.EstimateRoute(none);
    EXPECT_EQ((none.Legs()[0].rsptToTime - none.Legs()[0].rsptFromTime).GetTotalMinutes(), 10.0);
}

TEST_F(TimeEstimatorTest, ShuttleUsesTheQuickTimetable) {
    TransPath route = Route({Centre("27"), Centre("28")}, At(2026, 12, 14, 10, 0), 4);
    m_estimator.EstimateRoute(route);
    EXPECT_EQ(route.Legs()[0].Kind(), LegQuickTransfer);
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 12, 0));
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 14, 12, 30));
}

TEST_F(TimeEstimatorTest, RequestedTimes) {
    TransPath route = Route({Customer(), Centre("1"), Centre("10"), Customer()}, At(2026, 12, 14, 10, 0), 5);
    // A requested pick-up replaces the ready time.
    m_estimator.EstimateLeg(route, 0, At(2026, 12, 14, 14, 0), NoTime());
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 14, 0));
    EXPECT_EQ(route.Legs()[0].rsptToTime, At(2026, 12, 14, 14, 20));
    // A requested pick-up takes a train as it comes, whatever the run hours.
    AddCentre("10", 1, 12);
    m_estimator.EstimateLeg(route, 1, At(2026, 12, 14, 14, 30), NoTime());
    EXPECT_EQ(route.Legs()[1].rsptFromTime, At(2026, 12, 14, 15, 0));
    // A requested delivery schedules the quick leg backwards.
    m_estimator.EstimateLeg(route, 2, NoTime(), At(2026, 12, 14, 20, 0));
    EXPECT_EQ(route.Legs()[2].rsptToTime, At(2026, 12, 14, 20, 0));
    EXPECT_EQ(route.Legs()[2].rsptFromTime, At(2026, 12, 14, 19, 40));
    // Both requested: the leg keeps what it had; a leg that does not exist is ignored.
    m_estimator.EstimateLeg(route, 0, At(2026, 12, 15, 9, 0), At(2026, 12, 15, 12, 0));
    EXPECT_EQ(route.Legs()[0].rsptFromTime, At(2026, 12, 14, 14, 0));
    m_estimator.EstimateLeg(route, 3, NoTime(), NoTime());
}

TEST(HolidayCalendarTest, DayTypes) {
    HolidayCalendar calendar;
    calendar.Add(At(2026, 12, 19, 0, 0)); // a Saturday that is a holiday
    EXPECT_EQ(calendar.DayTypeOf(At(2026, 12, 19, 15, 0)), DayHoliday);
    EXPECT_EQ(calendar.DayTypeOf(At(2026, 12, 26, 15, 0)), DaySaturday);
    EXPECT_EQ(calendar.DayTypeOf(At(2026, 12, 20, 15, 0)), DayHoliday); // Sunday
    EXPECT_EQ(calendar.DayTypeOf(At(2026, 12, 18, 15, 0)), DayWeekday);
    CvOldDateTime broken;
    broken.SetStatus(CvOldDateTime::invalid);
    EXPECT_EQ(calendar.DayTypeOf(broken), DayWeekday);
    EXPECT_EQ(HolidayCalendar::DateKey(At(2026, 1, 2, 3, 4)), "20260102");
}

TEST(TimeFormatsTest, Texts) {
    EXPECT_EQ(TimeFormats::KoreanClock(At(2026, 12, 14, 12, 0)), "오후 12시 00분");
    EXPECT_EQ(TimeFormats::KoreanClock(At(2026, 12, 14, 0, 0)), "오전 12시 00분");
    EXPECT_EQ(TimeFormats::KoreanClock(At(2026, 12, 14, 13, 5)), "오후 01시 05분");
    EXPECT_EQ(TimeFormats::DateAndTime(At(2026, 2, 3, 4, 5)), "2026-02-03 / 04:05");
    EXPECT_EQ(TimeFormats::Date(At(2026, 2, 3, 4, 5)), "2026년 02월 03일");
    EXPECT_EQ(TimeFormats::ShortDate(At(2026, 2, 3, 4, 5)), "2026-02-03");
    EXPECT_EQ(TimeFormats::HourMinute(At(2026, 2, 3, 4, 5)), "04:05");
    EXPECT_EQ(TimeFormats::HourMinuteSpaced(At(2026, 2, 3, 4, 5)), "04 : 05");
    EXPECT_EQ(TimeFormats::Duration(CvOldDateTimeSpan(59.9 / 86400.0)), "0일 00시간 01분");
    EXPECT_EQ(TimeFormats::Duration(CvOldDateTimeSpan(1, 2, 3, 0)), "1일 02시간 03분");
    EXPECT_EQ(TimeFormats::Duration(CvOldDateTimeSpan(29.0 / 86400.0)), "0일 00시간 00분");
}

} // namespace
