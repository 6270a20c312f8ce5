#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// An auto-reset event, created unsignalled: Set() lets one waiter through (or the next Wait() when nobody
// waits) and the event falls back to unsignalled as that waiter leaves.
// Thread use: any thread.
class CpThreadEvent {
public:
    CpThreadEvent() = default;
    CpThreadEvent(const CpThreadEvent&) = delete;
    CpThreadEvent& operator=(const CpThreadEvent&) = delete;

    void Set();
    void Wait();
    // False when the time ran out before the event was set.
    bool Wait(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_signalled = false;
};
