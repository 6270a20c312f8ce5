#pragma once

#include "QuickLineBuffer.h"
#include "QuickProtocol.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

// Decides whether a sign-in key is accepted.
// Called on the server's thread.
class IFQuickKeyCheck {
public:
    virtual ~IFQuickKeyCheck() = default;
    virtual bool Accepts(const std::string& key) = 0;
};

struct QuickServerOptions {
    std::string listen = "127.0.0.1";
    int port = 5001; // 0: any free port (Port() tells which)
    double detourFactor = 1.3;
    std::chrono::milliseconds delay{0};
    std::size_t maxClients = 4096;
};

// The dispatch server: accepts many clients on one TCP port, answers sign-ins through the key check and
// distance requests with the straight-line distance between the points times the detour factor (after the
// delay), answers pings, and writes each rider notice as one line to the rider log. Bad lines are
// reported on the diagnostics stream and dropped; the client stays connected. One poll loop, one thread.
// Fairness: each client is read for at most kReadBudget bytes per round, and not at all while its
// unsent answers or held-back answers are over their caps, so a client that floods without reading holds
// at most about kMaxHeldBytes here and cannot delay the others. Out of file descriptors, a waiting
// connection is accepted on a spare descriptor and closed at once rather than left to wake the loop. A
// client that half-closes still gets its answers before the connection is closed.
// Thread use: Listen and Run on one thread; Stop from any thread or a signal handler.
class QuickServer {
public:
    // Straight-line distance in km between two points in 1/360000 degree.
    using StraightKm = std::function<double(double x1, double y1, double x2, double y2)>;

    QuickServer(QuickServerOptions options, IFQuickKeyCheck& keys, StraightKm straightKm,
                std::ostream& riderLog, std::ostream& diagnostics);
    ~QuickServer();
    QuickServer(const QuickServer&) = delete;
    QuickServer& operator=(const QuickServer&) = delete;

    // Binds and listens; false with the reason.
    bool Listen(std::string& error);
    int Port() const { return m_port; }
    // Serves until Stop(); closes every connection before it returns.
    void Run();
    // Async-signal-safe.
    void Stop();

    static constexpr std::size_t kReadBudget = 64 * 1024;
    static constexpr std::size_t kOutCap = 64 * 1024;
    static constexpr std::size_t kMaxDue = 1024;
    // What one client can make the server hold: unsent answers up to the cap plus those of one budget's
    // requests, held-back answers likewise (at most ~100 bytes each with their bookkeeping), a line.
    static constexpr std::size_t kMaxHeldBytes =
        kOutCap + kReadBudget + (kMaxDue + kReadBudget / 16) * 128 + QuickProtocol::kMaxLineBytes;

    // Counters for the logs and the tests (the server's thread, or after Run returned).
    struct Counts {
        uint64_t signIns = 0, refused = 0, distances = 0, riders = 0, dropped = 0;
        uint64_t rounds = 0;           // poll rounds
        uint64_t shed = 0;             // connections closed unserved for want of descriptors
        std::size_t peakHeldBytes = 0; // most answer bytes held for all clients at once
    };
    const Counts& Totals() const { return m_counts; }

private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        int fd = -1;
        uint64_t id = 0;
        bool signedIn = false;
        bool readClosed = false; // the client half-closed: answer, then close
        std::size_t due = 0;     // its held-back answers
        QuickLineBuffer lines;
        std::string out;
    };
    struct Due {
        Clock::time_point when;
        uint64_t clientId;
        std::string line;
        bool operator>(const Due& other) const { return when > other.when; }
    };

    void Accept();
    void Shed();
    bool Reads(const Client& client) const;
    bool Done(const Client& client) const {
        return client.readClosed && client.out.empty() && client.due == 0;
    }
    bool ReadFrom(Client& client); // false: close it
    bool WriteTo(Client& client);  // false: close it
    void OnLine(Client& client, std::string_view line);
    void Send(Client& client, const std::string& line);
    void SendDue(Clock::time_point now);
    void Close(int fd);
    int PollTimeoutMs(Clock::time_point now) const;

    QuickServerOptions m_options;
    IFQuickKeyCheck& m_keys;
    StraightKm m_straightKm;
    std::ostream& m_riderLog;
    std::ostream& m_diag;
    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    int m_port = 0;
    int m_spareFd = -1;                // given up to accept (and shed) a connection at the fd limit
    Clock::time_point m_listenAfter{}; // the listener rests until then when even that failed
    std::size_t m_dueBytes = 0;
    uint64_t m_nextId = 1;
    std::map<int, Client> m_clients;    // by socket
    std::map<uint64_t, int> m_socketOf; // client id -> socket
    std::priority_queue<Due, std::vector<Due>, std::greater<>> m_due;
    Counts m_counts;
};
