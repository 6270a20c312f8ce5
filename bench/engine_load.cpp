// The engine's start-up load (every step, each on private sessions of its own) against the sqlite3
// command-line tool reading the same tables in one run, on the demo world and on the national-size world.
// PostgreSQL (demo world) runs when PARCELO_TEST_PG names a server.
#include "ReferenceData.h"
#include "SessionFactory.h"
#include "engine_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {
using bench_engine::World;

// Read by the sqlite3 run from the common catalog KCommon.db, attached under the prefix k.
const char* const kCommonTables[] = {"TransTimeConfig", "CostConfig",   "QuickRunTime", "AuthConfig",
                                     "Agent",           "AgentRunTime", "Holiday",      "CompanyDiscountItem",
                                     "TransCarType"};
// Read by the sqlite3 run straight from the work catalog, without a prefix.
const char* const kWorkTables[] = {"SiDo",
                                   "Good",
                                   "QTimeTable",
                                   "TTimeTable",
                                   "BTimeTable",
                                   "TGoodExtraCost",
                                   "TGoodPriceExtraCost",
                                   "TNightExtraCost",
                                   "TNightExtraPath",
                                   "BGoodExtraCost",
                                   "BGoodPriceExtraCost",
                                   "BNightExtraCost",
                                   "BNightExtraPath",
                                   "QBaseCost",
                                   "QGoodExtraCost",
                                   "QGoodPriceExtraCost",
                                   "QNightExtraCost",
                                   "QEtcExtraCost",
                                   "QLevelDiscountCost"};

// Shared sessions open once, outside the timing; each iteration builds a new ReferenceData and
// loads it whole, so no state carries over. The centres counter reports the last load's centre
// count, so a zero points to an empty load.
void Load(benchmark::State& state, World* world, TestEngine engine) {
    if (!bench_engine::Ready(state, world, engine)) {
        return;
    }
    SharedSessions sessions(*world->factory);
    if (!sessions.Open()) {
        state.SkipWithError("cannot open the shared sessions");
        return;
    }
    size_t centres = 0;
    for (auto _ : state) {
        ReferenceData reference(sessions);
        std::string error;
        if (!reference.Load(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        centres = reference.agents.Centres().size();
    }
    state.counters["centres"] = static_cast<double>(centres);
}

// One sqlite3 run: the work catalog with the common catalog attached, every table of the load read whole.
void Sqlite3Tool(benchmark::State& state, World* world) {
    if (!bench_engine::Ready(state, world, TestEngine::SQLite)) {
        return;
    }
    // The script goes into the world's own folder beside QUICKWork.db and KCommon.db.
    const std::string folder = world->location.target;
    const std::string script = folder + "/engine-load.sql";
    {
        // Scoped so the stream is closed and flushed before sqlite3 reads the file.
        std::ofstream out(script);
        out << "ATTACH DATABASE '" << folder << "/KCommon.db' AS k;\n";
        for (const char* t : kCommonTables) {
            out << "SELECT * FROM k." << t << ";\n";
        }
        for (const char* t : kWorkTables) {
            out << "SELECT * FROM " << t << ";\n";
        }
    }
    // Output goes to /dev/null; each iteration also pays for starting the sqlite3 process.
    const std::string command = "sqlite3 -batch '" + folder + "/QUICKWork.db' < '" + script + "' > /dev/null";
    for (auto _ : state) {
        // A non-zero status, which the shell also gives when sqlite3 cannot be found, ends the
        // benchmark.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sqlite3 failed");
            return;
        }
    }
    std::remove(script.c_str());
}

void LoadDemoSqlite(benchmark::State& state) {
    Load(state, bench_engine::DemoWorld(TestEngine::SQLite), TestEngine::SQLite);
}
void ToolDemoSqlite(benchmark::State& state) {
    Sqlite3Tool(state, bench_engine::DemoWorld(TestEngine::SQLite));
}
void LoadNationalSqlite(benchmark::State& state) {
    Load(state, bench_engine::NationalSqliteWorld(), TestEngine::SQLite);
}
void ToolNationalSqlite(benchmark::State& state) {
    Sqlite3Tool(state, bench_engine::NationalSqliteWorld());
}
void LoadDemoPg(benchmark::State& state) {
    // Without a second engine this passes nullptr, and Ready skips with the PARCELO_TEST_PG
    // message because it checks that first.
    World* world = AvailableEngines().size() > 1 ? bench_engine::DemoWorld(TestEngine::PostgreSQL) : nullptr;
    Load(state, world, TestEngine::PostgreSQL);
}
} // namespace

// Real time is used because the sqlite3 runs happen in a child process, whose CPU time the
// benchmark thread does not count.
BENCHMARK(LoadDemoSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToolDemoSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadNationalSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ToolNationalSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadDemoPg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
