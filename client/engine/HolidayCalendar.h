#pragma once

#include "CvOldDateTime.h"

#include <string>
#include <unordered_set>

class DBSession;

// The service's holidays as eight-digit date keys ("20250101"), and the day type of a date.
// Thread use: filled by the loader; read-only afterwards from any thread.
class HolidayCalendar {
public:
    // "SELECT * FROM Holiday Order by SID Desc" on a common-catalog session the caller has taken.
    static constexpr const char* kSql = "SELECT * FROM Holiday Order by SID Desc";
    bool Load(DBSession& common);
    void Add(const CvOldDateTime& date);
    void Clear() { m_keys.clear(); }

    static std::string DateKey(const CvOldDateTime& date); // "" when not a calendar date
    bool IsHoliday(const CvOldDateTime& date) const;
    // 0 Sunday or holiday, 1 Monday to Friday, 2 Saturday. The holiday test comes first; a value that is
    // not a calendar date counts as a weekday.
    int32_t DayTypeOf(const CvOldDateTime& date) const;
    // 0 Sunday .. 6 Saturday, a holiday counting as Sunday; -1 when not a calendar date.
    int32_t TimetableWeekday(const CvOldDateTime& date) const;

    size_t Size() const { return m_keys.size(); }

private:
    std::unordered_set<std::string> m_keys;
};
