#pragma once

#include "CompanyStatements.h"

#include <cstdint>
#include <string>
#include <vector>

class CompanyRecordCache;
class IFClock;
class IFCompanyPrompt;
class SharedSessions;

// The rules of the company information page: the customer's company as the database has it now, the
// company search, moving the customer into a company or out of his, and the company's public phone book.
// Statements run on the shared common-catalog session; the moves and phone book changes each in one
// transaction. Questions and messages go through the prompt.
// Thread use: the user-interface thread (the session's lock guards the calls).
class CompanyInfoService {
public:
    static constexpr const char* kNoCompany = "없음";
    static constexpr const char* kPhoneRefused = "일반(휴대가아닌)전화번호를 입력해주세요.";
    static constexpr const char* kLeaveQuestion = "현재 기업에서 탈퇴하시겠습니까?";

    CompanyInfoService(SharedSessions& sessions, const IFClock& clock, CompanyRecordCache& companies,
                       IFCompanyPrompt& prompt);

    // What the page shows of the customer's company.
    struct State {
        int32_t companyId = 0;
        std::string companyName = kNoCompany; // "없음" without a company
        std::string permitNo;
        std::vector<PublicPhoneRow> phones;
        bool read = false; // false when the database could not be read
    };
    State Refresh(int32_t custId);

    // The search text, trimmed; an empty text lists every company.
    bool Search(const std::string& text, std::vector<CompanySearchRow>& rows);

    // Each asks first and reports whether the database changed.
    bool MoveTo(int32_t custId, const CompanySearchRow& company);
    bool Leave(int32_t custId);
    // Refuses a mobile-like or short number with the information dialog.
    bool AddPhone(int32_t companyId, const std::string& text);
    bool RemovePhone(const PublicPhoneRow& phone);

private:
    bool Move(int32_t custId, int32_t companyId);

    SharedSessions& m_sessions;
    const IFClock& m_clock;
    CompanyRecordCache& m_companies;
    IFCompanyPrompt& m_prompt;
};
