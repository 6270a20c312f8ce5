/*
 * Shared helpers for the engine: transport-mode labels, pair keys, parsing numeric codes from
 * text, and CvOldDateTime handling. For times, a null status means "not set", and times are built
 * from whole date and time parts. Time arithmetic goes through WholeSeconds, so repeated additions
 * of minutes or days do not build up fractional seconds.
 */
#include "EngineTypes.h"

#include <cmath>

const char* ModeLabel(int32_t mode) {
    switch (mode) {
    case ModeQuick:
        return "QUICK";
    case ModeTrain:
        return "KTX";
    case ModeBus:
        return "BUS";
    case ModeCustomer:
        return "고객";
    default:
        return "";
    }
}

// "12" and "40" give "12-40". Direction matters, so "40-12" is a different key.
std::string PairKey(std::string_view fromCode, std::string_view toCode) {
    std::string key;
    key.reserve(fromCode.size() + toCode.size() + 1);
    key.append(fromCode);
    key.push_back('-');
    key.append(toCode);
    return key;
}

int32_t CodeNumber(std::string_view text) {
    // Nine characters allow at most nine digits, and 999999999 fits in int32 with room to spare.
    text = text.substr(0, 9);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int32_t value = 0;
    // Reading stops at the first non-digit: " -12ab" gives -12, and "abc" or "-" gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0'); // nine digits at most: no overflow
    }
    return negative ? -value : value;
}

CvOldDateTime NoTime() {
    CvOldDateTime time;
    time.SetStatus(CvOldDateTime::null);
    return time;
}

bool IsTimeSet(const CvOldDateTime& time) {
    // A valid time whose stored value is exactly 0.0 still counts as not set.
    return time.GetStatus() == CvOldDateTime::valid && time.GetValue() != 0.0;
}

// A negative hour is how an invalid time shows here, so -1 is returned.
int32_t SecondsOfDay(const CvOldDateTime& time) {
    const int h = time.GetHour();
    if (h < 0) {
        return -1;
    }
    return h * 3600 + time.GetMinute() * 60 + time.GetSecond();
}

CvOldDateTime AtSecondsOfDay(const CvOldDateTime& date, int32_t seconds) {
    const int y = date.GetYear();
    if (y < 0) {
        return NoTime();
    }
    if (seconds < 0) {
        seconds = 0;
    }
    // Example: 3725 seconds gives 01:02:05 on the given date. A negative count is clamped to
    // midnight.
    return CvOldDateTime(y, date.GetMonth(), date.GetDay(), seconds / 3600, seconds / 60 % 60, seconds % 60);
}

CvOldDateTime AtTimeOfDay(const CvOldDateTime& date, const CvOldDateTime& time) {
    // A time that is not valid is placed at second 0, so the result is the date at midnight.
    return AtSecondsOfDay(date, time.GetStatus() == CvOldDateTime::valid ? SecondsOfDay(time) : 0);
}

namespace {
// Estimates are whole seconds: rebuilt from the rounded parts, so that sums of spans do not drift.
CvOldDateTime WholeSeconds(const CvOldDateTime& time) {
    // Invalid times pass through unchanged. A valid one is rebuilt from its date and time parts,
    // dropping the fraction of a second that the day-fraction arithmetic leaves behind.
    if (time.GetStatus() != CvOldDateTime::valid || time.GetYear() < 0) {
        return time;
    }
    return CvOldDateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                         time.GetSecond());
}
} // namespace

CvOldDateTime AddMinutes(const CvOldDateTime& time, int64_t minutes) {
    // Minutes become a fraction of a day: 90 minutes is 90 / 1440 = 0.0625 days.
    return WholeSeconds(time + CvOldDateTimeSpan(static_cast<double>(minutes) / 1440.0));
}

CvOldDateTime AddDays(const CvOldDateTime& time, int32_t days) {
    return WholeSeconds(time + CvOldDateTimeSpan(static_cast<double>(days)));
}

bool WithinHours(const CvOldDateTime& time, const CvOldDateTime& start, const CvOldDateTime& end) {
    if (start.GetStatus() != CvOldDateTime::valid || end.GetStatus() != CvOldDateTime::valid) {
        return false;
    }
    const int32_t t = SecondsOfDay(time);
    // Both ends are inclusive, and only the time of day is compared, never the date.
    return t >= 0 && SecondsOfDay(start) <= t && t <= SecondsOfDay(end);
}

std::string Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    // A text made only of blanks gives "", which avoids taking a substring from npos.
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}
