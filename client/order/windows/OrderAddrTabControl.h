#pragma once

#include "TabPages.h"

class IF_Delegator;
class VCCmpNewOrder_PageCmpInfo;
class VCCmpNewOrder_PageCustInfo;
struct OrderAddrContext;

// The sender's or the receiver's address tabs: the company page ("보내는 기업" / "받는 기업") for company
// members, and the private page ("보내는 개인" / "받는 개인"). Both edit the same side; the page shown is
// the one whose fields count, and a page brought to the front shows the side again.
// User-interface thread only.
class OrderAddrTabControl : public TabPages {
    Q_OBJECT
public:
    OrderAddrTabControl(OrderAddrContext& context, bool sender, bool companyMember, IF_Delegator& changed,
                        QWidget* parent = nullptr);

    // The page in front.
    VCCmpNewOrder_PageCustInfo* Active() const;
    VCCmpNewOrder_PageCmpInfo* CompanyPage() const { return m_companyPage; } // null for a private customer
    VCCmpNewOrder_PageCustInfo* PrivatePage() const { return m_privatePage; }
    bool IsSender() const { return m_sender; }

    void CopyIntoOrder();
    void ReloadFromOrder();

private:
    bool m_sender;
    VCCmpNewOrder_PageCmpInfo* m_companyPage = nullptr;
    VCCmpNewOrder_PageCustInfo* m_privatePage = nullptr;
    int m_previous = 0;
};
