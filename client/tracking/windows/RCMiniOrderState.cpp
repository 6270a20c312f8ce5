#include "RCMiniOrderState.h"

#include "NS_RecordItem.h"
#include "OrderListEntry.h"
#include "OrderListQuery.h"

#include <QString>

using namespace NS_RecordItem;

namespace {

// The invoice as shown; quick-find also sees it without dashes, so a part of it typed either way finds
// the row.
class InvoiceItem : public ReportRecordItem {
public:
    explicit InvoiceItem(const std::string& invoice)
        : m_caption(QString::fromStdString(invoice)),
          m_searched(m_caption + QLatin1Char('\n') + QString(m_caption).remove(QLatin1Char('-'))) {}
    QString GetCaption() const override { return m_caption; }
    QStringView GetCaptionView(QString&) const override { return m_searched; }
    SortKind GetSortKey(double&, QStringView& text) const override {
        text = m_caption;
        return SortKind::Text;
    }

private:
    QString m_caption;
    QString m_searched; // a word never holds the line break, so no match runs from one form into the other
};

} // namespace

RCMiniOrderState::RCMiniOrderState(const OrderListEntry& e, int entryIndex)
    : m_receiptId(e.receiptId), m_entryIndex(entryIndex) {
    AddItem<RIBigInt>(e.receiptId);
    AddItem<RIText>(OrderListQuery::OrderTimeText(e.orderTime));
    AddItem<InvoiceItem>(OrderListQuery::InvoiceText(e.invoice));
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
