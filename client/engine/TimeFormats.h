#pragma once

#include "CvOldDateTime.h"

#include <string>

// The time texts of the route windows.
// Thread use: any thread.
class TimeFormats {
public:
    // "%d일 %02d시간 %02d분": the span moved half a second away from zero first, so 59.9 s count as a
    // minute.
    static std::string Duration(const CvOldDateTimeSpan& span);
    // "%04d-%02d-%02d / %02d:%02d"
    static std::string DateAndTime(const CvOldDateTime& time);
    // "%04d년 %02d월 %02d일"
    static std::string Date(const CvOldDateTime& time);
    // "%Y-%m-%d"
    static std::string ShortDate(const CvOldDateTime& time);
    // "%s %02d시 %02d분" with "오전" before noon and "오후" from noon; the hour is 12 at midnight and noon.
    static std::string KoreanClock(const CvOldDateTime& time);
    // "%s %02d:%02d" with the locale's AM/PM designator.
    static std::string LocaleClock(const CvOldDateTime& time);
    // "%02d:%02d"
    static std::string HourMinute(const CvOldDateTime& time);
    // "%H : %M"
    static std::string HourMinuteSpaced(const CvOldDateTime& time);
    // "YYYY-MM-DD HH:MM:SS", "" when not a valid time (the CLI's and reports' form).
    static std::string Full(const CvOldDateTime& time);
};
