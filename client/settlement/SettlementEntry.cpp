#include "SettlementEntry.h"

void SettlementEntry::SetAmounts(int32_t orderTotalCost, bool includeVat) {
    // cost × 0.1 truncated toward zero: integer division by 10 gives exactly that for every 32-bit cost.
    const CInt96 cost(orderTotalCost);
    tax = cost / 10;
    supply = includeVat ? cost - tax : cost;
    total = supply + tax;
}

void SettlementSums::Add(const SettlementEntry& entry) {
    ++count;
    supply += entry.supply;
    tax += entry.tax;
    total += entry.total;
}

SettlementSums SettlementSums::Of(const std::vector<SettlementEntry>& entries) {
    SettlementSums sums;
    for (const SettlementEntry& entry : entries) {
        sums.Add(entry);
    }
    return sums;
}
