#include "QuickServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// A client that does not read its answers is cut off rather than buffered without end.
constexpr std::size_t kMaxOutBytes = 1 << 20;
} // namespace

QuickServer::QuickServer(QuickServerOptions options, IFQuickKeyCheck& keys, StraightKm straightKm,
                         std::ostream& riderLog, std::ostream& diagnostics)
    : m_options(std::move(options)), m_keys(keys), m_straightKm(std::move(straightKm)), m_riderLog(riderLog),
      m_diag(diagnostics) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        m_wakeRead = pipeFds[0];
        m_wakeWrite = pipeFds[1];
    }
}

QuickServer::~QuickServer() {
    for (auto& [fd, client] : m_clients) {
        ::close(fd);
    }
    for (int fd : {m_listenFd, m_wakeRead, m_wakeWrite}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool QuickServer::Listen(std::string& error) {
    if (m_wakeRead < 0) {
        error = "cannot create the stop pipe";
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_options.port));
    if (m_options.port < 0 || m_options.port > 65535 ||
        inet_pton(AF_INET, m_options.listen.c_str(), &address.sin_addr) != 1) {
        error = "not an IPv4 address and port: " + m_options.listen + ":" + std::to_string(m_options.port);
        return false;
    }
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int one = 1;
    if (m_listenFd < 0 || setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 ||
        bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listenFd, SOMAXCONN) != 0) {
        error = "cannot listen on " + m_options.listen + ":" + std::to_string(m_options.port) + ": " +
                std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof address;
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    return true;
}

void QuickServer::Stop() {
    if (m_wakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(m_wakeWrite, &byte, 1);
    }
}

int QuickServer::PollTimeoutMs(Clock::time_point now) const {
    if (m_due.empty()) {
        return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_due.top().when - now).count();
    return wait < 0 ? 0 : static_cast<int>(std::min<int64_t>(wait, 60000));
}

void QuickServer::Run() {
    std::vector<pollfd> fds;
    std::vector<int> closing;
    for (;;) {
        fds.clear();
        fds.push_back({m_wakeRead, POLLIN, 0});
        fds.push_back({m_listenFd, POLLIN, 0});
        for (const auto& [fd, client] : m_clients) {
            fds.push_back({fd, static_cast<short>(POLLIN | (client.out.empty() ? 0 : POLLOUT)), 0});
        }
        const int ready = poll(fds.data(), fds.size(), PollTimeoutMs(Clock::now()));
        if (ready < 0 && errno != EINTR) {
            m_diag << "poll failed: " << std::strerror(errno) << std::endl;
            break;
        }
        if (fds[0].revents & POLLIN) {
            break;
        }
        if (fds[1].revents & POLLIN) {
            Accept();
        }
        closing.clear();
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) {
                continue;
            }
            auto it = m_clients.find(fds[i].fd);
            if (it == m_clients.end()) {
                continue;
            }
            Client& client = it->second;
            bool keep = !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || ReadFrom(client);
            // Answers go out at once; what the socket does not take waits for POLLOUT.
            keep = keep && (client.out.empty() || WriteTo(client));
            if (!keep) {
                closing.push_back(fds[i].fd);
            }
        }
        for (int fd : closing) {
            Close(fd);
        }
        SendDue(Clock::now());
    }
    while (!m_clients.empty()) {
        Close(m_clients.begin()->first);
    }
    m_diag << "stopped: " << m_counts.signIns << " sign-ins (" << m_counts.refused << " refused), "
           << m_counts.distances << " distances, " << m_counts.riders << " rider notices, "
           << m_counts.dropped << " lines dropped" << std::endl;
}

void QuickServer::Accept() {
    for (;;) {
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        if (m_clients.size() >= m_options.maxClients) {
            m_diag << "too many clients; connection refused" << std::endl;
            ::close(fd);
            continue;
        }
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Client& client = m_clients[fd];
        client.fd = fd;
        client.id = m_nextId++;
        m_socketOf[client.id] = fd;
    }
}

bool QuickServer::ReadFrom(Client& client) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(client.fd, buffer, sizeof buffer);
        if (n > 0) {
            client.lines.Feed(
                std::string_view(buffer, static_cast<std::size_t>(n)),
                [&](std::string_view line) { OnLine(client, line); },
                [&](std::size_t bytes) {
                    ++m_counts.dropped;
                    m_diag << "client " << client.id << ": line of " << bytes << " bytes dropped (too long)"
                           << std::endl;
                });
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return client.out.size() <= kMaxOutBytes;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return false; // closed or failed
    }
}

bool QuickServer::WriteTo(Client& client) {
    while (!client.out.empty()) {
        const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.out.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

void QuickServer::Send(Client& client, const std::string& line) {
    client.out += line;
}

void QuickServer::OnLine(Client& client, std::string_view line) {
    if (line.empty() || line == "\r") {
        return;
    }
    std::string error;
    const auto message = QuickProtocol::DecodeClient(line, error);
    if (!message) {
        ++m_counts.dropped;
        m_diag << "client " << client.id << ": " << error << ": " << QuickProtocol::Excerpt(line)
               << std::endl;
        return;
    }
    if (const auto* signIn = std::get_if<QuickProtocol::SignIn>(&*message)) {
        client.signedIn = m_keys.Accepts(signIn->key);
        ++m_counts.signIns;
        if (!client.signedIn) {
            ++m_counts.refused;
            m_diag << "client " << client.id << ": sign-in refused for key \""
                   << QuickProtocol::Excerpt(signIn->key) << "\"" << std::endl;
        }
        Send(client, QuickProtocol::Encode(QuickProtocol::SignInAnswer{client.signedIn}));
        return;
    }
    if (std::holds_alternative<QuickProtocol::Ping>(*message)) {
        Send(client, QuickProtocol::Encode(QuickProtocol::Pong{}));
        return;
    }
    if (!client.signedIn) {
        ++m_counts.dropped;
        m_diag << "client " << client.id << ": not signed in: " << QuickProtocol::Excerpt(line) << std::endl;
        return;
    }
    if (const auto* request = std::get_if<QuickProtocol::DistanceRequest>(&*message)) {
        ++m_counts.distances;
        const double metres = m_straightKm(request->x1, request->y1, request->x2, request->y2) * 1000.0 *
                              m_options.detourFactor;
        const std::string answer =
            QuickProtocol::Encode(QuickProtocol::DistanceAnswer{request->requestNo, request->flag, metres});
        if (m_options.delay.count() <= 0) {
            Send(client, answer);
        } else {
            m_due.push({Clock::now() + m_options.delay, client.id, answer});
        }
        return;
    }
    const auto& notice = std::get<QuickProtocol::RiderNotice>(*message);
    ++m_counts.riders;
    m_riderLog << "rider " << QuickProtocol::Excerpt(notice.key) << " value1 " << notice.value1 << " value2 "
               << notice.value2 << " stamp " << QuickProtocol::Excerpt(notice.stamp) << " client "
               << client.id << std::endl;
}

void QuickServer::SendDue(Clock::time_point now) {
    while (!m_due.empty() && m_due.top().when <= now) {
        const Due& due = m_due.top();
        if (auto it = m_socketOf.find(due.clientId); it != m_socketOf.end()) {
            Client& client = m_clients.at(it->second);
            Send(client, due.line);
            if (!WriteTo(client)) {
                m_due.pop();
                Close(client.fd);
                continue;
            }
        }
        m_due.pop();
    }
}

void QuickServer::Close(int fd) {
    auto it = m_clients.find(fd);
    if (it == m_clients.end()) {
        return;
    }
    m_socketOf.erase(it->second.id);
    m_clients.erase(it);
    ::close(fd);
}
