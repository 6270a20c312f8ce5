#pragma once

#include "OrderEntry.h"

#include <QDialog>

class IFMessenger;
class QLineEdit;
class QPushButton;

// "결제 수단 선택": how the order is paid. Five buttons: the sender's company settles, the receiver's
// company settles (each only when that side may settle as a company), cash in advance, cash on delivery,
// and online payment with the remitter's name from the edit beside it (refused while empty, the window
// stays open). A button closes the window with the choice; closing it otherwise means cancelled. The
// submission records the choice in the order.
// Modal, created on demand. User-interface thread only.
class VCPopPayTypeSelector : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kNoRemitter = "온라인 송금 정보를 입력해주세요";

    VCPopPayTypeSelector(bool senderCompany, bool receiverCompany, int64_t totalFare, IFMessenger& messenger,
                         QWidget* parent = nullptr);

    PaymentMethod Method() const { return m_method; }
    // The remitter's name (trimmed) of an online payment.
    std::string Remitter() const { return m_remitter; }

    QPushButton* Button(PaymentMethod method) const { return m_buttons[static_cast<int>(method)]; }
    QLineEdit* RemitterEdit() const { return m_remitterEdit; }

private:
    void Choose(PaymentMethod method);

    IFMessenger& m_messenger;
    QPushButton* m_buttons[5];
    QLineEdit* m_remitterEdit;
    PaymentMethod m_method = PaymentMethod::CashPrepaid;
    std::string m_remitter;
};
