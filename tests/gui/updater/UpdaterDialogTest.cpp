/*
 * Runs the update dialog and the updater program against a local FTP test server. SetUp makes a
 * temporary tree with a served folder holding a newer data.dll and an install folder holding an
 * older data.dll and a copy of the client program. An environment variable gives the client its
 * log path. The tests then check whether data.dll was replaced, which message the user saw, and
 * that the client logged "started". MockUpdaterSystem records commands instead of running them.
 */
#include "CParceloUpdaterDlg.h"
#include "FtpTestServer.h"
#include "GuiTestBase.h"
#include "MockUpdaterSystem.h"
#include "Updater.h"

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>

#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Modification times in seconds since the epoch. kNew is later, so the served data.dll is newer
// than the installed copy.
constexpr long long kOld = 1700000000;
constexpr long long kNew = 1790000000;

class UpdaterDialogTest : public GuiTestBase {
protected:
    void SetUp() override {
        served_ = root_.Path() / "served";
        install_ = root_.Path() / "install";
        fs::create_directories(served_);
        fs::create_directories(install_);
        // The copied client writes to the log path set in the environment, which ClientStarted
        // polls.
        fs::copy_file(PARCELO_STANDIN_CLIENT, install_ / "Parcelo");
        log_ = root_.Path() / "client.log";
        ::setenv("PARCELO_STANDIN_LOG", log_.c_str(), 1);
        WriteFile(served_ / "data.dll", "data v2");
        fs::last_write_time(served_ / "data.dll", std::chrono::file_clock::from_sys(
                                                      std::chrono::sys_seconds(std::chrono::seconds(kNew))));
        WriteFile(install_ / "data.dll", "data v1");
        fs::last_write_time(install_ / "data.dll", std::chrono::file_clock::from_sys(
                                                       std::chrono::sys_seconds(std::chrono::seconds(kOld))));
    }

    // The dialog takes the install folder as a string ending in a slash.
    std::string Folder() const { return install_.string() + "/"; }

    // The telephone number appears in the dialog's window title, as the first test expects.
    UpdaterSettings Settings(const std::string& host) const {
        UpdaterSettings settings;
        settings.host = host;
        settings.telephone = "1600-1234";
        return settings;
    }

    // Polls the client log for "started" for up to 10 s, which also covers a client started just
    // before the dialog closed.
    bool ClientStarted() const {
        return QTest::qWaitFor([&] { return ReadFile(log_).find("started") != std::string::npos; }, 10000);
    }

    TempFolder root_;
    fs::path served_;
    fs::path install_;
    fs::path log_;
    MockUpdaterSystem system_;
};

} // namespace

// While the update runs, the dialog ignores reject and later hides itself. It ends with the
// progress bar at 90 of 0 to 100, the closing status text, and the served data.dll installed.
TEST_F(UpdaterDialogTest, RunsTheUpdateAndClosesItself) {
    FtpTestServer server(served_);
    CParceloUpdaterDlg dialog(Folder(), Settings(server.Host()), system_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("가람솔물류(1600-1234) 특송 미니 업데이트"));
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("업데이트 시작"));
    EXPECT_FALSE(dialog.windowIcon().isNull());

    dialog.show();
    dialog.reject(); // the user cannot end it before the update does
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    Flush();
    EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 100);
    EXPECT_EQ(dialog.ProgressBar()->value(), 90);
    EXPECT_EQ(dialog.StatusLabel()->text(), QStringLiteral("업데이트 종료 중..."));
    EXPECT_EQ(ReadFile(install_ / "data.dll"), "data v2");
    EXPECT_TRUE(ClientStarted());
}

// With a port nothing listens on, the unreachable message is answered with OK before it blocks.
// The installed file stays at v1, and the client still starts.
TEST_F(UpdaterDialogTest, UnreachableServerMessageThenTheClient) {
    QString shown;
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    CParceloUpdaterDlg dialog(Folder(), Settings("127.0.0.1:" + std::to_string(FtpTestServer::UnusedPort())),
                              system_);
    ShowActive(&dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    EXPECT_EQ(shown, QString::fromUtf8(Updater::kMessageUnreachable));
    EXPECT_EQ(ReadFile(install_ / "data.dll"), "data v1");
    EXPECT_TRUE(ClientStarted());
}

// The server drops the connection after 1 MiB of a 4 MiB file. The message must be the
// connection-lost text, and no partial big.bin may be left in the install folder. The modal
// handler waits up to 20000 ms because the failure comes late.
TEST_F(UpdaterDialogTest, ConnectionLostMessageComesFromTheWorker) {
    WriteFile(served_ / "big.bin", std::string(4 << 20, 'b'));
    FtpTestServer::Options dying;
    dying.dieAfterBytes = 1 << 20;
    FtpTestServer server(served_, dying);
    QString shown;
    AnswerNextModal<QMessageBox>(
        [&](QMessageBox* box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        20000);
    CParceloUpdaterDlg dialog(Folder(), Settings(server.Host()), system_);
    ShowActive(&dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
    EXPECT_EQ(shown, QString::fromUtf8(Updater::kMessageConnectionLost));
    EXPECT_FALSE(fs::exists(install_ / "big.bin"));
    EXPECT_TRUE(ClientStarted());
}

// Runs the real updater program from the install folder. It reads Host from the [Server] section
// of the ini file beside it, needs the install marker file there, and must exit with 0. Afterwards
// data.dll is replaced, no Temp folder is left, and the client is started. Standard error is
// printed if the exit code is wrong.
TEST_F(UpdaterDialogTest, ProgramReadsTheFileBesideItAndStartsTheClientBesideIt) {
    FtpTestServer server(served_);
    fs::copy_file(PARCELO_UPDATER_PROGRAM, install_ / "ParceloUpdater");
    WriteFile(install_ / "ParceloUpdater.ini", "[Server]\nHost=" + server.Host() + "\n");
    WriteFile(install_ / Updater::kInstallMarker, "");
    QProcess program;
    program.start(QString::fromStdString((install_ / "ParceloUpdater").string()), {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(install_ / "data.dll"), "data v2");
    EXPECT_FALSE(fs::exists(install_ / "Temp"));
    EXPECT_TRUE(ClientStarted());
}
