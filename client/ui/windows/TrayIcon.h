#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The frame's tray icon: a tooltip, a right-click menu whose first item is the default (a double-click
// on the icon runs it), balloon tips, and hiding the window into the tray and back. Where the desktop
// has no tray, minimising leaves the window minimised as usual. User-interface thread only.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QWidget* window, const QIcon& icon, const QString& tooltip, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon; false when the desktop has no tray.
    bool Create();
    bool IsTrayAvailable() const;

    QAction* AddMenuItem(const QString& caption, std::function<void()> action);
    QMenu* GetMenu() const { return m_menu.get(); }
    // Runs the default (first) menu item.
    void RunDefaultItem();

    void ShowBalloon(const QString& title, const QString& text, int milliseconds);

    // Minimising the window (its button or MinimiseToTray()) hides it into the tray and shows this
    // balloon; an empty title shows none.
    void SetMinimiseBalloon(const QString& title, const QString& text, int milliseconds);
    void SetMinimiseToTray(bool enabled);

    void MinimiseToTray();
    void RestoreFromTray();
    // Between the tray and the screen.
    void Toggle();
    bool IsInTray() const { return m_inTray; }

    QString GetTooltip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_tray;
    QString m_balloonTitle;
    QString m_balloonText;
    int m_balloonMs = 10000;
    bool m_minimiseToTray = false;
    bool m_inTray = false;
};
