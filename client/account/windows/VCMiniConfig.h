#pragma once

#include "AccountSettings.h"

#include <QWidget>

class DBSession;
class IFMessenger;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
struct LoginInfo;

// The Settings page: the sign-in identifier with the password change, and for a company member the
// company with its department and section lists, whose choice becomes the ordering department and
// section of the signed-in user record for the rest of the run. The lists are disabled for a private
// customer. Filled again whenever the page is shown.
// User-interface thread only.
class VCMiniConfig : public QWidget {
    Q_OBJECT
public:
    VCMiniConfig(DBSession& common, LoginInfo& login, IFMessenger& messenger, QWidget* parent = nullptr);

    QLineEdit* IdentifierEdit() const { return m_identifier; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QLineEdit* ConfirmEdit() const { return m_confirm; }
    QPushButton* PasswordButton() const { return m_changePassword; }
    QLineEdit* CompanyNameEdit() const { return m_companyName; }
    QComboBox* DepartmentCombo() const { return m_departments; }
    QComboBox* SectionCombo() const { return m_sections; }
    QPushButton* DepartSectionButton() const { return m_changeDepartSection; }

    void Refresh();
    void ChangePassword();
    void ChangeDepartSection();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnDepartmentChosen();

    DBSession& m_common;
    LoginInfo& m_login;
    IFMessenger& m_messenger;
    AccountSettings m_settings;
    QLineEdit* m_identifier;
    QLineEdit* m_password;
    QLineEdit* m_confirm;
    QPushButton* m_changePassword;
    QGroupBox* m_companyFrame;
    QLineEdit* m_companyName;
    QComboBox* m_departments;
    QComboBox* m_sections;
    QPushButton* m_changeDepartSection;
};
