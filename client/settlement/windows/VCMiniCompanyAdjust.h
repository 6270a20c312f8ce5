#pragma once

#include "OrderSpecServices.h"
#include "SettlementPageServices.h"

#include <QWidget>

#include <memory>
#include <vector>

// Core types are declared only: moc cannot read the standard headers they need.
class CpThreadPool;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RCMiniAdjustItemTrustFooter;
class ReceiptStore;
class ReportGrid;
class SettlementSession;
class VCPopOrderSpecInfo;
struct SettlementEntry;
struct SettlementList;

// The company settlement page: the orders that a company of the signed-in customer's group settles on
// account in a period (sent, received or both, optionally of one department and section), each with its
// supply value, tax and total, and their sums in the footer. The query runs on the page's own session on a
// worker; the page stays responsive and fills the grid when the list arrives. "엑셀출력" opens the export
// window; a double-click opens the order in the detail window.
// User-interface thread only.
class VCMiniCompanyAdjust : public QWidget {
    Q_OBJECT
public:
    VCMiniCompanyAdjust(SettlementPageServices services, OrderSpecServices detail, QWidget* parent = nullptr);
    ~VCMiniCompanyAdjust() override;

    // The page keeps the order store of its detail window when it is handed one.
    void AdoptStore(std::unique_ptr<ReceiptStore> store);

    // "조회 하기": starts the query (nothing when one is running).
    void Query();
    bool IsQuerying() const { return m_querying; }
    // "엑셀출력": the export window, modally.
    void OpenExport();
    // The detail window for the row (as a double-click does).
    void OpenDetail(int row);

    const std::vector<SettlementEntry>& Entries() const { return *m_entries; }
    ReportGrid* Grid() const { return m_grid; }
    RCMiniAdjustItemTrustFooter* Footer() const { return m_footer; }
    QDateEdit* StartPicker() const { return m_start; }
    QDateEdit* EndPicker() const { return m_end; }
    QComboBox* CompanyCombo() const { return m_company; }
    QComboBox* DepartmentCombo() const { return m_department; }
    QComboBox* SectionCombo() const { return m_section; }
    QRadioButton* BothRadio() const { return m_both; }
    QRadioButton* SentRadio() const { return m_sent; }
    QRadioButton* ReceivedRadio() const { return m_received; }
    QPushButton* QueryButton() const { return m_query; }
    QPushButton* ExportButton() const { return m_export; }
    QLineEdit* FilterEdit() const { return m_filter; }
    QLabel* CountLabel() const { return m_count; }
    // "조회 실패: <reason>" after a query that could not read the list; empty otherwise.
    QLabel* StatusLabel() const { return m_status; }
    VCPopOrderSpecInfo* DetailWindow() const { return m_detail; }

signals:
    // After the grid was filled from a query (also an empty or failed one).
    void queryFinished();

private:
    void OnCompanyChosen();
    void OnDepartmentChosen();
    void OnQueryDone(bool ok, SettlementList& list);
    void EndQuery();

    SettlementPageServices m_services;
    std::unique_ptr<ReceiptStore> m_ownedStore;
    std::unique_ptr<SettlementSession> m_session;
    std::unique_ptr<CpThreadPool> m_pool;
    std::unique_ptr<std::vector<SettlementEntry>> m_entries;
    bool m_querying = false;

    QDateEdit* m_start;
    QDateEdit* m_end;
    QComboBox* m_company;
    QComboBox* m_department;
    QComboBox* m_section;
    QRadioButton* m_both;
    QRadioButton* m_sent;
    QRadioButton* m_received;
    QPushButton* m_query;
    QPushButton* m_export;
    QLineEdit* m_filter;
    QLabel* m_count;
    QLabel* m_status = nullptr;
    ReportGrid* m_grid;
    RCMiniAdjustItemTrustFooter* m_footer; // owned by the grid
    VCPopOrderSpecInfo* m_detail;
};
