/*
 * Holds the engine's configuration numbers and service hours, and fills them from the CostConfig,
 * TransTimeConfig, AuthConfig and QuickRunTime tables. Load first resets every field to the
 * constructor defaults, then runs the reads in a fixed order: eleven transit times, three cost
 * values, six run times, then four closing values. AddReads emits the same statements in the same
 * order so they can be sent ahead of Load. ReadValue and ReadRunTime write their target only when
 * the statement succeeds.
 */
#include "EngineConfig.h"

#include "EngineQuery.h"
#include "EngineTypes.h"
#include "ReadsAhead.h"
#include "SqlQuote.h"

#include <iterator>
#include <utility>

namespace {
// One configuration value: the last row wins, no row gives 0.
bool ReadValue(DBSession& session, const char* sqlTemplate, int32_t code, int32_t& out) {
    // The value is zeroed again for each row. A row whose Value cannot be read therefore gives 0
    // instead of keeping an earlier row's number.
    int32_t value = 0;
    bool ok = EngineQuery::ForEachRow(session, SqlFormat(sqlTemplate, {code}), [&](DBRecordSet& rs) {
        value = 0;
        EngineQuery::Int(rs, "Value", value);
    });
    // On failure the target keeps its default. On success with no rows it becomes 0.
    if (ok) {
        out = value;
    }
    return ok;
}

// The first row's time, or unset when there is none.
bool ReadRunTime(DBSession& session, const char* sql, const char* column, CvOldDateTime& out) {
    // Unlike ReadValue, only the first row counts, and no row gives NoTime().
    CvOldDateTime value = NoTime();
    bool first = true;
    bool ok = EngineQuery::ForEachRow(session, sql, [&](DBRecordSet& rs) {
        if (first) {
            EngineQuery::Time(rs, column, value);
            first = false;
        }
    });
    if (ok) {
        out = value;
    }
    return ok;
}

constexpr const char* kCostSql = "SELECT Value FROM CostConfig WHERE CFGCode = %d ";
constexpr const char* kTransTimeSql = "SELECT Value FROM TransTimeConfig WHERE CFGCode = %d ";
constexpr const char* kAuthSql = "SELECT Value FROM AuthConfig WHERE CFGCode = %d ";

// One QuickRunTime read. start picks m_quickStart or m_quickEnd, and dayType indexes the
// three-entry arrays.
struct RunTimeRead {
    const char* sql;
    const char* column;
    int32_t dayType;
    bool start;
};
constexpr RunTimeRead kRunTimeReads[] = {
    {"SELECT StartTime FROM QuickRunTime WHERE DayType = 1 ", "StartTime", DayWeekday, true},
    {"SELECT EndTime FROM QuickRunTime WHERE DayType = 1 ", "EndTime", DayWeekday, false},
    {"SELECT StartTime FROM QuickRunTime WHERE DayType = 0 ", "StartTime", DayHoliday, true},
    {"SELECT EndTime FROM QuickRunTime WHERE DayType = 0 ", "EndTime", DayHoliday, false},
    {"SELECT StartTime FROM QuickRunTime WHERE DayType = 2 ", "StartTime", DaySaturday, true},
    {"SELECT EndTime FROM QuickRunTime WHERE DayType = 2 ", "EndTime", DaySaturday, false},
};
// Read after the run times, in this order.
constexpr std::pair<const char*, int32_t> kClosingReads[] = {
    {kAuthSql, 100}, {kCostSql, 100}, {kCostSql, 200}, {kCostSql, 400}};
} // namespace

EngineConfig::EngineConfig() {
    // Defaults for TransTimeConfig codes 100 to 110, held at index code - 100.
    m_transTime = {10, 15, 4, 5, 15, 5, 10, 10, 10, 5, 10};
    // Time-of-day values dated 1899-12-30; only their time part is compared by SecondsOfDay.
    m_quickStart[DayWeekday] = CvOldDateTime(1899, 12, 30, 9, 30, 0);
    m_quickEnd[DayWeekday] = CvOldDateTime(1899, 12, 30, 22, 30, 0);
    for (int dayType : {DayHoliday, DaySaturday}) {
        m_quickStart[static_cast<size_t>(dayType)] = CvOldDateTime(1899, 12, 30, 10, 0, 0);
        m_quickEnd[static_cast<size_t>(dayType)] = CvOldDateTime(1899, 12, 30, 22, 0, 0);
    }
}

// Resetting to the constructor first means a second Load does not carry over values from the
// first. If a read fails, the values read before it stay, and the rest keep their defaults.
bool EngineConfig::Load(DBSession& common) {
    *this = EngineConfig();
    for (int code = 100; code <= 110; ++code) {
        if (!ReadValue(common, kTransTimeSql, code, m_transTime[static_cast<size_t>(code - 100)])) {
            return false;
        }
    }
    // The || chain stops at the first failing read, so the reads after it are not run.
    if (!ReadValue(common, kCostSql, 300, m_cost300) || !ReadValue(common, kCostSql, 301, m_cost301) ||
        !ReadValue(common, kCostSql, 302, m_cost302)) {
        return false;
    }
    for (const RunTimeRead& r : kRunTimeReads) {
        const size_t day = static_cast<size_t>(r.dayType);
        // The read writes straight into the start or end slot of the row's day type.
        if (!ReadRunTime(common, r.sql, r.column, r.start ? m_quickStart[day] : m_quickEnd[day])) {
            return false;
        }
    }
    // These targets pair by index with kClosingReads: AuthConfig 100, CostConfig 100 (the rounding
    // unit), CostConfig 200 (the out-of-city distance), and CostConfig 400. Reordering either list
    // alone would store values in the wrong fields.
    int32_t* const closing[] = {&m_auth100, &m_costRoundUnit, &m_costOutCityKm, &m_cost400};
    for (size_t i = 0; i < std::size(kClosingReads); ++i) {
        if (!ReadValue(common, kClosingReads[i].first, kClosingReads[i].second, *closing[i])) {
            return false;
        }
    }
    return true;
}

// Must produce exactly the statements Load runs, in Load's order. Every statement goes to the
// common list, matching Load's single common session.
void EngineConfig::AddReads(ReadsAhead& reads) {
    for (int32_t code = 100; code <= 110; ++code) {
        reads.common.push_back(SqlFormat(kTransTimeSql, {code}));
    }
    for (int32_t code : {300, 301, 302}) {
        reads.common.push_back(SqlFormat(kCostSql, {code}));
    }
    for (const RunTimeRead& r : kRunTimeReads) {
        reads.common.emplace_back(r.sql);
    }
    for (const auto& [sql, code] : kClosingReads) {
        reads.common.push_back(SqlFormat(sql, {code}));
    }
}

int32_t EngineConfig::TransTime(int code) const {
    // Codes 100 to 110 map to indices 0 to 10. Any other code reads 0.
    return code >= 100 && code <= 110 ? m_transTime[static_cast<size_t>(code - 100)] : 0;
}

void EngineConfig::SetTransTime(int code, int32_t minutes) {
    if (code >= 100 && code <= 110) {
        m_transTime[static_cast<size_t>(code - 100)] = minutes;
    }
}

const CvOldDateTime& EngineConfig::QuickStart(int32_t dayType) const {
    // A day type outside 0 to 2 falls back to the weekday hours instead of indexing out of range.
    return m_quickStart[static_cast<size_t>(dayType >= 0 && dayType <= 2 ? dayType : DayWeekday)];
}

const CvOldDateTime& EngineConfig::QuickEnd(int32_t dayType) const {
    return m_quickEnd[static_cast<size_t>(dayType >= 0 && dayType <= 2 ? dayType : DayWeekday)];
}

void EngineConfig::SetQuickHours(int32_t dayType, const CvOldDateTime& start, const CvOldDateTime& end) {
    // A day type outside 0 to 2 is ignored and changes nothing.
    if (dayType >= 0 && dayType <= 2) {
        m_quickStart[static_cast<size_t>(dayType)] = start;
        m_quickEnd[static_cast<size_t>(dayType)] = end;
    }
}
