/*
 * Exercises CpThreadPool with a job type that records each run and each delegate callback into a
 * shared Trace, together with the id of the thread that made the record. Tests coordinate with the
 * worker only through Trace::WaitFor and atomic gates that hold a job inside Run. That lets queue
 * state and Stop be checked while a job is known to be running. The deleted counter, raised in
 * each job's destructor, shows which jobs the pool destroyed: auto-delete jobs are allocated with
 * new and handed over, the others live on the test's stack.
 */
#include "CpThreadPool.h"
#include "CpThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the jobs and their delegate saw, in order, with the threads they ran on.
struct Trace {
    // Guards events, threads and deleted, which the worker and the test thread both touch.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
    // Parallel to events: entry i is the thread that recorded event i.
    std::vector<std::thread::id> threads;
    int deleted = 0;

    void Add(const std::string& event) {
        std::lock_guard lock(mutex);
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex);
        // Gives up after five seconds and returns false, so a stalled worker fails the assertion
        // instead of hanging the test.
        return changed.wait_for(lock, 5s, [&] { return events.size() >= count; });
    }
};

class RecordingDelegate : public CpThreadDelegate {
public:
    explicit RecordingDelegate(Trace& trace) : m_trace(trace) {}
    void OnThreadStart() override { m_trace.Add("start"); }
    void OnThreadEnd() override { m_trace.Add("end"); }

private:
    Trace& m_trace;
};

// A job that records its run; with a gate it waits until the gate opens.
class Job : public CpThread {
public:
    Job(Trace& trace, std::string name, bool autoDelete, CpThreadDelegate* delegate = nullptr,
        std::atomic<bool>* gate = nullptr)
        : CpThread(delegate), m_trace(trace), m_name(std::move(name)), m_autoDelete(autoDelete),
          m_gate(gate) {}
    ~Job() override {
        std::lock_guard lock(m_trace.mutex);
        ++m_trace.deleted;
    }
    void Run() override {
        // Reads IsRunning from inside Run; the tests expect "running", so the pool must mark a job
        // running before calling Run.
        m_trace.Add(m_name + (IsRunning() ? " running" : " not running"));
        // Spins with 1 ms sleeps until the test opens the gate; without a gate Run returns at
        // once.
        while (m_gate && !m_gate->load()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    bool IsAutoDelete() const override { return m_autoDelete; }

private:
    Trace& m_trace;
    std::string m_name;
    bool m_autoDelete;
    std::atomic<bool>* m_gate;
};

TEST(CpThreadPoolTest, RunsJobsOneAfterTheOtherOnTheWorkerBetweenTheDelegateCallbacks) {
    Trace trace;
    RecordingDelegate delegate(trace);
    CpThreadPool pool;
    ASSERT_TRUE(pool.Start(1));
    EXPECT_FALSE(pool.Start(1));
    std::atomic<bool> gate{false};
    auto* first = new Job(trace, "a", true, &delegate, &gate);
    ASSERT_TRUE(pool.Submit(first));
    EXPECT_EQ(first->GetPool(), &pool);
    ASSERT_TRUE(pool.Submit(new Job(trace, "b", true, &delegate)));
    ASSERT_TRUE(pool.Submit(new Job(trace, "c", true)));
    // "start" and "a running" mean a is inside Run, so b and c are still queued.
    ASSERT_TRUE(trace.WaitFor(2));
    // The expected 3 counts a together with b and c.
    EXPECT_EQ(pool.PendingCount(), 3u); // b and c wait behind a
    gate = true;
    // Seven events: a and b each give start, running and end, while c has no delegate and records
    // only its run.
    ASSERT_TRUE(trace.WaitFor(7));
    pool.Stop();
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "a running", "end", "start", "b running",
                                                      "end", "c running"}));
    for (const std::thread::id& id : trace.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, trace.threads.front()); // one worker
    }
    // All three jobs were auto-delete, so the pool destroyed each one after its run.
    EXPECT_EQ(trace.deleted, 3);
    EXPECT_EQ(pool.PendingCount(), 0u);
}

TEST(CpThreadPoolTest, SubmitIsRefusedForNoJobBeforeStartAndAfterStop) {
    Trace trace;
    CpThreadPool pool;
    // Not auto-delete and on the stack, so the pool must never destroy it.
    Job job(trace, "x", false);
    EXPECT_FALSE(pool.Submit(&job)); // not started
    ASSERT_TRUE(pool.Start());
    EXPECT_FALSE(pool.Submit(nullptr));
    pool.Stop();
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_FALSE(pool.Submit(&job));
    // No refused submission ever reached the worker.
    EXPECT_TRUE(trace.events.empty());
    // Started again, it works again; a job the pool does not delete stays its owner's.
    ASSERT_TRUE(pool.Start());
    ASSERT_TRUE(pool.Submit(&job));
    ASSERT_TRUE(trace.WaitFor(1));
    pool.Stop();
    // The pool ran the job but left it undeleted.
    EXPECT_EQ(trace.deleted, 0);
}

TEST(CpThreadPoolTest, StopWaitsForTheRunningJobAndDeletesQueuedAutoDeleteJobs) {
    Trace trace;
    RecordingDelegate delegate(trace);
    CpThreadPool pool;
    ASSERT_TRUE(pool.Start());
    std::atomic<bool> gate{false};
    ASSERT_TRUE(pool.Submit(new Job(trace, "long", true, &delegate, &gate)));
    Job kept(trace, "kept", false);
    ASSERT_TRUE(pool.Submit(new Job(trace, "queued", true)));
    ASSERT_TRUE(pool.Submit(&kept));
    // The long job is now inside Run, so queued and kept are waiting behind it.
    ASSERT_TRUE(trace.WaitFor(2));

    std::atomic<bool> stopped{false};
    // Stop blocks until the running job ends, so it runs on another thread while this one checks
    // the state and then opens the gate.
    std::thread stopper([&] {
        pool.Stop();
        stopped = true;
    });
    // Gives Stop time to begin; stopped still false shows it is waiting on the gated job.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(stopped.load()); // still waiting for the running job
    Job late(trace, "late", false);
    // Once Stop has begun, new work is refused even though the pool has not finished stopping.
    EXPECT_FALSE(pool.Submit(&late)); // refused while stopping
    gate = true;
    stopper.join();
    // Neither queued nor kept ran: Stop drops queued jobs rather than running them.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "long running", "end"}));
    EXPECT_EQ(trace.deleted, 2); // the running one after its run, the queued one unrun; `kept` is ours
}

} // namespace
