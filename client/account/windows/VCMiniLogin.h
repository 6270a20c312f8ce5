#pragma once

#include "RememberRules.h"

#include <QDialog>

#include <functional>

class IFCredentialStore;
class IFMessenger;
class LoginService;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The sign-in dialog "가람솔물류 특송 미니": the private customer's sign-in on the left, the company member's
// on the right, each with its remember boxes, and "신규 등록" for new customers. It ends with OK once
// signed in (or registered); any other way of closing it ends the program.
// User-interface thread only.
class VCMiniLogin : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Customer, Company };

    // `openRegistration` runs the registration dialog and returns true when it ended with OK.
    VCMiniLogin(LoginService& service, IFCredentialStore& store, IFMessenger& messenger,
                std::function<bool(QWidget* parent)> openRegistration, QWidget* parent = nullptr);

    QLineEdit* IdEdit(Kind kind) const;
    QLineEdit* PwEdit(Kind kind) const;
    QCheckBox* SaveIdBox(Kind kind) const;
    QCheckBox* SavePwBox(Kind kind) const;
    QPushButton* SignInButton(Kind kind) const;
    QPushButton* RegisterButton() const { return m_register; }

    // The sign-in of one kind, as its button or Enter in its edits runs it.
    void SignIn(Kind kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Side {
        QLineEdit* id = nullptr;
        QLineEdit* pw = nullptr;
        QCheckBox* saveId = nullptr;
        QCheckBox* savePw = nullptr;
        QPushButton* signIn = nullptr;
    };

    QWidget* BuildSide(Kind kind, const QString& title);
    Side& SideOf(Kind kind) { return kind == Kind::Customer ? m_customer : m_company; }
    const Side& SideOf(Kind kind) const { return kind == Kind::Customer ? m_customer : m_company; }
    SavedCredential& SavedOf(Kind kind) {
        return kind == Kind::Customer ? m_saved.customer : m_saved.company;
    }
    void ShowSaved(Kind kind);
    void Remember(Kind kind, RememberTrigger trigger);
    void OpenRegistration();

    LoginService& m_service;
    IFCredentialStore& m_store;
    IFMessenger& m_messenger;
    std::function<bool(QWidget*)> m_openRegistration;
    SavedCredentials m_saved;
    Side m_customer;
    Side m_company;
    QPushButton* m_register = nullptr;
};
