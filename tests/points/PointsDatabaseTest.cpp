/*
 * Exercises the referral-point calculation and the payout service against a fresh PointsWorld,
 * once for each available database engine. ACPointCalculator runs the calculation on a worker of
 * its own and reports to an IFPointCalcListener. Here it is started, stopped, waited on and
 * destroyed in several orders. RunPointCalculation runs the same work on the caller's thread and
 * session. The resulting links feed BuildPointSummary and ReferralTree, whose totals are checked
 * against values traced by hand from the fixture's orders and rates. PointService is driven
 * through payouts, history and cancels, including eight sessions racing for the same points.
 */
#include "ACPointCalculator.h"
#include "DBRecordSet.h"
#include "PointService.h"
#include "PointStatements.h"
#include "PointSummary.h"
#include "PointsWorld.h"
#include "ReferralWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Records what the computation reports; may stop it after a number of members.
class RecordingListener : public IFPointCalcListener {
public:
    // The optional callback receives the done count on the reporting thread while the mutex is
    // held, so a callback that blocks keeps the whole listener locked.
    explicit RecordingListener(std::function<void(int32_t)> onProgress = {})
        : m_onProgress(std::move(onProgress)) {}
    void OnProgress(int32_t done, int32_t total) override {
        std::lock_guard lock(mutex);
        progress.emplace_back(done, total);
        if (m_onProgress) {
            m_onProgress(done);
        }
    }
    void OnFinished() override {
        std::lock_guard lock(mutex);
        ++finished;
    }
    void OnFailed() override {
        std::lock_guard lock(mutex);
        ++failed;
    }

    // Public so tests can read the records; lock the mutex first while a computation may still be
    // running.
    std::mutex mutex;
    std::vector<std::pair<int32_t, int32_t>> progress;
    int finished = 0;
    int failed = 0;

private:
    std::function<void(int32_t)> m_onProgress;
};

class PointsDatabaseTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // Each test builds its own world, so changes such as the payouts below never reach another
    // test.
    PointsWorld world{GetParam()};

    // Loads the rates through a session of its own that closes on return; EXPECT rather than
    // ASSERT because the function returns a value.
    PointCalcInput Input() {
        PointCalcInput in;
        in.custId = PointsWorld::kCustomer;
        in.start = PointsWorld::kStart;
        in.end = PointsWorld::kEnd;
        auto session = world.Open();
        EXPECT_TRUE(PointService(*session).LoadRates(in.ownRates, in.levelRates));
        return in;
    }
    // Keys each link by member; a member listed twice keeps its last values.
    static std::map<int32_t, std::pair<int32_t, int32_t>> ByMember(const std::vector<ReferralLink>& links) {
        std::map<int32_t, std::pair<int32_t, int32_t>> out; // member -> (deliveries, points)
        for (const ReferralLink& l : links) {
            out[l.CCustID] = {l.deliveryCount, l.points};
        }
        return out;
    }
    // Points held by customer 100, read through the account procedure; -1 when the read fails.
    int32_t Held() { return world.Int(" EXEC CCM_GetCustomerAccountPoint 100", "AccountPoint"); }
};

TEST_P(PointsDatabaseTest, ComputesTheTreeAndItsGrids) {
    RecordingListener listener;
    // The no-op deleter lets a stack listener be shared; calc is declared after listener, so it is
    // destroyed first.
    ACPointCalculator calc(world.db->Factory(),
                           std::shared_ptr<IFPointCalcListener>(&listener, [](auto*) {}));
    ASSERT_TRUE(calc.Start(Input()));
    ASSERT_TRUE(calc.Wait(std::chrono::seconds(30)));
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.failed, 0);
    const auto links = calc.Links();
    // Members 100, 201, 202, 301, 302, 303, 401 and 501; 601 is left out.
    ASSERT_EQ(links.size(), 8u); // the fifth level is not listed
    EXPECT_EQ(links[0].Level, 0);
    EXPECT_EQ(links[0].CCustID, 100);
    EXPECT_EQ(links[0].CCustName, "고객");
    // One progress report per listed member, the last one being (8, 8).
    EXPECT_EQ(listener.progress.size(), 8u);
    EXPECT_EQ(listener.progress.back(), std::make_pair(8, 8));

    const auto byMember = ByMember(links);
    // The numbers fit 123,456 at 1.5 % = 1851.84 cut to 1851 and 10,000 at 1.0 % = 100 for 100,
    // and 15,000 at the level 3 rate of 2 % = 300 for 401; deliveries add to 7 and points to 1951
    // + 1000 + 200 + 300 = 3451.
    const std::map<int32_t, std::pair<int32_t, int32_t>> expected = {
        {100, {2, 1851 + 100}},                  // own rates on a mini receipt and on a paid order
        {201, {1, 1000}},                        // 50,000 at 2 %; the November order is outside
        {202, {0, 0}},                           // only a cancelled order
        {301, {0, 0}},          {302, {1, 200}}, // a finished order, at 1 %
        {303, {0, 0}},          {401, {2, 300}}, // 10,000 + 5,000 (settled by a company) at 2 %
        {501, {1, 0}},                           // no rate for level 4
    };
    EXPECT_EQ(byMember, expected);

    const auto summary = BuildPointSummary(links, "고객");
    // Entries 0 to 4 are the levels and entry 5 is the total row.
    EXPECT_EQ(summary[5].members, 8);
    EXPECT_EQ(summary[5].deliveries, 7);
    EXPECT_EQ(summary[5].points, 3451);
    const ReferralTree tree(links);
    const auto level1 = tree.Rows(100, 1);
    ASSERT_EQ(level1.size(), 2u);
    EXPECT_EQ(level1[0].custId, 201);
    // Below 201 are 302 with 1 delivery, 401 with 2 and 501 with 1, so 4; points 200 + 300 + 0 =
    // 500, and adding 201's own 1000 gives 1500.
    EXPECT_EQ(level1[0].lowerDeliveries, 4);
    EXPECT_EQ(level1[0].lowerPoints, 500);
    EXPECT_EQ(level1[0].totalPoints, 1500);
    // The registration date comes back as the day only, without its 09:00 time.
    EXPECT_EQ(level1[0].registDate, "2025-02-01");
    const auto level2 = tree.Rows(201, 2);
    ASSERT_EQ(level2.size(), 2u);
    EXPECT_EQ(level2[0].custId, 301);
    // Below 301 lie 401 and 501: 2 + 1 deliveries and 300 + 0 points.
    EXPECT_EQ(level2[0].lowerDeliveries, 3);
    EXPECT_EQ(level2[0].lowerPoints, 300);
}

TEST_P(PointsDatabaseTest, StopEndsAfterTheCurrentMember) {
    ACPointCalculator* calcRef = nullptr;
    // calcRef is captured by reference because calc does not exist yet; it is set before Start, so
    // the worker never sees null.
    RecordingListener listener([&calcRef](int32_t done) {
        if (done == 3) {
            // Stop is called from inside the third progress report, on the worker's own thread.
            calcRef->Stop();
        }
    });
    ACPointCalculator calc(world.db->Factory(),
                           std::shared_ptr<IFPointCalcListener>(&listener, [](auto*) {}));
    calcRef = &calc;
    ASSERT_TRUE(calc.Start(Input()));
    ASSERT_TRUE(calc.Wait(std::chrono::seconds(30)));
    // A stopped run reports neither finished nor failed.
    EXPECT_EQ(listener.finished, 0);
    EXPECT_EQ(listener.failed, 0);
    // Exactly three reports: the stop takes effect before the fourth member.
    EXPECT_EQ(listener.progress.size(), 3u);
    const auto links = calc.Links();
    // The whole tree stays listed; only the computing of values stops.
    ASSERT_EQ(links.size(), 8u);
    // The first three members keep what was computed; the rest stay at 0.
    EXPECT_EQ(links[0].points, 1951);
    EXPECT_EQ(links[1].points, 1000);
    int32_t rest = 0;
    for (size_t i = 3; i < links.size(); ++i) {
        rest += links[i].points + links[i].deliveryCount;
    }
    EXPECT_EQ(rest, 0);
    // It can run again, from the start.
    ASSERT_TRUE(calc.Start(Input()));
    ASSERT_TRUE(calc.Wait(std::chrono::seconds(30)));
}

// A worker held up inside a member (a slow server): its owner stops it and goes away at once; the worker
// finishes that member by itself, sends nothing more and closes its session.
TEST_P(PointsDatabaseTest, OwnerNeverWaitsForABusyWorker) {
    // The test holds the gate from the start, so the worker blocks in its first progress report
    // until held.unlock().
    std::mutex gate;
    std::unique_lock held(gate);
    std::atomic<bool> inside{false};
    // Owned by a shared pointer rather than the stack, because the worker may outlive calc and
    // keeps its own reference to the listener.
    auto listener = std::make_shared<RecordingListener>([&gate, &inside](int32_t done) {
        if (done == 1) {
            inside = true;
            std::lock_guard pass(gate); // the worker waits here until the test lets it go
        }
    });
    auto calc = std::make_unique<ACPointCalculator>(world.db->Factory(), listener);
    ASSERT_TRUE(calc->Start(Input()));
    // Polls for up to about 30 seconds for the worker to reach the gate.
    for (int i = 0; i < 30000 && !inside; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(inside);
    calc->Stop();
    // The worker is still blocked, so this wait must time out.
    EXPECT_FALSE(calc->Wait(std::chrono::milliseconds(100)));
    const auto start = std::chrono::steady_clock::now();
    calc.reset(); // lets the busy worker go
    // Destroying a calculator whose worker is busy must return within half a second instead of
    // waiting for that worker.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    held.unlock();
    // The worker ends by itself, dropping its share of the listener as it goes.
    for (int i = 0; i < 30000 && listener.use_count() > 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(listener.use_count(), 1);
    // Locked only now, since the worker held this mutex while blocked in the callback.
    std::lock_guard lock(listener->mutex);
    EXPECT_EQ(listener->progress.size(), 1u);
    // After Stop the worker sent no further progress and neither end report.
    EXPECT_EQ(listener->finished + listener->failed, 0);
}

TEST_P(PointsDatabaseTest, FailuresAreReportedAndKeepWhatWasComputed) {
    // A catalog that cannot be reached.
    {
        RecordingListener listener;
        // A copy of the location is pointed at a file path that does not exist or a port nothing
        // listens on.
        DbLocation nowhere = world.db->Location();
        if (GetParam() == TestEngine::SQLite) {
            nowhere.target = "/nonexistent/parcelo";
        } else {
            nowhere.target = "postgresql://nobody@127.0.0.1:1/none";
        }
        ACPointCalculator calc(SessionFactory(nowhere),
                               std::shared_ptr<IFPointCalcListener>(&listener, [](auto*) {}));
        // Start still succeeds; the failure to connect arrives later through OnFailed.
        ASSERT_TRUE(calc.Start(Input()));
        ASSERT_TRUE(calc.Wait(std::chrono::seconds(30)));
        EXPECT_EQ(listener.failed, 1);
        EXPECT_EQ(listener.finished, 0);
    }
    // A cost procedure that fails for members at level 2 and below.
    world.db->Exec(Catalog::KCommon, "INSERT INTO CCM_CustLink (CCustID, PCustID, RegistDate) VALUES "
                                     "(700, 202, '2025-07-01 00:00:00')");
    world.db->Exec(Catalog::KCommon, "INSERT INTO Customer (CustID, CustName, RegistDate) VALUES "
                                     "(700, 'x', '2025-07-01 00:00:00')");
    // On SQLite the procedure is a row of parcelo_procedure whose body becomes a query on a
    // missing table; on PostgreSQL the function is dropped.
    if (GetParam() == TestEngine::SQLite) {
        world.db->Exec(Catalog::KCommon, "UPDATE parcelo_procedure SET body = 'SELECT * FROM no_such_table' "
                                         "WHERE name = 'CCM_GetCustTrustTotalQuickCost'");
    } else {
        world.db->Exec(Catalog::KCommon, "DROP FUNCTION kcommon.CCM_GetCustTrustTotalQuickCost");
    }
    RecordingListener listener;
    auto session = world.Open();
    std::vector<ReferralLink> links;
    std::atomic<int32_t> stop{0};
    // Runs synchronously on this thread's session with the stop flag left at 0.
    RunPointCalculation(*session, Input(), links, stop, listener);
    EXPECT_EQ(listener.failed, 1);
    EXPECT_EQ(listener.finished, 0);
    EXPECT_TRUE(listener.progress.empty());
    // No progress was reported before the failure, yet all nine links remain listed.
    EXPECT_EQ(links.size(), 9u);
}

TEST_P(PointsDatabaseTest, PayoutOfExactlyThePointsHeldAndNotOneMore) {
    auto session = world.Open();
    PointService service(*session);
    PayoutForm form;
    form.method = PayMethod::Bank;
    form.bank = 88;
    form.accountNo = "110-234-567890";
    form.accountHolder = "O'Neil";
    // One point over the 5,000 held.
    form.points = PointsWorld::kHeld + 1;
    auto outcome = service.RequestPayout(form, 100, "고객", "top");
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, PayoutText::kMoreThanHeld);
    // The service itself refuses more than is held, whatever the client checked.
    PayRequest tooMuch = BuildPayRequest(form, 100, "고객", "top");
    {
        // Calls the insert statement directly, without going through RequestPayout, inside a unit
        // of work of its own.
        DbUnitOfWork unit(*session, false);
        EXPECT_FALSE(PointStatements::InsertNewPayRequest(*session, tooMuch));
    }
    // Neither refusal changed the balance.
    EXPECT_EQ(Held(), PointsWorld::kHeld);

    form.points = PointsWorld::kHeld;
    outcome = service.RequestPayout(form, 100, "고객", "top");
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, PayoutText::kRequested);
    // Paying out exactly what is held brings the balance to 0, as both the procedure and
    // PointsHeld report.
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(service.PointsHeld(100), 0);

    std::vector<PayRequestRow> rows;
    const CvOldDateTime from(2000, 1, 1, 0, 0, 0), to(2100, 1, 1, 0, 0, 0);
    // Requested also returns the fixture's 700 request, hence the search by amount below.
    ASSERT_TRUE(service.History(from, to, 100, RequestStateFilter::Requested, rows));
    auto it =
        std::find_if(rows.begin(), rows.end(), [](const PayRequestRow& r) { return r.PayPoint == 5000; });
    ASSERT_NE(it, rows.end());
    EXPECT_EQ(it->BankAccountName, "O'Neil");
    // Bank code 88 and pay type 0 come back as the names stored in CCM_BankCode and CCM_PayType,
    // and the apostrophe in the holder's name survives unchanged.
    EXPECT_EQ(it->BankName, "신한은행");
    EXPECT_EQ(it->PayTypeName, "계좌입금");
    EXPECT_EQ(it->RequestCustMiniID, "top");

    // Cancelling gives the points back once.
    outcome = service.CancelRequest(it->RequestID);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, PayoutText::kCancelled);
    EXPECT_EQ(Held(), PointsWorld::kHeld);
    // A second cancel of the same request fails, and the points are not given back twice.
    outcome = service.CancelRequest(it->RequestID);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, PayoutText::kCancelFailed);
    EXPECT_EQ(Held(), PointsWorld::kHeld);
}

TEST_P(PointsDatabaseTest, HistoryByStateGroupAndCancelPreCheck) {
    auto session = world.Open();
    PointService service(*session);
    const CvOldDateTime from(2026, 12, 1, 0, 0, 0), to(2026, 12, 31, 23, 59, 59);
    auto ids = [&](RequestStateFilter filter) {
        std::vector<PayRequestRow> rows;
        EXPECT_TRUE(service.History(from, to, 100, filter, rows));
        std::vector<int32_t> out;
        for (const PayRequestRow& r : rows) {
            out.push_back(r.PayPoint);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // "전체" adds no state condition.
    EXPECT_EQ(ids(RequestStateFilter::All), (std::vector<int32_t>{500, 700, 900, 12000}));
    // Requested includes request 3, which is being processed, and leaves out request 4, whose
    // state is 0 but which is denied; 500 and 900 fall under refused or cancelled.
    EXPECT_EQ(ids(RequestStateFilter::Requested), (std::vector<int32_t>{700}));
    EXPECT_EQ(ids(RequestStateFilter::Paid), (std::vector<int32_t>{12000}));
    EXPECT_EQ(ids(RequestStateFilter::RefusedOrCancelled), (std::vector<int32_t>{500, 900}));
    // Outside the request dates, or another customer's: nothing.
    std::vector<PayRequestRow> rows;
    // Ending at 09:00 on 2 December, before request 1 at 10:00, leaves nothing.
    ASSERT_TRUE(
        service.History(from, CvOldDateTime(2026, 12, 2, 9, 0, 0), 100, RequestStateFilter::All, rows));
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(service.History(from, to, 201, RequestStateFilter::All, rows));
    EXPECT_TRUE(rows.empty());

    // Paid, cancelled, being processed, denied and unknown requests are not cancelled; nothing moves.
    for (int64_t id : {1, 2, 3, 4, 99}) {
        auto outcome = service.CancelRequest(id);
        EXPECT_FALSE(outcome.ok) << id;
        EXPECT_EQ(outcome.message, PayoutText::kCancelFailed);
    }
    EXPECT_EQ(Held(), PointsWorld::kHeld);
    EXPECT_EQ(ids(RequestStateFilter::All), (std::vector<int32_t>{500, 700, 900, 12000}));
}

// Requests sent at the same moment from several connections, each for all the points held: the service
// sets the points aside as it records a request, so exactly one gets through; cancels of that request
// sent at once give the points back once.
TEST_P(PointsDatabaseTest, ConcurrentPayoutsTakeThePointsOnce) {
    // All sessions are opened before the race, so opening connections is not part of it.
    constexpr int kClients = 8;
    std::vector<std::unique_ptr<DBSession>> sessions;
    for (int i = 0; i < kClients; ++i) {
        sessions.push_back(world.Open());
    }
    auto race = [&](const std::function<bool(DBSession&)>& work) {
        // The barrier and counter are local to each race and outlive its threads, which are all
        // joined before it returns.
        std::barrier start(kClients);
        std::atomic<int> succeeded{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < kClients; ++i) {
            threads.emplace_back([&, i] {
                // Every thread waits here until all eight have arrived, then they go together.
                start.arrive_and_wait();
                if (work(*sessions[static_cast<size_t>(i)])) {
                    ++succeeded;
                }
            });
        }
        for (auto& t : threads) {
            t.join();
        }
        return succeeded.load();
    };
    PayoutForm form;
    // The Cyworld id is stored in PayLinkID1, which the queries below look up.
    form.method = PayMethod::Cyworld;
    form.nateId = "top_cy";
    form.points = PointsWorld::kHeld;
    EXPECT_EQ(race([&](DBSession& s) { return PointService(s).RequestPayout(form, 100, "고객", "top").ok; }),
              1);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(
        world.Int("SELECT CAST(COUNT(*) AS INT) AS N FROM CCM_PayRequest WHERE PayLinkID1 = 'top_cy'", "N"),
        1);
    // No customer's balance went below 0.
    EXPECT_EQ(world.Int("SELECT CAST(MIN(AccountPoint) AS INT) AS N FROM Customer", "N"), 0);

    const int32_t id =
        world.Int("SELECT CAST(RequestID AS INT) AS N FROM CCM_PayRequest WHERE PayLinkID1 = 'top_cy'", "N");
    EXPECT_EQ(race([&](DBSession& s) { return PointService(s).CancelRequest(id).ok; }), 1);
    EXPECT_EQ(Held(), PointsWorld::kHeld);
}

// The generated tree of the benchmarks: 1,000 members over four levels, four orders each (one of every cost
// category, live or finished), all counted once.
TEST_P(PointsDatabaseTest, GeneratedTreeCountsEveryOrderOnce) {
    // A database of its own, filled by ReferralWorld instead of PointsWorld.
    TestDatabase db(GetParam());
    const ReferralWorld referrals(20800); // 2026-12-13
    std::string error;
    ASSERT_TRUE(referrals.Create(db.Location(), error)) << error;
    auto session = db.Factory().OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(session);
    PointCalcInput in;
    in.custId = ReferralWorld::kTopCustomer;
    in.start = CvOldDateTime(2026, 11, 16, 0, 0, 0);
    in.end = CvOldDateTime(2026, 12, 13, 0, 0, 0);
    ASSERT_TRUE(PointService(*session).LoadRates(in.ownRates, in.levelRates));
    RecordingListener listener;
    std::vector<ReferralLink> links;
    std::atomic<int32_t> stop{0};
    RunPointCalculation(*session, in, links, stop, listener);
    ASSERT_EQ(listener.finished, 1);
    const auto summary = BuildPointSummary(links, "");
    // Levels 0 to 4 hold 1, 10, 90, 300 and 600 members, and the total row holds 1001; each member
    // has four deliveries.
    const int64_t members[] = {1, 10, 90, 300, 600, 1001};
    for (size_t i = 0; i < summary.size(); ++i) {
        EXPECT_EQ(summary[i].members, members[i]) << i;
        EXPECT_EQ(summary[i].deliveries, members[i] * 4) << i;
    }
    // The generated data's first day is the start of the period used above.
    EXPECT_EQ(referrals.FirstDay(), "2026-11-16");
}

INSTANTIATE_TEST_SUITE_P(Engines, PointsDatabaseTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
