#pragma once

#include "ReportRecord.h"

struct SettlementEntry;
struct SettlementSums;

// A row of the settlement list: the receipt id (hidden), the day, the invoice, the start and the
// destination, supply value, tax and total as wide-cost cells, and the rider comment.
// User-interface thread only.
class RCMiniAdjustItemTrust : public ReportRecord {
public:
    enum Column {
        kOrderId = 0,
        kDay = 1,
        kInvoice = 2,
        kFrom = 3,
        kTo = 4,
        kSupply = 5,
        kTax = 6,
        kTotal = 7,
        kComment = 8,
    };

    explicit RCMiniAdjustItemTrust(const SettlementEntry& entry);
    int64_t ReceiptId() const;
};

// The footer of the settlement list: "%d 건" under the invoices and the three sums, 0 at first.
// User-interface thread only.
class RCMiniAdjustItemTrustFooter : public ReportRecord {
public:
    RCMiniAdjustItemTrustFooter();
    void SetSums(const SettlementSums& sums);
};
