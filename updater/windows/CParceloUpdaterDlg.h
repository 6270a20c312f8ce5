#pragma once

#include "IFUpdaterSystem.h"
#include "IFUpdaterView.h"
#include "Updater.h"
#include "UpdaterSettings.h"

#include <QDialog>

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;

// The updater's window: title with the call centre's number, status line and progress bar. When first
// shown it logs in and hands the update to the worker thread, which reaches the widgets only through
// queued calls (message boxes through blocking ones). The user cannot close it while the update runs;
// the update closes it, and its destruction waits for the worker.
// Threads: user-interface thread, except the IFUpdaterView calls, which any thread may make.
class CParceloUpdaterDlg : public QDialog, public IFUpdaterView {
    Q_OBJECT
public:
    CParceloUpdaterDlg(const std::string& installFolder, const UpdaterSettings& settings,
                       IFUpdaterSystem& system, QWidget* parent = nullptr);
    ~CParceloUpdaterDlg() override;

    static QString TitleFor(const std::string& telephone);

    void SetProgressRange(int lower, int upper) override;
    void SetProgress(int position) override;
    void SetStatus(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    void CloseDialog() override;

    QLabel* StatusLabel() const { return m_status; }
    QProgressBar* ProgressBar() const { return m_progress; }
    const Updater& Work() const { return *m_updater; }

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowMessageHere(const QString& text);

    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    std::unique_ptr<Updater> m_updater;
    bool m_started = false;
    std::atomic<bool> m_closeAllowed{false};
};
