#pragma once

#include "CompanyInfoService.h"
#include "MessengerPrompt.h"

#include <QWidget>

#include <string>

class CompanyRecordCache;
class IFClock;
class IFMessenger;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class ReportGrid;
class SharedSessions;
struct LoginInfo;

// The company information page: the company the signed-in customer belongs to (as the database has it
// now), the company search with a move into the chosen company or out of his own, and the company's
// public phone book. Refreshed whenever it is shown and after every change.
// User-interface thread only.
class VCMiniCMPInfo : public QWidget {
    Q_OBJECT
public:
    VCMiniCMPInfo(SharedSessions& sessions, const IFClock& clock, CompanyRecordCache& companies,
                  const LoginInfo& login, IFMessenger& messenger, const std::string& callCentreTelephone,
                  QWidget* parent = nullptr);

    QLabel* CompanyNameLabel() const { return m_companyName; }
    QLabel* PermitNoLabel() const { return m_permitNo; }
    QLineEdit* SearchEdit() const { return m_searchText; }
    QLineEdit* QuickFindEdit() const { return m_quickFind; }
    QLineEdit* NewPhoneEdit() const { return m_newPhone; }
    ReportGrid* SearchGrid() const { return m_searchGrid; }
    ReportGrid* PhoneGrid() const { return m_phoneGrid; }
    QTextEdit* Description() const { return m_description; }
    QPushButton* SearchButton() const { return m_search; }
    QPushButton* MoveButton() const { return m_move; }
    QPushButton* LeaveButton() const { return m_leave; }
    QPushButton* AddPhoneButton() const { return m_addPhone; }
    QPushButton* RemovePhoneButton() const { return m_removePhone; }

    void Refresh();
    void Search();
    void MoveToSelected();
    void Leave();
    void AddPhone();
    void RemoveSelectedPhone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildCompanyFrame();
    QWidget* BuildSearchFrame();
    QWidget* BuildPhoneFrame();
    int32_t CustomerNumber() const;

    const LoginInfo& m_login;
    MessengerPrompt m_prompt;
    CompanyInfoService m_service;
    CompanyInfoService::State m_state;
    QLabel* m_companyName = nullptr;
    QLabel* m_permitNo = nullptr;
    QPushButton* m_move = nullptr;
    QPushButton* m_leave = nullptr;
    QLineEdit* m_searchText = nullptr;
    QPushButton* m_search = nullptr;
    QLineEdit* m_quickFind = nullptr;
    ReportGrid* m_searchGrid = nullptr;
    ReportGrid* m_phoneGrid = nullptr;
    QLineEdit* m_newPhone = nullptr;
    QPushButton* m_addPhone = nullptr;
    QPushButton* m_removePhone = nullptr;
    QTextEdit* m_description = nullptr;
};
