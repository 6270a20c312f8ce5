// The whole start of the program in this process: single instance, loader, loading window, sign-in and
// main frame, with the modal windows answered by the test.
#include "CMainFrame.h"
#include "CParceloApp.h"
#include "CParceloView.h"
#include "DemoSessions.h"
#include "GuiTestBase.h"
#include "NoticeDialog.h"
#include "TaskPanel.h"
#include "VCDepartSectionSelector.h"
#include "VCMiniLogin.h"
#include "VCPopLoading.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Runs the real application object in this process, answering its modal windows through
// `AnswerNextModal` handlers queued before `InitInstance`.
class AppStartTest : public GuiTestBase {
protected:
    void SetUp() override {
        // A home of its own: no real profile, configuration or running client is touched.
        for (const char* name : {"TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            // Keeps each variable's previous value so `TearDown` can put it back.
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
            QDir().mkpath(home.filePath(QString::fromLatin1(name)));
        }
    }
    void TearDown() override {
        // The base class tears down first; the variables are restored afterwards.
        GuiTestBase::TearDown();
        for (const auto& [name, value] : saved) {
            qputenv(name, value);
        }
    }
    static QString DemoLocation() {
        // Points the client at the demo SQLite database with a "sqlite:" prefix.
        return QString::fromStdString("sqlite:" + DemoSessions::Get().Location().target);
    }

    QTemporaryDir home;
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_F(AppStartTest, SignsInAndShowsTheFrame) {
    CParceloApp app(ParceloOptions{DemoLocation()});
    QSignalSpy loaded(&app, &CParceloApp::loaderFinished);
    // The loading window is accepted at once. The sign-in handler then waits for the loader, since
    // `loaderFinished` may come later on a slow machine.
    AnswerNextModal<VCPopLoading>([](VCPopLoading* loading) { loading->accept(); });
    AnswerNextModal<VCMiniLogin>([&loaded](VCMiniLogin* login) {
        // A person types slower than the loader opens the sessions; on a busy machine the test may not.
        if (loaded.isEmpty()) {
            // Waits up to 30 seconds for the loader to finish before signing in.
            loaded.wait(30000);
        }
        login->IdEdit(VCMiniLogin::Kind::Company)->setText(QStringLiteral("hanbit"));
        login->PwEdit(VCMiniLogin::Kind::Company)->setText(QStringLiteral("hanbit1234"));
        // A member without an ordering department and section is asked for them before the New order page.
        AnswerNextModal<VCDepartSectionSelector>([](VCDepartSectionSelector* chooser) { chooser->reject(); },
                                                 20000);
        // The department chooser's handler is queued before this click, so it is ready when the
        // chooser appears, and it waits up to 20 seconds for it.
        login->SignInButton(VCMiniLogin::Kind::Company)->click();
    });
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The frame's task panel holds seven links after sign-in.
    EXPECT_EQ(frame->GetTaskPanel()->GetLinkIds().size(), 7u);
    EXPECT_TRUE(frame->GetView()->HasPage(PageId::Settings)) << "the page set is made with the frame";
    ASSERT_NE(app.GetLoader(), nullptr);
    EXPECT_EQ(app.GetLoader()->Failure(), nullptr) << "the loader has finished before the frame";
    EXPECT_FALSE(app.GetLoader()->Results().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message at start-up";
    // A normal run ends with exit code 0.
    EXPECT_EQ(app.ExitInstance(), 0);
}

// Rejecting the sign-in ends start-up without a frame, with exit code 0.
TEST_F(AppStartTest, ClosingTheSignInEndsTheProgram) {
    CParceloApp app(ParceloOptions{DemoLocation()});
    AnswerNextModal<VCPopLoading>([](VCPopLoading* loading) { loading->accept(); });
    AnswerNextModal<VCMiniLogin>([](VCMiniLogin* login) { login->reject(); });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

// Runs two cases: a bad `--db` option, and a bad location in the configuration file with no
// option. Each must give a warning naming the bad value and where to fix it, and end with exit
// code 2.
TEST_F(AppStartTest, ABadLocationIsShownWithWhereToFixItBeforeEnding) {
    const QByteArray savedDb = qgetenv("PARCELO_DB");
    // With `PARCELO_DB` unset, only the option and the file decide the location.
    qunsetenv("PARCELO_DB");
    const QString configFile = home.filePath(QStringLiteral("XDG_CONFIG_HOME/Parcelo/parcelo.ini"));
    QDir().mkpath(QFileInfo(configFile).path());
    struct Case {
        QString option;
        QString configured;
        QString fixAt;
    };
    for (const Case& c : {Case{QStringLiteral("mysql://nowhere"), {}, QStringLiteral("--db")},
                          Case{{}, QStringLiteral("oracle://there"), configFile}}) {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[Database]\nLocation=%1\n").arg(c.configured).toUtf8());
        file.close();

        CParceloApp app(ParceloOptions{c.option});
        bool warned = false;
        AnswerNextModal<NoticeDialog>([&](NoticeDialog* dialog) {
            warned = true;
            EXPECT_EQ(dialog->GetKind(), NoticeKind::Warning);
            EXPECT_EQ(dialog->GetMainInstruction(), QStringLiteral("데이터베이스 위치가 올바르지 않습니다"));
            // The content names the option when one is given, and the configured value otherwise.
            EXPECT_TRUE(dialog->GetContent().contains(c.option.isEmpty() ? c.configured : c.option));
            EXPECT_TRUE(dialog->GetFooter().contains(c.fixAt)) << dialog->GetFooter().toStdString();
            dialog->reject();
        });
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.ExitCode(), 2);
        EXPECT_TRUE(warned) << "a desktop user sees why the client ends";
    }
    // The variable is restored only if it was set before; otherwise it stays unset.
    if (!savedDb.isNull()) {
        qputenv("PARCELO_DB", savedDb);
    }
}

// An application whose loader thread cannot be started.
class NoThreadApp : public CParceloApp {
public:
    using CParceloApp::CParceloApp;

protected:
    // Refusing to start the loader thread makes `InitInstance` take its failure path before any
    // sign-in.
    bool StartLoaderThread(StartupLoader&, std::function<void(int)>) override { return false; }
};

// A loader that cannot start must produce one warning, a false `InitInstance`, a non-zero exit
// code and no frame.
TEST_F(AppStartTest, ALoaderThatCannotStartEndsTheClientWithAMessage) {
    NoThreadApp app(ParceloOptions{DemoLocation()});
    bool warned = false;
    AnswerNextModal<NoticeDialog>([&](NoticeDialog* dialog) {
        warned = true;
        EXPECT_EQ(dialog->GetKind(), NoticeKind::Warning);
        EXPECT_EQ(dialog->GetMainInstruction(), QStringLiteral("프로그램을 시작할 수 없습니다"));
        dialog->reject();
    });
    EXPECT_FALSE(app.InitInstance()) << "no sign-in that could only fail";
    EXPECT_TRUE(warned);
    EXPECT_NE(app.ExitCode(), 0);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
}

} // namespace
