#pragma once

#include "LoginInfo.h"
#include "UserNotice.h"

#include <cstdint>
#include <string>

class CompanyRecordCache;
class DBSession;
class ICMiniCompanyGroup;
class IFClock;

// The two sign-ins of the sign-in dialog. Each statement runs on the shared common-catalog session in a
// unit of work of its own. A successful sign-in fills the signed-in user record; a member's company group
// and company record are loaded with it.
// Thread use: the user-interface thread (the session's lock guards against the loader).
class LoginService {
public:
    LoginService(DBSession& common, const IFClock& clock, LoginInfo& login,
                 ICMiniCompanyGroup* group = nullptr, CompanyRecordCache* companies = nullptr);

    struct Outcome {
        bool signedIn = false;
        UserNotice notice; // what to tell the user when not signed in
    };

    Outcome SignInCustomer(const std::string& loginId, const std::string& password);
    Outcome SignInCompany(const std::string& loginId, const std::string& password);

    // The name of a customer; the last number looked up and its name are kept, so the same number is
    // not read twice. "" for an unknown customer.
    std::string CustomerName(int32_t custId);

    static UserNotice EmptyIdNotice();
    static UserNotice EmptyPasswordNotice();
    static UserNotice FailedNotice();
    // Ten failed sign-ins within 15 minutes hold the identifier shut for 15 minutes.
    static UserNotice LockedNotice();

private:
    DBSession& m_common;
    const IFClock& m_clock;
    LoginInfo& m_login;
    ICMiniCompanyGroup* m_group;
    CompanyRecordCache* m_companies;
    int32_t m_lastNameId = 0;
    std::string m_lastName;
};
