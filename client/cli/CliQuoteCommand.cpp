// parcelo-cli quote: the candidate routes of one consignment, generated, timed and priced as the order
// entry does.

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliDigits.h"
#include "CliGoods.h"
#include "CliOutput.h"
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// The command word given to CliFail, so messages read "parcelo-cli quote: ...".
const char* const kName = "quote";

// Errors in what the user typed or named exit with status 2.
int BadInput(const std::string& message) {
    return CliFail(CliBadInput, kName, message);
}
// Errors in reading or loading data exit with status 1.
int Failed(const std::string& message) {
    return CliFail(CliFailed, kName, message);
}

// When centre is true, code holds the centre code as a decimal number without leading zeros;
// otherwise it holds the 10-character dong code exactly as typed.
struct EndArg {
    bool centre = false;
    std::string code; // dong code or centre code
};

// An end is either "centre:" followed by text that CliAllDigits accepts with 9, or a 10-character
// dong code that CliAllDigits accepts with 10.
std::optional<EndArg> ParseEnd(const std::string& text) {
    const std::string prefix = "centre:";
    if (text.rfind(prefix, 0) == 0) {
        std::string code = text.substr(prefix.size());
        if (!CliAllDigits(code, 9)) {
            return std::nullopt;
        }
        // strtol rewrites the code as a plain number, so "centre:007" resolves as centre "7".
        return EndArg{true, std::to_string(std::strtol(code.c_str(), nullptr, 10))};
    }
    if (text.size() != 10 || !CliAllDigits(text, 10)) {
        return std::nullopt;
    }
    // A dong code stays text, so any leading zeros are kept.
    return EndArg{false, text};
}

// Accepts only "YYYY-MM-DD HH:MM": the length and separators are checked by position, and sscanf
// must fill exactly five fields. "2024-03-05 14:30" gives 2024, 3, 5, 14 and 30, with seconds set
// to 0.
std::optional<CvOldDateTime> ParseAt(const std::string& text) {
    int y, mo, d, h, mi;
    char tail;
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5) {
        return std::nullopt;
    }
    // %d also accepts a sign or leading blanks, so a text such as "2024-+3-05 14:30" passes the
    // sscanf count; checking every digit position rejects it.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
    }
    CvOldDateTime at(y, mo, d, h, mi, 0);
    // Values that the pattern lets through, such as a month of 13, are left for CvOldDateTime's
    // own status to reject.
    if (at.GetStatus() != CvOldDateTime::valid) {
        return std::nullopt;
    }
    return at;
}

std::optional<int32_t> ParseCustomer(const std::string& text) {
    if (!CliAllDigits(text, 9)) {
        return std::nullopt;
    }
    // A parsed 0 is later treated as no customer at all.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

CliJson JsonTime(const CvOldDateTime& time) {
    std::string text = TimeFormats::Full(time);
    // An empty formatted time becomes JSON null rather than an empty string.
    return text.empty() ? CliJson() : CliJson(text);
}

// Gives the table a short word next to each leg's numeric kind; any kind not listed prints "?".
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

// Builds the whole document in one string and writes it once. Two routes give
// "{"routes":[\n{...},\n{...}\n]}\n", and no routes give "{"routes":[]}\n".
void PrintJson(const std::vector<TransPath>& routes, const CarTypeTable& carTypes) {
    // One route a line, for people reading along and for line tools.
    std::string out = "{\"routes\":[";
    for (size_t i = 0; i < routes.size(); ++i) {
        const TransPath& route = routes[i];
        const RouteSummary s = RouteSummary::Of(route, carTypes);
        CliJson j;
        // The index is the route's position in the quoter's order, the same number as "Route N" in
        // the table.
        j["index"] = i;
        CliJson& points = j["points"] = CliJson::array();
        for (size_t p = 0; p < route.PointCount(); ++p) {
            const PathPoint& point = route.Point(p);
            points.push_back(
                {{"code", point.code}, {"name", point.name}, {"type", point.type}, {"dong", point.dongCode}});
        }
        CliJson& legs = j["legs"] = CliJson::array();
        for (const PathLeg& leg : route.Legs()) {
            legs.push_back({{"kind", leg.Kind()},
                            {"vehicle", leg.vehicleType},
                            {"distance_km", CliRound(leg.distance < 0 ? 0.0 : leg.distance, 6)},
                            {"depart", JsonTime(leg.rsptFromTime)},
                            {"arrive", JsonTime(leg.rsptToTime)},
                            {"base", leg.baseCost},
                            {"goods_extra", leg.goodExtraCost},
                            {"night_extra", leg.nightExtraCost},
                            {"night", leg.isNightExtra},
                            {"extras_total", leg.extraCostTotal},
                            {"discount", leg.discountTotal}});
        }
        j["base_total"] = s.baseTotal;
        j["surcharge_total"] = s.surchargeTotal;
        j["discount_total"] = s.discountTotal;
        j["total"] = s.Total();
        j["same_day"] = s.sameDay;
        out += (i ? ",\n" : "\n") + CliJsonText(j, -1);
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
        // Departure, arrival and the duration between them are printed only when both times are
        // valid.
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
            // The kind column prints the number and then its word. The last three characters flag
            // the company, rate and level discounts with C, R and L, or '-' when a discount is not
            // applied.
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
// The targets CLI11 fills during parsing. The ends, time, goods and customers stay raw text and
// are parsed again in RunQuoteCommand; 0 and empty strings mean the option was not given.
struct QuoteOptions {
    CliDatabase database;
    std::string from;
    std::string to;
    std::string at;
    std::vector<std::string> goods;
    int vehicle = 0;
    std::string payer;
    std::string senderCustomer;
    std::string receiverCustomer;
    bool json = false;
};

// Options arrive checked by their validators; what is left is the database's answer.
int RunQuoteCommand(QuoteOptions& options) {
    // The validators ran these same parsers on these same texts, so the optionals hold values
    // here.
    const EndArg from = *ParseEnd(options.from);
    const EndArg to = *ParseEnd(options.to);
    QuoteRequest request;
    // Without --at, the quote is made for the clock's current time, down to the second.
    if (!options.at.empty()) {
        request.orderTime = *ParseAt(options.at);
    } else {
        const CvOldDateTime now = SystemClock().Now();
        request.orderTime = CvOldDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                                          now.GetMinute(), now.GetSecond());
    }
    for (const std::string& g : options.goods) {
        request.goods.push_back(*CliParseGoods(g));
    }
    // Without --goods, the request carries one default GoodsItem with only its quantity set to 1.
    if (request.goods.empty()) {
        GoodsItem parcel;
        parcel.quantity = 1;
        request.goods.push_back(parcel);
    }
    // A vehicle of 0 means --vehicle was absent, so the request keeps its own default vehicle
    // type.
    if (options.vehicle != 0) {
        request.vehicleType = options.vehicle;
    }
    if (!options.payer.empty()) {
        // IsMember has already limited the word to "sender" or "receiver".
        request.payer = options.payer == "sender" ? PayerSide::Sender : PayerSide::Receiver;
    }
    std::optional<int32_t> senderCustomer;
    std::optional<int32_t> receiverCustomer;
    if (!options.senderCustomer.empty()) {
        senderCustomer = ParseCustomer(options.senderCustomer);
    }
    if (!options.receiverCustomer.empty()) {
        receiverCustomer = ParseCustomer(options.receiverCustomer);
    }
    // The database is opened only after every option has become a request field.
    if (int status = options.database.Open(kName); status != CliOk) {
        return status;
    }
    SharedSessions& sessions = options.database.Sessions();
    std::string error;
    ReferenceData reference(sessions);
    if (!reference.Load(&error)) {
        return Failed("cannot load the reference data: " + error);
    }

    // A centre end is looked up in the loaded reference data, and a dong end is read on the work
    // session. The result decides the status: NotFound is the user's mistake (CliBadInput), while
    // a session that cannot be opened or a failed read gives CliFailed.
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
    // An absent or zero id leaves the customer untouched and succeeds. Otherwise the customer is
    // read on the common session, with the same mapping of NotFound and failures as for the ends.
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
    // Resolution runs in the order --from, --to, --sender-customer, --receiver-customer, and the
    // first failing status is returned.
    if (int rc = resolveEnd(from, "--from", request.sender); rc != CliOk) {
        return rc;
    }
    if (int rc = resolveEnd(to, "--to", request.receiver); rc != CliOk) {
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
        // SenderWithoutCoordinates blames --from and any other refusal blames --to. A centre 12
        // without coordinates gives "--from: the centre 12 has no coordinates, so no leg can be
        // priced from it".
        const bool sender = refusal == QuoteRefusal::SenderWithoutCoordinates;
        const EndArg& end = sender ? from : to;
        return BadInput(std::string(sender ? "--from" : "--to") + ": the " +
                        (end.centre ? "centre " : "neighbourhood ") + end.code +
                        " has no coordinates, so no leg can be priced from it");
    }
    if (options.json) {
        PrintJson(routes, reference.carTypes);
    } else {
        PrintTable(routes, reference.carTypes);
    }
    // No routes is still a success: the table says so, and the JSON holds an empty array.
    return CliOk;
}

} // namespace

void AddQuoteCommand(CliProgram& cli) {
    // The options live in a shared_ptr held by the callback, so the fields CLI11 writes into
    // during parsing outlive this function and are still there when the command runs.
    auto options = std::make_shared<QuoteOptions>();
    CLI::App& command = cli.Add("quote", "generate, time and price the candidate routes of a consignment",
                                [options] { return RunQuoteCommand(*options); });
    options->database.AddOption(command);
    // One message serves both --from and --to, since both use the same parser.
    const std::string notEnd = "is neither a 10-digit dong code nor centre:<AgentCode>";
    command.add_option("--from", options->from, "the sender's end")
        ->required()
        ->check(CliParses(ParseEnd, notEnd));
    command.add_option("--to", options->to, "the receiver's end")
        ->required()
        ->check(CliParses(ParseEnd, notEnd));
    command.add_option("--at", options->at, "the moment of ordering (default: now, Korea time)")
        ->check(CliParses(ParseAt, "is not a time of the form \"YYYY-MM-DD HH:MM\""));
    command
        .add_option(
            "--goods", options->goods,
            "one kind of goods: width,height,depth,weight,quantity,price,kind (repeatable; default: one "
            "parcel of quantity 1)")
        ->check(CliParses(CliParseGoods,
                          "is not seven whole numbers width,height,depth,weight,quantity,price,kind"));
    // The value must pass CliWholeNumber(1) and then be 1, 2 or 3.
    command.add_option("--vehicle", options->vehicle, "the vehicle of the quick legs")
        ->check(CliWholeNumber(1))
        ->check(CLI::IsMember({1, 2, 3}));
    command.add_option("--payer", options->payer, "who pays")->check(CLI::IsMember({"sender", "receiver"}));
    command.add_option("--sender-customer", options->senderCustomer, "the sender's CustID")
        ->check(CliParses(ParseCustomer, "is not a customer id"));
    command.add_option("--receiver-customer", options->receiverCustomer, "the receiver's CustID")
        ->check(CliParses(ParseCustomer, "is not a customer id"));
    command.add_flag("--json", options->json, "print JSON instead of a table");
    // Replaces the empty footer that Add set on the command.
    command.footer("An end is a 10-digit dong code (a customer address there) or centre:<AgentCode>.");
}
