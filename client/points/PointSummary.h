#pragma once

#include "ReferralLink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// One row of the "[ 전체 포인트 ]" grid.
// Plain value type: any thread.
struct PointSummaryRow {
    std::string label; // the customer's name, "1단계" ... "4단계", "*합계"
    int64_t members = 0;
    int64_t deliveries = 0;
    int64_t points = 0;
};

// Levels 0 to 4 (level 0 named after the customer) and the "*합계" row. Sums below 0 are shown as 0, and
// the last row adds the rows as shown. Pure: any thread.
std::vector<PointSummaryRow> BuildPointSummary(const std::vector<ReferralLink>& links,
                                               const std::string& customerName);

// One row of a level grid: a member, his own deliveries and points, those of every member below him at
// any depth, and both points added.
// Plain value type: any thread.
struct LevelGridRow {
    int32_t level = 0;
    int32_t parentCustId = 0;
    int32_t custId = 0;
    std::string name;
    std::string miniId;
    int64_t ownDeliveries = 0;
    int64_t ownPoints = 0;
    int64_t lowerDeliveries = 0;
    int64_t lowerPoints = 0;
    int64_t totalPoints = 0;
    std::string registDate; // "%Y-%m-%d"
};

// The referral list as a tree through PCustID, with the deliveries and points below every member worked
// out once, so that the level grids fill without walking the tree again.
// Plain value: any thread once built; it keeps no reference to the list.
class ReferralTree {
public:
    explicit ReferralTree(const std::vector<ReferralLink>& links);

    // The members at `level` whose parent is `parentCustId`, in list order.
    std::vector<LevelGridRow> Rows(int32_t parentCustId, int32_t level) const;
    // Every listed member (the customer first), in list order, each with the sums below him.
    std::vector<LevelGridRow> AllRows() const;
    // The "-합계" footer over rows.
    static LevelGridRow Footer(const std::vector<LevelGridRow>& rows);

private:
    std::vector<LevelGridRow> Select(const std::function<bool(const ReferralLink&)>& take) const;

    struct Below {
        int64_t deliveries = 0;
        int64_t points = 0;
    };
    std::vector<ReferralLink> m_links;
    std::unordered_map<int32_t, Below> m_below; // by member
};
