// Real Parcelo processes: a second start ends and leaves the first running.
#include "GuiTestBase.h"
#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace {

class TwoProcessesTest : public GuiTestBase {
protected:
    // Kills any child still running so that no instance outlives its test and holds the shared
    // home folder.
    void TearDown() override {
        for (auto& process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        GuiTestBase::TearDown();
    }

    // Started with a home, configuration and temporary folder of its own and a database that is not
    // there, so it stays at the sign-in.
    QProcess* Start(bool captureErrors = false) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every place the program could keep state is pointed into the temporary home, so runs
        // cannot see a real user's instance.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // With the runtime folder set to the home, the server entry and its lock appear where
        // WaitUntilListening looks.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Removed so an inherited value cannot override the --db argument given below.
        env.remove(QStringLiteral("PARCELO_DB"));
        // Leak reports at exit would only add noise when a child is killed or ends early.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process->setProcessEnvironment(env);
        // Only a test that reads standard error asks for a separate channel; otherwise the child's
        // errors go straight to the test's own output.
        process->setProcessChannelMode(captureErrors ? QProcess::SeparateChannels
                                                     : QProcess::ForwardedErrorChannel);
        process->start(
            QStringLiteral(PARCELO_BIN),
            {QStringLiteral("--db"), QStringLiteral("sqlite:") + home.filePath(QStringLiteral("absent"))});
        EXPECT_TRUE(process->waitForStarted(5000));
        // The fixture keeps ownership; the returned pointer stays valid until the fixture is
        // destroyed.
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    // True once a Parcelo of this home answers on its local server.
    bool WaitUntilListening(int timeoutMs = 15000) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            // QDir::System is needed so that sockets are listed. A bare lock file does not count,
            // only the server entry named after the GUID prefix.
            for (const QString& entry : QDir(home.path()).entryList(QDir::System)) {
                if (entry.startsWith(QStringLiteral("{7CCC3D64")) &&
                    !entry.endsWith(QStringLiteral(".lock"))) {
                    return true;
                }
            }
            QTest::qWait(50);
        }
        return false;
    }

    // Counts only processes still in the Running state; starting or finished ones are left out.
    static int Running(const std::vector<QProcess*>& list) {
        int n = 0;
        for (QProcess* p : list) {
            n += p->state() == QProcess::Running ? 1 : 0;
        }
        return n;
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(TwoProcessesTest, SecondStartEndsSilentlyAndTheFirstStays) {
    QProcess* first = Start();
    // The second start must find a listening first instance; starting it earlier would turn this
    // into the race tested below.
    ASSERT_TRUE(WaitUntilListening());
    QProcess* second = Start();
    ASSERT_TRUE(second->waitForFinished(15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    // Gives the first process time to react to the show request, then checks that it did not end.
    QTest::qWait(300);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(TwoProcessesTest, TwoStartsAtOnceLeaveOne) {
    QProcess* a = Start();
    QProcess* b = Start();
    QElapsedTimer waited;
    waited.start();
    // Polls every 50 ms until one of the two has given way, for at most 15 s.
    while (Running({a, b}) > 1 && waited.elapsed() < 15000) {
        QTest::qWait(50);
    }
    EXPECT_EQ(Running({a, b}), 1);
    // A short second look makes sure the survivor does not quit after the loser has gone.
    QTest::qWait(500);
    EXPECT_EQ(Running({a, b}), 1);
    QProcess* gone = a->state() == QProcess::Running ? b : a;
    EXPECT_EQ(gone->exitCode(), 0);
}

TEST_F(TwoProcessesTest, ACrashedInstanceDoesNotBlockTheNext) {
    QProcess* crashed = Start();
    ASSERT_TRUE(WaitUntilListening());
    crashed->kill(); // no clean-up: lock file and socket stay behind
    ASSERT_TRUE(crashed->waitForFinished(5000));
    QProcess* next = Start();
    // If the stale lock or socket blocked the start, the new process would have ended within this
    // wait.
    QTest::qWait(1500);
    EXPECT_EQ(next->state(), QProcess::Running);
    QProcess* third = Start();
    // The third ending with code 0 shows that the recovered instance now holds the name.
    ASSERT_TRUE(third->waitForFinished(15000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_EQ(next->state(), QProcess::Running);
}

TEST_F(TwoProcessesTest, AServerThatCannotListenStillStartsAndSaysWhy) {
    // Something else sits where the server would listen.
    ASSERT_TRUE(QDir(home.path()).mkdir(SingleInstance::DefaultName()));
    QProcess* process = Start(true);
    QByteArray errors;
    QElapsedTimer waited;
    waited.start();
    // Standard error is read in 200 ms slices until the message appears, 15 s pass or the process
    // ends.
    while (!errors.contains("cannot listen") && waited.elapsed() < 15000 &&
           process->state() == QProcess::Running) {
        process->waitForReadyRead(200);
        errors += process->readAllStandardError();
    }
    EXPECT_TRUE(errors.contains("cannot listen")) << errors.constData();
    // The message must name the place that could not be used.
    EXPECT_TRUE(errors.contains(SingleInstance::DefaultName().toUtf8())) << "the place is named";
    EXPECT_EQ(process->state(), QProcess::Running) << "the client still starts";
}

} // namespace
