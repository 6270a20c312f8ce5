#pragma once

#include "ReportRecord.h"

#include <cstdint>

class CInt96;
struct OrderListEntry;

// The columns of the order state grid; a column's id is the index of its cell in every row.
enum OrderStateColumn {
    kColReceiptId = 0,
    kColOrderTime,
    kColInvoice,
    kColSender,
    kColSenderPhone,
    kColReceiver,
    kColReceiverPhone,
    kColStart,
    kColDestination,
    kColTotalCost,
    kOrderStateColumnCount
};

// A row of the order state grid, built from one entry of the list; it remembers the entry's position in
// the page's list. The footer row holds "%d 건" under the invoice and the cost sum under the total.
// User-interface thread only.
class RCMiniOrderState : public ReportRecord {
public:
    RCMiniOrderState(const OrderListEntry& entry, int entryIndex);
    // The footer: empty cells before the first query.
    RCMiniOrderState();
    RCMiniOrderState(int32_t count, const CInt96& totalCost);

    int64_t ReceiptId() const { return m_receiptId; }
    int EntryIndex() const { return m_entryIndex; }

private:
    int64_t m_receiptId = 0;
    int m_entryIndex = -1;
};
