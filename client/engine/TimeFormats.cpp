/*
 * Turns date-times and spans into the fixed texts of the route windows, through snprintf into a
 * stack buffer or through CvOldDateTime::Format. Only Full checks that the time is valid.
 */
#include "TimeFormats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>

namespace {
int Hour12(int hour) {
    // 0 and 12 give 12, 13 gives 1 and 23 gives 11.
    return hour % 12 == 0 ? 12 : hour % 12;
}
} // namespace

std::string TimeFormats::Duration(const CvOldDateTimeSpan& span) {
    const double seconds = span.GetValue() * 86400.0;
    // Rounds to the nearest whole second, with halves going away from zero.
    const double moved = seconds + (seconds < 0 ? -0.5 : 0.5);
    const long long total = static_cast<long long>(std::trunc(moved));
    const long long magnitude = std::llabs(total);
    // days keeps the sign. Hours and minutes come from the magnitude and are negated for a
    // negative span. Example: −5400 s gives days 0, hours −1 and minutes −30, so the text is "0일
    // -1시간 -30분".
    const long long days = total / 86400;
    const int hours = static_cast<int>(magnitude / 3600 % 24);
    const int minutes = static_cast<int>(magnitude / 60 % 60);
    char text[64];
    std::snprintf(text, sizeof text, "%lld일 %02d시간 %02d분", days, total < 0 ? -hours : hours,
                  total < 0 ? -minutes : minutes);
    return text;
}

std::string TimeFormats::DateAndTime(const CvOldDateTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d / %02d:%02d", time.GetYear(), time.GetMonth(),
                  time.GetDay(), time.GetHour(), time.GetMinute());
    return text;
}

std::string TimeFormats::Date(const CvOldDateTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d년 %02d월 %02d일", time.GetYear(), time.GetMonth(), time.GetDay());
    return text;
}

std::string TimeFormats::ShortDate(const CvOldDateTime& time) {
    return time.Format("%Y-%m-%d");
}

std::string TimeFormats::KoreanClock(const CvOldDateTime& time) {
    const int hour = time.GetHour();
    char text[64];
    std::snprintf(text, sizeof text, "%s %02d시 %02d분", hour < 12 ? "오전" : "오후", Hour12(hour),
                  time.GetMinute());
    return text;
}

std::string TimeFormats::LocaleClock(const CvOldDateTime& time) {
    const int hour = time.GetHour();
    const char* designator = nl_langinfo(hour < 12 ? AM_STR : PM_STR);
    // Falls back to "AM" or "PM" when the locale gives no designator.
    if (!designator || !*designator) {
        designator = hour < 12 ? "AM" : "PM";
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s %02d:%02d", designator, Hour12(hour), time.GetMinute());
    return text;
}

std::string TimeFormats::HourMinute(const CvOldDateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", time.GetHour(), time.GetMinute());
    return text;
}

std::string TimeFormats::HourMinuteSpaced(const CvOldDateTime& time) {
    return time.Format("%H : %M");
}

std::string TimeFormats::Full(const CvOldDateTime& time) {
    // An invalid time, or one with a negative year, prints as an empty text.
    if (time.GetStatus() != CvOldDateTime::valid || time.GetYear() < 0) {
        return {};
    }
    return time.Format();
}
