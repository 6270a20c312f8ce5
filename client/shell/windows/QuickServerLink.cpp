#include "QuickServerLink.h"

#include "CvOldDateTime.h"
#include "IFClock.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <QtDebug>

#include <limits>

QuickServerLink::QuickServerLink(const IFClock& clock, QObject* parent)
    : QuickServerLink(clock, Waits{}, parent) {}

QuickServerLink::QuickServerLink(const IFClock& clock, Waits waits, QObject* parent)
    : QObject(parent), m_clock(clock), m_waits(waits), m_socket(new QTcpSocket(this)) {
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &QuickServerLink::OnReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { SetState(false); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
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

int16_t QuickServerLink::SignIn(const QString& key, const QString& extra) {
    if (m_address.isEmpty()) {
        return 0;
    }
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        StartConnecting();
    }
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        // One bounded wait per connection attempt: a server that neither answers nor refuses (a lost
        // route) must not stall the caller on every retry while the attempt runs on in the background.
        const bool wait = !m_attemptWaited;
        m_attemptWaited = true;
        if (!wait || !m_socket->waitForConnected(m_waits.connectMs)) {
            SetState(false);
            return 0;
        }
    }
    m_signInAnswer.reset();
    Send(QuickProtocol::SignIn{key.toStdString(), extra.toStdString()});
    QDeadlineTimer deadline(m_waits.answerMs);
    // readyRead runs inside the wait and reads the answer.
    while (!m_signInAnswer && m_socket->state() == QAbstractSocket::ConnectedState &&
           !deadline.hasExpired()) {
        m_socket->waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
    const bool accepted = m_signInAnswer.value_or(false);
    if (!m_signInAnswer) {
        // No answer in time: start afresh on the next attempt.
        m_socket->abort();
    }
    SetState(accepted && m_socket->state() == QAbstractSocket::ConnectedState);
    return m_up ? 1 : 0;
}

void QuickServerLink::StartConnecting() {
    m_lines = QuickLineBuffer();
    m_attemptWaited = false;
    m_socket->connectToHost(m_address, static_cast<quint16>(m_port));
}

int16_t QuickServerLink::IsConnected() const {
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
    if (!OnLinkThread()) {
        QMetaObject::invokeMethod(
            this,
            [this, riderNo, receiptId, pathOrder] { NotifyRiderOfChange(riderNo, receiptId, pathOrder); },
            Qt::QueuedConnection);
        return;
    }
    const CvOldDateTime now = m_clock.Now();
    const std::string stamp = now.Format("%Y-%m-%d") + " " + now.Format("%H:%M:%S");
    const bool fits =
        receiptId >= std::numeric_limits<int32_t>::min() && receiptId <= std::numeric_limits<int32_t>::max();
    NotifyRider(QString::fromStdString(riderNo), fits ? static_cast<int32_t>(receiptId) : 0, pathOrder,
                QString::fromStdString(stamp));
}

bool QuickServerLink::RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) {
    if (!m_up) {
        return false;
    }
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
    if (const auto* answer = std::get_if<QuickProtocol::SignInAnswer>(&*message)) {
        m_signInAnswer = answer->accepted;
        return;
    }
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
    if (m_reported == up) {
        return;
    }
    m_reported = up;
    emit connectionState(up ? 1 : 0);
}
