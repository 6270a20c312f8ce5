#pragma once

#include "DbLocation.h"
#include "ServiceDatabase.h"

#include <cstdint>

// A customer with a large referral tree on top of the demo world, for measuring the point computation:
// 1,000 members below him over four levels (10, 90, 300 and 600), each with a few orders of every cost
// category in the 28 days up to the given day (most live, some finished). Deterministic for a given day.
// Plain value: any thread.
class ReferralWorld {
public:
    static constexpr int32_t kTopCustomer = 700000;
    static constexpr int kLevelSizes[4] = {10, 90, 300, 600};

    // `today` in days since 1970-01-01.
    explicit ReferralWorld(int64_t today, int ordersPerMember = 4)
        : m_today(today), m_ordersPerMember(ordersPerMember) {}
    static ReferralWorld ForToday();

    // The first and the last day of the orders, as "YYYY-MM-DD".
    std::string FirstDay() const;
    std::string LastDay() const;

    ServiceDatabase::Loader Loader() const;
    // Creates the demo world plus the tree at a location (never over an existing database).
    bool Create(const DbLocation& location, std::string& error) const;

private:
    int64_t m_today;
    int m_ordersPerMember;
};
