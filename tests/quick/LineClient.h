/*
 * Connects to a server on the loopback address, sends whole byte strings and hands back what it
 * receives one newline-terminated line at a time. Bytes read past a newline stay in m_buffer, so
 * the next ReadLine returns them whether lines arrived together in one read or split across
 * several.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

// A blocking TCP client that writes raw bytes and reads lines, for talking to the server in tests and
// benchmarks.
// Thread use: one thread at a time.
class LineClient {
public:
    explicit LineClient(int port) {
        // If socket() fails, m_fd stays negative and the connect below fails too, so Connected()
        // reports false.
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        // Nagle's algorithm is switched off, so short request lines leave at once instead of
        // waiting behind unacknowledged data. This keeps round trips in the tests fast.
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The port is truncated to 16 bits by the cast above, so an out-of-range number quietly
        // names some other port.
        m_connected = connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~LineClient() { ::close(m_fd); }
    LineClient(const LineClient&) = delete;
    LineClient& operator=(const LineClient&) = delete;

    bool Connected() const { return m_connected; }
    // send may accept only part of the buffer, so the loop resends the rest. On an error or a zero
    // return it gives up with false, and an unknown prefix may already have gone out. MSG_NOSIGNAL
    // turns a peer that has closed into an error return rather than a SIGPIPE.
    bool Write(const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The next line without "\n"; nullopt on timeout or when the server closed.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
        // The deadline is fixed once for the whole call, so several short reads together still end
        // within the timeout rather than each poll getting a fresh one.
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // A line already in the buffer is returned before any read, so lines that came in one
            // chunk are served without waiting.
            if (const auto newline = m_buffer.find('\n'); newline != std::string::npos) {
                std::string line = m_buffer.substr(0, newline);
                m_buffer.erase(0, newline + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                    .count();
            pollfd p{m_fd, POLLIN, 0};
            // A poll result of zero (timeout) or below (error, including an interrupting signal)
            // ends the call with nullopt.
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
                return std::nullopt;
            }
            char chunk[4096];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            // A zero read means the peer closed. A partial line still in m_buffer is then never
            // returned.
            if (n <= 0) {
                return std::nullopt;
            }
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Exposed so tests can poll or half-close the socket directly.
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
    bool m_connected = false;
    // Received bytes not yet returned, possibly ending in an incomplete line.
    std::string m_buffer;
};
