#pragma once

#include "OrderEntry.h"
#include "OrderReceipt.h"

#include <functional>
#include <optional>
#include <string>

class CustomerLookup;
class IFClock;
class ReceiptStore;
class RouteQuoter;

// What the submission asks of the order entry window (or of whoever stands in for it: the command line,
// tests): the note, the questions, the payment window, the messages and the window's state.
// Called on the thread that runs the submission.
class IFSubmissionView {
public:
    enum class Answer { Yes, No, Cancel };
    struct Payment {
        PaymentMethod method = PaymentMethod::CashPrepaid;
        std::string remitter; // online transfer: the remitter's name, trimmed and not empty
    };

    virtual ~IFSubmissionView() = default;

    // The delivery note field as typed.
    virtual std::string NoteText() = 0;
    // Yes/No/Cancel question about an empty note.
    virtual Answer AskNote(const std::string& question) = 0;
    virtual void FocusNote() = 0;
    // Both address pages copy their fields into the order (and the checked vehicle onto its quick legs).
    virtual void CopyPagesIntoOrder() = 0;
    // The pages show the order again (after its customers were saved).
    virtual void ReloadPages() = 0;
    // A caution with a main instruction and a content text.
    virtual void Caution(const std::string& mainInstruction, const std::string& content) = 0;
    // The payment window for the order; nothing when it was cancelled.
    virtual std::optional<Payment> ChoosePayment(const OrderReceipt& order, bool senderCompany,
                                                 bool receiverCompany) = 0;
    // The route's times and fares changed: show the total fare and rebuild the summary.
    virtual void RouteChanged() = 0;
    // Yes/No question; true for Yes.
    virtual bool Confirm(const std::string& question) = 0;
    // A plain message (OK).
    virtual void Message(const std::string& text) = 0;
    // The order was stored and read back: the order-accepted notice, the invoice shown, submit disabled.
    virtual void Accepted(const std::string& invoice) = 0;
};

// How a submission ended: the step it stopped at (0 when it was stored and read back, or ignored). A stop
// at step 18 means stored under its invoice but not read back.
struct SubmissionResult {
    enum class Outcome { Stored, Stopped, Ignored };
    Outcome outcome = Outcome::Stopped;
    int step = 0;
    bool Stored() const { return outcome == Outcome::Stored; }
};

// Turns the order being entered into a stored order, step by step: the note, the pages copied, both
// customers saved and checked, both regions and the route checked, the payment chosen, times and fares
// recomputed for the present moment, the confirmation, the server's time, the record completed, saved,
// and read back. A step that stops leaves the record as it is (the customers saved stay saved). A
// submission asked for while one runs (a second click during a question), or for an order already
// stored, is ignored, so one order is never stored twice.
// Thread use: one thread at a time (the user-interface thread in the window).
class OrderSubmission {
public:
    // The server's current time, or the zero date when it cannot be read.
    using ServerTime = std::function<CvOldDateTime()>;

    // `clock` is the present moment of the payment and of the recomputed route; `serverTime` is read once
    // more just before the save, as the order's entry time. Every collaborator must outlive the submission.
    OrderSubmission(CustomerLookup& customers, RouteQuoter& quoter, ReceiptStore& store, const IFClock& clock,
                    ServerTime serverTime);

    SubmissionResult Submit(OrderReceipt& order, const OrderClerk& clerk, IFSubmissionView& view);
    bool IsRunning() const { return m_running; }

    // The texts of the steps.
    static constexpr const char* kAskNote =
        "주문 참고사항을 확인하셨나요?\n왼쪽 하단의 주문 참고사항을 기록하시겠습니까?";
    static constexpr const char* kCustomerSaveFailed = "고객정보 저장 실패";
    static constexpr const char* kSenderSaveFailed =
        "보내는 고객 정보를 저장하지 못했습니다. \n이름, 전화번호를 확인해주십시오.";
    static constexpr const char* kReceiverSaveFailed =
        "받는 고객 정보를 저장하지 못했습니다. \n이름, 전화번호를 확인해주십시오.";
    static constexpr const char* kCustomerNeeded = "고객정보 필요";
    static constexpr const char* kSenderIncomplete =
        "보내는 고객 정보가 부족합니다. \n이름, 전화번호를 확인해주십시오.";
    static constexpr const char* kReceiverIncomplete =
        "받는 개인 정보가 부족합니다. \n이름, 전화번호를 확인해주십시오.";
    static constexpr const char* kRegionNeeded = "지역 정보 필요";
    static constexpr const char* kSenderRegion =
        "보내는 지역정보가 부족합니다. \n주소검색을 이용하여 시,구,동(읍면)을 입력했는지 확인하여 주십시오.";
    static constexpr const char* kReceiverRegion =
        "받는 지역정보가 부족합니다. \n주소검색을 이용하여 시,구,동(읍면)을 입력했는지 확인하여 주십시오.";
    static constexpr const char* kRouteNeeded = "배송경로 정보 필요";
    static constexpr const char* kRouteIncomplete =
        "배송경로의 정보가 부족합니다. \n배송경로를 선택하여 주십시오.";
    static constexpr const char* kConfirm =
        "작성하신 배송정보는 주문신청 이후에는 수정할 수 없습니다.\n취소나, 변경문의는 콜센터에 "
        "연락해주십시오.\n정보를 정확히 입력하였는지 확인해 주십시오.\n\n주문 신청을 하시려면 '예'를 "
        "선택하십시오.";
    static constexpr const char* kOrderFailed = "주문신청 실패";
    static constexpr const char* kNetworkUnstable =
        "현재 네트워크의 상태가 불안정하거나, \n가람솔물류 시스템이 점검중일 수 있습니다. \n\n잠시후에 다시 "
        "시도하여 주십시오.";
    static constexpr const char* kBadText = "입력 정보 확인";
    // The field, by its window name, holds a character that cannot be stored as typed.
    static std::string BadTextContent(const char* label) {
        return std::string("'") + label +
               "'에 사용할 수 없는 문자(제어 문자나 깨진 글자)가 있습니다.\n확인 후 다시 시도해주십시오.";
    }
    static constexpr const char* kGoodsRefused = "물품 정보 확인";
    static std::string GoodsBeyond(const char* label, int32_t largest) {
        return std::string("물품의 ") + label + " 값이 허용 범위(0 ~ " + std::to_string(largest) +
               ")를 벗어났습니다.\n확인 후 다시 시도해주십시오.";
    }
    static constexpr const char* kFareTooLarge = "요금 계산 불가";
    static constexpr const char* kFareTooLargeContent =
        "이 배송의 요금이 주문에 기록할 수 있는 금액을 넘습니다.\n물품의 수량이나 크기를 확인해주십시오.";
    static constexpr const char* kCompanyRefused = "기업 정산 불가";
    static constexpr const char* kSenderCompanyRefused =
        "보내는 기업의 정산은 그 기업이나 같은 기업 그룹의 회원으로 들어온 경우에만 선택할 수 있습니다.";
    static constexpr const char* kReceiverCompanyRefused =
        "받는 기업의 정산은 그 기업이나 같은 기업 그룹의 회원으로 들어온 경우에만 선택할 수 있습니다.";
    static constexpr const char* kAccepted =
        "요청하신 주문이 안전하게 접수되었습니다. \n주문현황에서 '송장번호'로 확인이 가능합니다.";
    // The order is stored under its invoice but could not be read back: it must not be sent again.
    static std::string StoredNotReadBack(const std::string& invoice) {
        return "요청하신 주문은 송장번호 " + invoice +
               " 로 접수되었으나, 접수된 주문의 내용을 다시 읽어오지 못했습니다.\n같은 주문을 다시 신청하지 "
               "마시고, 주문현황에서 '송장번호'로 확인해 주십시오.";
    }

private:
    SubmissionResult Run(OrderReceipt& order, const OrderClerk& clerk, IFSubmissionView& view);

    CustomerLookup& m_customers;
    RouteQuoter& m_quoter;
    ReceiptStore& m_store;
    const IFClock& m_clock;
    ServerTime m_serverTime;
    bool m_running = false;
};
