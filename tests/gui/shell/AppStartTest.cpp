// The whole start of the program in this process: single instance, loader, loading window, sign-in and
// main frame, with the modal windows answered by the test.
#include "CMainFrame.h"
#include "CParceloApp.h"
#include "CParceloView.h"
#include "DemoSessions.h"
#include "GuiTestBase.h"
#include "TaskPanel.h"
#include "VCMiniLogin.h"
#include "VCPopLoading.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class AppStartTest : public GuiTestBase {
protected:
    void SetUp() override {
        // A home of its own: no real profile, configuration or running client is touched.
        for (const char* name : {"TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
            QDir().mkpath(home.filePath(QString::fromLatin1(name)));
        }
    }
    void TearDown() override {
        GuiTestBase::TearDown();
        for (const auto& [name, value] : saved) {
            qputenv(name, value);
        }
    }
    static QString DemoLocation() {
        return QString::fromStdString("sqlite:" + DemoSessions::Get().Location().target);
    }

    QTemporaryDir home;
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(AppStartTest, SignsInAndShowsTheFrame) {
    CParceloApp app(ParceloOptions{DemoLocation()});
    QSignalSpy loaded(&app, &CParceloApp::loaderFinished);
    AnswerNextModal<VCPopLoading>([](VCPopLoading* loading) { loading->accept(); });
    AnswerNextModal<VCMiniLogin>([&loaded](VCMiniLogin* login) {
        // A person types slower than the loader opens the sessions; on a busy machine the test may not.
        if (loaded.isEmpty()) {
            loaded.wait(30000);
        }
        login->IdEdit(VCMiniLogin::Kind::Company)->setText(QStringLiteral("hanbit"));
        login->PwEdit(VCMiniLogin::Kind::Company)->setText(QStringLiteral("hanbit1234"));
        login->SignInButton(VCMiniLogin::Kind::Company)->click();
    });
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->GetTaskPanel()->GetLinkIds().size(), 7u);
    EXPECT_TRUE(frame->GetView()->HasPage(PageId::Settings)) << "the page set is made with the frame";
    ASSERT_NE(app.GetLoader(), nullptr);
    EXPECT_EQ(app.GetLoader()->Failure(), nullptr) << "the loader has finished before the frame";
    EXPECT_FALSE(app.GetLoader()->Results().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message at start-up";
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(AppStartTest, ClosingTheSignInEndsTheProgram) {
    CParceloApp app(ParceloOptions{DemoLocation()});
    AnswerNextModal<VCPopLoading>([](VCPopLoading* loading) { loading->accept(); });
    AnswerNextModal<VCMiniLogin>([](VCMiniLogin* login) { login->reject(); });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

TEST_F(AppStartTest, ABadLocationIsRefusedBeforeAnyWindow) {
    CParceloApp app(ParceloOptions{QStringLiteral("mysql://nowhere")});
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitCode(), 2);
}

} // namespace
