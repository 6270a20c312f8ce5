// parcelo-cli customer find: the customers holding a phone number, or whose name contains a text, as the
// customer finder lists them.

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliLookupText.h"
#include "CliOutput.h"
#include "CliProgram.h"
#include "CustomerLookup.h"
#include "IFClock.h"
#include "SessionFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kName = "customer find";

struct CustomerFindOptions {
    CliDatabase database;
    std::string phone;
    std::string name;
    bool byPhone = false;
    CliListFormat format;
};

int RunCustomerFind(CustomerFindOptions& o) {
    if (int status = o.database.Open(kName); status != CliOk) {
        return status;
    }
    SystemClock clock;
    CustomerLookup customers(o.database.Sessions().CommonSession(), clock);
    std::vector<CustomerListRow> rows;
    const bool ok = o.byPhone ? customers.FindByPhone(o.phone, rows) : customers.FindByName(o.name, rows);
    if (!ok) {
        return CliFail(CliFailed, kName, "the customers cannot be read");
    }
    CliListWriter out(o.format,
                      {"CustID", "CustName", "MobileNo", "PhoneNo", "CompanySID", "CompName", "WebID"});
    std::string error;
    if (!out.Open(error)) {
        return CliFail(CliBadInput, kName, error);
    }
    for (const CustomerListRow& r : rows) {
        out.Add({r.CustID, r.CustName, r.MobileNo, r.PhoneNo, r.CompanySID, r.CompName, r.WebID});
    }
    return out.Finish(error) ? CliOk : CliFail(CliFailed, kName, error);
}
} // namespace

void AddCustomerFindCommand(CliProgram& cli) {
    auto o = std::make_shared<CustomerFindOptions>();
    CLI::App& command = cli.Add(kName, "find customers by phone number or by a part of the name",
                                [o] { return RunCustomerFind(*o); });
    o->database.AddOption(command);
    CLI::Option_group* by = command.add_option_group("look-up", "what to look for (one of them)");
    by->add_option("--phone", o->phone, "a mobile or fixed-line number (dashes allowed)")
        ->check(LookupTextValidator())
        ->each([o](const std::string&) { o->byPhone = true; });
    by->add_option("--name", o->name, "part of the customer's name")->check(LookupTextValidator());
    by->require_option(1);
    o->format.AddOptions(command);
}
