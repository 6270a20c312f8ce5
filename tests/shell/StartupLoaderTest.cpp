/*
 * Runs StartupLoader on a freshly created service database for each available engine and checks
 * the steps it records, where it stops, and which warnings it raises. The loader goes through a
 * fixed list of steps, and each recorded result carries the step and any error. A failing step
 * ends the run with -1, and Failure points at that step's result. The fifth constructor argument,
 * when given, creates the database as an extra first step, and the sixth replaces the clock check.
 * The last test runs the loader on StartupLoaderThread and reads the result through both the
 * thread and its callback.
 */
#include "StartupLoader.h"
#include "MockClock.h"
#include "MockDbAlert.h"
#include "ReferenceData.h"
#include "ServerClock.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Keeps only the step of each result, in the order the loader recorded them.
std::vector<StartupStep> Steps(const StartupLoader& loader) {
    std::vector<StartupStep> steps;
    for (const StartupStepResult& r : loader.Results()) {
        steps.push_back(r.step);
    }
    return steps;
}

// The eight steps of a full run without the database step; the failure tests compare against
// prefixes of this list.
const std::vector<StartupStep> kAllSteps = {
    StartupStep::Sessions,   StartupStep::Clock,     StartupStep::Configuration,
    StartupStep::Centres,    StartupStep::Provinces, StartupStep::CalendarAndTables,
    StartupStep::CostTables, StartupStep::CarTypes,
};

// The demo world, with the loader's collaborators.
class LoaderTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // ServiceDatabase::Create runs before the factory, sessions and reference data are built, so
    // every test starts from a new database.
    void SetUp() override {
        db = std::make_unique<TestDatabase>(GetParam());
        std::string error;
        ASSERT_TRUE(ServiceDatabase::Create(db->Location(), true, error)) << error;
        factory = std::make_unique<SessionFactory>(db->Location(), &alert);
        sessions = std::make_unique<SharedSessions>(*factory);
        reference = std::make_unique<ReferenceData>(*sessions);
    }

    // Members are destroyed in reverse order, so the reference data goes before the sessions, the
    // sessions before the factory, and the alert and database outlive all of them.
    std::unique_ptr<TestDatabase> db;
    MockDbAlert alert;
    std::unique_ptr<SessionFactory> factory;
    std::unique_ptr<SharedSessions> sessions;
    std::unique_ptr<ReferenceData> reference;
    MockClock local;
    // The clock wraps `local`, which must be declared above it so that it is constructed first.
    ServerClock clock{local};
};

TEST_P(LoaderTest, LoadsEverythingInOrder) {
    StartupLoader loader(*sessions, clock, *reference, &alert);
    // Run returns 0 when every step succeeds and -1 otherwise.
    EXPECT_EQ(loader.Run(), 0);
    EXPECT_EQ(Steps(loader), kAllSteps);
    EXPECT_EQ(loader.Failure(), nullptr);
    EXPECT_TRUE(sessions->WorkSession().IsOpen());
    EXPECT_TRUE(sessions->CommonSession().IsOpen());
    EXPECT_TRUE(clock.IsSynchronised());
    EXPECT_GT(reference->provinces.Provinces().size(), 1u); // beyond the default entry
    EXPECT_FALSE(reference->carTypes.Types().empty());
    EXPECT_TRUE(alert.Warnings().empty());
}

TEST_P(LoaderTest, StopsAtTheFirstFailingStep) {
    // With the province table renamed the fifth step fails; the four steps before it still ran,
    // and the failing step is recorded as well, hence five entries.
    db->Exec(Catalog::QUICKWork, "ALTER TABLE SiDo RENAME TO SiDoGone");
    StartupLoader loader(*sessions, clock, *reference, &alert);
    EXPECT_EQ(loader.Run(), -1);
    const std::vector<StartupStep> expected(kAllSteps.begin(), kAllSteps.begin() + 5);
    EXPECT_EQ(Steps(loader), expected);
    ASSERT_NE(loader.Failure(), nullptr);
    EXPECT_EQ(loader.Failure()->step, StartupStep::Provinces);
    EXPECT_FALSE(loader.Failure()->error.empty());
    // Later data stays unloaded.
    EXPECT_FALSE(reference->agents.Centres().empty());
    EXPECT_TRUE(reference->carTypes.Types().empty());
    EXPECT_TRUE(alert.Warnings().empty());
}

TEST_P(LoaderTest, UnreadableServerTimeWarnsAndStops) {
    // The sixth argument always returns false, which the Clock step reports as a failed time
    // change with one warning; the empty fifth argument adds no database step.
    StartupLoader loader(*sessions, clock, *reference, &alert, {}, [] { return false; });
    EXPECT_EQ(loader.Run(), -1);
    EXPECT_EQ(Steps(loader), (std::vector<StartupStep>{StartupStep::Sessions, StartupStep::Clock}));
    const auto warnings = alert.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].mainInstruction, "시스템 시간을 변경 실패");
    EXPECT_EQ(warnings[0].content,
              "데이타 베이스와 시간을 동기화하는데 실패하였습니다.현재 윈도우 로그인한 계정이 "
              "관리자일때만 가능합니다.관리자로 로그인한 후, 프로그램을 재시작해주십시오");
    // The warning's title is left empty.
    EXPECT_EQ(warnings[0].title, ""); // the warning's own default
    EXPECT_TRUE(reference->agents.Centres().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, LoaderTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

// An unreachable SQLite path fails at the first step, before the clock is touched, and that
// failure raises no warning through the alert.
TEST(StartupLoader, UnreachableDatabaseEndsAtTheSessionsWithoutAWarning) {
    MockDbAlert alert;
    SessionFactory factory(DbLocation{DbLocation::Kind::SQLite, "/nonexistent/parcelo"}, &alert);
    SharedSessions sessions(factory);
    ReferenceData reference(sessions);
    MockClock local;
    ServerClock clock(local);
    StartupLoader loader(sessions, clock, reference, &alert);
    EXPECT_EQ(loader.Run(), -1);
    EXPECT_EQ(Steps(loader), std::vector<StartupStep>{StartupStep::Sessions});
    EXPECT_FALSE(clock.IsSynchronised());
    EXPECT_TRUE(alert.Warnings().empty());
}

TEST(StartupLoader, MakesTheEmbeddedDatabaseFirstWhenAsked) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parcelo-loader-embedded";
    std::filesystem::remove_all(folder);
    const DbLocation location{DbLocation::Kind::SQLite, folder.string()};
    MockDbAlert alert;
    SessionFactory factory(location, &alert);
    SharedSessions sessions(factory);
    ReferenceData reference(sessions);
    MockClock local;
    ServerClock clock(local);
    // The database is created only when it doesn't exist yet, so the callback also succeeds on a
    // second run.
    StartupLoader loader(sessions, clock, reference, &alert, [&](std::string& error) {
        return ServiceDatabase::Exists(location) || ServiceDatabase::Create(location, true, error);
    });
    // `reported` starts at 99, so the check below fails if the completion callback never runs.
    StartupLoaderThread thread;
    std::atomic<int> reported{99};
    ASSERT_TRUE(thread.Start(loader, [&](int result) { reported = result; }));
    thread.Join();
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_EQ(thread.Result(), 0);
    EXPECT_EQ(reported.load(), 0);
    ASSERT_FALSE(loader.Results().empty());
    EXPECT_EQ(loader.Results().front().step, StartupStep::Database);
    // The Database step comes before the eight usual steps, for nine results in all.
    EXPECT_EQ(loader.Results().size(), kAllSteps.size() + 1);
    EXPECT_TRUE(ServiceDatabase::Exists(location));
    // The sessions are closed before the folder is removed, so no open database handle stays
    // behind.
    sessions.Close();
    std::filesystem::remove_all(folder);
}

} // namespace
