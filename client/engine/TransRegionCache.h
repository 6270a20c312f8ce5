#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DBSession;

// One serving centre of a district, as QTransRegion lists it.
struct TransRegionEntry {
    std::string agentCode;
    std::string dongCode;
};

// The centres serving a neighbourhood's district, read on first use per district (the first five digits of
// the dong code followed by "00000") and kept for the rest of the run in row order. A failed read is not
// kept.
// Thread use: any thread (locked).
class TransRegionCache {
public:
    static std::string DistrictCode(std::string_view dongCode);

    // `work` is a work-catalog session (nullptr: cache only).
    std::vector<TransRegionEntry> ServingCentres(std::string_view dongCode, DBSession* work);
    void Set(std::string_view dongCode, std::vector<TransRegionEntry> entries);
    void Clear();

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, std::vector<TransRegionEntry>> m_districts;
};
