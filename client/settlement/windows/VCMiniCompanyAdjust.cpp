/*
 * Builds the settlement page and runs its query. The constructor lays out the conditions, the grid
 * with its footer and a hidden detail window, then fills the company combo, which cascades into
 * the department and section combos. Query builds a filter from the widgets and hands an
 * ACSettlementQuery on the page's own session to a one-thread pool. The answer is posted back to
 * the UI thread into OnQueryDone, which rebuilds the grid rows and footer sums; EndQuery then
 * resets the button and cursor. m_querying stays true from Query until EndQuery and turns away a
 * second query.
 */
#include "VCMiniCompanyAdjust.h"

#include "ACSettlementQuery.h"
#include "CompanyFills.h"
#include "CompanyLists.h"
#include "CpThreadPool.h"
#include "IFClock.h"
#include "IFMessenger.h"
#include "RCMiniAdjustItemTrust.h"
#include "ReadFailure.h"
#include "ReceiptStore.h"
#include "ReportColumn.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "SettlementDates.h"
#include "VCPopCmpAdjustXLS.h"
#include "VCPopOrderSpecInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char* const kQueryText = "조회 하기";
const char* const kQueryingText = "조회중";
const char* const kDetailFailure = "선택한 주문 정보를 읽을 수 없습니다.";
} // namespace

VCMiniCompanyAdjust::VCMiniCompanyAdjust(SettlementPageServices services, OrderSpecServices detail,
                                         QWidget* parent)
    : QWidget(parent), m_services(services),
      m_session(std::make_unique<SettlementSession>(services.sessions.Factory(), services.beforeRead)),
      m_pool(std::make_unique<CpThreadPool>()), m_entries(std::make_unique<std::vector<SettlementEntry>>()) {
    // A single worker thread, so jobs on m_session never run side by side.
    m_pool->Start(1);

    auto* conditions = new QGroupBox(QStringLiteral("검색 조건"), this);
    const CvOldDateTime now = services.clock.Now();
    m_start = new QDateEdit(conditions);
    m_end = new QDateEdit(conditions);
    // The default period runs from the first day of the clock's current month to today.
    SetupDayPicker(*m_start, QDate(now.GetYear(), now.GetMonth(), 1));
    SetupDayPicker(*m_end, ToQDate(now));
    m_company = new QComboBox(conditions);
    m_department = new QComboBox(conditions);
    m_section = new QComboBox(conditions);
    m_both = new QRadioButton(QStringLiteral("전체"), conditions);
    m_sent = new QRadioButton(QStringLiteral("보냄"), conditions);
    m_received = new QRadioButton(QStringLiteral("받음"), conditions);
    m_both->setChecked(true);
    m_query = new QPushButton(QString::fromUtf8(kQueryText), conditions);
    m_export = new QPushButton(QStringLiteral("엑셀출력"), conditions);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("기간"), conditions));
    period->addWidget(m_start);
    period->addWidget(new QLabel(QStringLiteral("~"), conditions));
    period->addWidget(m_end);
    period->addWidget(new QLabel(QStringLiteral("까지"), conditions));
    period->addSpacing(16);
    period->addWidget(new QLabel(QStringLiteral("기업 :"), conditions));
    period->addWidget(m_company, 1);
    period->addWidget(m_department, 1);
    period->addWidget(m_section, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_both);
    choice->addWidget(m_sent);
    choice->addWidget(m_received);
    choice->addStretch(1);
    choice->addWidget(m_query);
    choice->addWidget(m_export);
    auto* conditionLayout = new QVBoxLayout(conditions);
    conditionLayout->addLayout(period);
    conditionLayout->addLayout(choice);

    m_filter = new QLineEdit(this);
    m_count = new QLabel(QStringLiteral("0"), this);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(new QLabel(QStringLiteral("조회 결과 내 검색 :"), this));
    resultRow->addWidget(m_filter, 1);
    resultRow->addSpacing(16);
    resultRow->addWidget(new QLabel(QStringLiteral("조회결과 :"), this));
    resultRow->addWidget(m_count);
    m_status = new QLabel(this);
    resultRow->addWidget(m_status);

    m_grid = new ReportGrid(this);
    using C = RCMiniAdjustItemTrust;
    // This hidden column carries the receipt id that OpenDetail reads back.
    m_grid->AddColumn(C::kOrderId, QStringLiteral("OrderID"), 50).SetVisible(false);
    m_grid->AddColumn(C::kDay, QStringLiteral("거래일"), 100);
    m_grid->AddColumn(C::kInvoice, QStringLiteral("송장번호"), 120);
    m_grid->AddColumn(C::kFrom, QStringLiteral("출발지"), 60);
    m_grid->AddColumn(C::kTo, QStringLiteral("도착지"), 60);
    for (auto [id, caption] : {std::pair{C::kSupply, "공급가액"}, {C::kTax, "세액"}, {C::kTotal, "총가격"}}) {
        m_grid->AddColumn(id, QString::fromUtf8(caption), 60).SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_grid->AddColumn(C::kComment, QStringLiteral("참고사항"), 300);
    m_grid->SetAutoColumnSizing(true);
    m_grid->ShowHeader(true);
    m_grid->ShowFooter(true);
    auto footer = std::make_unique<RCMiniAdjustItemTrustFooter>();
    m_footer = footer.get();
    m_grid->SetFooterRecord(std::move(footer));
    m_grid->SetFilterEdit(m_filter);
    // Rows sort by day, invoice, start and destination, each with the flag false. OnQueryDone
    // applies the same order again.
    m_grid->SetSortOrder({{C::kDay, false}, {C::kInvoice, false}, {C::kFrom, false}, {C::kTo, false}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(conditions);
    layout->addLayout(resultRow);
    layout->addWidget(m_grid, 1);

    m_detail = new VCPopOrderSpecInfo(std::move(detail), this);
    m_detail->hide();

    CompanyFills::FillCompanyCombo(*m_company, services.companyGroup, services.login, false);
    // Called once here so the department and section combos match the first company before the
    // user picks anything. It refills sections through OnDepartmentChosen.
    OnCompanyChosen();

    connect(m_company, &QComboBox::activated, this, &VCMiniCompanyAdjust::OnCompanyChosen);
    connect(m_department, &QComboBox::activated, this, &VCMiniCompanyAdjust::OnDepartmentChosen);
    connect(m_query, &QPushButton::clicked, this, &VCMiniCompanyAdjust::Query);
    connect(m_export, &QPushButton::clicked, this, &VCMiniCompanyAdjust::OpenExport);
    connect(m_grid, &ReportGrid::rowDoubleClicked, this, &VCMiniCompanyAdjust::OpenDetail);
}

VCMiniCompanyAdjust::~VCMiniCompanyAdjust() {
    m_pool->Stop(); // a running query ends first; its answer is never delivered
    // EndQuery never runs for a query stopped here, so the wait cursor pushed by Query has to be
    // popped here.
    if (m_querying) {
        QApplication::restoreOverrideCursor();
    }
    // m_ownedStore is destroyed after this body but before QWidget's destructor deletes child
    // widgets. Without this line the detail window would outlive the store.
    delete m_detail; // before the store it reads with
    m_detail = nullptr;
}

void VCMiniCompanyAdjust::AdoptStore(std::unique_ptr<ReceiptStore> store) {
    m_ownedStore = std::move(store);
}

void VCMiniCompanyAdjust::OnCompanyChosen() {
    // The refill runs synchronously on the common session in the UI thread, then the sections
    // follow the new department choice.
    CompanyFills::FillDepartmentCombo(*m_department, m_services.sessions.CommonSession(),
                                      CompanyFills::SelectedId(*m_company));
    OnDepartmentChosen();
}

void VCMiniCompanyAdjust::OnDepartmentChosen() {
    CompanyFills::FillSectionCombo(*m_section, m_services.sessions.CommonSession(),
                                   CompanyFills::SelectedId(*m_department));
}

void VCMiniCompanyAdjust::Query() {
    if (m_querying) {
        return;
    }
    // The flag is set and the button disabled before the job exists, so a click during the query
    // returns at the top.
    m_querying = true;
    m_query->setEnabled(false);
    m_query->setText(QString::fromUtf8(kQueryingText));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    SettlementFilter filter;
    filter.start = PickedDay(*m_start);
    filter.end = PickedDay(*m_end);
    // Corrected on the UI thread, so the worker never gets a start after the end. For example, a
    // start picked after the end gives a one-day period on the end day.
    filter.CorrectPeriod();
    // Received is the fallback when neither Both nor Sent is checked.
    filter.direction = m_both->isChecked()   ? SettlementDirection::Both
                       : m_sent->isChecked() ? SettlementDirection::Sent
                                             : SettlementDirection::Received;
    filter.companyId = CompanyFills::SelectedId(*m_company);
    filter.departmentId = CompanyFills::SelectedId(*m_department);
    filter.sectionId = CompanyFills::SelectedId(*m_section);
    // These group companies limit the rows when the chosen company id is 0.
    filter.groupCompanies =
        CompanyLists::CompanyIds(m_services.companyGroup, CompanyFills::OwnCompany(m_services.login));

    // The answer comes on the worker; it reaches the page as a queued call (the pool is stopped before the
    // page goes away, so the page is there when it is posted).
    auto* job = new ACSettlementQuery(*m_session, filter, [this](bool ok, SettlementList list) {
        // The list moves into a shared pointer so the posted call carries it without copying the
        // entries.
        auto shared = std::make_shared<SettlementList>(std::move(list));
        QMetaObject::invokeMethod(
            this, [this, ok, shared] { OnQueryDone(ok, *shared); }, Qt::QueuedConnection);
    });
    // If the pool refuses the job, the job is deleted here and the failure path runs at once. Its
    // empty failure text shows as ReadFailure::kRefused.
    if (!m_pool->Submit(job)) {
        delete job;
        SettlementList none;
        OnQueryDone(false, none);
    }
}

void VCMiniCompanyAdjust::OnQueryDone(bool ok, SettlementList& list) {
    if (!ok) {
        // The rows of the last query stay: an empty list with zero sums would read as "nothing to settle".
        m_status->setText(QString::fromStdString(
            ReadFailure::PageText(list.failure.empty() ? ReadFailure::kRefused : list.failure)));
        EndQuery();
        return;
    }
    m_status->clear();
    // Old records are dropped before m_entries is replaced.
    m_grid->RemoveAllRecords();
    *m_entries = std::move(list.entries);
    for (const SettlementEntry& entry : *m_entries) {
        m_grid->AddRecord<RCMiniAdjustItemTrust>(entry);
    }
    // The footer sums are recomputed from the new entries, not taken from list.sums.
    m_footer->SetSums(SettlementSums::Of(*m_entries));
    m_grid->UpdateFooter();
    using C = RCMiniAdjustItemTrust;
    // The sort is reapplied so new rows come out in the same order as at construction.
    m_grid->SetSortOrder({{C::kDay, false}, {C::kInvoice, false}, {C::kFrom, false}, {C::kTo, false}});
    m_grid->Populate();
    // The label shows the grid's row count after Populate, not the entry count.
    m_count->setText(QString::number(m_grid->GetRowCount()));
    EndQuery();
}

void VCMiniCompanyAdjust::EndQuery() {
    QApplication::restoreOverrideCursor();
    m_query->setText(QString::fromUtf8(kQueryText));
    m_query->setEnabled(true);
    m_querying = false;
    // Emitted on both the success and the failure path.
    emit queryFinished();
}

void VCMiniCompanyAdjust::OpenExport() {
    // Runs modally. The picked days are passed as they stand, and the export window corrects an
    // inverted period itself.
    VCPopCmpAdjustXLS window(m_services, PickedDay(*m_start), PickedDay(*m_end), this);
    window.exec();
}

void VCMiniCompanyAdjust::OpenDetail(int row) {
    // The cast gives null for any row record that is not an entry row, and nothing happens then.
    const auto* record = dynamic_cast<const RCMiniAdjustItemTrust*>(m_grid->GetRowRecord(row));
    if (record == nullptr) {
        return;
    }
    if (m_detail->Load(record->ReceiptId())) {
        // Hiding before showing brings an already open detail window up again with the newly
        // loaded order.
        m_detail->hide();
        m_detail->show();
        m_detail->Refresh();
    } else {
        // On failure the window is hidden so it does not keep showing the previous order, and the
        // messenger reports the failure.
        m_detail->hide();
        m_services.messenger.Ok(QString::fromUtf8(kDetailFailure));
    }
}
