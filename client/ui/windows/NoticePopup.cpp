/*
 * A short notice window in the bottom-right corner of a screen, and the list that keeps only one
 * of them up. Start places the notice, fades its opacity from 0 to 1 over kFadeMs and starts the
 * stay timer. When the timer ends or the notice is clicked, FadeOut fades it to 0 and then calls
 * Remove. Remove emits removed() once, guarded by m_removed, which the destructor also checks, and
 * then closes the window, which deletes it. NoticePopupList holds its notices through QPointer, so
 * a deleted notice reads as null, and it removes every shown notice before it shows a new one.
 */
#include "NoticePopup.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kTop = 6;
constexpr int kRight = 8;
constexpr int kCornerMargin = 4;
const QColor kKindColor(200, 0, 0);
const QColor kSubjectColor(128, 128, 0);
} // namespace

NoticePopup::NoticePopup(const QString& kind, const QString& subject, const QString& message,
                         const QSize& size, int durationMs, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_kind(kind),
      m_subject(subject), m_message(message), m_durationMs(durationMs), m_stay(new QTimer(this)),
      m_fade(new QPropertyAnimation(this, "windowOpacity", this)) {
    // The notice appears without taking focus away from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    m_stay->setSingleShot(true);
    // A negative duration counts as 0, so the fade-out starts as soon as the event loop runs after
    // Start.
    m_stay->setInterval(std::max(durationMs, 0));
    connect(m_stay, &QTimer::timeout, this, &NoticePopup::FadeOut);
}

NoticePopup::~NoticePopup() {
    if (!m_removed) {
        m_removed = true;
        emit removed();
    }
}

void NoticePopup::Start(QWidget* anchor) {
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // The notice ends kCornerMargin pixels inside the available area. For example, with area
        // right 1919 and width 300, x is 1919 - 300 + 1 - 4 = 1616, so the right edge is at 1915.
        move(area.right() - width() + 1 - kCornerMargin, area.bottom() - height() + 1 - kCornerMargin);
    }
    // The window is shown fully transparent, so the fade-in starts from nothing and not from a
    // frame painted at full opacity.
    setWindowOpacity(0.0);
    show();
    m_fade->stop();
    m_fade->setDuration(kFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
    m_stay->start();
}

void NoticePopup::FadeOut() {
    m_fade->stop();
    m_fade->setDuration(kFadeMs);
    // The fade-out starts from the current opacity, so a click during the fade-in fades out
    // smoothly from that point.
    m_fade->setStartValue(windowOpacity());
    m_fade->setEndValue(0.0);
    // Dropping earlier finished connections keeps Remove connected only once when FadeOut runs
    // again, for example after a second click.
    disconnect(m_fade, &QPropertyAnimation::finished, this, nullptr);
    connect(m_fade, &QPropertyAnimation::finished, this, &NoticePopup::Remove);
    m_fade->start();
}

void NoticePopup::Remove() {
    // The timer and the animation stop first, so neither one can start FadeOut or Remove on a
    // notice that is already closing.
    m_stay->stop();
    m_fade->stop();
    if (!m_removed) {
        m_removed = true;
        emit removed();
    }
    close(); // deletes the notice
}

QRect NoticePopup::KindRect() const {
    const int line = fontMetrics().height();
    // With a font height of 16 and a width of 300, the kind line is (26, 6, 266, 16).
    return {kTextLeft, kTop, width() - kTextLeft - kRight, line};
}

QRect NoticePopup::SubjectRect() const {
    const QRect kind = KindRect();
    return {kTextLeft, kind.bottom() + 1, kind.width(), kind.height()};
}

QRect NoticePopup::MessageRect() const {
    const QRect subject = SubjectRect();
    // Continuing that example, the subject line is at y 22 to 37 and the message starts at 40. In
    // a notice 100 pixels high, the message gets 100 - 37 - 6 = 57 pixels; it never gets less than
    // 0.
    return {kTextLeft, subject.bottom() + 3, subject.width(), std::max(height() - subject.bottom() - 6, 0)};
}

void NoticePopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(rect().topLeft(), rect().bottomLeft());
    background.setColorAt(0.0, QColor(255, 255, 255));
    background.setColorAt(1.0, QColor(214, 226, 241));
    painter.fillRect(rect(), background);
    painter.setPen(QColor(101, 147, 207));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kKindColor);
    painter.drawText(KindRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_kind);
    painter.setFont(font());
    painter.setPen(kSubjectColor);
    painter.drawText(SubjectRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_subject);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(MessageRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_message);
}

void NoticePopup::mousePressEvent(QMouseEvent*) {
    // A click fades the notice out instead of removing it at once.
    FadeOut();
}

NoticePopupList::NoticePopupList(QWidget* anchor, QObject* parent) : QObject(parent), m_anchor(anchor) {}

NoticePopupList::~NoticePopupList() {
    // The notices have no parent widget, so the list closes them itself when it goes.
    RemoveAll();
}

NoticePopup* NoticePopupList::Show(const QString& kind, const QString& subject, const QString& message,
                                   const QSize& size, int durationMs) {
    RemoveAll();
    // The notice is a top-level window without a parent. It deletes itself when closed, and the
    // QPointer in m_shown then turns null.
    auto* popup = new NoticePopup(kind, subject, message, size, durationMs);
    m_shown.append(popup);
    popup->Start(m_anchor);
    return popup;
}

void NoticePopupList::RemoveAll() {
    // The list is emptied before any Remove runs, so code that handles removed() and calls back
    // into the list sees it empty.
    const auto shown = std::exchange(m_shown, {});
    for (const QPointer<NoticePopup>& popup : shown) {
        if (popup) {
            popup->Remove();
        }
    }
}

int NoticePopupList::GetCount() const {
    int count = 0;
    for (const QPointer<NoticePopup>& popup : m_shown) {
        // A notice that has been removed is hidden even before it is deleted, so it no longer
        // counts.
        count += popup && popup->isVisible() ? 1 : 0;
    }
    return count;
}

NoticePopup* NoticePopupList::GetCurrent() const {
    for (const QPointer<NoticePopup>& popup : m_shown) {
        if (popup && popup->isVisible()) {
            return popup;
        }
    }
    return nullptr;
}
