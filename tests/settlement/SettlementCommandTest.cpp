// parcelo-cli settlement list and settlement export, run as users script them, on both engines.
#include "SettlementWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs once per available engine, and each test gets a fresh SettlementWorld on that engine.
class SettlementCommandTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        world = std::make_unique<SettlementWorld>(GetParam());
        // Ends with a space so that further options can be appended directly; the location is
        // single-quoted for the shell.
        db = "--db '" + world->db->Location().ToString() + "' ";
        // Named by process id so parallel test processes do not share it. It is cleared and
        // recreated so it starts empty, which the bad-input test checks at the end.
        folder = fs::temp_directory_path() / ("parcelo-cli-export-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // stdout and stderr apart.
    struct Split {
        int status;
        std::string out;
        std::string err;
    };
    Split Run(const std::string& arguments) {
        const fs::path err = folder / ".stderr";
        // Not RunCli: it joins stderr to stdout.
        const std::string command = "'" PARCELO_CLI "' " + arguments + " 2>'" + err.string() + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        std::string out;
        char buf[4096];
        size_t n = 0;
        // Reads until end of output. If popen failed, out stays empty and the status becomes -1.
        while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0) {
            out.append(buf, n);
        }
        const int status = pipe ? ::pclose(pipe) : -1;
        std::ifstream file(err);
        std::stringstream text;
        text << file.rdbuf();
        // Removing the capture file keeps only the workbooks in the folder, which the emptiness
        // check relies on.
        fs::remove(err);
        // The decoded exit code, or -1 when the command did not exit normally, for example when
        // killed by a signal.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, text.str()};
    }

    std::unique_ptr<SettlementWorld> world;
    std::string db;
    fs::path folder;
};

TEST_P(SettlementCommandTest, ListGivesEntriesAndSums) {
    const Split json =
        Run("settlement list " + db + "--company 5001 --from 2026-03-01 --to 2026-03-31 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto result = nlohmann::json::parse(json.out);
    EXPECT_EQ(result["include_vat"], true);
    ASSERT_EQ(result["entries"].size(), 3u);
    EXPECT_EQ(result["sums"],
              nlohmann::json::parse(R"({"count":3,"supply":30600,"tax":3400,"total":34000})"));
    for (const auto& entry : result["entries"]) {
        if (entry["receipt_id"] == 101) {
            // 13505 + 1500 = 15005, this entry's share of the sums.
            EXPECT_EQ(entry["supply"], 13505);
            EXPECT_EQ(entry["tax"], 1500);
            EXPECT_EQ(entry["total"], 15005);
            EXPECT_EQ(entry["from_department"], "총무팀");
        }
    }

    const Split csv = Run("settlement list " + db +
                          "--company 5002 --from 2026-03-31 --to 2026-03-01 --direction sent --csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.find("105"), std::string::npos) << "start after end: 31 March only";
    EXPECT_NE(csv.out.find("합계 0 건"), std::string::npos) << csv.out;

    const Split sent =
        Run("settlement list " + db + "--company 5002 --from 2026-03-01 --to 2026-03-31 --csv");
    // CSV rows end in CRLF, so receipt 105's row follows a line break. Its amounts sum as 15005 +
    // 1500 = 16505.
    EXPECT_NE(sent.out.find("\r\n105,"), std::string::npos) << sent.out;
    EXPECT_NE(sent.out.find(",15005,1500,16505\r\n"), std::string::npos) << sent.out;
}

TEST_P(SettlementCommandTest, ExportWritesTheWorkbooksAndLogsOnStderr) {
    const Split run =
        Run("settlement export " + db + "--company 5001,5002 --from 2026-03-01 --to 2026-03-31 --out '" +
            folder.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string march = " 2026년 03월 01일 ~ 2026년 03월 31일.xlsx";
    // One workbook path per line on stdout, in the order the companies were given; the progress
    // log goes to stderr only.
    EXPECT_EQ(run.out, (folder / ("한빛상사" + march)).string() + "\n" +
                           (folder / ("가온물산" + march)).string() + "\n");
    EXPECT_EQ(run.err, "한빛상사\n가온물산\n종료\n");
    EXPECT_TRUE(fs::exists(folder / ("가온물산" + march)));
}

TEST_P(SettlementCommandTest, BadInputIsRefusedWithExitTwo) {
    const std::string march = "--from 2026-03-01 --to 2026-03-31 ";
    // In turn: an impossible date, an unknown direction, no --company, an output folder that does
    // not exist, and an unknown company.
    for (const std::string& arguments :
         {"settlement list " + db + "--company 5001 --from 2026-02-30 --to 2026-03-31",
          "settlement list " + db + "--company 5001 " + march + "--direction both",
          "settlement list " + db + march,
          "settlement export " + db + "--company 5001 " + march + "--out /no/such/folder",
          "settlement export " + db + "--company 4242 " + march + "--out '" + folder.string() + "'"}) {
        const Split run = Run(arguments);
        // Each refusal must exit with 2, print nothing on stdout and name the command on stderr.
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << arguments;
        EXPECT_NE(run.err.find("parcelo-cli settlement"), std::string::npos) << run.err;
    }
    // None of the refused runs may have written a workbook.
    EXPECT_TRUE(fs::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(Engines, SettlementCommandTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
