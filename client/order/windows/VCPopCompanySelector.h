#pragma once

#include "ListEntry.h"

#include <QDialog>
#include <QWidget>

class DBSession;
class ICMiniCompanyGroup;
class QLineEdit;
class QPushButton;
class ReportGrid;
class TabPages;
struct LoginInfo;

// A page of the company selector: one id/name list; choosing a row (double click or Enter) reports it.
// User-interface thread only.
class VCPopPageCompanySelector : public QWidget {
    Q_OBJECT
public:
    ReportGrid* List() const { return m_list; }

signals:
    void chosen(const ListEntry& entry);

protected:
    explicit VCPopPageCompanySelector(QWidget* parent);
    void ChooseRow(int row);

    ReportGrid* m_list;
};

// "기업선택": the companies of the signed-in user's company group (his own company without a group).
class VCPopPageCompanySelector1 : public VCPopPageCompanySelector {
    Q_OBJECT
public:
    VCPopPageCompanySelector1(const ICMiniCompanyGroup& group, const LoginInfo& login, QWidget* parent);
};

// "부서선택": the departments of the chosen company.
class VCPopPageCompanySelector2 : public VCPopPageCompanySelector {
    Q_OBJECT
public:
    VCPopPageCompanySelector2(DBSession& common, QWidget* parent);
    void Load(int32_t companyId);

private:
    DBSession& m_common;
};

// "위치선택": the sections of the chosen department.
class VCPopPageCompanySelector3 : public VCPopPageCompanySelector {
    Q_OBJECT
public:
    VCPopPageCompanySelector3(DBSession& common, QWidget* parent);
    void Load(int32_t departmentId);

private:
    DBSession& m_common;
};

// "기업 부서/위치 선택": a company, a department and a section for an order side. On the left the three
// fields with their "▶▷" buttons (each brings its page to the front), on the right the three pages; a
// chosen company lists its departments, a chosen department its sections. Department and section may also
// be typed freely (their ids are then 0). "선택완료" closes with the three; "취소" without a choice.
// Modal, created on demand. User-interface thread only.
class VCPopCompanySelector : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kHint = "기업 부서나 위치가 목록에 없으면\n임의로 작성해주세요.";

    VCPopCompanySelector(DBSession& common, const ICMiniCompanyGroup& group, const LoginInfo& login,
                         QWidget* parent = nullptr);

    // After "선택완료": the chosen company, and the department and section as chosen or typed.
    const ListEntry& Company() const { return m_company; }
    ListEntry Department() const;
    ListEntry Section() const;

    void ChooseCompany(const ListEntry& company);
    void ChooseDepartment(const ListEntry& department);
    void ChooseSection(const ListEntry& section);

    QLineEdit* CompanyEdit() const { return m_companyEdit; }
    QLineEdit* DepartmentEdit() const { return m_departEdit; }
    QLineEdit* SectionEdit() const { return m_sectionEdit; }
    QPushButton* PageButton(int page) const { return m_pageButtons[page]; }
    QPushButton* DoneButton() const { return m_done; }
    QPushButton* CancelButton() const { return m_cancel; }
    TabPages* Pages() const { return m_pages; }
    VCPopPageCompanySelector1* CompanyPage() const { return m_page1; }
    VCPopPageCompanySelector2* DepartmentPage() const { return m_page2; }
    VCPopPageCompanySelector3* SectionPage() const { return m_page3; }

private:
    void Done();

    QLineEdit* m_companyEdit;
    QLineEdit* m_departEdit;
    QLineEdit* m_sectionEdit;
    QPushButton* m_pageButtons[3];
    QPushButton* m_done;
    QPushButton* m_cancel;
    TabPages* m_pages;
    VCPopPageCompanySelector1* m_page1;
    VCPopPageCompanySelector2* m_page2;
    VCPopPageCompanySelector3* m_page3;
    ListEntry m_company;
    ListEntry m_department; // as chosen from the list
    ListEntry m_section;
};
