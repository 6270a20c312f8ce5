// The dispatch server over loopback: one distance request to its answer with the delay at 0 (median and
// 99th percentile over the iterations), and 200 clients connected at once, each asking 100 distances in
// one go, until every answer is in. Then the same round trip while another client floods the server
// without reading (the most the server held at once), and the server's CPU use while it is out of file
// descriptors and connections keep coming. The server is parcelo-quickd's loop on a thread of this process;
// the clients are plain sockets speaking the line protocol.
#include "Flooder.h"
#include "LineClient.h"
#include "QuickProtocol.h"
#include "QuickServer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Key check whose Accepts returns true for any string, so the benchmark's sign-ins are never
// refused on their key.
class AnyKey final : public IFQuickKeyCheck {
public:
    bool Accepts(const std::string&) override { return true; }
};

// Owns a QuickServer listening on a port picked at start-up and runs its loop on a separate
// thread, so the benchmark thread acts only as the client; the destructor stops it and waits for
// that thread.
class BenchServer {
public:
    explicit BenchServer(QuickServerOptions options = {}) {
        // The port is forced to 0 whatever the caller passed, so servers made one after another
        // never contend for a fixed port; clients find the real one through Port().
        options.port = 0;
        // The distance function is the straight-line distance between the two points divided by
        // 3600, so two points 3600 apart along one axis give 1.0.
        m_server = std::make_unique<QuickServer>(
            options, m_keys,
            [](double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1) / 3600.0; },
            m_riders, m_diag);
        std::string error;
        // Listen failing throws before the thread exists, so Run is never started on a server that
        // is not listening.
        if (!m_server->Listen(error)) {
            throw std::runtime_error(error);
        }
        // Run blocks on this thread until Stop is called from another thread.
        m_thread = std::thread([this] { m_server->Run(); });
    }
    ~BenchServer() { Stop(); }
    // Guarded by joinable, so an explicit Stop followed by the destructor's Stop stops and joins
    // only once; join waits until Run has returned.
    void Stop() {
        if (m_thread.joinable()) {
            m_server->Stop();
            m_thread.join();
        }
    }
    int Port() const { return m_server->Port(); }
    // After Stop().
    const QuickServer::Counts& Totals() const { return m_server->Totals(); }

private:
    // These are passed to the QuickServer constructor and declared before m_server, so they are
    // built before the server and destroyed after it.
    AnyKey m_keys;
    std::ostringstream m_riders, m_diag;
    std::unique_ptr<QuickServer> m_server;
    std::thread m_thread;
};

// Sends one sign-in message and counts any line that comes back as success; the line's content is
// not checked.
bool SignIn(LineClient& client) {
    client.Write(QuickProtocol::Encode(QuickProtocol::ClientMessage{QuickProtocol::SignIn{"0", ""}}));
    return client.ReadLine().has_value();
}

// The fifth value grows with no, so successive requests differ in that value as well as in their
// number.
std::string Request(int32_t no) {
    return QuickProtocol::Encode(QuickProtocol::ClientMessage{
        QuickProtocol::DistanceRequest{no, 1, 45720000, 13500000, 45750000.0 + no, 13510000}});
}

void BM_DistanceRoundTrip(benchmark::State& state) {
    BenchServer server;
    LineClient client(server.Port());
    if (!SignIn(client)) {
        state.SkipWithError("no sign-in");
        return;
    }
    std::vector<double> micros;
    int32_t no = 0;
    // Each iteration writes one request and blocks until one line comes back, so the measured time
    // is a full round trip.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        client.Write(Request(++no));
        const auto line = client.ReadLine();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!line) {
            state.SkipWithError("no answer");
            return;
        }
        std::string error;
        const auto answer = QuickProtocol::DecodeServer(*line, error);
        benchmark::DoNotOptimize(answer);
    }
    // Sorting allows the percentiles to be read by index: with 1000 samples the median is element
    // 500 and p99 is element 990.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_DistanceRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_ManyClients(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const int requests = static_cast<int>(state.range(1));
    int64_t lost = 0;
    for (auto _ : state) {
        // A fresh server for each iteration, so no connection or held output carries over from the
        // previous one.
        BenchServer server;
        std::vector<std::unique_ptr<LineClient>> all;
        // Every client is connected and signed in before any request is written, so all of them
        // are open at once.
        for (int c = 0; c < clients; ++c) {
            all.push_back(std::make_unique<LineClient>(server.Port()));
            if (!SignIn(*all.back())) {
                state.SkipWithError("no sign-in");
                return;
            }
        }
        // Each client's requests are concatenated and sent in a single Write; numbers c*requests+r
        // are unique across clients, so with 100 requests client 2 uses 200 to 299.
        for (int c = 0; c < clients; ++c) {
            std::string batch;
            for (int r = 0; r < requests; ++r) {
                batch += Request(c * requests + r);
            }
            all[c]->Write(batch);
        }
        // Answers are read in each client's order, and an answer counts as lost if it is missing,
        // cannot be decoded, or carries a number other than the expected one, so reordering also
        // counts.
        for (int c = 0; c < clients; ++c) {
            for (int r = 0; r < requests; ++r) {
                const auto line = all[c]->ReadLine();
                std::string error;
                const auto answer = line ? QuickProtocol::DecodeServer(*line, error) : std::nullopt;
                if (!answer ||
                    std::get<QuickProtocol::DistanceAnswer>(*answer).requestNo != c * requests + r) {
                    ++lost;
                }
            }
        }
    }
    // answers is the number expected per iteration, while lost adds up over every iteration.
    state.counters["answers"] = static_cast<double>(clients) * requests;
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_ManyClients)->Args({200, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

// Round trips of one client while another streams requests and never reads (answers at once, or held back
// by the server's delay).
void BM_RoundTripDuringFlood(benchmark::State& state) {
    QuickServerOptions options;
    // The argument is the server's delay in milliseconds: 0 answers at once, 50 holds answers
    // back.
    options.delay = std::chrono::milliseconds(state.range(0));
    BenchServer server(options);
    LineClient flooding(server.Port());
    LineClient client(server.Port());
    if (!SignIn(flooding) || !SignIn(client)) {
        state.SkipWithError("no sign-in");
        return;
    }
    // The byte limit of 1 << 40 is never reached in a run; the flood ends only when Stop is
    // called.
    Flooder flood(flooding, std::size_t(1) << 40);
    // Gives the flood half a second to fill the socket buffers and the server's held output before
    // any timing starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> millis;
    int32_t no = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        client.Write(Request(++no));
        // The 10 s timeout makes a server that stops answering fail the run instead of hanging it.
        const auto line = client.ReadLine(std::chrono::milliseconds(10000));
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!line) {
            state.SkipWithError("no answer");
            break;
        }
    }
    // The flood is stopped, then the server, before Totals is read, because the counts are only
    // read after Stop.
    flood.Stop();
    server.Stop();
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["max_ms"] = millis.back();
    }
    state.counters["flood_MB"] = static_cast<double>(flood.Written()) / (1 << 20);
    state.counters["held_peak_KB"] = static_cast<double>(server.Totals().peakHeldBytes) / 1024;
    // Reported next to held_peak_KB so the peak can be compared with twice kMaxHeldBytes.
    state.counters["held_bound_KB"] = static_cast<double>(2 * QuickServer::kMaxHeldBytes) / 1024;
}
BENCHMARK(BM_RoundTripDuringFlood)
    ->Arg(0)
    ->Arg(50)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Out of file descriptors with a connection arriving every 100 ms for 2 s: the server's share of a core.
void BM_IdleAtDescriptorLimit(benchmark::State& state) {
    for (auto _ : state) {
        // The server is made before the limit is lowered, so its listening socket already exists.
        BenchServer server;
        rlimit saved{};
        getrlimit(RLIMIT_NOFILE, &saved);
        rlimit low = saved;
        // Only the soft limit is lowered; the hard limit is kept, so the saved value can be
        // restored.
        low.rlim_cur = 512;
        setrlimit(RLIMIT_NOFILE, &low);
        std::vector<int> clients;
        // The 20 client sockets are made first, because once the loop below has run, none could be
        // opened.
        for (int i = 0; i < 20; ++i) {
            clients.push_back(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        }
        std::vector<int> held;
        // Opens /dev/null until open fails, using up every remaining descriptor of the process;
        // the server thread shares that table, so it has none left either.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            held.push_back(fd);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timespec cpuStart{}, cpuEnd{};
        // Process CPU time counts every thread, the server loop included, while this thread mostly
        // sleeps.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        const auto start = std::chrono::steady_clock::now();
        // Twenty connections 100 ms apart give a window of about 2 s of wall time.
        for (const int fd : clients) {
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The nanosecond difference may be negative, which the sum absorbs: a start at {1,
        // 900000000} and an end at {2, 100000000} give 1 - 0.8 = 0.2 s.
        const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                           static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
        // Descriptors are released and the limit restored before Stop, so the server shuts down
        // with descriptors available.
        for (const int fd : held) {
            ::close(fd);
        }
        for (const int fd : clients) {
            ::close(fd);
        }
        setrlimit(RLIMIT_NOFILE, &saved);
        server.Stop();
        // For example, 0.02 s of CPU over 2 s of wall time gives 1%.
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["shed"] = static_cast<double>(server.Totals().shed);
    }
}
BENCHMARK(BM_IdleAtDescriptorLimit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
