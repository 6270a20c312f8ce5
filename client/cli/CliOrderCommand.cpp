// parcelo-cli order show: one stored order, live or finished, as JSON.

#include "AgentDirectory.h"
#include "CliArgs.h"
#include "CliDatabase.h"
#include "DbLocation.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderReceipt.h"
#include "ReceiptStore.h"
#include "SessionFactory.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {
const char* const kUsage = "usage: parcelo-cli order show --db <location> <ReceiptID>\n";

int Complain(int status, const std::string& message) {
    std::fprintf(stderr, "parcelo-cli order show: %s\n", message.c_str());
    return status;
}

// A small writer of indented JSON: objects and arrays nest, commas and indentation follow by themselves.
class JsonOut {
public:
    void Open(const char* key, char bracket) {
        Prefix(key);
        m_out += bracket;
        m_first.push_back(true);
    }
    void Close(char bracket) {
        bool empty = m_first.back();
        m_first.pop_back();
        if (!empty) {
            m_out += '\n';
            Indent();
        }
        m_out += bracket;
    }
    void Raw(const char* key, const std::string& value) {
        Prefix(key);
        m_out += value;
    }
    void Text(const char* key, const std::string& value) { Raw(key, Quote(value)); }
    void Int(const char* key, int64_t value) { Raw(key, std::to_string(value)); }
    void Bool(const char* key, bool value) { Raw(key, value ? "true" : "false"); }
    void Number(const char* key, double value, int decimals) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        Raw(key, buf);
    }
    // "YYYY-MM-DD HH:MM:SS", or null when there is no time (unset or the zero date).
    void Time(const char* key, const CvOldDateTime& value) {
        Raw(key, IsTimeSet(value) ? Quote(value.Format()) : "null");
    }
    void Date(const char* key, const CvOldDateTime& value) {
        Raw(key, IsTimeSet(value) ? Quote(value.Format("%Y-%m-%d")) : "null");
    }
    const std::string& Result() const { return m_out; }

private:
    void Prefix(const char* key) {
        if (!m_first.empty()) {
            if (!m_first.back()) {
                m_out += ',';
            }
            m_first.back() = false;
            m_out += '\n';
            Indent();
        }
        if (key) {
            m_out += Quote(key) + ": ";
        }
    }
    void Indent() { m_out.append(2 * m_first.size(), ' '); }
    static std::string Quote(const std::string& text) {
        std::string out = "\"";
        for (unsigned char c : text) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
            }
        }
        return out + "\"";
    }

    std::string m_out;
    std::vector<bool> m_first; // per open container: nothing written in it yet
};

void WriteParty(JsonOut& j, const char* key, const OrderParty& p) {
    j.Open(key, '{');
    j.Text("cust_id", p.custId);
    j.Text("name", p.name);
    j.Text("public_phone", p.publicPhone);
    j.Text("mobile_phone", p.mobilePhone);
    j.Text("dong_code", p.dongCode);
    j.Text("sido", p.siDo);
    j.Text("sigu", p.siGu);
    j.Text("dong", p.dongName);
    j.Text("jibun_main", p.jibunMain);
    j.Text("jibun_sub", p.jibunSub);
    j.Bool("san", p.san != 0);
    j.Text("extra_address", p.extraAddr);
    j.Number("lon", p.lon, 6);
    j.Number("lat", p.lat, 6);
    j.Text("company_id", p.companyId);
    j.Text("company_name", p.companyName);
    j.Int("department_id", p.departId);
    j.Text("department", p.departName);
    j.Int("section_id", p.sectionId);
    j.Text("section", p.sectionName);
    j.Close('}');
}

void WritePoint(JsonOut& j, const char* key, const PathPoint& p) {
    j.Open(key, '{');
    j.Text("code", p.code);
    j.Text("name", p.name);
    j.Int("type", p.type);
    j.Text("dong_code", p.dongCode);
    j.Text("sido", p.siDo);
    j.Text("sigu", p.siGu);
    j.Text("dong", p.dongName);
    j.Number("lon", p.lon, 6);
    j.Number("lat", p.lat, 6);
    j.Close('}');
}

std::string OrderJson(const OrderReceipt& o) {
    JsonOut j;
    j.Open(nullptr, '{');
    j.Int("receipt_id", o.receiptId);
    j.Int("history_id", o.historyId);
    j.Text("state", o.historyId == 0 ? "live" : "history");
    j.Text("invoice", o.invoice);
    j.Time("order_time", o.orderTime);
    j.Text("order_clerk", o.orderClerkName);
    j.Time("last_modified_time", o.lastModifiedTime);
    j.Text("last_modified_clerk", o.lastModifiedClerkName);
    j.Text("payer", o.payerSide == 0 ? "sender" : "receiver");
    j.Bool("entered_by_customer", o.isReceiptMini != 0);
    j.Text("mini_receipt_cust_id", o.miniReceiptCustId);
    j.Bool("cancelled", o.isCancel != 0);
    j.Bool("accident", o.isAccident != 0);
    j.Bool("web", o.isReceiptWeb != 0);
    WriteParty(j, "sender", o.sender);
    WriteParty(j, "receiver", o.receiver);
    j.Text("settle_name", o.settleCustName);
    j.Text("settle_phone", o.settlePhone);
    j.Text("comment_rider", o.commentRider);
    j.Text("comment_agent", o.commentAgent);
    j.Time("reservation_pickup", o.reservationPickupTime);
    j.Time("reservation_pickdown", o.reservationPickdownTime);
    j.Int("box_group_id", o.includeBoxGrpId);

    const OrderCash& c = o.cash;
    j.Open("cash", '{');
    j.Int("from_trust_pay", c.fromTrustPay);
    j.Date("from_trust_pay_date", c.fromTrustPayDate);
    j.Int("to_trust_pay", c.toTrustPay);
    j.Date("to_trust_pay_date", c.toTrustPayDate);
    j.Int("from_online_pay", c.fromOnlinePay);
    j.Text("from_online_pay_name", c.fromOnlinePayName);
    j.Date("from_online_pay_date", c.fromOnlinePayDate);
    j.Int("to_online_pay", c.toOnlinePay);
    j.Text("to_online_pay_name", c.toOnlinePayName);
    j.Date("to_online_pay_date", c.toOnlinePayDate);
    j.Int("fast_extra_cost", c.fastExtraCost);
    j.Int("total_cost", c.totalCost);
    j.Int("non_accept_cost", c.nonAcceptCost);
    j.Close('}');

    j.Open("legs", '[');
    for (int32_t k = 1; k <= o.LegCount(); ++k) {
        const PathLeg& leg = o.route.Legs()[static_cast<size_t>(k) - 1];
        const OrderLeg data = o.LegData(k);
        j.Open(nullptr, '{');
        j.Int("path_order", k);
        j.Int("kind", leg.Kind());
        WritePoint(j, "from", o.route.Point(static_cast<size_t>(k) - 1));
        WritePoint(j, "to", o.route.Point(static_cast<size_t>(k)));
        j.Int("vehicle", leg.vehicleType);
        j.Number("distance_km", leg.distance, 3);
        j.Time("depart", leg.rsptFromTime);
        j.Time("arrive", leg.rsptToTime);
        j.Time("receipt_time", leg.receiptTime);
        j.Time("real_from_time", leg.realFromTime);
        j.Time("real_to_time", leg.realToTime);
        j.Time("handover_time", leg.handoverTime);
        j.Int("base", leg.baseCost);
        j.Int("extras_total", leg.extraCostTotal);
        j.Int("discount", leg.discountTotal);
        j.Bool("good_extra", data.isGoodExtra != 0);
        j.Bool("night_extra", leg.isNightExtra);
        j.Bool("fast_extra", data.isFastExtra != 0);
        j.Bool("company_discount", leg.isCompanyDiscount);
        j.Bool("rate_discount", leg.isRateDiscount);
        j.Bool("level_discount", leg.isLevelDiscount);
        j.Int("payment_type", data.paymentType);
        j.Int("from_cash", data.fromCash);
        j.Int("from_card", data.fromCard);
        j.Int("to_cash", data.toCash);
        j.Int("to_card", data.toCard);
        j.Bool("auto_dispatch", data.isAutoDispatch != 0);
        j.Int("rider", data.acceptRiderNo);
        j.Close('}');
    }
    j.Close(']');

    const OrderGoods& g = o.goods;
    j.Open("goods", '{');
    j.Text("code", g.goodCode);
    j.Text("name", g.goodName);
    j.Int("count", g.goodCount);
    j.Int("price", g.price);
    j.Int("weight", g.weight);
    j.Int("width", g.width);
    j.Int("height", g.height);
    j.Int("depth", g.depth);
    j.Int("handling_kind", g.handlingKind);
    j.Bool("fragile", g.IsRuin() != 0);
    j.Bool("perishable", g.IsDecay() != 0);
    j.Bool("valuable", g.IsValuable() != 0);
    j.Open("company_goods", '[');
    for (auto [code, name, size] : {std::tuple{&g.cmpGoodCodeA, &g.cmpGoodNameA, g.cmpGoodSizeA},
                                    std::tuple{&g.cmpGoodCodeB, &g.cmpGoodNameB, g.cmpGoodSizeB}}) {
        j.Open(nullptr, '{');
        j.Text("code", *code);
        j.Text("name", *name);
        j.Int("size", size);
        j.Close('}');
    }
    j.Close(']');
    j.Close('}');
    j.Close('}');
    return j.Result() + "\n";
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
} // namespace

// parcelo-cli order show --db <location> <ReceiptID>
int RunOrderShow(const std::vector<std::string>& words) {
    CliArgs args(words, {"db"}, {"help"});
    if (args.Flag("help")) {
        std::fputs(kUsage, stdout);
        return CliOk;
    }
    if (!args.Ok()) {
        return Complain(CliBadInput, args.Error() + "\n" + kUsage);
    }
    if (args.Positional().size() != 1) {
        return Complain(CliBadInput, std::string("say which order: one ReceiptID\n") + kUsage);
    }
    std::optional<int64_t> receiptId = ParseReceiptId(args.Positional()[0]);
    if (!receiptId) {
        return Complain(CliBadInput, "'" + args.Positional()[0] + "' is not a ReceiptID (a positive number)");
    }
    std::string error;
    auto location = CliDatabaseLocation(args.Value("db"), error);
    if (!location) {
        return Complain(CliBadInput, error);
    }
    SessionFactory factory(*location);
    SharedSessions sessions(factory);
    if (!sessions.Open(&error)) {
        return Complain(CliFailed, "cannot open the database at " + location->ToString() +
                                       (error.empty() ? "" : ": " + error));
    }
    SystemClock clock;
    AgentDirectory agents;
    NullRiderNotifier riders;
    ReceiptStore store(sessions.WorkSession(), sessions.CommonSession(), clock, agents, nullptr, riders);
    OrderReceipt order;
    order.receiptId = *receiptId;
    if (!store.LoadOrder(order)) {
        if (!sessions.WorkSession().LastError().empty() || !sessions.CommonSession().LastError().empty()) {
            return Complain(CliFailed, "order " + std::to_string(*receiptId) + " cannot be read");
        }
        return Complain(CliBadInput, "there is no order with ReceiptID " + std::to_string(*receiptId) +
                                         ", neither live nor finished");
    }
    std::fputs(OrderJson(order).c_str(), stdout);
    return CliOk;
}
