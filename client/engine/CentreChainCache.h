#pragma once

#include "TransPath.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class AgentDirectory;

// For each directed centre pair, the centre chains that join it, each an ordered list of centre points from
// the pair's first centre to its second. Filled by the built-in chains (on first use) and by the station
// paths read from the database.
// Thread use: one thread at a time (the user-interface thread).
class CentreChainCache {
public:
    using Chain = std::vector<PathPoint>;
    // Builds the point of a centre code; false when the code is not a centre.
    using PointBuilder = std::function<bool(const std::string& code, PathPoint& point)>;

    // Registers a chain for a pair: an identical chain already held is not added again, a chain with a code
    // that is not a centre is dropped, an empty chain is not a chain. True when the chain was added.
    bool Register(const std::string& fromCode, const std::string& toCode,
                  const std::vector<std::string>& codes, const PointBuilder& build);
    // The built-in chains between the service's main hubs, once per run.
    void RegisterBuiltIns(const PointBuilder& build);
    // Every centre code of the built-in chains, each once.
    static std::vector<std::string> BuiltInCodes();
    bool BuiltInsRegistered() const { return m_builtIns; }

    // The chains of a pair in registration order (empty when none).
    const std::vector<Chain>& Chains(const std::string& fromCode, const std::string& toCode) const;
    bool Knows(const std::string& fromCode, const std::string& toCode) const;
    // Empties the cache; the built-in chains are registered again on the next use.
    void Clear();

private:
    std::unordered_map<std::string, std::vector<Chain>> m_chains;
    bool m_builtIns = false;
};
