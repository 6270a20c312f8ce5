/*
 * Turns one settlement entry into a read-only grid row whose items are added in the order of
 * RCMiniAdjustItemTrust::Column. It also builds the footer row, whose count and sums SetSums later
 * replaces.
 */
#include "RCMiniAdjustItemTrust.h"

#include "NS_RecordItem.h"
#include "SettlementEntry.h"

namespace {
constexpr const char* kNoInvoice = "000-000-000000";

QString CountText(int32_t count) {
    return QString::number(count) + QStringLiteral(" 건");
}
} // namespace

using namespace NS_RecordItem;

RCMiniAdjustItemTrust::RCMiniAdjustItemTrust(const SettlementEntry& entry) {
    AddItem<RIBigInt>(entry.receiptId);
    // A default-constructed order time shows as an empty day instead of a formatted one.
    AddItem<RIText>(entry.orderTime == CvOldDateTime() ? std::string() : entry.orderTime.Format("%Y-%m-%d"));
    // An invoice equal to kNoInvoice shows as an empty cell.
    AddItem<RIText>(entry.invoice == kNoInvoice ? std::string_view() : std::string_view(entry.invoice));
    AddItem<RIText>(std::string_view(entry.fromLocName));
    AddItem<RIText>(std::string_view(entry.toLocName));
    AddItem<RICostL>(entry.supply);
    AddItem<RICostL>(entry.tax);
    AddItem<RICostL>(entry.total);
    AddItem<RIText>(std::string_view(entry.commentRider));
    for (int i = 0; i < GetItemCount(); ++i) {
        GetItem(i)->SetEditable(false);
    }
}

int64_t RCMiniAdjustItemTrust::ReceiptId() const {
    // This cast holds because the constructor adds an RIBigInt first, at index kOrderId.
    return static_cast<const RIBigInt*>(GetItem(kOrderId))->GetValue();
}

RCMiniAdjustItemTrustFooter::RCMiniAdjustItemTrustFooter() {
    // The footer has nine items, one per column, so the Column indices address footer cells too.
    // The count sits under the invoices.
    AddItem<RIText>(QString());
    AddItem<RIText>(QString());
    AddItem<RIText>(CountText(0));
    AddItem<RIText>(QString());
    AddItem<RIText>(QString());
    AddItem<RICostL>(CInt96());
    AddItem<RICostL>(CInt96());
    AddItem<RICostL>(CInt96());
    AddItem<RIText>(QString());
}

void RCMiniAdjustItemTrustFooter::SetSums(const SettlementSums& sums) {
    static_cast<RIText*>(GetItem(RCMiniAdjustItemTrust::kInvoice))->SetValue(CountText(sums.count));
    static_cast<RICostL*>(GetItem(RCMiniAdjustItemTrust::kSupply))->SetValue(sums.supply);
    static_cast<RICostL*>(GetItem(RCMiniAdjustItemTrust::kTax))->SetValue(sums.tax);
    static_cast<RICostL*>(GetItem(RCMiniAdjustItemTrust::kTotal))->SetValue(sums.total);
    // CellsChanged is called once, after all four values are set.
    CellsChanged();
}
