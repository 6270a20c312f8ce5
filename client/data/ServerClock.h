#pragma once

#include "IFClock.h"

#include <atomic>

class SessionFactory;

// The database server's time, kept as an offset from a local clock so that the computer's own clock is
// never changed. Until synchronised it reads the local clock.
// Thread use: any thread (the offset is atomic).
class ServerClock final : public IFClock {
public:
    explicit ServerClock(const IFClock& local) : m_local(local) {}

    // Reads the server's time ("select Current_Timestamp AS CURTIME" on a private work-catalog session in a
    // transaction) and keeps the offset. False when the time cannot be read.
    bool Synchronise(const SessionFactory& factory);
    // The server's current time read directly, or the zero date when it cannot be read.
    static CvOldDateTime QueryServerTime(const SessionFactory& factory);

    CvOldDateTime Now() const override;
    bool IsSynchronised() const { return m_synchronised.load(); }
    double OffsetDays() const { return m_offsetDays.load(); }

private:
    const IFClock& m_local;
    std::atomic<double> m_offsetDays{0.0};
    std::atomic<bool> m_synchronised{false};
};
