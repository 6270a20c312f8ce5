#include "QuickLinkMonitor.h"

#include "NoticePopup.h"
#include "QuickServerLink.h"

#include <utility>

FrameNotice QuickLinkMonitor::SignedInNotice() {
    return FrameNotices::QuickLink("시스템", "통신상태", "가람솔물류 특송 시스템 연결");
}
FrameNotice QuickLinkMonitor::ConnectedNotice() {
    return FrameNotices::QuickLink("이벤트", "통신상태", "가람솔물류 시스템 연결 성공");
}
FrameNotice QuickLinkMonitor::DisconnectedNotice() {
    return FrameNotices::QuickLink("이벤트", "통신상태", "가람솔물류 시스템 연결 해제");
}
FrameNotice QuickLinkMonitor::RetryNotice() {
    return FrameNotices::QuickLink("시스템", "퀵서버연결시도",
                                   "퀵 서버와의 연결이 끊어져있습니다. 다시 시도합니다.");
}

QuickLinkMonitor::QuickLinkMonitor(std::unique_ptr<QuickServerLink> link, NoticeFn notice, int retryMs,
                                   QObject* parent)
    : QObject(parent), m_link(std::move(link)), m_notice(std::move(notice)) {
    m_timer.setInterval(retryMs);
    connect(&m_timer, &QTimer::timeout, this, &QuickLinkMonitor::OnTick);
    m_held.setSingleShot(true);
    m_held.setInterval(DisconnectedNotice().durationMs + NoticePopup::kFadeMs);
    connect(&m_held, &QTimer::timeout, this, [this] {
        if (std::exchange(m_retryHeld, false) && Retrying()) {
            m_notice(RetryNotice());
        }
    });
    connect(m_link.get(), &QuickServerLink::signedIn, this, &QuickLinkMonitor::OnSignedIn);
    // Posted, so a change is handled after whatever the frame is doing when it happens.
    connect(m_link.get(), &QuickServerLink::connectionState, this, &QuickLinkMonitor::OnLinkState,
            Qt::QueuedConnection);
}

QuickLinkMonitor::~QuickLinkMonitor() {
    m_timer.stop();
    m_held.stop();
    m_link.reset();
}

void QuickLinkMonitor::Start(const QString& address, int32_t port, const QString& userKey) {
    m_userKey = userKey;
    m_link->Connect(address, port);
    m_link->SignIn(m_userKey, QString());
}

void QuickLinkMonitor::OnSignedIn() {
    m_notice(SignedInNotice());
    emit signedIn();
}

void QuickLinkMonitor::StopRetrying() {
    m_timer.stop();
    m_count = 0;
}

void QuickLinkMonitor::ShowRetryNotice() {
    if (m_held.isActive()) {
        m_retryHeld = true;
        return;
    }
    m_notice(RetryNotice());
}

void QuickLinkMonitor::OnLinkState(short state) {
    if (state != 0) {
        m_notice(ConnectedNotice());
        // Also the outcome of a retry's sign-in, which ends the retries as a successful tick does.
        StopRetrying();
        m_held.stop();
        m_retryHeld = false;
        return;
    }
    m_notice(DisconnectedNotice());
    m_held.start();
    m_retryHeld = false;
    m_count = 0;
    m_timer.start();
    OnTick();
}

void QuickLinkMonitor::OnTick() {
    // A new attempt starts here; its outcome comes as the link's events.
    if (m_link->IsConnected() != 0 || m_link->SignIn(m_userKey, QString()) != 0) {
        StopRetrying();
        return;
    }
    // Attempts go on without end; the user hears of five in every six.
    if (m_count > 4) {
        m_count = 0;
        return;
    }
    ShowRetryNotice();
    ++m_count;
}
