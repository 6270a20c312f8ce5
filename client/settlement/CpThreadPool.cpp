/*
 * Runs submitted jobs on a fixed set of worker threads through one dispatcher thread. Submit
 * queues a job and wakes the dispatcher, which moves queued jobs, oldest first, into the empty
 * slots of workers not told to stop and wakes each one. A worker runs its job outside the lock,
 * then clears its slot and wakes the dispatcher again. The queue, the running list, every slot and
 * every stop flag are guarded by the one mutex. Stop joins each worker before emptying the queue,
 * and only then ends the dispatcher.
 */
#include "CpThreadPool.h"

#include "CpThread.h"

#include <algorithm>

CpThreadPool::~CpThreadPool() {
    Stop();
}

bool CpThreadPool::Start(int workers) {
    std::lock_guard lock(m_mutex);
    if (m_started) {
        return false;
    }
    m_started = true;
    m_stopping = false;
    // Zero or a negative count still gives one worker.
    for (int i = 0; i < std::max(workers, 1); ++i) {
        auto worker = std::make_unique<Worker>();
        Worker* raw = worker.get();
        m_workers.push_back(std::move(worker));
        // The Worker lives on the heap, so the raw pointer stays valid as the vector grows.
        raw->thread = std::thread([this, raw] { WorkerLoop(*raw); });
    }
    m_dispatcher = std::thread([this] { DispatcherLoop(); });
    return true;
}

bool CpThreadPool::Submit(CpThread* job) {
    {
        std::lock_guard lock(m_mutex);
        if (job == nullptr || !m_started || m_stopping) {
            return false;
        }
        job->m_pool = this;
        m_queue.push_back(job);
    }
    // Set after the lock is released; the auto-reset event keeps the signal if the dispatcher is
    // busy, so its next Wait returns at once.
    m_dispatcherWake.Set();
    return true;
}

void CpThreadPool::Stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_started || m_stopping) {
            return;
        }
        m_stopping = true; // from here on the dispatcher hands out nothing and Submit refuses
    }
    for (auto& worker : m_workers) {
        {
            std::lock_guard lock(m_mutex);
            worker->stop = true;
        }
        worker->wake.Set();
        worker->thread.join(); // a running job ends first
    }
    std::deque<CpThread*> queued;
    {
        std::lock_guard lock(m_mutex);
        queued.swap(m_queue);
    }
    for (CpThread* job : queued) {
        if (job->IsAutoDelete()) {
            delete job;
        }
    }
    // Woken so that it sees m_stopping and returns; it may already have returned on a wake from a
    // finishing job.
    m_dispatcherWake.Set();
    m_dispatcher.join();
    std::lock_guard lock(m_mutex);
    m_workers.clear();
    m_running.clear();
    m_started = false;
    m_stopping = false;
}

bool CpThreadPool::IsStarted() const {
    std::lock_guard lock(m_mutex);
    return m_started && !m_stopping;
}

size_t CpThreadPool::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size() + m_running.size();
}

void CpThreadPool::DispatcherLoop() {
    for (;;) {
        m_dispatcherWake.Wait();
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        for (auto& worker : m_workers) {
            if (m_queue.empty()) {
                break;
            }
            if (worker->job == nullptr && !worker->stop) {
                worker->job = m_queue.front();
                m_queue.pop_front();
                m_running.push_back(worker->job);
                worker->wake.Set();
            }
        }
    }
}

void CpThreadPool::WorkerLoop(Worker& worker) {
    for (;;) {
        worker.wake.Wait();
        CpThread* job = nullptr;
        bool stop = false;
        {
            std::lock_guard lock(m_mutex);
            job = worker.job;
            stop = worker.stop;
        }
        if (job != nullptr) {
            RunJob(worker, job); // a job handed over before the stop still runs
        }
        if (stop) {
            return;
        }
    }
}

void CpThreadPool::RunJob(Worker& worker, CpThread* job) {
    // Both are read up front because an auto-delete job is gone before the bookkeeping below,
    // which only compares the pointer.
    const bool autoDelete = job->IsAutoDelete();
    CpThreadDelegate* delegate = job->GetDelegate();
    if (delegate != nullptr) {
        delegate->OnThreadStart();
    }
    job->m_running = true;
    try {
        job->Run();
    } catch (...) {
        // A job that throws has failed; the pool and the owner's end callback carry on.
    }
    job->m_running = false;
    if (delegate != nullptr) {
        delegate->OnThreadEnd();
    }
    if (autoDelete) {
        delete job;
    }
    {
        std::lock_guard lock(m_mutex);
        m_running.erase(std::remove(m_running.begin(), m_running.end(), job), m_running.end());
        worker.job = nullptr;
    }
    // The freed slot can now take the next queued job.
    m_dispatcherWake.Set();
}
