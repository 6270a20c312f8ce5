// parcelo-cli order place and order import: orders placed from scripts by the same steps as the New order
// page (customers saved, completeness checks, quote for the present moment, the chosen route, payment,
// save, read back).

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliDigits.h"
#include "CliGoods.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CompanyRecord.h"
#include "CsvReader.h"
#include "CustomerLookup.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "FareHistoryWriter.h"
#include "IFRiderNotifier.h"
#include "OrderEntry.h"
#include "OrderSubmission.h"
#include "PhoneText.h"
#include "ReceiptStore.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "ServerClock.h"
#include "SessionFactory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
const char* const kPlace = "order place";
const char* const kImport = "order import";

// "main-sub", "main", "산main-sub", "산main" or empty.
struct Lot {
    std::string main;
    std::string sub;
    int32_t san = 0;
};
std::optional<Lot> ParseLot(std::string text) {
    Lot lot;
    text = Trimmed(text);
    if (text.empty()) {
        return lot;
    }
    const std::string mountain = "산";
    if (text.rfind(mountain, 0) == 0) {
        lot.san = 1;
        text = Trimmed(text.substr(mountain.size()));
    }
    const size_t dash = text.find('-');
    lot.main = text.substr(0, dash);
    if (dash != std::string::npos) {
        lot.sub = text.substr(dash + 1);
        if (!CliAllDigits(lot.sub, 9)) {
            return std::nullopt;
        }
    }
    if (!CliAllDigits(lot.main, 9)) {
        return std::nullopt;
    }
    return lot;
}

// "<name>,<phone>,<dong code>,<lot>,<detailed address>" (the address may hold commas).
struct SideText {
    std::string name;
    std::string phone;
    std::string dongCode;
    Lot lot;
    std::string extraAddr;
};
std::optional<SideText> ParseSide(const std::string& text, size_t fields = 5) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < fields) {
        const size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            return std::nullopt;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(text.substr(start));
    SideText side;
    size_t i = 0;
    if (fields == 5) {
        side.name = Trimmed(parts[i++]);
        side.phone = Trimmed(parts[i++]);
    }
    side.dongCode = Trimmed(parts[i++]);
    std::optional<Lot> lot = ParseLot(parts[i++]);
    if (!lot || side.dongCode.size() != 10 || !CliAllDigits(side.dongCode, 10)) {
        return std::nullopt;
    }
    side.lot = *lot;
    side.extraAddr = Trimmed(parts[i]);
    return side;
}
// "<dong code>,<lot>,<detailed address>": the address of a side given by its customer.
std::optional<SideText> ParseAddress(const std::string& text) {
    return ParseSide(text, 3);
}

std::optional<IFSubmissionView::Payment> ParsePay(const std::string& text) {
    static const std::map<std::string, PaymentMethod> methods = {
        {"sender-company", PaymentMethod::SenderCompany},
        {"receiver-company", PaymentMethod::ReceiverCompany},
        {"prepaid", PaymentMethod::CashPrepaid},
        {"collect", PaymentMethod::CashCollect}};
    if (const auto it = methods.find(text); it != methods.end()) {
        return IFSubmissionView::Payment{it->second, ""};
    }
    const std::string online = "online:";
    if (text.rfind(online, 0) == 0 && !Trimmed(text.substr(online.size())).empty()) {
        return IFSubmissionView::Payment{PaymentMethod::Online, Trimmed(text.substr(online.size()))};
    }
    return std::nullopt;
}

// One order as the options (or a row of the import) give it.
struct PlaceFields {
    std::string fromCustomer, from, fromAddress;
    std::string toCustomer, to, toAddress;
    std::string goods;
    int vehicle = OrderEntry::kMotorbike;
    int route = -1; // the cheapest
    std::string pay;
    std::string note;
};

struct PlaceResult {
    int status = CliOk;
    std::string message;
    std::string invoice;
    int64_t receiptId = 0;
    int64_t total = 0;

    static PlaceResult Fail(int status, std::string message) {
        PlaceResult r;
        r.status = status;
        r.message = std::move(message);
        return r;
    }
};

// Stands in for the New order page: the note as given, no question about it, the payment from the
// options, every confirmation given; what the steps tell is kept as the failure message.
class CliSubmissionView final : public IFSubmissionView {
public:
    CliSubmissionView(std::string note, Payment payment, int32_t vehicle, OrderReceipt& order)
        : m_note(std::move(note)), m_payment(std::move(payment)), m_vehicle(vehicle), m_order(order) {}

    std::string NoteText() override { return m_note; }
    Answer AskNote(const std::string&) override { return Answer::No; }
    void FocusNote() override {}
    void CopyPagesIntoOrder() override { m_order.route.SetLocalVehicleType(m_vehicle); }
    void ReloadPages() override {}
    void Caution(const std::string& main, const std::string& content) override {
        told = main + ": " + Flat(content);
    }
    std::optional<Payment> ChoosePayment(const OrderReceipt&, bool senderCompany,
                                         bool receiverCompany) override {
        if ((m_payment.method == PaymentMethod::SenderCompany && !senderCompany) ||
            (m_payment.method == PaymentMethod::ReceiverCompany && !receiverCompany)) {
            told = std::string("--pay: the ") +
                   (m_payment.method == PaymentMethod::SenderCompany ? "sender" : "receiver") +
                   " belongs to no company that could settle";
            return std::nullopt;
        }
        return m_payment;
    }
    void RouteChanged() override {}
    bool Confirm(const std::string&) override { return true; }
    void Message(const std::string& text) override {
        if (!accepted) {
            told = Flat(text);
        }
    }
    void Accepted(const std::string&) override { accepted = true; }

    std::string told;
    bool accepted = false;

private:
    static std::string Flat(std::string text) {
        for (char& c : text) {
            if (c == '\n') {
                c = ' ';
            }
        }
        return Trimmed(text);
    }

    std::string m_note;
    Payment m_payment;
    int32_t m_vehicle;
    OrderReceipt& m_order;
};

// Everything the steps use, made once per program run.
class OrderPlacer {
public:
    explicit OrderPlacer(CliDatabase& database)
        : m_sessions(database.Sessions()), m_reference(m_sessions), m_companies(m_sessions),
          m_quoter(m_reference, m_companies), m_clock(m_systemClock), m_history(database.Factory()),
          m_store(m_sessions.WorkSession(), m_sessions.CommonSession(), m_clock, m_reference.agents,
                  &m_history, m_riders),
          m_customers(m_sessions.CommonSession(), m_clock),
          m_submission(m_customers, m_quoter, m_store, m_clock,
                       [&factory = database.Factory()] { return ServerClock::QueryServerTime(factory); }) {}

    bool Load(std::string& error) {
        m_clock.Synchronise(m_sessions.Factory());
        return m_reference.Load(&error);
    }
    DBSession& Common() { return m_sessions.CommonSession(); }
    void WaitForHistory() { m_history.WaitIdle(); }

    PlaceResult Place(const PlaceFields& f, const OrderClerk& clerk) {
        auto bad = [](std::string message) { return PlaceResult::Fail(CliBadInput, std::move(message)); };
        auto failed = [](std::string message) { return PlaceResult::Fail(CliFailed, std::move(message)); };
        OrderReceipt order;
        OrderEntry::ResetOrder(order);
        if (!f.goods.empty()) {
            std::optional<GoodsItem> goods = CliParseGoods(f.goods);
            if (!goods) {
                return bad("--goods: '" + f.goods +
                           "' is not seven whole numbers w,h,d,weight,quantity,price,kind");
            }
            order.goods.width = goods->width;
            order.goods.height = goods->height;
            order.goods.depth = goods->depth;
            order.goods.weight = goods->weight;
            order.goods.goodCount = goods->quantity > 0 ? goods->quantity : 1;
            order.goods.price = goods->price;
            order.goods.goodCode = std::to_string(goods->kind);
            int32_t value = 0;
            if (const auto bound = OrderEntry::GoodsOutOfBounds(order.goods, &value)) {
                return bad("--goods: the " + std::string(bound->field) + " " + std::to_string(value) +
                           " is beyond " + std::to_string(bound->largest));
            }
        }
        const std::optional<IFSubmissionView::Payment> payment = ParsePay(f.pay);
        if (!payment) {
            return bad("--pay: '" + f.pay +
                       "' is not sender-company, receiver-company, prepaid, collect or "
                       "online:<remitter>");
        }
        for (bool sender : {true, false}) {
            const char* option = sender ? "--from" : "--to";
            const std::string& customer = sender ? f.fromCustomer : f.toCustomer;
            const std::string& text = sender ? f.from : f.to;
            const std::string& address = sender ? f.fromAddress : f.toAddress;
            OrderParty& side = sender ? order.sender : order.receiver;
            std::optional<SideText> typed;
            if (!customer.empty()) {
                if (!CliAllDigits(customer, 9) || std::stol(customer) == 0) {
                    return bad(std::string(option) + "-customer: '" + customer + "' is not a customer id");
                }
                if (!m_customers.LoadSideFromCustomer(side, static_cast<int32_t>(std::stol(customer)))) {
                    return bad(std::string(option) + "-customer: no customer " + customer);
                }
                typed = ParseAddress(address);
                if (!typed) {
                    return bad(std::string(option) + "-address: '" + address +
                               "' is not <dong code>,<lot>,<detailed address>");
                }
                typed->name = side.name;
            } else {
                typed = ParseSide(text);
                if (!typed) {
                    return bad(std::string(option) + ": '" + text +
                               "' is not <name>,<phone>,<dong code>,<lot>,<detailed address>");
                }
                const std::string phone = NormalisePhone(typed->phone);
                side.name = typed->name;
                (IsMobileNumber(phone) ? side.mobilePhone : side.publicPhone) = phone;
            }
            DongRecord dong;
            {
                LookupSession work(m_sessions.WorkSession());
                const DongLookup::Result found =
                    work ? DongLookup::LoadDong(work.Session(), typed->dongCode, dong)
                         : DongLookup::Result::Failed;
                if (found == DongLookup::Result::NotFound) {
                    return bad(std::string(option) + ": no neighbourhood with the dong code " +
                               typed->dongCode);
                }
                if (found == DongLookup::Result::Failed) {
                    return failed("cannot read the neighbourhood " + typed->dongCode);
                }
            }
            OrderEntry::TakeNeighbourhood(order, sender, dong);
            side.jibunMain = typed->lot.main;
            side.jibunSub = typed->lot.sub;
            side.san = typed->lot.san;
            side.extraAddr = typed->extraAddr;
            OrderEntry::CopySideFields(side, OrderEntry::FieldsOf(side), m_customers,
                                       m_sessions.WorkSession());
        }
        order.cash.fromOnlinePayName = payment->remitter; // checked with the other texts, cleared later
        if (const auto problem = OrderEntry::BadText(order, f.note)) {
            return bad(std::string("the ") + problem->field + " " + problem->reason);
        }
        // Company settlement the signed-in user may not choose is refused before anything is saved.
        if (payment->method == PaymentMethod::SenderCompany ||
            payment->method == PaymentMethod::ReceiverCompany) {
            const bool sender = payment->method == PaymentMethod::SenderCompany;
            switch (MayBill(sender ? order.sender : order.receiver, clerk)) {
            case LookupResult::Found:
                break;
            case LookupResult::NotFound:
                return bad(std::string("--pay: the ") + (sender ? "sender" : "receiver") +
                           " belongs to no company that the signed-in user may bill");
            case LookupResult::Failed:
                return failed("cannot read the company of the paying side");
            }
        }
        // The quote for the present moment, and the route.
        const std::vector<TransPath> routes =
            m_quoter.Quote(OrderEntry::RouteRequest(order, f.vehicle, m_clock.Now()));
        if (routes.empty()) {
            return bad("no route joins the two ends");
        }
        size_t index = 0;
        if (f.route >= 0) {
            if (static_cast<size_t>(f.route) >= routes.size()) {
                return bad("--route: there are " + std::to_string(routes.size()) + " candidate routes (0.." +
                           std::to_string(routes.size() - 1) + ")");
            }
            index = static_cast<size_t>(f.route);
        } else {
            for (size_t i = 1; i < routes.size(); ++i) {
                const int64_t total = OrderEntry::TotalFare(routes[i]);
                const int64_t best = OrderEntry::TotalFare(routes[index]);
                const CvOldDateTime& arrival = routes[i].Legs().back().rsptToTime;
                const CvOldDateTime& bestArrival = routes[index].Legs().back().rsptToTime;
                if (total < best || (total == best && arrival.GetValue() < bestArrival.GetValue())) {
                    index = i;
                }
            }
        }
        OrderEntry::TakeRoute(order, routes[index]);

        CliSubmissionView view(f.note, *payment, f.vehicle, order);
        const SubmissionResult result = m_submission.Submit(order, clerk, view);
        if (!result.Stored()) {
            if (result.step == 17 || result.step == 18) {
                return failed(view.told);
            }
            return bad(view.told.empty() ? "stopped at step " + std::to_string(result.step) : view.told);
        }
        return PlaceResult{CliOk, {}, order.invoice, order.receiptId, OrderEntry::TotalFare(order.route)};
    }

private:
    // Found when the side (a known customer, or the customer its typed name and phone would find) belongs
    // to a company the clerk may bill.
    LookupResult MayBill(const OrderParty& side, const OrderClerk& clerk) {
        OrderParty party = side;
        if (TextToInt(party.custId) == 0) {
            int32_t custId = 0;
            if (!m_customers.FindCustomer(OrderEntry::EntryOf(party), custId)) {
                return LookupResult::NotFound; // not a customer that could be found: step 3 tells why
            }
            if (custId == 0) {
                return LookupResult::NotFound;
            }
            if (!m_customers.LoadSideFromCustomer(party, custId)) {
                return LookupResult::Failed;
            }
        }
        return OrderEntry::MaySettleAsCompany(party, clerk, m_customers) ? LookupResult::Found
                                                                         : LookupResult::NotFound;
    }

    SharedSessions& m_sessions;
    ReferenceData m_reference;
    CompanyRecordCache m_companies;
    RouteQuoter m_quoter;
    SystemClock m_systemClock;
    ServerClock m_clock;
    FareHistoryWriter m_history;
    NullRiderNotifier m_riders;
    ReceiptStore m_store;
    CustomerLookup m_customers;
    OrderSubmission m_submission;
};

// Opens the database, loads the engine and finds the clerk; a status other than CliOk ends the command.
int Prepare(CliDatabase& database, const char* name, const std::string& login,
            std::unique_ptr<OrderPlacer>& placer, OrderClerk& clerk) {
    if (int status = database.Open(name); status != CliOk) {
        return status;
    }
    placer = std::make_unique<OrderPlacer>(database);
    std::string error;
    if (!placer->Load(error)) {
        return CliFail(CliFailed, name, "cannot load the reference data: " + error);
    }
    switch (OrderEntry::ClerkOfLogin(placer->Common(), login, clerk)) {
    case LookupResult::Found:
        return CliOk;
    case LookupResult::NotFound:
        return CliFail(CliBadInput, name, "--as: no customer or company member signs in as '" + login + "'");
    case LookupResult::Failed:
        break;
    }
    return CliFail(CliFailed, name, "cannot read the sign-in '" + login + "'");
}

struct PlaceOptions {
    CliDatabase database;
    std::string login;
    PlaceFields fields;
    bool json = false;
};

int RunPlace(PlaceOptions& o) {
    if (o.fields.fromCustomer.empty() && o.fields.from.empty()) {
        return CliFail(CliBadInput, kPlace, "--from or --from-customer is required");
    }
    if (o.fields.toCustomer.empty() && o.fields.to.empty()) {
        return CliFail(CliBadInput, kPlace, "--to or --to-customer is required");
    }
    std::unique_ptr<OrderPlacer> placer;
    OrderClerk clerk;
    if (int status = Prepare(o.database, kPlace, o.login, placer, clerk); status != CliOk) {
        return status;
    }
    const PlaceResult r = placer->Place(o.fields, clerk);
    placer->WaitForHistory();
    if (r.status != CliOk) {
        return CliFail(r.status, kPlace, r.message);
    }
    if (o.json) {
        CliJson j;
        j["invoice"] = r.invoice;
        j["receipt_id"] = r.receiptId;
        j["total"] = r.total;
        CliPrintJson(j);
    } else {
        std::printf("%s %lld\n", r.invoice.c_str(), static_cast<long long>(r.receiptId));
    }
    return CliOk;
}

struct ImportOptions {
    CliDatabase database;
    std::string login;
    std::string file;
};

int RunImport(ImportOptions& o) {
    std::ifstream in;
    if (std::string error; !CliOpenInput(o.file, in, error)) {
        return CliFail(CliBadInput, kImport, error);
    }
    // The whole file is read and checked before anything is placed.
    CsvReader reader(in);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        rows.push_back(fields);
    }
    if (!reader.Error().empty()) {
        return CliFail(CliBadInput, kImport, o.file + ": " + reader.Error());
    }
    if (rows.empty()) {
        return CliFail(CliBadInput, kImport, o.file + ": no header row");
    }
    static const std::vector<std::string> known = {
        "from_customer", "from",    "from_address", "to_customer", "to",  "to_address",
        "goods",         "vehicle", "route",        "pay",         "note"};
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < rows[0].size(); ++i) {
        const std::string name = Trimmed(rows[0][i]);
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            return CliFail(CliBadInput, kImport, o.file + ": unknown column '" + name + "'");
        }
        if (!column.emplace(name, i).second) {
            return CliFail(CliBadInput, kImport, o.file + ": the column '" + name + "' appears twice");
        }
    }
    if (!column.count("pay")) {
        return CliFail(CliBadInput, kImport, o.file + ": the column 'pay' is missing");
    }
    std::unique_ptr<OrderPlacer> placer;
    OrderClerk clerk;
    if (int status = Prepare(o.database, kImport, o.login, placer, clerk); status != CliOk) {
        return status;
    }
    CliProgress progress("import", static_cast<int64_t>(rows.size() - 1));
    int failedRows = 0;
    bool dbFailure = false;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        auto get = [&](const char* name) {
            const auto it = column.find(name);
            return it != column.end() && it->second < row.size() ? row[it->second] : std::string();
        };
        PlaceFields f;
        f.fromCustomer = Trimmed(get("from_customer"));
        f.from = get("from");
        f.fromAddress = get("from_address");
        f.toCustomer = Trimmed(get("to_customer"));
        f.to = get("to");
        f.toAddress = get("to_address");
        f.goods = Trimmed(get("goods"));
        f.pay = Trimmed(get("pay"));
        f.note = get("note");
        PlaceResult result;
        const std::string vehicle = Trimmed(get("vehicle"));
        const std::string route = Trimmed(get("route"));
        if (!vehicle.empty() && vehicle != "1" && vehicle != "2" && vehicle != "3") {
            result = PlaceResult::Fail(CliBadInput, "vehicle: '" + vehicle + "' is not 1, 2 or 3");
        } else if (!route.empty() && !CliAllDigits(route, 9)) {
            result = PlaceResult::Fail(CliBadInput, "route: '" + route + "' is not a route index");
        } else if (f.fromCustomer.empty() == f.from.empty() || f.toCustomer.empty() == f.to.empty()) {
            result = PlaceResult::Fail(CliBadInput,
                                       "give either from_customer or from, and either to_customer or to");
        } else {
            f.vehicle = vehicle.empty() ? OrderEntry::kMotorbike : std::stoi(vehicle);
            f.route = route.empty() ? -1 : std::stoi(route);
            result = placer->Place(f, clerk);
        }
        if (result.status == CliOk) {
            std::printf("%zu %s %lld\n", r, result.invoice.c_str(), static_cast<long long>(result.receiptId));
        } else {
            ++failedRows;
            dbFailure = dbFailure || result.status == CliFailed;
            std::printf("%zu failed: %s\n", r, result.message.c_str());
        }
        std::fflush(stdout);
        progress.Update(static_cast<int64_t>(r));
    }
    progress.Finish();
    placer->WaitForHistory();
    if (failedRows != 0) {
        return CliFail(dbFailure ? CliFailed : CliBadInput, kImport,
                       std::to_string(failedRows) + " of " + std::to_string(rows.size() - 1) +
                           " rows were not placed");
    }
    return CliOk;
}

} // namespace

void AddOrderPlaceCommands(CliProgram& cli) {
    auto p = std::make_shared<PlaceOptions>();
    CLI::App& place =
        cli.Add("order place", "place a new order as a signed-in user, as the New order page does",
                [p] { return RunPlace(*p); });
    p->database.AddOption(place);
    place.add_option("--as", p->login, "the LoginID of the customer or company member placing it")
        ->required();
    const std::string sideForm = "is not <name>,<phone>,<dong code>,<lot>,<detailed address>";
    const std::string addressForm = "is not <dong code>,<lot>,<detailed address>";
    PlaceFields& f = p->fields;
    auto* fromCustomer = place.add_option("--from-customer", f.fromCustomer, "the sender's CustID");
    auto* from =
        place.add_option("--from", f.from, "the sender: \"<name>,<phone>,<dong code>,<lot>,<address>\"")
            ->check(CliParses([](const std::string& t) { return ParseSide(t).has_value(); }, sideForm));
    auto* fromAddress =
        place
            .add_option("--from-address", f.fromAddress,
                        "the sender's place: \"<dong code>,<lot>,<address>\"")
            ->check(CliParses([](const std::string& t) { return ParseAddress(t).has_value(); }, addressForm));
    auto* toCustomer = place.add_option("--to-customer", f.toCustomer, "the receiver's CustID");
    auto* to =
        place.add_option("--to", f.to, "the receiver, as --from")
            ->check(CliParses([](const std::string& t) { return ParseSide(t).has_value(); }, sideForm));
    auto* toAddress =
        place.add_option("--to-address", f.toAddress, "the receiver's place, as --from-address")
            ->check(CliParses([](const std::string& t) { return ParseAddress(t).has_value(); }, addressForm));
    for (CLI::Option* o : {fromCustomer, toCustomer}) {
        o->check(CliParses([](const std::string& t) { return CliAllDigits(t, 9) && std::stol(t) != 0; },
                           "is not a customer id"));
    }
    fromCustomer->excludes(from)->needs(fromAddress);
    toCustomer->excludes(to)->needs(toAddress);
    fromAddress->needs(fromCustomer);
    toAddress->needs(toCustomer);
    place
        .add_option("--goods", f.goods, "width,height,depth,weight,quantity,price,kind (default: one parcel)")
        ->check(CliParses([](const std::string& t) { return CliParseGoods(t).has_value(); },
                          "is not seven whole numbers width,height,depth,weight,quantity,price,kind"));
    place.add_option("--vehicle", f.vehicle, "1 motorbike, 2 van, 3 one-ton truck (default 1)")
        ->check(CliWholeNumber(1))
        ->check(CLI::IsMember({1, 2, 3}));
    place.add_option("--route", f.route, "the index of the candidate route (default: the cheapest)")
        ->check(CliWholeNumber(4))
        ->check(CLI::Range(0, 1000));
    place
        .add_option("--pay", f.pay, "sender-company, receiver-company, prepaid, collect or online:<remitter>")
        ->required()
        ->check(CliParses([](const std::string& t) { return ParsePay(t).has_value(); },
                          "is not sender-company, receiver-company, prepaid, collect or online:<remitter>"));
    place.add_option("--note", f.note, "the note for the rider");
    place.add_flag("--json", p->json, "print {invoice, receipt_id, total} as JSON");
    place.footer(
        "A lot is \"main-sub\", \"main\", \"산main-sub\" for a mountain lot, or empty. Give either --from "
        "or --from-customer with --from-address, and the same for the receiver.");

    auto i = std::make_shared<ImportOptions>();
    CLI::App& import =
        cli.Add("order import", "place one order per row of a CSV file", [i] { return RunImport(*i); });
    i->database.AddOption(import);
    import.add_option("--as", i->login, "the LoginID of the customer or company member placing them")
        ->required();
    import.add_option("FILE", i->file, "the CSV file, a header row naming its columns")->required();
    import.footer(
        "Columns: from_customer, from, from_address, to_customer, to, to_address, goods, vehicle, route, "
        "pay, note (as the options of order place). One line per row: the row number with the invoice "
        "and ReceiptID, or with the reason it was not placed.");
}
