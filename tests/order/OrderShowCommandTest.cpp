// parcelo-cli order show, run as the program users script.
#include "OrderWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#ifdef PARCELO_CLI
namespace {

struct CliRun {
    int status = -1;
    std::string output; // stdout and stderr
};

CliRun RunCli(const std::string& arguments) {
    CliRun run;
    std::string command = std::string("'") + PARCELO_CLI + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        run.output.append(buf, n);
    }
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class OrderShowCommandTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(OrderShowCommandTest, PrintsLiveAndFinishedOrdersAndRejectsUnknownOnes) {
    OrderWorld w(GetParam());
    OrderReceipt order = SampleOrder(3);
    ASSERT_TRUE(w.store->SaveNewOrder(order));
    const std::string db = "--db '" + w.db->Location().ToString() + "' ";

    CliRun live = RunCli("order show " + db + std::to_string(order.receiptId));
    EXPECT_EQ(live.status, 0) << live.output;
    for (const char* part :
         {"\"state\": \"live\"", "\"invoice\": \"SEL-PUS-070001\"",
          "\"extra_address\": \"세종대로 1층 O'Neil 상사\"", "\"path_order\": 3",
          "\"depart\": \"2026-12-07 13:30:00\"", "\"receipt_time\": null", "\"base\": 10000",
          "\"payer\": \"sender\"", "\"perishable\": true", "\"from_online_pay_date\": \"2026-12-07\""}) {
        EXPECT_NE(live.output.find(part), std::string::npos) << part << "\n" << live.output;
    }

    w.MoveDeliveredToHistory();
    CliRun finished = RunCli("order show " + db + std::to_string(order.receiptId));
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_NE(finished.output.find("\"state\": \"history\""), std::string::npos) << finished.output;

    CliRun unknown = RunCli("order show " + db + "987654");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("no order with ReceiptID 987654"), std::string::npos) << unknown.output;

    for (const char* bad : {"0", "12x", "-5", ""}) {
        CliRun r = RunCli("order show " + db + "'" + bad + "'");
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderShowCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
#endif
