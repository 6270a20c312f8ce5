/*
 * Wraps a QSystemTrayIcon with a menu owned here and a QPointer to the window it hides and shows.
 * The first menu item added becomes the default, which a double-click on the icon triggers. With
 * minimise-to-tray on, an event filter on the window turns a minimise into hiding plus an optional
 * balloon, deferred to the next event-loop turn. m_inTray records that the window was hidden this
 * way, and Toggle uses it.
 */
#include "TrayIcon.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

// The menu has no parent widget and is owned by m_menu; the tray icon is a child of this object,
// so Qt deletes it.
TrayIcon::TrayIcon(QWidget* window, const QIcon& icon, const QString& tooltip, QObject* parent)
    : QObject(parent), m_window(window), m_menu(std::make_unique<QMenu>()),
      m_tray(new QSystemTrayIcon(icon, this)) {
    m_tray->setToolTip(tooltip);
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) {
            RunDefaultItem();
        }
    });
}

// The menu is detached first because m_menu frees it before the child tray icon is deleted; the
// filter is removed only if the window still exists.
TrayIcon::~TrayIcon() {
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_tray->setContextMenu(nullptr);
}

bool TrayIcon::Create() {
    if (!IsTrayAvailable()) {
        return false;
    }
    m_tray->show();
    return true;
}

bool TrayIcon::IsTrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QAction* TrayIcon::AddMenuItem(const QString& caption, std::function<void()> action) {
    QAction* item = m_menu->addAction(caption);
    connect(item, &QAction::triggered, this, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    // Only the first item added becomes the default, the one a double-click runs.
    if (m_menu->actions().size() == 1) {
        m_menu->setDefaultAction(item);
    }
    return item;
}

void TrayIcon::RunDefaultItem() {
    if (QAction* item = m_menu->defaultAction()) {
        item->trigger();
    }
}

void TrayIcon::ShowBalloon(const QString& title, const QString& text, int milliseconds) {
    if (m_tray->isVisible() && QSystemTrayIcon::supportsMessages()) {
        m_tray->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
    }
}

void TrayIcon::SetMinimiseBalloon(const QString& title, const QString& text, int milliseconds) {
    m_balloonTitle = title;
    m_balloonText = text;
    m_balloonMs = milliseconds;
}

void TrayIcon::SetMinimiseToTray(bool enabled) {
    m_minimiseToTray = enabled;
    if (!m_window) {
        return;
    }
    if (enabled) {
        m_window->installEventFilter(this);
    } else {
        m_window->removeEventFilter(this);
    }
}

void TrayIcon::MinimiseToTray() {
    if (!m_window) {
        return;
    }
    // Without a visible tray icon the window is minimised as usual instead of hidden.
    if (!IsTrayAvailable() || !m_tray->isVisible()) {
        m_window->showMinimized();
        return;
    }
    m_inTray = true;
    m_window->hide();
    if (!m_balloonTitle.isEmpty()) {
        ShowBalloon(m_balloonTitle, m_balloonText, m_balloonMs);
    }
}

void TrayIcon::RestoreFromTray() {
    if (!m_window) {
        return;
    }
    m_inTray = false;
    // Clears only the minimised bit, so a window that was maximised comes back maximised.
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TrayIcon::Toggle() {
    // Restores when hidden into the tray or hidden or minimised by other means; otherwise
    // minimises to the tray.
    if (m_inTray || (m_window && (m_window->isHidden() || m_window->isMinimized()))) {
        RestoreFromTray();
    } else {
        MinimiseToTray();
    }
}

QString TrayIcon::GetTooltip() const {
    return m_tray->toolTip();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // The deferred call checks again because the window may have been restored in between; the
    // event is always passed on.
    if (watched == m_window && event->type() == QEvent::WindowStateChange && m_minimiseToTray &&
        m_window->isMinimized() && IsTrayAvailable() && m_tray->isVisible()) {
        // Hiding inside the state change confuses some window managers: do it right after.
        QTimer::singleShot(0, this, [this] {
            if (m_window && m_window->isMinimized()) {
                MinimiseToTray();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}
