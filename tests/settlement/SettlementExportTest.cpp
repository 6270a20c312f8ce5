/*
 * Runs the settlement export job end to end on each available database engine and checks what it
 * reports and what it writes. Each test builds a SettlementWorld of seeded orders, queues an
 * ACCmpXlsExport on a CpThreadPool and blocks on a Recorder until the pool's thread-end callback
 * fires. The Recorder gathers progress lines, written file names and the closing summary under one
 * mutex. Workbooks are read back through an external Python reader whose JSON is indexed into a
 * cell map by row and column. The MockExportFiles member lets tests force rename failures or a
 * name taken mid-run.
 */
#include "ACCmpXlsExport.h"
#include "CpThreadPool.h"
#include "ExportProgress.h"
#include "MockExportFiles.h"
#include "SettlementWorkbook.h"
#include "SettlementWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Midnight of the given day, the form every job item's period bounds take.
CvOldDateTime Day(int y, int m, int d) {
    return CvOldDateTime(y, m, d, 0, 0, 0);
}

// Every March workbook's name is the company name followed by this suffix, so tests look files up
// as name plus kMarch.
const std::string kMarch = " 2026년 03월 01일 ~ 2026년 03월 31일.xlsx";

// What one export reported.
struct Outcome {
    // Every progress line in arrival order, already split and trimmed by ExportProgress, starting
    // with the line OnThreadStart sends.
    std::vector<std::string> log;
    // Bare file names, without the folder, in the order FileWritten reported them.
    std::vector<std::string> files;
    // Stays -1 until the first progress report; each later report overwrites it, so it ends as the
    // last position, 100 after the closing line.
    int32_t position = -1;
    IFExportReport::Summary summary;
};

// Collects what the job reports and signals the end of its run.
class Recorder : public IFExportReport, public CpThreadDelegate {
public:
    // Each report goes through ExportProgress::Of, so a multi-line text lands as separate trimmed
    // entries and blank lines are dropped.
    void ReportProgress(int32_t total, const std::string& text, int32_t index) override {
        std::lock_guard lock(m_mutex);
        const ExportProgress progress = ExportProgress::Of(total, text, index);
        outcome.position = progress.position;
        outcome.log.insert(outcome.log.end(), progress.lines.begin(), progress.lines.end());
    }
    void FileWritten(const std::string& path) override {
        std::lock_guard lock(m_mutex);
        outcome.files.push_back(fs::path(path).filename().string());
    }
    void ExportEnded(const Summary& s) override {
        std::lock_guard lock(m_mutex);
        outcome.summary = s;
    }
    // Index 0 of 100 at thread start is why every expected log begins with "엑셀출력 시작".
    void OnThreadStart() override { ReportProgress(100, "엑셀출력 시작", 0); }
    // Setting ended and notifying under the mutex pairs with the predicate in WaitEnd, so an end
    // that comes before the wait starts is not missed.
    void OnThreadEnd() override {
        std::lock_guard lock(m_mutex);
        ended = true;
        m_changed.notify_all();
    }
    // Returns false if the thread has not ended within 30 seconds, so a hung job fails the test
    // instead of blocking it.
    bool WaitEnd() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return ended; });
    }

    Outcome outcome;
    bool ended = false;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

class SettlementExportTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        // A fresh world per test and engine, so one test's renamed tables or extra rows never
        // reach another.
        world = std::make_unique<SettlementWorld>(GetParam());
        // The process id and the fixture's address keep concurrent processes and fixture instances
        // out of each other's folders.
        folder = fs::temp_directory_path() / ("parcelo-export-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(folder);
        ASSERT_TRUE(pool.Start(1));
    }
    void TearDown() override {
        // The pool is stopped before the folder goes, so no worker is still writing into it while
        // it is removed.
        pool.Stop();
        fs::remove_all(folder);
    }

    // Runs one export of these companies for March through the pool and waits for its end.
    Outcome Export(const std::vector<std::pair<int32_t, std::string>>& companies, IFExportFiles& files,
                   const std::string& out) {
        Recorder recorder;
        // The recorder is both the job's report sink and the thread delegate that marks the end.
        auto job = std::make_unique<ACCmpXlsExport>(world->db->Factory(), files, &recorder, &recorder);
        for (const auto& [id, name] : companies) {
            job->AddItem({id, name, Day(2026, 3, 1), Day(2026, 3, 31)});
        }
        job->SetOutputFolder(out);
        EXPECT_TRUE(pool.Submit(job.get()));
        // The job is given up only after Submit has taken it; from here on this function does not
        // delete it.
        job.release();
        // The outcome is read only after this wait, which takes the same mutex OnThreadEnd signals
        // under.
        EXPECT_TRUE(recorder.WaitEnd());
        return recorder.outcome;
    }
    Outcome Export(const std::vector<std::pair<int32_t, std::string>>& companies) {
        return Export(companies, files, folder.string());
    }

    // The workbook as openpyxl reads it.
    static json Read(const fs::path& file) {
        // Stderr is merged into the output so a failing reader's message shows in the pclose
        // assertion.
        const std::string command = "/usr/bin/python3 " PARCELO_READ_WORKBOOK " '" + file.string() + "' 2>&1";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::string text;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        EXPECT_EQ(::pclose(pipe), 0) << text;
        // With exceptions off, text that is not JSON gives a discarded value, which callers check
        // with is_discarded.
        return json::parse(text, nullptr, false);
    }
    // Cells by row and column: the value and the number format.
    struct Sheet {
        // Key is zero-based (row, column); value is the cell's value and its number format string.
        std::map<std::pair<int, int>, std::pair<json, std::string>> cells;
        std::pair<json, std::string> operator()(int row, int col) const {
            auto it = cells.find({row, col});
            // A missing cell comes back as null JSON with an empty format, so comparing it fails
            // instead of throwing.
            return it == cells.end() ? std::make_pair(json(), std::string()) : it->second;
        }
        bool Has(int row, int col) const { return cells.count({row, col}) != 0; }
        // Keys sort by row first, so the last key holds the highest row with any cell.
        int LastRow() const { return cells.rbegin()->first.first; }
    };
    static Sheet Cells(const json& book) {
        Sheet sheet;
        // Each reader entry is an array of row, column, value and format, in that order.
        for (const json& cell : book["cells"]) {
            sheet.cells[{cell[0].get<int>(), cell[1].get<int>()}] = {cell[2], cell[3].get<std::string>()};
        }
        return sheet;
    }
    std::set<std::string> FolderFiles() const {
        std::set<std::string> names;
        // Only direct entries are listed, so a leftover temporary beside the workbooks shows up
        // here.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::unique_ptr<SettlementWorld> world;
    fs::path folder;
    MockExportFiles files;
    CpThreadPool pool;
};

TEST_P(SettlementExportTest, WritesOneWorkbookPerCompanyLaidOutAsTheStatement) {
    // 5001 has three on-account March orders, 101, 102 and 106; 5002 has one, 105.
    const Outcome r = Export({{5001, "한빛상사"}, {5002, "가온물산"}});
    // One line per company before its workbook, and "종료" last.
    EXPECT_EQ(r.log, (std::vector<std::string>{"엑셀출력 시작", "한빛상사", "가온물산", "종료"}));
    EXPECT_EQ(r.position, 100);
    EXPECT_EQ(r.files, (std::vector<std::string>{"한빛상사" + kMarch, "가온물산" + kMarch}));
    EXPECT_EQ(FolderFiles(),
              (std::set<std::string>{"한빛상사" + kMarch, "가온물산" + kMarch})); // no temporaries
    EXPECT_EQ(r.summary.written, 2);
    EXPECT_EQ(r.summary.failed, 0);

    const json book = Read(folder / ("한빛상사" + kMarch));
    ASSERT_FALSE(book.is_discarded());
    EXPECT_EQ(book["sheets"], json::array({"한빛상사"}));
    auto cells = Cells(book);
    EXPECT_EQ(cells(0, 0).first, "검색일자 :");
    EXPECT_EQ(cells(0, 1).first, "2026년 03월 01일");
    EXPECT_EQ(cells(0, 2).first, "2026년 03월 31일");
    EXPECT_EQ(cells(0, 3).first, "한빛상사");
    // Row 2 is the twelve-column header; row 1 stays empty between title and header.
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(cells(2, col).first, SettlementWorkbook::kHeader[col]);
        const json& style = book["header"][col];
        EXPECT_EQ(style["align"], "center");
        EXPECT_EQ(style["top"], "medium");
        EXPECT_EQ(style["bottom"], "thick");
        EXPECT_EQ(style["left"], "thin");
        EXPECT_EQ(style["right"], "thin");
    }
    // Rows 3..5 in query order: find the row of each receipt by its invoice text.
    std::map<std::string, int> rowOf;
    for (int row = 3; row < 6; ++row) {
        rowOf[cells(row, 0).first.get<std::string>()] = row;
    }
    ASSERT_EQ(rowOf.size(), 3u);
    const int sent = rowOf.at("2026-03-31 08:00");
    EXPECT_EQ(cells(sent, 1).first, "101-000-000001");
    EXPECT_EQ(cells(sent, 2).first, "총무팀");
    EXPECT_EQ(cells(sent, 3).first, "본관");
    EXPECT_EQ(cells(sent, 4).first, "영업팀");
    EXPECT_FALSE(cells.Has(sent, 5)); // an empty label is no cell
    EXPECT_EQ(cells(sent, 6).first, "중구 명동");
    EXPECT_EQ(cells(sent, 7).first, "해운대구 우동");
    // 101's cost 15005 includes tax for 5001: tax is a tenth truncated, 1500, and supply the rest,
    // 13505.
    EXPECT_EQ(cells(sent, 8), std::make_pair(json(13505), std::string("#,##0")));
    EXPECT_EQ(cells(sent, 9), std::make_pair(json(1500), std::string("#,##0")));
    EXPECT_EQ(cells(sent, 10), std::make_pair(json(15005), std::string("#,##0")));
    EXPECT_EQ(cells(sent, 11).first, "문 앞에 두세요");
    // 106 is a refund with cost -1005, so its total is negative; its order time comes from its 1
    // March pick-up.
    EXPECT_EQ(cells(rowOf.at("2026-03-01 08:00"), 10).first, -1005);
    EXPECT_FALSE(cells.Has(6, 0));
    EXPECT_EQ(cells(6, 1).first, "총 건수 : 3");
    EXPECT_EQ(cells(6, 7).first, "합계 :");
    // Totals over 101, 102 and 106: supply 13505 + 18000 - 905 = 30600, tax 3400, total 34000.
    EXPECT_EQ(cells(6, 8), std::make_pair(json(13505 + 18000 - 905), std::string("#,##0")));
    EXPECT_EQ(cells(6, 9), std::make_pair(json(1500 + 2000 - 100), std::string("#,##0")));
    EXPECT_EQ(cells(6, 10), std::make_pair(json(15005 + 20000 - 1005), std::string("#,##0")));
    EXPECT_EQ(cells.LastRow(), 6); // nothing after the totals row

    auto gaon = Cells(Read(folder / ("가온물산" + kMarch)));
    // 105's cost 15005 excludes tax for 5002, so its total is 15005 + 1500 = 16505; the totals row
    // follows at row 4.
    EXPECT_EQ(gaon(3, 10).first, 16505);
    EXPECT_EQ(gaon(4, 1).first, "총 건수 : 1");
}

TEST_P(SettlementExportTest, ACompanyWithoutOrdersGetsTheTitleHeaderAndZeroTotals) {
    // 5003 sent 102, but not on account, so it has no rows.
    Export({{5003, "다른회사"}});
    auto cells = Cells(Read(folder / ("다른회사" + kMarch)));
    EXPECT_EQ(cells(2, 0).first, "배송일자");
    EXPECT_EQ(cells(3, 1).first, "총 건수 : 0");
    EXPECT_EQ(cells(3, 7).first, "합계 :");
    for (int col = 8; col <= 10; ++col) {
        EXPECT_EQ(cells(3, col), std::make_pair(json(0), std::string("#,##0")));
    }
    EXPECT_EQ(cells.LastRow(), 3);
}

TEST_P(SettlementExportTest, TheSameExportAgainGetsNumberedNames) {
    // The second run finds the plain name taken and takes "(1)".
    Export({{5002, "가온물산"}});
    Export({{5002, "가온물산"}});
    files.takeNameOnce = true; // another program takes "(2)" between the choice and the rename
    const Outcome third = Export({{5002, "가온물산"}});
    // The mock leaves its "(2)" in the folder, so the job moves on to "(3)" rather than
    // overwriting it.
    EXPECT_EQ(third.files, (std::vector<std::string>{"가온물산(3)" + kMarch}));
    EXPECT_EQ(FolderFiles(), (std::set<std::string>{"가온물산" + kMarch, "가온물산(1)" + kMarch,
                                                    "가온물산(2)" + kMarch, "가온물산(3)" + kMarch}));
}

TEST_P(SettlementExportTest, NoCompanyTickedStillRunsToItsEnd) {
    const Outcome r = Export({});
    EXPECT_EQ(r.log, (std::vector<std::string>{"엑셀출력 시작", "종료"}));
    EXPECT_EQ(r.position, 100);
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_P(SettlementExportTest, UnsafeCompanyNamesGiveSafeFileAndSheetNames) {
    const std::string name = "A/S: [본사]*지점? 서비스센터 주식회사 전국영업본부 남부지사"; // 36 characters
    const Outcome r = Export({{5001, name}});
    ASSERT_EQ(r.files.size(), 1u);
    // Only '/' is replaced in the file name; colon, brackets, asterisk and question mark stay.
    EXPECT_EQ(r.files[0], "A_S: [본사]*지점? 서비스센터 주식회사 전국영업본부 남부지사" + kMarch);
    const json book = Read(folder / r.files[0]);
    // In the sheet name each of / : [ ] * ? becomes '_' and the result is cut to 31 characters,
    // ending at "전국영업본부".
    EXPECT_EQ(book["sheets"], json::array({"A_S_ _본사__지점_ 서비스센터 주식회사 전국영업본부"}));
    EXPECT_EQ(Cells(book)(0, 3).first, name); // the title keeps the name as it is
}

TEST_P(SettlementExportTest, FailuresAreLoggedAndLeaveNoFileBehind) {
    // Each company still gets its own failure line, and the run still ends with "종료".
    files.failRename = true;
    Outcome r = Export({{5001, "한빛상사"}, {5002, "가온물산"}});
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         "엑셀출력 시작", "한빛상사", "한빛상사" + kMarch + " 저장 실패 (Input/output error)",
                         "가온물산", "가온물산" + kMarch + " 저장 실패 (Input/output error)", "종료"}));
    EXPECT_TRUE(FolderFiles().empty()); // the temporaries are gone too
    EXPECT_EQ(r.summary.failed, 2);
    files.failRename = false;

    // A folder that does not exist.
    r = Export({{5002, "가온물산"}}, files, (folder / "missing").string());
    // Start, company, failure, end.
    ASSERT_EQ(r.log.size(), 4u);
    EXPECT_EQ(r.log[2], "가온물산" + kMarch + " 저장 실패 (No such file or directory)");

    // The workbook itself cannot be written: its temporary file is a folder.
    class FolderTemp : public LocalExportFiles {
    public:
        // Makes a directory where the workbook's temporary file would go; if the path already
        // exists it sets error and returns false through the comma expression.
        bool CreateTemp(const std::string& folder, std::string& path, std::string& error) override {
            path = folder + "/.~blocked";
            return fs::create_directory(path) || (error = "exists", false);
        }
        // fs::remove deletes the empty directory, so the folder check below finds nothing left.
        void Remove(const std::string& path) override { fs::remove(path); }
    } blocked;
    r = Export({{5002, "가온물산"}}, blocked, folder.string());
    ASSERT_EQ(r.log.size(), 4u);
    // rfind at position 0 is a starts-with test; only the prefix is compared, since the error text
    // is not fixed here.
    EXPECT_EQ(r.log[2].rfind("가온물산" + kMarch + " 저장 실패 (", 0), 0u) << r.log[2];
    EXPECT_TRUE(FolderFiles().empty());
}

TEST_P(SettlementExportTest, AnUnreadableCompanyIsLoggedAndTheOthersAreWritten) {
    // The settlement view cannot be read (the company look-up still works); then a session that cannot be
    // opened ends with its failure, not "종료".
    if (GetParam() == TestEngine::SQLite) { // the view is made afresh by each session over this table
        world->db->Exec(Catalog::QUICKWork, "ALTER TABLE ReceiptMainCash RENAME TO ReceiptMainCashGone;");
    } else {
        world->db->Exec(Catalog::KCommon, "DROP VIEW V_CMP_CompanyAdjust;");
    }
    Outcome r = Export({{5001, "한빛상사"}, {5002, "가온물산"}});
    // A read failure is logged after the company's line, makes no file, and the next company is
    // still tried.
    EXPECT_EQ(r.log, (std::vector<std::string>{"엑셀출력 시작", "한빛상사", "한빛상사 로드 실패", "가온물산",
                                               "가온물산 로드 실패", "종료"}));
    EXPECT_EQ(r.summary.failed, 2);
    EXPECT_TRUE(FolderFiles().empty());

    // A SQLite path under a folder that does not exist, so no session can be opened.
    SessionFactory nowhere(DbLocation{DbLocation::Kind::SQLite, (folder / "no" / "such").string()});
    Recorder none;
    // Built with new and submitted like Export does, but with its own factory and recorder.
    ACCmpXlsExport* job = new ACCmpXlsExport(nowhere, files, &none, &none);
    job->AddItem({5001, "한빛상사", Day(2026, 3, 1), Day(2026, 3, 31)});
    job->SetOutputFolder(folder.string());
    ASSERT_TRUE(pool.Submit(job));
    ASSERT_TRUE(none.WaitEnd());
    // No company line and no "종료": the run stops at the session failure.
    EXPECT_EQ(none.outcome.log, (std::vector<std::string>{
                                    "엑셀출력 시작", "엑셀출력 실패 (데이터베이스에 연결하지 못했습니다)"}));
    EXPECT_FALSE(none.outcome.summary.sessionOpened);
}

// Each test runs once per engine that AvailableEngines reports, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SettlementExportTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
