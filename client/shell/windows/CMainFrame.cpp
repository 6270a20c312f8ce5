/*
 * Builds the main window that holds the menu panel, caption bar and page view, and the adapter
 * through which pages reach it. The constructor lays out two splitters, fills the menu, creates
 * the tray icon and restores the saved layout. Menu clicks, tray items and the page interface all
 * end in SwitchPage. The quick-server link is held as a plain QObject while m_link forwards its
 * rider and distance services to the pages, and it is detached before the link is destroyed. The
 * destructor runs teardown in a fixed order so no worker outlives what it touches.
 */
#include "CMainFrame.h"

#include "CParceloView.h"
#include "CaptionBar.h"
#include "FareHistoryWriter.h"
#include "IFMessenger.h"
#include "LoginInfo.h"
#include "NoticePopup.h"
#include "PageCommands.h"
#include "ProfileSettings.h"
#include "QuickLinkMonitor.h"
#include "QuickServerLink.h"
#include "SessionFactory.h"
#include "ShellIcons.h"
#include "TaskPanel.h"
#include "TrayIcon.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QStatusBar>

namespace {
constexpr const char* kLayoutGroup = "CommandBars";
constexpr const char* kBalloonTitle = "가람솔물류 미니 클라이언트";
constexpr const char* kBalloonText = "언제든지 빠른접수가 가능한\n가람솔물류 미니 클라이언트";
constexpr int kBalloonMs = 10000;

// Builds the QString from pointer and length, so a view that is not null-terminated converts
// correctly.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
} // namespace

// The frame as its pages see it.
class CMainFrame::PageFrame final : public IFPageFrame {
public:
    // Holds only a reference and forwards each call, so it must not outlive the frame, which owns
    // it through m_pages.
    explicit PageFrame(CMainFrame& frame) : m_frame(frame) {}

    FrameServices& Services() override { return m_frame.m_services; }
    void ShowNotice(const FrameNotice& notice) override { m_frame.ShowNotice(notice); }
    bool ShowPage(int command) override { return m_frame.ShowPage(command); }
    QWidget* KeptWindow(KeptWindowId id) override { return m_frame.GetKeptWindow(id); }
    // Both services are the frame's own LinkForwarder rather than the link itself, so a reference
    // a page keeps stays valid when the link is replaced or dropped.
    IFRiderNotifier& Riders() override { return m_frame.m_link; }
    IFRoadDistances& RoadDistances() override { return m_frame.m_link; }
    FareHistoryWriter& FareHistory() override { return *m_frame.m_fareHistory; }
    void JoinBeforeTeardown(std::function<void()> join) override { m_frame.AddThreadToJoin(std::move(join)); }

private:
    CMainFrame& m_frame;
};

// Members are built in declaration order, which this list follows: m_split exists before the task
// panel and the right splitter take it as parent. Widgets parented here are destroyed by Qt with
// the window.
CMainFrame::CMainFrame(FrameServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_split(new QSplitter(Qt::Horizontal, this)),
      m_taskPanel(new TaskPanel(m_split)), m_rightSplit(new QSplitter(Qt::Vertical, m_split)),
      m_caption(new CaptionBar(m_rightSplit)), m_view(new CParceloView(m_rightSplit)),
      m_notices(new NoticePopupList(this, this)), m_pages(std::make_unique<PageFrame>(*this)),
      m_fareHistory(std::make_unique<FareHistoryWriter>(services.sessions.Factory())) {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QStringLiteral("Parcelo"));
    setWindowIcon(ShellIcons::AppIcon());
    // Caption, system menu and minimise box: no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, kHeight);

    m_split->setObjectName(QStringLiteral("frameSplitter"));
    m_split->setChildrenCollapsible(false);
    m_rightSplit->setChildrenCollapsible(false);
    m_rightSplit->setHandleWidth(1);
    m_caption->setFixedHeight(CaptionBar::kHeight);
    m_split->addWidget(m_taskPanel);
    m_split->addWidget(m_rightSplit);
    m_split->setStretchFactor(1, 1);
    m_rightSplit->setStretchFactor(1, 1);
    setCentralWidget(m_split);
    // The menu side gets a seventh of the width, 1100 / 7 = 157 pixels, and the view 943;
    // RestoreLayout, run after, may replace these sizes.
    m_split->setSizes({kWidth / 7, kWidth - kWidth / 7});

    BuildMenu();
    BuildTray();
    RestoreLayout();
}

CMainFrame::~CMainFrame() {
    // The notices and the link go before anything they could refer to; closeEvent already did
    // both, and repeating them here covers a frame destroyed without a close event.
    m_notices->RemoveAll();
    DropQuickServerLink();
    // Workers first: they may still touch a page, a kept window or a shared object.
    for (auto& join : m_threadsToJoin) {
        join();
    }
    m_threadsToJoin.clear();
    // delete on the QPointer's data does nothing when the window was already destroyed elsewhere,
    // since the pointer has become null then.
    for (auto& [id, window] : m_keptWindows) {
        delete window.data();
    }
    m_keptWindows.clear();
    // Pages go after the kept windows, and the fare-history writer last, because the pages'
    // receipt stores were handed it; Shutdown waits at most kFareHistoryWait (3000 ms).
    m_view->DestroyPages();
    m_fareHistory->Shutdown(kFareHistoryWait);
}

void CMainFrame::BuildMenu() {
    m_taskPanel->SetIconSize(QSize(32, 32));
    // The layout depends on company membership, and each link carries its command number, which
    // OnMenuItem later passes to ShowPage.
    const auto& layout = MenuLayout(m_services.login.IsCompanyMember());
    for (const MenuGroup& group : layout) {
        const int index = m_taskPanel->AddGroup(Text(group.caption));
        for (const MenuItem& item : group.items) {
            m_taskPanel->AddLink(index, item.command, Text(item.caption), ShellIcons::MenuIcon(item.command));
        }
    }
    // Only the first group opens; with an empty layout no group is touched.
    if (m_taskPanel->GetGroupCount() > 0) {
        m_taskPanel->SetGroupExpanded(0, true);
    }
    connect(m_taskPanel, &TaskPanel::linkClicked, this,
            [this](int id, const QString& caption) { OnMenuItem(id, caption); });
}

void CMainFrame::BuildTray() {
    m_tray = new TrayIcon(this, ShellIcons::TrayIcon(), QString::fromUtf8(kTrayTooltip), this);
    m_tray->AddMenuItem(QStringLiteral("최소화/최대화"), [this] { ToggleTray(); });
    m_tray->AddMenuItem(QStringLiteral("새로운 주문하기"), [this] { NewOrderFromTray(); });
    m_tray->AddMenuItem(QStringLiteral("주문현황 보기"), [this] { OrderStateFromTray(); });
    m_tray->AddMenuItem(QStringLiteral("종료하기"), [this] { close(); });
    m_tray->SetMinimiseBalloon(QString::fromUtf8(kBalloonTitle), QString::fromUtf8(kBalloonText), kBalloonMs);
    m_tray->SetMinimiseToTray(true);
    // Without a tray on this desktop the window simply minimises as usual.
    m_tray->Create();
}

void CMainFrame::ClearOrder() {
    // Goes through IFPageFrame::ClearOrder, which also emits orderReplaced so pages showing the
    // order refill.
    m_pages->ClearOrder();
}

bool CMainFrame::ShowPage(int command) {
    return SwitchPage(command, false);
}

void CMainFrame::ShowStartPage() {
    // Quiet, so a page set without New order leaves the view empty and shows no message.
    SwitchPage(PageCommand::NewOrder, true);
}

bool CMainFrame::SwitchPage(int command, bool quietWhenMissing) {
    // An unknown command gives no PageId, and a known one whose page is not in the view's set
    // fails as well; both show kNoMenuText unless quiet, and the current page stays visible
    // because nothing has been hidden yet.
    const std::optional<PageId> page = PageForCommand(command);
    if (!page || !m_view->HasPage(*page)) {
        if (!quietWhenMissing) {
            m_services.messenger.Ok(Text(kNoMenuText));
        }
        return false;
    }
    // Pages are hidden before the chooser runs, so the chooser opens over an empty view.
    m_view->HideAllPages();
    // The chooser runs only for New order, for a login that needs a department/section, and only
    // when one was set. Manage switches to the Departments page with the same quiet flag; Chosen
    // and Closed both go on to New order.
    if (*page == PageId::NewOrder && m_services.login.NeedsDepartSection() && m_departSectionSelector) {
        m_caption->SetCaption(Text(kDepartSectionCaption));
        if (m_departSectionSelector(this) == DepartSectionChoice::Manage) {
            return SwitchPage(PageCommand::Departments, quietWhenMissing);
        }
    }
    // Every page names itself, also when shown from the tray or at start-up rather than from the menu.
    const std::string caption = *page == PageId::NewOrder
                                    ? std::string(kNewOrderCaption)
                                    : PageCaption(command, m_services.login.IsCompanyMember());
    // An empty caption leaves the caption bar as it was, so on a menu click the item's caption set
    // by OnMenuItem stays.
    if (!caption.empty()) {
        m_caption->SetCaption(Text(caption));
    }
    m_view->ShowPage(*page);
    m_rightSplit->refresh();
    m_split->refresh();
    return true;
}

void CMainFrame::OnMenuItem(int command, const QString& caption) {
    // The caption is set first so it survives when PageCaption is empty. The order is cleared
    // before the switch, so the page opens on an empty order, and it stays cleared even when the
    // command fails.
    m_caption->SetCaption(caption);
    ClearOrder();
    ShowPage(command);
}

void CMainFrame::ToggleTray() {
    m_tray->Toggle();
}

void CMainFrame::NewOrderFromTray() {
    // Restoring first makes the window visible before the page switch and any message it may show.
    m_tray->RestoreFromTray();
    ClearOrder();
    ShowPage(PageCommand::NewOrder);
}

void CMainFrame::OrderStateFromTray() {
    m_tray->RestoreFromTray();
    // Unlike the new-order item, this keeps the order being entered.
    ShowPage(PageCommand::OrderState);
}

NoticePopup* CMainFrame::ShowNotice(const FrameNotice& notice) {
    return m_notices->Show(Text(notice.kind), Text(notice.subject), Text(notice.message),
                           QSize(notice.width, notice.height), notice.durationMs);
}

void CMainFrame::SetDepartSectionSelector(std::function<DepartSectionChoice(QWidget*)> selector) {
    m_departSectionSelector = std::move(selector);
}

void CMainFrame::AddThreadToJoin(std::function<void()> join) {
    m_threadsToJoin.push_back(std::move(join));
}

IFPageFrame& CMainFrame::Pages() {
    return *m_pages;
}

void CMainFrame::AddKeptWindow(KeptWindowId id, QWidget* window) {
    // operator[] makes an empty slot for a new id. A different window already there is deleted;
    // registering the same window again keeps it.
    QPointer<QWidget>& slot = m_keptWindows[id];
    if (slot && slot != window) {
        delete slot.data();
    }
    slot = window;
}

QWidget* CMainFrame::GetKeptWindow(KeptWindowId id) const {
    const auto it = m_keptWindows.find(id);
    // The QPointer turns null when the window is destroyed elsewhere, so this then returns
    // nullptr, as for an id never registered.
    return it == m_keptWindows.end() ? nullptr : it->second.data();
}

void CMainFrame::SetQuickServerLink(std::unique_ptr<QObject> link, IFRiderNotifier* riders,
                                    IFRoadDistances* distances) {
    // DropQuickServerLink detaches the forwarder before it destroys the old link, so pages never
    // reach a destroyed link through it.
    DropQuickServerLink();
    m_quickLink = std::move(link);
    m_link.Attach(riders, distances);
}

void CMainFrame::DropQuickServerLink() {
    m_link.Detach();
    m_quickLink.reset();
}

void CMainFrame::StartQuickServerLink(std::unique_ptr<QuickServerLink> link, const QString& address,
                                      int32_t port, const QString& userKey, int retryMs) {
    // The raw pointer is taken before the link moves into the monitor, which owns it from then on;
    // the same object serves as both rider notifier and road distances.
    QuickServerLink* raw = link.get();
    auto monitor = std::make_unique<QuickLinkMonitor>(
        std::move(link), [this](const FrameNotice& notice) { ShowNotice(notice); }, retryMs);
    QuickLinkMonitor* started = monitor.get();
    // Connected before Start, so a sign-in reported while Start runs still reaches
    // OnQuickServerConnected.
    connect(started, &QuickLinkMonitor::signedIn, this, &CMainFrame::OnQuickServerConnected);
    SetQuickServerLink(std::move(monitor), raw, raw);
    started->Start(address, port, userKey);
}

bool CMainFrame::StartQuickServer(const std::optional<AppConfig::QuickServerTarget>& server,
                                  const QString& userKey, int retryMs) {
    if (!server) {
        statusBar()->showMessage(QString::fromUtf8(kNoQuickServerText));
        return false;
    }
    StartQuickServerLink(std::make_unique<QuickServerLink>(m_services.clock),
                         QString::fromStdString(server->address), server->port, userKey, retryMs);
    // Start does not wait for the connection, so this reports only the link's state at this
    // moment. QuickLink() is non-null here because the monitor was just set.
    return QuickLink()->Link().IsConnected() != 0;
}

QuickLinkMonitor* CMainFrame::QuickLink() const {
    // qobject_cast gives nullptr when no link is set or the one set through SetQuickServerLink is
    // not a QuickLinkMonitor.
    return qobject_cast<QuickLinkMonitor*>(m_quickLink.get());
}

void CMainFrame::OnQuickServerConnected() {
    setWindowTitle(QString::fromUtf8(kConnectedTitle));
}

void CMainFrame::BringToFront() {
    // A window in the tray, hidden or minimised is brought back by the tray; only a window already
    // on screen is raised and activated.
    if (m_tray->IsInTray() || isHidden() || isMinimized()) {
        m_tray->RestoreFromTray();
        return;
    }
    raise();
    activateWindow();
}

void CMainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // On the first show without a restored splitter state the split is redone from the actual
    // width, 157 and 943 at 1100 pixels; later shows keep what the user set.
    if (m_firstShow && !m_layoutRestored) {
        m_split->setSizes({width() / 7, width() - width() / 7});
    }
    m_firstShow = false;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The link is dropped before the layout is saved and before closed() ends the program.
    DropQuickServerLink();
    SaveLayout();
    m_notices->RemoveAll();
    event->accept();
    emit closed();
}

void CMainFrame::SaveLayout() {
    auto settings = m_services.profile.Open();
    settings->beginGroup(QLatin1String(kLayoutGroup));
    settings->setValue(QStringLiteral("State"), saveState());
    settings->setValue(QStringLiteral("Splitter"), m_split->saveState());
    settings->endGroup();
    m_services.profile.Commit(*settings);
}

void CMainFrame::RestoreLayout() {
    auto settings = m_services.profile.Open();
    settings->beginGroup(QLatin1String(kLayoutGroup));
    const QByteArray state = settings->value(QStringLiteral("State")).toByteArray();
    const QByteArray splitter = settings->value(QStringLiteral("Splitter")).toByteArray();
    settings->endGroup();
    // An empty value means nothing was saved, and the defaults stay. m_layoutRestored becomes true
    // only when the splitter state is accepted, which showEvent checks.
    if (!state.isEmpty()) {
        restoreState(state);
    }
    if (!splitter.isEmpty()) {
        m_layoutRestored = m_split->restoreState(splitter);
    }
}
