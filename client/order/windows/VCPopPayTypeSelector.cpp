/*
 * Builds the payment-method dialog and turns a button press into the dialog's result. The
 * constructor puts the fare label above a grid with one button per method in a single column. Each
 * button is stored under its method's enum value, so the Button accessor can find it. Every click
 * goes through Choose, which for online payment first requires a non-blank remitter name and only
 * then records the method and accepts.
 */
#include "VCPopPayTypeSelector.h"

#include "FormatMoney.h"
#include "IFMessenger.h"
#include "TrimBlanks.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VCPopPayTypeSelector::VCPopPayTypeSelector(bool senderCompany, bool receiverCompany, int64_t totalFare,
                                           IFMessenger& messenger, QWidget* parent)
    : QDialog(parent), m_messenger(messenger) {
    setWindowTitle(QStringLiteral("결제 수단 선택"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("총 요금 : %1 원").arg(QString::fromStdString(FormatMoney(totalFare))), this));
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The order of this table sets the grid rows, and the remitter edit goes beside the last row,
    // so the online entry must stay last.
    const struct {
        PaymentMethod method;
        const char* caption;
    } buttons[] = {
        {PaymentMethod::SenderCompany, "보내는 기업 정산"},
        {PaymentMethod::ReceiverCompany, "받는 기업 정산"},
        {PaymentMethod::CashPrepaid, "현금 선불"},
        {PaymentMethod::CashCollect, "현금 착불"},
        {PaymentMethod::Online, "온라인 결제"},
    };
    int row = 0;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        // With auto-default off, no button becomes the default, so Enter typed in the remitter
        // edit does not pick a method.
        button->setAutoDefault(false);
        button->setMinimumHeight(36);
        // The enum value indexes the five-slot m_buttons array, so each method's value must lie
        // between 0 and 4.
        m_buttons[static_cast<int>(b.method)] = button;
        const PaymentMethod method = b.method;
        connect(button, &QPushButton::clicked, this, [this, method] { Choose(method); });
        grid->addWidget(button, row++, 0);
    }
    m_buttons[static_cast<int>(PaymentMethod::SenderCompany)]->setEnabled(senderCompany);
    m_buttons[static_cast<int>(PaymentMethod::ReceiverCompany)]->setEnabled(receiverCompany);
    m_remitterEdit = new QLineEdit(this);
    m_remitterEdit->setPlaceholderText(QStringLiteral("입금자명"));
    grid->addWidget(m_remitterEdit, row - 1, 1);
}

void VCPopPayTypeSelector::Choose(PaymentMethod method) {
    if (method == PaymentMethod::Online) {
        // The name is trimmed before the empty check, so a name made only of blanks is refused
        // too; the window stays open and focus goes back to the edit.
        const std::string name = TrimBlanks(m_remitterEdit->text().toStdString());
        if (name.empty()) {
            m_messenger.Ok(QString::fromUtf8(kNoRemitter));
            m_remitterEdit->setFocus();
            return;
        }
        m_remitter = name;
    }
    m_method = method;
    accept();
}
