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
// five attempts out of six. It owns the link, so destroying it ends the link.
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

    // Starts connecting (method 2) and signs in with `userKey`; true when the server accepted it.
    bool Start(const QString& address, int32_t port, const QString& userKey);

    QuickServerLink& Link() { return *m_link; }
    // Failed attempts since the last notice cycle began (0..5).
    int32_t ReconnectCount() const { return m_count; }
    bool Retrying() const { return m_timer.isActive(); }

    // The posted link-state message (non-zero = connected) and one tick of the retry timer.
    void OnLinkState(short state);
    void OnTick();

private:
    bool SignIn();
    void StopRetrying();

    std::unique_ptr<QuickServerLink> m_link;
    NoticeFn m_notice;
    QString m_userKey;
    QTimer m_timer;
    int32_t m_count = 0;
};
