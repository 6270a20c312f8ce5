#pragma once

#include "SettlementPageServices.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard headers behind it and needs only the QDialog base
#include "ACCmpXlsExport.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>

class CpThreadPool;
class IFExportFiles;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class ReportGrid;

// "기업정산 엑셀 출력": the companies of the signed-in customer's group with tick boxes, a period and an
// output folder; "엑셀 출력" writes one settlement workbook per ticked company on the window's thread pool
// while the progress bar and the log follow it. The job's callbacks arrive on the pool's worker and reach
// the widgets only as queued calls. Closing the window while an export runs waits for its end without
// blocking the window.
// User-interface thread only (the CpThreadDelegate and IFExportReport calls come from the worker).
class VCPopCmpAdjustXLS : public QDialog, public CpThreadDelegate, public IFExportReport {
    Q_OBJECT
public:
    // `files` replaces the local file system (tests); the window's own is used when it is null.
    VCPopCmpAdjustXLS(SettlementPageServices services, const CvOldDateTime& start, const CvOldDateTime& end,
                      QWidget* parent = nullptr, IFExportFiles* files = nullptr);
    ~VCPopCmpAdjustXLS() override;

    // How the folder is chosen: (parent, title, starting folder) -> the folder, "" when cancelled.
    using FolderBrowser = std::function<QString(QWidget*, const QString&, const QString&)>;
    void SetFolderBrowser(FolderBrowser browser) { m_browse = std::move(browser); }

    // "전체 선택/해제", "엑셀파일이 저장될 폴더 경로", "엑셀 출력".
    void ToggleAll();
    void ChooseFolder();
    void Export();
    // Whether an export was submitted and has not ended yet.
    bool IsExporting() const { return m_exporting; }

    // The select-all toggle that every export window of the program shares.
    static bool SelectAllToggle() { return s_selectAll; }

    ReportGrid* CompanyGrid() const { return m_grid; }
    QDateEdit* StartPicker() const { return m_start; }
    QDateEdit* EndPicker() const { return m_end; }
    QLineEdit* FolderEdit() const { return m_folder; }
    QPushButton* FolderButton() const { return m_browseButton; }
    QPushButton* ToggleButton() const { return m_toggle; }
    QPushButton* ExportButton() const { return m_export; }
    QPushButton* CloseButton() const { return m_close; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QListWidget* Log() const { return m_log; }

    // Worker side.
    void OnThreadStart() override;
    void OnThreadEnd() override;
    void ReportProgress(int32_t total, const std::string& text, int32_t index) override;

signals:
    // After the end callback has reached the window.
    void exportFinished();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyProgress(int32_t total, const std::string& text, int32_t index);
    void Ended();
    // Whether the window may close now; otherwise it closes when the export ends.
    bool CloseWhenIdle();

    static bool s_selectAll;

    SettlementPageServices m_services;
    std::unique_ptr<IFExportFiles> m_ownFiles;
    IFExportFiles& m_files;
    std::unique_ptr<CpThreadPool> m_pool;
    FolderBrowser m_browse;
    bool m_exporting = false;
    bool m_closePending = false;

    ReportGrid* m_grid;
    QDateEdit* m_start;
    QDateEdit* m_end;
    QLineEdit* m_folder;
    QPushButton* m_browseButton;
    QPushButton* m_toggle;
    QPushButton* m_export;
    QPushButton* m_close;
    QProgressBar* m_progress;
    QListWidget* m_log;
};
