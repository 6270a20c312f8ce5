// Quoting one consignment (generate, time and price every candidate route) for 1,000 random sender and
// receiver neighbourhoods of the demo world: warm (caches filled by a first pass) and cold (a freshly
// loaded reference data for every consignment, its on-demand caches empty). Each consignment is timed on
// its own; the counters give the median, 90th percentile and mean per consignment in milliseconds.
// PostgreSQL runs when PARCELO_TEST_PG names a server.
#include "CompanyRecord.h"
#include "EngineQuery.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "SessionFactory.h"
#include "engine_world.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
using bench_engine::World;

// Warm pairs are each quoted once per iteration after an untimed first pass.
constexpr size_t kWarmPairs = 1000;
// Cold pairs are fewer because each one reloads the reference data.
constexpr size_t kColdPairs = 200;

// Random pairs of customer addresses (neighbourhoods with a name), the same for every run.
std::vector<QuoteRequest> Requests(SharedSessions& sessions, size_t count) {
    // Codes come sorted by DongCode, so index-to-code mapping is stable and the fixed seed picks
    // the same pairs each run.
    std::vector<std::string> dongs;
    {
        LookupSession lookup(sessions.WorkSession());
        EngineQuery::ForEachRow(lookup.Session(),
                                "SELECT DongCode FROM Dong WHERE DongName IS NOT NULL AND DongName <> '' "
                                "Order by DongCode",
                                [&](DBRecordSet& rs) {
                                    std::string code;
                                    EngineQuery::Text(rs, "DongCode", code);
                                    dongs.push_back(code);
                                });
    }
    std::vector<QuoteRequest> requests;
    // With fewer than two codes no distinct pair exists; with one code a would always equal b and
    // the loop below would never end.
    if (dongs.size() < 2) {
        return requests;
    }
    // std::mt19937 is fully specified by the standard, so this seed gives the same sequence on
    // every platform.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<size_t> pick(0, dongs.size() - 1);
    LookupSession lookup(sessions.WorkSession());
    while (requests.size() < count) {
        size_t a = pick(random);
        size_t b = pick(random);
        if (a == b) {
            continue;
        }
        QuoteRequest r;
        if (RouteQuoter::LoadDongPoint(lookup.Session(), dongs[a], r.sender) != LookupResult::Found ||
            RouteQuoter::LoadDongPoint(lookup.Session(), dongs[b], r.receiver) != LookupResult::Found) {
            continue;
        }
        // Every request gets the same order time and one goods item, so requests differ only in
        // their two places.
        r.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
        r.goods = {GoodsItem{30, 20, 10, 3, 1, 50000, 1}};
        requests.push_back(std::move(r));
    }
    return requests;
}

// Sorts its own copy: the median is ms[size / 2] and p90 is ms[size * 9 / 10], so 3,000 warm
// timings give ms[1500] and ms[2700].
void Report(benchmark::State& state, std::vector<double> ms, size_t routes) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) {
        sum += v;
    }
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["mean_ms"] = sum / static_cast<double>(ms.size());
    // Total candidate routes divided by quotes made.
    state.counters["routes_per_quote"] = static_cast<double>(routes) / static_cast<double>(ms.size());
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// SQLite always gets its world; PostgreSQL only when configured, otherwise nullptr makes Ready
// skip.
void Warm(benchmark::State& state, TestEngine engine) {
    World* world = engine == TestEngine::SQLite || AvailableEngines().size() > 1
                       ? bench_engine::DemoWorld(engine)
                       : nullptr;
    if (!bench_engine::Ready(state, world, engine)) {
        return;
    }
    SharedSessions sessions(*world->factory);
    ReferenceData reference(sessions);
    std::string error;
    // Short-circuiting opens the sessions before Load runs, and one error string serves both.
    if (!sessions.Open(&error) || !reference.Load(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CompanyRecordCache companies(sessions);
    RouteQuoter quoter(reference, companies);
    const std::vector<QuoteRequest> requests = Requests(sessions, kWarmPairs);
    // This untimed first pass fills the quoter's caches for these same requests.
    for (const QuoteRequest& r : requests) { // fills the caches
        quoter.Quote(r);
    }
    std::vector<double> ms;
    size_t routes = 0;
    for (auto _ : state) {
        for (const QuoteRequest& r : requests) {
            // Each quote is timed on its own with steady_clock, apart from the benchmark's own
            // timing, so the counters are per consignment.
            const auto start = std::chrono::steady_clock::now();
            std::vector<TransPath> quoted = quoter.Quote(r);
            ms.push_back(Millis(std::chrono::steady_clock::now() - start));
            routes += quoted.size();
            benchmark::DoNotOptimize(quoted);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(ms.size()));
    Report(state, std::move(ms), routes);
}

// Per request, a new ReferenceData and CompanyRecordCache are made while timing is paused, so each
// quote starts with empty on-demand caches and setup is left out of the benchmark's time.
void Cold(benchmark::State& state, TestEngine engine) {
    World* world = engine == TestEngine::SQLite || AvailableEngines().size() > 1
                       ? bench_engine::DemoWorld(engine)
                       : nullptr;
    if (!bench_engine::Ready(state, world, engine)) {
        return;
    }
    SharedSessions sessions(*world->factory);
    std::string error;
    if (!sessions.Open(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<QuoteRequest> requests = Requests(sessions, kColdPairs);
    std::vector<double> ms;
    size_t routes = 0;
    for (auto _ : state) {
        for (const QuoteRequest& r : requests) {
            state.PauseTiming();
            auto reference = std::make_unique<ReferenceData>(sessions);
            if (!reference->Load(&error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            CompanyRecordCache companies(sessions);
            RouteQuoter quoter(*reference, companies);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            std::vector<TransPath> quoted = quoter.Quote(r);
            ms.push_back(Millis(std::chrono::steady_clock::now() - start));
            routes += quoted.size();
            benchmark::DoNotOptimize(quoted);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(ms.size()));
    Report(state, std::move(ms), routes);
}

void QuoteWarmSqlite(benchmark::State& state) {
    Warm(state, TestEngine::SQLite);
}
void QuoteColdSqlite(benchmark::State& state) {
    Cold(state, TestEngine::SQLite);
}
void QuoteWarmPg(benchmark::State& state) {
    Warm(state, TestEngine::PostgreSQL);
}
void QuoteColdPg(benchmark::State& state) {
    Cold(state, TestEngine::PostgreSQL);
}
} // namespace

// Fixed counts: three warm passes give 3,000 timed quotes, one cold pass gives 200.
BENCHMARK(QuoteWarmSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(QuoteColdSqlite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(QuoteWarmPg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(QuoteColdPg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
