#include "RCMiniOrderState.h"

#include "NS_RecordItem.h"
#include "OrderListEntry.h"
#include "OrderListQuery.h"

using namespace NS_RecordItem;

RCMiniOrderState::RCMiniOrderState(const OrderListEntry& e, int entryIndex)
    : m_receiptId(e.receiptId), m_entryIndex(entryIndex) {
    AddItem<RIBigInt>(e.receiptId);
    AddItem<RIText>(OrderListQuery::OrderTimeText(e.orderTime));
    AddItem<RIText>(OrderListQuery::InvoiceText(e.invoice));
    AddItem<RIText>(OrderListQuery::MultiLineName(e.fromCustName));
    AddItem<RIPhone>(e.fromMobilePhone);
    AddItem<RIText>(OrderListQuery::MultiLineName(e.toCustName));
    AddItem<RIPhone>(e.toMobilePhone);
    AddItem<RIText>(e.fromLocName);
    AddItem<RIText>(e.toLocName);
    AddItem<RICost>(static_cast<double>(e.totalCost));
}

RCMiniOrderState::RCMiniOrderState() {
    for (int i = 0; i < kOrderStateColumnCount; ++i) {
        AddItem<RIText>("");
    }
}

RCMiniOrderState::RCMiniOrderState(int32_t count, const CInt96& totalCost) {
    for (int i = 0; i < kOrderStateColumnCount; ++i) {
        if (i == kColInvoice) {
            AddItem<RIText>(OrderListQuery::CountText(count));
        } else if (i == kColTotalCost) {
            AddItem<RICostL>(totalCost);
        } else {
            AddItem<RIText>("");
        }
    }
}
