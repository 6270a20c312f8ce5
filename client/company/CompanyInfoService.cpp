/*
 * Implements the company information page's actions on the shared common session. Each call opens
 * a CompanyUnit, passing true for the calls that change data and false for the reads, chains its
 * CompanyStatements calls with &&, and lets unit.Finish turn that result into the returned one.
 * Changes that need consent ask through the prompt first and return false on any answer but Yes,
 * without touching the database.
 */
#include "CompanyInfoService.h"

#include "CompanyRecord.h"
#include "CompanyText.h"
#include "CompanyUnit.h"
#include "FormatPhoneNumber.h"
#include "IFClock.h"
#include "IFCompanyPrompt.h"
#include "SessionFactory.h"

CompanyInfoService::CompanyInfoService(SharedSessions& sessions, const IFClock& clock,
                                       CompanyRecordCache& companies, IFCompanyPrompt& prompt)
    : m_sessions(sessions), m_clock(clock), m_companies(companies), m_prompt(prompt) {}

// Reads the customer's company id in one unit, then, when it is nonzero, the permit number and
// public phones in a second unit; the name comes from the record cache.
CompanyInfoService::State CompanyInfoService::Refresh(int32_t custId) {
    DBSession& common = m_sessions.CommonSession();
    State state;
    {
        CompanyUnit unit(common, false);
        state.read = unit && CompanyStatements::CustomerCompany(common, custId, state.companyId);
        state.read = unit.Finish(state.read);
    }
    // On a failed read the company id is forced to 0, so the page shows no company.
    if (!state.read || state.companyId == 0) {
        state.companyId = 0;
        return state;
    }
    const CompanyRecord record = m_companies.Get(std::to_string(state.companyId));
    // A cache miss (cmpId 0) keeps the name at kNoCompany.
    if (record.cmpId != 0) {
        state.companyName = record.compName;
    }
    CompanyUnit unit(common, false);
    state.read = unit && CompanyStatements::PermitNo(common, state.companyId, state.permitNo) &&
                 CompanyStatements::PublicPhones(common, state.companyId, state.phones);
    state.read = unit.Finish(state.read);
    return state;
}

bool CompanyInfoService::Search(const std::string& text, std::vector<CompanySearchRow>& rows) {
    DBSession& common = m_sessions.CommonSession();
    CompanyUnit unit(common, false);
    bool ok = unit && CompanyStatements::SearchCompanies(common, TrimBlanks(text), rows);
    ok = unit.Finish(ok);
    return ok;
}

bool CompanyInfoService::Move(int32_t custId, int32_t companyId) {
    DBSession& common = m_sessions.CommonSession();
    CompanyUnit unit(common, true);
    bool ok = unit && CompanyStatements::MoveCustomerToCompany(common, custId, companyId);
    ok = unit.Finish(ok);
    return ok;
}

bool CompanyInfoService::MoveTo(int32_t custId, const CompanySearchRow& company) {
    // A row with sid 0 is rejected before any question is asked.
    if (company.sid == 0 ||
        m_prompt.Ask(company.compName + "로 변경하시겠습니까?", false) != IFCompanyPrompt::Answer::Yes) {
        return false;
    }
    return Move(custId, company.sid);
}

bool CompanyInfoService::Leave(int32_t custId) {
    if (m_prompt.Ask(kLeaveQuestion, false) != IFCompanyPrompt::Answer::Yes) {
        return false;
    }
    // Leaving is a move to company 0.
    return Move(custId, 0);
}

bool CompanyInfoService::AddPhone(int32_t companyId, const std::string& text) {
    const std::string number = NormalisePublicPhone(text);
    // The number is checked before the company, so a refused number gets the message even when
    // there is no company.
    if (!IsAcceptablePublicPhone(number)) {
        m_prompt.Inform(kPhoneRefused);
        return false;
    }
    if (companyId == 0) {
        return false; // no phone book without a company
    }
    DBSession& common = m_sessions.CommonSession();
    const CvOldDateTime now = m_clock.Now();
    CompanyUnit unit(common, true);
    bool found = false;
    // An existing number is moved to this company with the current time; otherwise it is inserted,
    // both in the same unit as the lookup.
    bool ok = unit && CompanyStatements::FindPublicPhone(common, number, found) &&
              (found ? CompanyStatements::MovePublicPhone(common, companyId, now, number)
                     : CompanyStatements::InsertPublicPhone(common, companyId, number, now));
    ok = unit.Finish(ok);
    return ok;
}

bool CompanyInfoService::RemovePhone(const PublicPhoneRow& phone) {
    if (phone.sid == 0 || m_prompt.Ask("정말 " + FormatPhoneNumber(phone.phoneNo) + " 를 삭제하시겠습니까?",
                                       false) != IFCompanyPrompt::Answer::Yes) {
        return false;
    }
    DBSession& common = m_sessions.CommonSession();
    CompanyUnit unit(common, true);
    bool ok = unit && CompanyStatements::ReleasePublicPhone(common, phone.sid);
    ok = unit.Finish(ok);
    return ok;
}
