/*
 * Serves the centres of a dong code's district from a map keyed by district code. A district is
 * read from QTransRegion on its first miss. The mutex is held only around map access, never during
 * the query.
 */
#include "TransRegionCache.h"

#include "EngineQuery.h"
#include "EngineTypes.h"
#include "SqlQuote.h"

// Keeps the first five characters and appends five zeros, e.g. "1168010100" gives "1168000000"; a
// code shorter than five characters is kept whole.
std::string TransRegionCache::DistrictCode(std::string_view dongCode) {
    return std::string(dongCode.substr(0, 5)) + "00000";
}

std::vector<TransRegionEntry> TransRegionCache::ServingCentres(std::string_view dongCode, DBSession* work) {
    const std::string district = DistrictCode(Trimmed(dongCode));
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_districts.find(district); it != m_districts.end()) {
            return it->second;
        }
    }
    // A miss without a session returns empty and stores nothing, so a later call with a session
    // still reads the district.
    if (!work) {
        return {};
    }
    LookupSession lookup(*work);
    if (!lookup) {
        return {};
    }
    std::vector<TransRegionEntry> entries;
    bool ok = EngineQuery::ForEachRow(
        lookup.Session(),
        SqlFormat(" SELECT AgentCode, DongCode FROM QTransRegion WHERE DongCode = %s", {district}),
        [&](DBRecordSet& rs) {
            TransRegionEntry e;
            EngineQuery::Code(rs, "AgentCode", e.agentCode);
            EngineQuery::Text(rs, "DongCode", e.dongCode);
            entries.push_back(std::move(e));
        });
    // A failed read returns empty without caching, so the next call tries again.
    if (!ok) {
        return {};
    }
    // If another thread cached the district meanwhile, emplace keeps that entry and returns it
    // instead of these rows.
    std::lock_guard lock(m_mutex);
    return m_districts.emplace(district, std::move(entries)).first->second;
}

void TransRegionCache::Set(std::string_view dongCode, std::vector<TransRegionEntry> entries) {
    std::lock_guard lock(m_mutex);
    m_districts[DistrictCode(dongCode)] = std::move(entries);
}

void TransRegionCache::Clear() {
    std::lock_guard lock(m_mutex);
    m_districts.clear();
}
