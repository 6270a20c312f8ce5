/*
 * Runs a real QuickServer on its own thread and checks it from the outside over loopback
 * connections: sign-in gating, distance answers, delayed answers, rider notices written to a
 * stream, noisy and over-long lines, a flooding client, half-closed clients, Stop, and running out
 * of descriptors. RunningServer builds the server with a fixed key check and a Manhattan distance
 * function, and exposes its port, output streams and counters. The streams and counters are read
 * only after Stop() has joined the thread. Tests talk through LineClient, with Answer and SignInAs
 * wrapping one request and its reply.
 */
#include "QuickServer.h"
#include "ClerkKeyCheck.h"
#include "Flooder.h"
#include "LineClient.h"
#include "QuickProtocol.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <fcntl.h>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace QuickProtocol;

namespace {

class KeysOf final : public IFQuickKeyCheck {
public:
    // Only these two keys are accepted, so the "9999" sign-in below is refused.
    bool Accepts(const std::string& key) override { return key == "0" || key == "1001"; }
};

// A server on a free port of 127.0.0.1, run on a thread of its own; stopped by the destructor.
class RunningServer {
public:
    explicit RunningServer(QuickServerOptions options = {}) {
        // Port 0 lets the system pick a free port, which Port() reports once Listen has run.
        options.port = 0;
        // The distance function sums the coordinate differences. The tests expect answers equal to
        // this sum times 1000 times the detour factor, which is 1.3 unless the options set it.
        m_server = std::make_unique<QuickServer>(
            options, m_keys,
            [](double x1, double y1, double x2, double y2) { return std::abs(x2 - x1) + std::abs(y2 - y1); },
            m_riders, m_diagnostics);
        std::string error;
        EXPECT_TRUE(m_server->Listen(error)) << error;
        m_thread = std::thread([this] { m_server->Run(); });
    }
    ~RunningServer() { Stop(); }
    // The joinable check makes Stop idempotent, so the destructor does nothing after an explicit
    // Stop.
    void Stop() {
        if (m_thread.joinable()) {
            m_server->Stop();
            m_thread.join();
        }
    }
    int Port() const { return m_server->Port(); }
    // After Stop().
    std::string Riders() const { return m_riders.str(); }
    std::string Diagnostics() const { return m_diagnostics.str(); }
    // Refers to the server's own counters. It is stable only once Stop has joined the run thread.
    const QuickServer::Counts& Totals() const { return m_server->Totals(); }

private:
    KeysOf m_keys;
    std::ostringstream m_riders;
    std::ostringstream m_diagnostics;
    std::unique_ptr<QuickServer> m_server;
    std::thread m_thread;
};

// Returns nullopt without failing on timeout or close. A line that does not decode fails the test
// but is still returned.
std::optional<ServerMessage> Answer(LineClient& client) {
    const auto line = client.ReadLine();
    if (!line) {
        return std::nullopt;
    }
    std::string error;
    auto message = DecodeServer(*line, error);
    EXPECT_TRUE(message) << error << ": " << *line;
    return message;
}

// std::get throws if the reply is some other message, so an unexpected answer errors the test
// instead of reading as a refusal.
bool SignInAs(LineClient& client, const std::string& key) {
    client.Write(Encode(ClientMessage{SignIn{key, ""}}));
    const auto answer = Answer(client);
    return answer && std::get<SignInAnswer>(*answer).accepted;
}

} // namespace

TEST(QuickServerTest, SignInDistancesAndRiderNotices) {
    QuickServerOptions options;
    options.detourFactor = 1.5;
    RunningServer server(options);
    LineClient client(server.Port());
    ASSERT_TRUE(client.Connected());

    // Nothing is answered before a sign-in is accepted.
    client.Write(Encode(ClientMessage{DistanceRequest{1, 1, 0, 0, 3, 4}}));
    // Reading the refusal as the next answer shows that the distance request before it was dropped
    // without any reply.
    EXPECT_FALSE(SignInAs(client, "9999"));
    client.Write(Encode(ClientMessage{DistanceRequest{2, 1, 0, 0, 3, 4}}));
    EXPECT_TRUE(SignInAs(client, "1001"));

    client.Write(Encode(ClientMessage{DistanceRequest{3, 1, 0, 0, 3, 4}}));
    const auto answer = Answer(client);
    ASSERT_TRUE(answer);
    const auto& distance = std::get<DistanceAnswer>(*answer);
    EXPECT_EQ(distance.requestNo, 3);
    // Trace: 3 + 4 = 7, times 1000 times 1.5 gives 10500.
    EXPECT_DOUBLE_EQ(distance.metres, 7 * 1000 * 1.5); // (|3| + |4|) km times the detour

    client.Write(Encode(ClientMessage{RiderNotice{"77", 5, 1, "2026-12-12 10:00:00"}}));
    client.Write(Encode(ClientMessage{RiderNotice{"78", 6, 2, "2026-12-12 10:00:01"}}));
    client.Write(Encode(ClientMessage{SignIn{"0", ""}})); // a round trip: both notices are in
    ASSERT_TRUE(Answer(client));
    // The server thread writes the rider stream, so it is read only after the join.
    server.Stop();
    EXPECT_EQ(server.Riders(), "rider 77 value1 5 value2 1 stamp 2026-12-12 10:00:00 client 1\n"
                               "rider 78 value1 6 value2 2 stamp 2026-12-12 10:00:01 client 1\n");
    // The one refusal is the "9999" sign-in.
    EXPECT_EQ(server.Totals().refused, 1u);
    EXPECT_EQ(server.Totals().dropped, 2u); // the two requests made before the sign-in
}

TEST(QuickServerTest, DelayedAnswersComeLateAndAClientThatLeftIsSkipped) {
    QuickServerOptions options;
    options.delay = std::chrono::milliseconds(150);
    RunningServer server(options);
    {
        // This client closes with its delayed answer still pending. The server must skip it when
        // the delay ends and go on serving others.
        LineClient leaving(server.Port());
        ASSERT_TRUE(SignInAs(leaving, "0"));
        leaving.Write(Encode(ClientMessage{DistanceRequest{1, 1, 0, 0, 1, 1}}));
    }
    LineClient client(server.Port());
    ASSERT_TRUE(SignInAs(client, "0"));
    const auto start = std::chrono::steady_clock::now();
    client.Write(Encode(ClientMessage{DistanceRequest{9, 1, 0, 0, 1, 1}}));
    const auto answer = Answer(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::get<DistanceAnswer>(*answer).requestNo, 9);
    // The bound is 140 rather than 150 to allow for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
}

TEST(QuickServerTest, ManyClientsEachGetTheirOwnAnswers) {
    RunningServer server;
    // Each client's 25 requests go out in one write, so the server gets many lines per read and
    // must keep each answer on its own connection.
    constexpr int kClients = 40, kRequests = 25;
    std::vector<std::unique_ptr<LineClient>> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.push_back(std::make_unique<LineClient>(server.Port()));
        ASSERT_TRUE(SignInAs(*clients.back(), "0"));
    }
    for (int c = 0; c < kClients; ++c) {
        std::string batch;
        for (int r = 0; r < kRequests; ++r) {
            // Request numbers are unique per client and request. The distance c + r leads to the
            // expected (c + r) × 1000 × 1.3 metres.
            batch += Encode(ClientMessage{DistanceRequest{c * 1000 + r, 1, 0, 0, double(c), double(r)}});
        }
        clients[c]->Write(batch);
    }
    for (int c = 0; c < kClients; ++c) {
        for (int r = 0; r < kRequests; ++r) {
            const auto answer = Answer(*clients[c]);
            ASSERT_TRUE(answer) << c << "/" << r;
            const auto& d = std::get<DistanceAnswer>(*answer);
            EXPECT_EQ(d.requestNo, c * 1000 + r);
            EXPECT_DOUBLE_EQ(d.metres, (c + r) * 1000 * 1.3);
        }
    }
}

// One client sends random and broken lines, over-long ones among them; the server drops them, keeps that
// client connected and goes on answering another.
TEST(QuickServerFuzzTest, RandomLinesAreDroppedAndOthersStillServed) {
    RunningServer server;
    LineClient noisy(server.Port());
    LineClient good(server.Port());
    ASSERT_TRUE(SignInAs(noisy, "0"));
    ASSERT_TRUE(SignInAs(good, "0"));
    std::mt19937 random(5001);
    const std::string valid = Encode(ClientMessage{DistanceRequest{1, 1, 0, 0, 1, 1}});
    for (int round = 0; round < 50; ++round) {
        std::string burst;
        for (int i = 0; i < 40; ++i) {
            // Each burst line starts as the valid request without its newline. It is then
            // scrambled, truncated, replaced by an over-long run of 'x', or turned into an unknown
            // kind.
            std::string line = valid.substr(0, valid.size() - 1);
            switch (random() % 4) {
            case 0:
                for (char& c : line) {
                    if (random() % 8 == 0) {
                        c = static_cast<char>(random() % 256);
                    }
                }
                break;
            case 1:
                line.resize(random() % line.size());
                break;
            case 2:
                line = std::string(QuickProtocol::kMaxLineBytes + random() % 5000, 'x');
                break;
            default:
                line = "{\"kind\":\"" + std::to_string(random()) + "\"}";
                break;
            }
            burst += line + "\n";
        }
        ASSERT_TRUE(noisy.Write(burst));
        // The good client's answer every round shows the noisy client's bursts never hold up other
        // connections.
        good.Write(Encode(ClientMessage{DistanceRequest{round, 1, 0, 0, 2, 0}}));
        const auto answer = Answer(good);
        ASSERT_TRUE(answer);
        EXPECT_EQ(std::get<DistanceAnswer>(*answer).requestNo, round);
    }
    // The noisy client is still served once its own lines are whole.
    ASSERT_TRUE(SignInAs(noisy, "0"));
    server.Stop();
    // 50 rounds of 40 lines make 2000 noisy lines, most of which must be refused.
    EXPECT_GT(server.Totals().dropped, 1000u);
    EXPECT_NE(server.Diagnostics().find("too long"), std::string::npos);
}

TEST(QuickServerTest, StopClosesEveryConnection) {
    RunningServer server;
    LineClient client(server.Port());
    ASSERT_TRUE(SignInAs(client, "0"));
    server.Stop();
    EXPECT_FALSE(client.ReadLine(std::chrono::milliseconds(1000)));
}

// A client that streams requests without reading its answers: another client is still served, the server
// holds a bounded amount for it, and the flooder itself is slowed down rather than cut off.
TEST(QuickServerTest, AFloodingClientIsHeldBackAndOthersAreServed) {
    // Runs once with immediate answers and once with delayed ones, since held answers pile up
    // differently in each case.
    for (const int delayMs : {0, 50}) {
        QuickServerOptions options;
        options.delay = std::chrono::milliseconds(delayMs);
        RunningServer server(options);
        LineClient flooding(server.Port());
        ASSERT_TRUE(SignInAs(flooding, "0"));
        // The flood is sized at 64 MiB.
        Flooder flood(flooding, 64u << 20);
        // Until the flood is in full swing: 8 MB out, or the flooder blocked on full buffers.
        for (std::size_t before = 0; flood.Written() < (8u << 20) && !flood.Failed();) {
            // The loop ends at 8 MiB written, on a failure, or once at least 1 MiB is out and the
            // count did not move over a 200 ms sleep. std::exchange returns the previous count, so
            // equality means the writer is stuck on full buffers.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::size_t now = flood.Written();
            if (now >= (1u << 20) && std::exchange(before, now) == now) {
                break;
            }
        }
        LineClient other(server.Port());
        EXPECT_TRUE(SignInAs(other, "1001")) << delayMs;
        other.Write(Encode(ClientMessage{DistanceRequest{77, 1, 0, 0, 1, 1}}));
        const auto answer = Answer(other);
        ASSERT_TRUE(answer) << delayMs;
        EXPECT_EQ(std::get<DistanceAnswer>(*answer).requestNo, 77);
        flood.Stop();
        // No failure means the server slowed the flooder down rather than closing its connection.
        EXPECT_FALSE(flood.Failed()) << delayMs;
        // The flooder's own answers still come once it stops writing.
        for (int i = 0; i < 100; ++i) {
            const auto own = Answer(flooding);
            ASSERT_TRUE(own) << delayMs << " " << i;
            EXPECT_GT(std::get<DistanceAnswer>(*own).requestNo, 0);
        }
        server.Stop();
        // Peak memory held for the flooder stays within twice the per-client cap.
        EXPECT_LE(server.Totals().peakHeldBytes, 2 * QuickServer::kMaxHeldBytes) << delayMs;
    }
}

// A client that half-closes after its requests still gets every answer, then the server closes.
TEST(QuickServerTest, AHalfClosedClientGetsItsAnswers) {
    for (const int delayMs : {0, 100}) {
        QuickServerOptions options;
        options.delay = std::chrono::milliseconds(delayMs);
        RunningServer server(options);
        LineClient client(server.Port());
        client.Write(Encode(ClientMessage{SignIn{"0", ""}}) +
                     Encode(ClientMessage{DistanceRequest{5, 1, 0, 0, 1, 1}}) +
                     Encode(ClientMessage{Ping{}}));
        ::shutdown(client.Fd(), SHUT_WR);
        // After the write side is shut down, answers are read until the server closes the
        // connection, or until the 3 s read timeout.
        std::set<std::size_t> kinds; // variant indexes of the answers
        while (const auto line = client.ReadLine()) {
            std::string error;
            const auto message = DecodeServer(*line, error);
            ASSERT_TRUE(message) << error;
            kinds.insert(message->index());
        }
        // These values exist only for their variant indexes.
        const ServerMessage signIn = SignInAnswer{}, distance = DistanceAnswer{}, pong = Pong{};
        EXPECT_EQ(kinds, (std::set<std::size_t>{signIn.index(), distance.index(), pong.index()})) << delayMs;
    }
}

// Out of file descriptors, a waiting connection is closed at once and the loop goes quiet, instead of
// polling the listener without end.
TEST(QuickServerTest, AtTheDescriptorLimitConnectionsAreShedAndTheServerIdles) {
    RunningServer server;
    {
        // A first diagnostics line before the limit: the sanitizers' first look at the stream opens files.
        LineClient warm(server.Port());
        warm.Write("garbage\n");
        ASSERT_TRUE(SignInAs(warm, "0"));
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    // The soft limit drops to 256 descriptors. The hard limit is kept, so the saved limit can be
    // restored.
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> held;
    // Descriptors are opened until the process runs out, leaving the server unable to accept.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        held.push_back(fd);
    }
    ASSERT_GE(held.size(), 1u);
    ::close(held.back()); // room for the client alone
    held.pop_back();
    int ready = 0;
    ssize_t got = -1;
    {
        LineClient client(server.Port());
        pollfd p{client.Fd(), POLLIN, 0};
        ready = poll(&p, 1, 3000); // closed by the server, not left waiting
        char byte;
        // A read of zero bytes is the orderly close the server makes when it sheds the waiting
        // connection.
        got = ready == 1 ? ::read(client.Fd(), &byte, 1) : -1;
        // Gives the server loop time at the limit, so the rounds counter would show any busy
        // polling.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    for (const int fd : held) {
        ::close(fd);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(got, 0);
    // With the limit restored, the server accepts and serves again.
    LineClient later(server.Port());
    EXPECT_TRUE(SignInAs(later, "0"));
    server.Stop();
    EXPECT_GE(server.Totals().shed, 1u);
    // Few rounds over the whole test show the loop slept instead of spinning on the listener.
    EXPECT_LT(server.Totals().rounds, 50u);
}

// One instance per database engine available in this build.
class ClerkKeyCheckTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(ClerkKeyCheckTest, ClerkNumbersAndTheCustomerKey) {
    TestDatabase db(GetParam());
    db.Exec(Catalog::KCommon,
            "CREATE TABLE Clerk (SID INT NOT NULL, ClerkNo INT NOT NULL, ClerkName_K TEXT NOT NULL);"
            "INSERT INTO Clerk (SID, ClerkNo, ClerkName_K) VALUES (1, 1001, '김상담'), (2, 1002, '이접수');");
    const auto common = db.Factory().OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(common);
    ClerkKeyCheck anyone(*common, false);
    ClerkKeyCheck clerksOnly(*common, true);
    // Each tuple gives a key, whether the permissive check accepts it, and whether the clerks-only
    // check does. "0" passes only the permissive one. Unknown, empty, non-numeric, negative,
    // over-long and SQL-like keys fail both.
    const std::vector<std::tuple<std::string, bool, bool>> cases = {
        {"1001", true, true},    {"1002", true, true},         {"1003", false, false},
        {"0", true, false},      {"", false, false},           {"10a1", false, false},
        {"-1001", false, false}, {"1234567890", false, false}, {"' OR 1=1 --", false, false},
    };
    for (const auto& [key, byAnyone, byClerksOnly] : cases) {
        EXPECT_EQ(anyone.Accepts(key), byAnyone) << key;
        EXPECT_EQ(clerksOnly.Accepts(key), byClerksOnly) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClerkKeyCheckTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());
