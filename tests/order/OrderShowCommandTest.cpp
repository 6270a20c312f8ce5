// parcelo-cli order show, run as the program users script.
#include "CliRun.h"
#include "OrderWorld.h"

#include <gtest/gtest.h>

#ifdef PARCELO_CLI
namespace {

// Runs the built program named by PARCELO_CLI with the given argument string; the whole suite is
// compiled only when that macro is defined, so it needs the program under test.
CliRun RunCli(const std::string& arguments) {
    return ::RunCli(PARCELO_CLI, arguments);
}

class OrderShowCommandTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(OrderShowCommandTest, PrintsLiveAndFinishedOrdersAndRejectsUnknownOnes) {
    OrderWorld w(GetParam());
    OrderReceipt order = SampleOrder(3);
    ASSERT_TRUE(w.store->SaveNewOrder(order));
    // Every run points the program at this world's store through --db, with the location
    // single-quoted, before the subcommand's receipt id.
    const std::string db = "--db '" + w.db->Location().FullText() + "' ";

    CliRun live = RunCli("order show " + db + std::to_string(order.receiptId));
    EXPECT_EQ(live.status, 0) << live.output;
    // Each expected field is looked up as a plain substring, so key order doesn't matter; the set
    // covers text with a quote and Korean, a null time, a number and a boolean.
    for (const char* part :
         {"\"state\": \"live\"", "\"invoice\": \"SEL-PUS-070001\"",
          "\"extra_address\": \"세종대로 1층 O'Neil 상사\"", "\"path_order\": 3",
          "\"depart\": \"2026-12-07 13:30:00\"", "\"receipt_time\": null", "\"base\": 10000",
          "\"payer\": \"sender\"", "\"perishable\": true", "\"from_online_pay_date\": \"2026-12-07\""}) {
        EXPECT_NE(live.output.find(part), std::string::npos) << part << "\n" << live.output;
    }

    // The same ReceiptID must still resolve once the order has moved, now reported with state
    // "history".
    w.MoveDeliveredToHistory();
    CliRun finished = RunCli("order show " + db + std::to_string(order.receiptId));
    EXPECT_EQ(finished.status, 0) << finished.output;
    EXPECT_NE(finished.output.find("\"state\": \"history\""), std::string::npos) << finished.output;

    CliRun unknown = RunCli("order show " + db + "987654");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("no order with ReceiptID 987654"), std::string::npos) << unknown.output;

    // Zero, trailing letters, a negative number and an empty id are each rejected with exit status
    // 2, the same status as an unknown order.
    for (const char* bad : {"0", "12x", "-5", ""}) {
        CliRun r = RunCli("order show " + db + "'" + bad + "'");
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderShowCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
#endif
