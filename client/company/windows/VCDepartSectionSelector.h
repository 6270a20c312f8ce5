#pragma once

#include <QDialog>

class DBSession;
class QPushButton;
class ReportGrid;
struct LoginInfo;

// "기업 부서/위치 선택": the chooser a member without an ordering department and section meets before the
// New order page. Choosing sets them in the signed-in user record and closes with OK; "기업부서/위치 관리"
// also closes with OK, asking the caller to open the departments and locations page instead.
// User-interface thread only.
class VCDepartSectionSelector : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kChooseText = "부서와 위치 선택을 했습니다.    주문을 시작합니다.";
    static constexpr const char* kManageText = "기업부서/위치 관리";

    VCDepartSectionSelector(DBSession& common, LoginInfo& login, QWidget* parent = nullptr);

    ReportGrid* DepartmentGrid() const { return m_departments; }
    ReportGrid* SectionGrid() const { return m_sections; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* ManageButton() const { return m_manage; }
    // True when the window ended asking for the management page.
    bool ManageRequested() const { return m_manageRequested; }

private:
    void OnDepartmentChanged();
    void Choose();

    DBSession& m_common;
    LoginInfo& m_login;
    ReportGrid* m_departments;
    ReportGrid* m_sections;
    QPushButton* m_choose;
    QPushButton* m_manage;
    bool m_manageRequested = false;
};
