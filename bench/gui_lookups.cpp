// The look-ups on a national-size world with a million customers and their phones, on SQLite and, when
// PARCELO_TEST_PG (or --pg=URI) names a server, on PostgreSQL:
//   - the neighbourhood finder's search for one syllable matching a few thousand rows, list filled and drawn,
//   - the customers holding a phone number (GetCustomerListByPhone), as the customer finder asks,
// and the route choice window filled with 12 routes. The world (20,000 neighbourhoods, 1,000,000 customers,
// 20,000 orders) is generated on first use and kept: SQLite in $PARCELO_BENCH_DIR (default: the temporary
// folder)/parcelo-national-customers, PostgreSQL in the database parcelo_bench_customers of that server.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "CodeTables.h"
#include "CustomerLookup.h"
#include "IFClock.h"
#include "NationalWorld.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "TransPath.h"
#include "VCMiniDongFinder.h"
#include "VCMiniPathSelector.h"
#include "national_world.h"
#include "window_bench.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr NationalWorld::Size kSize{20000, 3000, 1000000, 20000, 730, 20};

struct Engine : bench_setup::EngineSessions {
    std::string name;
};
std::vector<std::unique_ptr<Engine>> g_engines;

void DongSearch(benchmark::State& state, Engine* engine) {
    VCMiniDongFinder finder(engine->sessions->WorkSession());
    finder.show();
    finder.SearchEdit()->setText(QString::fromUtf8(NationalWorld::kSyllableSearchText));
    QApplication::processEvents();
    for (auto _ : state) {
        finder.Search();
        QApplication::processEvents(); // the list drawn
    }
    state.counters["rows"] = finder.List()->GetRowCount();
    finder.hide();
}

void CustomerByPhone(benchmark::State& state, Engine* engine) {
    SystemClock clock;
    CustomerLookup customers(engine->sessions->CommonSession(), clock);
    std::vector<CustomerListRow> rows;
    size_t found = 0;
    int k = 0;
    for (auto _ : state) {
        k = (k + 7919) % kSize.customers; // spread over the table
        const std::string phone = k % 4 == 0 ? NationalWorld::FixedLineOf(k) : NationalWorld::MobileOf(k);
        if (!customers.FindByPhone(phone, rows)) {
            state.SkipWithError("look-up failed");
            return;
        }
        found += rows.size();
    }
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

PathPoint Point(const std::string& code, const std::string& name, int type) {
    PathPoint p;
    p.code = code;
    p.name = name;
    p.type = type;
    p.dongCode = "1114010300";
    p.dongName = code == "0" ? "소공동" : "";
    p.lon = 45640800;
    p.lat = 13523040;
    return p;
}

// Twelve priced and timed routes of one to five legs through up to four centres.
std::vector<TransPath> TwelveRoutes() {
    std::vector<TransPath> routes(12);
    for (int r = 0; r < 12; ++r) {
        TransPath& route = routes[static_cast<size_t>(r)];
        route.AppendPoint(Point("0", "고객", 3));
        const int centres = r % 5;
        for (int c = 0; c < centres; ++c) {
            route.AppendPoint(
                Point(std::to_string(c + 1), "센터" + std::to_string(c + 1), c == 0 ? 0 : 1 + r % 2));
        }
        route.AppendPoint(Point("0", "고객", 3));
        CvOldDateTime t(2026, 12, 7, 9, 0, 0);
        for (PathLeg& leg : route.Legs()) {
            leg.baseCost = 5000 + 1000 * r;
            leg.goodExtraCost = r % 3 == 0 ? 1000 : 0;
            leg.nightExtraCost = r % 4 == 0 ? 500 : 0;
            leg.discountTotal = 300;
            leg.rsptFromTime = t;
            t += CvOldDateTimeSpan(0, 1, 10, 0);
            leg.rsptToTime = t;
        }
    }
    return routes;
}

void PathSelectorFill(benchmark::State& state) {
    CarTypeTable carTypes;
    carTypes.Add({1, "바이크"});
    VCMiniPathSelector selector(carTypes);
    selector.show();
    QApplication::processEvents();
    const std::vector<TransPath> routes = TwelveRoutes();
    for (auto _ : state) {
        selector.SetRoutes(routes);
        selector.ShowRoutes();
        QApplication::processEvents(); // the grid, the legs and the timeline drawn
    }
    state.counters["rows"] = selector.Grid()->GetRowCount();
    selector.hide();
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    std::string error;
    if (!ServiceDatabase::Exists(location)) {
        std::fprintf(stderr, "%s: generating the world with a million customers (minutes, once)...\n",
                     name.c_str());
        const auto start = std::chrono::steady_clock::now();
        if (!NationalWorld::ForToday(kSize).Create(location, error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            return false;
        }
        std::fprintf(stderr, "%s: generated in %.0f s\n", name.c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    auto engine = std::make_unique<Engine>();
    engine->name = name;
    if (!engine->OpenSessions(name, location)) {
        return false;
    }
    Engine* e = engine.get();
    g_engines.push_back(std::move(engine));
    benchmark::RegisterBenchmark(("DongSearchOneSyllable/" + name).c_str(), DongSearch, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("CustomerByPhone/" + name).c_str(), CustomerByPhone, e)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    window_bench::OffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("PathSelector12Routes", PathSelectorFill)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const bool ok =
        bench_national::Setup(argc, argv, AddEngine, "parcelo-national-customers", "parcelo_bench_customers");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return ok ? 0 : 1;
}
