/*
 * Builds the sender's or receiver's tab pages and keeps their fields in step with the one order
 * side they share. When the tab changes, the page left behind writes its fields into the side and
 * the page now in front reloads from it, so what was typed on one page shows on the other.
 */
#include "OrderAddrTabControl.h"

#include "VCCmpNewOrder_PageCustInfo.h"

OrderAddrTabControl::OrderAddrTabControl(OrderAddrContext& context, bool sender, bool companyMember,
                                         IF_Delegator& changed, QWidget* parent)
    : TabPages(parent), m_sender(sender) {
    if (companyMember) {
        m_companyPage = new VCCmpNewOrder_PageCmpInfo(context, sender, changed, this);
        AddPage(m_companyPage, sender ? QStringLiteral("보내는 기업") : QStringLiteral("받는 기업"));
    }
    m_privatePage = new VCCmpNewOrder_PageCustInfo(context, sender, changed, this);
    AddPage(m_privatePage, sender ? QStringLiteral("보내는 개인") : QStringLiteral("받는 개인"));
    // Records the tab in front now, so that the first switch knows which page to copy from.
    m_previous = currentIndex();
    // The page left behind hands what it holds to the side; the one in front shows it.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (auto* left = qobject_cast<VCCmpNewOrder_PageCustInfo*>(widget(m_previous));
            left && m_previous != index) {
            left->CopyIntoOrder();
        }
        m_previous = index;
        if (VCCmpNewOrder_PageCustInfo* page = Active()) {
            page->ReloadFromOrder();
        }
    });
}

VCCmpNewOrder_PageCustInfo* OrderAddrTabControl::Active() const {
    return qobject_cast<VCCmpNewOrder_PageCustInfo*>(currentWidget());
}

void OrderAddrTabControl::CopyIntoOrder() {
    if (VCCmpNewOrder_PageCustInfo* page = Active()) {
        page->CopyIntoOrder();
    }
}

// Unlike CopyIntoOrder, which writes only the page in front, this refreshes every page, company
// and private alike.
void OrderAddrTabControl::ReloadFromOrder() {
    for (int i = 0; i < count(); ++i) {
        if (auto* page = qobject_cast<VCCmpNewOrder_PageCustInfo*>(widget(i))) {
            page->ReloadFromOrder();
        }
    }
}
