#pragma once

#include "LineClient.h"
#include "QuickProtocol.h"

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

// A client of the dispatch server gone wrong: on a thread of its own it writes distance requests as fast as
// the socket takes them and never reads, until `bytes` are out or it is told to stop.
// Thread use: the thread that made it.
class Flooder {
public:
    Flooder(LineClient& client, std::size_t bytes) : m_client(client) {
        m_thread = std::thread([this, bytes] {
            std::string batch;
            for (int32_t no = 1; batch.size() < 256 * 1024; ++no) {
                batch += QuickProtocol::Encode(
                    QuickProtocol::ClientMessage{QuickProtocol::DistanceRequest{no, 1, 0, 0, 1, 1}});
            }
            std::size_t offset = 0;
            while (!m_stop && m_written < bytes) {
                const ssize_t n = ::send(m_client.Fd(), batch.data() + offset, batch.size() - offset,
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    m_written += static_cast<std::size_t>(n);
                    offset = (offset + static_cast<std::size_t>(n)) % batch.size();
                } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    pollfd p{m_client.Fd(), POLLOUT, 0};
                    poll(&p, 1, 10);
                } else {
                    m_failed = true;
                    return;
                }
            }
        });
    }
    ~Flooder() { Stop(); }
    void Stop() {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    std::size_t Written() const { return m_written; }
    bool Failed() const { return m_failed; }

private:
    LineClient& m_client;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_written{0};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};
