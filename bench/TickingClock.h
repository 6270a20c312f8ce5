#pragma once

#include "CvOldDateTime.h"
#include "IFClock.h"

#include <atomic>
#include <cstdint>

// Every call is one second later than the one before, from 7 December 2026, so that no two saves share a
// stamp however many run.
// Thread use: any thread.
class TickingClock : public IFClock {
public:
    CvOldDateTime Now() const override {
        int64_t n = m_ticks++;
        return CvOldDateTime(2026, 12, 7, 0, 0, 0) + CvOldDateTimeSpan(static_cast<double>(n) / 86400.0);
    }

private:
    mutable std::atomic<int64_t> m_ticks{0};
};
