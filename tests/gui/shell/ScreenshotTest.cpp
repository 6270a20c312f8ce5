// Pictures of the shell's windows for a person to look at: written only when PARCELO_SCREENSHOT_DIR names
// a folder.
#include "CParceloView.h"
#include "CaptionBar.h"
#include "CustomerRegistration.h"
#include "DemoSessions.h"
#include "LoginService.h"
#include "PictureTestBase.h"
#include "ProfileCredentialStore.h"
#include "ShellWorld.h"
#include "TaskPanel.h"
#include "VCMiniLogin.h"
#include "VCPopCustomerRegister.h"
#include "VCPopLoading.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class ScreenshotTest : public PictureTestBase {};

// Pictures three dialogs in turn: the login dialog, the registration form with only the name and
// mobile number filled in, and the loading popup.
TEST_F(ScreenshotTest, SignInRegistrationAndLoading) {
    MockClock clock;
    LoginInfo login;
    LoginService service(DemoSessions::Get().Sessions().CommonSession(), clock, login);
    QTemporaryDir dir;
    ProfileSettings profile(dir.filePath(QStringLiteral("p.ini")));
    ProfileCredentialStore store(profile);
    // Saved before the login dialog is built, so whatever the dialog reads from the store when it
    // is constructed is already in the profile.
    store.Save({{1, 0, "minjun", ""}, {0, 0, "", ""}});
    MockMessenger messenger;
    VCMiniLogin dialog(service, store, messenger, {});
    Save(&dialog, QStringLiteral("login"));

    // Shares the clock, login and messenger with the login dialog above.
    CustomerRegistration registration(DemoSessions::Get().Sessions().CommonSession(), clock, login);
    VCPopCustomerRegister form(registration, messenger);
    form.NameEdit()->setText(QStringLiteral("정다은"));
    form.MobileEdit()->setText(QStringLiteral("010-4545-6767"));
    Save(&form, QStringLiteral("registration"));

    LoadingTicks ticks{2};
    VCPopLoading loading(ticks, 100000);
    Save(&loading, QStringLiteral("loading"));
}

TEST_F(ScreenshotTest, MainFrames) {
    // Each pass builds its own ShellWorld, so the member sign-in in the second pass cannot leak
    // into the first. The false pass saves "frame-private" and the true pass saves "frame-member".
    for (bool member : {false, true}) {
        ShellWorld world;
        if (member) {
            world.SignInAsMember();
        }
        auto frame = world.Frame();
        // A stand-in page so that the picture shows where pages go.
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QStringLiteral("주문 현황 (이 자리에 페이지가 표시됩니다)")));
        frame->GetView()->AddPage(PageId::OrderState, page);
        // Clicks a different task-panel link in each pass.
        frame->GetTaskPanel()->ClickLink(member ? 10 : 1);
        // A notice is raised before saving, so the picture also shows where notices appear.
        frame->ShowNotice(FrameNotices::OrderAccepted());
        Save(frame.get(), member ? QStringLiteral("frame-member") : QStringLiteral("frame-private"));
    }
}

} // namespace
