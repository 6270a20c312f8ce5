/*
 * Shows a sending customer's favourite destinations in a modal grid and hands the one picked back
 * to the opener. Show records the sender and the delegator, then runs exec(). showEvent calls
 * Reload, which reads the rows into m_rows and adds one grid record per row; each record keeps its
 * index into m_rows. A double click or Enter reaches ChooseRow, which copies that row into
 * m_chosen, calls the delegator and accepts. Delete typed on the grid view is caught by
 * eventFilter, which removes the focused row in a unit of work and reloads.
 */
#include "VCMiniFavoriteAddr.h"

#include "DBSession.h"
#include "EngineQuery.h"
#include "IFMessenger.h"
#include "IF_Delegator.h"
#include "NS_RecordItem.h"
#include "ReportGrid.h"

#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Column ids in the same order as the items RCFavoriteCustomerAddr adds, so each item lands under
// its own heading.
enum Column { kCustId, kSid, kName, kDong, kExtra, kRefCount, kLastUsed };

class RCFavoriteCustomerAddr : public ReportRecord {
public:
    // Every item is read-only. The stored index, not the item values, maps a chosen grid row back
    // to its entry in m_rows.
    RCFavoriteCustomerAddr(const FavoriteCustomerAddr& r, size_t index) : m_index(index) {
        AddItem<NS_RecordItem::RIInt>(static_cast<double>(r.ToCustID))->SetEditable(false);
        AddItem<NS_RecordItem::RIBigInt>(r.SID)->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(r.ToCustName))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(r.DongCode))->SetEditable(false);
        AddItem<NS_RecordItem::RIText>(std::string_view(r.ExtraAddr))->SetEditable(false);
        AddItem<NS_RecordItem::RIInt>(static_cast<double>(r.RefCount))->SetEditable(false);
        AddItem<ReportItemDateTime>(r.LastReferencedTime)->SetEditable(false);
    }
    size_t Index() const { return m_index; }

private:
    size_t m_index;
};

} // namespace

VCMiniFavoriteAddr::VCMiniFavoriteAddr(DBSession& common, IFMessenger& messenger, QWidget* parent)
    : QDialog(parent), m_common(common), m_messenger(messenger) {
    setObjectName(QStringLiteral("VCMiniFavoriteAddr"));
    setWindowTitle(QStringLiteral("주소 즐겨찾기 : 도착지"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_list = new ReportGrid(this);
    m_list->AddColumn(kCustId, QStringLiteral("고객 ID"), 60);
    m_list->AddColumn(kSid, QStringLiteral("SID"), 50);
    m_list->AddColumn(kName, QStringLiteral("고객 이름"), 90);
    m_list->AddColumn(kDong, QStringLiteral("DongCode"), 90);
    m_list->AddColumn(kExtra, QStringLiteral("상세주소"), 200);
    m_list->AddColumn(kRefCount, QStringLiteral("참조횟수"), 60);
    m_list->AddColumn(kLastUsed, QStringLiteral("최근참조"), 120);
    m_list->SetSortOrder({}); // the procedure's order: most used first
    layout->addWidget(m_list);
    resize(680, 360);
    // The filter sits on the grid's view, which is the widget that holds keyboard focus, so Delete
    // typed on the list reaches eventFilter.
    m_list->GetView()->installEventFilter(this);
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCMiniFavoriteAddr::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
}

bool VCMiniFavoriteAddr::Show(int32_t fromCustId, IF_Delegator* chosen) {
    m_fromCustId = fromCustId;
    m_delegator = chosen;
    // Cleared before exec, so a Show closed without a choice holds no destination left over from
    // an earlier Show.
    m_chosen = FavoriteCustomerAddr();
    const bool accepted = exec() == QDialog::Accepted;
    // Dropped after exec, so a choice made outside a Show cannot invoke the delegator of an
    // earlier opener.
    m_delegator = nullptr;
    return accepted;
}

void VCMiniFavoriteAddr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Reloading on every show makes each Show list the sender that Show set just before exec.
    Reload();
}

void VCMiniFavoriteAddr::Reload() {
    m_list->RemoveAllRecords();
    {
        LookupSession lookup(m_common);
        // If the session cannot be opened or the read fails, the list is left empty rather than
        // keeping rows of an earlier sender.
        if (!lookup || !FavoriteCustomerAddrStatements::Get(m_common, m_fromCustId, std::nullopt, m_rows)) {
            m_rows.clear();
        }
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_list->AddRecord<RCFavoriteCustomerAddr>(m_rows[i], i);
    }
    m_list->Populate();
}

void VCMiniFavoriteAddr::ChooseRow(int row) {
    const auto* record = dynamic_cast<const RCFavoriteCustomerAddr*>(m_list->GetRowRecord(row));
    // A choice that arrives while the dialog is hidden is ignored, so the delegator and accept run
    // only during a Show.
    if (!record || !isVisible()) {
        return;
    }
    m_chosen = m_rows[record->Index()];
    IF_Delegator* delegator = m_delegator;
    // Cleared before Invoke, so a second choice made from inside Invoke finds no delegator and
    // cannot call it again.
    m_delegator = nullptr; // once per Show
    if (delegator) {
        delegator->Invoke();
    }
    accept();
}

void VCMiniFavoriteAddr::RemoveFocused() {
    const auto* record = dynamic_cast<const RCFavoriteCustomerAddr*>(m_list->GetFocusedRecord());
    if (!record) {
        return;
    }
    if (!m_messenger.YesNo(QStringLiteral("선택한 주소를 삭제하시겠습니까?"))) {
        return;
    }
    bool removed = false;
    {
        // The && chain stops at the first failure: the removal counts only when the unit opened,
        // the statement succeeded and the commit succeeded.
        DbUnitOfWork unit(m_common, true);
        removed = unit && FavoriteCustomerAddrStatements::Remove(m_common, m_rows[record->Index()].SID) &&
                  unit.Commit();
    }
    m_messenger.Ok(removed ? QStringLiteral("선택한 주소가 삭제되었습니다.")
                           : QStringLiteral("선택한 주소를 삭제하지 못하였습니다."));
    // Reloaded whatever the outcome, so the grid matches what the database now holds.
    Reload();
}

bool VCMiniFavoriteAddr::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveFocused();
        // Returning true consumes Delete, so the view does not also act on the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
