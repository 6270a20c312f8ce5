/*
 * Keeps a line-based TCP link to the quick server. Connect stores the address and connects, and
 * SignIn sends the key once connected. The link counts as up only after the server accepts the
 * sign-in. The single-shot m_late bounds each wait (connection, sign-in answer, ping answer) and
 * drops the connection when it fires. While the link is up, m_heartbeat sends a ping after a quiet
 * spell. Owners hear of changes only through connectionState, which is emitted when the up/down
 * state actually changes.
 */
#include "QuickServerLink.h"

#include "CvOldDateTime.h"
#include "IFClock.h"

#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtDebug>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <limits>

QuickServerLink::QuickServerLink(const IFClock& clock, QObject* parent)
    : QuickServerLink(clock, Waits{}, parent) {}

QuickServerLink::QuickServerLink(const IFClock& clock, Waits waits, QObject* parent)
    : QObject(parent), m_clock(clock), m_waits(waits), m_socket(new QTcpSocket(this)),
      m_late(new QTimer(this)), m_heartbeat(new QTimer(this)) {
    // LowDelay sends each short line at once instead of holding it back to batch it.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_late->setSingleShot(true);
    m_heartbeat->setSingleShot(true);
    connect(m_late, &QTimer::timeout, this, &QuickServerLink::OnLate);
    connect(m_heartbeat, &QTimer::timeout, this, &QuickServerLink::Ping);
    connect(m_socket, &QTcpSocket::connected, this, &QuickServerLink::OnConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &QuickServerLink::OnReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_late->stop();
        m_heartbeat->stop();
        m_awaitingSignIn = false;
        SetState(false);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // Errors while connected are left to the disconnected handler; this covers failures before
        // a connection exists, such as a refused connection.
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            m_late->stop();
            m_awaitingSignIn = false;
            SetState(false);
        }
    });
}

QuickServerLink::~QuickServerLink() {
    // No state change is told from here: the owner is going away.
    m_socket->disconnect(this);
    m_socket->abort();
}

bool QuickServerLink::OnLinkThread() const {
    return QThread::currentThread() == thread();
}

void QuickServerLink::Connect(const QString& address, int32_t port) {
    m_address = address;
    m_port = port;
    m_socket->abort();
    StartConnecting();
}

// Returns 0 without an address, 1 when already up, and otherwise 0 while the attempt goes on;
// QuickLinkMonitor stops retrying on non-zero.
int16_t QuickServerLink::SignIn(const QString& key, const QString& extra) {
    if (m_address.isEmpty()) {
        return 0;
    }
    if (IsConnected() != 0) {
        return 1;
    }
    m_key = key;
    m_extra = extra;
    m_wantSignIn = true;
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        StartConnecting();
        break;
    case QAbstractSocket::ConnectedState:
        // No second sign-in is sent while one is still waiting for its answer.
        if (!m_awaitingSignIn) {
            SendSignIn();
        }
        break;
    default: // looking up or connecting: the sign-in follows the connection
        break;
    }
    return 0;
}

void QuickServerLink::StartConnecting() {
    // A fresh buffer keeps a partial line from the previous connection from being joined to the
    // new data.
    m_lines = QuickLineBuffer();
    m_awaitingSignIn = false;
    m_heartbeat->stop();
    m_late->start(m_waits.connectMs);
    m_socket->connectToHost(m_address, static_cast<quint16>(m_port));
}

void QuickServerLink::OnConnected() {
    m_late->stop();
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    // Keepalive tells a vanished peer (a cut cable, a host gone) from a quiet one within half a minute.
    const int fd = static_cast<int>(m_socket->socketDescriptor());
    // The socket is dropped after 10 s of silence plus 3 unanswered probes 5 s apart: 10 + 3 × 5 =
    // 25 s.
    const int idle = 10, interval = 5, count = 3;
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
    if (m_wantSignIn) {
        SendSignIn();
    }
}

void QuickServerLink::SendSignIn() {
    m_awaitingSignIn = true;
    Send(QuickProtocol::SignIn{m_key.toStdString(), m_extra.toStdString()});
    m_late->start(m_waits.answerMs);
}

void QuickServerLink::Ping() {
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    Send(QuickProtocol::Ping{});
    // A running wait keeps its deadline, so a pending sign-in answer is not given more time by a
    // ping.
    if (!m_late->isActive()) {
        m_late->start(m_waits.answerMs);
    }
}

void QuickServerLink::OnLate() {
    const bool connecting = m_socket->state() != QAbstractSocket::ConnectedState;
    qWarning("quick-server link: %s %s:%d, dropping the connection",
             connecting ? "no connection to" : "no answer from", qPrintable(m_address), m_port);
    // Start afresh on the next attempt.
    m_awaitingSignIn = false;
    m_heartbeat->stop();
    m_socket->abort();
    // Even if abort also triggers the disconnected handler, m_reported lets SetState report the
    // drop only once.
    SetState(false);
}

int16_t QuickServerLink::IsConnected() const {
    // Both conditions are needed: an accepted sign-in and a socket that is still connected.
    return m_up && m_socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
}

void QuickServerLink::RequestDistance(int32_t requestNo, int32_t flag, double x1, double y1, double x2,
                                      double y2) {
    Send(QuickProtocol::DistanceRequest{requestNo, flag, x1, y1, x2, y2});
}

void QuickServerLink::NotifyRider(const QString& key, int32_t value1, int32_t value2, const QString& stamp) {
    Send(QuickProtocol::RiderNotice{key.toStdString(), value1, value2, stamp.toStdString()});
}

void QuickServerLink::NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) {
    if (riderNo.empty() || riderNo == "0") {
        return;
    }
    // Callable from any thread; the call re-posts itself to the link's thread, where the socket
    // lives.
    if (!OnLinkThread()) {
        QMetaObject::invokeMethod(
            this,
            [this, riderNo, receiptId, pathOrder] { NotifyRiderOfChange(riderNo, receiptId, pathOrder); },
            Qt::QueuedConnection);
        return;
    }
    const CvOldDateTime now = m_clock.Now();
    const std::string stamp = now.Format("%Y-%m-%d") + " " + now.Format("%H:%M:%S");
    // Receipt ids outside the int32 range are sent as 0; for example, 3000000000 becomes 0.
    const bool fits =
        receiptId >= std::numeric_limits<int32_t>::min() && receiptId <= std::numeric_limits<int32_t>::max();
    NotifyRider(QString::fromStdString(riderNo), fits ? static_cast<int32_t>(receiptId) : 0, pathOrder,
                QString::fromStdString(stamp));
}

bool QuickServerLink::RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) {
    if (!m_up) {
        return false;
    }
    // From another thread the send is posted and true is returned; the posted Send quietly drops
    // it if the socket has gone.
    if (!OnLinkThread()) {
        QMetaObject::invokeMethod(
            this, [this, requestNo, x1, y1, x2, y2] { RequestDistance(requestNo, 1, x1, y1, x2, y2); },
            Qt::QueuedConnection);
        return true;
    }
    RequestDistance(requestNo, 1, x1, y1, x2, y2);
    return true;
}

void QuickServerLink::SetAnswerHandler(AnswerHandler handler) {
    // The mutex guards the handler; OnLine copies it under the lock and calls it outside, so the
    // handler can replace itself.
    std::lock_guard lock(m_handlerMutex);
    m_handler = std::move(handler);
}

void QuickServerLink::Send(const QuickProtocol::ClientMessage& message) {
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const std::string line = QuickProtocol::Encode(message);
    m_socket->write(line.data(), static_cast<qint64>(line.size()));
    m_socket->flush();
}

void QuickServerLink::OnReadyRead() {
    const QByteArray bytes = m_socket->readAll();
    // Anything from the server shows it alive; only the sign-in's own answer ends its wait.
    if (!m_awaitingSignIn) {
        m_late->stop();
    }
    if (m_up) {
        m_heartbeat->start(m_waits.heartbeatMs);
    }
    m_lines.Feed(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        [this](std::string_view line) { OnLine(line); },
        [this](std::size_t length) {
            ++m_dropped;
            qWarning("quick-server link: a line of %zu bytes dropped (too long)", length);
        });
}

void QuickServerLink::OnLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    std::string error;
    const auto message = QuickProtocol::DecodeServer(line, error);
    if (!message) {
        ++m_dropped;
        qWarning("quick-server link: %s: %s", error.c_str(), QuickProtocol::Excerpt(line).c_str());
        return;
    }
    // A rejected answer ends the wait and reports down but keeps the socket open; an accepted one
    // emits signedIn before connectionState(1).
    if (const auto* answer = std::get_if<QuickProtocol::SignInAnswer>(&*message)) {
        m_awaitingSignIn = false;
        m_late->stop();
        if (answer->accepted) {
            m_heartbeat->start(m_waits.heartbeatMs);
            m_up = true;
            emit signedIn();
        }
        SetState(answer->accepted);
        return;
    }
    if (std::holds_alternative<QuickProtocol::Pong>(*message)) {
        return;
    }
    // Any message that is neither a sign-in answer nor a pong is taken as a distance answer.
    const auto& distance = std::get<QuickProtocol::DistanceAnswer>(*message);
    AnswerHandler handler;
    {
        std::lock_guard lock(m_handlerMutex);
        handler = m_handler;
    }
    if (handler) {
        handler(distance.requestNo, distance.metres);
    }
    emit distanceAnswer(distance.requestNo, distance.value, distance.metres);
}

void QuickServerLink::SetState(bool up) {
    m_up = up;
    // For example, OnLate followed by the socket's disconnected handler gives a single
    // connectionState(0).
    if (m_reported == up) {
        return;
    }
    m_reported = up;
    emit connectionState(up ? 1 : 0);
}
