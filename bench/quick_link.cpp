// The dispatch server over loopback: one distance request to its answer with the delay at 0 (median and
// 99th percentile over the iterations), and 200 clients connected at once, each asking 100 distances in
// one go, until every answer is in. The server is parcelo-quickd's loop on a thread of this process; the
// clients are plain sockets speaking the line protocol.
#include "LineClient.h"
#include "QuickProtocol.h"
#include "QuickServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class AnyKey final : public IFQuickKeyCheck {
public:
    bool Accepts(const std::string&) override { return true; }
};

class BenchServer {
public:
    BenchServer() {
        QuickServerOptions options;
        options.port = 0;
        m_server = std::make_unique<QuickServer>(
            options, m_keys,
            [](double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1) / 3600.0; },
            m_riders, m_diag);
        std::string error;
        if (!m_server->Listen(error)) {
            throw std::runtime_error(error);
        }
        m_thread = std::thread([this] { m_server->Run(); });
    }
    ~BenchServer() {
        m_server->Stop();
        m_thread.join();
    }
    int Port() const { return m_server->Port(); }

private:
    AnyKey m_keys;
    std::ostringstream m_riders, m_diag;
    std::unique_ptr<QuickServer> m_server;
    std::thread m_thread;
};

bool SignIn(LineClient& client) {
    client.Write(QuickProtocol::Encode(QuickProtocol::ClientMessage{QuickProtocol::SignIn{"0", ""}}));
    return client.ReadLine().has_value();
}

std::string Request(int32_t no) {
    return QuickProtocol::Encode(QuickProtocol::ClientMessage{
        QuickProtocol::DistanceRequest{no, 1, 45720000, 13500000, 45750000 + no, 13510000}});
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
        BenchServer server;
        std::vector<std::unique_ptr<LineClient>> all;
        for (int c = 0; c < clients; ++c) {
            all.push_back(std::make_unique<LineClient>(server.Port()));
            if (!SignIn(*all.back())) {
                state.SkipWithError("no sign-in");
                return;
            }
        }
        for (int c = 0; c < clients; ++c) {
            std::string batch;
            for (int r = 0; r < requests; ++r) {
                batch += Request(c * requests + r);
            }
            all[c]->Write(batch);
        }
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
    state.counters["answers"] = static_cast<double>(clients) * requests;
    state.counters["lost"] = static_cast<double>(lost);
}
BENCHMARK(BM_ManyClients)->Args({200, 100})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
