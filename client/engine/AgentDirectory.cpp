/*
 * Loads the service-centre directory and answers lookups on it. Load clears the directory, reads
 * every centre, hands the session all run-time statements at once, then reads them one by one with
 * ReadRunTime; the records are moved in and indexed only when every read succeeded. Find, TypeOf
 * and the centre lists use that index and vector. Coordinates and RunTime may write into a record
 * later, re-reading a value that is still missing through a LookupSession on the caller's session.
 */
#include "AgentDirectory.h"

#include "EngineQuery.h"
#include "EngineTypes.h"
#include "ReadsAhead.h"
#include "SqlQuote.h"

namespace {
constexpr const char* kAgentSql = "SELECT * FROM Agent Order by AgentCode";
constexpr const char* kRunTimeSql = "SELECT * FROM AgentRunTime  WHERE AgentCode = %d AND DayType = %d";
constexpr const char* kCoordinatesSql = "SELECT LON, LAT FROM Agent WHERE AgentCode = %d";
} // namespace

AgentRunTime::AgentRunTime()
    : agentStartTime(NoTime()), agentEndTime(NoTime()), quickStartTime(NoTime()), quickEndTime(NoTime()) {}

bool AgentRunTime::IsEmpty() const {
    auto unset = [](const CvOldDateTime& t) { return t.GetStatus() != CvOldDateTime::valid; };
    return unset(agentStartTime) && unset(agentEndTime) && unset(quickStartTime) && unset(quickEndTime);
}

AgentDirectory::AgentDirectory() {
    // Built rather than assigned from literals: GCC 12 at -O3 warns falsely (-Wrestrict) on the latter.
    m_default.code = std::string(1, '0');
    m_default.name = std::string(" < 기본(전체) 센터> ");
    m_default.type = ModeCustomer;
}

// Only the first row counts. `out` is assigned only when the statement runs, so a failure leaves
// it untouched, while a run with no rows makes it the all-unset block built here.
bool AgentDirectory::ReadRunTime(DBSession& common, int32_t code, int32_t dayType, AgentRunTime& out) {
    AgentRunTime block;
    bool first = true;
    bool ok = EngineQuery::ForEachRow(common, SqlFormat(kRunTimeSql, {code, dayType}), [&](DBRecordSet& rs) {
        if (first) {
            EngineQuery::Time(rs, "AgentStartTime", block.agentStartTime);
            EngineQuery::Time(rs, "AgentEndTime", block.agentEndTime);
            EngineQuery::Time(rs, "QuickStartTime", block.quickStartTime);
            EngineQuery::Time(rs, "QuickEndTime", block.quickEndTime);
            first = false;
        }
    });
    if (ok) {
        out = block;
    }
    return ok;
}

bool AgentDirectory::Load(DBSession& common) {
    // Cleared first, so any failure below leaves the directory empty rather than half loaded.
    Clear();
    std::vector<AgentRecord> records;
    bool ok = EngineQuery::ForEachRow(common, kAgentSql, [&](DBRecordSet& rs) {
        AgentRecord r;
        EngineQuery::Code(rs, "AgentCode", r.code);
        EngineQuery::Text(rs, "Name", r.name);
        EngineQuery::Int(rs, "Type", r.type);
        EngineQuery::Text(rs, "PhoneNo", r.phone);
        EngineQuery::Text(rs, "ShortCode", r.shortCode);
        EngineQuery::Text(rs, "DongCode", r.dongCode);
        EngineQuery::Text(rs, "Address", r.address);
        EngineQuery::Number(rs, "LON", r.lon);
        EngineQuery::Number(rs, "LAT", r.lat);
        EngineQuery::Int(rs, "UseYN", r.useYN);
        records.push_back(std::move(r));
    });
    if (!ok) {
        return false;
    }
    // Three statements per centre (day types 0, 1, 2), e.g. 12 for 4 centres, built with the same
    // SqlFormat call that ReadRunTime makes.
    std::vector<std::string> runTimes;
    runTimes.reserve(records.size() * 3);
    for (const AgentRecord& r : records) {
        for (int32_t dayType = 0; dayType <= 2; ++dayType) {
            runTimes.push_back(SqlFormat(kRunTimeSql, {CodeNumber(r.code), dayType}));
        }
    }
    common.Prefetch(runTimes);
    for (AgentRecord& r : records) {
        for (int32_t dayType = 0; dayType <= 2; ++dayType) {
            // One failed run-time read aborts the whole load; `records` is dropped and m_records
            // stays empty.
            if (!ReadRunTime(common, CodeNumber(r.code), dayType, r.runTimes[static_cast<size_t>(dayType)])) {
                return false;
            }
        }
    }
    m_records = std::move(records);
    Reindex();
    return true;
}

void AgentDirectory::AddReads(ReadsAhead& reads) {
    reads.common.emplace_back(kAgentSql);
}

void AgentDirectory::Add(AgentRecord record) {
    // A replaced record keeps its slot, so the index stays valid without Reindex. A new record is
    // appended, which can reallocate m_records and move records that earlier Find results point
    // to.
    if (AgentRecord* existing = FindMutable(record.code)) {
        *existing = std::move(record);
        return;
    }
    m_records.push_back(std::move(record));
    Reindex();
}

void AgentDirectory::Clear() {
    m_records.clear();
    m_index.clear();
}

void AgentDirectory::Reindex() {
    m_index.clear();
    for (size_t i = 0; i < m_records.size(); ++i) {
        // emplace leaves an existing key alone, so a later duplicate is stored but never found.
        m_index.emplace(m_records[i].code, i); // the first of duplicate codes wins
    }
}

const AgentRecord* AgentDirectory::Find(std::string_view code) const {
    auto it = m_index.find(std::string(code));
    return it == m_index.end() ? nullptr : &m_records[it->second];
}

AgentRecord* AgentDirectory::FindMutable(std::string_view code) {
    // Casting away const is allowed here because this method is non-const, so the directory itself
    // is not const.
    return const_cast<AgentRecord*>(Find(code));
}

int32_t AgentDirectory::TypeOf(std::string_view code) const {
    const AgentRecord* r = Find(code);
    // The default entry "0" is not in m_index, so it also gives ModeCustomer.
    return r ? r->type : ModeCustomer;
}

std::pair<double, double> AgentDirectory::Coordinates(std::string_view code, DBSession* common) {
    AgentRecord* r = FindMutable(code);
    if (!r) {
        return {0.0, 0.0};
    }
    // A zero in either value triggers the read, and it happens at most once per record.
    if ((r->lon == 0.0 || r->lat == 0.0) && !r->coordinatesReread && common) {
        LookupSession lookup(*common);
        if (lookup) {
            double lon = 0.0;
            double lat = 0.0;
            bool found = false;
            bool ok = EngineQuery::ForEachRow(
                lookup.Session(), SqlFormat(kCoordinatesSql, {CodeNumber(r->code)}), [&](DBRecordSet& rs) {
                    if (!found) {
                        EngineQuery::Number(rs, "LON", lon);
                        EngineQuery::Number(rs, "LAT", lat);
                        found = true;
                    }
                });
            // A statement that runs but returns no row writes 0.0 into both values and still sets
            // the flag, so no further read is made; a failed statement leaves the flag clear so a
            // later call tries again.
            if (ok) {
                r->lon = lon;
                r->lat = lat;
                r->coordinatesReread = true;
            }
        }
    }
    return {r->lon, r->lat};
}

AgentRunTime AgentDirectory::RunTime(std::string_view code, int32_t dayType, DBSession* common) {
    AgentRecord* r = FindMutable(code);
    // Day types outside 0..2 have no slot in runTimes and give an empty block.
    if (!r || dayType < 0 || dayType > 2) {
        return {};
    }
    AgentRunTime& block = r->runTimes[static_cast<size_t>(dayType)];
    // No flag guards this read, so a block that stays empty is read again on every call with a
    // session. The result of ReadRunTime is ignored, and a failed read leaves the block empty.
    if (block.IsEmpty() && common) {
        LookupSession lookup(*common);
        if (lookup) {
            ReadRunTime(lookup.Session(), CodeNumber(r->code), dayType, block);
        }
    }
    return block;
}

// The pointers point into m_records and m_default and stay valid only until the directory is
// changed.
std::vector<const AgentRecord*> AgentDirectory::CentresWithDefault() const {
    std::vector<const AgentRecord*> out;
    out.reserve(m_records.size() + 1);
    out.push_back(&m_default);
    for (const AgentRecord& r : m_records) {
        out.push_back(&r);
    }
    return out;
}

std::vector<const AgentRecord*> AgentDirectory::CentresOfType(int32_t type) const {
    std::vector<const AgentRecord*> out;
    for (const AgentRecord& r : m_records) {
        if (r.type == type) {
            out.push_back(&r);
        }
    }
    return out;
}
