#pragma once

#ifndef Q_MOC_RUN // moc cannot read the standard concepts header it brings in
#include "FavoriteCustomerAddr.h"
#endif

#include <QDialog>

#include <vector>

class DBSession;
class IF_Delegator;
class IFMessenger;
class ReportGrid;

// "주소 즐겨찾기 : 도착지": the destinations a sending customer has used, most used first. The receiver's
// address page opens it for the customer on the sender's side (the frame keeps one instance,
// KeptWindowId::FavoriteAddr).
//
// How an opener uses it: Show(sender's customer number, delegator) opens it modally. A double click on a
// row, or Enter on it, chooses that destination: Chosen() holds it, the delegator's Invoke() is called
// exactly once for that Show, and Show returns true. Closed any other way, Show returns false. Delete on a
// row asks "선택한 주소를 삭제하시겠습니까?" and removes the destination.
// User-interface thread only.
class VCMiniFavoriteAddr : public QDialog {
    Q_OBJECT
public:
    // `common` is the shared common-catalog session; each read or removal is one unit of work on it.
    VCMiniFavoriteAddr(DBSession& common, IFMessenger& messenger, QWidget* parent = nullptr);

    bool Show(int32_t fromCustId, IF_Delegator* chosen = nullptr);
    const FavoriteCustomerAddr& Chosen() const { return m_chosen; }

    // The sender's destinations into the grid.
    void Reload();
    void ChooseRow(int row);
    void RemoveFocused();
    // Whom the list is for (set by Show).
    void SetSender(int32_t fromCustId) { m_fromCustId = fromCustId; }

    ReportGrid* List() const { return m_list; }
    const std::vector<FavoriteCustomerAddr>& Rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBSession& m_common;
    IFMessenger& m_messenger;
    ReportGrid* m_list;
    int32_t m_fromCustId = 0;
    IF_Delegator* m_delegator = nullptr;
    std::vector<FavoriteCustomerAddr> m_rows;
    FavoriteCustomerAddr m_chosen;
};
