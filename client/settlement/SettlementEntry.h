#pragma once

#include "CInt96.h"
#include "CvOldDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// One order that a company settles on account, as the settlement list and the workbook show it. The
// amounts come from the order's total cost and whether the company's prices include tax.
// Plain value type: any thread.
struct SettlementEntry {
    int64_t receiptId = 0;
    CvOldDateTime orderTime; // the data layer's empty date until read
    std::string invoice;
    std::string fromLocName;
    std::string toLocName;
    std::string commentRider;
    std::string fromDepartName;
    std::string toDepartName;
    std::string fromSectionName;
    std::string toSectionName;
    CInt96 supply;
    CInt96 tax;
    CInt96 total;

    // Tax is a tenth of the cost truncated toward zero (the sign is kept). With tax included the supply
    // value is the cost less the tax, so the total is the cost; without, the supply value is the cost and
    // the total adds the tax.
    void SetAmounts(int32_t orderTotalCost, bool includeVat);
};

// The count and the 96-bit sums of a list of entries (all 0 for none).
// Plain value type: any thread.
struct SettlementSums {
    int32_t count = 0;
    CInt96 supply;
    CInt96 tax;
    CInt96 total;

    void Add(const SettlementEntry& entry);
    static SettlementSums Of(const std::vector<SettlementEntry>& entries);
};
