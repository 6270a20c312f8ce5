// parcelo-cli orders list and order note: the order state list of a period and the change of an order's
// note, by the same rules as the order state page and the order detail window.

#include "AgentDirectory.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliDay.h"
#include "CliDigits.h"
#include "CliOutput.h"
#include "CliSignedIn.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderListQuery.h"
#include "OrderReceipt.h"
#include "ReceiptStore.h"
#include "SessionFactory.h"
#include "TrimBlanks.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

// CLI11 treats an empty returned string as acceptance, so a date that CliParseDay rejects fails at
// parse time with this message.
CLI::Validator Day() {
    return CLI::Validator(
        [](std::string& text) {
            return CliParseDay(text) ? std::string() : "'" + text + "' is not a date of the form YYYY-MM-DD";
        },
        "YYYY-MM-DD");
}

struct OrdersListOptions {
    CliDatabase database;
    std::string login;
    std::string from;
    std::string to;
    std::string customer;
    bool sent = false;
    bool received = false;
    bool others = false;
    bool all = false;
    // -1 means --company was not given; 0 means every company of the --as member's group.
    int32_t company = -1;
    int32_t department = 0;
    int32_t section = 0;
    CliListFormat format;
};

const char* const kListName = "orders list";

// The JSON shows null wherever the page would show an empty time cell, and otherwise the full
// formatted value.
CliJson Time(const CvOldDateTime& value) {
    return OrderListQuery::OrderTimeText(value).empty() ? CliJson() : CliJson(value.Format());
}

// Validates the period and the choice of whose orders, opens the database, resolves --as into a
// customer or company scope, then queries, sorts and writes JSON or a table/CSV with a totals row.
int RunOrdersList(OrdersListOptions& o) {
    using namespace OrderListQuery;
    Criteria criteria;
    // Dereferencing is sound because both options are required and already passed the Day
    // validator.
    criteria.start = *CliParseDay(o.from);
    criteria.end = *CliParseDay(o.to);
    if (const DateCheck check = CheckDates(criteria.start, criteria.end); check != DateCheck::Ok) {
        return CliFail(CliBadInput, kListName, DateCheckInstruction(check) + ": " + DateCheckContent(check));
    }
    criteria.companyMode = o.company >= 0;
    // Without --as, exactly one of --customer and --company must be present: neither (true ==
    // true) or both (false == false) is refused, while --customer 12 alone gives false == true and
    // passes.
    if (o.login.empty() && o.customer.empty() == !criteria.companyMode) {
        return CliFail(CliBadInput, kListName, "give one of --customer and --company, or --as");
    }
    if (o.login.empty() && criteria.companyMode && o.company == 0) {
        return CliFail(CliBadInput, kListName,
                       "--company 0 means the companies of a member's group: give --as");
    }
    if (int status = o.database.Open(kListName); status != CliOk) {
        return status;
    }
    // With --as, the signed-in user replaces --customer, and his group companies travel with the
    // criteria for company mode.
    if (!o.login.empty()) {
        // What the order state page lists for that user.
        CliSignedIn user;
        if (int status = CliSignedIn::Find(o.database.Sessions(), kListName, o.login, user);
            status != CliOk) {
            return status;
        }
        if (criteria.companyMode && !user.member) {
            return CliFail(CliBadInput, kListName, "'" + o.login + "' is not a company member");
        }
        // Company 0 skips this check because it already stands for all of the user's companies.
        if (criteria.companyMode && o.company != 0 && !user.HasCompany(o.company)) {
            return CliFail(CliBadInput, kListName,
                           "company " + std::to_string(o.company) + " is not one of '" + o.login + "''s");
        }
        criteria.groupCompanies = user.companies;
        o.customer = std::to_string(user.custId);
    }
    if (criteria.companyMode) {
        criteria.companyId = o.company;
        criteria.departmentId = o.department;
        criteria.sectionId = o.section;
    } else {
        criteria.customerId = CustomerIdOf(o.customer);
        // The CLI options make these flags exclusive, so at most one is set; none set means All,
        // the same as --all.
        criteria.filter = o.sent       ? PersonalFilter::Sent
                          : o.received ? PersonalFilter::Received
                          : o.others   ? PersonalFilter::Others
                                       : PersonalFilter::All;
    }
    std::vector<OrderListEntry> entries;
    if (!Query(o.database.Factory(), criteria, entries)) {
        return CliFail(CliFailed, kListName, "the order list cannot be read");
    }
    // Sorting happens before output so both JSON and table follow the page's order; the totals are
    // computed over the same entries.
    SortAsShown(entries);
    const Totals totals = TotalsOf(entries);

    // When both JSON and CSV are asked for, CSV wins and this branch is skipped.
    if (o.format.json && !o.format.csv) {
        CliJson orders = CliJson::array();
        for (const OrderListEntry& e : entries) {
            CliJson j;
            j["receipt_id"] = e.receiptId;
            j["invoice"] = e.invoice;
            j["from_cust_name"] = e.fromCustName;
            j["from_mobile_phone"] = e.fromMobilePhone;
            j["to_cust_name"] = e.toCustName;
            j["to_mobile_phone"] = e.toMobilePhone;
            j["total_cost"] = e.totalCost;
            j["from_loc_name"] = e.fromLocName;
            j["to_loc_name"] = e.toLocName;
            j["order_time"] = Time(e.orderTime);
            orders.push_back(std::move(j));
        }
        CliJson result;
        result["orders"] = std::move(orders);
        result["count"] = totals.count;
        result["total_cost"] = totals.totalCost;
        if (o.format.outputFile.empty()) {
            CliPrintJson(result);
            return CliOk;
        }
        std::ofstream out(o.format.outputFile, std::ios::binary | std::ios::trunc);
        out << CliJsonText(result) << '\n';
        // The stream state after the write decides the status, so a failed open or write reports
        // CliFailed.
        return out ? CliOk : CliFail(CliFailed, kListName, "cannot write " + o.format.outputFile);
    }

    // The table and CSV show the cells as the page does.
    CliListWriter out(o.format, {"receipt_id", "order_time", "invoice", "sender", "sender_mobile", "receiver",
                                 "receiver_mobile", "start", "destination", "total_cost"});
    std::string error;
    if (!out.Open(error)) {
        return CliFail(CliBadInput, kListName, error);
    }
    for (const OrderListEntry& e : entries) {
        // MultiLineName may break a name over lines; newlines become spaces so every entry stays
        // on one table or CSV row.
        const auto oneLine = [](const std::string& name) {
            std::string text = MultiLineName(name);
            for (char& c : text) {
                c = c == '\n' ? ' ' : c;
            }
            return text;
        };
        out.Add({e.receiptId, OrderTimeText(e.orderTime), InvoiceText(e.invoice), oneLine(e.fromCustName),
                 e.fromMobilePhone, oneLine(e.toCustName), e.toMobilePhone, e.fromLocName, e.toLocName,
                 e.totalCost});
    }
    // The totals row goes into the table only; CSV output holds just the order rows, with the
    // count in the invoice column and the sum in total_cost.
    if (!o.format.csv) {
        out.Add({nullptr, nullptr, CountText(totals.count), nullptr, nullptr, nullptr, nullptr, nullptr,
                 nullptr, totals.totalCost});
    }
    return out.Finish(error) ? CliOk : CliFail(CliFailed, kListName, error);
}

struct OrderNoteOptions {
    CliDatabase database;
    int64_t receiptId = 0;
    std::string text;
};

const char* const kNoteName = "order note";

// Loads the stored order by ReceiptID through a ReceiptStore built on the work and common
// sessions, then stores the trimmed note; the success message is printed only after the change is
// stored.
int RunOrderNote(OrderNoteOptions& o) {
    if (int status = o.database.Open(kNoteName); status != CliOk) {
        return status;
    }
    SharedSessions& sessions = o.database.Sessions();
    SystemClock clock;
    AgentDirectory agents;
    NullRiderNotifier riders; // no quick-server link here
    ReceiptStore store(sessions.WorkSession(), sessions.CommonSession(), clock, agents, nullptr, riders);
    OrderReceipt order;
    order.receiptId = o.receiptId;
    // An order that cannot be loaded is treated as bad input rather than a database failure.
    if (!store.LoadOrder(order)) {
        return CliFail(CliBadInput, kNoteName,
                       "선택한 주문 정보를 읽을 수 없습니다. (ReceiptID " + std::to_string(o.receiptId) +
                           ")");
    }
    if (!store.ModifyOrderNote(order, TrimBlanks(o.text))) {
        return CliFail(CliFailed, kNoteName, "참고사항 변경을 실패하였습니다.");
    }
    std::printf("참고사항이 변경되었습니다.\n");
    return CliOk;
}

} // namespace

// The option structs are held by shared_ptr and captured by the run callbacks, so the fields CLI11
// writes into stay alive after this function returns.
void AddTrackingCommands(CliProgram& cli) {
    auto list = std::make_shared<OrdersListOptions>();
    CLI::App& command = cli.Add("orders list", "the orders of a period, of a customer or of a company",
                                [list] { return RunOrdersList(*list); });
    list->database.AddOption(command);
    command.add_option("--from", list->from, "first day of the period")->required()->check(Day());
    command.add_option("--to", list->to, "last day of the period (at most 60 days after --from)")
        ->required()
        ->check(Day());
    // One of --customer and --company; --as alone lists that user's own orders.
    CLI::Option_group* who = command.add_option_group("whose orders");
    CLI::Option* customer =
        who->add_option("--customer", list->customer, "the customer's CustID")->check(CliWholeNumber());
    CLI::Option* company =
        who->add_option("--company", list->company, "a company's id (0: every company of --as's group)")
            ->check(CliWholeNumber());
    // At most one of --customer and --company; giving neither is allowed here because --as alone
    // is handled in RunOrdersList.
    who->require_option(0, 1);
    command
        .add_option("--as", list->login,
                    "the LoginID whose order state page to list (with --company: a member's companies)")
        ->excludes(customer);
    command.add_option("--department", list->department, "a department's id")
        ->check(CliWholeNumber())
        ->needs(company);
    command.add_option("--section", list->section, "a section's id")->check(CliWholeNumber())->needs(company);
    CLI::Option* sent = command.add_flag("--sent", list->sent, "orders the customer sent")->excludes(company);
    CLI::Option* received =
        command.add_flag("--received", list->received, "orders the customer received")->excludes(company);
    CLI::Option* others = command.add_flag("--others", list->others, "orders the customer placed for others")
                              ->excludes(company);
    CLI::Option* all = command.add_flag("--all", list->all, "all three (the default)")->excludes(company);
    // Every pair of the four filter flags excludes each other, so at most one can be given, and
    // each also excludes --company.
    for (CLI::Option* a : {sent, received, others, all}) {
        for (CLI::Option* b : {sent, received, others, all}) {
            if (a != b) {
                a->excludes(b);
            }
        }
    }
    list->format.AddOptions(command);

    auto note = std::make_shared<OrderNoteOptions>();
    CLI::App& noteCommand = cli.Add("order note", "change the note of a stored order, live or finished",
                                    [note] { return RunOrderNote(*note); });
    note->database.AddOption(noteCommand);
    noteCommand.add_option("ReceiptID", note->receiptId, "the order's ReceiptID")
        ->required()
        ->check(CliWholeNumber(18))
        ->check(CLI::PositiveNumber);
    noteCommand.add_option("TEXT", note->text, "the new note")->required();
}
