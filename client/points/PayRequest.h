#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A payout request as it is sent to the service.
// Plain value type: any thread.
struct PayRequest {
    int32_t custId = 0;
    std::string custName;
    std::string miniId;
    int32_t payType = 0; // 0 bank account, 1 Cyworld
    int32_t points = 0;
    int32_t bank = 0; // the bank's code; 0 for Cyworld
    std::string accountNo;
    std::string accountHolder;
    std::string payLinkId; // the Nate/Cyworld ID
};

enum class PayMethod { None, Bank, Cyworld };

// What the payout window holds when "지급 신청하기" is pressed.
// Plain value type: any thread.
struct PayoutForm {
    PayMethod method = PayMethod::None;
    std::optional<int32_t> bank; // the chosen bank's code; none when no bank is selected
    std::string accountNo;
    std::string accountHolder;
    std::string nateId;
    int64_t points = 0;
};

namespace PayoutText {
inline constexpr std::string_view kBankInfoMissing = "은행 결제정보가 부족합니다. 확인하여 주십시오.";
inline constexpr std::string_view kNateIdMissing = "싸이월드 아이디를 입력하여 주십시오.";
inline constexpr std::string_view kTooFewPoints = "요청할 포인트를 1 포인트 이상 입력하여 주세요.";
inline constexpr std::string_view kMoreThanHeld = "보유한 포인트보다 많은 포인트를 요청할 수 없습니다.";
inline constexpr std::string_view kNoMethod = "지급 수단을 결정해 주세요.";
inline constexpr std::string_view kRequested = "포인트 지급 신청이 완료되었습니다.";
inline constexpr std::string_view kRequestFailed =
    "포인트 지급 신청을 실패하였습니다.\n다시 시도하여 주십시오.";
inline constexpr std::string_view kCancelled = "취소 요청되었습니다.";
inline constexpr std::string_view kCancelFailed = "취소 요청이 실패하였습니다.";
} // namespace PayoutText

// Blanks cut from both ends.
std::string TrimBlanks(std::string_view text);

// The checks of a payout request in their order; the message of the first that fails, or nothing when
// the request may be sent. `readHeld` reads the points held just before they are compared (only when the
// earlier checks pass); when it cannot read them the request fails with the failure message.
// Any thread (readHeld decides where it reads).
std::optional<std::string_view> CheckPayout(const PayoutForm& form,
                                            const std::function<std::optional<int32_t>()>& readHeld);

// The request record of a checked form: bank or Cyworld fields, the customer's number, name and ID.
PayRequest BuildPayRequest(const PayoutForm& form, int32_t custId, const std::string& custName,
                           const std::string& miniId);

// One row of the request history.
// Plain value type: any thread.
struct PayRequestRow {
    int64_t RequestID = 0;
    int32_t RequestCustID = 0;
    std::string RequestCustName;
    std::string RequestCustMiniID;
    CvOldDateTime RequestTime;
    int32_t IsRequestCancel = 0;
    CvOldDateTime RequestCancel;
    int32_t IsPayed = 0;
    int32_t PayClerkNo = 0;
    std::string PayClerkName;
    CvOldDateTime PayTime;
    int32_t IsDenied = 0;
    CvOldDateTime DenyTime;
    std::string DenyDesc;
    int32_t PayState = 0;
    std::string PayStateName;
    std::string PayTypeName;
    int32_t PayPoint = 0;
    int32_t PayAccount = 0; // the points the customer holds now
    std::string BankName;
    std::string BankAccountNo;
    std::string BankAccountName;
    std::string PayLinkID1;
};

// The state groups of the history's "현황 분류".
enum class RequestStateFilter { All, Requested, Paid, RefusedOrCancelled };

// The history statement for a customer's requests between two times (inclusive).
std::string RequestHistorySql(const CvOldDateTime& from, const CvOldDateTime& to, int32_t custId,
                              RequestStateFilter filter);

// The state of a request as read again before a cancel.
// Plain value type: any thread.
struct PayRequestState {
    int32_t IsRequestCancel = 0;
    int32_t IsPayed = 0;
    int32_t IsDenied = 0;
    int32_t PayState = 0;
};

// Only a request still waiting may be cancelled: not cancelled, paid or denied, and not taken up for
// processing (state 0).
bool CanCancel(const PayRequestState& state);
