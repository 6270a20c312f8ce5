/*
 * Builds the printable receipt of an order as one HTML page. It has a title with the invoice,
 * caption/value tables from OrderSpecText for the basics and both parties, and a route table with
 * one row per leg plus a sum row. Payment rows and an optional rider note follow. Every order text
 * goes through Escape before it is put into the markup. Table builds the grids, and PointName and
 * LegMode supply the route's cell texts.
 */
#include "OrderPrintout.h"

#include "CodeTables.h"
#include "FormatMoney.h"
#include "OrderReceipt.h"
#include "OrderSpecText.h"

#include <string_view>

namespace {

// The four markup characters become entities, and a line break becomes <br> so that multi-line
// names keep their lines on paper. Every other byte is copied as is, so UTF-8 text passes through
// unchanged.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Both the caption and the value are escaped. The caption column takes a fixed 30% of the width so
// that each table lines up.
void Table(std::string& html, const std::vector<OrderSpecText::Row>& rows) {
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">";
    for (const OrderSpecText::Row& row : rows) {
        html += "<tr><th align=\"left\" width=\"30%\">" + Escape(row.caption) + "</th><td>" +
                Escape(row.value) + "</td></tr>";
    }
    html += "</table>";
}

// A customer end of a leg shows the party's name and, when there is one, its address in
// parentheses. Any other point shows its own name.
std::string PointName(const PathPoint& point, const OrderParty& party) {
    if (!point.IsCustomer()) {
        return point.name;
    }
    std::string where = OrderSpecText::Address(party);
    return party.name + (where.empty() ? "" : " (" + where + ")");
}

// Kinds other than train, bus and quick all read as a transfer. The quick text adds the vehicle
// type's name from the table.
std::string LegMode(const PathLeg& leg, const CarTypeTable& carTypes) {
    switch (leg.Kind()) {
    case LegTrain:
        return "KTX";
    case LegBus:
        return "BUS";
    case LegQuick:
        return "퀵" + carTypes.NameOf(leg.vehicleType);
    default:
        return "환승";
    }
}

} // namespace

std::string OrderPrintoutHtml(const OrderReceipt& order, const CarTypeTable& carTypes) {
    using namespace OrderSpecText;
    std::string html = "<html><head><meta charset=\"utf-8\"></head><body>";
    html += "<h2 align=\"center\">배송 영수증</h2>";
    html += "<p align=\"center\"><b>송장 번호 " + Escape(order.invoice) + "</b></p>";

    html += "<h3>주문 기본 정보</h3>";
    Table(html, BasicRows(order, carTypes));
    html += "<h3>보내는 고객정보</h3>";
    Table(html, PartyRows(order.sender));
    html += "<h3>받는 고객정보</h3>";
    Table(html, PartyRows(order.receiver));

    html += "<h3>배송 경로</h3>";
    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
            "width=\"100%\"><tr><th>구간</th><th>출발</th>"
            "<th>도착</th><th>수단</th><th>예상 출발시각</th><th>예상 도착시각</th><th>기본요금</th>"
            "<th>할증</th><th>할인</th><th>구간요금</th></tr>";
    const auto& legs = order.route.Legs();
    const size_t count = legs.size();
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const PathLeg& leg = legs[i];
        // The fare is widened to 64 bits before the extras are added and the discounts subtracted.
        // For example, a base of 5,000 with 1,000 extra and 500 discount gives 5,500.
        const int64_t fare = int64_t{leg.baseCost} + leg.extraCostTotal - leg.discountTotal;
        sum += fare;
        // The leg number is shown from 1. The departure end is named with the sender and the
        // arrival end with the receiver, whichever leg it is.
        html += "<tr><td align=\"center\">" + std::to_string(i + 1) + "</td><td>" +
                Escape(PointName(leg.from, order.sender)) + "</td><td>" +
                Escape(PointName(leg.to, order.receiver)) + "</td><td>" + Escape(LegMode(leg, carTypes)) +
                "</td><td>" + Escape(LongDateTime(leg.rsptFromTime)) + "</td><td>" +
                Escape(LongDateTime(leg.rsptToTime)) + "</td><td align=\"right\">" +
                FormatMoney(leg.baseCost) + "</td><td align=\"right\">" + FormatMoney(leg.extraCostTotal) +
                "</td><td align=\"right\">" + FormatMoney(leg.discountTotal) + "</td><td align=\"right\">" +
                FormatMoney(fare) + "</td></tr>";
    }
    // The caption spans the first nine columns, so the sum lands under the leg fare column.
    html += "<tr><th colspan=\"9\" align=\"right\">구간요금 합계</th><td align=\"right\">" +
            FormatMoney(sum) + "</td></tr></table>";

    html += "<h3>요금 및 결제</h3>";
    Table(html, {{"총 요금", CostText(order.cash.totalCost)}, {"결제 방식", PaymentText(order)}});
    // The note section appears only when the rider comment is not empty.
    if (!order.commentRider.empty()) {
        html += "<h3>참고사항</h3><p>" + Escape(order.commentRider) + "</p>";
    }
    html += "</body></html>";
    return html;
}
