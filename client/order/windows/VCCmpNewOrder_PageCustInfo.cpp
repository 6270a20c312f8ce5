/*
 * Builds the private-customer and company address pages and moves data between their fields and
 * one side (sender or receiver) of the order being entered. CopyIntoOrder writes the fields into
 * the side and ReloadFromOrder reads them back. Most commands first copy what was typed, then
 * change the side through a finder, the favourite windows or the customer lookup, reload the
 * fields, and invoke `changed` when the side's place or customer was replaced. The company page
 * derives from the private page, puts company, department and section into rows 0 to 2 of the same
 * grid, and extends the reload with those three fields.
 */
#include "VCCmpNewOrder_PageCustInfo.h"

#include "CustomerLookup.h"
#include "IFFavoriteAddrWindows.h"
#include "IF_Delegator.h"
#include "KPhoneEdit.h"
#include "LoginInfo.h"
#include "TitledToolTip.h"
#include "TrimBlanks.h"
#include "VCMiniDongFinder.h"
#include "VCMiniFavoriteAddr.h"
#include "VCMiniPhoneFinder.h"
#include "VCPopCompanySelector.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Converters used for every transfer between fields and the side; QString::fromStdString reads the
// bytes as UTF-8 and toStdString writes UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QString& text) {
    return text.toStdString();
}
} // namespace

VCCmpNewOrder_PageCustInfo::VCCmpNewOrder_PageCustInfo(OrderAddrContext& context, bool sender,
                                                       IF_Delegator& changed, QWidget* parent)
    : QWidget(parent), m_context(context), m_changed(changed), m_sender(sender) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(6, 6, 6, 6);
    m_name = new QLineEdit(this);
    m_mobile = new NS_Control::KPhoneEdit(this);
    m_fixedLine = new NS_Control::KPhoneEdit(this);
    m_search = new QPushButton(QStringLiteral("주소검색"), this);
    // Auto-default is off on every button so that Enter typed in a field is not taken as a click
    // on a default button.
    m_search->setAutoDefault(false);
    m_dong = new QLineEdit(this);
    m_dong->setReadOnly(true);
    // The page filters this read-only text so that Enter in it opens the address search (see
    // eventFilter).
    m_dong->installEventFilter(this);
    m_lotMain = new QLineEdit(this);
    m_lotSub = new QLineEdit(this);
    m_lotMain->setMaximumWidth(60);
    m_lotSub->setMaximumWidth(60);
    m_mountain = new QPushButton(QStringLiteral("산"), this);
    m_mountain->setCheckable(true);
    m_mountain->setAutoDefault(false);
    m_mountain->setFixedWidth(32);
    m_extra = new QLineEdit(this);
    m_newData = SmallButton(QStringLiteral("새"));
    m_ownData = SmallButton(QStringLiteral("나"));
    m_favorites = SmallButton(QStringLiteral("★"));
    m_register = SmallButton(QStringLiteral("+"));
    m_find = new QPushButton(QStringLiteral("찾기"), this);
    m_find->setAutoDefault(false);
    // Enter in either phone field is caught the same way, to open the customer finder.
    m_mobile->installEventFilter(this);
    m_fixedLine->installEventFilter(this);

    const int first = 4; // rows 0..3 are the company page's
    m_grid->addWidget(new QLabel(QStringLiteral("고객이름"), this), first, 0);
    auto* name = new QHBoxLayout;
    name->addWidget(m_name);
    name->addWidget(m_find);
    m_grid->addLayout(name, first, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_newData, m_ownData, m_favorites, m_register}) {
        buttons->addWidget(b);
    }
    // The destinations list holds the sending customer's destinations, so only the receiver's page
    // gets the button; on the sender's page m_destinations stays null.
    if (!m_sender) {
        m_destinations = SmallButton(QStringLiteral("◎"));
        buttons->addWidget(m_destinations);
        connect(m_destinations, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::RecentDestinations);
    }
    m_grid->addLayout(buttons, first, 2);
    m_grid->addWidget(new QLabel(QStringLiteral("휴대전화"), this), first + 1, 0);
    m_grid->addWidget(m_mobile, first + 1, 1);
    m_grid->addWidget(new QLabel(QStringLiteral("일반전화"), this), first + 2, 0);
    m_grid->addWidget(m_fixedLine, first + 2, 1);
    m_grid->addWidget(m_search, first + 3, 0);
    m_grid->addWidget(m_dong, first + 3, 1, 1, 2);
    auto* lot = new QHBoxLayout;
    lot->addWidget(m_lotMain);
    lot->addWidget(new QLabel(QStringLiteral("-"), this));
    lot->addWidget(m_lotSub);
    lot->addWidget(m_mountain);
    lot->addStretch();
    m_grid->addWidget(new QLabel(QStringLiteral("번지"), this), first + 4, 0);
    m_grid->addLayout(lot, first + 4, 1, 1, 2);
    m_grid->addWidget(new QLabel(QStringLiteral("상세주소"), this), first + 5, 0);
    m_grid->addWidget(m_extra, first + 5, 1, 1, 2);
    // The stretch row below the last field keeps the rows packed at the top when the page is
    // taller than its contents.
    m_grid->setRowStretch(first + 6, 1);

    TitledToolTip::Set(m_newData, QStringLiteral("새로운 개인정보"),
                       QStringLiteral("입력한 개인정보를 모두 지웁니다."));
    TitledToolTip::Set(m_ownData, QStringLiteral("자신의 개인정보"),
                       QStringLiteral("로그인된 자신의 개인정보를 자동으로 입력합니다."));
    TitledToolTip::Set(m_favorites, QStringLiteral("자주 사용하는 주소"),
                       QStringLiteral("자주 사용하는 주소를 추가/선택/제거할 수 있습니다."));
    TitledToolTip::Set(
        m_register, QStringLiteral("자주 사용하는 주소 등록"),
        QStringLiteral("현재 입력된 주소를 자주 사용하는 주소로 등록합니다.\n오른쪽의 '자주 사용하는 "
                       "주소' 버튼을 누르면 확인가능합니다."));
    TitledToolTip::Set(
        m_name, QStringLiteral("고객 이름 (필수)"),
        QStringLiteral("보내거나 받는 고객의 이름을 입력합니다.\n기업의 경우는 자동으로 입력됩니다."));
    TitledToolTip::Set(
        m_mobile, QStringLiteral("휴대 전화 (휴대전화나 일반전화중 하나이상은 필수)"),
        QStringLiteral("연락가능한 휴대전화번호를 입력합니다.\n일반전화나 휴대전화 중 하나는 꼭 "
                       "입력해야 합니다.\n휴대전화번호 형식이 아니면 입력되지 않습니다."));
    TitledToolTip::Set(
        m_fixedLine, QStringLiteral("일반 전화 (휴대전화나 일반전화중 하나이상은 필수)"),
        QStringLiteral("연락가능한 일반전화번호를 입력합니다.\n일반전화나 휴대전화 중 하나는 꼭 "
                       "입력해야 합니다.\n일반전화번호 형식이 아니면 입력되지 않습니다."));
    TitledToolTip::Set(
        m_search, QStringLiteral("주소 검색(필수)"),
        QStringLiteral("주소검색을 통해 주소를 입력해야 합니다.\n우측의 주소이름에서 '엔터'를 치거나 "
                       "버튼을 선택하세요\n주소검색 창에서 읍,면,동을 입력한 후 화살표와 '엔터'를 "
                       "사용하여 선택합니다."));
    TitledToolTip::Set(
        m_dong, QStringLiteral("주소 검색(필수)"),
        QStringLiteral("주소검색을 통해 주소를 입력해야 합니다.\n좌측의 주소검색버튼을 선택하거나 "
                       "'엔터'를 치면 입력가능합니다.\n주소검색 창에서 읍,면,동을 입력한 후 화살표와 "
                       "'엔터'를 사용하여 선택합니다."));
    TitledToolTip::Set(
        m_lotMain, QStringLiteral("주소 번지(필수아님)"),
        QStringLiteral("주소번지 내용 중 몇 번지인지를 입력합니다.\n예) 212-23 번지라면 212 를 "
                       "입력합니다."));
    TitledToolTip::Set(m_lotSub, QStringLiteral("주소 번지(필수아님)"),
                       QStringLiteral("주소번지 내용 중 몇 지인지를 입력합니다.\n예) 212-23 번지라면 23 을 "
                                      "입력합니다."));
    TitledToolTip::Set(m_mountain, QStringLiteral("주소 산(필수아님)"),
                       QStringLiteral("주소번지 내용 중 산 여부를 선택합니다.\n예) 산 1-1 이라면 버튼을 "
                                      "선택합니다."));
    TitledToolTip::Set(
        m_extra, QStringLiteral("세부주소 (필수)"),
        QStringLiteral("도,시,읍,면,동 주소보다 더 자세한 위치를 입력합니다.\n예) 서울특별시 강서구 "
                       "구로동 예제센터 402호 라면, '예제센터 402호'를 입력합니다."));

    connect(m_search, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::AddressSearch);
    connect(m_newData, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::NewPersonalData);
    connect(m_ownData, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::OwnPersonalData);
    connect(m_favorites, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::FavoriteAddresses);
    connect(m_register, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::RegisterFavorite);
    connect(m_mountain, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::ToggleMountainLot);
    connect(m_find, &QPushButton::clicked, this, &VCCmpNewOrder_PageCustInfo::FindCustomer);
}

// The page is the parent, so Qt deletes the button with the page; the button is 32 by 32 and not
// auto-default, like the others.
QPushButton* VCCmpNewOrder_PageCustInfo::SmallButton(const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setFixedSize(32, 32);
    button->setAutoDefault(false);
    return button;
}

// The reference points into the shared order, so both pages of one side read and write the same
// OrderParty.
OrderParty& VCCmpNewOrder_PageCustInfo::Side() const {
    return m_sender ? m_context.order.sender : m_context.order.receiver;
}

// Only an unmodified Return or Enter counts; with Shift or Control held the key passes on. A
// handled key returns true so the edit does not also process it, and every other event goes to
// QWidget's default filter.
bool VCCmpNewOrder_PageCustInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (enter && watched == m_dong) {
            AddressSearch();
            return true;
        }
        // Enter in a phone field looks the customer up, so that his discounts are known before the quote.
        if (enter && (watched == m_mobile || watched == m_fixedLine) &&
            (!m_mobile->text().trimmed().isEmpty() || !m_fixedLine->text().trimmed().isEmpty())) {
            // With both phones blank the key is passed on, so Enter in an empty phone field does
            // not open the finder.
            FindCustomer();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the six text fields at once. The mountain toggle and the neighbourhood are not among them;
// ToggleMountainLot and the address commands write those into the side directly.
void VCCmpNewOrder_PageCustInfo::CopyIntoOrder() {
    SideFields typed{S(m_name->text()),    S(m_mobile->text()), S(m_fixedLine->text()),
                     S(m_lotMain->text()), S(m_lotSub->text()), S(m_extra->text())};
    OrderEntry::CopySideFields(Side(), typed, m_context.customers, m_context.work);
}

// Overwrites whatever the fields hold with the side, so a caller that wants to keep typed text
// calls CopyIntoOrder first.
void VCCmpNewOrder_PageCustInfo::ReloadFromOrder() {
    const OrderParty& side = Side();
    m_name->setText(Q(side.name));
    m_mobile->setText(Q(side.mobilePhone));
    m_fixedLine->setText(Q(side.publicPhone));
    // The record is filled only with the three names, which are all DisplayText needs here.
    DongRecord dong;
    dong.SiDo = side.siDo;
    dong.SiGu = side.siGu;
    dong.DongName = side.dongName;
    // A dongCode of "0" leaves the field empty, whatever names the side holds.
    m_dong->setText(side.dongCode == "0" ? QString() : Q(dong.DisplayText()));
    m_lotMain->setText(Q(side.jibunMain));
    m_lotSub->setText(Q(side.jibunSub));
    m_mountain->setChecked(side.san != 0);
    m_extra->setText(Q(side.extraAddr));
}

// Copies first so that the saved customer holds what is on screen; the result is
// SaveSideCustomer's.
bool VCCmpNewOrder_PageCustInfo::SaveCustomer() {
    CopyIntoOrder();
    return m_context.customers.SaveSideCustomer(Side(), OrderEntry::EntryOf(Side()));
}

void VCCmpNewOrder_PageCustInfo::AddressSearch() {
    // What was typed is kept before the page reloads from the order.
    CopyIntoOrder();
    VCMiniDongFinder& finder = m_context.dongFinder();
    const QString text = QString::fromStdString(TrimBlanks(S(m_dong->text())));
    // The display text holds the province and district too; the finder searches the neighbourhood name.
    const QString search = Side().dongName.empty() ? text : Q(Side().dongName);
    // A cancelled search leaves the side as it is, but the fields are still reloaded below.
    if (finder.Show(search)) {
        // `changed` fires only when TakeNeighbourhood returns true.
        if (OrderEntry::TakeNeighbourhood(m_context.order, m_sender, finder.Chosen())) {
            m_changed.Invoke();
        }
    }
    ReloadFromOrder();
    // Focus moves to the lot number whenever the region is complete afterwards, also after a
    // cancelled search if it already was.
    if (OrderEntry::IsRegionComplete(Side())) {
        m_lotMain->setFocus();
    }
}

// Resets the whole side to a default OrderParty and empties the route. Nothing typed is meant to
// stay, so there is no CopyIntoOrder first.
void VCCmpNewOrder_PageCustInfo::NewPersonalData() {
    Side() = OrderParty{};
    OrderEntry::ClearRoute(m_context.order);
    ReloadFromOrder();
    m_changed.Invoke();
}

// Works on a copy so that a failed load leaves the side and the fields untouched. For company
// members, the login's department and section replace the loaded ones. It neither copies the typed
// fields first nor invokes `changed`.
void VCCmpNewOrder_PageCustInfo::OwnPersonalData() {
    const LoginInfo& login = m_context.login;
    OrderParty side = Side();
    if (!m_context.customers.LoadSideFromCustomer(side, TextToInt(login.custId))) {
        return;
    }
    if (login.IsCompanyMember()) {
        side.departId = login.departmentId;
        side.departName = login.departmentName;
        side.sectionId = login.sectionId;
        side.sectionName = login.sectionName;
    }
    Side() = side;
    ReloadFromOrder();
}

// Does nothing without favourite windows. The copy comes before Choose, so on cancel the side
// keeps what was typed, though the fields are not reloaded.
void VCCmpNewOrder_PageCustInfo::FavoriteAddresses() {
    if (!m_context.favourites) {
        return;
    }
    FavoriteAddress chosen;
    CopyIntoOrder();
    if (!m_context.favourites->Choose(this, chosen)) {
        return;
    }
    // TakeNeighbourhood's result is not checked here: the route is emptied and `changed` invoked
    // in any case. The coordinates come from the chosen neighbourhood record.
    OrderEntry::TakeNeighbourhood(m_context.order, m_sender, chosen.dong);
    OrderParty& side = Side();
    side.jibunMain = chosen.jibunMain;
    side.jibunSub = chosen.jibunSub;
    side.san = chosen.san;
    side.extraAddr = chosen.extraAddr;
    side.lon = chosen.dong.lon;
    side.lat = chosen.dong.lat;
    OrderEntry::ClearRoute(m_context.order);
    ReloadFromOrder();
    m_changed.Invoke();
}

// Fills the address from the side after copying the fields, so the add window gets what is on
// screen together with the neighbourhood code and coordinates. The order itself is not changed, so
// `changed` is not invoked.
void VCCmpNewOrder_PageCustInfo::RegisterFavorite() {
    if (!m_context.favourites) {
        return;
    }
    CopyIntoOrder();
    const OrderParty& side = Side();
    FavoriteAddress current;
    current.dong.DongCode = side.dongCode;
    current.dong.SiDo = side.siDo;
    current.dong.SiGu = side.siGu;
    current.dong.DongName = side.dongName;
    current.dong.lon = side.lon;
    current.dong.lat = side.lat;
    current.jibunMain = side.jibunMain;
    current.jibunSub = side.jibunSub;
    current.san = side.san;
    current.extraAddr = side.extraAddr;
    m_context.favourites->Register(this, current);
}

// phoneFinder is a std::function; an empty one tests false and the command does nothing.
void VCCmpNewOrder_PageCustInfo::FindCustomer() {
    if (!m_context.phoneFinder) {
        return;
    }
    const SideEntry entered{S(m_name->text()), S(m_mobile->text()), S(m_fixedLine->text())};
    VCMiniPhoneFinder& finder = m_context.phoneFinder();
    // A cancelled finder or a chosen CustID of 0 leaves the side and the fields as they were.
    if (!finder.Show(entered) || finder.Chosen().CustID == 0) {
        return;
    }
    // The place typed so far stays; the customer's own data replaces the typed name and phones.
    CopyIntoOrder();
    // A copy, as in OwnPersonalData, so that a failed load changes nothing.
    OrderParty side = Side();
    if (!m_context.customers.LoadSideFromCustomer(side, finder.Chosen().CustID)) {
        return;
    }
    Side() = side;
    ReloadFromOrder();
    m_changed.Invoke();
}

// Finds the sending customer's id, first from the sender's custId text, else by looking up the
// sender's entry. If neither gives a nonzero id, or no destination list is set, nothing opens.
void VCCmpNewOrder_PageCustInfo::RecentDestinations() {
    int32_t from = TextToInt(m_context.order.sender.custId);
    if (from == 0 && !m_context.customers.FindCustomer(OrderEntry::EntryOf(m_context.order.sender), from)) {
        // Resetting to 0 makes a failed lookup end the command below, whatever the lookup left in
        // from.
        from = 0;
    }
    if (!m_context.destinations || from == 0) {
        return;
    }
    VCMiniFavoriteAddr& list = m_context.destinations();
    if (!list.Show(from)) {
        return;
    }
    const FavoriteCustomerAddr chosen = list.Chosen();
    OrderParty side = Side();
    // A destination with ToCustID 0 keeps the present receiver data and takes only the place. With
    // an id, that customer's data replace the side, and a failed load returns before anything
    // changes.
    if (chosen.ToCustID != 0 && !m_context.customers.LoadSideFromCustomer(side, chosen.ToCustID)) {
        return;
    }
    Side() = side;
    DongRecord dong;
    dong.DongCode = chosen.DongCode;
    dong.SiDo = chosen.SidoName;
    dong.SiGu = chosen.SiguName;
    dong.DongName = chosen.DongName;
    dong.lon = chosen.LON;
    dong.lat = chosen.LAT;
    // The lot fields are set after TakeNeighbourhood, so the side holds the destination's values
    // whatever that call did to them.
    OrderEntry::TakeNeighbourhood(m_context.order, m_sender, dong);
    OrderParty& taken = Side();
    // Zero or negative lot numbers become empty text: Jibun_M 212 and Jibun_S 0 give "212" and "".
    // Any nonzero IsSAN becomes 1.
    taken.jibunMain = chosen.Jibun_M > 0 ? std::to_string(chosen.Jibun_M) : std::string();
    taken.jibunSub = chosen.Jibun_S > 0 ? std::to_string(chosen.Jibun_S) : std::string();
    taken.san = chosen.IsSAN != 0 ? 1 : 0;
    taken.extraAddr = chosen.ExtraAddr;
    taken.lon = chosen.LON;
    taken.lat = chosen.LAT;
    OrderEntry::ClearRoute(m_context.order);
    ReloadFromOrder();
    m_changed.Invoke();
}

// Writes san into the side directly, since CopyIntoOrder has no field for it. Any nonzero value
// becomes 0 and 0 becomes 1. The check state is set again so that the button and the side agree
// after the button has toggled itself on click.
void VCCmpNewOrder_PageCustInfo::ToggleMountainLot() {
    Side().san = Side().san != 0 ? 0 : 1;
    m_mountain->setChecked(Side().san != 0);
}

// ------------------------------------------------------------------------------------------ company page

VCCmpNewOrder_PageCmpInfo::VCCmpNewOrder_PageCmpInfo(OrderAddrContext& context, bool sender,
                                                     IF_Delegator& changed, QWidget* parent)
    : VCCmpNewOrder_PageCustInfo(context, sender, changed, parent) {
    // The base constructor has already laid out rows 4 and below. The company rows go into rows 0
    // to 2 of the same grid, and the three fields are read-only, so they change only through the
    // selector.
    m_company = new QLineEdit(this);
    m_depart = new QLineEdit(this);
    m_section = new QLineEdit(this);
    for (QLineEdit* e : {m_company, m_depart, m_section}) {
        e->setReadOnly(true);
    }
    m_select = new QPushButton(QStringLiteral("기업 선택"), this);
    m_select->setAutoDefault(false);
    Grid()->addWidget(new QLabel(QStringLiteral("기업"), this), 0, 0);
    Grid()->addWidget(m_company, 0, 1);
    Grid()->addWidget(m_select, 0, 2);
    Grid()->addWidget(new QLabel(QStringLiteral("부서"), this), 1, 0);
    Grid()->addWidget(m_depart, 1, 1, 1, 2);
    Grid()->addWidget(new QLabel(QStringLiteral("위치"), this), 2, 0);
    Grid()->addWidget(m_section, 2, 1, 1, 2);
    TitledToolTip::Set(m_company, QStringLiteral("기업 이름"),
                       QStringLiteral("선택한 기업의 이름을 표시합니다."));
    TitledToolTip::Set(m_depart, QStringLiteral("기업내의 부서이름"),
                       QStringLiteral("선택한 기업내의 부서 이름을 표시합니다.\n이름을 수정하시려면 "
                                      "기업선택버튼을 선택하세요"));
    TitledToolTip::Set(m_section, QStringLiteral("기업부서내의 위치이름"),
                       QStringLiteral("선택한 기업부서내의 위치 이름을 표시합니다.\n이름을 수정하시려면 "
                                      "기업선택버튼을 선택하세요"));
    connect(m_select, &QPushButton::clicked, this, &VCCmpNewOrder_PageCmpInfo::CompanySelect);
}

// Runs the base reload first, then shows the company, department and section names from the side.
void VCCmpNewOrder_PageCmpInfo::ReloadFromOrder() {
    VCCmpNewOrder_PageCustInfo::ReloadFromOrder();
    const OrderParty& side = Side();
    m_company->setText(Q(side.companyName));
    m_depart->setText(Q(side.departName));
    m_section->setText(Q(side.sectionName));
}

// Copies the typed fields first, because the reload below overwrites them. A rejected dialog or a
// company id of 0 leaves the side unchanged. Otherwise the chosen department's and section's ids
// and names go to TakeCompanyMember with the company id.
void VCCmpNewOrder_PageCmpInfo::CompanySelect() {
    CopyIntoOrder();
    VCPopCompanySelector selector(m_context.common, m_context.companyGroup, m_context.login, this);
    if (selector.exec() != QDialog::Accepted || selector.Company().id == 0) {
        return;
    }
    const ListEntry depart = selector.Department();
    const ListEntry section = selector.Section();
    m_context.customers.TakeCompanyMember(Side(), selector.Company().id, depart.id, depart.name, section.id,
                                          section.name);
    ReloadFromOrder();
    m_changed.Invoke();
}
