/*
 * Builds the modal export window: a grid of the group's companies with check cells, a period, an
 * output folder, a progress bar and a log. Export collects the checked companies into one
 * ACCmpXlsExport job and runs it on a one-thread pool. The job calls OnThreadStart, ReportProgress
 * and OnThreadEnd from the worker, and each of them posts its widget work as a queued call to the
 * UI thread. m_exporting spans from Submit to Ended. A close requested during an export sets
 * m_closePending, and Ended then stops the pool and closes the window.
 */
#include "VCPopCmpAdjustXLS.h"

#include "CompanyFills.h"
#include "CompanyLists.h"
#include "CpThreadPool.h"
#include "ExportProgress.h"
#include "LocalExportFiles.h"
#include "RCIdName.h"
#include "ReportColumn.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "SettlementDates.h"
#include "TrimBlanks.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// This flag is static, so the toggle state carries over to the next export window opened.
bool VCPopCmpAdjustXLS::s_selectAll = false;

namespace {
enum Column {
    kCheck = CompanyFills::kCheckColumn,
    kId = CompanyFills::kCompanyIdColumn,
    kName = CompanyFills::kCompanyNameColumn
};

QString DefaultBrowse(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}
} // namespace

// Without `files` the window creates and keeps its own LocalExportFiles, and m_files refers to it.
// Otherwise m_files refers to the caller's object, which the job also uses.
VCPopCmpAdjustXLS::VCPopCmpAdjustXLS(SettlementPageServices services, const CvOldDateTime& start,
                                     const CvOldDateTime& end, QWidget* parent, IFExportFiles* files)
    : QDialog(parent), m_services(services),
      m_ownFiles(files ? nullptr : std::make_unique<LocalExportFiles>()),
      m_files(files ? *files : *m_ownFiles), m_pool(std::make_unique<CpThreadPool>()),
      m_browse(DefaultBrowse) {
    setWindowTitle(QStringLiteral("기업정산 엑셀 출력"));
    setModal(true);
    // A single worker, so at most one export runs at a time.
    m_pool->Start(1);

    m_grid = new ReportGrid(this);
    m_grid->AddColumn(kCheck, QStringLiteral("선택"), 30);
    m_grid->AddColumn(kId, QStringLiteral("nCmpId"), 50).SetVisible(false);
    m_grid->AddColumn(kName, QStringLiteral("기업명"), 100);
    m_grid->SetAutoColumnSizing(true);
    m_grid->SetSortOrder({{kName, false}});
    CompanyFills::FillCompanyGrid(*m_grid, services.companyGroup, services.login);

    auto* period = new QGroupBox(QStringLiteral("기간"), this);
    m_start = new QDateEdit(period);
    m_end = new QDateEdit(period);
    SetupDayPicker(*m_start, ToQDate(start));
    SetupDayPicker(*m_end, ToQDate(end));
    auto* periodRow = new QHBoxLayout(period);
    periodRow->addWidget(m_start);
    periodRow->addWidget(new QLabel(QStringLiteral("부터"), period));
    periodRow->addWidget(m_end);
    periodRow->addWidget(new QLabel(QStringLiteral("까지"), period));

    auto* output = new QGroupBox(QStringLiteral("엑셀 출력 경로"), this);
    m_folder = new QLineEdit(output);
    m_folder->setReadOnly(true);
    m_browseButton = new QPushButton(QStringLiteral("엑셀파일이 저장될 폴더 경로"), output);
    auto* outputRow = new QHBoxLayout(output);
    outputRow->addWidget(m_folder, 1);
    outputRow->addWidget(m_browseButton);

    m_toggle = new QPushButton(QStringLiteral("전체 선택/해제"), this);
    m_export = new QPushButton(QStringLiteral("엑셀 출력"), this);
    m_close = new QPushButton(QStringLiteral("닫기"), this);
    m_progress = new QProgressBar(this);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_log = new QListWidget(this);

    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    left->addWidget(m_toggle);
    auto* right = new QVBoxLayout;
    right->addWidget(period);
    right->addWidget(output);
    right->addWidget(m_progress);
    right->addWidget(new QLabel(QStringLiteral("생성된 엑셀 파일"), this));
    right->addWidget(m_log, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    resize(720, 420);

    connect(m_toggle, &QPushButton::clicked, this, &VCPopCmpAdjustXLS::ToggleAll);
    connect(m_browseButton, &QPushButton::clicked, this, &VCPopCmpAdjustXLS::ChooseFolder);
    connect(m_export, &QPushButton::clicked, this, &VCPopCmpAdjustXLS::Export);
    connect(m_close, &QPushButton::clicked, this, &VCPopCmpAdjustXLS::reject);
    // A double-click flips that row's check and redraws.
    connect(m_grid, &ReportGrid::rowDoubleClicked, this, [this](int row) {
        if (ReportRecord* record = m_grid->GetRowRecord(row)) {
            ReportRecordItem* check = record->GetItem(kCheck);
            check->SetChecked(!check->IsChecked());
            m_grid->RedrawRows();
        }
    });
}

VCPopCmpAdjustXLS::~VCPopCmpAdjustXLS() {
    m_pool->Stop(); // the job reports to this window: it ends before the window goes
}

void VCPopCmpAdjustXLS::ToggleAll() {
    for (int i = 0; i < m_grid->GetRecordCount(); ++i) {
        // Every row is set to the opposite of s_selectAll, whatever its own check was. The first
        // press checks all rows and the next clears them.
        m_grid->GetRecord(i)->GetItem(kCheck)->SetChecked(!s_selectAll);
    }
    s_selectAll = !s_selectAll;
    m_grid->RedrawRows();
}

void VCPopCmpAdjustXLS::ChooseFolder() {
    // m_browse defaults to the folder dialog and starts at the current folder. A cancelled choice
    // comes back empty and keeps the old folder.
    const QString chosen = m_browse(this, QStringLiteral("엑셀 출력 폴더 선택"), m_folder->text());
    if (!chosen.isEmpty()) {
        m_folder->setText(chosen);
    }
}

void VCPopCmpAdjustXLS::Export() {
    const std::string folder = TrimBlanks(m_folder->text().toStdString());
    // Nothing happens with a blank folder or while a close is pending.
    if (folder.empty() || m_closePending) {
        return;
    }
    m_export->setEnabled(false);
    m_progress->setValue(0);
    m_log->clear();

    CvOldDateTime start = PickedDay(*m_start);
    const CvOldDateTime end = PickedDay(*m_end);
    // An inverted period becomes a single day on the end day, the same rule the settlement filter
    // uses.
    if (start > end) {
        start = end;
    }
    auto job = std::make_unique<ACCmpXlsExport>(m_services.sessions.Factory(), m_files, this, this);
    for (int i = 0; i < m_grid->GetRecordCount(); ++i) {
        const auto* record = dynamic_cast<const RCIdName*>(m_grid->GetRecord(i));
        if (record != nullptr && record->IsChecked()) {
            // Each checked company becomes one item with the same period. The job is submitted
            // even when no company is checked.
            job->AddItem({record->Entry().id, record->Entry().name, start, end});
        }
    }
    job->SetOutputFolder(folder);
    // If Submit fails, the unique pointer deletes the job, m_exporting stays false and the button
    // is enabled again.
    if (m_pool->Submit(job.get())) {
        job.release(); // the pool's now
        m_exporting = true;
    } else {
        m_export->setEnabled(true);
    }
}

void VCPopCmpAdjustXLS::OnThreadStart() {
    // Runs on the worker, so the buttons are disabled through a queued call before the first
    // progress report.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_export->setEnabled(false);
            m_close->setEnabled(false);
        },
        Qt::QueuedConnection);
    // The opening report has a total of 100 and index 0.
    ReportProgress(100, "엑셀출력 시작", 0);
}

void VCPopCmpAdjustXLS::OnThreadEnd() {
    QMetaObject::invokeMethod(
        this, [this] { Ended(); }, Qt::QueuedConnection);
}

void VCPopCmpAdjustXLS::ReportProgress(int32_t total, const std::string& text, int32_t index) {
    // The text is captured by value, so the posted call does not depend on the caller's string.
    QMetaObject::invokeMethod(
        this, [this, total, text, index] { ApplyProgress(total, text, index); }, Qt::QueuedConnection);
}

void VCPopCmpAdjustXLS::ApplyProgress(int32_t total, const std::string& text, int32_t index) {
    // ExportProgress::Of turns one report into a bar position and the log lines to add.
    const ExportProgress progress = ExportProgress::Of(total, text, index);
    m_progress->setValue(progress.position);
    for (const std::string& line : progress.lines) {
        m_log->addItem(QString::fromStdString(line));
    }
    if (m_log->count() > 0) {
        // Keeps the newest log line in view.
        m_log->scrollToItem(m_log->item(m_log->count() - 1), QAbstractItemView::PositionAtTop);
    }
}

void VCPopCmpAdjustXLS::Ended() {
    m_exporting = false;
    m_export->setEnabled(true);
    m_close->setEnabled(true);
    emit exportFinished();
    // Honours a close requested during the export. The pool is stopped, then QDialog::reject is
    // called directly, bypassing this class's reject and its idle check.
    if (m_closePending) {
        m_closePending = false;
        m_pool->Stop();
        QDialog::reject();
    }
}

bool VCPopCmpAdjustXLS::CloseWhenIdle() {
    // When idle, the pool is stopped now, so the window never closes with a worker still running.
    if (!m_exporting) {
        m_pool->Stop();
        return true;
    }
    // The export goes on to its end (the pool would wait for it anyway); the window stays responsive and
    // closes then.
    m_closePending = true;
    // Both buttons stay disabled until Ended runs.
    m_export->setEnabled(false);
    m_close->setEnabled(false);
    return false;
}

void VCPopCmpAdjustXLS::reject() {
    if (CloseWhenIdle()) {
        QDialog::reject();
    }
}

void VCPopCmpAdjustXLS::closeEvent(QCloseEvent* event) {
    if (CloseWhenIdle()) {
        QDialog::closeEvent(event);
    } else {
        // Ignoring the event keeps the window open until Ended closes it.
        event->ignore();
    }
}
