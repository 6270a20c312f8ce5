#include "CParceloView.h"
#include "GuiTestBase.h"
#include "LegDistanceCalculator.h"
#include "MockClock.h"
#include "NoticePopup.h"
#include "QuickLinkMonitor.h"
#include "QuickRoutePreStep.h"
#include "QuickServerLink.h"
#include "QuickdProcess.h"
#include "ReceiptStore.h"
#include "ServiceDatabase.h"
#include "ShellWorld.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <vector>

namespace {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

class QuickLinkTest : public GuiTestBase {
protected:
    // A monitor whose notices are recorded, retrying every `retryMs`.
    std::unique_ptr<QuickLinkMonitor> Monitor(int retryMs = 60 * 1000,
                                              QuickServerLink::Waits waits = QuickServerLink::Waits{}) {
        return std::make_unique<QuickLinkMonitor>(
            std::make_unique<QuickServerLink>(clock, waits),
            [this](const FrameNotice& n) { notices.push_back(n.message); }, retryMs);
    }
    // The frame's link started on the server and signed in.
    void StartSignedIn(CMainFrame& frame, int port) {
        frame.StartQuickServerLink(std::make_unique<QuickServerLink>(clock), "127.0.0.1", port, "0");
        ASSERT_TRUE(WaitUntil([&] { return frame.QuickLink()->Link().IsConnected() == 1; }));
    }
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(notices.begin(), notices.end(), message));
    }

    MockClock clock{CvOldDateTime(2026, 12, 12, 9, 5, 7)};
    QuickdProcess server;
    std::vector<std::string> notices;
};

const std::string kSignedIn = "가람솔물류 특송 시스템 연결";
const std::string kConnected = "가람솔물류 시스템 연결 성공";
const std::string kDisconnected = "가람솔물류 시스템 연결 해제";
const std::string kRetry = "퀵 서버와의 연결이 끊어져있습니다. 다시 시도합니다.";

} // namespace

TEST_F(QuickLinkTest, TheFrameSignsInAndTakesItsTitle) {
    const int port = server.Start();
    ShellWorld world;
    auto frame = world.Frame();
    frame->StartQuickServerLink(std::make_unique<QuickServerLink>(clock), "127.0.0.1", port, "1001");
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Parcelo")); // nothing waited for the server
    ASSERT_TRUE(
        WaitUntil([&] { return frame->windowTitle() == QString::fromUtf8(CMainFrame::kConnectedTitle); }));
    ASSERT_NE(frame->GetNotices()->GetCurrent(), nullptr);
    ASSERT_TRUE(WaitUntil(
        [&] { return frame->GetNotices()->GetCurrent()->GetMessage().toStdString() == kConnected; }));
    EXPECT_FALSE(frame->QuickLink()->Retrying());
    EXPECT_EQ(frame->QuickLink()->Link().IsConnected(), 1);
}

TEST_F(QuickLinkTest, ARefusedKeyOrNoServerIsTheDisconnectedStateWithRetries) {
    const int port = server.Start(0, {"--clerks-only"});
    for (const auto& [key, portToUse] :
         std::vector<std::pair<QString, int>>{{"9999", port}, {"0", port}, {"1001", 1}}) {
        notices.clear();
        auto monitor = Monitor();
        monitor->Start("127.0.0.1", portToUse, key);
        EXPECT_EQ(monitor->Link().IsConnected(), 0);
        ASSERT_TRUE(WaitUntil([&] { return monitor->Retrying(); })) << key.toStdString();
        EXPECT_EQ(monitor->ReconnectCount(), 1);
        // The retry notice waits for the drop notice to go.
        EXPECT_EQ(notices, (std::vector<std::string>{kDisconnected}));
        ASSERT_TRUE(WaitUntil([&] { return notices.size() == 2; }));
        EXPECT_EQ(notices, (std::vector<std::string>{kDisconnected, kRetry}));
    }
    ShellWorld world;
    auto frame = world.Frame();
    frame->StartQuickServerLink(std::make_unique<QuickServerLink>(clock), "127.0.0.1", 1, "0");
    ASSERT_TRUE(WaitUntil([&] { return frame->QuickLink()->Retrying(); }));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Parcelo"));
}

// Without a dispatch server in the configuration file or on the command line no link is tried, not even
// at the built-in default: the status area says once that ordering works without it, and no notice comes.
// A server named in either place keeps the link with its notices and retries.
TEST_F(QuickLinkTest, WithoutAConfiguredServerTheClientStaysQuiet) {
    const int port = server.Start();
    struct Case {
        const char* file;
        const char* commandLine;
        bool link;
    };
    const std::string served = "[QuickServer]\nAddress=127.0.0.1\nPort=" + std::to_string(port) + "\n";
    const std::string closed = "127.0.0.1:1";
    for (const Case& c : {Case{"", nullptr, false}, Case{"[QuickServer]\nPort=5001\n", nullptr, false},
                          Case{"[Database]\nLocation=sqlite:/tmp\n", nullptr, false},
                          Case{served.c_str(), nullptr, true}, Case{"", closed.c_str(), true}}) {
        SCOPED_TRACE(std::string(c.file) + " / " + (c.commandLine ? c.commandLine : "-"));
        ShellWorld world;
        world.config = AppConfig::Parse(c.file);
        auto frame = world.Frame();
        frame->show();
        std::optional<AppConfig::QuickServerTarget> commandLine;
        if (c.commandLine != nullptr) {
            AppConfig::QuickServerTarget target;
            std::string error;
            ASSERT_TRUE(AppConfig::ParseQuickServer(c.commandLine, target, error)) << error;
            commandLine = target;
        }
        const bool up = frame->StartQuickServer(world.config.QuickServer(commandLine), "0", 50);
        if (!c.link) {
            EXPECT_FALSE(up);
            EXPECT_EQ(frame->QuickLink(), nullptr);
            EXPECT_EQ(frame->statusBar()->currentMessage(),
                      QString::fromUtf8(CMainFrame::kNoQuickServerText));
            QTest::qWait(300); // six retry periods
            EXPECT_EQ(frame->GetNotices()->GetCurrent(), nullptr);
            EXPECT_EQ(frame->statusBar()->currentMessage(),
                      QString::fromUtf8(CMainFrame::kNoQuickServerText));
            continue;
        }
        ASSERT_NE(frame->QuickLink(), nullptr);
        EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty());
        if (c.commandLine != nullptr) { // nothing listens there: the notices of a link that is down
            ASSERT_TRUE(WaitUntil([&] { return frame->QuickLink()->Retrying(); }));
            ASSERT_NE(frame->GetNotices()->GetCurrent(), nullptr);
        } else {
            EXPECT_TRUE(WaitUntil(
                [&] { return frame->windowTitle() == QString::fromUtf8(CMainFrame::kConnectedTitle); }));
        }
    }
}

TEST_F(QuickLinkTest, TheCommandLineNamesTheServer) {
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        int port;
    };
    for (const Case& c :
         {Case{"10.0.0.7", true, "10.0.0.7", 5001}, Case{"localhost:6001", true, "localhost", 6001},
          Case{":6001", false, "", 0}, Case{"", false, "", 0}, Case{"host:0", false, "", 0},
          Case{"host:70000", false, "", 0}, Case{"host:x", false, "", 0}}) {
        SCOPED_TRACE(c.text);
        AppConfig::QuickServerTarget target;
        std::string error;
        EXPECT_EQ(AppConfig::ParseQuickServer(c.text, target, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(target.address, c.address);
            EXPECT_EQ(target.port, c.port);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    // The command line goes before the file.
    const AppConfig file = AppConfig::Parse("[QuickServer]\nAddress=10.1.2.3\nPort=6001\n");
    EXPECT_EQ(file.QuickServer()->address, "10.1.2.3");
    EXPECT_EQ(file.QuickServer(AppConfig::QuickServerTarget{"10.9.9.9", 7001})->port, 7001);
}

TEST_F(QuickLinkTest, ADropIsRetriedWithFiveNoticesInSixAndHealsWhenTheServerReturns) {
    const int port = server.Start();
    auto monitor = Monitor(100);
    monitor->Start("127.0.0.1", port, "0");
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 1; }));

    server.Kill();
    ASSERT_TRUE(WaitUntil([&] { return Count(kDisconnected) == 1; }));
    EXPECT_TRUE(monitor->Retrying());
    ASSERT_TRUE(WaitUntil([&] { return Count(kRetry) >= 1; })); // after the drop notice's time
    // Each failed attempt counts; at five the count starts again without a notice: five in every six.
    int count = monitor->ReconnectCount();
    int silent = 0;
    for (int i = 0; i < 12; ++i) {
        const int notices = Count(kRetry);
        monitor->OnTick();
        EXPECT_EQ(monitor->ReconnectCount(), count > 4 ? 0 : count + 1);
        EXPECT_EQ(Count(kRetry) - notices, count > 4 ? 0 : 1);
        silent += count > 4;
        count = monitor->ReconnectCount();
    }
    EXPECT_EQ(silent, 2);
    EXPECT_EQ(Count(kDisconnected), 1); // failed attempts are not new drops

    ASSERT_EQ(server.Start(port), port);
    ASSERT_TRUE(WaitUntil([&] { return !monitor->Retrying(); }, 10000));
    EXPECT_EQ(monitor->ReconnectCount(), 0);
    EXPECT_EQ(monitor->Link().IsConnected(), 1);
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 2; }));
    EXPECT_EQ(Count(kSignedIn), 2); // the start and the healing attempt
}

TEST_F(QuickLinkTest, DistancesComeBackInMetresAndRidersOtherThanZeroAreTold) {
    const int port = server.Start(0, {"--detour", "1.3"});
    ShellWorld world;
    auto frame = world.Frame();
    StartSignedIn(*frame, port);
    IFPageFrame& pages = frame->Pages();
    std::vector<std::pair<int32_t, double>> answers;
    pages.RoadDistances().SetAnswerHandler(
        [&](int32_t no, double metres) { answers.emplace_back(no, metres); });

    EXPECT_TRUE(pages.RoadDistances().RequestDistance(41, 45720000, 13500000, 45750000, 13510000));
    ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
    LegDistanceCalculator straight;
    EXPECT_EQ(answers[0].first, 41);
    EXPECT_NEAR(answers[0].second, straight.Distance(45720000, 13500000, 45750000, 13510000) * 1300, 1e-6);

    pages.Riders().NotifyRiderOfChange("0", 5, 1);
    pages.Riders().NotifyRiderOfChange("77", 5, 1);
    pages.Riders().NotifyRiderOfChange("78", int64_t(1) << 40, 3);
    ASSERT_TRUE(WaitUntil([&] { return server.Output().count('\n') >= 2; }));
    EXPECT_EQ(server.Output(),
              QStringLiteral("rider 77 value1 5 value2 1 stamp 2026-12-12 09:05:07 client 1\n"
                             "rider 78 value1 0 value2 3 stamp 2026-12-12 09:05:07 client 1\n"));
    // SIGTERM ends it cleanly, and the link sees the drop.
    EXPECT_EQ(server.Terminate(), 0);
    ASSERT_TRUE(WaitUntil([&] { return frame->QuickLink()->Retrying(); }));
    EXPECT_FALSE(pages.RoadDistances().RequestDistance(42, 1, 2, 3, 4));
}

// A server that sends broken lines: the link drops them and still takes the good answer after them.
TEST_F(QuickLinkTest, BadLinesFromTheServerAreDropped) {
    // On a thread of its own, as the test's thread runs the link.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::atomic<bool> done{false};
    std::thread fake([&] {
        const int peer = accept(listener, nullptr, nullptr);
        char buffer[512];
        [[maybe_unused]] auto n = read(peer, buffer, sizeof buffer); // the sign-in
        const std::string lines =
            "{\"kind\":\"signin\",\"accepted\":true}\ngarbage\n{\"kind\":\"launch\"}\n" +
            std::string(QuickProtocol::kMaxLineBytes + 10, 'x') +
            "\n{\"kind\":\"distance\",\"no\":\"7\"}\n"
            "{\"kind\":\"distance\",\"no\":7,\"value\":1,\"metres\":10}\n";
        [[maybe_unused]] auto m = write(peer, lines.data(), lines.size());
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        close(peer);
    });
    QuickServerLink link(clock, QuickServerLink::Waits{3000, 3000});
    std::vector<int32_t> answered;
    link.SetAnswerHandler([&](int32_t no, double) { answered.push_back(no); });
    link.Connect("127.0.0.1", ntohs(address.sin_port));
    EXPECT_EQ(link.SignIn("0", ""), 0); // the answer comes later
    EXPECT_TRUE(WaitUntil([&] { return !answered.empty(); }));
    EXPECT_EQ(answered, (std::vector<int32_t>{7}));
    EXPECT_EQ(link.DroppedLines(), 4);
    EXPECT_EQ(link.IsConnected(), 1);
    done = true;
    fake.join();
    close(listener);
}

namespace {
// A page that owns a route pre-step, as the order entry page does.
class PreStepPage : public QWidget {
public:
    explicit PreStepPage(IFPageFrame& frame) : step(frame.MakeRoutePreStep(this)) {}
    std::shared_ptr<IFRoutePreStep> step;
};

PathPoint Customer(double lon, double lat) {
    PathPoint p;
    p.lon = lon;
    p.lat = lat;
    return p;
}
} // namespace

TEST_F(QuickLinkTest, ThePreStepStoresTheRoadDistanceThatTheLegsThenUse) {
    const int port = server.Start(0, {"--detour", "1.3"});
    ShellWorld world;
    auto frame = world.Frame();
    StartSignedIn(*frame, port);
    auto* page = new PreStepPage(frame->Pages());
    frame->GetView()->AddPage(PageId::NewOrder, page);

    const PathPoint sender = Customer(45720000, 13500000), receiver = Customer(46000000, 12900000);
    std::optional<bool> done;
    page->step->Start(sender, receiver, [&](bool ok) { done = ok; });
    ASSERT_TRUE(WaitUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);

    LegDistanceCalculator straight;
    const double road = straight.Distance(sender.lon, sender.lat, receiver.lon, receiver.lat) * 1.3;
    PathLeg leg;
    leg.from = sender;
    leg.to = receiver;
    EXPECT_NEAR(world.reference.distances.LegDistance(leg), road, 1e-9);
}

TEST_F(QuickLinkTest, ClosingTheFrameEndsAWaitingPreStep) {
    const int port = server.Start(0, {"--delay-ms", "60000"});
    ShellWorld world;
    auto frame = world.Frame();
    StartSignedIn(*frame, port);
    auto* page = new PreStepPage(frame->Pages());
    frame->GetView()->AddPage(PageId::NewOrder, page);
    auto* step = dynamic_cast<QuickRoutePreStep*>(page->step.get());
    ASSERT_NE(step, nullptr);
    bool called = false;
    step->Start(Customer(45720000, 13500000), Customer(46000000, 12900000), [&](bool) { called = true; });
    ASSERT_TRUE(WaitUntil([&] { return step->PendingCount() == 1 && step->Running(); }));

    const auto start = std::chrono::steady_clock::now();
    frame.reset(); // link dropped, the worker stopped and joined, then the page destroyed
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    Flush();
    EXPECT_FALSE(called);
}

// The order detail window's note change goes through the frame's rider notices: the riders of the first and
// the last leg hear of it over the link, and a leg without a rider ("0") tells no one.
TEST_F(QuickLinkTest, ANoteChangeTellsTheRidersOfTheFirstAndLastLegs) {
    TestDatabase db(TestEngine::SQLite);
    std::string error;
    ASSERT_TRUE(ServiceDatabase::Create(db.Location(), true, error)) << error;
    const int64_t receiptId = db.QueryInt(
        Catalog::QUICKWork, "SELECT MAX(ReceiptID) AS R FROM ReceiptMain WHERE LastPathOrder > 1", "R");
    const int32_t last =
        db.QueryInt(Catalog::QUICKWork,
                    "SELECT LastPathOrder FROM ReceiptMain WHERE ReceiptID = " + std::to_string(receiptId),
                    "LastPathOrder");
    ASSERT_GT(receiptId, 0);
    db.Exec(Catalog::QUICKWork,
            "UPDATE ReceiptDispatch SET nAcceptRiderNo = 0 WHERE ReceiptID = " + std::to_string(receiptId) +
                "; UPDATE ReceiptDispatch SET nAcceptRiderNo = 501 "
                "WHERE PathOrder = 1 AND ReceiptID = " +
                std::to_string(receiptId) + ";");

    const int port = server.Start();
    ShellWorld world;
    auto frame = world.Frame();
    StartSignedIn(*frame, port);
    SharedSessions sessions(db.Factory());
    ASSERT_TRUE(sessions.Open());
    AgentDirectory agents;
    ReceiptStore store(sessions.WorkSession(), sessions.CommonSession(), clock, agents, nullptr,
                       frame->Pages().Riders());
    OrderReceipt order;
    order.receiptId = receiptId;
    ASSERT_TRUE(store.LoadOrder(order));
    order.commentRider = "경비실에 맡겨 주세요";
    ASSERT_TRUE(store.ModifyOrderMain(order));
    ASSERT_TRUE(WaitUntil([&] { return server.Output().count('\n') >= 1; }));
    EXPECT_EQ(
        server.Output(),
        QStringLiteral("rider 501 value1 %1 value2 1 stamp 2026-12-12 09:05:07 client 1\n").arg(receiptId));

    // Riders on both ends: both are told, first leg first.
    db.Exec(Catalog::QUICKWork,
            "UPDATE ReceiptDispatch SET nAcceptRiderNo = 777 WHERE PathOrder = " + std::to_string(last) +
                " AND ReceiptID = " + std::to_string(receiptId) + ";");
    ASSERT_TRUE(store.ModifyOrderMain(order));
    ASSERT_TRUE(WaitUntil([&] { return server.Output().count('\n') >= 3; }));
    EXPECT_TRUE(server.Output().endsWith(
        QStringLiteral("rider 501 value1 %1 value2 1 stamp 2026-12-12 09:05:07 client 1\n"
                       "rider 777 value1 %1 value2 %2 stamp 2026-12-12 09:05:07 client 1\n")
            .arg(receiptId)
            .arg(last)));
    sessions.Close();
}

TEST_F(QuickLinkTest, EveryClientSeesTheServerGoAndComesBackByItself) {
    const int port = server.Start();
    std::vector<std::unique_ptr<QuickLinkMonitor>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(Monitor(100));
        clients.back()->Start("127.0.0.1", port, "1002");
    }
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 3; }));
    server.Kill();
    ASSERT_TRUE(WaitUntil([&] { return Count(kDisconnected) == 3; }));
    for (const auto& client : clients) {
        EXPECT_TRUE(client->Retrying());
        EXPECT_EQ(client->Link().IsConnected(), 0);
    }
    ASSERT_EQ(server.Start(port), port);
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 6; }, 10000));
    for (const auto& client : clients) {
        EXPECT_FALSE(client->Retrying());
        EXPECT_EQ(client->Link().IsConnected(), 1);
    }
}

namespace {
// A socket listening on 127.0.0.1 that never accepts. With room in its backlog a connection completes and
// then hears nothing (a silent server); with the backlog filled, connection requests are dropped unanswered
// (a black-holed address).
class DeafListener {
public:
    explicit DeafListener(bool blackHoled) {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_fd, blackHoled ? 0 : 128), 0);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; blackHoled && i < 2; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(filler);
        }
        QThread::msleep(50); // the fillers' handshakes
    }
    ~DeafListener() {
        for (int fd : m_fillers) {
            close(fd);
        }
        close(m_fd);
    }
    int Port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::vector<int> m_fillers;
};
} // namespace

// Retrying against a server that never answers and an address that drops connection requests: the event
// loop keeps running without a gap, whatever the link waits for.
TEST_F(QuickLinkTest, RetryingNeverStallsTheWindow) {
    DeafListener silent(false), blackHoled(true);
    std::vector<std::unique_ptr<QuickLinkMonitor>> links;
    for (const int port : {silent.Port(), blackHoled.Port()}) {
        links.push_back(Monitor(500));
        links.back()->Start("127.0.0.1", port, "0");
    }
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    int stalls = 0; // gaps over 50 ms
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        stalls += now - last > 50;
        last = now;
    });
    beat.start(5);
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    // A wait on the network would stall each attempt for a connection or answer time (1.5 s and more); a
    // machine busy with other work may hold the loop past 50 ms once or twice all by itself.
    EXPECT_LE(stalls, 2) << "longest " << longest << " ms";
    EXPECT_LT(longest, 500);
    EXPECT_EQ(Count(kDisconnected), 2);
    EXPECT_GE(Count(kRetry), 6);
    for (const auto& link : links) {
        EXPECT_TRUE(link->Retrying());
        EXPECT_EQ(link->Link().IsConnected(), 0);
    }
}

// A server that hangs (SIGSTOP) with the connection open is noticed by the missing pong, and the link comes
// back by itself when the server runs again.
TEST_F(QuickLinkTest, AHungServerIsADrop) {
    const int port = server.Start();
    auto monitor = Monitor(200, QuickServerLink::Waits{1500, 500, 300});
    monitor->Start("127.0.0.1", port, "0");
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 1; }));
    WaitUntil([] { return false; }, 1000); // pings answered: still up
    EXPECT_EQ(monitor->Link().IsConnected(), 1);

    server.Pause();
    ASSERT_TRUE(WaitUntil([&] { return Count(kDisconnected) == 1; }, 3000));
    EXPECT_EQ(monitor->Link().IsConnected(), 0);
    EXPECT_TRUE(monitor->Retrying());
    server.Resume();
    ASSERT_TRUE(WaitUntil([&] { return Count(kConnected) == 2; }, 10000));
    EXPECT_FALSE(monitor->Retrying());
}

// On a drop, the frame shows "연결 해제" for the notice's whole time before a retry notice takes its place.
TEST_F(QuickLinkTest, TheDropNoticeStaysOnScreenForItsTime) {
    const int port = server.Start();
    ShellWorld world;
    auto frame = world.Frame();
    frame->StartQuickServerLink(std::make_unique<QuickServerLink>(clock), "127.0.0.1", port, "0", 100);
    ASSERT_TRUE(WaitUntil([&] { return frame->QuickLink()->Link().IsConnected() == 1; }));
    const auto shown = [&] {
        NoticePopup* current = frame->GetNotices()->GetCurrent();
        return current ? current->GetMessage().toStdString() : std::string();
    };
    server.Kill();
    ASSERT_TRUE(WaitUntil([&] { return shown() == kDisconnected; }));
    QElapsedTimer onScreen;
    onScreen.start();
    ASSERT_TRUE(WaitUntil([&] { return shown() != kDisconnected; }, 5000));
    EXPECT_GE(onScreen.elapsed(), FrameNotices::QuickLink("", "", "").durationMs - 50);
    ASSERT_TRUE(WaitUntil([&] { return !shown().empty(); }, 2000));
    EXPECT_EQ(shown(), kRetry);
    EXPECT_TRUE(frame->QuickLink()->Retrying());
}
