/*
 * Keeps, per (from, to) pair of centre codes, the chains of centres a route may pass through, with
 * each code turned into a PathPoint by a caller-supplied builder. Register rejects empty and
 * duplicate chains, and a chain is stored only when every code builds. A fixed table of built-in
 * chains is registered once until Clear.
 */
#include "CentreChainCache.h"

#include "EngineTypes.h"

#include <algorithm>

bool CentreChainCache::Register(const std::string& fromCode, const std::string& toCode,
                                const std::vector<std::string>& codes, const PointBuilder& build) {
    // An empty code list is refused before the pair's entry is created.
    if (codes.empty()) {
        return false;
    }
    // operator[] creates an empty list for a new pair even if the chain is then refused; Knows
    // therefore checks for emptiness, not just presence.
    std::vector<Chain>& chains = m_chains[PairKey(fromCode, toCode)];
    for (const Chain& held : chains) {
        if (held.size() != codes.size()) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < codes.size() && same; ++i) {
            same = held[i].code == codes[i];
        }
        if (same) {
            return false;
        }
    }
    Chain chain;
    chain.reserve(codes.size());
    for (const std::string& code : codes) {
        PathPoint point;
        // A single code that does not build drops the whole chain, and nothing is stored for it.
        if (!build(code, point)) {
            return false;
        }
        chain.push_back(std::move(point));
    }
    chains.push_back(std::move(chain));
    return true;
}

namespace {
struct BuiltIn {
    const char* from;
    const char* to;
    std::vector<std::string> chain;
};

const std::vector<BuiltIn>& BuiltIns() {
    // Each route is listed in both directions with the chain reversed.
    static const std::vector<BuiltIn> builtIns = {
        {"1", "10", {"1", "2", "7", "10"}},
        {"10", "1", {"10", "7", "2", "1"}},
        {"1", "3", {"1", "3"}},
        {"3", "1", {"3", "1"}},
        {"27", "36", {"27", "1", "2", "7", "10", "36"}},
        {"36", "27", {"36", "10", "7", "2", "1", "27"}},
        {"27", "30", {"27", "1", "3", "30"}},
        {"30", "27", {"30", "3", "1", "27"}},
    };
    return builtIns;
}
} // namespace

void CentreChainCache::RegisterBuiltIns(const PointBuilder& build) {
    if (m_builtIns) {
        return;
    }
    // Set before the loop, so chains that failed to build are not retried until Clear.
    m_builtIns = true;
    for (const BuiltIn& b : BuiltIns()) {
        Register(b.from, b.to, b.chain, build);
    }
}

std::vector<std::string> CentreChainCache::BuiltInCodes() {
    // Distinct codes in order of first appearance: for this table 1, 2, 7, 10, 3, 27, 36, 30.
    std::vector<std::string> codes;
    for (const BuiltIn& b : BuiltIns()) {
        for (const std::string& code : b.chain) {
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
                codes.push_back(code);
            }
        }
    }
    return codes;
}

const std::vector<CentreChainCache::Chain>& CentreChainCache::Chains(const std::string& fromCode,
                                                                     const std::string& toCode) const {
    // A shared empty list stands in for an unknown pair, so the returned reference never dangles.
    static const std::vector<Chain> kNone;
    auto it = m_chains.find(PairKey(fromCode, toCode));
    return it == m_chains.end() ? kNone : it->second;
}

bool CentreChainCache::Knows(const std::string& fromCode, const std::string& toCode) const {
    auto it = m_chains.find(PairKey(fromCode, toCode));
    return it != m_chains.end() && !it->second.empty();
}

void CentreChainCache::Clear() {
    m_chains.clear();
    // Resetting the flag lets RegisterBuiltIns add the table again.
    m_builtIns = false;
}
