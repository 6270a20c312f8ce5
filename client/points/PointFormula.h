#pragma once

#include "CInt96.h"

#include <array>
#include <cstdint>
#include <map>

// Percentages by key: own rates by cost category (1 to 4), level rates by referral level (1 to 4).
using RateTable = std::map<int32_t, double>;

// The rate of a key; a missing key reads as 0.
double RateOf(const RateTable& table, int32_t key);
// A percentage as the whole number the formulas multiply by: the rate times 100, truncated (1.5 -> 150).
int64_t RateBasis(double percent);

// The low 32 bits of a 96-bit value, as a signed whole number.
int32_t TruncateTo32(const CInt96& value);

// The four cost categories of one member in a period, in the order of their procedures.
struct MemberCosts {
    std::array<CInt96, 4> cost{};
    std::array<int32_t, 4> count{};

    int32_t TotalCount() const; // wraps like the 32-bit count it is added to
};

// The points a member earns: at level 0 (the customer) each category at its own rate, at levels 1 to 4
// the sum of the categories at the level's rate, nothing at any other level. Pure: any thread.
int32_t MemberPoints(int32_t level, const MemberCosts& costs, const RateTable& ownRates,
                     const RateTable& levelRates);
