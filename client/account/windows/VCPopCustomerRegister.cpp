#include "VCPopCustomerRegister.h"

#include "CustomerRegistration.h"
#include "IFMessenger.h"
#include "UserNoticeView.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit* Edit(int maxLength, bool masked, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    if (masked) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

} // namespace

VCPopCustomerRegister::VCPopCustomerRegister(CustomerRegistration& registration, IFMessenger& messenger,
                                             QWidget* parent)
    : QDialog(parent), m_registration(registration), m_messenger(messenger) {
    setWindowTitle(QStringLiteral("신규 고객 등록"));
    setObjectName(QStringLiteral("VCPopCustomerRegister"));

    m_name = Edit(30, false, this);
    m_mobile = Edit(14, false, this);
    m_id = Edit(25, false, this);
    m_pw = Edit(25, true, this);
    m_confirm = Edit(25, true, this);
    m_check = new QPushButton(QStringLiteral("아이디\n중복확인"), this);
    m_register = new QPushButton(QStringLiteral("신규 등록"), this);
    m_check->setAutoDefault(false);
    m_register->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const struct {
        const char* label;
        QLineEdit* edit;
    } rows[] = {{"고객 이름 :", m_name},
                {"휴대전화 :", m_mobile},
                {"고객 아이디 :", m_id},
                {"비밀번호 :", m_pw},
                {"비밀번호 확인 :", m_confirm}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), this), row, 0, Qt::AlignRight);
        grid->addWidget(r.edit, row, 1);
        ++row;
    }
    grid->addWidget(m_check, 2, 2, 2, 1);
    grid->addWidget(m_register, row, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(m_check, &QPushButton::clicked, this, [this] { CheckIdentifier(); });
    connect(m_register, &QPushButton::clicked, this, [this] { Register(); });

    // 195 × 158 dialog units of the original layout.
    setFixedSize(QSize(300, 260).expandedTo(sizeHint()));
}

void VCPopCustomerRegister::CheckIdentifier() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const UserNotice notice = m_registration.CheckIdentifier(m_id->text().toStdString());
    QApplication::restoreOverrideCursor();
    ShowUserNotice(m_messenger, notice);
}

void VCPopCustomerRegister::Register() {
    RegistrationForm form;
    form.name = m_name->text().toStdString();
    form.mobile = m_mobile->text().toStdString();
    form.loginId = m_id->text().toStdString();
    form.password = m_pw->text().toStdString();
    form.confirm = m_confirm->text().toStdString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CustomerRegistration::Outcome outcome = m_registration.Register(form);
    QApplication::restoreOverrideCursor();
    ShowUserNotice(m_messenger, outcome.notice);
    if (outcome.registered) {
        accept();
    }
}
