#pragma once

#include "FrameNotices.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QuickServerLink;

// The main frame's side of the quick-server link: it starts the link and signs in, turns the link's
// connection events into notices, and while the link is down retries every 5 seconds, with a notice on
// five attempts out of six. A drop's notice stays for its whole time: retry notices wait until it is
// gone. It owns the link, so destroying it ends the link.
// User-interface thread only.
class QuickLinkMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 5000;
    using NoticeFn = std::function<void(const FrameNotice&)>;

    static FrameNotice SignedInNotice();
    static FrameNotice ConnectedNotice();
    static FrameNotice DisconnectedNotice();
    static FrameNotice RetryNotice();

    QuickLinkMonitor(std::unique_ptr<QuickServerLink> link, NoticeFn notice, int retryMs = kRetryMs,
                     QObject* parent = nullptr);
    ~QuickLinkMonitor() override;

    // Starts connecting (method 2) and signing in with `userKey`; the outcome comes as signedIn or as the
    // link's first disconnected state.
    void Start(const QString& address, int32_t port, const QString& userKey);

    QuickServerLink& Link() { return *m_link; }
    // Failed attempts since the last notice cycle began (0..5).
    int32_t ReconnectCount() const { return m_count; }
    bool Retrying() const { return m_timer.isActive(); }

    // The posted link-state message (non-zero = connected) and one tick of the retry timer.
    void OnLinkState(short state);
    void OnTick();

signals:
    // The server accepted the sign-in (at the start or on a retry).
    void signedIn();

private:
    void OnSignedIn();
    void ShowRetryNotice();
    void StopRetrying();

    std::unique_ptr<QuickServerLink> m_link;
    NoticeFn m_notice;
    QString m_userKey;
    QTimer m_timer;
    QTimer m_held; // the drop notice is still up; a retry notice waits for its end
    bool m_retryHeld = false;
    int32_t m_count = 0;
};
