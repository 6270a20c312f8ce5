/*
 * Runs the dispatch server as one poll loop over a stop pipe, the listener and each client socket.
 * A client is polled for input only while Reads allows it and for output only while it has unsent
 * bytes. Read bytes pass through its line buffer to OnLine, which answers into its out buffer or,
 * with a delay set, into the m_due heap; SendDue sends those that fall due. Accept and Close keep
 * m_clients (by socket) and m_socketOf (by id) in step, so an answer held for a closed client is
 * dropped.
 */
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
#include <optional>

namespace {
// How long the listener stays out of the poll set when even the spare descriptor could not shed a
// connection.
constexpr auto kListenerRest = std::chrono::milliseconds(100);

// A descriptor held in reserve, so that at the fd limit one can be freed for accept.
int OpenSpare() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}
} // namespace

QuickServer::QuickServer(QuickServerOptions options, IFQuickKeyCheck& keys, StraightKm straightKm,
                         std::ostream& riderLog, std::ostream& diagnostics)
    : m_options(std::move(options)), m_keys(keys), m_straightKm(std::move(straightKm)), m_riderLog(riderLog),
      m_diag(diagnostics) {
    int pipeFds[2];
    // Non-blocking, so Stop never blocks a signal handler; if the pipe fills, the extra byte is
    // just not written. On failure the ends stay -1 and Listen reports it.
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) == 0) {
        m_wakeRead = pipeFds[0];
        m_wakeWrite = pipeFds[1];
    }
    m_spareFd = OpenSpare();
}

QuickServer::~QuickServer() {
    for (auto& [fd, client] : m_clients) {
        ::close(fd);
    }
    for (int fd : {m_listenFd, m_wakeRead, m_wakeWrite, m_spareFd}) {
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
    // Reads back the bound port, which differs from the option when port 0 asked for any free one.
    getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    return true;
}

void QuickServer::Stop() {
    if (m_wakeWrite >= 0) {
        const char byte = 1;
        // One byte makes the read end readable, which Run takes as the stop; write is
        // async-signal-safe.
        [[maybe_unused]] const auto written = ::write(m_wakeWrite, &byte, 1);
    }
}

// Waits until the earliest held-back answer or the end of the listener's rest, rounded up and
// capped at 60 s; -1 waits without limit. Example: due in 2.3 ms gives 3; already past gives 0.
int QuickServer::PollTimeoutMs(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    if (!m_due.empty()) {
        next = m_due.top().when;
    }
    if (m_listenAfter > now) {
        next = next ? std::min(*next, m_listenAfter) : m_listenAfter;
    }
    if (!next) {
        return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    return wait < 0 ? 0 : static_cast<int>(std::min<int64_t>(wait, 60000));
}

bool QuickServer::Reads(const Client& client) const {
    // Back-pressure: a client is not read once it has half-closed, has more than kOutCap bytes
    // unsent or has kMaxDue answers held back.
    return !client.readClosed && client.out.size() <= kOutCap && client.due < kMaxDue;
}

void QuickServer::Run() {
    std::vector<pollfd> fds;
    std::vector<int> closing;
    for (;;) {
        fds.clear();
        fds.push_back({m_wakeRead, POLLIN, 0});
        // A negative descriptor is skipped by poll: the listener rests.
        fds.push_back({Clock::now() >= m_listenAfter ? m_listenFd : -1, POLLIN, 0});
        // Held-back answer bytes plus each client's unsent and partial-line bytes, for the peak
        // counter.
        std::size_t held = m_dueBytes;
        for (const auto& [fd, client] : m_clients) {
            const short events =
                static_cast<short>((Reads(client) ? POLLIN : 0) | (client.out.empty() ? 0 : POLLOUT));
            fds.push_back({fd, events, 0});
            held += client.out.size() + client.lines.Pending();
        }
        m_counts.peakHeldBytes = std::max(m_counts.peakHeldBytes, held);
        // On EINTR every revents is still zero, so the round only runs SendDue and repeats.
        const int ready = poll(fds.data(), fds.size(), PollTimeoutMs(Clock::now()));
        ++m_counts.rounds;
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
            bool keep = true;
            // A client polled for input is read on data, hang-up or error alike; ReadFrom's own
            // read then sees the end or the failure.
            if (fds[i].events & POLLIN) {
                keep = !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || ReadFrom(client);
            } else if (fds[i].revents & (POLLHUP | POLLERR)) {
                keep = false; // gone while not read: nobody is left to answer
            }
            // Answers go out at once; what the socket does not take waits for POLLOUT.
            keep = keep && (client.out.empty() || WriteTo(client));
            if (!keep || Done(client)) {
                closing.push_back(fds[i].fd);
            }
        }
        for (int fd : closing) {
            Close(fd);
        }
        SendDue(Clock::now());
    }
    // Answers still unsent or held back are abandoned.
    while (!m_clients.empty()) {
        Close(m_clients.begin()->first);
    }
    m_diag << "stopped: " << m_counts.signIns << " sign-ins (" << m_counts.refused << " refused), "
           << m_counts.distances << " distances, " << m_counts.riders << " rider notices, "
           << m_counts.dropped << " lines dropped" << std::endl;
}

void QuickServer::Accept() {
    for (;;) {
        // Takes every waiting connection until accept fails; EAGAIN ends the loop normally.
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Only running out of descriptors or memory leaves the connection waiting, which Shed
            // deals with.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                Shed();
            }
            return;
        }
        // Over maxClients the connection is accepted and closed at once rather than left pending.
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

void QuickServer::Shed() {
    // The waiting connection would keep the listener readable and poll spinning: take it on the spare
    // descriptor and close it, or, failing that, let the listener rest a moment.
    if (m_spareFd >= 0) {
        ::close(m_spareFd);
        m_spareFd = -1;
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            ++m_counts.shed;
            m_diag << "out of file descriptors; connection refused" << std::endl;
        }
        // The spare is reopened either way; if the accept still failed, the listener also rests
        // for kListenerRest.
        m_spareFd = OpenSpare();
        if (fd >= 0) {
            return;
        }
    }
    m_listenAfter = Clock::now() + kListenerRest;
}

bool QuickServer::ReadFrom(Client& client) {
    char buffer[16384];
    // At most four 16 KiB reads per round, and it stops early once Reads turns false, e.g. when
    // answers pass kOutCap mid-read; the rest waits in the kernel.
    for (std::size_t taken = 0; taken < kReadBudget && Reads(client);) {
        const ssize_t n = ::read(client.fd, buffer, sizeof buffer);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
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
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            client.readClosed = true; // half-closed: what is asked is still answered
            return true;
        }
        return false; // failed
    }
    return true;
}

bool QuickServer::WriteTo(Client& client) {
    while (!client.out.empty()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of SIGPIPE.
        const ssize_t n = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            client.out.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A full socket (EAGAIN) keeps the client, with the rest of out left for POLLOUT; a
            // zero send or any other error closes it.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

void QuickServer::Send(Client& client, const std::string& line) {
    client.out += line;
}

void QuickServer::OnLine(Client& client, std::string_view line) {
    // Blank lines, including a lone CR from CRLF endings, are ignored without counting as dropped.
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
        // Each sign-in replaces the last outcome, so a refused key signs out a client that was
        // signed in.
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
    // Pings are answered before the sign-in check, so they work signed in or not.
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
        // Example: a straight 2.5 km with detour factor 1.3 answers 3250 metres.
        const double metres = m_straightKm(request->x1, request->y1, request->x2, request->y2) * 1000.0 *
                              m_options.detourFactor;
        const std::string answer =
            QuickProtocol::Encode(QuickProtocol::DistanceAnswer{request->requestNo, request->flag, metres});
        if (m_options.delay.count() <= 0) {
            Send(client, answer);
        } else {
            ++client.due;
            // The record's own size is counted too; SendDue subtracts the same amount.
            m_dueBytes += answer.size() + sizeof(Due);
            m_due.push({Clock::now() + m_options.delay, client.id, answer});
        }
        return;
    }
    // Any decoded message that is none of the three above is taken as a rider notice.
    const auto& notice = std::get<QuickProtocol::RiderNotice>(*message);
    ++m_counts.riders;
    m_riderLog << "rider " << QuickProtocol::Excerpt(notice.key) << " value1 " << notice.value1 << " value2 "
               << notice.value2 << " stamp " << QuickProtocol::Excerpt(notice.stamp) << " client "
               << client.id << std::endl;
}

void QuickServer::SendDue(Clock::time_point now) {
    while (!m_due.empty() && m_due.top().when <= now) {
        const Due& due = m_due.top();
        m_dueBytes -= due.line.size() + sizeof(Due);
        if (auto it = m_socketOf.find(due.clientId); it != m_socketOf.end()) {
            Client& client = m_clients.at(it->second);
            --client.due;
            Send(client, due.line);
            // A failed write, or a half-closed client with nothing left, closes the connection;
            // the entry is popped here because continue skips the pop below.
            if (!WriteTo(client) || Done(client)) {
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
    // Dropping the id mapping makes SendDue discard answers still held for this client.
    m_socketOf.erase(it->second.id);
    m_clients.erase(it);
    ::close(fd);
}
