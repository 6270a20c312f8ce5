/*
 * Keeps holiday dates as eight-digit text keys and answers, for any date, whether it is a holiday,
 * its fare day type and its timetable weekday. Load refills the set from the database; Add and the
 * queries share DateKey, so a stored key and a looked-up key always match.
 */
#include "HolidayCalendar.h"

#include "EngineQuery.h"
#include "EngineTypes.h"

#include <cstdio>

std::string HolidayCalendar::DateKey(const CvOldDateTime& date) {
    const int y = date.GetYear();
    // A negative year marks a value that is not a calendar date; its empty key is never stored or
    // matched.
    if (y < 0) {
        return {};
    }
    char key[16];
    // 1 January 2025 gives "20250101".
    std::snprintf(key, sizeof key, "%04d%02d%02d", y, date.GetMonth(), date.GetDay());
    return key;
}

bool HolidayCalendar::Load(DBSession& common) {
    // Cleared first, so a reload replaces the set instead of adding to it; rows without a readable
    // Holiday time are skipped.
    m_keys.clear();
    return EngineQuery::ForEachRow(common, kSql, [&](DBRecordSet& rs) {
        CvOldDateTime day;
        if (EngineQuery::Time(rs, "Holiday", day)) {
            Add(day);
        }
    });
}

void HolidayCalendar::Add(const CvOldDateTime& date) {
    std::string key = DateKey(date);
    if (!key.empty()) {
        m_keys.insert(std::move(key));
    }
}

bool HolidayCalendar::IsHoliday(const CvOldDateTime& date) const {
    if (m_keys.empty()) {
        return false;
    }
    const std::string key = DateKey(date);
    return !key.empty() && m_keys.count(key) != 0;
}

int32_t HolidayCalendar::DayTypeOf(const CvOldDateTime& date) const {
    if (IsHoliday(date)) {
        return DayHoliday;
    }
    // Here GetDayOfWeek counts 1 as Sunday and 7 as Saturday.
    switch (date.GetDayOfWeek()) {
    case 1:
        return DayHoliday;
    case 7:
        return DaySaturday;
    default:
        return DayWeekday;
    }
}

int32_t HolidayCalendar::TimetableWeekday(const CvOldDateTime& date) const {
    const int dow = date.GetDayOfWeek();
    if (dow < 1) {
        return -1;
    }
    // Maps 1..7 to 0..6, so Sunday 1 gives 0 and Saturday 7 gives 6.
    return IsHoliday(date) ? 0 : dow - 1;
}
