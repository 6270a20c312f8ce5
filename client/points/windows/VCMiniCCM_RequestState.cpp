/*
 * Shows the logged-in customer's payout requests in a grid and lets the customer cancel one or
 * open the request dialog. The constructor sets the period to the last month and builds four
 * exclusive state radios, whose index is the RequestStateFilter value, and grid columns identified
 * by the Column enum. Query reads the rows for the period, the customer and the chosen filter
 * through PointService. It refills the grid and sets a footer with the count and the points
 * requested. A successful cancel and an accepted new request both end with another Query, so the
 * grid follows the change.
 */
#include "VCMiniCCM_RequestState.h"

#include "IFClock.h"
#include "IFMessenger.h"
#include "LoginInfo.h"
#include "NS_RecordItem.h"
#include "OrderReceipt.h"
#include "PayRequest.h"
#include "PointService.h"
#include "PointsDates.h"
#include "ReportGrid.h"
#include "ReportRecord.h"
#include "SessionFactory.h"
#include "VCMiniCCM_RequestPoint.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace NS_RecordItem;

namespace {

// A time that shows nothing when it is not set (the zero date).
class RITimeOrBlank : public ReportItemDateTime {
public:
    using ReportItemDateTime::ReportItemDateTime;
    // A stored value of 0.0 gives an empty caption; any other value uses the base caption.
    QString GetCaption() const override {
        return GetValue().GetValue() == 0.0 ? QString() : ReportItemDateTime::GetCaption();
    }
};

// The values follow the order in which RCCCM_PayRequest adds its items, and the footer constructor
// counts positions by them, so this enum and that item order must stay in step.
enum Column {
    ColRequestId,
    ColCustId,
    ColMiniId,
    ColCustName,
    ColRequestTime,
    ColCancelled,
    ColPaid,
    ColClerkNo,
    ColClerkName,
    ColPayTime,
    ColDenied,
    ColDenyDesc,
    ColStateCode,
    ColState,
    ColPayType,
    ColPoints,
    ColHeld,
    ColAccountNo,
    ColAccountName,
    ColNateId,
};

} // namespace

// A payout request in the history grid.
class RCCCM_PayRequest : public ReportRecord {
public:
    // The id is kept apart from the items for CancelFocused.
    explicit RCCCM_PayRequest(const PayRequestRow& r) : requestId(r.RequestID) {
        AddItem<RIBigInt>(r.RequestID);
        AddItem<RIInt>(r.RequestCustID);
        AddItem<RIText>(r.RequestCustMiniID);
        AddItem<RIText>(r.RequestCustName);
        AddItem<RITimeOrBlank>(r.RequestTime);
        AddItem<RIYesNo>(r.IsRequestCancel);
        AddItem<RIYesNo>(r.IsPayed);
        AddItem<RIInt>(r.PayClerkNo);
        AddItem<RIText>(r.PayClerkName);
        AddItem<RITimeOrBlank>(r.PayTime);
        AddItem<RIYesNo>(r.IsDenied);
        AddItem<RIText>(r.DenyDesc);
        AddItem<RIInt>(r.PayState);
        AddItem<RIText>(r.PayStateName);
        AddItem<RIText>(r.PayTypeName);
        AddItem<RICost>(r.PayPoint);
        AddItem<RICost>(r.PayAccount);
        AddItem<RIText>(r.BankAccountNo);
        AddItem<RIText>(r.BankAccountName);
        AddItem<RIText>(r.PayLinkID1);
    }
    // The footer: the count under the first column, the points requested added.
    RCCCM_PayRequest(int count, int64_t points) {
        // ColPoints is 15 and ColNateId is 19, so the footer holds the count text, 14 blanks, the
        // sum at position 15 and 4 more blanks: 20 items, like a request row.
        AddItem<RIText>(QStringLiteral("%1 건").arg(count));
        for (int i = 1; i < ColPoints; ++i) {
            AddItem<RIText>("");
        }
        AddItem<RICost>(static_cast<double>(points));
        for (int i = ColPoints + 1; i <= ColNateId; ++i) {
            AddItem<RIText>("");
        }
    }
    // Stays 0 in the footer record.
    int64_t requestId = 0;
};

VCMiniCCM_RequestState::VCMiniCCM_RequestState(PointsWindowServices services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setWindowTitle(QStringLiteral("지급요청 현황"));
    m_start = MakeDayPicker(this);
    m_end = MakeDayPicker(this);
    const QDate today = ToQDate(m_services.clock.Now());
    // The default period runs from one month before today up to today; QDate::addMonths clamps the
    // day, so from 31 March it starts on the last day of February.
    m_start->setDate(today.addMonths(-1));
    m_end->setDate(today);

    auto* states = new QGroupBox(QStringLiteral("현황 분류"), this);
    auto* stateRow = new QHBoxLayout(states);
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"전체", "요청", "지급", "거절, 취소"};
    // Radio i stands for RequestStateFilter value i in StateRadio and ChosenFilter, so the
    // captions must stay in the enum's order.
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(captions[i]), states);
        group->addButton(m_radios[i]);
        stateRow->addWidget(m_radios[i]);
    }
    // "전체" is checked at the start, and ChosenFilter also falls back to All when no radio is
    // checked.
    m_radios[0]->setChecked(true);

    m_query = new QPushButton(QStringLiteral("지급 요청 현황 조회"), this);
    m_request = new QPushButton(QStringLiteral("포인트 지급 요청 하기"), this);
    m_cancel = new QPushButton(QStringLiteral("지급 취소 요청 하기"), this);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);

    m_grid = new ReportGrid(this);
    struct Col {
        int id;
        const char* caption;
        int width;
    } columns[] = {{ColRequestId, "요청번호", 70},     {ColCustId, "고객번호", 70},
                   {ColMiniId, "고객ID", 80},          {ColCustName, "고객이름", 80},
                   {ColRequestTime, "요청시각", 120},  {ColCancelled, "요청취소", 60},
                   {ColPaid, "지불여부", 60},          {ColClerkNo, "지불사번", 60},
                   {ColClerkName, "지불사원이름", 90}, {ColPayTime, "지불시각", 120},
                   {ColDenied, "거절여부", 60},        {ColDenyDesc, "거절사유", 120},
                   {ColStateCode, "지불현황Code", 90}, {ColState, "지불현황", 70},
                   {ColPayType, "지불수단", 100},      {ColPoints, "요청포인트", 80},
                   {ColHeld, "현보유포인트", 90},      {ColAccountNo, "계좌번호", 120},
                   {ColAccountName, "계좌주", 80},     {ColNateId, "네이트ID", 90}};
    for (const Col& c : columns) {
        m_grid->AddColumn(c.id, QString::fromUtf8(c.caption), c.width);
    }
    for (int id : {ColPoints, ColHeld}) {
        m_grid->FindColumn(id)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->SetAutoColumnSizing(false);
    m_grid->ShowFooter(true);
    m_grid->SetSortOrder({ReportSortKey{ColRequestId, false}});

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("요청일자"), this));
    top->addWidget(m_start);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(m_end);
    top->addWidget(states);
    top->addWidget(m_query);
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_request);
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(980, 520);

    connect(m_query, &QPushButton::clicked, this, &VCMiniCCM_RequestState::Query);
    connect(m_request, &QPushButton::clicked, this, &VCMiniCCM_RequestState::OpenRequestPoint);
    connect(m_cancel, &QPushButton::clicked, this, &VCMiniCCM_RequestState::CancelFocused);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* VCMiniCCM_RequestState::StateRadio(RequestStateFilter filter) const {
    // Valid only for filter values 0 to 3, the four slots of m_radios.
    return m_radios[static_cast<int>(filter)];
}

RequestStateFilter VCMiniCCM_RequestState::ChosenFilter() const {
    for (int i = 0; i < 4; ++i) {
        if (m_radios[i]->isChecked()) {
            return static_cast<RequestStateFilter>(i);
        }
    }
    return RequestStateFilter::All;
}

void VCMiniCCM_RequestState::Query() {
    // The button is disabled and relabelled for the length of the call, and it is restored before
    // any warning is shown.
    m_query->setText(QStringLiteral("조회중"));
    m_query->setEnabled(false);
    std::vector<PayRequestRow> rows;
    const bool ok = PointService(m_services.sessions.CommonSession())
                        .History(DayStart(m_start->date()), DayEnd(m_end->date()),
                                 TextToInt(m_services.login.custId), ChosenFilter(), rows);
    // The grid is rebuilt even when History fails, from whatever rows it left; the warning
    // follows.
    m_grid->RemoveAllRecords();
    int64_t points = 0;
    for (const PayRequestRow& r : rows) {
        m_grid->AddRecord<RCCCM_PayRequest>(r);
        // Example: two rows of 3,000 and 12,000 points give a footer of "2 건" and 15,000.
        points += r.PayPoint;
    }
    m_grid->SetFooterRecord(std::make_unique<RCCCM_PayRequest>(static_cast<int>(rows.size()), points));
    m_grid->Populate();
    m_query->setText(QStringLiteral("지급 요청 현황 조회"));
    m_query->setEnabled(true);
    if (!ok) {
        m_services.messenger.Warning(
            QStringLiteral("조회 실패"),
            QStringLiteral("지급 요청 현황을 읽지 못했습니다. 다시 시도하여 주십시오."));
    }
}

void VCMiniCCM_RequestState::CancelFocused() {
    // The cast yields null when the focused record is null or is not an RCCCM_PayRequest, and then
    // nothing happens.
    const auto* record = dynamic_cast<const RCCCM_PayRequest*>(m_grid->GetFocusedRecord());
    if (!record) {
        return;
    }
    // The service's message is shown either way; the grid is queried again only when the cancel
    // succeeded.
    const auto outcome = PointService(m_services.sessions.CommonSession()).CancelRequest(record->requestId);
    m_services.messenger.Ok(QString::fromUtf8(outcome.message.data(), qsizetype(outcome.message.size())));
    if (outcome.ok) {
        Query();
    }
}

void VCMiniCCM_RequestState::OpenRequestPoint() {
    // The dialog is modal and lives on the stack. It accepts only when the payout was recorded,
    // and only then is the history read again.
    VCMiniCCM_RequestPoint request(m_services, this);
    if (request.exec() == QDialog::Accepted) {
        Query();
    }
}
