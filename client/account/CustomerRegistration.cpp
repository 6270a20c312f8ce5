/*
 * Registers a new private customer and signs it in. Register trims the form, runs the
 * database-free checks, then checks the identifier against the database, all before anything is
 * written. It then runs two committed units of work on the common session: first the customer with
 * name and mobile number, then the sign-in data and the commission record. The signed-in record is
 * written only after both units have committed. CheckIdentifier uses the same identifier test for
 * its button.
 */
#include "CustomerRegistration.h"

#include "AccountStatements.h"
#include "AccountText.h"
#include "CustomerStatements.h"
#include "DBSession.h"
#include "IFClock.h"

CustomerRegistration::CustomerRegistration(DBSession& common, const IFClock& clock, LoginInfo& login)
    : m_common(common), m_clock(clock), m_login(login) {}

UserNotice CustomerRegistration::FailedNotice() {
    return UserNotice::Caution("고객등록 실패", "신규고객으로 등록하는데 실패하였습니다.",
                               "가람솔물류 시스템이 점검중이거나 네트워크가 불안정할 수 있습니다.\n"
                               "다시 시도하여주십시오.");
}

UserNotice CustomerRegistration::WelcomeNotice() {
    return UserNotice::Info("신규 고객 등록 완료", "새로운 고객으로 등록되었습니다. \n"
                                                   "가람솔물류를 이용해주셔서 감사합니다.\n"
                                                   "미니 접수 프로그램을 실행합니다. \n"
                                                   "잠시만 기다려 주십시오.");
}

// The confirmation is trimmed like the password, so "abc " and "abc" count as equal; the mobile
// number loses its blanks and every "-".
RegistrationForm CustomerRegistration::Normalised(const RegistrationForm& form) {
    RegistrationForm out;
    out.name = TrimText(form.name);
    out.mobile = NormaliseMobileNumber(form.mobile);
    out.loginId = TrimText(form.loginId);
    out.password = TrimText(form.password);
    out.confirm = TrimText(form.confirm);
    return out;
}

UserNotice CustomerRegistration::FirstFormProblem(const RegistrationForm& form) {
    // One message covers name and mobile number. For example, "010-1234-5678" arrives here as
    // "01012345678" (11 digits, prefix "01") and passes, while "0212345678" fails on its prefix.
    if (form.name.empty() || form.mobile.empty() || !IsValidMobileNumber(form.mobile)) {
        return UserNotice::Info("고객 성함과 휴대번호를 입력하여 주십시오.");
    }
    if (form.loginId.empty()) {
        return UserNotice::Info("고객 아이디를 입력하여 주십시오.");
    }
    if (form.password.empty()) {
        return UserNotice::Info("비밀번호를 입력하여 주십시오");
    }
    if (form.password != form.confirm) {
        return UserNotice::Info("비밀번호가 다르게 입력되었습니다. 확인해 주십시오.");
    }
    // A default notice has level None, which Register reads as "all checks passed".
    return {};
}

bool CustomerRegistration::IsIdentifierFree(const std::string& loginId) {
    DbUnitOfWork unit(m_common, false);
    // Starts as taken, so any path that cannot read the answer ends as "not free".
    bool taken = true;
    if (!unit || !AccountStatements::IsExistMiniId(m_common, loginId, taken)) {
        return false;
    }
    // A failed commit also counts as not free.
    return unit.Commit() && !taken;
}

UserNotice CustomerRegistration::CheckIdentifier(const std::string& loginIdText) {
    const std::string loginId = TrimText(loginIdText);
    if (loginId.empty()) {
        return UserNotice::Caution("고객 아이디를 입력하여 주십시오.");
    }
    // A check that could not run lands in the duplicate branch as well, since IsIdentifierFree
    // gives the same answer for both cases.
    if (IsIdentifierFree(loginId)) {
        return UserNotice::Info("사용 가능", "입력한 아이디를 사용할 수 있습니다");
    }
    return UserNotice::Caution("아이디 중복", "해당 아이디는 이미 사용중입니다.",
                               "다른아이디를 사용해주십시오.");
}

CustomerRegistration::Outcome CustomerRegistration::Register(const RegistrationForm& typed) {
    const RegistrationForm form = Normalised(typed);
    Outcome outcome;
    if (UserNotice problem = FirstFormProblem(form); !problem.IsNone()) {
        outcome.notice = problem;
        return outcome;
    }
    // Checked again even after the button was used. A taken identifier, or one the database cannot
    // answer for, stops the registration before any write.
    if (!IsIdentifierFree(form.loginId)) {
        outcome.notice = UserNotice::Info("고객 아이디가 중복됩니다. 다른 아이디를 입력해주십시오.");
        return outcome;
    }

    // First transaction: the customer, its name and its mobile number.
    int32_t newId = 0;
    {
        DbUnitOfWork unit(m_common, true);
        // The chain stops at the first failing statement. newId != 0 turns away a procedure that
        // ran but gave no customer number.
        const bool created = unit && CustomerStatements::AddNewCustomer(m_common, newId) && newId != 0 &&
                             CustomerStatements::RenameCustomer(m_common, newId, form.name) &&
                             CustomerStatements::TakeMobile(m_common, newId, form.mobile);
        if (!created || !unit.Commit()) {
            outcome.notice = FailedNotice();
            return outcome; // the unit rolls back
        }
    }
    // Set before the second transaction, so a failure there still reports the customer already
    // created, while registered stays false.
    outcome.custId = std::to_string(newId);

    // Second transaction: the sign-in data and the commission record. The customer made above stays
    // when this fails.
    {
        DbUnitOfWork unit(m_common, true);
        const bool stored =
            unit &&
            AccountStatements::UpdateMiniLoginIdAndPassword(m_common, newId, form.loginId, form.password) &&
            AccountStatements::AddCustomerCommission(m_common, "", form.loginId);
        if (!stored || !unit.Commit()) {
            outcome.notice = FailedNotice();
            return outcome;
        }
    }

    // The signed-in record is reached only when both units have committed; every earlier return
    // leaves it untouched.
    m_login.loginTime = m_clock.Now();
    m_login.custId = outcome.custId;
    // The new customer is signed in as after a private sign-in: identifier and name are known already.
    m_login.loginId = form.loginId;
    m_login.custName = form.name;
    outcome.registered = true;
    outcome.notice = WelcomeNotice();
    return outcome;
}
