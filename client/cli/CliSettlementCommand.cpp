// parcelo-cli settlement list: a company's settlement for a period (each order on account with its supply
// value, tax and total, then the sums); parcelo-cli settlement export: the settlement workbooks of companies,
// as the export window writes them.

#include "ACCmpXlsExport.h"
#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliDay.h"
#include "CliDigits.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "CliSignedIn.h"
#include "CompanyRecord.h"
#include "CpThreadPool.h"
#include "ExportProgress.h"
#include "LocalExportFiles.h"
#include "SettlementStatements.h"

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {
// The command names given to CliFail, so messages read "parcelo-cli settlement list: ..." and
// "parcelo-cli settlement export: ...".
const char* const kList = "settlement list";
const char* const kExport = "settlement export";

// A department or section of 0 means all of them, the direction defaults to "all", and an empty
// login means no member restriction.
struct ListOptions {
    CliDatabase database;
    std::string login;
    int32_t company = 0;
    std::string from;
    std::string to;
    std::string direction = "all";
    int32_t department = 0;
    int32_t section = 0;
    CliListFormat format;
};

struct ExportOptions {
    CliDatabase database;
    std::vector<int32_t> companies;
    std::string from;
    std::string to;
    std::string out;
};

// An amount as a JSON number, or as decimal text when a sum no longer fits 64 bits.
CliJson Amount(const CInt96& value) {
    return value.FitsInt64() ? CliJson(value.ToInt64()) : CliJson(value.ToString());
}

// Any word other than "sent" or "received" means both; IsMember allows only "all" besides these
// two.
SettlementDirection DirectionOf(const std::string& word) {
    return word == "sent"       ? SettlementDirection::Sent
           : word == "received" ? SettlementDirection::Received
                                : SettlementDirection::Both;
}

// The company's record on the shared session; false when it cannot be read or does not exist.
bool ReadCompany(SharedSessions& sessions, int32_t id, CompanyRecord& record) {
    // The read runs inside a unit of work on the common session, and it succeeds only when the
    // record returned carries the id asked for.
    DbUnitOfWork unit(sessions.CommonSession(), false);
    return unit && CompanyRecord::Read(sessions.CommonSession(), id, record) && record.cmpId == id;
}

// Opens the database, builds the filter, and narrows it to the member's group when --as is given.
// It then loads the list inside a unit of work and writes it as JSON or through CliListWriter,
// ending with a row of sums.
int RunList(ListOptions& o) {
    if (int status = o.database.Open(kList); status != CliOk) {
        return status;
    }
    SettlementFilter filter;
    if (!o.login.empty()) {
        // What the settlement page lists for that member: only the companies of his group.
        CliSignedIn user;
        // Find prints its own error, and its status is passed on unchanged.
        if (int status = CliSignedIn::Find(o.database.Sessions(), kList, o.login, user); status != CliOk) {
            return status;
        }
        // Naming a company outside the member's group is bad input and nothing is read.
        if (!user.HasCompany(o.company)) {
            return CliFail(CliBadInput, kList,
                           "company " + std::to_string(o.company) + " is not one of '" + o.login + "''s");
        }
        filter.groupCompanies = user.companies;
    }
    filter.companyId = o.company;
    filter.departmentId = o.department;
    filter.sectionId = o.section;
    filter.direction = DirectionOf(o.direction);
    filter.start = *CliParseDay(o.from);
    filter.end = *CliParseDay(o.to);
    // The JSON output reports filter.start and filter.end, so it shows the period after this
    // correction.
    filter.CorrectPeriod(); // as the page does, without a word
    SettlementList list;
    {
        DBSession& common = o.database.Sessions().CommonSession();
        DbUnitOfWork unit(common, false);
        if (!unit || !SettlementStatements::Load(common, filter, list)) {
            return CliFail(CliFailed, kList, "the settlement cannot be read");
        }
    }

    if (o.format.json) {
        CliJson entries = CliJson::array();
        for (const SettlementEntry& e : list.entries) {
            entries.push_back({{"receipt_id", e.receiptId},
                               {"order_time", e.orderTime.Format()},
                               {"invoice", e.invoice},
                               {"from", e.fromLocName},
                               {"to", e.toLocName},
                               {"from_department", e.fromDepartName},
                               {"from_section", e.fromSectionName},
                               {"to_department", e.toDepartName},
                               {"to_section", e.toSectionName},
                               {"comment", e.commentRider},
                               {"supply", Amount(e.supply)},
                               {"tax", Amount(e.tax)},
                               {"total", Amount(e.total)}});
        }
        CliJson result = {{"company_id", o.company},
                          {"from", filter.start.Format("%Y-%m-%d")},
                          {"to", filter.end.Format("%Y-%m-%d")},
                          {"direction", o.direction},
                          {"include_vat", list.includeVat},
                          {"entries", std::move(entries)},
                          {"sums",
                           {{"count", list.sums.count},
                            {"supply", Amount(list.sums.supply)},
                            {"tax", Amount(list.sums.tax)},
                            {"total", Amount(list.sums.total)}}}};
        // Without --output-file the JSON goes to stdout. With one, it is written in binary with a
        // final newline, and checking the stream after close also catches a failed close.
        if (o.format.outputFile.empty()) {
            CliPrintJson(result);
            return CliOk;
        }
        std::ofstream file(o.format.outputFile, std::ios::binary);
        file << CliJsonText(result) << '\n';
        file.close();
        return file ? CliOk : CliFail(CliFailed, kList, "cannot write " + o.format.outputFile);
    }

    CliListWriter out(o.format,
                      {"receipt_id", "order_time", "invoice", "from", "to", "from_department", "from_section",
                       "to_department", "to_section", "comment", "supply", "tax", "total"});
    std::string error;
    // A writer that cannot be opened is reported with its own text as bad input.
    if (!out.Open(error)) {
        return CliFail(CliBadInput, kList, error);
    }
    for (const SettlementEntry& e : list.entries) {
        out.Add({e.receiptId, e.orderTime.Format(), e.invoice, e.fromLocName, e.toLocName, e.fromDepartName,
                 e.fromSectionName, e.toDepartName, e.toSectionName, e.commentRider, Amount(e.supply),
                 Amount(e.tax), Amount(e.total)});
    }
    // The sums close the list in a row of their own.
    out.Add({nullptr, nullptr, "합계 " + std::to_string(list.sums.count) + " 건", nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, Amount(list.sums.supply), Amount(list.sums.tax),
             Amount(list.sums.total)});
    // An error while finishing the list fails the command with the writer's text.
    return out.Finish(error) ? CliOk : CliFail(CliFailed, kList, error);
}

// The job's news: log lines on stderr, written files on stdout, the bar on a terminal; the end signalled.
class ExportConsole : public IFExportReport, public CpThreadDelegate {
public:
    // The bar's total is the number of companies, so each report's index counts companies done.
    explicit ExportConsole(int64_t companies) : m_bar("settlement export", companies) {}

    // Reports arrive on the export's worker thread. The lock keeps their stderr lines from
    // interleaving with other output, and the bar moves only when both total and index are
    // positive.
    void ReportProgress(int32_t total, const std::string& text, int32_t index) override {
        std::lock_guard lock(m_mutex);
        for (const std::string& line : ExportProgress::Of(total, text, index).lines) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        if (total > 0 && index > 0) {
            m_bar.Update(index);
        }
    }
    void FileWritten(const std::string& path) override {
        std::lock_guard lock(m_mutex);
        // Each path is flushed at once, so a reader of a pipe sees every workbook as it is
        // written.
        std::printf("%s\n", path.c_str());
        std::fflush(stdout);
    }
    void ExportEnded(const Summary& summary) override {
        std::lock_guard lock(m_mutex);
        m_summary = summary;
    }
    void OnThreadStart() override {}
    // The end of the worker's thread is the signal: the bar is finished, and m_ended is set under
    // the lock before Wait is woken.
    void OnThreadEnd() override {
        std::lock_guard lock(m_mutex);
        m_bar.Finish();
        m_ended = true;
        m_changed.notify_all();
    }
    // The predicate covers an end that came before Wait started and spurious wakeups. If
    // ExportEnded never ran, a default Summary is returned.
    Summary Wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ended; });
        return m_summary;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    CliProgress m_bar;
    Summary m_summary;
    bool m_ended = false;
};

// Reads every company first, so an unknown id stops the command before any workbook is written. It
// then runs the export on a one-thread pool, waits for its end signal, and turns the summary into
// a status.
int RunExport(ExportOptions& o) {
    if (int status = o.database.Open(kExport); status != CliOk) {
        return status;
    }
    CvOldDateTime start = *CliParseDay(o.from);
    const CvOldDateTime end = *CliParseDay(o.to);
    // A --from after --to is pulled back to --to, so the period becomes that single day.
    if (start > end) {
        start = end;
    }
    LocalExportFiles files;
    ExportConsole console(static_cast<int64_t>(o.companies.size()));
    // The console serves both as the job's report and as its thread delegate, so it must outlive
    // the job's thread; Wait below makes sure of that.
    auto job = std::make_unique<ACCmpXlsExport>(o.database.Factory(), files, &console, &console);
    for (int32_t id : o.companies) {
        CompanyRecord record;
        if (!ReadCompany(o.database.Sessions(), id, record)) {
            // Returning here still frees the job through its unique_ptr.
            return CliFail(CliBadInput, kExport, "no company " + std::to_string(id));
        }
        job->AddItem({id, record.compName, start, end});
    }
    job->SetOutputFolder(o.out);
    CpThreadPool pool;
    pool.Start(1);
    if (!pool.Submit(job.get())) {
        return CliFail(CliFailed, kExport, "the export cannot be started");
    }
    // The job is released only after Submit has accepted it, so this function no longer frees it;
    // a refused job is still freed by the unique_ptr.
    job.release();
    const IFExportReport::Summary summary = console.Wait();
    pool.Stop();
    // A database that could not be opened is reported before any count of failed workbooks.
    if (!summary.sessionOpened) {
        return CliFail(CliFailed, kExport, "the database cannot be opened for the export");
    }
    if (summary.failed > 0) {
        // With three companies and one failure, the message reads "1 of 3 workbooks were not
        // written".
        return CliFail(CliFailed, kExport,
                       std::to_string(summary.failed) + " of " + std::to_string(o.companies.size()) +
                           " workbooks were not written");
    }
    return CliOk;
}

} // namespace

void AddSettlementCommands(CliProgram& cli) {
    auto list = std::make_shared<ListOptions>();
    CLI::App& listCommand =
        cli.Add("settlement list",
                "a company's orders on account in a period with supply value, tax and total; the last row "
                "(or \"sums\" in JSON) holds the sums",
                [list] { return RunList(*list); });
    list->database.AddOption(listCommand);
    // The company must pass CliWholeNumber and be positive.
    listCommand.add_option("--company", list->company, "the company id")
        ->required()
        ->check(CliWholeNumber())
        ->check(CLI::PositiveNumber);
    listCommand.add_option("--as", list->login, "the LoginID of the company member whose page to list");
    listCommand.add_option("--from", list->from, "the first day, YYYY-MM-DD")->required()->check(CliIsDay());
    listCommand.add_option("--to", list->to, "the last day, YYYY-MM-DD")->required()->check(CliIsDay());
    listCommand.add_option("--direction", list->direction, "all (default), sent or received")
        ->check(CLI::IsMember({"all", "sent", "received"}));
    listCommand.add_option("--department", list->department, "only this department (0: all)")
        ->check(CliWholeNumber());
    listCommand.add_option("--section", list->section, "only this section (0: all)")->check(CliWholeNumber());
    list->format.AddOptions(listCommand);

    auto exp = std::make_shared<ExportOptions>();
    CLI::App& exportCommand =
        cli.Add("settlement export",
                "one settlement workbook (.xlsx) per company into a folder; prints each written file",
                [exp] { return RunExport(*exp); });
    exp->database.AddOption(exportCommand);
    // A single --company takes a comma-separated list, and each id is checked on its own.
    exportCommand.add_option("--company", exp->companies, "company ids, separated by commas")
        ->required()
        ->delimiter(',')
        ->check(CliWholeNumber())
        ->check(CLI::PositiveNumber);
    exportCommand.add_option("--from", exp->from, "the first day, YYYY-MM-DD")->required()->check(CliIsDay());
    exportCommand.add_option("--to", exp->to, "the last day, YYYY-MM-DD")->required()->check(CliIsDay());
    exportCommand.add_option("--out", exp->out, "the folder the workbooks go into")
        ->required()
        ->check(CLI::ExistingDirectory);
}
