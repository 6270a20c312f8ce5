/*
 * Lets an address page pick a customer by phone or by name, or create a new one from what the page
 * holds. Show stores the page's entry and runs exec(). showEvent normalises that entry, puts the
 * mobile number, else the fixed-line number, else the name into the search field, and calls Fill.
 * Fill asks CustomerLookup for matches into m_rows and builds one grid record per row, each
 * carrying its index. Enter in the field goes through SearchField back to Fill. A choice in the
 * grid copies its row into m_chosen and accepts; CreateNew accepts with a row built from the new
 * customer's id.
 */
#include "VCMiniPhoneFinder.h"

#include "CustomerLookup.h"
#include "FinderKeys.h"
#include "NS_RecordItem.h"
#include "PhoneText.h"
#include "ReportGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// One customer of the list; `index` is its place in the finder's rows.
class RCCustomer : public ReportRecord {
public:
    RCCustomer(const CustomerListRow& row, size_t index) : m_index(index) {
        AddItem<NS_RecordItem::RIInt>(row.CustID);
        AddItem<NS_RecordItem::RIText>(std::string_view(row.CustName));
        AddItem<NS_RecordItem::RIPhone>(std::string_view(row.MobileNo));
        AddItem<NS_RecordItem::RIPhone>(std::string_view(row.PhoneNo));
        AddItem<NS_RecordItem::RIText>(std::string_view(row.CompName));
        AddItem<NS_RecordItem::RIText>(std::string_view(row.WebID));
    }
    // Index into the finder's m_rows. ChooseRow checks it against the size of m_rows before
    // reading that row.
    size_t m_index;
};

// True only for a non-empty string made entirely of the digits 0 to 9. For example "0101234"
// passes, while "" and "kim" fail.
bool IsPhoneText(const std::string& normalised) {
    return !normalised.empty() &&
           std::all_of(normalised.begin(), normalised.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

VCMiniPhoneFinder::VCMiniPhoneFinder(DBSession& common, const IFClock& clock, QWidget* parent)
    : QDialog(parent), m_customers(std::make_unique<CustomerLookup>(common, clock)) {
    setObjectName(QStringLiteral("VCMiniPhoneFinder"));
    setWindowTitle(QStringLiteral("고객 찾기"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("검색(F5)"), this));
    m_edit = new QLineEdit(this);
    row->addWidget(m_edit, 1);
    layout->addLayout(row);

    m_list = new ReportGrid(this);
    m_list->AddColumn(kIdColumn, QStringLiteral("고객번호"), 60);
    m_list->AddColumn(kNameColumn, QStringLiteral("고객이름"), 90);
    m_list->AddColumn(kMobileColumn, QStringLiteral("휴대전화"), 100);
    m_list->AddColumn(kPhoneColumn, QStringLiteral("일반전화"), 100);
    m_list->AddColumn(kCompanyColumn, QStringLiteral("기업"), 100);
    m_list->AddColumn(kWebIdColumn, QStringLiteral("아이디"), 70);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_choose = new QPushButton(QStringLiteral("고객 선택(ENTER)"), this);
    m_new = new QPushButton(QStringLiteral("신규(Ctrl+N)"), this);
    // The buttons are not auto-default, so Enter in the field or the grid reaches their
    // returnPressed handlers instead of pressing a button.
    for (QPushButton* b : {m_choose, m_new}) {
        b->setAutoDefault(false);
    }
    buttons->addStretch(1);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_new);
    layout->addLayout(buttons);
    resize(600, 400);

    connect(m_choose, &QPushButton::clicked, this, &VCMiniPhoneFinder::ChooseFocused);
    connect(m_new, &QPushButton::clicked, this, &VCMiniPhoneFinder::CreateNew);
    connect(m_edit, &QLineEdit::returnPressed, this, &VCMiniPhoneFinder::SearchField);
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCMiniPhoneFinder::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, &VCMiniPhoneFinder::ChooseFocused);
    FinderKeys::Bind(m_edit, m_list);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 only moves focus to the search field; it does not start a search.
    connect(f5, &QShortcut::activated, this, [this] { m_edit->setFocus(Qt::ShortcutFocusReason); });
    auto* ctrlN = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(ctrlN, &QShortcut::activated, this, &VCMiniPhoneFinder::CreateNew);
}

VCMiniPhoneFinder::~VCMiniPhoneFinder() = default;

bool VCMiniPhoneFinder::Show(const SideEntry& entered) {
    m_entered = entered;
    // Reset so that a Show closed without a choice reports no customer from an earlier Show.
    m_chosen = CustomerListRow{};
    return exec() == QDialog::Accepted;
}

void VCMiniPhoneFinder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const SideEntry e = NormalisedEntry(m_entered);
    // The mobile number takes precedence; the fixed-line number is used only when there is no
    // mobile number.
    const std::string& phone = !e.mobile.empty() ? e.mobile : e.fixedLine;
    // The field shows the phone that was searched, or the name when there is no phone, so pressing
    // Enter repeats the same search.
    m_edit->setText(QString::fromStdString(phone.empty() ? e.name : phone));
    Fill(phone, e.name);
    // Focus is put on the list, so Enter right after opening chooses the focused first row.
    m_list->setFocus(Qt::OtherFocusReason);
}

void VCMiniPhoneFinder::Fill(const std::string& phone, const std::string& name) {
    m_list->RemoveAllRecords();
    const bool ok =
        phone.empty() ? m_customers->FindByName(name, m_rows) : m_customers->FindByPhone(phone, m_rows);
    // A failed look-up leaves the list empty rather than showing rows from the previous search.
    if (!ok) {
        m_rows.clear();
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        m_list->AddRecord<RCCustomer>(m_rows[i], i);
    }
    m_list->SetSortOrder({});
    m_list->Populate();
    // The first row is focused whenever there is one, so ChooseFocused and Enter have a row to
    // take.
    if (m_list->GetRowCount() > 0) {
        m_list->SetFocusedRow(0);
    }
}

void VCMiniPhoneFinder::SearchField() {
    const std::string text = m_edit->text().trimmed().toStdString();
    // The trimmed text is normalised first. If the normalised form is all digits, the search is by
    // phone using that form; otherwise the trimmed text is searched as a name.
    const std::string number = NormalisePhone(text);
    if (IsPhoneText(number)) {
        Fill(number, {});
    } else {
        Fill({}, text);
    }
}

void VCMiniPhoneFinder::ChooseFocused() {
    ChooseRow(m_list->GetFocusedRow());
}

void VCMiniPhoneFinder::ChooseRow(int row) {
    const auto* record = dynamic_cast<const RCCustomer*>(m_list->GetRowRecord(row));
    if (record == nullptr || record->m_index >= m_rows.size()) {
        return;
    }
    m_chosen = m_rows[record->m_index];
    accept();
}

void VCMiniPhoneFinder::CreateNew() {
    const SideEntry e = NormalisedEntry(m_entered);
    const int32_t id = m_customers->CreateCustomer(e);
    // An id of 0 means no customer was created; the window stays open and nothing is chosen.
    if (id == 0) {
        return;
    }
    m_chosen = CustomerListRow{};
    m_chosen.CustID = id;
    m_chosen.CustName = e.name;
    // A number is copied to the chosen row only if it passes the mobile or fixed-line check;
    // otherwise that field is left empty.
    m_chosen.MobileNo = IsMobileNumber(e.mobile) ? e.mobile : std::string();
    m_chosen.PhoneNo = IsFixedLineNumber(e.fixedLine) ? e.fixedLine : std::string();
    accept();
}
