#pragma once

#include "AppConfig.h"
#include "FrameNotices.h"
#include "FrameServices.h"
#include "IFPageFrame.h"
#include "LinkForwarder.h"

#include <QMainWindow>
#include <QPointer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CaptionBar;
class FareHistoryWriter;
class CParceloView;
class NoticePopup;
class NoticePopupList;
class QSplitter;
class QuickLinkMonitor;
class QuickServerLink;
class TaskPanel;
class TrayIcon;

// What the department/section chooser ended with.
enum class DepartSectionChoice { Chosen, Manage, Closed };

// The main frame: a fixed-size window with the task-panel menu on the left and, on the right, the caption
// bar over the view that shows one page of the page set at a time. It minimises into the tray, shows the
// pop-up notices and keeps its layout in the profile under "CommandBars". Pages reach it through Pages()
// (IFPageFrame); it owns the pages, the kept pop-up windows and the fare-history writer.
// Teardown: the quick-server link goes first, then every registered worker is joined, then the kept
// windows and the pages are destroyed, then the fare-history writer (bounded wait).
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
    // A worker thread the frame joins before it destroys any page (its join function).
    void AddThreadToJoin(std::function<void()> join);

    // What the pages and kept windows are handed.
    IFPageFrame& Pages();
    // Takes a kept pop-up window (created once, with the page set); one already there for `id` is
    // replaced. The frame destroys them after joining the workers, beside the pages.
    void AddKeptWindow(KeptWindowId id, QWidget* window);
    QWidget* GetKeptWindow(KeptWindowId id) const;
    FareHistoryWriter& FareHistory() { return *m_fareHistory; }
    // How long closing waits for pending fare-history writes before leaving them behind.
    static constexpr std::chrono::milliseconds kFareHistoryWait{3000};

    // The quick-server link: owned by the frame, which destroys it first when closing. Its connection
    // success calls OnQuickServerConnected(). `riders` and `distances` are the link's own services (either
    // may be null); the pages reach them through Pages() while the link lives.
    void SetQuickServerLink(std::unique_ptr<QObject> link, IFRiderNotifier* riders = nullptr,
                            IFRoadDistances* distances = nullptr);
    void OnQuickServerConnected();
    // Attaches `link` with the frame's link-state handling (notices, retries every `retryMs`), starts it
    // on the address and signs in with `userKey` without waiting; when the server accepts, the title
    // changes. While the server cannot be reached or refuses the key the link keeps retrying and the
    // client works without it.
    void StartQuickServerLink(std::unique_ptr<QuickServerLink> link, const QString& address, int32_t port,
                              const QString& userKey, int retryMs = 5000);
    // The link to `server` (see StartQuickServerLink); without a server no link is made and the status
    // area says once that ordering works without it. False when there is no link or it is not up yet.
    bool StartQuickServer(const std::optional<AppConfig::QuickServerTarget>& server, const QString& userKey,
                          int retryMs = 5000);
    static constexpr const char* kNoQuickServerText =
        "퀵 서버가 설정되어 있지 않습니다. 퀵 서버 연결 없이도 주문할 수 있습니다.";
    // The link's handling, or nullptr when no link was started.
    QuickLinkMonitor* QuickLink() const;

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
    class PageFrame;
    bool SwitchPage(int command, bool quietWhenMissing);
    void DropQuickServerLink();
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
    std::unique_ptr<PageFrame> m_pages;
    std::map<KeptWindowId, QPointer<QWidget>> m_keptWindows;
    std::unique_ptr<FareHistoryWriter> m_fareHistory;
    LinkForwarder m_link;
    std::unique_ptr<QObject> m_quickLink;
    std::function<DepartSectionChoice(QWidget*)> m_departSectionSelector;
    std::vector<std::function<void()>> m_threadsToJoin;
    bool m_layoutRestored = false;
    bool m_firstShow = true;
};
