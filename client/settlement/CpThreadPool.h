#pragma once

#include "CpThreadEvent.h"

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CpThread;

// A small pool: a queue of waiting jobs, the jobs running, a fixed number of worker threads and one
// dispatcher thread that hands queued jobs to idle workers, first in first out. With one worker, jobs run
// one after the other in the order they were submitted.
// Thread use: Start, Stop and the destructor on the owner's thread; Submit from any thread.
class CpThreadPool {
public:
    CpThreadPool() = default;
    CpThreadPool(const CpThreadPool&) = delete;
    CpThreadPool& operator=(const CpThreadPool&) = delete;
    ~CpThreadPool(); // stops

    // Starts the dispatcher and `workers` workers (at least one). False when already started.
    bool Start(int workers = 1);
    // Queues the job; refused (false, the job stays the caller's) for none, before Start and while or after
    // stopping. An accepted auto-delete job belongs to the pool.
    bool Submit(CpThread* job);
    // Refuses new jobs, waits for the running ones to end (without limit), deletes the queued jobs that ask
    // for it (others are dropped unrun and stay their owner's) and ends the threads. The pool can then be
    // started again.
    void Stop();

    bool IsStarted() const;
    // Jobs queued or running.
    size_t PendingCount() const;

private:
    struct Worker {
        std::thread thread;
        CpThreadEvent wake;
        CpThread* job = nullptr; // the slot: set by the dispatcher, cleared by the worker
        bool stop = false;
    };

    void DispatcherLoop();
    void WorkerLoop(Worker& worker);
    void RunJob(Worker& worker, CpThread* job);

    mutable std::mutex m_mutex;
    std::deque<CpThread*> m_queue;
    std::vector<CpThread*> m_running;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::thread m_dispatcher;
    CpThreadEvent m_dispatcherWake;
    bool m_started = false;
    bool m_stopping = false;
};
