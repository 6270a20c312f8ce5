// The point computation of a customer with 1,000 referral members over four levels (four cost procedures
// per member on a session of its own, as the calculation window's worker runs it), and the summary and level
// grids made from its result. SQLite always; PostgreSQL when PARCELO_TEST_PG names a server. The world (the
// demo world plus the referral tree) is made once per run in a throwaway database.
#include "ACPointCalculator.h"
#include "PointService.h"
#include "PointSummary.h"
#include "ReferralWorld.h"
#include "TestDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

struct World {
    std::unique_ptr<TestDatabase> db;
    PointCalcInput input;
    std::vector<ReferralLink> links; // the last computation's result
};

CvOldDateTime ParseDay(const std::string& day) {
    return CvOldDateTime(std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)),
                         std::stoi(day.substr(8, 2)), 0, 0, 0);
}

World* GetWorld(TestEngine engine) {
    static std::unique_ptr<World> worlds[2];
    auto& w = worlds[static_cast<int>(engine)];
    if (!w) {
        auto made = std::make_unique<World>();
        made->db = std::make_unique<TestDatabase>(engine);
        const ReferralWorld referrals = ReferralWorld::ForToday();
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!referrals.Create(made->db->Location(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return nullptr;
        }
        std::fprintf(stderr, "%s world made in %.1f s\n", EngineName(engine).c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        made->input.custId = ReferralWorld::kTopCustomer;
        made->input.start = ParseDay(referrals.FirstDay());
        made->input.end = ParseDay(referrals.LastDay());
        auto common = made->db->Factory().OpenPrivate(Catalog::KCommon);
        if (!common || !PointService(*common).LoadRates(made->input.ownRates, made->input.levelRates)) {
            return nullptr;
        }
        w = std::move(made);
    }
    return w.get();
}

// CPU time of the whole process (the computation runs on a worker thread), in seconds.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class NullListener : public IFPointCalcListener {
public:
    void OnProgress(int32_t, int32_t) override {}
    void OnFinished() override { finished = true; }
    void OnFailed() override { failed = true; }
    bool finished = false;
    bool failed = false;
};

void Computation(benchmark::State& state, TestEngine engine) {
    if (engine == TestEngine::PostgreSQL && AvailableEngines().size() < 2) {
        state.SkipWithError("PARCELO_TEST_PG is not set");
        return;
    }
    World* w = GetWorld(engine);
    if (!w) {
        state.SkipWithError("the service database cannot be made");
        return;
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const double cpuStart = ProcessCpuSeconds();
        auto listener = std::make_shared<NullListener>();
        ACPointCalculator calc(w->db->Factory(), listener);
        calc.Start(w->input);
        calc.Wait(std::chrono::minutes(5));
        if (!listener->finished) {
            state.SkipWithError("the computation failed");
            return;
        }
        cpu += ProcessCpuSeconds() - cpuStart;
        w->links = calc.Links();
    }
    state.counters["members"] = static_cast<double>(w->links.size());
    // Busy machines stretch the wall time; the client's own work is this.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}

// The grids of the page after a computation: the summary, the tree sums, level 1 and level 2 of the first
// level-1 member, with their footers.
void Grids(benchmark::State& state) {
    World* w = GetWorld(TestEngine::SQLite);
    if (!w) {
        state.SkipWithError("the service database cannot be made");
        return;
    }
    if (w->links.empty()) {
        NullListener listener;
        auto common = w->db->Factory().OpenPrivate(Catalog::KCommon);
        std::atomic<int32_t> stop{0};
        RunPointCalculation(*common, w->input, w->links, stop, listener);
    }
    size_t rows = 0;
    for (auto _ : state) {
        auto summary = BuildPointSummary(w->links, "회원");
        ReferralTree tree(w->links);
        auto level1 = tree.Rows(ReferralWorld::kTopCustomer, 1);
        auto level2 = tree.Rows(level1.empty() ? 0 : level1.front().custId, 2);
        auto f1 = ReferralTree::Footer(level1);
        auto f2 = ReferralTree::Footer(level2);
        benchmark::DoNotOptimize(summary);
        benchmark::DoNotOptimize(f1);
        benchmark::DoNotOptimize(f2);
        rows = summary.size() + level1.size() + level2.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void SqliteComputation(benchmark::State& state) {
    Computation(state, TestEngine::SQLite);
}
void PgComputation(benchmark::State& state) {
    Computation(state, TestEngine::PostgreSQL);
}

} // namespace

BENCHMARK(SqliteComputation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PgComputation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Grids)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
