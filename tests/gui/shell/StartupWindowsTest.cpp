/*
 * Tests three startup helpers. The first is a loading dialog that closes itself after its fifth
 * tick, counted in a LoadingTicks shared across dialogs. The second is a warning alert that posts
 * calls made on worker threads to the user-interface thread. The third is SingleInstance: a second
 * claim under the same name fails and makes the first holder emit showRequested. The default name
 * and folder are checked last.
 */
#include "DbWarningAlert.h"
#include "GuiTestBase.h"
#include "SingleInstance.h"
#include "VCPopLoading.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <thread>

namespace {

using StartupWindowsTest = GuiTestBase;

TEST_F(StartupWindowsTest, LoadingWindowClosesAfterItsFifthTickAndOnlyOnce) {
    LoadingTicks ticks;
    std::vector<int> values;
    {
        VCPopLoading loading(ticks, 20);
        // The bar already shows 10 before the first tick fires.
        EXPECT_EQ(loading.ProgressBar()->value(), 10);
        QObject::connect(loading.ProgressBar(), &QProgressBar::valueChanged,
                         [&](int v) { values.push_back(v); });
        QElapsedTimer elapsed;
        elapsed.start();
        loading.exec();
        // Five ticks of 20 ms take at least 100 ms; the check allows 5 ms of timer slack, so it
        // expects 95 or more.
        EXPECT_GE(elapsed.elapsed(), 5 * 20 - 5);
    }
    // Five ticks give only four value changes: from the starting 10, the bar steps by 25 up to
    // 100.
    EXPECT_EQ(values, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(ticks.count, 5);

    // The count is never reset: a later loading window closes at once.
    VCPopLoading again(ticks, 10000);
    QElapsedTimer elapsed;
    elapsed.start();
    again.exec();
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_EQ(ticks.count, 5);
}

TEST_F(StartupWindowsTest, WarningsFromWorkersAreShownOnTheUserInterfaceThread) {
    struct Shown {
        QString main, content, title;
        QThread* thread;
    };
    std::vector<Shown> shown;
    // The callback records the three strings and the thread it ran on, so the test can tell where
    // the alert delivered them.
    DbWarningAlert alert([&](const QString& main, const QString& content, const QString& title) {
        shown.push_back({main, content, title, QThread::currentThread()});
    });
    std::thread worker(
        [&] { alert.ShowDbWarning("DB 중복 접근오류", "다른 곳에서 이미 사용중입니다.", ""); });
    worker.join();
    EXPECT_TRUE(shown.empty()) << "posted, not shown on the worker";
    // Flush runs the call that the worker posted, on this thread; only then is the entry recorded.
    Flush();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].main, QStringLiteral("DB 중복 접근오류"));
    EXPECT_EQ(shown[0].content, QStringLiteral("다른 곳에서 이미 사용중입니다."));
    EXPECT_EQ(shown[0].title, QString());
    EXPECT_EQ(shown[0].thread, QThread::currentThread());

    alert.ShowDbWarning("a", "b", "c"); // on this thread: at once
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(StartupWindowsTest, SecondClaimAsksTheFirstToShowItself) {
    QTemporaryDir folder;
    // A fresh UUID in the name keeps separate runs from meeting each other, and the temporary
    // folder keeps the server path out of any real user folder.
    const QString name = QStringLiteral("parcelo-test-") + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance first(name, folder.path());
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(first.IsListening());
    EXPECT_TRUE(first.ServerPath().startsWith(folder.path()));
    QSignalSpy asked(&first, &SingleInstance::showRequested);
    SingleInstance second(name, folder.path());
    EXPECT_FALSE(second.Claim());
    // The request may already have arrived while the second claim ran; otherwise the spy waits up
    // to 2 s for it.
    EXPECT_TRUE(asked.count() == 1 || asked.wait(2000));
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(StartupWindowsTest, NameCarriesTheGuidAndLivesInTheUsersRuntimeFolder) {
    EXPECT_TRUE(
        SingleInstance::DefaultName().startsWith(QStringLiteral("{7CCC3D64-5F38-429b-A1E4-194B3EA5C848}")));
    const QString folder = SingleInstance::DefaultFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Neither the group nor others may write to the folder that holds the server.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther), 0);
}

} // namespace
