/*
 * Lets the user pick a company, then one of its departments, then a section of that department, on
 * three grid pages beside three edit fields. A page emits chosen when a row with a non-zero id is
 * picked. The dialog stores that entry, shows its name in the matching field, clears every level
 * below it and loads the next page for the new id. Department and section can also be typed; a
 * typed name that differs from the stored one comes back with id 0. Done accepts only once a
 * company with a non-zero id is held.
 */
#include "VCPopCompanySelector.h"

#include "CompanyFills.h"
#include "CompanyLists.h"
#include "LoginInfo.h"
#include "ReportGrid.h"
#include "TabPages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VCPopPageCompanySelector::VCPopPageCompanySelector(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    m_list = new ReportGrid(this);
    layout->addWidget(m_list);
    connect(m_list, &ReportGrid::rowDoubleClicked, this, &VCPopPageCompanySelector::ChooseRow);
    connect(m_list, &ReportGrid::returnPressed, this, [this] { ChooseRow(m_list->GetFocusedRow()); });
}

void VCPopPageCompanySelector::ChooseRow(int row) {
    const ListEntry entry = CompanyFills::EntryOf(m_list->GetRowRecord(row));
    // A row whose entry has id 0 is not a choice, so nothing is emitted for it.
    if (entry.id != 0) {
        emit chosen(entry);
    }
}

VCPopPageCompanySelector1::VCPopPageCompanySelector1(const ICMiniCompanyGroup& group, const LoginInfo& login,
                                                     QWidget* parent)
    : VCPopPageCompanySelector(parent) {
    // The ID column is added first but hidden; only the name is visible.
    m_list->AddColumn(CompanyFills::kIdColumn, QStringLiteral("기업ID"), 50).SetVisible(false);
    m_list->AddColumn(CompanyFills::kNameColumn, QStringLiteral("기업이름"), 160);
    // The company list is filled once, here at construction, from the group and the login's own
    // company.
    CompanyFills::FillGrid(*m_list, CompanyLists::Companies(group, CompanyFills::OwnCompany(login), false));
}

VCPopPageCompanySelector2::VCPopPageCompanySelector2(DBSession& common, QWidget* parent)
    : VCPopPageCompanySelector(parent), m_common(common) {
    // The department grid stays empty until Load is called with a company id.
    CompanyFills::SetupDepartmentGrid(*m_list);
}

void VCPopPageCompanySelector2::Load(int32_t companyId) {
    CompanyFills::FillDepartmentGrid(*m_list, m_common, companyId);
}

VCPopPageCompanySelector3::VCPopPageCompanySelector3(DBSession& common, QWidget* parent)
    : VCPopPageCompanySelector(parent), m_common(common) {
    CompanyFills::SetupSectionGrid(*m_list);
}

void VCPopPageCompanySelector3::Load(int32_t departmentId) {
    CompanyFills::FillSectionGrid(*m_list, m_common, departmentId);
}

VCPopCompanySelector::VCPopCompanySelector(DBSession& common, const ICMiniCompanyGroup& group,
                                           const LoginInfo& login, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("VCPopCompanySelector"));
    setWindowTitle(QStringLiteral("기업 부서/위치 선택"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    // Parallel arrays indexed by level: 0 company, 1 department, 2 section. Each pass builds that
    // level's box, field and button, and button i opens page i, which matches the order of AddPage
    // below.
    const char* const groups[] = {"기업", "기업 부서", "위치"};
    const char* const buttons[] = {"기업 선택  ▶▷", "부서 선택  ▶▷", "위치 선택  ▶▷"};
    QLineEdit** edits[] = {&m_companyEdit, &m_departEdit, &m_sectionEdit};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QGroupBox(QString::fromUtf8(groups[i]), this);
        auto* boxLayout = new QVBoxLayout(box);
        *edits[i] = new QLineEdit(box);
        m_pageButtons[i] = new QPushButton(QString::fromUtf8(buttons[i]), box);
        m_pageButtons[i]->setAutoDefault(false);
        boxLayout->addWidget(*edits[i]);
        boxLayout->addWidget(m_pageButtons[i]);
        left->addWidget(box);
    }
    // Only the company field is read-only. Department and section can be typed; Department and
    // Section then return the typed text with id 0.
    m_companyEdit->setReadOnly(true);
    left->addWidget(new QLabel(QString::fromUtf8(kHint), this));
    left->addStretch(1);
    m_done = new QPushButton(QStringLiteral("선택완료"), this);
    m_cancel = new QPushButton(QStringLiteral("취소"), this);
    m_done->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    left->addWidget(m_done);
    left->addWidget(m_cancel);
    layout->addLayout(left);

    m_pages = new TabPages(this);
    m_page1 = new VCPopPageCompanySelector1(group, login, m_pages);
    m_page2 = new VCPopPageCompanySelector2(common, m_pages);
    m_page3 = new VCPopPageCompanySelector3(common, m_pages);
    m_pages->AddPage(m_page1, QStringLiteral("기업선택"));
    m_pages->AddPage(m_page2, QStringLiteral("부서선택"));
    m_pages->AddPage(m_page3, QStringLiteral("위치선택"));
    layout->addWidget(m_pages, 1);
    resize(560, 380);

    for (int i = 0; i < 3; ++i) {
        // i is captured by value, so each button opens its own page.
        connect(m_pageButtons[i], &QPushButton::clicked, this, [this, i] { m_pages->SetCurrentPage(i); });
    }
    connect(m_page1, &VCPopPageCompanySelector::chosen, this, &VCPopCompanySelector::ChooseCompany);
    connect(m_page2, &VCPopPageCompanySelector::chosen, this, &VCPopCompanySelector::ChooseDepartment);
    connect(m_page3, &VCPopPageCompanySelector::chosen, this, &VCPopCompanySelector::ChooseSection);
    connect(m_done, &QPushButton::clicked, this, &VCPopCompanySelector::Done);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void VCPopCompanySelector::ChooseCompany(const ListEntry& company) {
    m_company = company;
    m_companyEdit->setText(QString::fromStdString(company.name));
    // Clearing the department, which in turn clears the section, before loading the new company's
    // departments ensures nothing from the previous company is left behind.
    ChooseDepartment({});
    m_page2->Load(company.id);
    m_pages->SetCurrentPage(1);
}

void VCPopCompanySelector::ChooseDepartment(const ListEntry& department) {
    m_department = department;
    m_departEdit->setText(QString::fromStdString(department.name));
    ChooseSection({});
    m_page3->Load(department.id);
    // A cleared department (id 0) stays on the department page, while a real one moves on to the
    // section page.
    if (department.id != 0) {
        m_pages->SetCurrentPage(2);
    }
}

void VCPopCompanySelector::ChooseSection(const ListEntry& section) {
    m_section = section;
    m_sectionEdit->setText(QString::fromStdString(section.name));
}

ListEntry VCPopCompanySelector::Department() const {
    const std::string typed = m_departEdit->text().trimmed().toStdString();
    // Example: stored {12, "A"} with "A" in the field returns {12, "A"}; if the field is changed
    // to "B", it returns {0, "B"}.
    return typed == m_department.name ? m_department : ListEntry{0, typed};
}

ListEntry VCPopCompanySelector::Section() const {
    const std::string typed = m_sectionEdit->text().trimmed().toStdString();
    return typed == m_section.name ? m_section : ListEntry{0, typed};
}

void VCPopCompanySelector::Done() {
    // Without a company there is nobody to take as the side's customer.
    if (m_company.id == 0) {
        m_pages->SetCurrentPage(0);
        return;
    }
    accept();
}
