// parcelo-cli order show: one stored order, live or finished, as JSON.

#include "AgentDirectory.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliOutput.h"
#include "DbLocation.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderReceipt.h"
#include "ReceiptStore.h"
#include "SessionFactory.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {
const char* const kName = "order show";

// "YYYY-MM-DD HH:MM:SS", or null when there is no time (unset or the zero date).
CliJson Time(const CvOldDateTime& value) {
    return IsTimeSet(value) ? CliJson(value.Format()) : CliJson();
}
CliJson Date(const CvOldDateTime& value) {
    return IsTimeSet(value) ? CliJson(value.Format("%Y-%m-%d")) : CliJson();
}

CliJson Party(const OrderParty& p) {
    CliJson j;
    j["cust_id"] = p.custId;
    j["name"] = p.name;
    j["public_phone"] = p.publicPhone;
    j["mobile_phone"] = p.mobilePhone;
    j["dong_code"] = p.dongCode;
    j["sido"] = p.siDo;
    j["sigu"] = p.siGu;
    j["dong"] = p.dongName;
    j["jibun_main"] = p.jibunMain;
    j["jibun_sub"] = p.jibunSub;
    j["san"] = p.san != 0;
    j["extra_address"] = p.extraAddr;
    j["lon"] = CliRound(p.lon, 6);
    j["lat"] = CliRound(p.lat, 6);
    j["company_id"] = p.companyId;
    j["company_name"] = p.companyName;
    j["department_id"] = p.departId;
    j["department"] = p.departName;
    j["section_id"] = p.sectionId;
    j["section"] = p.sectionName;
    return j;
}

CliJson Point(const PathPoint& p) {
    CliJson j;
    j["code"] = p.code;
    j["name"] = p.name;
    j["type"] = p.type;
    j["dong_code"] = p.dongCode;
    j["sido"] = p.siDo;
    j["sigu"] = p.siGu;
    j["dong"] = p.dongName;
    j["lon"] = CliRound(p.lon, 6);
    j["lat"] = CliRound(p.lat, 6);
    return j;
}

CliJson OrderJson(const OrderReceipt& o) {
    CliJson j;
    j["receipt_id"] = o.receiptId;
    j["history_id"] = o.historyId;
    j["state"] = o.historyId == 0 ? "live" : "history";
    j["invoice"] = o.invoice;
    j["order_time"] = Time(o.orderTime);
    j["order_clerk"] = o.orderClerkName;
    j["last_modified_time"] = Time(o.lastModifiedTime);
    j["last_modified_clerk"] = o.lastModifiedClerkName;
    j["payer"] = o.payerSide == 0 ? "sender" : "receiver";
    j["entered_by_customer"] = o.isReceiptMini != 0;
    j["mini_receipt_cust_id"] = o.miniReceiptCustId;
    j["cancelled"] = o.isCancel != 0;
    j["accident"] = o.isAccident != 0;
    j["web"] = o.isReceiptWeb != 0;
    j["sender"] = Party(o.sender);
    j["receiver"] = Party(o.receiver);
    j["settle_name"] = o.settleCustName;
    j["settle_phone"] = o.settlePhone;
    j["comment_rider"] = o.commentRider;
    j["comment_agent"] = o.commentAgent;
    j["reservation_pickup"] = Time(o.reservationPickupTime);
    j["reservation_pickdown"] = Time(o.reservationPickdownTime);
    j["box_group_id"] = o.includeBoxGrpId;

    const OrderCash& c = o.cash;
    CliJson& cash = j["cash"];
    cash["from_trust_pay"] = c.fromTrustPay;
    cash["from_trust_pay_date"] = Date(c.fromTrustPayDate);
    cash["to_trust_pay"] = c.toTrustPay;
    cash["to_trust_pay_date"] = Date(c.toTrustPayDate);
    cash["from_online_pay"] = c.fromOnlinePay;
    cash["from_online_pay_name"] = c.fromOnlinePayName;
    cash["from_online_pay_date"] = Date(c.fromOnlinePayDate);
    cash["to_online_pay"] = c.toOnlinePay;
    cash["to_online_pay_name"] = c.toOnlinePayName;
    cash["to_online_pay_date"] = Date(c.toOnlinePayDate);
    cash["fast_extra_cost"] = c.fastExtraCost;
    cash["total_cost"] = c.totalCost;
    cash["non_accept_cost"] = c.nonAcceptCost;

    CliJson& legs = j["legs"] = CliJson::array();
    for (int32_t k = 1; k <= o.LegCount(); ++k) {
        const PathLeg& leg = o.route.Legs()[static_cast<size_t>(k) - 1];
        const OrderLeg data = o.LegData(k);
        CliJson& l = legs.emplace_back();
        l["path_order"] = k;
        l["kind"] = leg.Kind();
        l["from"] = Point(o.route.Point(static_cast<size_t>(k) - 1));
        l["to"] = Point(o.route.Point(static_cast<size_t>(k)));
        l["vehicle"] = leg.vehicleType;
        l["distance_km"] = CliRound(leg.distance, 3);
        l["depart"] = Time(leg.rsptFromTime);
        l["arrive"] = Time(leg.rsptToTime);
        l["receipt_time"] = Time(leg.receiptTime);
        l["real_from_time"] = Time(leg.realFromTime);
        l["real_to_time"] = Time(leg.realToTime);
        l["handover_time"] = Time(leg.handoverTime);
        l["base"] = leg.baseCost;
        l["extras_total"] = leg.extraCostTotal;
        l["discount"] = leg.discountTotal;
        l["good_extra"] = data.isGoodExtra != 0;
        l["night_extra"] = leg.isNightExtra;
        l["fast_extra"] = data.isFastExtra != 0;
        l["company_discount"] = leg.isCompanyDiscount;
        l["rate_discount"] = leg.isRateDiscount;
        l["level_discount"] = leg.isLevelDiscount;
        l["payment_type"] = data.paymentType;
        l["from_cash"] = data.fromCash;
        l["from_card"] = data.fromCard;
        l["to_cash"] = data.toCash;
        l["to_card"] = data.toCard;
        l["auto_dispatch"] = data.isAutoDispatch != 0;
        l["rider"] = data.acceptRiderNo;
    }

    const OrderGoods& g = o.goods;
    CliJson& goods = j["goods"];
    goods["code"] = g.goodCode;
    goods["name"] = g.goodName;
    goods["count"] = g.goodCount;
    goods["price"] = g.price;
    goods["weight"] = g.weight;
    goods["width"] = g.width;
    goods["height"] = g.height;
    goods["depth"] = g.depth;
    goods["handling_kind"] = g.handlingKind;
    goods["fragile"] = g.IsRuin() != 0;
    goods["perishable"] = g.IsDecay() != 0;
    goods["valuable"] = g.IsValuable() != 0;
    CliJson& companyGoods = goods["company_goods"] = CliJson::array();
    for (auto [code, name, size] : {std::tuple{&g.cmpGoodCodeA, &g.cmpGoodNameA, g.cmpGoodSizeA},
                                    std::tuple{&g.cmpGoodCodeB, &g.cmpGoodNameB, g.cmpGoodSizeB}}) {
        companyGoods.push_back({{"code", *code}, {"name", *name}, {"size", size}});
    }
    return j;
}

// A ReceiptID: decimal digits of a positive 64-bit number.
std::optional<int64_t> ParseReceiptId(const std::string& text) {
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value > 0 ? std::optional<int64_t>(value) : std::nullopt;
}

int RunOrderShow(CliDatabase& database, int64_t receiptId) {
    if (int status = database.Open(kName); status != CliOk) {
        return status;
    }
    SharedSessions& sessions = database.Sessions();
    SystemClock clock;
    AgentDirectory agents;
    NullRiderNotifier riders;
    ReceiptStore store(sessions.WorkSession(), sessions.CommonSession(), clock, agents, nullptr, riders);
    OrderReceipt order;
    order.receiptId = receiptId;
    if (!store.LoadOrder(order)) {
        if (!sessions.WorkSession().LastError().empty() || !sessions.CommonSession().LastError().empty()) {
            return CliFail(CliFailed, kName, "order " + std::to_string(receiptId) + " cannot be read");
        }
        return CliFail(CliBadInput, kName,
                       "there is no order with ReceiptID " + std::to_string(receiptId) +
                           ", neither live nor finished");
    }
    CliPrintJson(OrderJson(order));
    return CliOk;
}

struct OrderShowOptions {
    CliDatabase database;
    std::string receiptId;
};
} // namespace

void AddOrderShowCommand(CliProgram& cli) {
    auto options = std::make_shared<OrderShowOptions>();
    CLI::App& command = cli.Add("order show", "print a stored order, live or finished, as JSON", [options] {
        return RunOrderShow(options->database, *ParseReceiptId(options->receiptId));
    });
    options->database.AddOption(command);
    command.add_option("ReceiptID", options->receiptId, "the order's ReceiptID")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) {
                return ParseReceiptId(text) ? std::string()
                                            : "'" + text + "' is not a ReceiptID (a positive number)";
            },
            "RECEIPTID"));
}
