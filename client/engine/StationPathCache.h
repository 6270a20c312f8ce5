#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DBSession;

// The station paths of train (KTXPath) and bus (BusPath) centre pairs: each row's non-zero Loc values in
// column order, kept under the pair key as read. A pair that has been read is kept even when it has no
// row, so it is not read again; a failed read is not kept.
// Thread use: any thread (locked).
class StationPathCache {
public:
    using Chain = std::vector<std::string>;

    // The chains of a directed pair of train (mode 1) or bus (mode 2) centres, read on first use.
    // `common` is a common-catalog session (nullptr: cache only).
    std::vector<Chain> Paths(int32_t mode, std::string_view fromCode, std::string_view toCode,
                             DBSession* common);
    void Clear();

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, std::vector<Chain>> m_paths; // "<mode>:<pair key>"
};
