// The pictures of the user's guide and the README: the windows a person sees, on the demo world, as the
// client builds them, driven the way a person drives them (menu clicks, buttons, the modal windows
// answered as they open). Written only when PARCELO_SCREENSHOT_DIR names a folder.
#include "AppConfig.h"
#include "CMainFrame.h"
#include "CParceloUpdaterDlg.h"
#include "CParceloView.h"
#include "CompanyFills.h"
#include "CompanyRecord.h"
#include "DemoSessions.h"
#include "FrameServices.h"
#include "ICMiniCompanyGroup.h"
#include "KPhoneEdit.h"
#include "LoginService.h"
#include "MockMessenger.h"
#include "MockUpdaterSystem.h"
#include "OrderAddrTabControl.h"
#include "OrderReceipt.h"
#include "PageCommands.h"
#include "PageSet.h"
#include "PictureTestBase.h"
#include "ProfileCredentialStore.h"
#include "ReferenceData.h"
#include "ReportGrid.h"
#include "ReportRecord.h"
#include "ServerClock.h"
#include "TaskPanel.h"
#include "Updater.h"
#include "VCCmpNewOrder_PageCustInfo.h"
#include "VCDepartSectionSelector.h"
#include "VCMiniCCM.h"
#include "VCMiniCMPInfo.h"
#include "VCMiniCmpOrderNew.h"
#include "VCMiniCompanyAdjust.h"
#include "VCMiniCompanyUserMng.h"
#include "VCMiniDongFinder.h"
#include "VCMiniLogin.h"
#include "VCMiniOrderState.h"
#include "VCMiniPathSelector.h"
#include "VCPopCmpAdjustXLS.h"
#include "VCPopCmpFavoriteAddr.h"
#include "VCPopLoading.h"
#include "VCPopOrderSpecInfo.h"
#include "VCPopPayTypeSelector.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

namespace {

// The client after OK in the sign-in dialog: signed in, frame with its page set (not yet on a page).
struct SignedInClient {
    explicit SignedInClient(bool member)
        : sessions(DemoSessions::Get().Sessions()), reference(sessions), companies(sessions),
          profile(dir.filePath(QStringLiteral("Parcelo.ini"))) {
        EXPECT_TRUE(reference.Load());
        LoginService service(sessions.CommonSession(), clock, login, &group, &companies);
        const LoginService::Outcome outcome = member ? service.SignInCompany("hanbit", "hanbit1234")
                                                     : service.SignInCustomer("minjun", "parcelo1234");
        EXPECT_TRUE(outcome.signedIn);
        services = std::make_unique<FrameServices>(FrameServices{
            sessions, clock, reference, login, group, companies, order, config, profile, messenger, ticks});
        frame = std::make_unique<CMainFrame>(*services);
        CreatePageSet(*frame);
        frame->show();
        frame->Pages().ClearOrder();
    }
    ~SignedInClient() { frame.reset(); }

    template <class T> T* Page(PageId id) const { return dynamic_cast<T*>(frame->GetView()->GetPage(id)); }
    // A click on the menu item that shows `command` (a private customer's first items carry 0 and 1 for 9
    // and 10).
    void Click(int command) const {
        TaskPanel* menu = frame->GetTaskPanel();
        for (const int id : menu->GetLinkIds()) {
            if (id == command || id + 9 == command) {
                menu->ClickLink(id);
                return;
            }
        }
        ADD_FAILURE() << "no menu item for " << command;
    }

    QTemporaryDir dir;
    SharedSessions& sessions;
    SystemClock clock;
    ReferenceData reference;
    LoginInfo login;
    ICMiniCompanyGroup group;
    CompanyRecordCache companies;
    OrderReceipt order;
    AppConfig config;
    ProfileSettings profile;
    MockMessenger messenger;
    LoadingTicks ticks;
    std::unique_ptr<FrameServices> services;
    std::unique_ptr<CMainFrame> frame;
};

class DocScreenshotsTest : public PictureTestBase {
protected:
    // The start page. A member without an ordering department and section first meets the chooser, as
    // after every sign-in: the picture, then 영업1팀 / 서울영업 chosen.
    void Start(SignedInClient& client) {
        if (client.login.NeedsDepartSection()) {
            AnswerNextModal<VCDepartSectionSelector>([this](VCDepartSectionSelector* chooser) {
                EXPECT_TRUE(CompanyFills::FocusId(*chooser->DepartmentGrid(), 12));
                EXPECT_TRUE(CompanyFills::FocusId(*chooser->SectionGrid(), 121));
                Save(chooser, QStringLiteral("depart-section"));
                chooser->ChooseButton()->click();
            });
        }
        client.frame->ShowStartPage();
        Flush();
    }

    // The favourite `alias` chosen in the list that the page's ★ button opens; its picture when `name`.
    void ChooseFavourite(VCCmpNewOrder_PageCustInfo* page, const char* alias, const char* name) {
        AnswerNextModal<VCPopCmpFavoriteAddr>([this, alias, name](VCPopCmpFavoriteAddr* favourites) {
            ReportGrid* list = favourites->List();
            int row = 0;
            for (int i = 0; i < list->GetRowCount(); ++i) {
                if (list->GetRowRecord(i)->GetItem(1)->GetCaption() == QString::fromUtf8(alias)) {
                    row = i;
                }
            }
            list->SetFocusedRow(row);
            if (name) {
                Save(favourites, QString::fromLatin1(name));
            }
            favourites->ChooseRow(row);
        });
        page->FavoritesButton()->click();
    }
};

TEST_F(DocScreenshotsTest, SignIn) {
    SystemClock clock;
    LoginInfo login;
    LoginService service(DemoSessions::Get().Sessions().CommonSession(), clock, login);
    QTemporaryDir dir;
    ProfileSettings profile(dir.filePath(QStringLiteral("p.ini")));
    ProfileCredentialStore store(profile);
    store.Save({{1, 0, "minjun", ""}, {0, 0, "", ""}});
    MockMessenger messenger;
    VCMiniLogin dialog(service, store, messenger, {});
    Save(&dialog, QStringLiteral("sign-in"));
}

// A company member's order: the sender from "나" on the company tab, the receiver from a company
// favourite on the private tab, a route chosen with its legs shown, then the payment window.
TEST_F(DocScreenshotsTest, MemberOrderRouteAndPayment) {
    SignedInClient client(true);
    Start(client);
    ASSERT_FALSE(client.login.NeedsDepartSection());
    auto* page = client.Page<VCMiniCmpOrderNew>(PageId::NewOrder);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());

    VCCmpNewOrder_PageCustInfo* sender = page->SenderTabs()->Active();
    sender->OwnDataButton()->click();
    // The neighbourhood finder as a user meets it: "역삼" typed, Down into the list.
    AnswerNextModal<VCMiniDongFinder>([this](VCMiniDongFinder* finder) {
        QTest::keyClick(finder->SearchEdit(), Qt::Key_Down);
        Save(finder, QStringLiteral("dong-finder"));
        finder->reject();
    });
    sender->DongEdit()->setText(QStringLiteral("역삼"));
    sender->SearchButton()->click();
    ChooseFavourite(sender, "본사", nullptr);
    page->ReceiverTabs()->SetCurrentPage(1);
    VCCmpNewOrder_PageCustInfo* receiver = page->ReceiverTabs()->Active();
    receiver->NameEdit()->setText(QStringLiteral("최서연"));
    receiver->MobileEdit()->setText(QStringLiteral("01055556666"));
    ChooseFavourite(receiver, "부산 한빛물산", "favourites");
    EXPECT_FALSE(sender->DongEdit()->text().isEmpty());
    EXPECT_FALSE(receiver->DongEdit()->text().isEmpty());
    page->NoteEdit()->setText(QStringLiteral("도착 전에 전화 부탁드립니다"));

    // The route choice: the second route (usually by train) focused, its legs beside the grid.
    AnswerNextModal<VCMiniPathSelector>(
        [this](VCMiniPathSelector* selector) {
            // As the window sized itself on the screen.
            selector->Grid()->SetFocusedRow(selector->Grid()->GetRowCount() > 1 ? 1 : 0);
            Flush();
            Save(selector, QStringLiteral("route-choice"));
            selector->UseButton()->click();
        },
        20000);
    page->RouteButton()->click();
    for (int i = 0; i < 200 && page->FareEdit()->text().isEmpty(); ++i) {
        QTest::qWait(50);
    }
    for (const auto& m : client.messenger.shown) {
        ADD_FAILURE() << m.mainInstruction.toStdString() << " / " << m.content.toStdString();
    }
    Save(client.frame.get(), QStringLiteral("new-order"));
    ASSERT_FALSE(page->FareEdit()->text().isEmpty());

    AnswerNextModal<VCPopPayTypeSelector>([this](VCPopPayTypeSelector* payment) {
        Save(payment, QStringLiteral("payment"));
        payment->Button(PaymentMethod::SenderCompany)->click();
    });
    page->SubmitButton()->click();
    EXPECT_TRUE(page->LastSubmission().Stored()) << "stopped at " << page->LastSubmission().step;
}

// The settlement of the member's companies over the last 60 days, and the export window over it.
TEST_F(DocScreenshotsTest, SettlementAndExport) {
    SignedInClient client(true);
    Start(client);
    client.Click(PageCommand::CompanySettlement);
    auto* page = client.Page<VCMiniCompanyAdjust>(PageId::CompanySettlement);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    page->StartPicker()->setDate(page->EndPicker()->date().addDays(-60));
    page->CompanyCombo()->setCurrentIndex(page->CompanyCombo()->findText(QStringLiteral("한빛전자")));
    QSignalSpy finished(page, &VCMiniCompanyAdjust::queryFinished);
    page->QueryButton()->click();
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(page->Entries().empty());
    Save(client.frame.get(), QStringLiteral("settlement"));

    // A real export into a scratch folder: the files made are listed.
    const QString out = QDir::temp().filePath(QStringLiteral("정산"));
    QDir(out).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(out));
    AnswerNextModal<VCPopCmpAdjustXLS>([this, out](VCPopCmpAdjustXLS* window) {
        window->ToggleAll();
        window->FolderEdit()->setText(out);
        QSignalSpy exported(window, &VCPopCmpAdjustXLS::exportFinished);
        window->ExportButton()->click();
        EXPECT_TRUE(exported.wait(30000));
        Save(window, QStringLiteral("settlement-export"));
        window->CloseButton()->click();
    });
    page->ExportButton()->click();
    QDir(out).removeRecursively();
}

// The member's departments and locations page with a department chosen, settings and company information.
TEST_F(DocScreenshotsTest, MemberPages) {
    SignedInClient client(true);
    Start(client);
    client.Click(PageCommand::Departments);
    auto* page = client.Page<VCMiniCompanyUserMng>(PageId::Departments);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    EXPECT_TRUE(CompanyFills::FocusId(*page->DepartmentGrid(), 12));
    Save(client.frame.get(), QStringLiteral("departments"));
    client.Click(PageCommand::Settings);
    Save(client.frame.get(), QStringLiteral("settings"));

    client.Click(PageCommand::CompanyInfo);
    auto* info = client.Page<VCMiniCMPInfo>(PageId::CompanyInfo);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isVisible());
    info->SearchEdit()->setText(QStringLiteral("한빛"));
    info->SearchButton()->click();
    Save(client.frame.get(), QStringLiteral("company-info"));
}

// The order state list of the last 60 days and one order in the detail window.
TEST_F(DocScreenshotsTest, OrderListAndDetail) {
    SignedInClient client(false);
    Start(client);
    client.Click(PageCommand::OrderState);
    auto* page = client.Page<VCMiniOrderState>(PageId::OrderState);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    QSignalSpy finished(page, &VCMiniOrderState::queryFinished);
    ASSERT_TRUE(page->Query());
    ASSERT_TRUE(finished.wait(20000));
    Save(client.frame.get(), QStringLiteral("order-list"));
    ASSERT_FALSE(page->Entries().empty());
    page->OpenDetail(0);
    Save(page->DetailWindow(), QStringLiteral("order-detail"));
}

// The private customer's points of the last 30 days, a first-level member chosen.
TEST_F(DocScreenshotsTest, Points) {
    SignedInClient client(false);
    Start(client);
    client.Click(PageCommand::Points);
    auto* points = client.Page<VCMiniCCM>(PageId::Points);
    ASSERT_NE(points, nullptr);
    ASSERT_TRUE(points->isVisible());
    points->StartPicker()->setDate(points->EndPicker()->date().addDays(-30));
    points->QueryButton()->click();
    if (points->Level1Grid()->GetRowCount() > 0) {
        points->Level1Grid()->SetFocusedRow(0);
    }
    Save(client.frame.get(), QStringLiteral("points"));
}

// The updater while it fetches (not started: the picture only).
TEST_F(DocScreenshotsTest, Updater) {
    UpdaterSettings settings;
    settings.host = "127.0.0.1:1";
    MockUpdaterSystem system;
    CParceloUpdaterDlg dialog(QDir::tempPath().toStdString() + "/", settings, system);
    dialog.SetProgressRange(0, 12);
    dialog.SetProgress(5);
    dialog.SetStatus(Updater::kStatusDownloading);
    Flush(); // the view calls arrive queued
    dialog.adjustSize();
    EXPECT_TRUE(Picture(&dialog).save(QDir(folder).filePath(QStringLiteral("updater.png"))));
}

} // namespace
