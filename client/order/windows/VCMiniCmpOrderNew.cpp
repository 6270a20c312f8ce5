/*
 * Builds and drives the New order page: the constructor makes the customer lookup, route quoter,
 * receipt store and submission, builds the two address tab controls over one shared context, lays
 * out the widgets and connects the buttons and the frame's signals. Every command works in place
 * on the frame's order (Services().order). The tabs copy their fields into it before a route, a
 * preview or a submission, and ReloadFromOrder and ShowFareAndSummary show it again. Route starts
 * the pre-step and matches its late answer by ticket, then GenerateAndChoose quotes routes and
 * lets the path selector pick one. Helper windows come from the frame's kept windows when present,
 * else are made once as children of the page; the lower part serves the submission as its view.
 */
#include "VCMiniCmpOrderNew.h"

#include "CustomerLookup.h"
#include "FareHistoryWriter.h"
#include "FavoriteAddr.h"
#include "FavoriteAddrBook.h"
#include "FormatMoney.h"
#include "FrameNotices.h"
#include "FrameServices.h"
#include "IFFavoriteAddrWindows.h"
#include "IFMessenger.h"
#include "IFPageFrame.h"
#include "KPhoneEdit.h"
#include "LoginInfo.h"
#include "OrderAddrTabControl.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "RoutePreStep.h"
#include "RouteQuoter.h"
#include "ServerClock.h"
#include "SessionFactory.h"
#include "TitledToolTip.h"
#include "VCCmpNewOrder_PageCustInfo.h"
#include "VCMiniDongFinder.h"
#include "VCMiniFavoriteAddr.h"
#include "VCMiniPathSelector.h"
#include "VCMiniPhoneFinder.h"
#include "VCPopCmpFavoriteAddr.h"
#include "VCPopPayTypeSelector.h"
#include "VisualTabOrder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// QString::fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The favourite-address list and add windows of the signed-in user, opened on demand for a page.
class FavoriteAddrWindows final : public IFFavoriteAddrWindows {
public:
    // The finder is a callable, so the dong finder is looked up again at each opening rather than
    // fixed here.
    FavoriteAddrWindows(FrameServices& services, std::function<VCMiniDongFinder&()> finder)
        : m_services(services), m_finder(std::move(finder)) {}

    // Opens the list modally; a cancel or an accept with nothing chosen returns false and leaves
    // `chosen` untouched. Lot numbers of zero or less become empty text (12 gives "12", 0 gives
    // ""), and any nonzero SAN becomes 1.
    bool Choose(QWidget* parent, FavoriteAddress& chosen) override {
        VCPopCmpFavoriteAddr list(m_services.sessions, Owner(), m_services.messenger, FinderOf(m_finder()),
                                  nullptr, parent);
        if (list.exec() != QDialog::Accepted || !list.Chosen()) {
            return false;
        }
        const FavoriteAddr& entry = *list.Chosen();
        chosen.dong.DongCode = entry.DCode;
        chosen.dong.SiDo = entry.SDName;
        chosen.dong.SiGu = entry.SGName;
        chosen.dong.DongName = entry.DName;
        chosen.dong.lon = entry.LON;
        chosen.dong.lat = entry.LAT;
        chosen.jibunMain = entry.JibunM > 0 ? std::to_string(entry.JibunM) : std::string();
        chosen.jibunSub = entry.JibunS > 0 ? std::to_string(entry.JibunS) : std::string();
        chosen.san = entry.SAN != 0 ? 1 : 0;
        chosen.extraAddr = entry.ExtraAddr;
        return true;
    }

    // The reverse of Choose: empty or non-numeric lot text goes through TextToInt. The add
    // window's own result is not inspected, and the book lives only for this call.
    void Register(QWidget* parent, const FavoriteAddress& current) override {
        FavoriteAddr initial;
        initial.DCode = current.dong.DongCode;
        initial.SDName = current.dong.SiDo;
        initial.SGName = current.dong.SiGu;
        initial.DName = current.dong.DongName;
        initial.LON = current.dong.lon;
        initial.LAT = current.dong.lat;
        initial.JibunM = TextToInt(current.jibunMain);
        initial.JibunS = TextToInt(current.jibunSub);
        initial.SAN = current.san;
        initial.ExtraAddr = current.extraAddr;
        FavoriteAddrBook book(m_services.sessions.CommonSession(), Owner());
        VCPopCmpFavoriteAddrNew add(book, m_services.sessions.WorkSession(), m_services.messenger,
                                    FinderOf(m_finder()), initial, parent);
        add.exec();
    }

private:
    // Built from the login at each call, so it follows whoever is signed in when a window opens.
    FavoriteOwner Owner() const {
        const LoginInfo& login = m_services.login;
        return FavoriteOwner::For(login.IsCompanyMember(), login.companyUser.CompanyID, login.custId);
    }

    FrameServices& m_services;
    std::function<VCMiniDongFinder&()> m_finder;
};
} // namespace

// Order matters here: the pre-step and the lookup, quoter and store must exist before the
// submission and the context, which take references to them. A pre-step made here is held by
// m_ownPreStep. The server-time callable keeps a reference to the sessions' factory, so that
// factory must outlive the submission.
VCMiniCmpOrderNew::VCMiniCmpOrderNew(IFPageFrame& frame, const std::string& callCentreTelephone,
                                     QWidget* parent, IFRoutePreStep* preStep,
                                     IFFavoriteAddrWindows* favourites)
    : QWidget(parent), m_frame(frame), m_preStep(preStep), m_changed(this, &VCMiniCmpOrderNew::SidesChanged) {
    FrameServices& services = frame.Services();
    if (!m_preStep) {
        m_ownPreStep = frame.MakeRoutePreStep(this);
        m_preStep = m_ownPreStep.get();
    }
    DBSession& work = services.sessions.WorkSession();
    DBSession& common = services.sessions.CommonSession();
    m_customers = std::make_unique<CustomerLookup>(common, services.clock);
    m_quoter = std::make_unique<RouteQuoter>(services.reference, services.companies);
    m_store = std::make_unique<ReceiptStore>(work, common, services.clock, services.reference.agents,
                                             &frame.FareHistory(), frame.Riders());
    const SessionFactory& factory = services.sessions.Factory();
    m_submission =
        std::make_unique<OrderSubmission>(*m_customers, *m_quoter, *m_store, services.clock,
                                          [&factory] { return ServerClock::QueryServerTime(factory); });
    // Goes through DongFinder() on every call, so a kept window registered with the frame later is
    // still preferred.
    std::function<VCMiniDongFinder&()> finder = [this]() -> VCMiniDongFinder& { return DongFinder(); };
    if (!favourites) {
        m_ownFavourites = std::make_unique<FavoriteAddrWindows>(services, finder);
        favourites = m_ownFavourites.get();
    }
    // The context refers to m_customers and to the sessions; it is declared after m_customers, so
    // it is destroyed first.
    m_context.reset(new OrderAddrContext{frame, services.order, *m_customers, work, common, services.login,
                                         services.companyGroup, favourites, finder,
                                         [this]() -> VCMiniPhoneFinder& { return PhoneFinder(); },
                                         [this]() -> VCMiniFavoriteAddr& { return Destinations(); }});

    const bool member = services.login.IsCompanyMember();
    // The second argument tells the sender's tabs (true) from the receiver's (false); both report
    // changes through m_changed, which calls SidesChanged.
    m_senderTabs = new OrderAddrTabControl(*m_context, true, member, m_changed, this);
    m_receiverTabs = new OrderAddrTabControl(*m_context, false, member, m_changed, this);
    m_swap = new QPushButton(QStringLiteral("▲▼"), this);
    m_swap->setAutoDefault(false);
    m_note = new QLineEdit(this);
    m_newOrder = new QPushButton(QStringLiteral("새 주문"), this);
    m_newOrder->setFixedSize(75, 48);
    m_route = new QPushButton(QStringLiteral("배송 경로 선택"), this);
    m_route->setMinimumHeight(48);
    m_summary = new QListWidget(this);
    // The button at index i has vehicle code i + 1, so codes 1, 2 and 3 follow the captions'
    // order; VehicleButton() subtracts 1 again.
    const char* vehicleCaptions[] = {"오토바이", "밴", "1톤 트럭"};
    for (int i = 0; i < 3; ++i) {
        m_vehicles[i] = new QToolButton(this);
        m_vehicles[i]->setText(QString::fromUtf8(vehicleCaptions[i]));
        m_vehicles[i]->setCheckable(true);
        m_vehicles[i]->setFixedSize(64, 64);
        const int32_t code = i + 1;
        connect(m_vehicles[i], &QToolButton::clicked, this, [this, code] { SetVehicle(code); });
    }
    // Only a starting look: ReloadFromOrder at the end of the constructor sets the check from the
    // order.
    m_vehicles[0]->setChecked(true);
    m_fare = new QLineEdit(this);
    m_fare->setReadOnly(true);
    m_fare->setAlignment(Qt::AlignRight);
    m_preview = new QPushButton(QStringLiteral("요금 미리보기"), this);
    m_submit = new QPushButton(QStringLiteral("배송 신청"), this);
    m_submit->setFixedSize(88, 82);
    m_invoiceGroup = new QGroupBox(QStringLiteral("송장 번호"), this);
    m_invoice = new QLineEdit(m_invoiceGroup);
    m_invoice->setReadOnly(true);
    (new QVBoxLayout(m_invoiceGroup))->addWidget(m_invoice);
    // With autoDefault off, none of these becomes a default button pressed by Enter if the page
    // sits inside a dialog.
    for (QPushButton* b : {m_newOrder, m_route, m_preview, m_submit}) {
        b->setAutoDefault(false);
    }

    // Left: new order, the two address tabs with the swap button, the note. Right: route, summary,
    // vehicles, fare, submit, invoice and the fixed texts.
    auto* left = new QVBoxLayout;
    left->addWidget(m_newOrder, 0, Qt::AlignLeft);
    left->addWidget(m_senderTabs, 1);
    left->addWidget(m_swap, 0, Qt::AlignHCenter);
    left->addWidget(m_receiverTabs, 1);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("참고사항"), this));
    noteRow->addWidget(m_note, 1);
    left->addLayout(noteRow);

    auto* right = new QVBoxLayout;
    right->addWidget(m_route);
    right->addWidget(m_summary, 1);
    auto* vehicles = new QHBoxLayout;
    for (QToolButton* v : m_vehicles) {
        vehicles->addWidget(v);
    }
    vehicles->addStretch();
    right->addLayout(vehicles);
    auto* fareGrid = new QGridLayout;
    fareGrid->addWidget(new QLabel(QStringLiteral("총 요금"), this), 0, 0);
    fareGrid->addWidget(m_fare, 0, 1);
    fareGrid->addWidget(m_preview, 1, 1);
    fareGrid->addWidget(m_submit, 0, 2, 2, 1);
    right->addLayout(fareGrid);
    right->addWidget(m_invoiceGroup);
    right->addWidget(new QLabel(QStringLiteral("배송신청이 완료되면 송장번호가 발부됩니다"), this));
    right->addWidget(new QLabel(QStringLiteral("배송신청 이후, 요금이 변경될 수 있습니다."), this));
    right->addWidget(
        new QLabel(QStringLiteral("배송신청을 하시기 전에, 배송 수단과 경로를 선택하세요"), this));
    right->addWidget(new QLabel(QStringLiteral("콜센터 : ") + Q(callCentreTelephone), this));

    // Stretch factors 3 and 2 give the left column three fifths of the spare width.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    TitledToolTip::Set(
        m_invoice, QStringLiteral("송장번호"),
        QStringLiteral("주문접수가 완료되면 송장번호가 발행됩니다.\n000-000-000000 은 접수되지 않은 "
                       "초기번호입니다."));
    TitledToolTip::Set(m_newOrder, QStringLiteral("새로운 주문"),
                       QStringLiteral("주문 내용을 새롭게 시작합니다.\n입력한 내용이 사라집니다."));
    TitledToolTip::Set(m_swap, QStringLiteral("보냄/받음 교체"),
                       QStringLiteral("보내는 정보와 받는 정보를 서로 교체합니다."));
    TitledToolTip::Set(m_fare, QStringLiteral("배송 예상 비용"),
                       QStringLiteral("배송하는데 드는 비용을 확인할 수 있습니다.\n배송경로를 선택한 이후에 "
                                      "배송비용을 확인이 가능합니다.\n주문접수 이후에 배송비용이 달라질 수 "
                                      "있습니다."));
    TitledToolTip::Set(
        m_route, QStringLiteral("배송 경로 선택"),
        QStringLiteral("출발지 주소와 도착지 주소를 정한 이후에 배송경로를 선택해야 합니다.\n배송경로에 "
                       "따라 비용이 다를 수 있습니다.\n꼭 출/도착지 정보를 아래에서 확인해 주세요."));
    TitledToolTip::Set(
        m_summary, QStringLiteral("배송 경로 정보"),
        QStringLiteral("선택한 배송경로의 정보를 요약하여 보여줍니다.\n출/도착지가 정확한지 확인해 "
                       "주세요.\n출/도착지를 바꾸었을 경우, 배송경로를 다시 선택해야 합니다."));
    TitledToolTip::Set(
        m_submit, QStringLiteral("배송 신청"),
        QStringLiteral("기록한 내용의 배송을 신청합니다.\n결제수단(현금/온라인/기업) 은 배송신청 "
                       "과정중에 선택하게 됩니다.\n신청 이후에는 주문현황에서 확인해 볼 수 있습니다."));
    TitledToolTip::Set(m_note, QStringLiteral("배송 참고사항"),
                       QStringLiteral("배송시에 배송기사에게 전달할 사항을 기록해 주세요.\n주문접수 이후에는 "
                                      "'주문현황'에서 주문을 선택하여 수정이 가능합니다."));
    const char* vehicleTitles[] = {"배송 수단 : 오토바이", "배송 수단 : 밴(봉고)", "배송 수단 : 1톤 트럭"};
    const char* vehicleTexts[] = {"배송수단을 오토바이로 정합니다.", "배송수단을 밴(봉고)으로 정합니다.",
                                  "배송수단을 1톤 트럭으로 정합니다."};
    for (int i = 0; i < 3; ++i) {
        TitledToolTip::Set(
            m_vehicles[i], QString::fromUtf8(vehicleTitles[i]),
            QString::fromUtf8(vehicleTexts[i]) +
                QStringLiteral("\n배송수단을 정하기 전에, 배송경로를 먼저 신청하여야 합니다."));
    }

    connect(m_newOrder, &QPushButton::clicked, this, &VCMiniCmpOrderNew::NewOrder);
    connect(m_swap, &QPushButton::clicked, this, &VCMiniCmpOrderNew::Swap);
    connect(m_route, &QPushButton::clicked, this, &VCMiniCmpOrderNew::Route);
    connect(m_preview, &QPushButton::clicked, this, &VCMiniCmpOrderNew::FarePreview);
    connect(m_submit, &QPushButton::clicked, this, &VCMiniCmpOrderNew::Submit);
    connect(&frame, &IFPageFrame::orderReplaced, this, &VCMiniCmpOrderNew::ReloadFromOrder);
    // Direct so that the handler writes `keep` before the emitter reads it back; a queued call
    // would run too late.
    connect(&frame, &IFPageFrame::orderAboutToBeReplaced, this, &VCMiniCmpOrderNew::AskBeforeReplace,
            Qt::DirectConnection);
    // The keyboard: Alt and a letter for the page's commands, Alt and 1 to 3 for the vehicles.
    m_newOrder->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    m_swap->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    m_route->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    m_preview->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    m_submit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    for (int i = 0; i < 3; ++i) {
        // Qt::Key_1 + i gives Alt+1, Alt+2 and Alt+3 for vehicle codes 1 to 3.
        m_vehicles[i]->setShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + i)));
    }
    for (OrderAddrTabControl* tabs : {m_senderTabs, m_receiverTabs}) {
        // Only while shown; a hidden page gets its chain from showEvent instead.
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            if (isVisible()) {
                ApplyTabOrder();
            }
        });
    }

    // A fresh, untouched order (no receipt, no route points, no goods) starts with one good.
    if (Order().receiptId == 0 && Order().route.PointCount() == 0 && Order().goods.goodCount == 0) {
        Order().goods.goodCount = 1;
    }
    ReloadFromOrder();
}

VCMiniCmpOrderNew::~VCMiniCmpOrderNew() = default;

// Rebuilt at each show because the current tab pages, and so their fields, may have changed while
// hidden.
void VCMiniCmpOrderNew::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyTabOrder();
}

void VCMiniCmpOrderNew::ApplyTabOrder() {
    // The chain follows the page's reading order: the swap button goes between the sender's and
    // the receiver's parts, and each side adds its tab bar and then its current page's fields; a
    // side without a current page adds only the bar.
    std::vector<QWidget*> order{m_newOrder};
    for (OrderAddrTabControl* tabs : {m_senderTabs, m_receiverTabs}) {
        if (tabs != m_senderTabs) {
            order.push_back(m_swap);
        }
        order.push_back(tabs->tabBar());
        if (QWidget* page = tabs->currentWidget()) {
            const std::vector<QWidget*> fields = VisualTabOrder::InReadingOrder(page);
            order.insert(order.end(), fields.begin(), fields.end());
        }
    }
    order.insert(order.end(), {m_note, m_route, m_summary});
    order.insert(order.end(), std::begin(m_vehicles), std::end(m_vehicles));
    order.insert(order.end(), {m_fare, m_preview, m_submit, m_invoice});
    VisualTabOrder::Chain(order);
}

// The order belongs to the frame and is shared, which is why a replacement arrives through
// orderReplaced.
OrderReceipt& VCMiniCmpOrderNew::Order() const {
    return m_frame.Services().order;
}

// A window kept by the frame wins; otherwise one is made once with the page as parent, so Qt
// deletes it with the page. The other three finders below follow the same rule.
VCMiniDongFinder& VCMiniCmpOrderNew::DongFinder() {
    if (auto* kept = m_frame.Kept<VCMiniDongFinder>(KeptWindowId::DongFinder)) {
        return *kept;
    }
    if (!m_ownFinder) {
        m_ownFinder = new VCMiniDongFinder(m_frame.Services().sessions.WorkSession(), this);
    }
    return *m_ownFinder;
}

VCMiniPhoneFinder& VCMiniCmpOrderNew::PhoneFinder() {
    if (auto* kept = m_frame.Kept<VCMiniPhoneFinder>(KeptWindowId::PhoneFinder)) {
        return *kept;
    }
    if (!m_ownPhoneFinder) {
        m_ownPhoneFinder = new VCMiniPhoneFinder(m_frame.Services().sessions.CommonSession(),
                                                 m_frame.Services().clock, this);
    }
    return *m_ownPhoneFinder;
}

VCMiniFavoriteAddr& VCMiniCmpOrderNew::Destinations() {
    if (auto* kept = m_frame.Kept<VCMiniFavoriteAddr>(KeptWindowId::FavoriteAddr)) {
        return *kept;
    }
    if (!m_ownDestinations) {
        m_ownDestinations = new VCMiniFavoriteAddr(m_frame.Services().sessions.CommonSession(),
                                                   m_frame.Services().messenger, this);
    }
    return *m_ownDestinations;
}

VCMiniPathSelector& VCMiniCmpOrderNew::PathSelector() {
    if (auto* kept = m_frame.Kept<VCMiniPathSelector>(KeptWindowId::PathSelector)) {
        return *kept;
    }
    if (!m_ownSelector) {
        m_ownSelector = new VCMiniPathSelector(m_frame.Services().reference.carTypes, this);
    }
    return *m_ownSelector;
}

int32_t VCMiniCmpOrderNew::CheckedVehicle() const {
    return m_checkedVehicle;
}

// Stores the code and checks only button code − 1; a code outside 1 to 3 unchecks all three (2
// checks only the middle one).
void VCMiniCmpOrderNew::CheckVehicle(int32_t vehicleType) {
    m_checkedVehicle = vehicleType;
    for (int i = 0; i < 3; ++i) {
        m_vehicles[i]->setChecked(i + 1 == vehicleType);
    }
}

// The fare needs at least two route points and is blanked otherwise; the summary is always rebuilt
// from the order.
void VCMiniCmpOrderNew::ShowFareAndSummary() {
    const bool routed = Order().route.PointCount() >= 2;
    m_fare->setText(routed ? Q(FormatMoney(OrderEntry::TotalFare(Order().route))) : QString());
    m_summary->clear();
    for (const std::string& line : OrderEntry::SummaryLines(Order())) {
        m_summary->addItem(Q(line));
    }
}

// Submit is enabled only while the order has no receipt. A route vehicle outside 1 to 3, as a
// route without points may give, falls back to the motorbike.
void VCMiniCmpOrderNew::ReloadFromOrder() {
    m_senderTabs->ReloadFromOrder();
    m_receiverTabs->ReloadFromOrder();
    m_note->setText(Q(Order().commentRider));
    m_invoice->setText(Q(Order().invoice));
    m_submit->setEnabled(Order().receiptId == 0);
    const int32_t vehicle = Order().route.LocalVehicleType();
    CheckVehicle(vehicle >= 1 && vehicle <= 3 ? vehicle : OrderEntry::kMotorbike);
    ShowFareAndSummary();
}

void VCMiniCmpOrderNew::SidesChanged() {
    ShowFareAndSummary();
}

// Bumping the ticket makes the pending callback's ticket stale, so its answer is ignored, and the
// route button comes back at once.
void VCMiniCmpOrderNew::DropPendingRoute() {
    ++m_routeTicket;
    m_route->setEnabled(true);
}

// Nothing is asked when another handler already kept the order or when it has a receipt. Input
// counts as route points, note text, or text in any of the seven fields of each side's active
// page. Example: only a name typed and the user answers No to discarding, so keep becomes true.
void VCMiniCmpOrderNew::AskBeforeReplace(bool& keep) {
    if (keep || Order().receiptId != 0) {
        return;
    }
    bool input = Order().route.PointCount() > 0 || !m_note->text().trimmed().isEmpty();
    for (OrderAddrTabControl* tabs : {m_senderTabs, m_receiverTabs}) {
        const VCCmpNewOrder_PageCustInfo* page = tabs->Active();
        const QLineEdit* edits[] = {page->NameEdit(),    page->MobileEdit(), page->FixedLineEdit(),
                                    page->DongEdit(),    page->LotMainEdit(), page->LotSubEdit(),
                                    page->ExtraAddrEdit()};
        for (const QLineEdit* edit : edits) {
            input = input || !edit->text().trimmed().isEmpty();
        }
    }
    keep = input && !m_frame.Services().messenger.YesNo(Q(kDiscardInput));
}

void VCMiniCmpOrderNew::NewOrder() {
    DropPendingRoute();
    // Reset and reload run with the button disabled, and submit is re-enabled because the reset
    // order has no receipt.
    m_newOrder->setEnabled(false);
    OrderEntry::ResetOrder(Order());
    ReloadFromOrder();
    m_submit->setEnabled(true);
    m_newOrder->setEnabled(true);
}

void VCMiniCmpOrderNew::Swap() {
    // Both sides are copied in first so that text typed but not yet stored is swapped too; a
    // pending route is dropped because its ends are now reversed.
    DropPendingRoute();
    m_senderTabs->CopyIntoOrder();
    m_receiverTabs->CopyIntoOrder();
    OrderEntry::SwapSides(Order());
    m_senderTabs->ReloadFromOrder();
    m_receiverTabs->ReloadFromOrder();
    ShowFareAndSummary();
}

// Fewer than two route points: the buttons are put back to m_checkedVehicle, undoing the click's
// toggle, and the order is not changed.
void VCMiniCmpOrderNew::SetVehicle(int32_t vehicleType) {
    if (Order().route.PointCount() < 2) {
        // Without a route the buttons stay as they were (the click toggled one of them).
        CheckVehicle(m_checkedVehicle);
        return;
    }
    Order().route.SetLocalVehicleType(vehicleType);
    CheckVehicle(vehicleType);
    ShowFareAndSummary();
}

// Ignored while a submission runs. Each call takes a new ticket and disables the button until its
// answer arrives or the region check fails. The notice is shown before the check, so it appears
// even when the check fails.
void VCMiniCmpOrderNew::Route() {
    if (m_submission->IsRunning()) {
        return;
    }
    const uint64_t ticket = ++m_routeTicket;
    m_route->setEnabled(false);
    m_senderTabs->CopyIntoOrder();
    m_receiverTabs->CopyIntoOrder();
    m_frame.ShowNotice(FrameNotices::RouteComputation());
    if (!OrderEntry::IsRegionComplete(Order().sender) || !OrderEntry::IsRegionComplete(Order().receiver)) {
        Caution(kRouteFailed, kRouteEndsNeeded);
        m_route->setEnabled(true);
        return;
    }
    // The step may finish later (it may wait for the quick server); by then the page may be gone, or a
    // newer request, a new order, a swap or a submission may have taken its place: that answer is dropped.
    QPointer<VCMiniCmpOrderNew> self(this);
    m_preStep->Start(OrderEntry::EndPoint(Order().sender), OrderEntry::EndPoint(Order().receiver),
                     [self, ticket](bool ok) {
                         if (!self || ticket != self->m_routeTicket || self->m_submission->IsRunning()) {
                             return;
                         }
                         if (ok) {
                             self->GenerateAndChoose();
                         }
                         self->m_route->setEnabled(true);
                     });
}

// Quotes with the checked vehicle and the clock's time. A negative or out-of-range index from the
// selector counts as cancelled and leaves the order's route untouched.
void VCMiniCmpOrderNew::GenerateAndChoose() {
    const std::vector<TransPath> routes =
        m_quoter->Quote(OrderEntry::RouteRequest(Order(), CheckedVehicle(), m_frame.Services().clock.Now()));
    if (routes.empty()) {
        Caution(kRouteFailed, kNoRoute);
        return;
    }
    const int chosen = PathSelector().Choose(routes);
    if (chosen < 0 || static_cast<size_t>(chosen) >= routes.size()) {
        return;
    }
    OrderEntry::TakeRoute(Order(), routes[static_cast<size_t>(chosen)]);
    ShowFareAndSummary();
}

// Checks run in order (sender region, receiver region, route) and the first failure shows its
// caution. The checked vehicle and the sides' customers go onto the route before Reprice, which is
// given the payer; a failed reprice shows the incomplete-route caution.
void VCMiniCmpOrderNew::FarePreview() {
    m_senderTabs->CopyIntoOrder();
    m_receiverTabs->CopyIntoOrder();
    if (!OrderEntry::IsRegionComplete(Order().sender)) {
        Caution(kPreviewRegion, OrderSubmission::kSenderRegion);
        return;
    }
    if (!OrderEntry::IsRegionComplete(Order().receiver)) {
        Caution(kPreviewRegion, OrderSubmission::kReceiverRegion);
        return;
    }
    if (!OrderEntry::IsRouteComplete(Order().route)) {
        Caution(OrderSubmission::kRouteNeeded, OrderSubmission::kRouteIncomplete);
        return;
    }
    Order().route.SetLocalVehicleType(CheckedVehicle());
    OrderEntry::TakeSideCustomers(Order().route, Order());
    if (!m_quoter->Reprice(Order().route, m_frame.Services().clock.Now(), OrderEntry::PayerOf(Order()))) {
        Caution(OrderSubmission::kRouteNeeded, OrderSubmission::kRouteIncomplete);
        return;
    }
    ShowFareAndSummary();
}

void VCMiniCmpOrderNew::Submit() {
    // The guard ignores a click arriving while the submission is already running.
    if (m_submission->IsRunning()) {
        return;
    }
    // Disabled while it runs: its questions open event loops in which a second click could arrive.
    m_submit->setEnabled(false);
    // Dropped so that a late pre-step answer cannot replace the route mid-submission; the callback
    // also checks IsRunning.
    DropPendingRoute();
    const LoginInfo& login = m_frame.Services().login;
    const OrderClerk clerk{login.custId, login.custName, login.IsCompanyMember(), login.companyUser.CompanyID,
                           login.companyUser.CompanyGroupID};
    // The result is kept for LastSubmission(); submit stays enabled afterwards only if no receipt
    // was made.
    m_lastSubmission = m_submission->Submit(Order(), clerk, *this);
    m_submit->setEnabled(Order().receiptId == 0);
}

// ----------------------------------------------------------------------------------- the submission's view

std::string VCMiniCmpOrderNew::NoteText() {
    // Read straight from the field, not from the order, so text not yet copied in is included.
    return m_note->text().toStdString();
}

// Anything other than Yes or No, such as closing the box, becomes Cancel.
IFSubmissionView::Answer VCMiniCmpOrderNew::AskNote(const std::string& question) {
    switch (m_frame.Services().messenger.YesNoCancel(Q(question))) {
    case MessageAnswer::Yes:
        return Answer::Yes;
    case MessageAnswer::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void VCMiniCmpOrderNew::FocusNote() {
    m_note->setFocus();
}

// Also puts the checked vehicle on the route, as FarePreview does, so the submission sees the same
// vehicle the page shows.
void VCMiniCmpOrderNew::CopyPagesIntoOrder() {
    m_senderTabs->CopyIntoOrder();
    m_receiverTabs->CopyIntoOrder();
    Order().route.SetLocalVehicleType(CheckedVehicle());
}

void VCMiniCmpOrderNew::ReloadPages() {
    m_senderTabs->ReloadFromOrder();
    m_receiverTabs->ReloadFromOrder();
}

void VCMiniCmpOrderNew::Caution(const std::string& mainInstruction, const std::string& content) {
    m_frame.Services().messenger.Caution(Q(mainInstruction), Q(content));
}

// Modal selector given both sides' company flags and the route's total fare; nullopt when it is
// not accepted.
std::optional<IFSubmissionView::Payment>
VCMiniCmpOrderNew::ChoosePayment(const OrderReceipt& order, bool senderCompany, bool receiverCompany) {
    VCPopPayTypeSelector selector(senderCompany, receiverCompany, OrderEntry::TotalFare(order.route),
                                  m_frame.Services().messenger, this);
    if (selector.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Payment{selector.Method(), selector.Remitter()};
}

void VCMiniCmpOrderNew::RouteChanged() {
    ShowFareAndSummary();
}

bool VCMiniCmpOrderNew::Confirm(const std::string& question) {
    return m_frame.Services().messenger.YesNo(Q(question));
}

void VCMiniCmpOrderNew::Message(const std::string& text) {
    m_frame.Services().messenger.Ok(Q(text));
}

// Submit is disabled here; Submit() afterwards sets it again from receiptId.
void VCMiniCmpOrderNew::Accepted(const std::string& invoice) {
    m_frame.ShowNotice(FrameNotices::OrderAccepted());
    m_invoice->setText(Q(invoice));
    m_submit->setEnabled(false);
}
