#pragma once

#include "IFClock.h"

// A clock that reads whatever the test set.
class MockClock : public IFClock {
public:
    explicit MockClock(CvOldDateTime now = CvOldDateTime(2026, 12, 12, 10, 0, 0)) : m_now(now) {}
    CvOldDateTime Now() const override { return m_now; }
    void Set(CvOldDateTime now) { m_now = now; }

private:
    CvOldDateTime m_now;
};
