// parcelo-cli points: a customer's points for a period (the summary by level and every member's own and
// lower points), computed by the same core as the points page; parcelo-cli points requests: his payout
// requests.

#include "ACPointCalculator.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliDay.h"
#include "CliDigits.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "PayRequest.h"
#include "PointService.h"
#include "PointSummary.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// Filled by CLI11 from the "points" options. A customer of 0 or an empty day means the option was
// not given, which the parent command's callback checks.
struct PointsOptions {
    CliDatabase database;
    int32_t customer = 0;
    std::string from;
    std::string to;
    bool json = false;
};

struct RequestsOptions {
    CliDatabase database;
    int32_t customer = 0;
    std::string from;
    std::string to;
    // Stays "all" unless --state is given, and IsMember limits it to the four names RunRequests
    // maps.
    std::string state = "all";
    CliListFormat format;
};

// The computation's progress as a bar on the terminal; the total is known once the referral list is read.
class ProgressListener : public IFPointCalcListener {
public:
    // The bar is created on the first report, because the total is only known then.
    void OnProgress(int32_t done, int32_t total) override {
        if (!m_bar) {
            m_bar = std::make_unique<CliProgress>("points", total);
        }
        m_bar->Update(done);
    }
    void OnFinished() override {
        if (m_bar) {
            m_bar->Finish();
        }
    }
    // The bar is dropped without Finish. RunPoints reads `failed` after RunPointCalculation
    // returns.
    void OnFailed() override {
        m_bar.reset();
        failed = true;
    }
    bool failed = false;

private:
    std::unique_ptr<CliProgress> m_bar;
};

// Opens the database, loads the point rates, and runs the calculation on a private session. It
// then prints one JSON object, or two tables: the summary by level, then every member.
int RunPoints(PointsOptions& o) {
    const char* const name = "points";
    if (int status = o.database.Open(name); status != CliOk) {
        return status;
    }
    PointCalcInput input;
    input.custId = o.customer;
    // Before this runs, --from and --to have passed CliIsDay and the callback's presence check.
    input.start = *CliParseDay(o.from);
    input.end = *CliParseDay(o.to);
    if (!PointService(o.database.Sessions().CommonSession()).LoadRates(input.ownRates, input.levelRates)) {
        return CliFail(CliFailed, name, "the point rates cannot be read");
    }
    // The computation runs on a session of its own, as the page's worker does.
    auto session = o.database.Factory().OpenPrivate(Catalog::KCommon);
    if (!session) {
        return CliFail(CliFailed, name, "no session of its own could be opened for the computation");
    }
    ProgressListener progress;
    std::vector<ReferralLink> links;
    // The stop flag is local and const, so it stays 0 and this command never asks the calculation
    // to stop.
    const std::atomic<int32_t> stop{0};
    RunPointCalculation(*session, input, links, stop, progress);
    if (progress.failed) {
        return CliFail(CliFailed, name,
                       "the computation failed: the database did not answer a cost procedure");
    }
    // An empty referral list is reported as a bad customer number rather than a failure. Otherwise
    // the first link supplies the customer's name.
    if (links.empty()) {
        return CliFail(CliBadInput, name, "there is no customer " + std::to_string(o.customer));
    }
    const std::string customerName = links.front().CCustName;
    const auto summary = BuildPointSummary(links, customerName);
    const auto members = ReferralTree(links).AllRows();

    if (o.json) {
        // CliJson keeps insertion order, so keys print in the order they are set here.
        CliJson out;
        out["customer"] = o.customer;
        out["name"] = customerName;
        out["from"] = o.from;
        out["to"] = o.to;
        out["summary"] = CliJson::array();
        for (const PointSummaryRow& r : summary) {
            out["summary"].push_back({{"label", r.label},
                                      {"members", r.members},
                                      {"deliveries", r.deliveries},
                                      {"points", r.points}});
        }
        out["members"] = CliJson::array();
        for (const LevelGridRow& r : members) {
            out["members"].push_back({{"level", r.level},
                                      {"cust_id", r.custId},
                                      {"parent_cust_id", r.parentCustId},
                                      {"name", r.name},
                                      {"mini_id", r.miniId},
                                      {"own_deliveries", r.ownDeliveries},
                                      {"own_points", r.ownPoints},
                                      {"lower_deliveries", r.lowerDeliveries},
                                      {"lower_points", r.lowerPoints},
                                      {"total_points", r.totalPoints},
                                      {"regist_date", r.registDate}});
        }
        CliPrintJson(out);
        return CliOk;
    }
    std::string error;
    // A default CliListFormat means an aligned table on stdout with no --output, so Open cannot
    // fail here; the check follows the writer's contract.
    CliListWriter levels(CliListFormat{}, {"단계", "인원수", "배송횟수", "포인트"});
    if (!levels.Open(error)) {
        return CliFail(CliFailed, name, error);
    }
    for (const PointSummaryRow& r : summary) {
        levels.Add({r.label, r.members, r.deliveries, r.points});
    }
    if (!levels.Finish(error)) {
        return CliFail(CliFailed, name, error);
    }
    // A blank line between the summary table and the member table.
    std::printf("\n");
    CliListWriter list(CliListFormat{}, {"단계", "CustID", "회원이름", "회원아이디", "본인배송", "포인트",
                                         "하위배송", "하위포인트", "포인트합계", "회원등록일"});
    if (!list.Open(error)) {
        return CliFail(CliFailed, name, error);
    }
    for (const LevelGridRow& r : members) {
        list.Add({r.level, r.custId, r.name, r.miniId, r.ownDeliveries, r.ownPoints, r.lowerDeliveries,
                  r.lowerPoints, r.totalPoints, r.registDate});
    }
    return list.Finish(error) ? CliOk : CliFail(CliFailed, name, error);
}

int RunRequests(RequestsOptions& o) {
    const char* const name = "points requests";
    if (int status = o.database.Open(name); status != CliOk) {
        return status;
    }
    // Any value other than the three named states, that is "all", maps to All.
    const RequestStateFilter filter = o.state == "requested" ? RequestStateFilter::Requested
                                      : o.state == "paid"    ? RequestStateFilter::Paid
                                      : o.state == "refused" ? RequestStateFilter::RefusedOrCancelled
                                                             : RequestStateFilter::All;
    const CvOldDateTime to = *CliParseDay(o.to);
    // The end moves to 23:59:59 of the --to day, so requests made at any time on the last day are
    // included.
    const CvOldDateTime end(to.GetYear(), to.GetMonth(), to.GetDay(), 23, 59, 59);
    std::vector<PayRequestRow> rows;
    if (!PointService(o.database.Sessions().CommonSession())
             .History(*CliParseDay(o.from), end, o.customer, filter, rows)) {
        return CliFail(CliFailed, name, "the payout requests cannot be read");
    }
    // A zero date value means no time was set. It becomes null, which is an empty cell in the
    // table and CSV and null in JSON.
    auto time = [](const CvOldDateTime& t) { return t.GetValue() == 0.0 ? CliJson() : CliJson(t.Format()); };
    CliListWriter out(o.format, {"request_id", "request_time", "state", "state_name", "pay_type", "points",
                                 "points_held", "cancelled", "paid", "pay_time", "denied", "deny_reason",
                                 "bank", "account_no", "account_holder", "nate_id"});
    std::string error;
    if (!out.Open(error)) {
        // Open only fails when --output cannot be opened, and that is reported as bad input,
        // unlike the other failures here.
        return CliFail(CliBadInput, name, error);
    }
    for (const PayRequestRow& r : rows) {
        // The integer flags become booleans, so JSON shows true/false and the table and CSV show
        // "true"/"false".
        out.Add({r.RequestID, time(r.RequestTime), r.PayState, r.PayStateName, r.PayTypeName, r.PayPoint,
                 r.PayAccount, r.IsRequestCancel != 0, r.IsPayed != 0, time(r.PayTime), r.IsDenied != 0,
                 r.DenyDesc, r.BankName, r.BankAccountNo, r.BankAccountName, r.PayLinkID1});
    }
    return out.Finish(error) ? CliOk : CliFail(CliFailed, name, error);
}

} // namespace

void AddPointsCommands(CliProgram& cli) {
    // "points" is a command and also holds "points requests". Its options are checked here rather than
    // marked required, since they do not apply when "requests" is chosen; the parent's run comes after the
    // sub-command's and hands its status on.
    auto points = std::make_shared<PointsOptions>();
    auto requests = std::make_shared<RequestsOptions>();
    // Shared by both callbacks: the sub-command stores its status here, and an empty optional
    // tells the parent that "requests" did not run.
    auto requestsStatus = std::make_shared<std::optional<int>>();
    CLI::App& command =
        cli.Add("points", "a customer's referral points for a period: by level and per member",
                [points, requestsStatus]() -> int {
                    if (*requestsStatus) {
                        return **requestsStatus;
                    }
                    // The options are checked in the order --customer, --from, --to, and only the
                    // first missing one is reported.
                    for (const auto& [given, option] : {std::pair{points->customer != 0, "--customer"},
                                                        std::pair{!points->from.empty(), "--from"},
                                                        std::pair{!points->to.empty(), "--to"}}) {
                        if (!given) {
                            return CliFail(CliBadInput, "points", std::string(option) + " is required");
                        }
                    }
                    return RunPoints(*points);
                });
    points->database.AddOption(command);
    // Whole and positive, so a customer of 0 can only mean the option was not given.
    command.add_option("--customer", points->customer, "the customer's CustID")
        ->check(CliWholeNumber())
        ->check(CLI::PositiveNumber);
    command.add_option("--from", points->from, "the first day, YYYY-MM-DD")->check(CliIsDay());
    command.add_option("--to", points->to, "the last day, YYYY-MM-DD")->check(CliIsDay());
    // "points" offers only --json; --csv, --bom and --output belong to "points requests" through
    // its CliListFormat.
    command.add_flag("--json", points->json, "print JSON instead of tables");

    CLI::App& history = cli.Add("points requests", "a customer's payout requests between two request days",
                                [requests, requestsStatus] {
                                    *requestsStatus = RunRequests(*requests);
                                    return **requestsStatus;
                                });
    requests->database.AddOption(history);
    // Unlike the parent's options, these are marked required, since they only apply when
    // "requests" is chosen.
    history.add_option("--customer", requests->customer, "the customer's CustID")
        ->required()
        ->check(CliWholeNumber())
        ->check(CLI::PositiveNumber);
    history.add_option("--from", requests->from, "the first request day, YYYY-MM-DD")
        ->required()
        ->check(CliIsDay());
    history.add_option("--to", requests->to, "the last request day, YYYY-MM-DD")
        ->required()
        ->check(CliIsDay());
    history.add_option("--state", requests->state, "all, requested, paid or refused (refused or cancelled)")
        ->check(CLI::IsMember({"all", "requested", "paid", "refused"}));
    requests->format.AddOptions(history);
}
