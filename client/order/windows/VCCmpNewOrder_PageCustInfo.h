#pragma once

#include "OrderEntry.h"

#include <QWidget>

#include <functional>

class CustomerLookup;
class DBSession;
class ICMiniCompanyGroup;
class IF_Delegator;
class IFFavoriteAddrWindows;
class IFPageFrame;
class QLineEdit;
class QPushButton;
class VCMiniDongFinder;
class VCMiniFavoriteAddr;
class VCMiniPhoneFinder;
struct LoginInfo;

namespace NS_Control {
class KPhoneEdit;
}

// What both address pages of a side work with; owned by the order entry window, outlives the pages.
struct OrderAddrContext {
    IFPageFrame& frame;
    OrderReceipt& order;
    CustomerLookup& customers;
    DBSession& work;
    DBSession& common;
    const LoginInfo& login;
    ICMiniCompanyGroup& companyGroup;
    IFFavoriteAddrWindows* favourites; // may be null
    // The neighbourhood finder (the frame's kept one, else one the window keeps).
    std::function<VCMiniDongFinder&()> dongFinder;
    // The customer finder and the sender's destination list, the same way.
    std::function<VCMiniPhoneFinder&()> phoneFinder;
    std::function<VCMiniFavoriteAddr&()> destinations;
};

// The private-customer page of an address tab control: name with the customer finder beside it (also
// opened by Enter in a phone field), mobile and fixed-line phone, the address search with the
// neighbourhood text, lot number (main and sub) with the mountain-lot toggle, the detailed address, and
// four buttons (new personal data, own personal data, favourite addresses, register as favourite); the
// receiver's page also opens the sending customer's destinations. It edits its side of the order being
// entered; `changed` is invoked whenever the side's place changed (the route was emptied) or the side was
// replaced, so that the window rebuilds. User-interface thread only.
class VCCmpNewOrder_PageCustInfo : public QWidget {
    Q_OBJECT
public:
    VCCmpNewOrder_PageCustInfo(OrderAddrContext& context, bool sender, IF_Delegator& changed,
                               QWidget* parent = nullptr);

    bool IsSender() const { return m_sender; }
    OrderParty& Side() const;

    // The fields into the side (a known customer's changes written, the lot's place looked up).
    void CopyIntoOrder();
    // The fields from the side.
    virtual void ReloadFromOrder();
    // The side saved as a customer (found or made).
    bool SaveCustomer();

    // Page commands.
    void AddressSearch();
    void NewPersonalData();
    void OwnPersonalData();
    void FavoriteAddresses();
    void RegisterFavorite();
    void ToggleMountainLot();
    // The customer finder for what the page holds; a chosen customer becomes the side's customer.
    void FindCustomer();
    // The sending customer's destinations (receiver's page); a chosen one fills the receiver and place.
    void RecentDestinations();

    QLineEdit* NameEdit() const { return m_name; }
    NS_Control::KPhoneEdit* MobileEdit() const { return m_mobile; }
    NS_Control::KPhoneEdit* FixedLineEdit() const { return m_fixedLine; }
    QPushButton* SearchButton() const { return m_search; }
    QLineEdit* DongEdit() const { return m_dong; }
    QLineEdit* LotMainEdit() const { return m_lotMain; }
    QLineEdit* LotSubEdit() const { return m_lotSub; }
    QPushButton* MountainButton() const { return m_mountain; }
    QLineEdit* ExtraAddrEdit() const { return m_extra; }
    QPushButton* NewDataButton() const { return m_newData; }
    QPushButton* OwnDataButton() const { return m_ownData; }
    QPushButton* FavoritesButton() const { return m_favorites; }
    QPushButton* RegisterButton() const { return m_register; }
    QPushButton* FindButton() const { return m_find; }
    QPushButton* DestinationsButton() const { return m_destinations; } // null on the sender's page

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The layout the company page adds its rows to (above the customer rows).
    class QGridLayout* Grid() const {
        return m_grid;
    }

    OrderAddrContext& m_context;
    IF_Delegator& m_changed;

private:
    QPushButton* SmallButton(const QString& caption);

    bool m_sender;
    QGridLayout* m_grid;
    QLineEdit* m_name;
    NS_Control::KPhoneEdit* m_mobile;
    NS_Control::KPhoneEdit* m_fixedLine;
    QPushButton* m_search;
    QLineEdit* m_dong;
    QLineEdit* m_lotMain;
    QLineEdit* m_lotSub;
    QPushButton* m_mountain;
    QLineEdit* m_extra;
    QPushButton* m_newData;
    QPushButton* m_ownData;
    QPushButton* m_favorites;
    QPushButton* m_register;
    QPushButton* m_find;
    QPushButton* m_destinations = nullptr;
};

// The company page: the private page's fields with the company, department and section (read-only) and
// the company select button above them. Only company members see it.
// User-interface thread only.
class VCCmpNewOrder_PageCmpInfo : public VCCmpNewOrder_PageCustInfo {
    Q_OBJECT
public:
    VCCmpNewOrder_PageCmpInfo(OrderAddrContext& context, bool sender, IF_Delegator& changed,
                              QWidget* parent = nullptr);

    void ReloadFromOrder() override;
    // Opens the company selector; the chosen company's first member becomes the side's customer.
    void CompanySelect();

    QLineEdit* CompanyEdit() const { return m_company; }
    QLineEdit* DepartmentEdit() const { return m_depart; }
    QLineEdit* SectionEdit() const { return m_section; }
    QPushButton* CompanyButton() const { return m_select; }

private:
    QLineEdit* m_company;
    QLineEdit* m_depart;
    QLineEdit* m_section;
    QPushButton* m_select;
};
