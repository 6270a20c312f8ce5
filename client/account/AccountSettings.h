#pragma once

#include "ListEntry.h"
#include "LoginInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

class DBSession;

// The rules of the Settings page: the password change of a private customer or of a company member, and
// the ordering department and section a member chooses for the rest of the run. The password change runs
// in one transaction on the shared common-catalog session, so a change the procedure refuses leaves the
// old password as it was. The password the sign-in dialog remembers is never touched.
// Thread use: the user-interface thread (the session's lock guards the call).
class AccountSettings {
public:
    static constexpr std::string_view kEmptyPassword = "새로운 암호를 입력해 주십시오.";
    static constexpr std::string_view kPasswordMismatch =
        "새로운 암호가 일치하지 않습니다. 다시 입력하여 주세요.";
    static constexpr std::string_view kPasswordChanged = "암호가 변경되었습니다.";
    static constexpr std::string_view kPasswordNotChanged = "암호가 변경되지 못하였습니다.";
    static constexpr std::string_view kDepartSectionChanged = "선택한 부서와 위치로 변경되었습니다.";

    AccountSettings(DBSession& common, LoginInfo& login);

    // The identifier the page shows: the member's LoginID, otherwise the private sign-in identifier.
    std::string Identifier() const;

    // Both texts are trimmed; the answer is the message box text.
    std::string ChangePassword(const std::string& password, const std::string& confirm);

    // Stores the choice in the signed-in user record only (id 0 for a list without a selection).
    std::string ChangeDepartSection(const ListEntry& department, const ListEntry& section);

    // The ordering department and section of the signed-in user record (also set by the chooser).
    static void SetOrderingDepartSection(LoginInfo& login, const ListEntry& department,
                                         const ListEntry& section);

private:
    DBSession& m_common;
    LoginInfo& m_login;
};
