/*
 * Helpers of the payout window that do not touch the database: trimming, validating a form,
 * building the request record, composing the history statement and deciding whether a request may
 * be cancelled. CheckPayout is meant to run before BuildPayRequest, which assumes the form passed.
 * The only outside read is the held points, through the readHeld callback.
 */
#include "PayRequest.h"

#include "SqlQuote.h"

std::string TrimBlanks(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    // An empty text, or one made only of blanks, yields an empty string; for "  ab ", first is 2
    // and last is 3, which gives "ab".
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::optional<std::string_view> CheckPayout(const PayoutForm& form,
                                            const std::function<std::optional<int32_t>()>& readHeld) {
    // The method checks come first, then the amount, then the held points. The None method is
    // rejected only after the held points have been read, so a form with no method but too many
    // points gets the over-limit message.
    if (form.method == PayMethod::Bank &&
        (!form.bank || TrimBlanks(form.accountNo).empty() || TrimBlanks(form.accountHolder).empty())) {
        return PayoutText::kBankInfoMissing;
    }
    if (form.method == PayMethod::Cyworld && TrimBlanks(form.nateId).empty()) {
        return PayoutText::kNateIdMissing;
    }
    if (form.points < 1) {
        return PayoutText::kTooFewPoints;
    }
    // A missing callback counts as a failed read.
    const std::optional<int32_t> held = readHeld ? readHeld() : std::nullopt;
    if (!held) {
        return PayoutText::kRequestFailed;
    }
    if (form.points > *held) {
        return PayoutText::kMoreThanHeld;
    }
    if (form.method == PayMethod::None) {
        return PayoutText::kNoMethod;
    }
    return std::nullopt;
}

PayRequest BuildPayRequest(const PayoutForm& form, int32_t custId, const std::string& custName,
                           const std::string& miniId) {
    PayRequest r;
    r.custId = custId;
    r.custName = custName;
    r.miniId = miniId;
    // points is narrowed from 64 to 32 bits; a checked form lies between 1 and the held 32-bit
    // value, so it fits.
    r.points = static_cast<int32_t>(form.points);
    // Any method other than Cyworld fills the bank fields, and a missing bank code is sent as 0.
    if (form.method == PayMethod::Cyworld) {
        r.payType = 1;
        r.bank = 0;
        r.payLinkId = TrimBlanks(form.nateId);
    } else {
        r.payType = 0;
        r.bank = form.bank.value_or(0);
        r.accountNo = TrimBlanks(form.accountNo);
        r.accountHolder = TrimBlanks(form.accountHolder);
    }
    return r;
}

std::string RequestHistorySql(const CvOldDateTime& from, const CvOldDateTime& to, int32_t custId,
                              RequestStateFilter filter) {
    std::string sql = " SELECT * FROM prc3_QuickWork.MINI_CCM_RequestHistory ";
    sql += SqlFormat(" WHERE (RequestTime >= %s AND RequestTime <= %s ) ",
                     {SqlArg::DateTime(from), SqlArg::DateTime(to)});
    sql += SqlFormat(" AND (RequestCustID = %d) ", {custId});
    const char* requested[] = {" ( IsPayed = 0 AND IsDenied = 0 AND PayState =  0 AND IsRequestCancel = 0 ) ",
                               " ( IsPayed = 0 AND IsDenied = 0 AND PayState = 1 AND IsRequestCancel = 0 ) "};
    const char* paid[] = {" ( IsPayed = 1 AND IsDenied = 0 AND IsRequestCancel = 0 ) "};
    const char* refused[] = {" ( PayState = 3 OR IsRequestCancel = 1 ) ",
                             " ( IsDenied = 1 AND IsRequestCancel = 0 AND IsPayed = 0 ) "};
    // add joins one group's conditions with OR inside parentheses and ANDs the result onto the
    // WHERE clause; Paid, for example, appends " AND ( ( IsPayed = 1 AND IsDenied = 0 AND
    // IsRequestCancel = 0 ) )".
    auto add = [&sql](auto& groups) {
        sql += " AND ( ";
        bool first = true;
        for (const char* g : groups) {
            if (!first) {
                sql += " OR ";
            }
            sql += g;
            first = false;
        }
        sql += ")";
    };
    switch (filter) {
    // All adds no state condition, so every request of the customer in the period is returned.
    case RequestStateFilter::All:
        break;
    case RequestStateFilter::Requested:
        add(requested);
        break;
    case RequestStateFilter::Paid:
        add(paid);
        break;
    case RequestStateFilter::RefusedOrCancelled:
        add(refused);
        break;
    }
    return sql;
}

bool CanCancel(const PayRequestState& state) {
    return state.IsRequestCancel == 0 && state.IsPayed == 0 && state.IsDenied == 0 && state.PayState == 0;
}
