/*
 * Reads and keeps the station chains between two train or bus centres. Paths first looks in the
 * map under the mutex. On a miss it queries KTXPath or BusPath through a lookup session on the
 * common catalog and stores the result. The lock is not held during the query, so two threads may
 * read the same pair; emplace keeps whichever result was stored first, and both callers get that
 * one.
 */
#include "StationPathCache.h"

#include "EngineQuery.h"
#include "EngineTypes.h"
#include "SqlQuote.h"

std::vector<StationPathCache::Chain> StationPathCache::Paths(int32_t mode, std::string_view fromCode,
                                                             std::string_view toCode, DBSession* common) {
    // Any other mode is neither queried nor cached.
    if (mode != ModeTrain && mode != ModeBus) {
        return {};
    }
    std::string key = std::to_string(mode);
    key += ':';
    key += PairKey(fromCode, toCode);
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_paths.find(key); it != m_paths.end()) {
            return it->second;
        }
    }
    if (!common) {
        return {};
    }
    LookupSession lookup(*common);
    if (!lookup) {
        return {};
    }
    const bool train = mode == ModeTrain;
    const std::string sql = SqlFormat(
        train ? "SELECT Loc1, Loc2, Loc3, Loc4 FROM KTXPath WHERE FromAgentCode = %d AND ToAgentCode = %d"
              : "SELECT Loc1, Loc2 FROM BusPath WHERE FromAgentCode = %d AND ToAgentCode = %d",
        {CodeNumber(fromCode), CodeNumber(toCode)});
    static const char* const kColumns[4] = {"Loc1", "Loc2", "Loc3", "Loc4"};
    std::vector<Chain> chains;
    bool ok = EngineQuery::ForEachRow(lookup.Session(), sql, [&](DBRecordSet& rs) {
        Chain chain;
        for (int c = 0; c < (train ? 4 : 2); ++c) {
            int32_t loc = 0;
            // A zero or unreadable Loc is left out of the chain. A row whose Loc values are all
            // zero still adds an empty chain.
            if (EngineQuery::Int(rs, kColumns[c], loc) && loc != 0) {
                chain.push_back(std::to_string(loc));
            }
        }
        chains.push_back(std::move(chain));
    });
    // A failed query is not stored, so the next call reads the pair again.
    if (!ok) {
        return {};
    }
    std::lock_guard lock(m_mutex);
    return m_paths.emplace(key, std::move(chains)).first->second;
}

void StationPathCache::Clear() {
    std::lock_guard lock(m_mutex);
    m_paths.clear();
}
