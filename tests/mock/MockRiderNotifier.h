/*
 * Notices are appended in arrival order under the mutex, and Notices returns a copy that later
 * calls do not change.
 */
#pragma once

#include "IFRiderNotifier.h"

#include <mutex>
#include <string>
#include <vector>

// Records the rider change notices instead of sending them. Any thread.
class MockRiderNotifier : public IFRiderNotifier {
public:
    struct Notice {
        std::string riderNo;
        int64_t receiptId = 0;
        int32_t pathOrder = 0;
    };

    // Each call adds one entry, duplicates included.
    void NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) override {
        std::lock_guard guard(m_mutex);
        m_notices.push_back({riderNo, receiptId, pathOrder});
    }
    std::vector<Notice> Notices() const {
        std::lock_guard guard(m_mutex);
        return m_notices;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Notice> m_notices;
};
