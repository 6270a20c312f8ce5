// parcelo-cli orders list and order note, run as the program users script, on both engines.
#include "OrderWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#ifdef PARCELO_CLI
namespace {

// Holds one run's exit code, stdout and stderr; the status stays -1 when the pipe can't be opened
// or the program doesn't exit normally.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program at PARCELO_CLI through the shell, reading stdout from a pipe and stderr from a
// temporary file. mkstemp creates the file, and its descriptor is closed right away because only
// the path is passed to the shell. If the file can't be made, an empty run with status -1 is
// returned.
CliRun RunCli(const std::string& arguments) {
    CliRun run;
    char errPath[] = "/tmp/parcelo-cli-err.XXXXXX";
    const int fd = mkstemp(errPath);
    if (fd < 0) {
        return run;
    }
    close(fd);
    // Only the program path is quoted; the arguments go in as written, so callers quote their own
    // values.
    const std::string command = std::string("'") + PARCELO_CLI + "' " + arguments + " 2>" + errPath;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            run.out.append(buf, n);
        }
        const int status = pclose(pipe);
        // WEXITSTATUS is read only when WIFEXITED shows a normal exit.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* err = fopen(errPath, "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, err)) > 0) {
            run.err.append(buf, n);
        }
        fclose(err);
    }
    std::remove(errPath);
    return run;
}

class TrackingCommandTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // Stores two orders: SampleOrder(3) on December 6, and on December 7 at 11:30 a 12,000 order
    // sent by private customer 3003 whose name holds a literal backslash-n.
    void SetUp() override {
        w = std::make_unique<OrderWorld>(GetParam());
        db = "--db '" + w->db->Location().ToString() + "' ";
        w->clock.Set(CvOldDateTime(2026, 12, 6, 10, 0, 0));
        OrderReceipt first = SampleOrder(3);
        ASSERT_TRUE(w->store->SaveNewOrder(first));
        w->clock.Set(CvOldDateTime(2026, 12, 7, 11, 30, 0));
        OrderReceipt second = SampleOrder(1);
        second.cash.totalCost = 12000;
        second.sender.name = "A\\nB";
        second.sender.companyId = "0";
        second.sender.custId = "3003";
        ASSERT_TRUE(w->store->SaveNewOrder(second));
        ids = {first.receiptId, second.receiptId};
    }
    std::unique_ptr<OrderWorld> w;
    std::string db;
    std::vector<int64_t> ids;
};

TEST_P(TrackingCommandTest, ListsACompanysOrCustomersOrdersAsTheListDoes) {
    // Customer 1001 gets both orders, 27,900 + 12,000 = 39,900.
    CliRun json = RunCli("orders list " + db + "--from 2026-12-01 --to 2026-12-07 --customer 1001 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    for (const std::string& part :
         {std::string("\"count\": 2"), std::string("\"total_cost\": 39900"),
          "\"receipt_id\": " + std::to_string(ids[1]), std::string("\"from_cust_name\": \"A\\\\nB\""),
          std::string("\"order_time\": \"2026-12-07 11:30:00\""),
          std::string("\"invoice\": \"SEL-PUS-070001\"")}) {
        EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
    }
    // The newer order's id appears earlier in the output.
    EXPECT_LT(json.out.find(std::to_string(ids[1])), json.out.find(std::to_string(ids[0]))) << "newest first";

    CliRun company = RunCli("orders list " + db + "--from 2026-12-01 --to 2026-12-07 --company 300 --csv");
    ASSERT_EQ(company.status, 0) << company.err;
    EXPECT_EQ(std::count(company.out.begin(), company.out.end(), '\n'), 2) << company.out;

    CliRun sent = RunCli("orders list " + db + "--from 2026-12-01 --to 2026-12-07 --customer 3003 --sent");
    ASSERT_EQ(sent.status, 0) << sent.err;
    // Plain output shows the two-line name joined by a space, with the count followed by " 건".
    EXPECT_NE(sent.out.find("A B"), std::string::npos) << sent.out;
    EXPECT_NE(sent.out.find("1 건"), std::string::npos) << sent.out;

    CliRun reversed = RunCli("orders list " + db + "--from 2026-12-08 --to 2026-12-07 --customer 1001");
    // Exit code 2 goes with a date error on stderr and nothing on stdout.
    EXPECT_EQ(reversed.status, 2);
    EXPECT_NE(reversed.err.find("검색 시작일자는 검색 종료일자보다 이전이어야 합니다."), std::string::npos)
        << reversed.err;
    EXPECT_TRUE(reversed.out.empty());
    // Neither a customer nor a company is given, so the command is refused with exit code 2.
    CliRun neither = RunCli("orders list " + db + "--from 2026-12-01 --to 2026-12-07");
    EXPECT_EQ(neither.status, 2);
}

TEST_P(TrackingCommandTest, ChangesTheNoteOfAStoredOrder) {
    // The note is passed with surrounding spaces and stored trimmed.
    CliRun note = RunCli("order note " + db + std::to_string(ids[0]) + " '  경비실에 맡겨 주세요  '");
    ASSERT_EQ(note.status, 0) << note.err;
    EXPECT_EQ(note.out, "참고사항이 변경되었습니다.\n");
    EXPECT_EQ(
        w->db->QueryText(Catalog::QUICKWork,
                         "SELECT CommentRider FROM ReceiptMain WHERE ReceiptID = " + std::to_string(ids[0]),
                         "CommentRider"),
        "경비실에 맡겨 주세요");

    // An unknown receipt id also gives exit code 2, with a message on stderr.
    CliRun unknown = RunCli("order note " + db + "987654 x");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("선택한 주문 정보를 읽을 수 없습니다."), std::string::npos) << unknown.err;
}

INSTANTIATE_TEST_SUITE_P(Engines, TrackingCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
#endif
