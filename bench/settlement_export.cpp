// The settlement export of one company with 10,000 settlement rows in a month:
//   - writing the workbook (SettlementWorkbook::Write) against libxlsxwriter writing the same cells
//     directly, both from the entries already read;
//   - the whole export (ACCmpXlsExport: its own session, the company look-up, the query and the workbook
//     written under a temporary name and renamed) on SQLite and, when PARCELO_TEST_PG names a server (run
//     under scripts/pg-throwaway.sh), on PostgreSQL.
// The worlds are made at start in temporary databases and removed at the end.
#include "ACCmpXlsExport.h"
#include "ExportFileNames.h"
#include "LocalExportFiles.h"
#include "SettlementStatements.h"
#include "SettlementWorkbook.h"
#include "SettlementWorld.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// MakeWorld rejects a world whose loaded list does not hold exactly this many entries.
constexpr int kRows = 10000;
constexpr int32_t kCompany = SettlementWorld::kCompany;

// Pairs a generated database with its settlement list loaded once, so the workbook benchmarks time
// only the writing.
struct World {
    std::unique_ptr<SettlementWorld> world;
    SettlementList list;
};
// Owns every world; benchmarks get raw pointers, which stay valid because this vector is cleared
// only after RunSpecifiedBenchmarks returns.
std::vector<std::unique_ptr<World>> g_worlds;
fs::path g_folder;

CvOldDateTime Day(int y, int m, int d) {
    return CvOldDateTime(y, m, d, 0, 0, 0);
}

World* MakeWorld(TestEngine engine) {
    auto made = std::make_unique<World>();
    made->world = std::make_unique<SettlementWorld>(engine);
    made->world->AddManyOrders(kCompany, 1000000, kRows - 3); // with the fixture's three: 10,000
    SettlementFilter filter;
    filter.companyId = kCompany;
    filter.start = Day(2026, 3, 1);
    filter.end = Day(2026, 3, 31);
    DBSession& common = made->world->sessions->CommonSession();
    // The Load runs inside a unit of work on the common session, which ends when this function
    // returns.
    DbUnitOfWork unit(common, false);
    // If the load fails or the count is off, the world is dropped here and the caller gets
    // nullptr.
    if (!SettlementStatements::Load(common, filter, made->list) || made->list.entries.size() != kRows) {
        std::fprintf(stderr, "%s: %zu rows\n", EngineName(engine).c_str(), made->list.entries.size());
        return nullptr;
    }
    g_worlds.push_back(std::move(made));
    return g_worlds.back().get();
}

void WriteOurs(benchmark::State& state, World* world) {
    // Every iteration writes to the same path, replacing the previous workbook.
    const std::string path = (g_folder / "ours.xlsx").string();
    std::string error;
    for (auto _ : state) {
        if (!SettlementWorkbook::Write(path, "한빛상사", Day(2026, 3, 1), Day(2026, 3, 31), world->list,
                                       error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["rows"] = kRows;
}

// The same cells with the library alone.
void WriteDirect(benchmark::State& state, World* world) {
    const std::string path = (g_folder / "direct.xlsx").string();
    const char* header[] = {"배송일자", "송장번호", "보낸부서", "보낸위치", "받는부서", "받는위치",
                            "출발지",   "도착지",   "공급가액", "세액",     "총가격",   "참고사항"};
    for (auto _ : state) {
        // A new workbook is made each iteration, and workbook_close writes the file and frees it,
        // so both are timed.
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "한빛상사");
        lxw_format* head = workbook_add_format(book);
        format_set_align(head, LXW_ALIGN_CENTER);
        format_set_bottom(head, LXW_BORDER_THICK);
        format_set_top(head, LXW_BORDER_MEDIUM);
        format_set_left(head, LXW_BORDER_THIN);
        format_set_right(head, LXW_BORDER_THIN);
        lxw_format* amount = workbook_add_format(book);
        format_set_num_format_index(amount, 3);
        worksheet_write_string(sheet, 0, 0, "검색일자 :", nullptr);
        worksheet_write_string(sheet, 0, 1, "2026년 03월 01일", nullptr);
        worksheet_write_string(sheet, 0, 2, "2026년 03월 31일", nullptr);
        worksheet_write_string(sheet, 0, 3, "한빛상사", nullptr);
        for (lxw_col_t col = 0; col < 12; ++col) {
            worksheet_write_string(sheet, 2, col, header[col], head);
        }
        lxw_row_t row = 3;
        char time[32];
        for (const SettlementEntry& e : world->list.entries) {
            // A "YYYY-MM-DD HH:MM" text is 16 characters plus the terminator, well inside the
            // 32-byte buffer for four-digit years.
            std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d", e.orderTime.GetYear(),
                          e.orderTime.GetMonth(), e.orderTime.GetDay(), e.orderTime.GetHour(),
                          e.orderTime.GetMinute());
            worksheet_write_string(sheet, row, 0, time, nullptr);
            // texts[col - 1] gives column col, so columns 1 to 7 follow this order.
            const std::string* texts[] = {&e.invoice,      &e.fromDepartName, &e.fromSectionName,
                                          &e.toDepartName, &e.toSectionName,  &e.fromLocName,
                                          &e.toLocName};
            for (lxw_col_t col = 1; col <= 7; ++col) {
                worksheet_write_string(sheet, row, col, texts[col - 1]->c_str(), nullptr);
            }
            worksheet_write_number(sheet, row, 8, e.supply.ToDouble(), amount);
            worksheet_write_number(sheet, row, 9, e.tax.ToDouble(), amount);
            worksheet_write_number(sheet, row, 10, e.total.ToDouble(), amount);
            worksheet_write_string(sheet, row, 11, e.commentRider.c_str(), nullptr);
            ++row;
        }
        const std::string count = "총 건수 : " + std::to_string(world->list.entries.size());
        worksheet_write_string(sheet, row, 1, count.c_str(), nullptr);
        worksheet_write_string(sheet, row, 7, "합계 :", nullptr);
        worksheet_write_number(sheet, row, 8, world->list.sums.supply.ToDouble(), amount);
        worksheet_write_number(sheet, row, 9, world->list.sums.tax.ToDouble(), amount);
        worksheet_write_number(sheet, row, 10, world->list.sums.total.ToDouble(), amount);
        if (workbook_close(book) != LXW_NO_ERROR) {
            state.SkipWithError("workbook_close");
            return;
        }
    }
    state.counters["rows"] = kRows;
}

// The whole export of the company, as the window's job runs it (on this thread).
void WholeExport(benchmark::State& state, World* world) {
    // A folder per engine keeps the SQLite and PostgreSQL exports apart.
    const fs::path folder = g_folder / ("export-" + EngineName(world->world->db->Engine()));
    LocalExportFiles files;
    for (auto _ : state) {
        // The folder is emptied outside the timing, so every run writes into an empty folder.
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        ACCmpXlsExport job(world->world->db->Factory(), files, nullptr, nullptr);
        job.AddItem({kCompany, "한빛상사", Day(2026, 3, 1), Day(2026, 3, 31)});
        job.SetOutputFolder(folder.string());
        job.Run();
    }
    // Only the last iteration's output is still there when this check runs.
    if (fs::is_empty(folder)) {
        state.SkipWithError("no workbook written");
    }
    state.counters["rows"] = kRows;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The process id in the name keeps concurrent runs out of each other's folders.
    g_folder = fs::temp_directory_path() / ("parcelo-bench-export-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    bool ok = true;
    // A world that cannot be made sets the exit code to failure, but the other engines' benchmarks
    // are still registered.
    for (TestEngine engine : AvailableEngines()) {
        World* world = MakeWorld(engine);
        if (world == nullptr) {
            ok = false;
            continue;
        }
        const std::string name = EngineName(engine);
        // The two workbook writers only read the list already in memory, so they are registered
        // once, with the SQLite world.
        if (engine == TestEngine::SQLite) {
            benchmark::RegisterBenchmark("Workbook10000/ours", WriteOurs, world)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("Workbook10000/direct", WriteDirect, world)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("WholeExport10000/" + name).c_str(), WholeExport, world)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Worlds are destroyed before the folder is removed, after every benchmark has run.
    g_worlds.clear();
    fs::remove_all(g_folder);
    return ok ? 0 : 1;
}
