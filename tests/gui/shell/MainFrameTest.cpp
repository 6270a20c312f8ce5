/*
 * Checks the main window built by ShellWorld. The tests cover which task-panel links a private
 * customer or a company member gets, the fixed size and caption bar, and how command numbers map
 * to view pages. They also cover the message for unknown or missing pages, the department chooser
 * a member meets before ordering, notices, the tray menu, and the saved splitter layout. The rest
 * check teardown order, the IFPageFrame interface that pages use, and the quick-server link
 * services. Most tests first add plain widgets for the menu pages, so that commands have a target.
 * ShellWorld shares its messenger, order, login and profile with each frame it makes.
 */
#include "CParceloView.h"
#include "CaptionBar.h"
#include "GuiTestBase.h"
#include "IFRoadDistances.h"
#include "MockRiderNotifier.h"
#include "NoticePopup.h"
#include "PageSet.h"
#include "ShellWorld.h"
#include "TaskPanel.h"
#include "TrayIcon.h"
#include "VCMiniConfig.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>

namespace {

// The main instruction shown when a command has no page. Tests count it with MessagesSaying.
const QString kNoMenu = QStringLiteral("메뉴가 없습니다");

class MainFrameTest : public GuiTestBase {
protected:
    // Every page of the menu, as plain widgets, so that the commands have somewhere to go.
    static void AddMenuPages(CMainFrame& frame) {
        // These seven ids are the pages reached by commands 0–2 and 9–15. Each widget is made
        // without a parent and handed to the view, and it goes when the frame goes, as the
        // teardown test shows.
        for (PageId id : {PageId::NewOrder, PageId::OrderState, PageId::Departments, PageId::Settings,
                          PageId::CompanySettlement, PageId::CompanyInfo, PageId::Points}) {
            frame.GetView()->AddPage(id, new QWidget);
        }
    }
    // Counts the shown messages whose main instruction equals text exactly, so other messages in
    // the list do not change the number.
    int MessagesSaying(const QString& text) const {
        int n = 0;
        for (const auto& shown : world.messenger.shown) {
            n += shown.mainInstruction == text ? 1 : 0;
        }
        return n;
    }

    ShellWorld world;
};

TEST_F(MainFrameTest, PrivateCustomerGetsFiveItemsAndMemberSeven) {
    auto frame = world.Frame();
    TaskPanel* panel = frame->GetTaskPanel();
    // A private customer's links, in panel order. The member list further down uses 9 and 10 for
    // its first two links where this one uses 0 and 1.
    EXPECT_EQ(panel->GetLinkIds(), (std::vector<int>{0, 1, 12, 14, 15}));
    ASSERT_EQ(panel->GetGroupCount(), 2);
    EXPECT_EQ(panel->GetGroupCaption(0), QStringLiteral("주문 정보"));
    EXPECT_EQ(panel->GetGroupCaption(1), QStringLiteral("고객 정보"));
    EXPECT_TRUE(panel->IsGroupExpanded(0));
    EXPECT_EQ(panel->GetIconSize(), QSize(32, 32));

    // Signing in changes the world's login. Only the frame built after the change gets the member
    // panel, with seven links and a different second group.
    world.SignInAsMember();
    auto member = world.Frame();
    EXPECT_EQ(member->GetTaskPanel()->GetLinkIds(), (std::vector<int>{9, 10, 13, 11, 12, 14, 15}));
    EXPECT_EQ(member->GetTaskPanel()->GetLinkCaption(11), QStringLiteral("부서/위치 관리"));
    EXPECT_EQ(member->GetTaskPanel()->GetLinkCaption(14), QStringLiteral("기업 정보"));
    EXPECT_EQ(member->GetTaskPanel()->GetLinkCaption(15), QStringLiteral("포인트"));
    EXPECT_EQ(member->GetTaskPanel()->GetGroupCaption(1), QStringLiteral("환경 설정"));
}

TEST_F(MainFrameTest, FixedSizeWithPanelCaptionAndView) {
    auto frame = world.Frame();
    ShowActive(frame.get());
    EXPECT_EQ(frame->size(), QSize(CMainFrame::kWidth, CMainFrame::kHeight));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()); // not resizable
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(frame->GetCaptionBar()->height(), 22);
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("Caption Text"));
    // The task panel takes about a seventh of the frame width, give or take 8 pixels.
    EXPECT_NEAR(frame->GetTaskPanel()->width(), frame->width() / 7, 8);
    // A new frame has no pages until a test or CreatePageSet adds them.
    EXPECT_EQ(frame->GetView()->GetPageCount(), 0);

    // The title with the version is set only once the quick server reports it is connected.
    frame->OnQuickServerConnected();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("가람솔물류 미니 1.011"));
}

TEST_F(MainFrameTest, CommandsShowOnePageFittedToTheView) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    CParceloView* view = frame->GetView();
    struct Case {
        int command;
        PageId page;
    };
    // Commands 0–2 and 9–11 lead to the same three pages. Both sets work on this private
    // customer's frame.
    for (const Case& c :
         {Case{0, PageId::NewOrder}, Case{1, PageId::OrderState}, Case{2, PageId::Departments},
          Case{9, PageId::NewOrder}, Case{10, PageId::OrderState}, Case{11, PageId::Departments},
          Case{12, PageId::Settings}, Case{13, PageId::CompanySettlement}, Case{14, PageId::CompanyInfo},
          Case{15, PageId::Points}}) {
        ASSERT_TRUE(frame->ShowPage(c.command)) << c.command;
        EXPECT_EQ(view->GetCurrentPage(), c.page) << c.command;
        EXPECT_TRUE(view->GetPage(c.page)->isVisible()) << c.command;
        // The page shown fills the view's whole rect.
        EXPECT_EQ(view->GetPage(c.page)->geometry(), view->rect()) << c.command;
        // Counting visible pages checks that showing one page hides all the others.
        int visible = 0;
        for (PageId id : {PageId::NewOrder, PageId::OrderState, PageId::Departments, PageId::Settings,
                          PageId::CompanySettlement, PageId::CompanyInfo, PageId::Points}) {
            visible += view->GetPage(id)->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(visible, 1) << c.command;
    }
    // Showing 12 and then 0 checks that the caption follows the last page shown.
    frame->ShowPage(12);
    frame->ShowPage(0);
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("새로운 주문"));
    EXPECT_TRUE(world.messenger.shown.empty());
}

TEST_F(MainFrameTest, UnknownCommandsChangeNothing) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    // Settings is shown first, so that each failed command can be seen to leave it current.
    frame->ShowPage(12);
    // The gap 3–8, 16 (one past the last command), 99 and a negative number are all unknown
    // commands.
    for (int command : {3, 4, 5, 6, 7, 8, 16, 99, -1}) {
        EXPECT_FALSE(frame->ShowPage(command)) << command;
        EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::Settings) << command;
    }
    // Each of the nine failures shows its own message, and the first one offers only an OK button.
    EXPECT_EQ(MessagesSaying(kNoMenu), 9);
    EXPECT_EQ(world.messenger.shown.front().buttons, MessageButtons::Ok);
}

TEST_F(MainFrameTest, MissingPagesAnswerNoMenuExceptAtStartUp) {
    auto frame = world.Frame();
    ShowActive(frame.get());
    // No pages were added. Start-up then leaves no current page and stays silent.
    frame->ShowStartPage();
    EXPECT_TRUE(world.messenger.shown.empty()) << "no message at every start";
    EXPECT_FALSE(frame->GetView()->GetCurrentPage());
    // A command given after start-up does report the missing page.
    EXPECT_FALSE(frame->ShowPage(10));
    EXPECT_EQ(MessagesSaying(kNoMenu), 1);
}

TEST_F(MainFrameTest, MenuClickSetsCaptionClearsOrderAndShowsPage) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    // An order is filled in first, so that the click can be seen to clear it.
    world.order.invoice = "123-456-000789";
    world.order.sender.name = "홍길동";
    // A panel click sets the caption, resets the invoice to kNoInvoice, empties the sender name
    // and shows the page.
    frame->GetTaskPanel()->ClickLink(1);
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("주문 현황"));
    EXPECT_EQ(world.order.invoice, kNoInvoice);
    EXPECT_EQ(world.order.sender.name, "");
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::OrderState);
    frame->GetTaskPanel()->ClickLink(12);
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("환경 설정"));
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::Settings);
}

TEST_F(MainFrameTest, MemberWithoutDepartmentChoosesOneFirst) {
    world.SignInAsMember();
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    int asked = 0;
    DepartSectionChoice answer = DepartSectionChoice::Manage;
    // The selector takes the place of the department/section dialog, and its answer decides the
    // page. Manage leads to Departments, and Chosen goes on to NewOrder.
    frame->SetDepartSectionSelector([&](QWidget*) {
        ++asked;
        return answer;
    });
    frame->ShowPage(9);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::Departments) << "asked to manage departments";

    answer = DepartSectionChoice::Chosen;
    frame->ShowPage(9);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::NewOrder);

    // With both a department and a section set, the selector is not called again for commands 9
    // and 10.
    world.login.departmentId = 3;
    world.login.sectionId = 4;
    frame->ShowPage(9);
    frame->ShowPage(10);
    EXPECT_EQ(asked, 2) << "only while department or section is missing";
}

// The caption bar names what is shown: the chooser while it runs before the New order page, and every
// page however it came up (menu, tray, start-up).
TEST_F(MainFrameTest, EveryPageNamesItself) {
    world.SignInAsMember();
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    QString captionWhileChoosing;
    // The selector reads the caption while it runs, so the caption must already name the chooser
    // before it is called.
    frame->SetDepartSectionSelector([&](QWidget*) {
        captionWhileChoosing = frame->GetCaptionBar()->GetCaption();
        return DepartSectionChoice::Chosen;
    });
    frame->ShowStartPage();
    EXPECT_EQ(captionWhileChoosing, QStringLiteral("기업 부서/위치 선택"));
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("새로운 주문"));

    // Pages opened from the tray also set the caption.
    frame->OrderStateFromTray();
    EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QStringLiteral("주문 현황"));
    const std::pair<int, const char*> pages[] = {
        {11, "부서/위치 관리"}, {13, "기업 정산"}, {12, "환경 설정"}, {9, "새로운 주문"}, {10, "주문 현황"}};
    for (const auto& [command, caption] : pages) {
        ASSERT_TRUE(frame->ShowPage(command)) << command;
        EXPECT_EQ(frame->GetCaptionBar()->GetCaption(), QString::fromUtf8(caption)) << command;
    }
}

TEST_F(MainFrameTest, PrivateCustomerIsNeverAskedForADepartment) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    int asked = 0;
    // A private customer's frame must never call the selector, even for the new order command.
    frame->SetDepartSectionSelector([&](QWidget*) {
        ++asked;
        return DepartSectionChoice::Chosen;
    });
    frame->ShowPage(0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::NewOrder);
}

TEST_F(MainFrameTest, ANoticeReplacesTheOneShown) {
    auto frame = world.Frame();
    ShowActive(frame.get());
    // QPointer because the first popup may be deleted when it is replaced. The final check accepts
    // either a deleted popup or a hidden one.
    QPointer<NoticePopup> first = frame->ShowNotice(FrameNotices::RouteComputation());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(329, 74));
    EXPECT_EQ(frame->GetNotices()->GetCount(), 1);
    NoticePopup* second = frame->ShowNotice(FrameNotices::OrderAccepted());
    // Pending events are processed so that the replacement has settled before the count is read.
    Flush();
    EXPECT_EQ(frame->GetNotices()->GetCount(), 1);
    EXPECT_EQ(frame->GetNotices()->GetCurrent(), second);
    EXPECT_EQ(second->GetSubject(), QStringLiteral("주문 접수 완료"));
    EXPECT_EQ(second->GetDuration(), 2000);
    EXPECT_TRUE(!first || !first->isVisible());
}

TEST_F(MainFrameTest, TrayMenuAndToggleKeepThePage) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    TrayIcon* tray = frame->GetTray();
    EXPECT_EQ(tray->GetTooltip(), QStringLiteral("가람솔물류 특송 미니클라이언트"));
    const QList<QAction*> items = tray->GetMenu()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("최소화/최대화"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("새로운 주문하기"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("주문현황 보기"));
    EXPECT_EQ(items[3]->text(), QStringLiteral("종료하기"));
    // The first item, the minimise/restore toggle, is the menu's default, and RunDefaultItem
    // triggers that default.
    EXPECT_EQ(tray->GetMenu()->defaultAction(), items[0]);

    frame->ShowPage(10);
    tray->RunDefaultItem(); // away
    Flush();
    // Either minimised or hidden counts as away.
    EXPECT_TRUE(frame->isMinimized() || frame->isHidden());
    tray->RunDefaultItem(); // back
    Flush();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isMinimized());
    // Coming back keeps the page that was current, and it is visible again.
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::OrderState);
    EXPECT_TRUE(frame->GetView()->GetPage(PageId::OrderState)->isVisible());

    world.order.invoice = "123-456-000789";
    // The second item clears the order and shows NewOrder. The third shows OrderState without
    // touching the order.
    items[1]->trigger();
    EXPECT_EQ(world.order.invoice, kNoInvoice);
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::NewOrder);
    items[2]->trigger();
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::OrderState);

    // The last item makes the frame emit closed exactly once.
    QSignalSpy closed(frame.get(), &CMainFrame::closed);
    items[3]->trigger();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(MainFrameTest, LayoutIsSavedAndRestored) {
    {
        // The frame lives only in this block. Closing it writes the splitter sizes to the profile
        // under CommandBars/Splitter.
        auto frame = world.Frame();
        ShowActive(frame.get());
        frame->GetSplitter()->setSizes({230, 870});
        frame->close();
    }
    QSettings saved(world.profile.FilePath(), QSettings::IniFormat);
    EXPECT_TRUE(saved.contains(QStringLiteral("CommandBars/Splitter")));
    // The profile's permissions must be owner read and write and nothing more.
    EXPECT_EQ(QFile::permissions(world.profile.FilePath()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ReadUser |
                                                                QFileDevice::WriteUser);

    // A new frame on the same profile restores the first splitter size, 230.
    auto again = world.Frame();
    ShowActive(again.get());
    EXPECT_EQ(again->GetSplitter()->sizes().value(0), 230);
}

TEST_F(MainFrameTest, WorkersAreJoinedBeforePagesAndKeptWindowsGo) {
    bool joined = false;
    QPointer<QWidget> page;
    QPointer<QWidget> kept;
    {
        auto frame = world.Frame();
        AddMenuPages(*frame);
        page = frame->GetView()->GetPage(PageId::Settings);
        // A dialog window parented to the frame and registered as a kept window.
        kept = new QWidget(frame.get(), Qt::Dialog);
        frame->AddKeptWindow(KeptWindowId::DongFinder, kept);
        // The callback runs while the frame is torn down. Both pointers are checked inside it, so
        // it must run while the page and the kept window still exist.
        frame->Pages().JoinBeforeTeardown([&] {
            joined = true;
            EXPECT_TRUE(page) << "the pages are still there while workers are joined";
            EXPECT_TRUE(kept);
        });
    }
    // Once the block ends, the callback has run and the page and kept window are both gone.
    EXPECT_TRUE(joined);
    EXPECT_FALSE(page);
    EXPECT_FALSE(kept);
}

TEST_F(MainFrameTest, PagesReachTheFrameThroughTheirInterface) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    IFPageFrame& pages = frame->Pages();
    // The interface hands out the world's own services object, the same address.
    EXPECT_EQ(&pages.Services(), &world.services);

    // ShowPage through the interface behaves as the frame's own does: 15 shows Points, and 16
    // gives one no-menu message.
    EXPECT_TRUE(pages.ShowPage(15));
    EXPECT_EQ(frame->GetView()->GetCurrentPage(), PageId::Points);
    EXPECT_FALSE(pages.ShowPage(16));
    EXPECT_EQ(MessagesSaying(kNoMenu), 1);

    pages.ShowNotice(FrameNotices::RouteComputation());
    ASSERT_NE(frame->GetNotices()->GetCurrent(), nullptr);
    EXPECT_EQ(frame->GetNotices()->GetCurrent()->GetSubject(), QStringLiteral("경로 생성"));

    // A kept window is found by its id, as itself or as any class it is; a replaced one is destroyed.
    EXPECT_EQ(pages.KeptWindow(KeptWindowId::PathSelector), nullptr);
    auto* chooser = new QDialog(frame.get());
    frame->AddKeptWindow(KeptWindowId::PathSelector, chooser);
    EXPECT_EQ(pages.KeptWindow(KeptWindowId::PathSelector), chooser);
    EXPECT_EQ(pages.Kept<QDialog>(KeptWindowId::PathSelector), chooser);
    EXPECT_EQ(pages.Kept<QLineEdit>(KeptWindowId::PathSelector), nullptr);
    QPointer<QDialog> first = chooser;
    frame->AddKeptWindow(KeptWindowId::PathSelector, new QDialog(frame.get()));
    EXPECT_FALSE(first);

    // The fare history is the frame's own object, not a copy.
    EXPECT_EQ(&pages.FareHistory(), &frame->FareHistory());
}

TEST_F(MainFrameTest, OrderReplacedIsSignalledWheneverTheOrderIsCleared) {
    auto frame = world.Frame();
    AddMenuPages(*frame);
    ShowActive(frame.get());
    // The spy watches the signal on the frame's page interface.
    QSignalSpy replaced(&frame->Pages(), &IFPageFrame::orderReplaced);
    frame->GetTaskPanel()->ClickLink(1);
    EXPECT_EQ(replaced.count(), 1) << "menu click";
    frame->GetTray()->GetMenu()->actions()[1]->trigger();
    EXPECT_EQ(replaced.count(), 2) << "new order from the tray";
    frame->GetTray()->GetMenu()->actions()[2]->trigger();
    EXPECT_EQ(replaced.count(), 2) << "order state from the tray keeps the order";
    world.order.invoice = "123-456-000789";
    // The invoice is reset by ClearOrder alone. Together the two calls add two signals, taking the
    // count from 2 to 4.
    frame->Pages().ClearOrder();
    EXPECT_EQ(world.order.invoice, kNoInvoice);
    frame->Pages().AnnounceOrderReplaced();
    EXPECT_EQ(replaced.count(), 4);
}

// Stands in for the quick-server link's own services.
struct FakeLinkServices : IFRoadDistances {
    // Records the request number, ignores the coordinates and reports the request as sent.
    bool RequestDistance(int32_t requestNo, double, double, double, double) override {
        asked.push_back(requestNo);
        return true;
    }
    // Keeps the handler so that the test can answer through it, and can see it emptied when the
    // link goes.
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }
    std::vector<int32_t> asked;
    AnswerHandler handler;
};

TEST_F(MainFrameTest, LinkServicesDoNothingUntilALinkIsAttachedAndStopWhenItGoes) {
    auto frame = world.Frame();
    IFPageFrame& pages = frame->Pages();
    std::vector<std::pair<int32_t, double>> answers;
    pages.RoadDistances().SetAnswerHandler(
        [&](int32_t no, double metres) { answers.emplace_back(no, metres); });
    // With no link attached, RequestDistance returns false and the rider notice is dropped
    // quietly.
    EXPECT_FALSE(pages.RoadDistances().RequestDistance(1, 1, 2, 3, 4));
    pages.Riders().NotifyRiderOfChange("77", 5, 1); // nowhere to go, and no harm

    MockRiderNotifier riders;
    FakeLinkServices distances;
    auto link = std::make_unique<QObject>();
    QPointer<QObject> linkAlive = link.get();
    // The frame takes ownership of the link object and routes the pages' requests and rider
    // notices to the two services given with it.
    frame->SetQuickServerLink(std::move(link), &riders, &distances);
    EXPECT_TRUE(pages.RoadDistances().RequestDistance(2, 1, 2, 3, 4));
    EXPECT_EQ(distances.asked, (std::vector<int32_t>{2}));
    ASSERT_TRUE(distances.handler) << "the page's handler reaches the link";
    // Calling the handler the fake received delivers the answer to the page's handler unchanged.
    distances.handler(2, 1500.0);
    EXPECT_EQ(answers, (std::vector<std::pair<int32_t, double>>{{2, 1500.0}}));
    pages.Riders().NotifyRiderOfChange("77", 5, 1);
    ASSERT_EQ(riders.Notices().size(), 1u);

    frame->close(); // the link goes first
    // Closing deletes the link object and empties the handler held by the fake. Requests then fail
    // again, and rider notices stop reaching the notifier.
    EXPECT_FALSE(linkAlive);
    EXPECT_FALSE(distances.handler);
    EXPECT_FALSE(pages.RoadDistances().RequestDistance(3, 1, 2, 3, 4));
    pages.Riders().NotifyRiderOfChange("77", 5, 1);
    EXPECT_EQ(riders.Notices().size(), 1u);
}

TEST_F(MainFrameTest, ThePageSetHoldsEveryPageAndKeptWindowForEachKindOfUser) {
    const std::pair<PageId, const char*> pages[] = {{PageId::NewOrder, "VCMiniCmpOrderNew"},
                                                    {PageId::OrderState, "VCMiniOrderState"},
                                                    {PageId::CompanySettlement, "VCMiniCompanyAdjust"},
                                                    {PageId::Departments, "VCMiniCompanyUserMng"},
                                                    {PageId::Settings, "VCMiniConfig"},
                                                    {PageId::CompanyInfo, "VCMiniCMPInfo"},
                                                    {PageId::Points, "VCMiniCCM"}};
    const std::pair<KeptWindowId, const char*> kept[] = {{KeptWindowId::DongFinder, "VCMiniDongFinder"},
                                                         {KeptWindowId::FavoriteAddr, "VCMiniFavoriteAddr"},
                                                         {KeptWindowId::PhoneFinder, "VCMiniPhoneFinder"},
                                                         {KeptWindowId::AgentSelector, "VCMiniAgentSelector"},
                                                         {KeptWindowId::PathSelector, "VCMiniPathSelector"}};
    // Runs once for a private customer and then once for a member, with a fresh frame each time.
    for (const bool member : {false, true}) {
        if (member) {
            world.SignInAsMember();
        }
        auto frame = world.Frame();
        // CreatePageSet adds the real page classes and kept windows. Both kinds of user get the
        // same seven pages and five kept windows, checked by Qt class name.
        CreatePageSet(*frame);
        for (const auto& [id, className] : pages) {
            QWidget* page = frame->GetView()->GetPage(id);
            ASSERT_NE(page, nullptr) << className << (member ? " for a member" : " for a private customer");
            EXPECT_STREQ(page->metaObject()->className(), className);
        }
        for (const auto& [id, className] : kept) {
            QWidget* window = frame->GetKeptWindow(id);
            ASSERT_NE(window, nullptr) << className;
            EXPECT_STREQ(window->metaObject()->className(), className);
            // The interface lookup returns the same window as the frame's own lookup.
            EXPECT_EQ(frame->Pages().KeptWindow(id), window);
        }
    }
}

TEST_F(MainFrameTest, ThePageSetHoldsTheRegisteredPages) {
    // The login id is set before the frame and page set are built, so the settings page can show
    // it.
    world.login.loginId = "minsu";
    auto frame = world.Frame();
    CreatePageSet(*frame);
    ShowActive(frame.get());
    for (PageId id : {PageId::Settings, PageId::CompanyInfo, PageId::Departments, PageId::Points}) {
        EXPECT_TRUE(frame->GetView()->HasPage(id)) << static_cast<int>(id);
    }
    ASSERT_TRUE(frame->ShowPage(12));
    // qobject_cast returns null unless the Settings page really is a VCMiniConfig.
    auto* settings = qobject_cast<VCMiniConfig*>(frame->GetView()->GetPage(PageId::Settings));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->IdentifierEdit()->text(), QStringLiteral("minsu"));
}

} // namespace
