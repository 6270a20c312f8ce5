// The favourite-address list of a company holding 10,000 entries, on SQLite and, when PARCELO_TEST_PG
// names a server (run under scripts/pg-throwaway.sh), on PostgreSQL in that database:
//   - ListWindowOpen: the list window created, shown and drawn, filled with every entry (the list statement
//     on the shared common-catalog session, one row each); its destruction is not timed;
//   - Import10000: a CSV file of 10,000 entries over 100 neighbourhoods, every one on a lot of its own,
//     imported into a company list of its own: every record checked, every dong code and lot looked up,
//     all added in one transaction.
// The worlds are made anew at every run: SQLite in $PARCELO_BENCH_DIR (default: the temporary folder)
// /parcelo-favourites.
#include "FavoriteAddrBook.h"
#include "FavoriteAddrCsv.h"
#include "ReportGrid.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "SilentMessenger.h"
#include "VCPopCmpFavoriteAddr.h"
#include "bench_setup.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 10000;
constexpr int kDongs = 100;
constexpr int kCompany = 500;

std::string Series(bool pg, int count) {
    return pg ? "(SELECT i FROM generate_series(0, " + std::to_string(count - 1) + ") AS g(i)) AS n"
              : "(WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                    std::to_string(count - 1) + ") SELECT i FROM s) AS n";
}

std::string DongCode(int i) {
    return std::to_string(1100000000LL + i * 100);
}

// 100 neighbourhoods with 100 lots each, in the engine's own dialect.
std::string WorkScript(bool pg) {
    const std::string code = "CAST(1100000000 + (n.i % 100) * 100 AS TEXT)";
    return "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) SELECT " + code +
           ", '서울특별시', '구' || (n.i / 10), '동' || n.i, 45600000 + n.i, 13500000 + n.i FROM " +
           Series(pg, kDongs) + ";\nINSERT INTO JIBUN (B_CODE, SAN, JIBUN_M, JIBUN_S, LON, LAT) SELECT " +
           code + ", '1', n.i / 100, 0, 45700000 + n.i, 13600000 + n.i FROM " + Series(pg, kEntries) +
           ";\nANALYZE;\n";
}

std::string CommonScript(bool pg) {
    return "INSERT INTO CMP_FavoriteAddr (CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, "
           "SAN, "
           "ExtraAddr, LON, LAT) SELECT " +
           std::to_string(kCompany) +
           ", '별칭' || n.i, CAST(1100000000 + (n.i % 100) * 100 AS TEXT), '서울특별시', '구' || (n.i % 10), "
           "'동' || (n.i % 100), n.i % 500, n.i % 7, 0, '빌딩 ' || n.i || '호', 45600000, 13500000 FROM " +
           Series(pg, kEntries) + ";\nANALYZE;\n";
}

std::string ImportFile() {
    std::ostringstream csv;
    csv << "alias,dong_code,lot_main,lot_sub,san,extra_addr\r\n";
    for (int i = 0; i < kEntries; ++i) {
        csv << "가져온 " << i << ',' << DongCode(i % kDongs) << ',' << i / kDongs << ",0,0,\"빌딩, " << i
            << "호\"\r\n";
    }
    return csv.str();
}

struct Engine : bench_setup::EngineSessions {
    int nextCompany = kCompany + 1;
};
std::vector<std::unique_ptr<Engine>> g_engines;
SilentMessenger g_messenger;
std::string g_file;

void ListWindowOpen(benchmark::State& state, Engine* engine) {
    int rows = 0;
    for (auto _ : state) {
        auto window = std::make_unique<VCPopCmpFavoriteAddr>(*engine->sessions,
                                                             FavoriteOwner{FavoriteList::Company, kCompany},
                                                             g_messenger, FavoriteDongFinder{});
        window->show();
        QApplication::processEvents(); // laid out and drawn
        rows = window->List()->GetRowCount();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void Import10000(benchmark::State& state, Engine* engine) {
    size_t added = 0;
    for (auto _ : state) {
        FavoriteAddrBook book(engine->sessions->CommonSession(),
                              {FavoriteList::Company, engine->nextCompany++});
        std::istringstream in(g_file);
        const auto outcome = FavoriteAddrCsv::Import(in, engine->sessions->WorkSession(), book);
        if (outcome.status != FavoriteAddrCsv::Outcome::Status::Added) {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        added = outcome.added;
    }
    state.counters["added"] = static_cast<double>(added);
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    const bool pg = location.kind == DbLocation::Kind::PostgreSQL;
    std::string error;
    if (!ServiceDatabase::Create(
            location, false,
            [pg](Catalog catalog, const std::function<bool(const std::string&)>& run, std::string&) {
                return run(catalog == Catalog::KCommon ? CommonScript(pg) : WorkScript(pg));
            },
            error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    auto engine = std::make_unique<Engine>();
    if (!engine->OpenSessions(name, location)) {
        return false;
    }
    Engine* e = engine.get();
    g_engines.push_back(std::move(engine));
    benchmark::RegisterBenchmark(("ListWindowOpen/" + name).c_str(), ListWindowOpen, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Import10000/" + name).c_str(), Import10000, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    window_bench::OffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_file = ImportFile();

    const std::filesystem::path folder = bench_setup::Folder("parcelo-favourites");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (!bench_setup::AddEngines(folder, AddEngine)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return 0;
}
