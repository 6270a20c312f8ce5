// The central PostgreSQL across a wide-area network: the demo world reached through DelayProxy, which holds
// every chunk for half the round trip in each direction. Per round trip (0, 10, 20, 30 ms): the start-up
// load, parcelo-cli quote's work (connect, start-up load, one quote) in this process and as the real
// program, a warm quote, a three-leg save with its read-back, and the order list; each with the round trips
// it waited for (counted by the proxy).
// Needs PARCELO_TEST_PG.
#include "DelayProxy.h"

#include "CompanyRecord.h"
#include "CvOldDateTime.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderListQuery.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"
#include "TickingClock.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Server {
    std::unique_ptr<TestDatabase> db;
    std::string host;
    uint16_t port = 0;
    std::string user;
    std::string database;
};

// The demo world on the throwaway server, made once.
Server* DemoServer() {
    static std::unique_ptr<Server> server;
    if (!server && AvailableEngines().size() > 1) {
        auto made = std::make_unique<Server>();
        made->db = std::make_unique<TestDatabase>(TestEngine::PostgreSQL);
        std::string error;
        if (!ServiceDatabase::Create(made->db->Location(), true, error)) {
            std::fprintf(stderr, "demo world: %s\n", error.c_str());
            return nullptr;
        }
        // postgresql://user@host:port/database as TestDatabase makes it
        const std::string uri = made->db->Location().FullText();
        const size_t hostStart = uri.find('@') + 1;
        const size_t colon = uri.find(':', hostStart);
        const size_t slash = uri.find('/', colon);
        made->user = uri.substr(uri.find("://") + 3, hostStart - 1 - (uri.find("://") + 3));
        made->host = uri.substr(hostStart, colon - hostStart);
        made->port = static_cast<uint16_t>(std::stoi(uri.substr(colon + 1, slash - colon - 1)));
        made->database = uri.substr(slash + 1);
        server = std::move(made);
    }
    return server.get();
}

// The world reached through a proxy with the benchmark's round trip.
struct Remote {
    std::unique_ptr<DelayProxy> proxy;
    std::unique_ptr<SessionFactory> factory;
};

std::unique_ptr<Remote> Reach(Server& server, int64_t roundTripMs) {
    auto remote = std::make_unique<Remote>();
    remote->proxy =
        std::make_unique<DelayProxy>(server.host, server.port, std::chrono::milliseconds(roundTripMs));
    remote->factory = std::make_unique<SessionFactory>(DbLocation{
        DbLocation::Kind::PostgreSQL, "postgresql://" + server.user + "@127.0.0.1:" +
                                          std::to_string(remote->proxy->Port()) + "/" + server.database});
    return remote;
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs `one` per iteration; reports the median and the round trips of one run.
template <class Fn> void Measure(benchmark::State& state, Remote& remote, Fn&& one) {
    std::vector<double> ms;
    int64_t trips = 0;
    for (auto _ : state) {
        const int64_t before = remote.proxy->RoundTrips();
        const auto start = std::chrono::steady_clock::now();
        if (!one()) {
            state.SkipWithError("the operation failed");
            return;
        }
        ms.push_back(Millis(std::chrono::steady_clock::now() - start));
        trips = remote.proxy->RoundTrips() - before;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["round_trips"] = static_cast<double>(trips);
}

QuoteRequest Request(DBSession& work, const char* from, const char* to) {
    QuoteRequest r;
    LookupSession lookup(work);
    RouteQuoter::LoadDongPoint(lookup.Session(), from, r.sender);
    RouteQuoter::LoadDongPoint(lookup.Session(), to, r.receiver);
    r.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
    r.goods = {GoodsItem{30, 20, 10, 3, 1, 50000, 1}};
    return r;
}

constexpr const char* kSeoulDong = "1114010300";
constexpr const char* kBusanDong = "2611010200";

// The demo world through a proxy with the benchmark's round trip; null, the benchmark skipped, when there is
// no server.
std::unique_ptr<Remote> ReachDemo(benchmark::State& state) {
    Server* server = DemoServer();
    if (!server) {
        state.SkipWithError("PARCELO_TEST_PG is not set");
        return nullptr;
    }
    return Reach(*server, state.range(0));
}

// Both shared sessions open through the proxy, the start-up load done, and a quoter over them.
// Thread use: the benchmark's thread.
struct Loaded {
    explicit Loaded(SessionFactory& factory) : sessions(factory), reference(sessions) {}
    bool Load() { return sessions.Open() && reference.Load(); }

    SharedSessions sessions;
    ReferenceData reference;
    CompanyRecordCache companies{sessions};
    RouteQuoter quoter{reference, companies};
};

void StartupLoad(benchmark::State& state) {
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    SharedSessions sessions(*remote->factory);
    if (!sessions.Open()) {
        state.SkipWithError("cannot connect");
        return;
    }
    Measure(state, *remote, [&] {
        ReferenceData reference(sessions);
        return reference.Load();
    });
}

// What parcelo-cli quote does: connect both catalogs, the start-up load, one quote.
void ConnectLoadQuote(benchmark::State& state) {
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    Measure(state, *remote, [&] {
        Loaded loaded(*remote->factory);
        return loaded.Load() &&
               !loaded.quoter.Quote(Request(loaded.sessions.WorkSession(), kSeoulDong, kBusanDong)).empty();
    });
}

// The program itself, started afresh each time (its own process start and exit included).
void CliQuoteProgram(benchmark::State& state) {
#ifdef PARCELO_CLI
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    const std::string db = remote->factory->Location().FullText();
    Measure(state, *remote, [&] {
        std::vector<std::string> args = {PARCELO_CLI, "quote", "--db",     db,     "--from",
                                         kSeoulDong,  "--to",  kBusanDong, "--at", "2026-12-14 10:00",
                                         "--json"};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    });
#else
    state.SkipWithError("built without parcelo-cli");
#endif
}

void WarmQuote(benchmark::State& state) {
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    Loaded loaded(*remote->factory);
    if (!loaded.Load()) {
        state.SkipWithError("cannot load");
        return;
    }
    const QuoteRequest request = Request(loaded.sessions.WorkSession(), kSeoulDong, kBusanDong);
    loaded.quoter.Quote(request); // fills the caches
    Measure(state, *remote, [&] { return !loaded.quoter.Quote(request).empty(); });
}

void SaveWithReadBack(benchmark::State& state) {
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    Loaded loaded(*remote->factory);
    if (!loaded.Load()) {
        state.SkipWithError("cannot load");
        return;
    }
    std::vector<TransPath> routes =
        loaded.quoter.Quote(Request(loaded.sessions.WorkSession(), kSeoulDong, kBusanDong));
    auto three =
        std::find_if(routes.begin(), routes.end(), [](const TransPath& r) { return r.Legs().size() == 3; });
    if (three == routes.end()) {
        state.SkipWithError("no three-leg route");
        return;
    }
    TickingClock clock;
    NullRiderNotifier riders;
    ReceiptStore store(loaded.sessions.WorkSession(), loaded.sessions.CommonSession(), clock,
                       loaded.reference.agents, nullptr, riders);
    OrderReceipt order;
    order.route = *three;
    order.legs.resize(3);
    for (OrderParty* party : {&order.sender, &order.receiver}) {
        const PathPoint& end =
            party == &order.sender ? three->Point(0) : three->Point(three->PointCount() - 1);
        party->dongCode = end.dongCode;
        party->custId = "1001";
        party->name = "보내는 사람";
    }
    Measure(state, *remote, [&] {
        OrderReceipt fresh = order;
        if (!store.SaveNewOrder(fresh)) {
            return false;
        }
        OrderReceipt back;
        back.receiptId = fresh.receiptId;
        return store.LoadOrder(back);
    });
}

void OrderList(benchmark::State& state) {
    auto remote = ReachDemo(state);
    if (!remote) {
        return;
    }
    OrderListQuery::Criteria criteria;
    criteria.start = CvOldDateTime(2026, 1, 1, 0, 0, 0);
    criteria.end = CvOldDateTime(2026, 2, 28, 0, 0, 0);
    criteria.customerId = 1001;
    Measure(state, *remote, [&] {
        std::vector<OrderListEntry> entries;
        return OrderListQuery::Query(*remote->factory, criteria, entries);
    });
}

void RoundTrips(benchmark::internal::Benchmark* b) {
    for (int64_t ms : {0, 10, 20, 30}) {
        b->Arg(ms);
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
}

} // namespace

BENCHMARK(StartupLoad)->Apply(RoundTrips);
BENCHMARK(ConnectLoadQuote)->Apply(RoundTrips);
BENCHMARK(CliQuoteProgram)->Apply(RoundTrips);
BENCHMARK(WarmQuote)->Apply(RoundTrips);
BENCHMARK(SaveWithReadBack)->Apply(RoundTrips);
BENCHMARK(OrderList)->Apply(RoundTrips);
BENCHMARK_MAIN();
