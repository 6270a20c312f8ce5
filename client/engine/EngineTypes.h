#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Transport-mode codes shared by centres, timetables, fare tables and legs.
enum TransMode : int32_t { ModeQuick = 0, ModeTrain = 1, ModeBus = 2, ModeCustomer = 3 };

// Day types of the service hours, night extras and timetables.
enum DayType : int32_t { DayHoliday = 0, DayWeekday = 1, DaySaturday = 2 };

// Display label of a transport mode: "QUICK", "KTX", "BUS", "고객" ("" for any other code).
const char* ModeLabel(int32_t mode);

// The key of a directed centre pair: "12-40".
std::string PairKey(std::string_view fromCode, std::string_view toCode);

// A code held as text read as a number: leading blanks skipped, at most the first 9 characters, reading
// stops at the first non-digit; 0 when the text does not start with a number.
int32_t CodeNumber(std::string_view text);

// A time that stands for "not set": status null.
CvOldDateTime NoTime();
// True for a valid time other than the zero date.
bool IsTimeSet(const CvOldDateTime& time);
// Seconds since midnight of a valid time; -1 otherwise.
int32_t SecondsOfDay(const CvOldDateTime& time);
// The date of `date` at the time of day of `time`. When `time` is not a valid time of day, the date at
// midnight. Null when `date` is not valid.
CvOldDateTime AtTimeOfDay(const CvOldDateTime& date, const CvOldDateTime& time);
CvOldDateTime AtSecondsOfDay(const CvOldDateTime& date, int32_t seconds);
CvOldDateTime AddMinutes(const CvOldDateTime& time, int64_t minutes);
CvOldDateTime AddDays(const CvOldDateTime& time, int32_t days);
// True when start <= time of day of `time` <= end; false when any of the three is not set.
bool WithinHours(const CvOldDateTime& time, const CvOldDateTime& start, const CvOldDateTime& end);
// The trimmed text (blanks, tabs and line ends).
std::string Trimmed(std::string_view text);
