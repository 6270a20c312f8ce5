/*
 * Loads one mode's timetable from the work catalog and indexes it by directed centre pair. Load
 * reads rows ordered by pair and departure. Add appends each run to the current group or starts a
 * new one and records that group's position. Runs finds a pair through this index. Load clears
 * both containers first, so Runs must not be used while a load is running.
 */
#include "TimeTableSet.h"

#include "EngineQuery.h"
#include "EngineTypes.h"

std::string TimeTableSet::Statement(std::string_view table) {
    return "SELECT * FROM " + std::string(table) + " Order by FromAgentCode, ToAgentCode, FromTime";
}

bool TimeTableSet::Load(DBSession& work, std::string_view table) {
    // A reload replaces everything read before.
    m_groups.clear();
    m_index.clear();
    const std::string sql = Statement(table);
    // Columns Monday .. Sunday map onto the 0 = Sunday weekday numbering.
    static const char* const kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    bool ok = EngineQuery::ForEachRow(work, sql, [&](DBRecordSet& rs) {
        TimeTableRun run;
        EngineQuery::Int(rs, "SID", run.sid);
        EngineQuery::Code(rs, "FromAgentCode", run.fromAgentCode);
        EngineQuery::Code(rs, "ToAgentCode", run.toAgentCode);
        CvOldDateTime t;
        EngineQuery::Time(rs, "FromTime", t);
        // An unreadable time (hour < 0) counts as midnight. Seconds are dropped, so 08:30:45
        // becomes 510.
        run.fromMinutes = t.GetHour() < 0 ? 0 : t.GetHour() * 60 + t.GetMinute();
        EngineQuery::Time(rs, "ToTime", t);
        run.toMinutes = t.GetHour() < 0 ? 0 : t.GetHour() * 60 + t.GetMinute();
        for (size_t d = 0; d < 7; ++d) {
            int32_t flag = 0;
            // A missing or unreadable day column leaves flag at 0, so the run does not operate
            // that day.
            EngineQuery::Int(rs, kDays[d], flag);
            run.operates[d] = flag != 0;
        }
        int32_t fast = 0;
        EngineQuery::Int(rs, "IsFast", fast);
        run.isFast = fast == 1;
        Add(std::move(run));
    });
    // A failed read leaves an empty timetable rather than a partial one.
    if (!ok) {
        m_groups.clear();
        m_index.clear();
    }
    return ok;
}

void TimeTableSet::Add(TimeTableRun run) {
    std::string key = PairKey(run.fromAgentCode, run.toAgentCode);
    // A new group starts whenever the pair differs from the previous run's. Because rows are
    // ordered by pair, each pair read by Load forms one group.
    if (m_groups.empty() || m_groups.back().pairKey != key) {
        m_index.emplace(key, m_groups.size()); // a pair met again later keeps its first group
        m_groups.push_back({std::move(key), {}});
    }
    m_groups.back().runs.push_back(std::move(run));
}

const std::vector<TimeTableRun>& TimeTableSet::Runs(const std::string& pairKey) const {
    // Static, so the reference returned for an unknown pair stays valid.
    static const std::vector<TimeTableRun> kNone;
    auto it = m_index.find(pairKey);
    return it == m_index.end() ? kNone : m_groups[it->second].runs;
}
