#pragma once

#include <QDialog>

class CustomerRegistration;
class IFMessenger;
class QLineEdit;
class QPushButton;

// The registration dialog "신규 고객 등록": name, mobile number, identifier (with its check button) and the
// password twice. It ends with OK once the new customer is registered and signed in.
// User-interface thread only.
class VCPopCustomerRegister : public QDialog {
    Q_OBJECT
public:
    VCPopCustomerRegister(CustomerRegistration& registration, IFMessenger& messenger,
                          QWidget* parent = nullptr);

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* MobileEdit() const { return m_mobile; }
    QLineEdit* IdEdit() const { return m_id; }
    QLineEdit* PwEdit() const { return m_pw; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QPushButton* CheckButton() const { return m_check; }
    QPushButton* RegisterButton() const { return m_register; }

    void CheckIdentifier();
    void Register();

private:
    CustomerRegistration& m_registration;
    IFMessenger& m_messenger;
    QLineEdit* m_name;
    QLineEdit* m_mobile;
    QLineEdit* m_id;
    QLineEdit* m_pw;
    QLineEdit* m_confirm;
    QPushButton* m_check;
    QPushButton* m_register;
};
