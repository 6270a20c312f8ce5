#pragma once

#include "LoginInfo.h"
#include "UserNotice.h"

#include <string>

class DBSession;
class IFClock;

// The registration form as typed.
struct RegistrationForm {
    std::string name;
    std::string mobile;
    std::string loginId;
    std::string password;
    std::string confirm;
};

// Registration of a new private customer: the identifier check, the form's checks in order, and the two
// transactions on the shared common-catalog session (first the customer with name and mobile number, then
// the sign-in data and the commission record). A registered customer is signed in at once.
// Thread use: the user-interface thread.
class CustomerRegistration {
public:
    CustomerRegistration(DBSession& common, const IFClock& clock, LoginInfo& login);

    // The "아이디\n중복확인" button: what to tell the user about the identifier.
    UserNotice CheckIdentifier(const std::string& loginId);

    struct Outcome {
        bool registered = false;
        UserNotice notice;        // a failed check, the failure, or the welcome
        std::string custId = "0"; // the new customer's number once created ("0" before)
    };
    Outcome Register(const RegistrationForm& form);

    // The form's texts as they are used: trimmed, the mobile number without "-".
    static RegistrationForm Normalised(const RegistrationForm& form);
    // The first of the checks that need no database (name and mobile, identifier, password,
    // confirmation); none when all pass.
    static UserNotice FirstFormProblem(const RegistrationForm& normalised);

    static UserNotice FailedNotice();
    static UserNotice WelcomeNotice();

private:
    // True when the identifier is free; false when taken or when the check cannot run.
    bool IsIdentifierFree(const std::string& loginId);

    DBSession& m_common;
    const IFClock& m_clock;
    LoginInfo& m_login;
};
