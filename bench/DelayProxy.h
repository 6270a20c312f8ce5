#pragma once

// A delaying TCP proxy for benchmarks: listens on 127.0.0.1 (a free port) and forwards every connection
// to a target, holding each chunk for half the chosen round trip in each direction, so that a client on
// loopback sees the waits of a server across the country. Chunks keep flowing while earlier ones wait
// (the delay is a latency, not a bandwidth limit). It stops by itself: in its destructor, and after
// `lifetime` whatever happens.
// Thread use: construct and destroy on one thread; it runs threads of its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class DelayProxy {
public:
    using Clock = std::chrono::steady_clock;

    DelayProxy(std::string targetHost, uint16_t targetPort, std::chrono::microseconds roundTrip,
               std::chrono::seconds lifetime = std::chrono::seconds(1800))
        : m_host(std::move(targetHost)), m_targetPort(targetPort), m_oneWay(roundTrip / 2),
          m_deadline(Clock::now() + lifetime) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(m_listener, 64) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            close(m_listener);
            throw std::runtime_error("the delay proxy cannot listen on 127.0.0.1");
        }
        m_port = ntohs(addr.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }

    ~DelayProxy() {
        m_stop = true;
        m_acceptor.join();
        std::lock_guard lock(m_mutex);
        for (auto& pipe : m_pipes) {
            pipe->Stop();
        }
        m_pipes.clear();
    }

    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    uint16_t Port() const { return m_port; }
    // Round trips so far: every time a client speaks again after the server answered (or first).
    int64_t RoundTrips() const { return m_turns.load(); }

private:
    // One direction of one connection: a reader queues chunks, a writer sends each when it is due.
    class Pipe {
    public:
        // `turn` counts chunks of the client that follow the server's: only the upstream pipe passes it.
        Pipe(int from, int to, std::chrono::microseconds delay, std::atomic<int>* lastSide, int side,
             std::atomic<int64_t>* turns)
            : m_from(from), m_to(to), m_delay(delay), m_lastSide(lastSide), m_side(side), m_turns(turns) {
            m_reader = std::thread([this] { Read(); });
            m_writer = std::thread([this] { Write(); });
        }
        void Stop() {
            {
                std::lock_guard lock(m_mutex);
                m_stop = true;
            }
            m_changed.notify_all();
            shutdown(m_from, SHUT_RDWR);
            shutdown(m_to, SHUT_RDWR);
            m_reader.join();
            m_writer.join();
        }

    private:
        void Read() {
            std::vector<char> buffer(64 * 1024);
            for (;;) {
                ssize_t n = recv(m_from, buffer.data(), buffer.size(), 0);
                if (n > 0 && m_lastSide->exchange(m_side) != m_side && m_turns) {
                    ++*m_turns;
                }
                std::lock_guard lock(m_mutex);
                if (n <= 0 || m_stop) {
                    m_eof = true;
                    m_changed.notify_all();
                    return;
                }
                m_chunks.push_back(
                    {Clock::now() + m_delay, std::string(buffer.data(), static_cast<size_t>(n))});
                m_changed.notify_all();
            }
        }
        void Write() {
            std::unique_lock lock(m_mutex);
            for (;;) {
                m_changed.wait(lock, [&] { return m_stop || m_eof || !m_chunks.empty(); });
                if (m_stop) {
                    return;
                }
                if (m_chunks.empty()) { // the other side closed and everything was passed on
                    shutdown(m_to, SHUT_WR);
                    return;
                }
                const Clock::time_point due = m_chunks.front().due;
                if (m_changed.wait_until(lock, due, [&] { return m_stop.load(); })) {
                    return;
                }
                std::string data = std::move(m_chunks.front().data);
                m_chunks.pop_front();
                lock.unlock();
                for (size_t sent = 0; sent < data.size();) {
                    ssize_t n = send(m_to, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) {
                        break;
                    }
                    sent += static_cast<size_t>(n);
                }
                lock.lock();
            }
        }

        struct Chunk {
            Clock::time_point due;
            std::string data;
        };
        int m_from;
        int m_to;
        std::chrono::microseconds m_delay;
        std::atomic<int>* m_lastSide;
        int m_side;
        std::atomic<int64_t>* m_turns;
        std::mutex m_mutex;
        std::condition_variable m_changed;
        std::deque<Chunk> m_chunks;
        std::atomic<bool> m_stop{false};
        bool m_eof = false;
        std::thread m_reader;
        std::thread m_writer;
    };

    // Both directions of one connection; closes its sockets when stopped.
    class Link {
    public:
        Link(int client, int server, std::chrono::microseconds delay, std::atomic<int64_t>* turns)
            : m_client(client), m_server(server), m_up(client, server, delay, &m_lastSide, 1, turns),
              m_down(server, client, delay, &m_lastSide, 2, nullptr) {}
        void Stop() {
            m_up.Stop();
            m_down.Stop();
            close(m_client);
            close(m_server);
        }

    private:
        int m_client;
        int m_server;
        std::atomic<int> m_lastSide{0};
        Pipe m_up;
        Pipe m_down;
    };

    void Accept() {
        while (!m_stop && Clock::now() < m_deadline) {
            pollfd p{m_listener, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                continue;
            }
            int client = accept(m_listener, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            int server = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_port = htons(m_targetPort);
            inet_pton(AF_INET, m_host.c_str(), &addr.sin_addr);
            if (connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
                close(client);
                close(server);
                continue;
            }
            int one = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard lock(m_mutex);
            m_pipes.push_back(std::make_unique<Link>(client, server, m_oneWay, &m_turns));
        }
        close(m_listener);
        // Past its lifetime the proxy cuts its connections too.
        if (!m_stop) {
            std::lock_guard lock(m_mutex);
            for (auto& pipe : m_pipes) {
                pipe->Stop();
            }
            m_pipes.clear();
        }
    }

    std::string m_host;
    uint16_t m_targetPort;
    std::chrono::microseconds m_oneWay;
    Clock::time_point m_deadline;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int64_t> m_turns{0};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<std::unique_ptr<Link>> m_pipes;
};
