#pragma once

#include "CvOldDateTime.h"

// The service's current time (Korea local time, UTC+9), wherever the program needs "now".
class IFClock {
public:
    virtual ~IFClock() = default;
    virtual CvOldDateTime Now() const = 0;
};

// This computer's clock, read as Korea local time whatever the computer's time zone.
// Thread use: any thread.
class SystemClock final : public IFClock {
public:
    CvOldDateTime Now() const override;
};
