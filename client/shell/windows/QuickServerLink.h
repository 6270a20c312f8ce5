#pragma once

#include "IFRiderNotifier.h"
#include "IFRoadDistances.h"
#include "QuickLineBuffer.h"
#include "QuickProtocol.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

class IFClock;
class QTcpSocket;
class QTimer;

// The client's end of the link to the dispatch server: the quick-server control's five methods and two
// events over one TCP connection speaking QuickProtocol. Nothing here waits on the network: the host
// look-up, the connection and the answers arrive as socket signals and every wait is a timer.
//   method 2  Connect(address, port)         starts connecting
//   method 1  SignIn(key, extra)             non-zero when already signed in; otherwise starts signing in
//                                            (connecting first if need be) and the outcome comes as
//                                            signedIn / connectionState
//   method 11 IsConnected()                  non-zero while connected and signed in
//   method 7  RequestDistance(no, 1, points) the answer comes later as event 4
//   method 4  NotifyRider(key, v1, v2, stamp)
//   event 1   connectionState(state)         each change of IsConnected(), the first outcome included
//   event 4   distanceAnswer(no, value, metres)
// A server that cannot be reached is the ordinary disconnected state, and so is one that stops answering:
// while signed in the link pings the server after each quiet spell and drops the connection when the pong
// is late (TCP keepalive covers a peer that vanished). Bad lines from the server are dropped (and traced);
// the link carries on.
// Thread use: the thread that created it, except the IFRiderNotifier / IFRoadDistances calls, which any
// thread may make (they are passed to the link's thread).
class QuickServerLink : public QObject, public IFRiderNotifier, public IFRoadDistances {
    Q_OBJECT
public:
    // How long a connection attempt (the host look-up included) and an answer (the sign-in's, a ping's) may
    // take, and how long the link stays quiet before it pings the server.
    struct Waits {
        int connectMs = 1500;
        int answerMs = 2000;
        int heartbeatMs = 10000;
    };

    explicit QuickServerLink(const IFClock& clock, QObject* parent = nullptr);
    QuickServerLink(const IFClock& clock, Waits waits, QObject* parent = nullptr);
    ~QuickServerLink() override;

    void Connect(const QString& address, int32_t port);
    int16_t SignIn(const QString& key, const QString& extra);
    int16_t IsConnected() const;
    void RequestDistance(int32_t requestNo, int32_t flag, double x1, double y1, double x2, double y2);
    void NotifyRider(const QString& key, int32_t value1, int32_t value2, const QString& stamp);

    // IFRiderNotifier: the change notice of method 4 with the receipt number (0 when it does not fit in
    // 32 bits) and the leg, stamped with the clock's date and time. Rider "0" is never told.
    void NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) override;
    // IFRoadDistances: method 7 for a request, false while not connected. Answers go to the handler
    // (on the link's thread) as well as to distanceAnswer.
    bool RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) override;
    void SetAnswerHandler(AnswerHandler handler) override;

    // Lines from the server dropped as bad, for the logs and the tests.
    int DroppedLines() const { return m_dropped; }

signals:
    void connectionState(short state);
    // Each sign-in the server accepted (before the connectionState it may cause).
    void signedIn();
    void distanceAnswer(int requestNo, int value, double metres);

private:
    void StartConnecting();
    void OnConnected();
    void SendSignIn();
    void OnLate();
    void Ping();
    void OnReadyRead();
    void OnLine(std::string_view line);
    void SetState(bool up);
    void Send(const QuickProtocol::ClientMessage& message);
    bool OnLinkThread() const;

    const IFClock& m_clock;
    Waits m_waits;
    QTcpSocket* m_socket;
    QTimer* m_late;      // the pending connection or answer is overdue
    QTimer* m_heartbeat; // quiet for long enough: ping
    QString m_address;
    int32_t m_port = 0;
    QString m_key;
    QString m_extra;
    bool m_wantSignIn = false; // sign in as soon as connected
    bool m_awaitingSignIn = false;
    QuickLineBuffer m_lines;
    std::optional<bool> m_reported; // last state told through connectionState
    std::atomic<bool> m_up{false};
    std::mutex m_handlerMutex;
    AnswerHandler m_handler;
    int m_dropped = 0;
};
