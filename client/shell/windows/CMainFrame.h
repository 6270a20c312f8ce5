#pragma once

#include "FrameNotices.h"
#include "FrameServices.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class CaptionBar;
class CParceloView;
class NoticePopup;
class NoticePopupList;
class QSplitter;
class TaskPanel;
class TrayIcon;

// What the department/section chooser ended with.
enum class DepartSectionChoice { Chosen, Manage, Closed };

// The main frame: a fixed-size window with the task-panel menu on the left and, on the right, the caption
// bar over the view that shows one page of the page set at a time. It minimises into the tray, shows the
// pop-up notices and keeps its layout in the profile under "CommandBars".
// User-interface thread only.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 700;
    static constexpr const char* kTrayTooltip = "가람솔물류 특송 미니클라이언트";
    static constexpr const char* kConnectedTitle = "가람솔물류 미니 1.011";

    explicit CMainFrame(FrameServices& services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Switches the page by command number; false when nothing changed (an unknown command, or a page
    // that is not in the set, both answered with "메뉴가 없습니다").
    bool ShowPage(int command);
    // The New order page at start-up: when the set has none yet the view stays empty, without a message.
    void ShowStartPage();

    // A click on a menu item: the caption bar takes the item's caption, the order being entered is
    // cleared, then the item's command is shown.
    void OnMenuItem(int command, const QString& caption);

    // The tray menu's items.
    void ToggleTray();
    void NewOrderFromTray();
    void OrderStateFromTray();

    NoticePopup* ShowNotice(const FrameNotice& notice);

    // The department/section chooser run before the New order page for a member without them.
    void SetDepartSectionSelector(std::function<DepartSectionChoice(QWidget* parent)> selector);
    // A worker thread the frame must wait for before the shared data goes (its join function).
    void AddThreadToJoin(std::function<void()> join);

    // The quick-server link: owned by the frame, which destroys it first when closing. Its connection
    // success calls OnQuickServerConnected().
    void SetQuickServerLink(std::unique_ptr<QObject> link);
    void OnQuickServerConnected();

    // Shows and raises the window, also out of the tray (a second start asks for this).
    void BringToFront();

    FrameServices& Services() { return m_services; }
    TaskPanel* GetTaskPanel() const { return m_taskPanel; }
    CaptionBar* GetCaptionBar() const { return m_caption; }
    CParceloView* GetView() const { return m_view; }
    TrayIcon* GetTray() const { return m_tray; }
    NoticePopupList* GetNotices() const { return m_notices; }
    QSplitter* GetSplitter() const { return m_split; }

signals:
    // The frame accepted its close: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool SwitchPage(int command, bool quietWhenMissing);
    void ClearOrder();
    void BuildMenu();
    void BuildTray();
    void SaveLayout();
    void RestoreLayout();

    FrameServices& m_services;
    QSplitter* m_split;
    TaskPanel* m_taskPanel;
    QSplitter* m_rightSplit;
    CaptionBar* m_caption;
    CParceloView* m_view;
    TrayIcon* m_tray = nullptr;
    NoticePopupList* m_notices;
    std::unique_ptr<QObject> m_quickLink;
    std::function<DepartSectionChoice(QWidget*)> m_departSectionSelector;
    std::vector<std::function<void()>> m_threadsToJoin;
    bool m_layoutRestored = false;
    bool m_firstShow = true;
};
