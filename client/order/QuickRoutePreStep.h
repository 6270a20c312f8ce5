#pragma once

#include "IFRoadDistances.h"
#include "RoutePreStep.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

class LegDistanceCalculator;

// The route pre-step that asks the quick server for road distances: between the two ends, and between
// each customer end and each centre that serves it. A pair already in the distance cache (either
// direction) is not asked again. Each request gets the next request number, goes into the pending list and
// is sent; when any went out, one worker waits for the answers, at most `wait` (without a link nothing
// goes out and `done(true)` comes at once). An answer stores its distance in km
// where its request says (an answer of 0 leaves the target as it was) and takes the request off the list;
// an answer for a number not in the list is ignored. When the worker ends, the answered distances go into
// the distance cache, which route generation measures legs with, and `done(true)` is posted: unanswered
// pairs keep their straight-line distance, so a slow or absent server only costs the wait.
// Thread use: Start, Stop and the destructor on the user-interface thread; answers come through the
// link's handler on its thread; the worker is internal.
class QuickRoutePreStep final : public IFRoutePreStep {
public:
    // The serving centres of a customer end (route generation's candidates).
    using CentresOf = std::function<std::vector<PathPoint>(const PathPoint& end)>;
    // Runs a call later on the user-interface thread.
    using Post = std::function<void(std::function<void()>)>;

    static constexpr int32_t kMaxRequestNo = 1000000;
    static constexpr std::chrono::milliseconds kDefaultWait{3000};

    QuickRoutePreStep(IFRoadDistances& distances, LegDistanceCalculator& cache, CentresOf centresOf,
                      Post post, std::chrono::milliseconds wait = kDefaultWait);
    ~QuickRoutePreStep() override;
    QuickRoutePreStep(const QuickRoutePreStep&) = delete;
    QuickRoutePreStep& operator=(const QuickRoutePreStep&) = delete;

    // A second Start while the worker still runs reports failure at once (the window asks once at a time).
    void Start(const PathPoint& sender, const PathPoint& receiver,
               std::function<void(bool ok)> done) override;
    // Ends the worker without reporting (the owner is going away): wakes it, waits 100 ms, then joins it.
    void Stop();

    // Event 4 of the link: the answer to request `requestNo`, in metres.
    void OnAnswer(int32_t requestNo, double metres);

    // For the tests.
    bool Running() const;
    std::size_t PendingCount() const;
    int32_t LastRequestNo() const;
    void SetLastRequestNo(int32_t number);

private:
    struct Target {
        double x1, y1, x2, y2;
        double km = 0; // 0: no answer
    };
    struct Pending {
        int32_t requestNo;
        double x1, y1, x2, y2;
        double* target; // may be null
    };

    int32_t NextRequestNo();
    void Work(std::vector<Target> targets, std::function<void(bool)> done);
    void JoinWorker();

    IFRoadDistances& m_distances;
    LegDistanceCalculator& m_cache;
    CentresOf m_centresOf;
    Post m_post;
    std::chrono::milliseconds m_wait;

    mutable std::mutex m_mutex; // the pending list, the counter and the flags
    std::condition_variable m_changed;
    std::list<Pending> m_pending;
    int32_t m_counter = 0;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_worker;
};
