/*
 * Tests QuickRoutePreStep, which asks a road-distance link for the leg distances the
 * LegDistanceCalculator cache does not already hold. A worker waits, for a limited time, for the
 * answers and stores those that arrive in the cache. When it finishes, it reports through a
 * callback posted to another thread. RecordedDistances plays the link: it records each request and
 * keeps the answer handler the step installs, and tests call that handler directly as if answers
 * had arrived. The fixture supplies the centre lookup and a post function that only queues
 * callbacks; RunPosted then runs them as the user-interface thread would. Together these let each
 * test choose exactly when answers arrive and when the report is delivered.
 */
#include "QuickRoutePreStep.h"
#include "LegDistanceCalculator.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <mutex>

namespace {

// Records the requests; the test answers them through the step as the link would.
class RecordedDistances final : public IFRoadDistances {
public:
    // One request as the step passed it: its number, and the start and end coordinates in stored
    // units.
    struct Request {
        int32_t no;
        double x1, y1, x2, y2;
    };
    // Called from the step, possibly from its worker, so it takes the mutex. While up is false the
    // request is refused and not recorded, which is how a link that is down looks to the step.
    bool RequestDistance(int32_t no, double x1, double y1, double x2, double y2) override {
        std::lock_guard lock(mutex);
        if (!up) {
            return false;
        }
        requests.push_back({no, x1, y1, x2, y2});
        return true;
    }
    // The step installs its answer handler here. The Stop test checks that the handler is empty
    // again once the step is destroyed.
    void SetAnswerHandler(AnswerHandler h) override { handler = std::move(h); }
    // Returns a copy taken under the lock, so the test can read the requests while the worker may
    // still be appending.
    std::vector<Request> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

    std::mutex mutex;
    std::vector<Request> requests;
    AnswerHandler handler;
    bool up = true;
};

// Code "0" becomes a customer end (type 3) and any other code a centre (type 1).
PathPoint At(const std::string& code, double lon, double lat) {
    PathPoint p;
    p.code = code;
    p.type = code == "0" ? 3 : 1;
    p.lon = lon;
    p.lat = lat;
    return p;
}

class QuickRoutePreStepTest : public ::testing::Test {
protected:
    // The centre lookup picks sender centres for any point at the sender's longitude and receiver
    // centres otherwise. The post function only queues the callback, so the step's completion
    // report runs only when the test calls RunPosted.
    std::unique_ptr<QuickRoutePreStep> Step(std::chrono::milliseconds wait) {
        return std::make_unique<QuickRoutePreStep>(
            link, cache,
            [this](const PathPoint& end) { return end.lon == sender.lon ? senderCentres : receiverCentres; },
            [this](std::function<void()> call) {
                std::lock_guard lock(postMutex);
                posted.push_back(std::move(call));
            },
            wait);
    }
    // Runs what the worker posted, as the user-interface thread would; false when nothing came in time.
    bool RunPosted(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            std::function<void()> call;
            {
                // The call is taken off the queue under the lock but run after the lock is
                // released. A callback that posts again therefore cannot deadlock on postMutex.
                std::lock_guard lock(postMutex);
                if (!posted.empty()) {
                    call = std::move(posted.front());
                    posted.pop_front();
                }
            }
            if (call) {
                call();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Polls for up to five seconds and then asserts the exact count, so extra requests fail the
    // test just as missing ones do.
    void WaitForRequests(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (link.Requests().size() < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(link.Requests().size(), count);
    }

    RecordedDistances link;
    LegDistanceCalculator cache;
    // The coordinates are already in stored units. The sender and receiver ends each have centres,
    // so the step has centre pairs to ask about.
    PathPoint sender = At("0", 45720000, 13500000);
    PathPoint receiver = At("0", 46000000, 12900000);
    std::vector<PathPoint> senderCentres = {At("1", 45700000, 13490000), At("2", 45800000, 13600000)};
    std::vector<PathPoint> receiverCentres = {At("10", 46010000, 12910000)};
    std::mutex postMutex;
    std::deque<std::function<void()>> posted;
};

} // namespace

TEST_F(QuickRoutePreStepTest, AnswersAreStoredInKilometresAndReachTheDistanceCache) {
    // Pre-caching the pair of the second sender centre and the sender leaves three pairs to ask
    // about: the two ends, the sender with centre 1, and centre 10 with the receiver.
    cache.Remember(senderCentres[1].lon, senderCentres[1].lat, sender.lon, sender.lat, 7.5); // known already
    auto step = Step(std::chrono::milliseconds(300));
    std::optional<bool> result;
    step->Start(sender, receiver, [&](bool ok) { result = ok; });
    WaitForRequests(3); // ends, sender-centre 1, centre 10-receiver
    const auto requests = link.Requests();
    EXPECT_EQ(requests[0].no, 1);
    EXPECT_DOUBLE_EQ(requests[0].x2, receiver.lon);
    EXPECT_DOUBLE_EQ(requests[1].x2, senderCentres[0].lon);
    EXPECT_DOUBLE_EQ(requests[2].x1, receiverCentres[0].lon);
    EXPECT_EQ(requests[2].no, 3);

    link.handler(99, 5000.0); // no such request: ignored
    // The link answers in metres, and the cache holds kilometres: 81234 becomes 81.234 once
    // stored.
    link.handler(1, 81234.0); // the ends
    link.handler(2, 0.0);     // an answer of 0 leaves the target: the pair stays unknown
    // After answers 1 and 2, only request 3 is still pending. Answer 2 carried 0, so it was
    // consumed without being stored.
    EXPECT_EQ(step->PendingCount(), 1u);
    link.handler(1, 99999.0); // answered already: ignored
    // Request 3 is never answered: the worker gives up after its wait and reports success.
    ASSERT_TRUE(RunPosted());
    EXPECT_EQ(result, true);
    EXPECT_FALSE(step->Running());
    EXPECT_EQ(step->PendingCount(), 0u);

    double km = 0;
    // Request 1 asked from sender to receiver, yet the answer is found with the ends swapped.
    ASSERT_TRUE(cache.Cached(receiver.lon, receiver.lat, sender.lon, sender.lat, km));
    EXPECT_DOUBLE_EQ(km, 81.234);
    EXPECT_FALSE(cache.Cached(sender.lon, sender.lat, senderCentres[0].lon, senderCentres[0].lat, km));
    EXPECT_FALSE(
        cache.Cached(receiverCentres[0].lon, receiverCentres[0].lat, receiver.lon, receiver.lat, km));

    // Asked again, only what is not in the cache is requested, with the next numbers.
    link.requests.clear();
    step->Start(sender, receiver, [&](bool ok) { result = ok; });
    WaitForRequests(2);
    EXPECT_EQ(link.Requests()[0].no, 4);
    link.handler(4, 1000.0);
    link.handler(5, 2000.0);
    ASSERT_TRUE(RunPosted());
    ASSERT_TRUE(cache.Cached(receiverCentres[0].lon, receiverCentres[0].lat, receiver.lon, receiver.lat, km));
    EXPECT_DOUBLE_EQ(km, 2.0);
}

TEST_F(QuickRoutePreStepTest, WithoutALinkNothingWaitsAndPointsWithoutPlacesAreNotAsked) {
    // With the link down, Start must not wait its 30-second limit. The callback fires before Start
    // returns, with true.
    link.up = false;
    auto step = Step(std::chrono::seconds(30));
    const auto start = std::chrono::steady_clock::now();
    std::optional<bool> result;
    step->Start(sender, receiver, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true); // at once, without a worker
    EXPECT_FALSE(step->Running());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // Ends without coordinates, and centre ends (which have no centres of their own): nothing to ask.
    link.up = true;
    result.reset();
    // Each end has a zero coordinate. No pair can be asked about, so Start reports true at once.
    step->Start(At("0", 0, 13500000), At("0", 46000000, 0), [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true); // at once
    senderCentres.clear();
    receiverCentres.clear();
    // Both points are centres (code "1") and both centre lists are now empty, so nothing reaches
    // the link.
    step->Start(At("1", 1, 2), At("1", 1, 2), [&](bool ok) { result = ok; });
    EXPECT_TRUE(link.Requests().empty());
}

TEST_F(QuickRoutePreStepTest, RequestNumbersStayPositiveAndWrapAfterAMillion) {
    auto step = Step(std::chrono::milliseconds(50));
    // Clearing the centres leaves a single pair, the two ends. Exactly one request per round
    // therefore carries the next number.
    senderCentres.clear();
    receiverCentres.clear();
    // Each round shows where the next number comes from: after 999999 comes 1000000, after 1000000
    // comes 1000001, and after 1000001 the count starts again at 1. The cache is cleared each
    // round, so the ends are asked about again.
    for (const auto& [last, expected] :
         std::vector<std::pair<int32_t, int32_t>>{{999999, 1000000}, {1000000, 1000001}, {1000001, 1}}) {
        step->SetLastRequestNo(last);
        link.requests.clear();
        cache.Clear();
        step->Start(sender, receiver, [](bool) {});
        WaitForRequests(1);
        EXPECT_EQ(link.Requests()[0].no, expected);
        ASSERT_TRUE(RunPosted());
    }
}

TEST_F(QuickRoutePreStepTest, StopEndsAWaitingWorkerWithoutReporting) {
    // Nothing is cached and both ends have centres, so four requests go out: the ends, two
    // sender-centre pairs and one receiver-centre pair.
    auto step = Step(std::chrono::seconds(60));
    bool called = false;
    step->Start(sender, receiver, [&](bool) { called = true; });
    WaitForRequests(4);
    // A second start while the first waits is refused at once.
    std::optional<bool> second;
    step->Start(sender, receiver, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false);

    const auto start = std::chrono::steady_clock::now();
    // Stop must return well within the 60-second wait. Afterwards no report is posted and the
    // first callback is never called.
    step->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(step->Running());
    EXPECT_FALSE(RunPosted(std::chrono::milliseconds(100)));
    EXPECT_FALSE(called);
    step.reset();
    EXPECT_FALSE(link.handler); // the link no longer calls into it
}
