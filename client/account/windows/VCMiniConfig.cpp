#include "VCMiniConfig.h"

#include "CompanyFills.h"
#include "CompanyLists.h"
#include "IFMessenger.h"
#include "LoginInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VCMiniConfig::VCMiniConfig(DBSession& common, LoginInfo& login, IFMessenger& messenger, QWidget* parent)
    : QWidget(parent), m_common(common), m_login(login), m_messenger(messenger), m_settings(common, login) {
    setObjectName(QStringLiteral("VCMiniConfig"));
    auto* layout = new QVBoxLayout(this);

    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("아이디 :"), this), 0, 0, Qt::AlignRight);
    m_identifier = new QLineEdit(this);
    m_identifier->setReadOnly(true);
    account->addWidget(m_identifier, 0, 1);
    account->addWidget(new QLabel(QStringLiteral("새로운 비밀번호 :"), this), 1, 0, Qt::AlignRight);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    account->addWidget(m_password, 1, 1);
    account->addWidget(new QLabel(QStringLiteral("새로운 비밀번호(확인) :"), this), 2, 0, Qt::AlignRight);
    m_confirm = new QLineEdit(this);
    m_confirm->setEchoMode(QLineEdit::Password);
    account->addWidget(m_confirm, 2, 1);
    m_changePassword = new QPushButton(QStringLiteral("비밀번호\n변경"), this);
    m_changePassword->setAutoDefault(false);
    account->addWidget(m_changePassword, 1, 2, 2, 1);
    account->setColumnStretch(1, 1);
    layout->addLayout(account);

    m_companyFrame = new QGroupBox(QStringLiteral("기업정보"), this);
    auto* company = new QGridLayout(m_companyFrame);
    company->addWidget(new QLabel(QStringLiteral("기업이름 :"), m_companyFrame), 0, 0, Qt::AlignRight);
    m_companyName = new QLineEdit(m_companyFrame);
    m_companyName->setReadOnly(true);
    company->addWidget(m_companyName, 0, 1);
    company->addWidget(new QLabel(QStringLiteral("기업부서 :"), m_companyFrame), 1, 0, Qt::AlignRight);
    m_departments = new QComboBox(m_companyFrame);
    company->addWidget(m_departments, 1, 1);
    company->addWidget(new QLabel(QStringLiteral("부서 내 위치 :"), m_companyFrame), 2, 0, Qt::AlignRight);
    m_sections = new QComboBox(m_companyFrame);
    company->addWidget(m_sections, 2, 1);
    m_changeDepartSection = new QPushButton(QStringLiteral("부서와 위치\n변경"), m_companyFrame);
    m_changeDepartSection->setAutoDefault(false);
    company->addWidget(m_changeDepartSection, 1, 2, 2, 1);
    company->setColumnStretch(1, 1);
    layout->addWidget(m_companyFrame);
    layout->addStretch(1);

    connect(m_changePassword, &QPushButton::clicked, this, &VCMiniConfig::ChangePassword);
    connect(m_changeDepartSection, &QPushButton::clicked, this, &VCMiniConfig::ChangeDepartSection);
    // Refilled when a department is chosen in the list, not while the user moves through it.
    connect(m_departments, &QComboBox::activated, this, &VCMiniConfig::OnDepartmentChosen);
}

void VCMiniConfig::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Refresh();
}

void VCMiniConfig::Refresh() {
    m_identifier->setText(QString::fromStdString(m_settings.Identifier()));
    const bool member = m_login.IsCompanyMember();
    m_departments->setEnabled(member);
    m_sections->setEnabled(member);
    m_changeDepartSection->setEnabled(member);
    if (!member) {
        return;
    }
    m_companyName->setText(QString::fromStdString(m_login.companyUser.CompanyName));
    std::vector<ListEntry> entries;
    CompanyLists::Departments(m_common, m_login.companyUser.CompanyID, false, entries);
    CompanyFills::FillCombo(*m_departments, entries);
    if (!CompanyFills::SelectId(*m_departments, m_login.departmentId)) {
        m_departments->setCurrentIndex(-1); // not chosen yet
    }
    CompanyLists::Sections(m_common, CompanyFills::SelectedId(*m_departments), false, entries);
    CompanyFills::FillCombo(*m_sections, entries);
    if (!CompanyFills::SelectId(*m_sections, m_login.sectionId)) {
        m_sections->setCurrentIndex(-1);
    }
}

void VCMiniConfig::OnDepartmentChosen() {
    std::vector<ListEntry> entries;
    CompanyLists::Sections(m_common, CompanyFills::SelectedId(*m_departments), false, entries);
    CompanyFills::FillCombo(*m_sections, entries);
}

void VCMiniConfig::ChangePassword() {
    m_messenger.Ok(QString::fromStdString(
        m_settings.ChangePassword(m_password->text().toStdString(), m_confirm->text().toStdString())));
}

void VCMiniConfig::ChangeDepartSection() {
    m_messenger.Ok(QString::fromStdString(m_settings.ChangeDepartSection(
        CompanyFills::SelectedEntry(*m_departments), CompanyFills::SelectedEntry(*m_sections))));
}
