#pragma once

#include "CvOldDateTime.h"
#include "PointFormula.h"
#include "ReferralLink.h"
#include "SessionFactory.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// What the computation tells whoever started it. Called on the worker thread: an implementation that
// talks to windows must pass the news on by queued calls.
class IFPointCalcListener {
public:
    virtual ~IFPointCalcListener() = default;
    virtual void OnProgress(int32_t done, int32_t total) = 0;
    virtual void OnFinished() = 0;
    virtual void OnFailed() = 0;
};

// What one computation works from: the customer, the period (whole days) and the two rate tables.
// Plain value type: any thread.
struct PointCalcInput {
    int32_t custId = 0;
    CvOldDateTime start;
    CvOldDateTime end;
    RateTable ownRates;
    RateTable levelRates;
};

// The computation itself, on a session the caller has opened on the common catalog: loads the
// customer's referral list into `links`, then for each member (stopping before the next one once `stop`
// is set) runs the four cost procedures in one unit of work, adds his deliveries and points, and reports
// progress. Ends with OnFinished, or OnFailed when a statement fails (what was computed stays in `links`);
// a stop ends without further news. `publish` hands the results out as they come: (links, -1) once the
// list is loaded, then (links, i) after member i.
// Thread use: the calling thread, which holds nothing else of the session.
void RunPointCalculation(DBSession& common, const PointCalcInput& input, std::vector<ReferralLink>& links,
                         const std::atomic<int32_t>& stop, IFPointCalcListener& listener,
                         const std::function<void(const std::vector<ReferralLink>&, int32_t)>& publish = {});

// The point computation on a worker thread of its own with a private session. The window that starts it
// may stop it at any time; the worker then ends after the member it is on. When the worker has not ended
// by the time its owner goes away, it is let go and finishes (and closes its session) by itself: it
// shares its state with its owner, never points into it.
// Thread use: the thread that created it; the listener is called on the worker thread.
class ACPointCalculator {
public:
    ACPointCalculator(SessionFactory factory, std::shared_ptr<IFPointCalcListener> listener);
    ~ACPointCalculator();
    ACPointCalculator(const ACPointCalculator&) = delete;
    ACPointCalculator& operator=(const ACPointCalculator&) = delete;

    // Clears the results and the stop flag and starts the worker; false when one is still running.
    bool Start(PointCalcInput input);
    // Sets the stop flag: the worker ends before the next member.
    void Stop();
    // Waits up to `timeout` for the worker to end; true when it has ended (or none was started).
    bool Wait(std::chrono::milliseconds timeout);
    bool IsRunning() const;

    // What has been computed so far (all of it once the worker has ended).
    std::vector<ReferralLink> Links() const;

private:
    struct State {
        std::atomic<int32_t> stop{0};
        mutable std::mutex mutex;
        std::condition_variable ended;
        bool running = false;
        std::vector<ReferralLink> links;
    };

    SessionFactory m_factory;
    std::shared_ptr<IFPointCalcListener> m_listener;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
