// parcelo-cli quote: the candidate routes of one consignment, generated, timed and priced as the order
// entry does.

#include "CliArgs.h"
#include "CliDatabase.h"
#include "CompanyRecord.h"
#include "DbLocation.h"
#include "EngineQuery.h"
#include "EngineTypes.h"
#include "IFClock.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "RouteSummary.h"
#include "SessionFactory.h"
#include "TimeFormats.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
const char* const kUsage =
    "usage: parcelo-cli quote --db <location> --from <end> --to <end> [--at \"YYYY-MM-DD HH:MM\"]\n"
    "         [--goods \"width,height,depth,weight,quantity,price,kind\"]... [--vehicle 1|2|3]\n"
    "         [--payer sender|receiver] [--sender-customer <CustID>] [--receiver-customer <CustID>] "
    "[--json]\n"
    "  <end> is a 10-digit dong code (a customer address there) or centre:<AgentCode>.\n"
    "  --at is the moment of ordering (default: now, Korea time). Without --goods one parcel of quantity 1\n"
    "  is quoted.\n";

int BadInput(const std::string& message) {
    std::fprintf(stderr, "parcelo-cli quote: %s\n", message.c_str());
    return CliBadInput;
}

int Failed(const std::string& message) {
    std::fprintf(stderr, "parcelo-cli quote: %s\n", message.c_str());
    return CliFailed;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (unsigned char c : text) {
        if (!std::isdigit(c)) {
            return false;
        }
    }
    return true;
}

struct EndArg {
    bool centre = false;
    std::string code; // dong code or centre code
};

std::optional<EndArg> ParseEnd(const std::string& text) {
    const std::string prefix = "centre:";
    if (text.rfind(prefix, 0) == 0) {
        std::string code = text.substr(prefix.size());
        if (!AllDigits(code) || code.size() > 9) {
            return std::nullopt;
        }
        return EndArg{true, std::to_string(std::strtol(code.c_str(), nullptr, 10))};
    }
    if (text.size() != 10 || !AllDigits(text)) {
        return std::nullopt;
    }
    return EndArg{false, text};
}

std::optional<CvOldDateTime> ParseAt(const std::string& text) {
    int y, mo, d, h, mi;
    char tail;
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) {
        return std::nullopt;
    }
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    CvOldDateTime at(y, mo, d, h, mi, 0);
    if (at.GetStatus() != CvOldDateTime::valid) {
        return std::nullopt;
    }
    return at;
}

std::optional<GoodsItem> ParseGoods(const std::string& text) {
    std::vector<long> values;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string trimmed = Trimmed(part);
        if (trimmed.empty() || trimmed.size() > 9 || !AllDigits(trimmed)) {
            return std::nullopt;
        }
        values.push_back(std::strtol(trimmed.c_str(), nullptr, 10));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    if (values.size() != 7) {
        return std::nullopt;
    }
    GoodsItem item;
    item.width = static_cast<int32_t>(values[0]);
    item.height = static_cast<int32_t>(values[1]);
    item.depth = static_cast<int32_t>(values[2]);
    item.weight = static_cast<int32_t>(values[3]);
    item.quantity = static_cast<int32_t>(values[4]);
    item.price = static_cast<int32_t>(values[5]);
    item.kind = static_cast<int32_t>(values[6]);
    return item;
}

std::optional<int32_t> ParseCustomer(const std::string& text) {
    if (!AllDigits(text) || text.size() > 9) {
        return std::nullopt;
    }
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::string JsonText(const std::string& text) {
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
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

std::string JsonTime(const CvOldDateTime& time) {
    std::string text = TimeFormats::Full(time);
    return text.empty() ? "null" : JsonText(text);
}

std::string Km(double km) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", km);
    return buf;
}

const char* KindName(int32_t kind) {
    switch (kind) {
    case LegQuick:
        return "quick";
    case LegQuickTransfer:
        return "shuttle";
    case LegTransfer:
        return "transfer";
    case LegTrain:
        return "train";
    case LegBus:
        return "bus";
    default:
        return "?";
    }
}

void PrintJson(const std::vector<TransPath>& routes, const CarTypeTable& carTypes) {
    std::string out = "{\"routes\":[";
    for (size_t i = 0; i < routes.size(); ++i) {
        const TransPath& route = routes[i];
        const RouteSummary s = RouteSummary::Of(route, carTypes);
        out += i ? ",\n" : "\n";
        out += "{\"index\":" + std::to_string(i) + ",\"points\":[";
        for (size_t p = 0; p < route.PointCount(); ++p) {
            const PathPoint& point = route.Point(p);
            out += p ? "," : "";
            out += "{\"code\":" + JsonText(point.code) + ",\"name\":" + JsonText(point.name) +
                   ",\"type\":" + std::to_string(point.type) + ",\"dong\":" + JsonText(point.dongCode) + "}";
        }
        out += "],\"legs\":[";
        for (size_t l = 0; l < route.Legs().size(); ++l) {
            const PathLeg& leg = route.Legs()[l];
            out += l ? "," : "";
            out += "{\"kind\":" + std::to_string(leg.Kind()) +
                   ",\"vehicle\":" + std::to_string(leg.vehicleType) +
                   ",\"distance_km\":" + Km(leg.distance < 0 ? 0.0 : leg.distance) +
                   ",\"depart\":" + JsonTime(leg.rsptFromTime) + ",\"arrive\":" + JsonTime(leg.rsptToTime) +
                   ",\"base\":" + std::to_string(leg.baseCost) +
                   ",\"goods_extra\":" + std::to_string(leg.goodExtraCost) +
                   ",\"night_extra\":" + std::to_string(leg.nightExtraCost) +
                   ",\"night\":" + (leg.isNightExtra ? "true" : "false") +
                   ",\"extras_total\":" + std::to_string(leg.extraCostTotal) +
                   ",\"discount\":" + std::to_string(leg.discountTotal) + "}";
        }
        out += "],\"base_total\":" + std::to_string(s.baseTotal) +
               ",\"surcharge_total\":" + std::to_string(s.surchargeTotal) +
               ",\"discount_total\":" + std::to_string(s.discountTotal) +
               ",\"total\":" + std::to_string(s.Total()) + ",\"same_day\":" + (s.sameDay ? "true" : "false") +
               "}";
    }
    out += routes.empty() ? "]}\n" : "\n]}\n";
    std::fputs(out.c_str(), stdout);
}

void PrintTable(const std::vector<TransPath>& routes, const CarTypeTable& carTypes) {
    if (routes.empty()) {
        std::printf("No route between the two ends.\n");
        return;
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        const TransPath& route = routes[i];
        const RouteSummary s = RouteSummary::Of(route, carTypes);
        std::printf("Route %zu: %s | centres: %s | same-day: %s\n", i,
                    RouteSummary::ModeChain(route, carTypes).c_str(),
                    RouteSummary::CentresPassed(route).c_str(), s.sameDay ? "yes" : "no");
        if (s.departure.GetStatus() == CvOldDateTime::valid &&
            s.arrival.GetStatus() == CvOldDateTime::valid) {
            std::printf("  depart %s  arrive %s  (%s)\n", TimeFormats::DateAndTime(s.departure).c_str(),
                        TimeFormats::DateAndTime(s.arrival).c_str(),
                        TimeFormats::Duration(s.arrival - s.departure).c_str());
        }
        std::printf("  base %lld  surcharge %lld  discount %lld  total %lld\n",
                    static_cast<long long>(s.baseTotal), static_cast<long long>(s.surchargeTotal),
                    static_cast<long long>(s.discountTotal), static_cast<long long>(s.Total()));
        std::printf("  points:\n");
        for (size_t p = 0; p < route.PointCount(); ++p) {
            const PathPoint& point = route.Point(p);
            std::printf("    %zu  code %-6s type %d  dong %-10s  %s  (%s %s %s)\n", p, point.code.c_str(),
                        point.type, point.dongCode.c_str(), point.name.c_str(), point.siDo.c_str(),
                        point.siGu.c_str(), point.dongName.c_str());
        }
        std::printf("  legs:\n");
        std::printf("    %-3s %-10s %-7s %10s  %-19s  %-19s  %7s %6s %6s %-5s %6s %8s  %s\n", "#", "kind",
                    "vehicle", "km", "depart", "arrive", "base", "goods", "night", "flag", "extras",
                    "discount", "discounts (company/rate/level)");
        for (size_t l = 0; l < route.Legs().size(); ++l) {
            const PathLeg& leg = route.Legs()[l];
            std::printf("    %-3zu %d %-8s %-7d %10.3f  %-19s  %-19s  %7d %6d %6d %-5s %6d %8d  %c%c%c\n", l,
                        leg.Kind(), KindName(leg.Kind()), leg.vehicleType,
                        leg.distance < 0 ? 0.0 : leg.distance, TimeFormats::Full(leg.rsptFromTime).c_str(),
                        TimeFormats::Full(leg.rsptToTime).c_str(), leg.baseCost, leg.goodExtraCost,
                        leg.nightExtraCost, leg.isNightExtra ? "night" : "-", leg.extraCostTotal,
                        leg.discountTotal, leg.isCompanyDiscount ? 'C' : '-', leg.isRateDiscount ? 'R' : '-',
                        leg.isLevelDiscount ? 'L' : '-');
        }
        std::printf("\n");
    }
}
} // namespace

int RunQuoteCommand(const std::vector<std::string>& words) {
    CliArgs args(
        words,
        {"db", "from", "to", "at", "goods", "vehicle", "payer", "sender-customer", "receiver-customer"},
        {"json", "help"});
    if (!args.Ok()) {
        std::fputs(kUsage, stderr);
        return BadInput(args.Error());
    }
    if (args.Flag("help")) {
        std::fputs(kUsage, stdout);
        return CliOk;
    }
    if (!args.Positional().empty()) {
        return BadInput("unexpected argument '" + args.Positional().front() + "'");
    }

    // Everything the command line says is checked before the database is touched.
    auto fromText = args.Value("from");
    auto toText = args.Value("to");
    if (!fromText || !toText) {
        std::fputs(kUsage, stderr);
        return BadInput("--from and --to are required");
    }
    auto from = ParseEnd(*fromText);
    if (!from) {
        return BadInput("--from '" + *fromText + "' is neither a 10-digit dong code nor centre:<AgentCode>");
    }
    auto to = ParseEnd(*toText);
    if (!to) {
        return BadInput("--to '" + *toText + "' is neither a 10-digit dong code nor centre:<AgentCode>");
    }
    QuoteRequest request;
    if (auto at = args.Value("at")) {
        auto parsed = ParseAt(*at);
        if (!parsed) {
            return BadInput("--at '" + *at + "' is not a time of the form \"YYYY-MM-DD HH:MM\"");
        }
        request.orderTime = *parsed;
    } else {
        const CvOldDateTime now = SystemClock().Now();
        request.orderTime = CvOldDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                                          now.GetMinute(), now.GetSecond());
    }
    for (const std::string& g : args.Values("goods")) {
        auto item = ParseGoods(g);
        if (!item) {
            return BadInput("--goods '" + g +
                            "' is not seven whole numbers width,height,depth,weight,quantity,"
                            "price,kind");
        }
        request.goods.push_back(*item);
    }
    if (request.goods.empty()) {
        GoodsItem parcel;
        parcel.quantity = 1;
        request.goods.push_back(parcel);
    }
    if (auto vehicle = args.Value("vehicle")) {
        if (*vehicle != "1" && *vehicle != "2" && *vehicle != "3") {
            return BadInput("--vehicle must be 1, 2 or 3");
        }
        request.vehicleType = (*vehicle)[0] - '0';
    }
    if (auto payer = args.Value("payer")) {
        if (*payer != "sender" && *payer != "receiver") {
            return BadInput("--payer must be sender or receiver");
        }
        request.payer = *payer == "sender" ? PayerSide::Sender : PayerSide::Receiver;
    }
    std::optional<int32_t> senderCustomer;
    std::optional<int32_t> receiverCustomer;
    if (auto c = args.Value("sender-customer")) {
        if (!(senderCustomer = ParseCustomer(*c))) {
            return BadInput("--sender-customer '" + *c + "' is not a customer id");
        }
    }
    if (auto c = args.Value("receiver-customer")) {
        if (!(receiverCustomer = ParseCustomer(*c))) {
            return BadInput("--receiver-customer '" + *c + "' is not a customer id");
        }
    }
    std::string error;
    auto location = CliDatabaseLocation(args.Value("db"), error);
    if (!location) {
        return BadInput("--db: " + error);
    }

    SessionFactory factory(*location);
    SharedSessions sessions(factory);
    if (!sessions.Open(&error)) {
        return Failed("cannot open the database " + location->ToString() +
                      (error.empty() ? "" : ": " + error));
    }
    ReferenceData reference(sessions);
    if (!reference.Load(&error)) {
        return Failed("cannot load the reference data: " + error);
    }

    auto resolveEnd = [&](const EndArg& end, const char* option, PathPoint& point) -> int {
        if (end.centre) {
            if (!reference.BuildCentrePoint(end.code, point)) {
                return BadInput(std::string(option) + ": no centre with the code " + end.code);
            }
            return CliOk;
        }
        LookupSession lookup(sessions.WorkSession());
        LookupResult found =
            lookup ? RouteQuoter::LoadDongPoint(lookup.Session(), end.code, point) : LookupResult::Failed;
        if (found == LookupResult::NotFound) {
            return BadInput(std::string(option) + ": no neighbourhood with the dong code " + end.code);
        }
        return found == LookupResult::Found ? CliOk : Failed("cannot read the neighbourhood " + end.code);
    };
    auto resolveCustomer = [&](std::optional<int32_t> id, const char* option, QuoteCustomer& out) -> int {
        if (!id || *id == 0) {
            return CliOk;
        }
        LookupSession lookup(sessions.CommonSession());
        LookupResult found =
            lookup ? RouteQuoter::LoadCustomer(lookup.Session(), *id, out) : LookupResult::Failed;
        if (found == LookupResult::NotFound) {
            return BadInput(std::string(option) + ": no customer with the id " + std::to_string(*id));
        }
        return found == LookupResult::Found ? CliOk
                                            : Failed("cannot read the customer " + std::to_string(*id));
    };
    if (int rc = resolveEnd(*from, "--from", request.sender); rc != CliOk) {
        return rc;
    }
    if (int rc = resolveEnd(*to, "--to", request.receiver); rc != CliOk) {
        return rc;
    }
    if (int rc = resolveCustomer(senderCustomer, "--sender-customer", request.senderCustomer); rc != CliOk) {
        return rc;
    }
    if (int rc = resolveCustomer(receiverCustomer, "--receiver-customer", request.receiverCustomer);
        rc != CliOk) {
        return rc;
    }
    // A customer end is labelled with its customer's name when one is given.
    if (request.sender.IsCustomer() && !request.senderCustomer.name.empty()) {
        request.sender.name = request.senderCustomer.name;
    }
    if (request.receiver.IsCustomer() && !request.receiverCustomer.name.empty()) {
        request.receiver.name = request.receiverCustomer.name;
    }

    CompanyRecordCache companies(sessions);
    RouteQuoter quoter(reference, companies);
    QuoteRefusal refusal = QuoteRefusal::None;
    const std::vector<TransPath> routes = quoter.Quote(request, &refusal);
    if (refusal != QuoteRefusal::None) {
        const bool sender = refusal == QuoteRefusal::SenderWithoutCoordinates;
        const EndArg& end = sender ? *from : *to;
        return BadInput(std::string(sender ? "--from" : "--to") + ": the " +
                        (end.centre ? "centre " : "neighbourhood ") + end.code +
                        " has no coordinates, so no leg can be priced from it");
    }
    if (args.Flag("json")) {
        PrintJson(routes, reference.carTypes);
    } else {
        PrintTable(routes, reference.carTypes);
    }
    return CliOk;
}
