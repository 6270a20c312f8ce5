#pragma once

#include <atomic>

class CpThreadPool;

// The owner's callbacks around a job, both on the worker thread that runs it: OnThreadStart just before
// Run, OnThreadEnd just after. An implementation that owns widgets passes them on to its own thread.
// Thread use: called on a pool's worker thread.
class CpThreadDelegate {
public:
    virtual ~CpThreadDelegate() = default;
    virtual void OnThreadStart() = 0;
    virtual void OnThreadEnd() = 0;
};

// A job for a CpThreadPool. Run does the work on a worker thread; a job that answers IsAutoDelete is owned
// by the pool from its submission on and deleted after it has run (or, still queued, when the pool stops).
// Thread use: made on any thread, run on one worker thread; IsRunning from any thread.
class CpThread {
public:
    explicit CpThread(CpThreadDelegate* delegate = nullptr) : m_delegate(delegate) {}
    CpThread(const CpThread&) = delete;
    CpThread& operator=(const CpThread&) = delete;
    virtual ~CpThread() = default;

    virtual void Run() = 0;
    virtual bool IsAutoDelete() const { return false; }

    CpThreadDelegate* GetDelegate() const { return m_delegate; }
    CpThreadPool* GetPool() const { return m_pool.load(); }
    bool IsRunning() const { return m_running.load(); }

private:
    friend class CpThreadPool;
    std::atomic<CpThreadPool*> m_pool{nullptr};
    CpThreadDelegate* m_delegate; // may be none
    std::atomic<bool> m_running{false};
};
