/*
 * Builds the points page: a date range with a query button, a summary grid, two level grids, and
 * the points held with a payout button. The rate tables load at construction and load again on a
 * later query if that first load failed. Query copies them into a modal VCMiniCCM_Calculate, whose
 * links replace m_links and rebuild m_tree, and every grid is refilled from that tree. Focusing a
 * level-1 row fills level 2 with that member's children. Showing the page refills the grids from
 * the last computation and rereads the points held, and closing the payout window rereads them
 * too.
 */
#include "VCMiniCCM.h"

#include "ACPointCalculator.h"
#include "FormatMoney.h"
#include "IFClock.h"
#include "LoginInfo.h"
#include "NS_RecordItem.h"
#include "OrderReceipt.h"
#include "PointService.h"
#include "PointSummary.h"
#include "PointsDates.h"
#include "ReadFailure.h"
#include "ReferralLink.h"
#include "ReportGrid.h"
#include "ReportRecord.h"
#include "SessionFactory.h"
#include "VCMiniCCM_Calculate.h"
#include "VCMiniCCM_RequestState.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace NS_RecordItem;

namespace {

// Column ids passed to AddColumn and FindColumn; each record adds its items in this same order.
enum SummaryColumn { SumLevel, SumMembers, SumDeliveries, SumPoints };
enum LevelColumn {
    LvCustId,
    LvName,
    LvMiniId,
    LvOwnDeliveries,
    LvOwnPoints,
    LvLowerDeliveries,
    LvLowerPoints,
    LvTotalPoints,
    LvRegistDate
};

// A row of the "[ 전체 포인트 ]" grid.
class RCCCM_Summary : public ReportRecord {
public:
    explicit RCCCM_Summary(const PointSummaryRow& row) {
        AddItem<RIText>(row.label);
        AddItem<RISize>(static_cast<double>(row.members));
        AddItem<RISize>(static_cast<double>(row.deliveries));
        AddItem<RICost>(static_cast<double>(row.points));
    }
};

// A member of a level grid; the footer uses the same layout.
class RCCCM_Level : public ReportRecord {
public:
    // custId is kept so OnLevel1Selected can tell whose children to list; the footer record
    // carries 0.
    explicit RCCCM_Level(const LevelGridRow& row) : custId(row.custId) {
        AddItem<RIInt>(static_cast<double>(row.custId));
        AddItem<RIText>(row.name);
        AddItem<RIText>(row.miniId);
        AddItem<RISize>(static_cast<double>(row.ownDeliveries));
        AddItem<RICost>(static_cast<double>(row.ownPoints));
        AddItem<RISize>(static_cast<double>(row.lowerDeliveries));
        AddItem<RICost>(static_cast<double>(row.lowerPoints));
        AddItem<RICost>(static_cast<double>(row.totalPoints));
        AddItem<RIText>(row.registDate);
    }
    int32_t custId;
};

ReportGrid* MakeLevelGrid(QWidget* parent) {
    auto* grid = new ReportGrid(parent);
    // The member number column is hidden but still filled.
    grid->AddColumn(LvCustId, QStringLiteral("CustID"), 80).SetVisible(false);
    grid->AddColumn(LvName, QStringLiteral("회원이름"), 80);
    grid->AddColumn(LvMiniId, QStringLiteral("회원아이디"), 80);
    grid->AddColumn(LvOwnDeliveries, QStringLiteral("본인배송"), 100);
    grid->AddColumn(LvOwnPoints, QStringLiteral("포인트"), 80);
    grid->AddColumn(LvLowerDeliveries, QStringLiteral("하위배송"), 80);
    grid->AddColumn(LvLowerPoints, QStringLiteral("포인트"), 80);
    grid->AddColumn(LvTotalPoints, QStringLiteral("포인트합계"), 100);
    grid->AddColumn(LvRegistDate, QStringLiteral("회원등록일"), 80);
    for (int id : {LvOwnDeliveries, LvOwnPoints, LvLowerDeliveries, LvLowerPoints, LvTotalPoints}) {
        grid->FindColumn(id)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Both level grids use the footer that FillLevel sets on every fill.
    grid->ShowFooter(true);
    return grid;
}

constexpr std::string_view kRatesFailure = "포인트 비율표를 읽지 못했습니다.";
constexpr std::string_view kCalcFailure = "포인트를 계산하지 못했습니다.";

QLabel* Title(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

struct VCMiniCCM::Rates {
    RateTable own;
    RateTable level;
};

VCMiniCCM::VCMiniCCM(PointsWindowServices services, QWidget* parent)
    : QWidget(parent), m_services(services), m_rates(std::make_unique<Rates>()) {
    m_start = MakeDayPicker(this);
    m_end = MakeDayPicker(this);
    // The default period runs from the first of the service clock's current month to its current
    // day.
    const QDate today = ToQDate(m_services.clock.Now());
    m_start->setDate(QDate(today.year(), today.month(), 1));
    m_end->setDate(today);
    m_query = new QPushButton(QStringLiteral("조회 하기"), this);

    m_summary = new ReportGrid(this);
    m_summary->AddColumn(SumLevel, QStringLiteral("단계"), 100);
    m_summary->AddColumn(SumMembers, QStringLiteral("인원수"), 80);
    m_summary->AddColumn(SumDeliveries, QStringLiteral("배송횟수"), 80);
    m_summary->AddColumn(SumPoints, QStringLiteral("포인트"), 80);
    for (int id : {SumMembers, SumDeliveries, SumPoints}) {
        m_summary->FindColumn(id)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter).SetSortable(false);
    }
    m_summary->FindColumn(SumLevel)->SetSortable(false);
    // Room for the header and the six rows without a scroll bar.
    QTableView* summaryView = m_summary->GetView();
    m_summary->setFixedHeight(summaryView->horizontalHeader()->sizeHint().height() +
                              7 * summaryView->verticalHeader()->defaultSectionSize());
    m_level1 = MakeLevelGrid(this);
    m_level2 = MakeLevelGrid(this);
    m_level1Count = new QLabel(QStringLiteral("0"), this);
    m_level2Count = new QLabel(QStringLiteral("0"), this);
    m_held = new QLineEdit(this);
    m_held->setReadOnly(true);
    m_held->setAlignment(Qt::AlignRight);
    m_payout = new QPushButton(QStringLiteral("포인트 지급 요청하기"), this);
    m_status = new QLabel(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("검색기간"), this));
    top->addWidget(m_start);
    top->addWidget(new QLabel(QStringLiteral("~"), this));
    top->addWidget(m_end);
    top->addWidget(m_query);
    top->addWidget(new QLabel(QStringLiteral("* 31일 이하의 기간만 가능합니다."), this));
    top->addWidget(m_status);
    top->addStretch(1);

    auto* heldRow = new QHBoxLayout;
    heldRow->addWidget(new QLabel(QStringLiteral("현 보유 포인트"), this));
    heldRow->addWidget(m_held);
    heldRow->addWidget(new QLabel(QStringLiteral("포인트"), this));
    heldRow->addStretch(1);
    heldRow->addWidget(m_payout);

    auto countRow = [this](const QString& title, QLabel* count) {
        auto* row = new QHBoxLayout;
        row->addWidget(Title(title, this));
        row->addStretch(1);
        row->addWidget(new QLabel(QStringLiteral("개수 : "), this));
        row->addWidget(count);
        return row;
    };

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Title(QStringLiteral("[ 전체 포인트 ]"), this));
    layout->addWidget(m_summary, 0);
    layout->addLayout(countRow(QStringLiteral("[ 하위 1단계 포인트 ]"), m_level1Count));
    layout->addWidget(m_level1, 3);
    layout->addLayout(countRow(QStringLiteral("[ 하위 2단계 포인트 ]"), m_level2Count));
    layout->addWidget(new QLabel(
        QStringLiteral("* 1단계의 특정 목록을 선택하면 해당 1단계의 하위 2단계 목록이 나타납니다."), this));
    layout->addWidget(m_level2, 3);
    layout->addLayout(heldRow);

    connect(m_query, &QPushButton::clicked, this, &VCMiniCCM::Query);
    // Level 2 follows level 1 whenever the focused row there changes.
    connect(m_level1, &ReportGrid::focusedRowChanged, this, &VCMiniCCM::OnLevel1Selected);
    connect(m_payout, &QPushButton::clicked, this, &VCMiniCCM::OpenRequestState);

    m_links.clear();
    // Called after m_status exists, since a failure writes its text there.
    LoadRates();
}

bool VCMiniCCM::LoadRates() {
    // A PointService is made on the common session for each call and holds nothing but that
    // session.
    m_ratesLoaded = PointService(m_services.sessions.CommonSession()).LoadRates(m_rates->own, m_rates->level);
    if (!m_ratesLoaded) {
        // Without its rates every computation would show zero points.
        m_status->setText(QString::fromStdString(ReadFailure::PageText(kRatesFailure)));
    }
    return m_ratesLoaded;
}

VCMiniCCM::~VCMiniCCM() = default;

int32_t VCMiniCCM::CustomerNumber() const {
    return TextToInt(m_services.login.custId);
}

// Before the first query m_tree is null and m_links is empty, so the grids come up empty with zero
// footers. Afterwards they show the last computation again, and the points held are reread on
// every show.
void VCMiniCCM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FillSummary();
    FillLevel(m_level1, m_level1Count, CustomerNumber(), 1);
    OnLevel1Selected();
    RefreshPointsHeld();
}

void VCMiniCCM::RefreshPointsHeld() {
    const auto held = PointService(m_services.sessions.CommonSession()).PointsHeld(CustomerNumber());
    m_held->setText(held ? QString::fromStdString(FormatMoney(int64_t{*held})) : QString());
}

void VCMiniCCM::Query() {
    // The rates are read again only when the last attempt failed; a second failure leaves the
    // grids untouched.
    if (!m_ratesLoaded && !LoadRates()) {
        return; // the shown points stay; tried again on the next query
    }
    m_query->setText(QStringLiteral("조회중"));
    // Disabled until the computation ends, so a click cannot start a second one.
    m_query->setEnabled(false);
    PointCalcInput input;
    input.custId = CustomerNumber();
    input.start = DayStart(m_start->date());
    input.end = DayStart(m_end->date());
    // The rates are copied into the input, so the computation does not refer to m_rates.
    input.ownRates = m_rates->own;
    input.levelRates = m_rates->level;
    {
        // exec blocks until the computation window closes. Its links are taken only when it did
        // not fail, so a failure keeps the previous grids.
        VCMiniCCM_Calculate calc(m_services.sessions.Factory(), m_services.messenger, input, this);
        calc.exec();
        if (calc.Failed()) {
            m_status->setText(QString::fromStdString(ReadFailure::PageText(kCalcFailure)));
        } else {
            m_status->clear();
            ShowLinks(calc.Links());
        }
    }
    // calc has already been destroyed here, at the end of its block.
    m_query->setText(QStringLiteral("조회 하기"));
    m_query->setEnabled(true);
}

void VCMiniCCM::ShowLinks(std::vector<ReferralLink> links) {
    m_links = std::move(links);
    // The tree copies m_links and is rebuilt from scratch for each result, replacing the old one.
    m_tree = std::make_unique<ReferralTree>(m_links);
    FillSummary();
    FillLevel(m_level1, m_level1Count, CustomerNumber(), 1);
    OnLevel1Selected();
}

void VCMiniCCM::FillSummary() {
    m_summary->RemoveAllRecords();
    // With no links the summary stays empty instead of showing six zero rows.
    if (!m_links.empty()) {
        for (const PointSummaryRow& row : BuildPointSummary(m_links, m_services.login.custName)) {
            m_summary->AddRecord<RCCCM_Summary>(row);
        }
    }
    m_summary->Populate();
}

void VCMiniCCM::FillLevel(ReportGrid* grid, QLabel* count, int32_t parentCustId, int32_t level) {
    grid->RemoveAllRecords();
    std::vector<LevelGridRow> rows;
    // With no tree, or with parent 0 as when no level-1 row is focused, the grid empties, the
    // footer is all zeros and the count reads 0.
    if (m_tree && parentCustId != 0) {
        rows = m_tree->Rows(parentCustId, level);
    }
    for (const LevelGridRow& row : rows) {
        grid->AddRecord<RCCCM_Level>(row);
    }
    // The footer is rebuilt from the rows just shown and replaces the previous one.
    grid->SetFooterRecord(std::make_unique<RCCCM_Level>(ReferralTree::Footer(rows)));
    grid->Populate();
    count->setText(QString::number(rows.size()));
}

void VCMiniCCM::OnLevel1Selected() {
    // Null when nothing is focused or the focused record is not a member row, which passes 0 and
    // clears level 2.
    const auto* record = dynamic_cast<const RCCCM_Level*>(m_level1->GetFocusedRecord());
    FillLevel(m_level2, m_level2Count, record ? record->custId : 0, 2);
}

void VCMiniCCM::OpenRequestState() {
    // Modal; the points held are reread after it closes, so any request or cancel made there shows
    // on the page.
    VCMiniCCM_RequestState state(m_services, this);
    state.exec();
    RefreshPointsHeld();
}
