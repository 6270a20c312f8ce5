// The pictures of the user's guide and the README: the windows a person sees, on the demo world, as the
// client builds them. Written only when PARCELO_SCREENSHOT_DIR names a folder.
#include "AppConfig.h"
#include "CMainFrame.h"
#include "CParceloUpdaterDlg.h"
#include "CParceloView.h"
#include "CompanyRecord.h"
#include "DemoSessions.h"
#include "FrameServices.h"
#include "GuiTestBase.h"
#include "ICMiniCompanyGroup.h"
#include "LoginService.h"
#include "MockMessenger.h"
#include "MockUpdaterSystem.h"
#include "OrderReceipt.h"
#include "PageCommands.h"
#include "PageSet.h"
#include "ProfileCredentialStore.h"
#include "ReferenceData.h"
#include "ServerClock.h"
#include "Updater.h"
#include "VCMiniLogin.h"
#include "VCMiniOrderState.h"
#include "VCPopLoading.h"
#include "VCPopOrderSpecInfo.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

class DocScreenshotsTest : public GuiTestBase {
protected:
    void SetUp() override {
        folder = qEnvironmentVariable("PARCELO_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            GTEST_SKIP() << "PARCELO_SCREENSHOT_DIR is not set";
        }
        QDir().mkpath(folder);
    }
    void Save(QWidget* widget, const QString& name) {
        if (!widget->isVisible()) {
            ShowActive(widget);
        }
        QTest::qWait(150);
        Flush();
        EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))))
            << name.toStdString();
    }

    QString folder;
};

// The client after OK in the sign-in dialog: signed in, frame with its page set, start page.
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
        frame->resize(1180, 760);
        frame->show();
        frame->Pages().ClearOrder();
        frame->ShowStartPage();
    }
    ~SignedInClient() { frame.reset(); }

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

// Every page of the page set that exists, as the menu shows it; new pages join by themselves.
TEST_F(DocScreenshotsTest, Pages) {
    const struct {
        int command;
        const char* name;
    } pages[] = {
        {PageCommand::NewOrder, "new-order"},
        {PageCommand::OrderState, "order-state"},
        {PageCommand::Departments, "departments"},
        {PageCommand::Settings, "settings"},
        {PageCommand::CompanySettlement, "settlement"},
        {PageCommand::CompanyInfo, "company-info"},
        {PageCommand::Points, "points"},
    };
    SignedInClient client(false);
    Save(client.frame.get(), QStringLiteral("frame"));
    for (const auto& page : pages) {
        const std::optional<PageId> id = PageForCommand(page.command);
        if (!id || !client.frame->GetView()->HasPage(*id)) {
            continue;
        }
        client.frame->ShowPage(page.command);
        Save(client.frame.get(), QString::fromLatin1(page.name));
    }
}

// The order state list of the last 60 days and one order in the detail window.
TEST_F(DocScreenshotsTest, OrderListAndDetail) {
    SignedInClient client(false);
    ASSERT_TRUE(client.frame->ShowPage(PageCommand::OrderState));
    auto* page = dynamic_cast<VCMiniOrderState*>(client.frame->GetView()->GetPage(PageId::OrderState));
    ASSERT_NE(page, nullptr);
    page->StartPicker()->setDateTime(page->EndPicker()->dateTime().addDays(-60));
    QSignalSpy finished(page, &VCMiniOrderState::queryFinished);
    ASSERT_TRUE(page->Query());
    ASSERT_TRUE(finished.wait(20000));
    Save(client.frame.get(), QStringLiteral("order-list"));
    ASSERT_FALSE(page->Entries().empty());
    page->OpenDetail(0);
    Save(page->DetailWindow(), QStringLiteral("order-detail"));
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
    EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("updater.png"))));
}

} // namespace
