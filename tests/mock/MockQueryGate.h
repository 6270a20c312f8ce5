#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Holds a page's worker inside its query until the test lets it go, so a page can be closed while its
// query is known to run. The worker calls the hook; the test waits for it to arrive, then releases it
// (from another thread when its own thread is about to block in the page's close).
// Thread use: any thread.
class MockQueryGate {
public:
    MockQueryGate() = default;
    MockQueryGate(const MockQueryGate&) = delete;
    MockQueryGate& operator=(const MockQueryGate&) = delete;
    ~MockQueryGate() {
        Release();
        if (m_releaser.joinable()) {
            m_releaser.join();
        }
    }

    std::function<void()> Hook() {
        return [this] { Pass(); };
    }
    bool WaitArrived(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_arrived; });
    }
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    void ReleaseAfter(std::chrono::milliseconds delay) {
        m_releaser = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            Release();
        });
    }
    // The worker went on past the gate.
    bool Left() const {
        std::lock_guard lock(m_mutex);
        return m_left;
    }

private:
    void Pass() {
        std::unique_lock lock(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        m_left = true;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_released = false;
    bool m_left = false;
    std::thread m_releaser;
};
