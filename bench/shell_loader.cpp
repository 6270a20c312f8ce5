// The loader thread's work at start-up: the shared sessions opened, the server clock's offset taken and the
// reference data loaded step by step, as Parcelo does before the main frame. Demo world on SQLite (and on
// PostgreSQL when PARCELO_TEST_PG names a server) and the national-size world on SQLite (made once and kept,
// see engine_world.h). Target: under 500 ms on the demo world, under 2 s on the national world.
#include "MockDbAlert.h"
#include "ReferenceData.h"
#include "ServerClock.h"
#include "SessionFactory.h"
#include "StartupLoader.h"
#include "engine_world.h"

namespace {

void Load(benchmark::State& state, bench_engine::World* world, TestEngine engine) {
    if (!bench_engine::Ready(state, world, engine)) {
        return;
    }
    MockDbAlert alert;
    SessionFactory factory(world->location, &alert);
    SystemClock local;
    for (auto _ : state) {
        SharedSessions sessions(factory);
        ServerClock clock(local);
        ReferenceData reference(sessions);
        StartupLoader loader(sessions, clock, reference, &alert);
        if (loader.Run() != 0) {
            const StartupStepResult* failure = loader.Failure();
            state.SkipWithError(failure ? failure->error.c_str() : "the load failed");
            return;
        }
        state.PauseTiming(); // closing the sessions is not part of the start
        sessions.Close();
        state.ResumeTiming();
    }
}

void LoaderDemoSqlite(benchmark::State& state) {
    Load(state, bench_engine::DemoWorld(TestEngine::SQLite), TestEngine::SQLite);
}
void LoaderNationalSqlite(benchmark::State& state) {
    Load(state, bench_engine::NationalSqliteWorld(), TestEngine::SQLite);
}
void LoaderDemoPg(benchmark::State& state) {
    auto* world = AvailableEngines().size() > 1 ? bench_engine::DemoWorld(TestEngine::PostgreSQL) : nullptr;
    Load(state, world, TestEngine::PostgreSQL);
}

} // namespace

BENCHMARK(LoaderDemoSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoaderNationalSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoaderDemoPg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
