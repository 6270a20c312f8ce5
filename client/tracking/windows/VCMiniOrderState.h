#pragma once

#include "OrderSpecServices.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class ICMiniCompanyGroup;
class IFClock;
class IFPageFrame;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReceiptStore;
class ReportGrid;
class SharedSessions;
class VCPopOrderSpecInfo;
struct LoginInfo;
struct OrderListEntry;

// What the order state page is handed: the shared sessions (the common one for the combo fills, their
// factory for the list query's own session), the clock for the pickers' first dates, the signed-in user
// and his company group, the messenger, and what its detail window needs. All outlive the page.
struct OrderStateServices {
    SharedSessions& sessions;
    const IFClock& clock;
    const LoginInfo& login;
    const ICMiniCompanyGroup& companyGroup;
    IFMessenger& messenger;
    OrderSpecServices spec;
    // Called on the worker before the list is read; tests hold a query there to close the page during it.
    std::function<void()> beforeRead{};
};

// "주문현황": the orders of a period that the customer sent, received or placed for others, or those of the
// companies, departments and sections of his company group; totals in the footer; a double-click opens the
// order in the detail window (created hidden with the page); the shown rows can be written to a CSV file.
// The list is read on a worker thread with a session of its own; the grid is filled when it returns.
// User-interface thread only (the worker only reads the database and posts its result back).
class VCMiniOrderState : public QWidget {
    Q_OBJECT
public:
    VCMiniOrderState(OrderStateServices services, QWidget* parent = nullptr);
    // As a page of the main frame: the order store on the frame's sessions, rider notices and fare-history
    // writer; a copied order goes into the order being entered and the New order page is shown.
    VCMiniOrderState(IFPageFrame& pages, QWidget* parent = nullptr);
    ~VCMiniOrderState() override;

    // Company mode when asked for and the customer belongs to a company, else personal mode.
    void SwitchMode(bool companyWanted);
    bool IsCompanyMode() const { return m_companyMode; }
    // "조회하기": the date check, then the list read off this thread. False when the check refused it or a
    // query is already running.
    bool Query();
    bool IsQuerying() const { return m_querying; }
    // Opens the order of a shown row in the detail window.
    void OpenDetail(int row);
    // Writes the shown rows (quick-find applied) as CSV with a byte order mark; false when the file cannot
    // be written.
    bool ExportCsv(const QString& path) const;
    // "내보내기": asks for the file, writes it and tells the outcome.
    void OpenExport();

    const std::vector<OrderListEntry>& Entries() const { return *m_entries; }
    QCheckBox* PersonalCheck() const { return m_personal; }
    QCheckBox* CompanyCheck() const { return m_company; }
    QRadioButton* SentRadio() const { return m_radios[0]; }
    QRadioButton* ReceivedRadio() const { return m_radios[1]; }
    QRadioButton* OthersRadio() const { return m_radios[2]; }
    QRadioButton* AllRadio() const { return m_radios[3]; }
    QComboBox* CompanyCombo() const { return m_companyCombo; }
    QComboBox* DepartmentCombo() const { return m_departmentCombo; }
    QComboBox* SectionCombo() const { return m_sectionCombo; }
    QDateTimeEdit* StartPicker() const { return m_start; }
    QDateTimeEdit* EndPicker() const { return m_end; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* ExportButton() const { return m_export; }
    QLineEdit* QuickFindEdit() const { return m_quickFind; }
    QLabel* CountLabel() const { return m_count; }
    // "조회 실패: <reason>" after a query that could not read the list; empty otherwise.
    QLabel* StatusLabel() const { return m_status; }
    ReportGrid* Grid() const { return m_grid; }
    VCPopOrderSpecInfo* DetailWindow() const { return m_detail; }

signals:
    // The grid was filled from a finished query.
    void queryFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    VCMiniOrderState(IFPageFrame& pages, std::unique_ptr<ReceiptStore> store, QWidget* parent);
    void Build();
    void SetupGrid();
    void OnCompanyChanged();
    void OnDepartmentChanged();
    void FillGrid(std::vector<OrderListEntry> entries);
    void ShowFailure(const std::string& reason);
    void EndQuery();
    void JoinWorker();

    OrderStateServices m_services;
    std::unique_ptr<ReceiptStore> m_ownStore; // the frame page's own store
    std::unique_ptr<std::vector<OrderListEntry>> m_entries;
    bool m_companyMode = false;
    bool m_querying = false;
    std::thread m_worker;

    QCheckBox* m_personal = nullptr;
    QCheckBox* m_company = nullptr;
    QRadioButton* m_radios[4] = {};
    QComboBox* m_companyCombo = nullptr;
    QComboBox* m_departmentCombo = nullptr;
    QComboBox* m_sectionCombo = nullptr;
    QDateTimeEdit* m_start = nullptr;
    QDateTimeEdit* m_end = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_export = nullptr;
    QLineEdit* m_quickFind = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_controls = nullptr;
    ReportGrid* m_grid = nullptr;
    VCPopOrderSpecInfo* m_detail = nullptr;
};
