#include "VCMiniLogin.h"

#include "IFCredentialStore.h"
#include "IFMessenger.h"
#include "LoginService.h"
#include "UserNoticeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* PlainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Enter belongs to the edits (each side signs in its own kind), never to a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

VCMiniLogin::VCMiniLogin(LoginService& service, IFCredentialStore& store, IFMessenger& messenger,
                         std::function<bool(QWidget*)> openRegistration, QWidget* parent)
    : QDialog(parent), m_service(service), m_store(store), m_messenger(messenger),
      m_openRegistration(std::move(openRegistration)) {
    setWindowTitle(QStringLiteral("가람솔물류 특송 미니"));
    setObjectName(QStringLiteral("VCMiniLogin"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto* sides = new QHBoxLayout;
    sides->setSpacing(10);
    sides->addWidget(BuildSide(Kind::Customer, QStringLiteral("개인 고객 정보")));
    sides->addWidget(BuildSide(Kind::Company, QStringLiteral("기업 고객 정보")));
    layout->addLayout(sides);

    auto* notes = new QGroupBox(QStringLiteral("고객 등록 설명"), this);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setSpacing(2);
    for (const char* note : {"* 신규 등록을 통해 간단히 이용이 가능합니다.",
                             "* 고객 아이디와 비밀번호를 기억하셔야 이용하실 수 있습니다.",
                             "* 기업 고객은 미리 등록이 되어 있어야 가능합니다."}) {
        notesLayout->addWidget(new QLabel(QString::fromUtf8(note), notes));
    }
    layout->addWidget(notes);

    // 395 × 197 dialog units of the original layout.
    setFixedSize(QSize(600, 330).expandedTo(sizeHint()));

    m_saved = m_store.Load();
    ShowSaved(Kind::Customer);
    ShowSaved(Kind::Company);
}

QWidget* VCMiniLogin::BuildSide(Kind kind, const QString& title) {
    Side& side = SideOf(kind);
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    side.id = new QLineEdit(box);
    side.pw = new QLineEdit(box);
    side.pw->setEchoMode(QLineEdit::Password);
    side.saveId = new QCheckBox(QStringLiteral("아이디 저장"), box);
    side.savePw = new QCheckBox(QStringLiteral("비밀번호 저장"), box);
    side.signIn = PlainButton(
        kind == Kind::Customer ? QStringLiteral("들어가기") : QStringLiteral("기업고객 들어가기"), box);

    grid->addWidget(new QLabel(QStringLiteral("고객 아이디 :"), box), 0, 0, Qt::AlignRight);
    grid->addWidget(side.id, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("비밀번호 :"), box), 1, 0, Qt::AlignRight);
    grid->addWidget(side.pw, 1, 1, 1, 2);
    grid->addWidget(side.saveId, 2, 1);
    grid->addWidget(side.savePw, 2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(side.signIn);
    if (kind == Kind::Customer) {
        m_register = PlainButton(QStringLiteral("신규 등록"), box);
        buttons->addWidget(m_register);
        connect(m_register, &QPushButton::clicked, this, [this] { OpenRegistration(); });
    }
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    connect(side.signIn, &QPushButton::clicked, this, [this, kind] { SignIn(kind); });
    connect(side.id, &QLineEdit::returnPressed, this, [this, kind] { SignIn(kind); });
    connect(side.pw, &QLineEdit::returnPressed, this, [this, kind] { SignIn(kind); });
    connect(side.saveId, &QCheckBox::clicked, this,
            [this, kind] { Remember(kind, RememberTrigger::IdBoxClicked); });
    connect(side.savePw, &QCheckBox::clicked, this,
            [this, kind] { Remember(kind, RememberTrigger::PwBoxClicked); });
    return box;
}

QLineEdit* VCMiniLogin::IdEdit(Kind kind) const {
    return SideOf(kind).id;
}
QLineEdit* VCMiniLogin::PwEdit(Kind kind) const {
    return SideOf(kind).pw;
}
QCheckBox* VCMiniLogin::SaveIdBox(Kind kind) const {
    return SideOf(kind).saveId;
}
QCheckBox* VCMiniLogin::SavePwBox(Kind kind) const {
    return SideOf(kind).savePw;
}
QPushButton* VCMiniLogin::SignInButton(Kind kind) const {
    return SideOf(kind).signIn;
}

void VCMiniLogin::ShowSaved(Kind kind) {
    const ShownCredential shown = CredentialToShow(SavedOf(kind));
    Side& side = SideOf(kind);
    if (shown.boxes.saveId) {
        side.id->setText(QString::fromStdString(shown.id));
        side.saveId->setChecked(true);
    }
    if (shown.boxes.savePw) {
        side.pw->setText(QString::fromStdString(shown.pw));
        side.savePw->setChecked(true);
    }
}

void VCMiniLogin::Remember(Kind kind, RememberTrigger trigger) {
    Side& side = SideOf(kind);
    const RememberResult result =
        ApplyRememberRules(trigger, RememberBoxes{side.saveId->isChecked(), side.savePw->isChecked()},
                           side.id->text().toStdString(), side.pw->text().toStdString());
    side.saveId->setChecked(result.boxes.saveId);
    side.savePw->setChecked(result.boxes.savePw);
    SavedOf(kind) = result.saved;
    m_store.Save(m_saved);
}

void VCMiniLogin::SignIn(Kind kind) {
    Side& side = SideOf(kind);
    const std::string id = side.id->text().toStdString();
    const std::string pw = side.pw->text().toStdString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LoginService::Outcome outcome =
        kind == Kind::Customer ? m_service.SignInCustomer(id, pw) : m_service.SignInCompany(id, pw);
    QApplication::restoreOverrideCursor();
    if (!outcome.signedIn) {
        ShowUserNotice(m_messenger, outcome.notice);
        return;
    }
    Remember(kind, RememberTrigger::SignIn);
    accept();
}

void VCMiniLogin::OpenRegistration() {
    if (m_openRegistration && m_openRegistration(this)) {
        accept();
    }
}

void VCMiniLogin::keyPressEvent(QKeyEvent* event) {
    // Enter outside the edits does nothing: without a default button QDialog would pass it on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
