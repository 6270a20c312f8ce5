/*
 * Turns a stored order into the caption/value rows and texts shared by the order detail window and
 * the printed receipt. It covers dates with a 12-hour Korean clock, costs in won, a payment
 * description picked by fixed priority, and a party's lot-number address. BasicRows and PartyRows
 * gather these helpers into the grids' rows.
 */
#include "OrderSpecText.h"

#include "CodeTables.h"
#include "CvOldDateTime.h"
#include "FormatMoney.h"
#include "OrderReceipt.h"
#include "RouteSummary.h"
#include "TimeFormats.h"
#include "TrimBlanks.h"

namespace OrderSpecText {

namespace {

// Besides being valid and not the zero date, the year must be positive for the value to be shown.
bool IsShown(const CvOldDateTime& value) {
    return value.GetStatus() == CvOldDateTime::valid && value != CvOldDateTime() && value.GetYear() > 0;
}

// A date-time value that was stored (valid and not the zero date).
bool IsSet(const CvOldDateTime& value) {
    // Gives the same answer as IsShown.
    return IsShown(value);
}

} // namespace

std::string LongDateTime(const CvOldDateTime& value) {
    if (!IsShown(value)) {
        return {};
    }
    // Noon is "오후 12시", as clocks read it; midnight is "오전 12시".
    return TimeFormats::Date(value) + " " + TimeFormats::KoreanClock(value);
}

std::string CostText(int64_t won) {
    return FormatMoney(won) + " 원";
}

// The checks run in a fixed order: sender company settlement, receiver company settlement, online
// payment, then cash. The first non-zero amount decides.
std::string PaymentText(const OrderReceipt& order) {
    const OrderCash& cash = order.cash;
    // A payment is there when its amount is (its date is only kept with it).
    if (cash.fromTrustPay != 0) {
        return "물품을 보낸 기업이 결제(정산)";
    }
    if (cash.toTrustPay != 0) {
        return "물품을 받은 기업이 결제(정산)";
    }
    const bool fromOnline = cash.fromOnlinePay != 0;
    const bool toOnline = cash.toOnlinePay != 0;
    if (fromOnline || toOnline) {
        // When both sides paid online, the sender's name and date are shown. A date that is not
        // set leaves the deposit date blank inside the brackets.
        const std::string& name = fromOnline ? cash.fromOnlinePayName : cash.toOnlinePayName;
        const CvOldDateTime& date = fromOnline ? cash.fromOnlinePayDate : cash.toOnlinePayDate;
        return "온라인 결제 <예금주:" + name +
               "> <입금일자: " + (IsSet(date) ? date.Format("%Y-%m-%d") : "") + " >";
    }
    // The legs carry the cash method; an order without it falls back on who pays.
    int32_t paymentType = 0;
    // Legs are numbered from 1, and the first leg with a non-zero payment type decides.
    for (int32_t k = 1; k <= order.LegCount() && paymentType == 0; ++k) {
        paymentType = order.LegData(k).paymentType;
    }
    if (paymentType == 0) {
        // With no type on any leg, payer side 0 becomes type 1 (in advance) and any other side
        // becomes type 2 (on delivery).
        paymentType = order.payerSide == 0 ? 1 : 2;
    }
    // Only type 2 reads as cash on delivery; every other non-zero type reads as cash in advance.
    return paymentType == 2 ? "현금 착불" : "현금 선불";
}

std::string DeliveryMeans(const OrderReceipt& order, const CarTypeTable& carTypes) {
    return RouteSummary::ModeChain(order.route, carTypes);
}

std::vector<Row> BasicRows(const OrderReceipt& order, const CarTypeTable& carTypes) {
    const auto& legs = order.route.Legs();
    // The receipt and departure times come from the first leg and the arrival from the last.
    // Without legs they stay default-constructed, and LongDateTime shows them as blanks.
    CvOldDateTime receiptTime, departure, arrival;
    if (!legs.empty()) {
        receiptTime = legs.front().receiptTime;
        departure = legs.front().rsptFromTime;
        arrival = legs.back().rsptToTime;
    }
    return {
        {"송장 번호", order.invoice},
        {"주문 시각", LongDateTime(order.orderTime)},
        {"접수 시각", LongDateTime(receiptTime)},
        {"예상 출발시각", LongDateTime(departure)},
        {"예상 도착시각", LongDateTime(arrival)},
        {"배송 수단", DeliveryMeans(order, carTypes)},
        {"총 요금", CostText(order.cash.totalCost)},
        {"결제 방식", PaymentText(order)},
    };
}

std::string Address(const OrderParty& party) {
    std::string text;
    // Each region part is trimmed and joined with single blanks; empty parts are skipped.
    for (const std::string* part : {&party.siDo, &party.siGu, &party.dongName}) {
        const std::string piece = TrimBlanks(*part);
        if (!piece.empty()) {
            text += (text.empty() ? "" : " ") + piece;
        }
    }
    const std::string main = TrimBlanks(party.jibunMain);
    // A main lot number of "0" counts as none. A sub number is appended only when it is non-empty
    // and not "0", so main 31 with sub 2 gives "31-2" and with sub 0 gives "31".
    if (!main.empty() && main != "0") {
        std::string lot = (party.san != 0 ? "산 " : "") + main;
        const std::string sub = TrimBlanks(party.jibunSub);
        if (!sub.empty() && sub != "0") {
            lot += "-" + sub;
        }
        text += (text.empty() ? "" : " ") + lot;
    }
    return text;
}

std::vector<Row> PartyRows(const OrderParty& party) {
    return {
        {"기업이름", party.companyName}, {"기업부서", party.departName},  {"상세위치", party.sectionName},
        {"고객이름", party.name},        {"휴대전화", party.mobilePhone}, {"일반전화", party.publicPhone},
        {"일반주소", Address(party)},    {"상세주소", party.extraAddr},
    };
}

} // namespace OrderSpecText
