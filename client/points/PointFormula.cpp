/*
 * Turns a member's costs and the rate tables into points using 96-bit arithmetic, then truncates
 * the result to the 32 bits the referral record holds.
 */
#include "PointFormula.h"

#include <cmath>

double RateOf(const RateTable& table, int32_t key) {
    auto it = table.find(key);
    return it == table.end() ? 0.0 : it->second;
}

int64_t RateBasis(double percent) {
    // Rates become hundredths of a percent, so the formulas divide by 10000; a cost of 20000 at
    // 1.5 percent gives 20000 * 150 / 10000 = 300.
    const double basis = std::trunc(percent * 100.0);
    // Nonsense rates (NaN, beyond any amount) earn nothing rather than undefined conversions.
    if (!std::isfinite(basis) || std::fabs(basis) > 1e15) {
        return 0;
    }
    return static_cast<int64_t>(basis);
}

int32_t TruncateTo32(const CInt96& value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value.Low()));
}

int32_t MemberCosts::TotalCount() const {
    uint32_t sum = 0;
    for (int32_t c : count) {
        sum += static_cast<uint32_t>(c);
    }
    return static_cast<int32_t>(sum);
}

int32_t MemberPoints(int32_t level, const MemberCosts& costs, const RateTable& ownRates,
                     const RateTable& levelRates) {
    CInt96 points;
    if (level == 0) {
        for (int k = 0; k < 4; ++k) {
            // At level 0 each category is divided separately, so the remainder is dropped once per
            // category rather than once for the total.
            points += costs.cost[static_cast<size_t>(k)] * CInt96(RateBasis(RateOf(ownRates, k + 1))) / 10000;
        }
    } else if (level >= 1 && level <= 4) {
        CInt96 total;
        for (const CInt96& c : costs.cost) {
            total += c;
        }
        points = total * CInt96(RateBasis(RateOf(levelRates, level))) / 10000;
    }
    return TruncateTo32(points);
}
