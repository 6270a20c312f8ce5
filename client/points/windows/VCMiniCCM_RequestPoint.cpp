/*
 * Lets the logged-in customer request a payout of held points. The constructor builds the form and
 * fills the bank list from the reference data, and each show reads the points held again through
 * PointService on the common session. Submit gathers every field as typed, with no checks of its
 * own, and sends them through PointService::RequestPayout. It shows the returned message and
 * accepts the dialog only when the outcome is ok.
 */
#include "VCMiniCCM_RequestPoint.h"

#include "FormatMoney.h"
#include "IFMessenger.h"
#include "KCostEdit.h"
#include "LoginInfo.h"
#include "OrderReceipt.h"
#include "PointService.h"
#include "ReferenceData.h"
#include "SessionFactory.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

VCMiniCCM_RequestPoint::VCMiniCCM_RequestPoint(PointsWindowServices services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setWindowTitle(QStringLiteral("포인트 지급 요청하기"));
    // The login id is shown read-only; the customer number sent with the request comes from custId
    // instead.
    m_customerId = new QLineEdit(QString::fromStdString(m_services.login.loginId), this);
    m_customerId->setReadOnly(true);
    m_held = new QLineEdit(this);
    m_held->setReadOnly(true);
    m_held->setAlignment(Qt::AlignRight);

    auto* methods = new QGroupBox(QStringLiteral("지급 방식 선택"), this);
    m_bankRadio = new QRadioButton(QStringLiteral("계좌입금 ( 10,000 포인트 이상 )"), methods);
    m_cyworldRadio = new QRadioButton(QStringLiteral("싸이월드 도토리 ( 100 포인트당 1개 )"), methods);
    // The group keeps the two radios exclusive. Neither is checked at first, so Submit sends
    // PayMethod::None until one is chosen.
    auto* methodGroup = new QButtonGroup(this);
    methodGroup->addButton(m_bankRadio);
    methodGroup->addButton(m_cyworldRadio);
    auto* methodRow = new QHBoxLayout(methods);
    methodRow->addWidget(m_bankRadio);
    methodRow->addWidget(m_cyworldRadio);

    m_points = new NS_Control::KCostEdit(this);
    auto* pointsRow = new QHBoxLayout;
    pointsRow->addWidget(m_points, 1);
    pointsRow->addWidget(new QLabel(QStringLiteral("포인트"), this));

    auto* bankBox = new QGroupBox(QStringLiteral("지급 방식 : 계좌입금 정보"), this);
    m_bank = new QComboBox(bankBox);
    // Each bank's code is kept as the item's data and read back in Submit through currentData().
    for (const BankRecord& bank : m_services.reference.Banks().Banks()) {
        m_bank->addItem(QString::fromStdString(bank.bankName), bank.bankCode);
    }
    // No bank is selected at first, so form.bank keeps its default unless the user picks one.
    m_bank->setCurrentIndex(-1);
    m_accountNo = new QLineEdit(bankBox);
    m_holder = new QLineEdit(bankBox);
    auto* bankForm = new QFormLayout(bankBox);
    bankForm->addRow(QStringLiteral("은행 :"), m_bank);
    bankForm->addRow(QStringLiteral("계좌번호 :"), m_accountNo);
    bankForm->addRow(QStringLiteral("계좌주 :"), m_holder);

    auto* cyworldBox = new QGroupBox(QStringLiteral("지급 방식 : 싸이월드 도토리"), this);
    m_nateId = new QLineEdit(cyworldBox);
    auto* cyworldForm = new QFormLayout(cyworldBox);
    cyworldForm->addRow(QStringLiteral("네이트(싸이월드) 아이디 :"), m_nateId);

    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("고객 아이디 :"), m_customerId);
    head->addRow(QStringLiteral("현재 보유 포인트 :"), m_held);

    m_submit = new QPushButton(QStringLiteral("지급 신청하기"), this);
    auto* close = new QPushButton(QStringLiteral("닫기(취소)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_submit);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(methods);
    auto* pointsForm = new QFormLayout;
    pointsForm->addRow(QStringLiteral("지급 요청할 포인트"), pointsRow);
    layout->addLayout(pointsForm);
    layout->addWidget(bankBox);
    layout->addWidget(cyworldBox);
    layout->addWidget(
        new QLabel(QStringLiteral("* 지급 신청 후, 지급 요청현황에서 확인할 수 있습니다."), this));
    layout->addLayout(buttons);

    connect(m_submit, &QPushButton::clicked, this, &VCMiniCCM_RequestPoint::Submit);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void VCMiniCCM_RequestPoint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Read on every show, not only the first, so reopening the dialog shows the current balance. A
    // read that returns no value leaves the field blank rather than showing 0.
    const auto held =
        PointService(m_services.sessions.CommonSession()).PointsHeld(TextToInt(m_services.login.custId));
    m_held->setText(held ? QString::fromStdString(FormatMoney(int64_t{*held})) : QString());
}

void VCMiniCCM_RequestPoint::Submit() {
    // The fields of both methods go into the form whichever method is chosen; for example, a bank
    // payout still carries whatever is typed in m_nateId.
    PayoutForm form;
    form.method = m_bankRadio->isChecked()      ? PayMethod::Bank
                  : m_cyworldRadio->isChecked() ? PayMethod::Cyworld
                                                : PayMethod::None;
    // Index -1 means no bank was chosen.
    if (m_bank->currentIndex() >= 0) {
        form.bank = m_bank->currentData().toInt();
    }
    form.accountNo = m_accountNo->text().toStdString();
    form.accountHolder = m_holder->text().toStdString();
    form.nateId = m_nateId->text().toStdString();
    form.points = m_points->GetValue();
    const auto outcome = PointService(m_services.sessions.CommonSession())
                             .RequestPayout(form, TextToInt(m_services.login.custId),
                                            m_services.login.custName, m_services.login.loginId);
    // The service's message is shown for success and failure alike.
    m_services.messenger.Ok(QString::fromUtf8(outcome.message.data(), qsizetype(outcome.message.size())));
    // On failure the dialog stays open with the inputs kept for correction. Acceptance is what
    // makes VCMiniCCM_RequestState::OpenRequestPoint query again.
    if (outcome.ok) {
        accept();
    }
}
