/*
 * The order state page. It lets a customer list his orders of a period in personal mode, or a
 * company member list his group's orders in company mode. The list is read on a worker thread, and
 * the result comes back to the interface thread through a queued call that fills the grid or shows
 * the failure. m_querying and the override cursor bracket each query, and m_worker is joined
 * before a new one starts and before destruction. Each grid row keeps its index into m_entries,
 * which the CSV export reads in the grid's current row order. A double-click loads the row's order
 * into a detail window.
 */
#include "VCMiniOrderState.h"

#include "CInt96.h"
#include "CompanyFills.h"
#include "CompanyLists.h"
#include "CsvWriter.h"
#include "FrameServices.h"
#include "IFClock.h"
#include "IFMessenger.h"
#include "IFPageFrame.h"
#include "LoginInfo.h"
#include "OrderListQuery.h"
#include "OrderReceipt.h"
#include "PageCommands.h"
#include "RCMiniOrderState.h"
#include "ReadFailure.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "VCPopOrderSpecInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <fstream>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// An invalid value, or one with a negative year, becomes a fixed fallback moment, so the pickers
// always get a usable value.
QDateTime ToQDateTime(const CvOldDateTime& value) {
    if (value.GetStatus() != CvOldDateTime::valid || value.GetYear() < 0) {
        return QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    }
    return QDateTime(QDate(value.GetYear(), value.GetMonth(), value.GetDay()),
                     QTime(value.GetHour(), value.GetMinute(), value.GetSecond()));
}

// The time of day is copied too. CheckDates measures the full span with it, while the statement
// uses only the dates.
CvOldDateTime FromQDateTime(const QDateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    return CvOldDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

OrderSpecServices SpecForFrame(IFPageFrame& pages, ReceiptStore& store) {
    FrameServices& services = pages.Services();
    // The copy action holds the frame by reference, so the frame must outlive the detail window.
    // It does nothing when the frame refuses to replace the order being entered.
    return {store, services.messenger, services.reference.carTypes, [&pages](const OrderReceipt& order) {
                if (!pages.MayReplaceOrder()) {
                    return;
                }
                pages.Services().order = order;
                pages.AnnounceOrderReplaced();
                pages.ShowPage(PageCommand::NewOrder);
            }};
}

// The page owns this store. It is built from the frame's work and common sessions, clock, agents,
// fare history and riders.
std::unique_ptr<ReceiptStore> StoreForFrame(IFPageFrame& pages) {
    FrameServices& services = pages.Services();
    return std::make_unique<ReceiptStore>(services.sessions.WorkSession(), services.sessions.CommonSession(),
                                          services.clock, services.reference.agents, &pages.FareHistory(),
                                          pages.Riders());
}

OrderStateServices ServicesForFrame(IFPageFrame& pages, ReceiptStore& store) {
    FrameServices& services = pages.Services();
    return {services.sessions,     services.clock,     services.login,
            services.companyGroup, services.messenger, SpecForFrame(pages, store)};
}

} // namespace

VCMiniOrderState::VCMiniOrderState(OrderStateServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)),
      m_entries(std::make_unique<std::vector<OrderListEntry>>()) {
    Build();
}

// The store is made first so that the next constructor can hand a reference to it to the services
// before it is kept.
VCMiniOrderState::VCMiniOrderState(IFPageFrame& pages, QWidget* parent)
    : VCMiniOrderState(pages, StoreForFrame(pages), parent) {}

VCMiniOrderState::VCMiniOrderState(IFPageFrame& pages, std::unique_ptr<ReceiptStore> store, QWidget* parent)
    : VCMiniOrderState(ServicesForFrame(pages, *store), parent) {
    // Moving the unique_ptr keeps the same object, so the reference already inside the services
    // stays valid.
    m_ownStore = std::move(store);
}

VCMiniOrderState::~VCMiniOrderState() {
    // The worker is joined before members go away, since its lambda uses this page and the session
    // factory.
    JoinWorker();
    // A query still open at destruction never reaches EndQuery, so the wait cursor it pushed is
    // popped here.
    if (m_querying) {
        QApplication::restoreOverrideCursor();
    }
}

void VCMiniOrderState::JoinWorker() {
    // Joining is skipped when no thread was started or it was already joined, so it is called both
    // before a new query and from the completion.
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void VCMiniOrderState::Build() {
    m_controls = new QWidget(this);
    m_personal = new QCheckBox(QStringLiteral("개인 검색"), m_controls);
    m_company = new QCheckBox(QStringLiteral("기업 검색"), m_controls);
    auto* radios = new QButtonGroup(this);
    const char* captions[] = {"보냄", "받음", "기타", "전체"};
    // Radio index 0..3 is sent, received, others, all. Query maps the same indexes to its filter
    // array, so the two orders must stay the same.
    for (int i = 0; i < 4; ++i) {
        m_radios[i] = new QRadioButton(QString::fromUtf8(captions[i]), m_controls);
        radios->addButton(m_radios[i]);
    }
    m_companyCombo = new QComboBox(m_controls);
    m_departmentCombo = new QComboBox(m_controls);
    m_sectionCombo = new QComboBox(m_controls);
    for (QComboBox* combo : {m_companyCombo, m_departmentCombo, m_sectionCombo}) {
        combo->setMinimumWidth(120);
    }
    m_start = new QDateTimeEdit(m_controls);
    m_end = new QDateTimeEdit(m_controls);
    // Both pickers start at the clock's current moment, so a first query covers today only.
    const QDateTime now = ToQDateTime(m_services.clock.Now());
    for (QDateTimeEdit* picker : {m_start, m_end}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        picker->setDateTime(now);
    }
    m_query = new QPushButton(QStringLiteral("조회하기"), m_controls);
    m_export = new QPushButton(QStringLiteral("내보내기"), m_controls);
    m_quickFind = new QLineEdit(m_controls);
    m_count = new QLabel(m_controls);
    m_status = new QLabel(m_controls);

    auto* layout = new QGridLayout(m_controls);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* personalRow = new QHBoxLayout;
    personalRow->addWidget(m_personal);
    for (QRadioButton* radio : m_radios) {
        personalRow->addWidget(radio);
    }
    personalRow->addStretch(1);
    auto* companyRow = new QHBoxLayout;
    companyRow->addWidget(m_company);
    companyRow->addWidget(new QLabel(QStringLiteral("기업"), m_controls));
    companyRow->addWidget(m_companyCombo);
    companyRow->addWidget(new QLabel(QStringLiteral("부서"), m_controls));
    companyRow->addWidget(m_departmentCombo);
    companyRow->addWidget(new QLabel(QStringLiteral("위치"), m_controls));
    companyRow->addWidget(m_sectionCombo);
    companyRow->addStretch(1);
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(new QLabel(QStringLiteral("기간"), m_controls));
    periodRow->addWidget(m_start);
    periodRow->addWidget(new QLabel(QStringLiteral("~"), m_controls));
    periodRow->addWidget(m_end);
    periodRow->addWidget(m_query);
    periodRow->addStretch(1);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(QStringLiteral("조회결과 내 빠른찾기"), m_controls));
    findRow->addWidget(m_quickFind, 1);
    findRow->addWidget(new QLabel(QStringLiteral("조회 결과"), m_controls));
    findRow->addWidget(m_count);
    findRow->addWidget(m_status);
    findRow->addWidget(m_export);
    layout->addLayout(personalRow, 0, 0);
    layout->addLayout(companyRow, 1, 0);
    layout->addLayout(periodRow, 2, 0);
    layout->addLayout(findRow, 3, 0);

    m_grid = new ReportGrid(this);
    SetupGrid();

    // Created hidden with the page; a double-click loads an order into it.
    m_detail = new VCPopOrderSpecInfo(m_services.spec, this);

    connect(m_personal, &QCheckBox::clicked, this, [this] { SwitchMode(false); });
    connect(m_company, &QCheckBox::clicked, this, [this] { SwitchMode(true); });
    connect(m_companyCombo, &QComboBox::activated, this, [this] { OnCompanyChanged(); });
    connect(m_departmentCombo, &QComboBox::activated, this, [this] { OnDepartmentChanged(); });
    connect(m_query, &QPushButton::clicked, this, [this] { Query(); });
    connect(m_export, &QPushButton::clicked, this, &VCMiniOrderState::OpenExport);
    connect(m_grid, &ReportGrid::rowDoubleClicked, this, &VCMiniOrderState::OpenDetail);

    // Creation: "전체", company mode asked for, the company combo with "기업전체" first, no rows yet.
    m_radios[3]->setChecked(true);
    // Company mode is asked for, but SwitchMode drops back to personal mode for a customer who is
    // not a company member.
    SwitchMode(true);
    CompanyFills::FillCompanyCombo(*m_companyCombo, m_services.companyGroup, m_services.login, true);
    // Filling the department and section combos here lets the first query read valid ids from all
    // three combos.
    OnCompanyChanged();
    m_count->setText(Q(OrderListQuery::ResultCountText(0)));
}

void VCMiniOrderState::SetupGrid() {
    ReportGrid& grid = *m_grid;
    struct Column {
        int id;
        const char* caption;
        int width;
        bool shown;
        Qt::Alignment alignment;
    };
    // Each id is also the cell index in RCMiniOrderState. Receipt id and the phone columns are
    // hidden but still sortable, so they can serve as sort keys.
    const Column columns[] = {
        {kColReceiptId, "ReceiptID", 50, false, Qt::AlignLeft},
        {kColOrderTime, "주문시각", 90, true, Qt::AlignHCenter},
        {kColInvoice, "송장", 80, true, Qt::AlignHCenter},
        {kColSender, "보낸고객", 100, true, Qt::AlignLeft},
        {kColSenderPhone, "휴대전화", 80, false, Qt::AlignLeft},
        {kColReceiver, "받는고객", 100, true, Qt::AlignLeft},
        {kColReceiverPhone, "휴대전화", 80, false, Qt::AlignLeft},
        {kColStart, "출발지", 80, true, Qt::AlignLeft},
        {kColDestination, "도착지", 80, true, Qt::AlignLeft},
        {kColTotalCost, "총요금", 80, true, Qt::AlignRight},
    };
    for (const Column& c : columns) {
        grid.AddColumn(c.id, QString::fromUtf8(c.caption), c.width, true)
            .SetVisible(c.shown)
            .SetSortable(true)
            .SetEditable(false)
            .SetAlignment(c.alignment | Qt::AlignVCenter);
    }
    grid.ShowHeader(true);
    grid.ShowFooter(true);
    // The empty footer keeps the footer row's cells present before any query.
    grid.SetFooterRecord(std::make_unique<RCMiniOrderState>());
    grid.SetMultilineRows(true);
    // The invoice cells let quick-find match an invoice with or without its dashes.
    m_quickFind->setPlaceholderText(QStringLiteral("조회결과 내 빠른찾기"));
    grid.SetFilterEdit(m_quickFind);
}

void VCMiniOrderState::SwitchMode(bool companyWanted) {
    // Checking membership on every switch keeps the company checkbox disabled for non-members,
    // whichever box was clicked.
    const bool possible = m_services.login.IsCompanyMember();
    m_company->setEnabled(possible);
    m_companyMode = possible && companyWanted;
    // The two checkboxes are set together, so exactly one of them is checked. The radios and
    // combos are enabled only for the mode in force.
    m_personal->setChecked(!m_companyMode);
    m_company->setChecked(m_companyMode);
    for (QRadioButton* radio : m_radios) {
        radio->setEnabled(!m_companyMode);
    }
    for (QComboBox* combo : {m_companyCombo, m_departmentCombo, m_sectionCombo}) {
        combo->setEnabled(m_companyMode);
    }
}

void VCMiniOrderState::OnCompanyChanged() {
    // The combos are refilled synchronously on the interface thread through the common session. A
    // company change cascades to its departments and then to their sections.
    DBSession& common = m_services.sessions.CommonSession();
    CompanyFills::FillDepartmentCombo(*m_departmentCombo, common, CompanyFills::SelectedId(*m_companyCombo));
    OnDepartmentChanged();
}

void VCMiniOrderState::OnDepartmentChanged() {
    DBSession& common = m_services.sessions.CommonSession();
    CompanyFills::FillSectionCombo(*m_sectionCombo, common, CompanyFills::SelectedId(*m_departmentCombo));
}

bool VCMiniOrderState::Query() {
    // A second click while a read is pending is ignored; false also reports a date check that
    // failed.
    if (m_querying) {
        return false;
    }
    using namespace OrderListQuery;
    Criteria criteria;
    criteria.start = FromQDateTime(m_start->dateTime());
    criteria.end = FromQDateTime(m_end->dateTime());
    // A bad range only shows the notice. The busy state is not entered, so there is nothing to
    // undo.
    const DateCheck check = CheckDates(criteria.start, criteria.end);
    if (check != DateCheck::Ok) {
        m_services.messenger.Info(Q(DateCheckInstruction(check)), Q(DateCheckContent(check)));
        return false;
    }
    // The company ids and the group list are gathered in both modes; BuildSql uses them only when
    // companyMode is set.
    criteria.companyMode = m_companyMode;
    criteria.companyId = CompanyFills::SelectedId(*m_companyCombo);
    criteria.departmentId = CompanyFills::SelectedId(*m_departmentCombo);
    criteria.sectionId = CompanyFills::SelectedId(*m_sectionCombo);
    criteria.groupCompanies =
        CompanyLists::CompanyIds(m_services.companyGroup, CompanyFills::OwnCompany(m_services.login));

    m_query->setText(QStringLiteral("조회중"));
    m_query->setDown(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_querying = true;

    criteria.customerId = CustomerIdOf(m_services.login.custId);
    const PersonalFilter filters[] = {PersonalFilter::Sent, PersonalFilter::Received, PersonalFilter::Others,
                                      PersonalFilter::All};
    criteria.filter = PersonalFilter::None;
    // The first checked radio decides. With none checked the filter stays None, and only the
    // period limits the rows.
    for (int i = 0; i < 4; ++i) {
        if (m_radios[i]->isChecked()) {
            criteria.filter = filters[i];
            break;
        }
    }

    // Assigning to a std::thread that can still be joined would terminate the program, so any
    // earlier worker is joined first.
    JoinWorker();
    const SessionFactory& factory = m_services.sessions.Factory();
    // The criteria and the beforeRead hook are copied into the thread, but the factory is taken by
    // reference and must outlive the read. The hook runs on the worker thread before the query.
    m_worker = std::thread([this, &factory, criteria, beforeRead = m_services.beforeRead] {
        if (beforeRead) {
            beforeRead();
        }
        // The results are held in shared pointers so that the copyable queued lambda can carry
        // them back to the interface thread.
        auto entries = std::make_shared<std::vector<OrderListEntry>>();
        auto failure = std::make_shared<std::string>();
        const bool ok = OrderListQuery::Query(factory, criteria, *entries, failure.get());
        // The completion is queued to this object and runs on its thread. It first joins the
        // worker, which has already posted this call and is only finishing.
        QMetaObject::invokeMethod(
            this,
            [this, ok, entries, failure] {
                JoinWorker();
                if (ok) {
                    FillGrid(std::move(*entries));
                } else {
                    ShowFailure(*failure);
                }
            },
            Qt::QueuedConnection);
    });
    return true;
}

void VCMiniOrderState::EndQuery() {
    // Undoes exactly what Query set up before starting the worker, then signals listeners that the
    // query is over.
    QApplication::restoreOverrideCursor();
    m_query->setText(QStringLiteral("조회하기"));
    m_query->setDown(false);
    m_querying = false;
    emit queryFinished();
}

void VCMiniOrderState::ShowFailure(const std::string& reason) {
    // The rows of the last query stay: an empty list would read as "no orders".
    m_status->setText(Q(ReadFailure::PageText(reason)));
    EndQuery();
}

void VCMiniOrderState::FillGrid(std::vector<OrderListEntry> entries) {
    m_status->clear();
    *m_entries = std::move(entries);
    const std::vector<OrderListEntry>& list = *m_entries;

    ReportGrid& grid = *m_grid;
    grid.RemoveAllRecords();
    for (size_t i = 0; i < list.size(); ++i) {
        grid.AddRecord<RCMiniOrderState>(list[i], static_cast<int>(i));
    }
    const OrderListQuery::Totals totals = OrderListQuery::TotalsOf(list);
    // The 64-bit sum is widened into the footer's cost cell, and the count goes under the invoice
    // column.
    grid.SetFooterRecord(std::make_unique<RCMiniOrderState>(totals.count, CInt96(totals.totalCost)));
    // The keys are the same ones SortAsShown uses: order time, then sender, sender phone, receiver
    // and receiver phone.
    grid.SetSortOrder({{kColOrderTime, true},
                       {kColSender, false},
                       {kColSenderPhone, false},
                       {kColReceiver, false},
                       {kColReceiverPhone, false}});
    grid.Populate();
    m_count->setText(Q(OrderListQuery::ResultCountText(totals.count)));
    EndQuery();
}

void VCMiniOrderState::OpenDetail(int row) {
    // Rows that are not order state records, or a row without a record, are ignored.
    const auto* record = dynamic_cast<const RCMiniOrderState*>(m_grid->GetRowRecord(row));
    if (!record) {
        return;
    }
    // A failed load hides any earlier order, so the window never shows stale data beside the
    // message.
    if (m_detail->Load(record->ReceiptId())) {
        // Hidden and shown again, so that it comes to the front and refreshes.
        m_detail->hide();
        m_detail->show();
        m_detail->raise();
        m_detail->activateWindow();
    } else {
        m_detail->hide();
        m_services.messenger.Ok(QStringLiteral("선택한 주문 정보를 읽을 수 없습니다."));
    }
}

bool VCMiniOrderState::ExportCsv(const QString& path) const {
    // Binary mode with truncation replaces an existing file and writes the writer's bytes
    // unchanged.
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    CsvWriter csv(out, true);
    csv.Write(OrderListQuery::ExportHeader());
    // Rows are taken in the grid's current order. An index outside the kept entries is skipped,
    // not read.
    for (int row = 0; row < m_grid->GetRowCount(); ++row) {
        const auto* record = dynamic_cast<const RCMiniOrderState*>(m_grid->GetRowRecord(row));
        if (record && record->EntryIndex() >= 0 &&
            record->EntryIndex() < static_cast<int>(m_entries->size())) {
            csv.Write(OrderListQuery::ExportFields((*m_entries)[static_cast<size_t>(record->EntryIndex())]));
        }
    }
    // The flush runs before the stream state is checked, so a write that failed only while
    // flushing is still reported as false.
    out.flush();
    return static_cast<bool>(out);
}

void VCMiniOrderState::OpenExport() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("내보내기"), QStringLiteral("주문현황.csv"), QStringLiteral("CSV (*.csv)"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (path.isEmpty()) {
        return;
    }
    if (ExportCsv(path)) {
        m_services.messenger.Info(
            QStringLiteral("내보내기 완료"),
            QStringLiteral("%1 건을 저장했습니다.\n%2").arg(m_grid->GetRowCount()).arg(path));
    } else {
        m_services.messenger.Warning(QStringLiteral("내보내기 실패"),
                                     QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(path));
    }
}

void VCMiniOrderState::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The controls take a fixed 120-pixel band at the top. At a width of 800 both parts are 780
    // wide, and max keeps the sizes at 0 or more in a tiny window.
    m_controls->setGeometry(10, 5, std::max(0, width() - 20), 120);
    // The grid starts 10 pixels below the controls and leaves a 20-pixel margin at the bottom.
    m_grid->setGeometry(10, 130, std::max(0, width() - 20), std::max(0, height() - 150));
    m_grid->update();
}
