// parcelo-cli points and points requests, run as the program users script.
#include "CliRun.h"
#include "PointsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

#ifdef PARCELO_CLI
namespace {

// Runs the built program at the path given by PARCELO_CLI with one argument string; the whole file
// compiles to nothing when that macro is undefined.
CliRun RunCli(const std::string& arguments) {
    return ::RunCli(PARCELO_CLI, arguments);
}

class PointsCommandTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(PointsCommandTest, PointsAndRequestsOfACustomer) {
    PointsWorld world(GetParam());
    // Every command gets the test database location wrapped in single quotes, followed by a space
    // so the next option can be appended directly.
    const std::string db = "--db '" + world.db->Location().ToString() + "' ";
    const std::string period = "--from 2026-12-01 --to 2026-12-31 ";

    CliRun json = RunCli("points " + db + "--customer 100 " + period + "--json");
    EXPECT_EQ(json.status, 0) << json.output;
    // The total row must read 8 members, 7 deliveries and 3451 points, the same totals the
    // database test traces; the fragment includes newlines and indentation, so it is tied to the
    // JSON layout.
    for (const char* part : {"\"label\": \"*합계\",\n      \"members\": 8,\n      \"deliveries\": 7,\n      "
                             "\"points\": 3451",
                             "\"cust_id\": 201", "\"lower_points\": 500", "\"total_points\": 1500"}) {
        EXPECT_NE(json.output.find(part), std::string::npos) << part << "\n" << json.output;
    }
    CliRun table = RunCli("points " + db + "--customer 100 " + period);
    EXPECT_EQ(table.status, 0) << table.output;
    EXPECT_NE(table.output.find("3단계"), std::string::npos) << table.output;

    CliRun paid = RunCli("points requests " + db + "--customer 100 " + period + "--state paid --json");
    EXPECT_EQ(paid.status, 0) << paid.output;
    // Only request 1 is paid: 12000 must appear, and 700, the request still being processed, must
    // not.
    EXPECT_NE(paid.output.find("\"points\":12000"), std::string::npos) << paid.output;
    EXPECT_EQ(paid.output.find("\"points\":700"), std::string::npos) << paid.output;
    CliRun all = RunCli("points requests " + db + "--customer 100 " + period + "--csv");
    EXPECT_EQ(all.status, 0) << all.output;
    // Five newlines: a header line plus the four December requests of customer 100, each line
    // ending in one.
    EXPECT_EQ(std::count(all.output.begin(), all.output.end(), '\n'), 5) << all.output;

    // Each bad invocation must exit with status 2 and print a message containing the given text;
    // 2026-02-30 checks that an impossible calendar day is refused.
    struct Bad {
        std::string args;
        int status;
        const char* message;
    } bad[] = {
        {"points " + db + "--customer 100 --from 2026-02-30 --to 2026-12-31", 2, "is not a day"},
        {"points " + db + period, 2, "--customer is required"},
        {"points " + db + "--customer 999 " + period, 2, "there is no customer 999"},
        {"points requests " + db + "--customer 100 " + period + "--state later", 2, "--state"},
    };
    for (const Bad& b : bad) {
        CliRun run = RunCli(b.args);
        EXPECT_EQ(run.status, b.status) << b.args << "\n" << run.output;
        EXPECT_NE(run.output.find(b.message), std::string::npos) << run.output;
    }
}

// One instance of the suite per engine that AvailableEngines reports, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, PointsCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
#endif
