/*
 * Runs the two sign-ins of the dialog. Each trims the identifier and password, rejects empty ones,
 * and runs the sign-in procedure in its own unit of work on the common session. Any failure of the
 * unit, the statement or the commit is treated like a wrong password, and the lock flag picks
 * between the two refusal notices. A successful sign-in fills the shared signed-in record. A
 * company member's sign-in also loads the optional company group and company cache, and their
 * failures do not change the verdict. CustomerName keeps one looked-up number and name across
 * calls.
 */
#include "LoginService.h"

#include "AccountStatements.h"
#include "AccountText.h"
#include "CompanyRecord.h"
#include "CustomerStatements.h"
#include "DBSession.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"

#include <cstdlib>

namespace {

// For example, "1234567890" reads as 123456789, and "" or "abc" read as 0.
int32_t CustomerNumber(const std::string& text) {
    // Numbers held as text count by their first nine characters.
    return static_cast<int32_t>(std::strtol(text.substr(0, 9).c_str(), nullptr, 10));
}

} // namespace

LoginService::LoginService(DBSession& common, const IFClock& clock, LoginInfo& login,
                           ICMiniCompanyGroup* group, CompanyRecordCache* companies)
    : m_common(common), m_clock(clock), m_login(login), m_group(group), m_companies(companies) {}

UserNotice LoginService::EmptyIdNotice() {
    return UserNotice::Info("고객 아이디를 입력하여 주십시오.");
}

UserNotice LoginService::EmptyPasswordNotice() {
    return UserNotice::Info("비밀번호를 입력하여 주십시오.");
}

UserNotice LoginService::FailedNotice() {
    return UserNotice::Info("들어가기 실패", "입력한 ID가 존재하지 않거나 비밀번호가 일치하지 않습니다.");
}

UserNotice LoginService::LockedNotice() {
    return UserNotice::Info("들어가기 제한", "비밀번호를 15분 안에 10번 잘못 입력하여 이 아이디는 15분 동안 "
                                             "들어갈 수 없습니다.\n잠시 후 다시 시도하여 주십시오.");
}

LoginService::Outcome LoginService::SignInCustomer(const std::string& loginIdText,
                                                   const std::string& passwordText) {
    const std::string loginId = TrimText(loginIdText);
    const std::string password = TrimText(passwordText);
    if (loginId.empty()) {
        return {false, EmptyIdNotice()};
    }
    if (password.empty()) {
        return {false, EmptyPasswordNotice()};
    }
    // Starts as "0", so a procedure that returns no row leaves the value that means "refused".
    std::string custId = "0";
    bool locked = false;
    {
        DbUnitOfWork unit(m_common, false);
        if (!unit || !AccountStatements::MiniLogin(m_common, loginId, password, custId, &locked) ||
            !unit.Commit()) {
            // Reset even if MiniLogin had already written a number before the commit failed.
            custId.assign(1, '0');
        }
    }
    if (custId == "0") {
        // The lock notice appears only when the procedure reported the lock. Unknown identifiers,
        // wrong passwords and database failures all share FailedNotice.
        return {false, locked ? LockedNotice() : FailedNotice()};
    }
    m_login.loginId = loginId;
    m_login.custId = custId;
    m_login.loginTime = m_clock.Now();
    // A failed name look-up gives "" but does not undo the sign-in.
    m_login.custName = CustomerName(CustomerNumber(custId));
    return {true, {}};
}

LoginService::Outcome LoginService::SignInCompany(const std::string& loginIdText,
                                                  const std::string& passwordText) {
    const std::string loginId = TrimText(loginIdText);
    const std::string password = TrimText(passwordText);
    if (loginId.empty()) {
        return {false, EmptyIdNotice()};
    }
    if (password.empty()) {
        return {false, EmptyPasswordNotice()};
    }
    CompanyUserLogin user;
    bool locked = false;
    {
        DbUnitOfWork unit(m_common, false);
        if (!unit || !AccountStatements::CompanyUserLoginCheck(m_common, loginId, password, user, &locked) ||
            !unit.Commit()) {
            // A record read before a failed commit is dropped, so it cannot pass the test below.
            user = CompanyUserLogin();
        }
    }
    // All four numbers must be non-zero; a row lacking any of them counts as a refusal.
    if (user.UserID == 0 || user.CompanyGroupID == 0 || user.CompanyID == 0 || user.CustomerID == 0) {
        return {false, locked ? LockedNotice() : FailedNotice()};
    }
    // The identifier the procedure returns is preferred; the trimmed typed one is used only when
    // it is empty.
    m_login.loginId = user.LoginID.empty() ? loginId : user.LoginID;
    m_login.custName = user.CustomerName;
    m_login.custId = std::to_string(user.CustomerID);
    m_login.loginTime = m_clock.Now();
    // UserID is non-zero here, so IsCompanyMember becomes true from now on.
    m_login.companyUser = user;

    // The member's company group and company record serve the company lists from now on. Reading them is
    // not part of the sign-in's verdict: a list that could not be read is read again where it is shown.
    if (m_group) {
        // The name is set before the load and set again after a failed Load, so the group carries
        // the sign-in row's name either way. Without a unit of work, Load is not tried.
        m_group->SetName(user.CompanyGroupName);
        DbUnitOfWork unit(m_common, false);
        if (unit && !m_group->Load(m_common, user.CompanyGroupID)) {
            m_group->SetName(user.CompanyGroupName);
        }
    }
    if (m_companies) {
        // The result is not used; only the call to the cache with the company number as text is
        // made.
        m_companies->Get(std::to_string(user.CompanyID));
    }
    return {true, {}};
}

std::string LoginService::CustomerName(int32_t custId) {
    // Number 0 is never served from the cache, so the initial m_lastNameId of 0 cannot return the
    // empty m_lastName.
    if (custId == m_lastNameId && custId != 0) {
        return m_lastName;
    }
    std::string name;
    DbUnitOfWork unit(m_common, false);
    if (!unit || !CustomerStatements::CustomerName(m_common, custId, name) || !unit.Commit()) {
        return {}; // not kept: the next look-up tries again
    }
    m_lastNameId = custId;
    m_lastName = name;
    return name;
}
