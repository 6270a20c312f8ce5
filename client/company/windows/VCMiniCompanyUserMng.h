#pragma once

#include "DepartSectionEditor.h"
#include "ListEntry.h"
#include "MessengerPrompt.h"

#include <QWidget>

class DBSession;
class IFMessenger;
class QLineEdit;
class QPushButton;
class ReportGrid;
struct LoginInfo;

// The departments and locations page: the departments of the signed-in customer's company, the sections
// of the selected department, and "추가", "수정", "삭제" for each. The lists are read again whenever the
// page is shown and after every change (also after a failed one).
// User-interface thread only.
class VCMiniCompanyUserMng : public QWidget {
    Q_OBJECT
public:
    VCMiniCompanyUserMng(DBSession& common, const LoginInfo& login, IFMessenger& messenger,
                         QWidget* parent = nullptr);

    ReportGrid* DepartmentGrid() const { return m_departments; }
    ReportGrid* SectionGrid() const { return m_sections; }
    QLineEdit* SelectedDepartmentEdit() const { return m_selected; }
    // The buttons of the "부서 관리" (departments) and "위치 관리" (sections) frames.
    QPushButton* AddButton(OrgUnit kind) const;
    QPushButton* ModifyButton(OrgUnit kind) const;
    QPushButton* RemoveButton(OrgUnit kind) const;

    // The department grid, then the section grid of the selected department (kept when still there).
    void Reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Buttons {
        QPushButton* add = nullptr;
        QPushButton* modify = nullptr;
        QPushButton* remove = nullptr;
    };
    QWidget* BuildManageFrame(OrgUnit kind, const QString& title);
    const Buttons& ButtonsOf(OrgUnit kind) const {
        return kind == OrgUnit::Department ? m_deptButtons : m_sectButtons;
    }
    void OnDepartmentChanged();
    int32_t ParentOf(OrgUnit kind) const;
    ListEntry Focused(OrgUnit kind) const;
    void OpenEditor(OrgUnit kind, bool rename);
    void Remove(OrgUnit kind);

    DBSession& m_common;
    const LoginInfo& m_login;
    MessengerPrompt m_prompt;
    DepartSectionEditor m_editor;
    ReportGrid* m_departments;
    ReportGrid* m_sections;
    QLineEdit* m_selected;
    Buttons m_deptButtons;
    Buttons m_sectButtons;
    int32_t m_shownDepartment = -1; // the department the section grid shows
};
