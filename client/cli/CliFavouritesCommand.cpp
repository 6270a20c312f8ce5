// parcelo-cli favourites export|import: a user's favourite-address list (his company's for a company
// member) to and from a CSV file, through the same core as the list window.

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliOutput.h"
#include "CliProgress.h"
#include "FavoriteAddrBook.h"
#include "FavoriteAddrCsv.h"
#include "SessionFactory.h"

#include <fstream>
#include <memory>
#include <string>

namespace {

struct FavouritesOptions {
    CliDatabase database;
    std::string login;
    std::string file;
};

// Opens the database and finds the list of the sign-in identifier; CliOk with `owner` set.
int OpenList(FavouritesOptions& o, const char* name, FavoriteOwner& owner) {
    if (int status = o.database.Open(name); status != CliOk) {
        return status;
    }
    switch (FavoriteAddrBook::OwnerOfLogin(o.database.Sessions().CommonSession(), o.login, owner)) {
    case FavoriteAddrBook::OwnerResult::Found:
        return CliOk;
    case FavoriteAddrBook::OwnerResult::NotFound:
        return CliFail(CliBadInput, name, "no customer or company member signs in as '" + o.login + "'");
    case FavoriteAddrBook::OwnerResult::Failed:
        break;
    }
    return CliFail(CliFailed, name, "the customers cannot be read");
}

CliJson Owner(const FavoriteOwner& owner) {
    return {{"list", owner.list == FavoriteList::Company ? "company" : "personal"},
            {"owner_id", owner.ownerId}};
}

int RunExport(FavouritesOptions& o) {
    const char* const name = "favourites export";
    FavoriteOwner owner;
    if (int status = OpenList(o, name, owner); status != CliOk) {
        return status;
    }
    std::vector<FavoriteAddr> entries;
    if (!FavoriteAddrBook(o.database.Sessions().CommonSession(), owner).Load(entries)) {
        return CliFail(CliFailed, name, "the list cannot be read");
    }
    std::ofstream out(o.file, std::ios::binary | std::ios::trunc);
    if (out) {
        FavoriteAddrCsv::Write(out, entries);
        out.flush();
    }
    if (!out) {
        return CliFail(CliFailed, name, "cannot write " + o.file);
    }
    CliJson result = Owner(owner);
    result["exported"] = entries.size();
    CliPrintJson(result);
    return CliOk;
}

int RunImport(FavouritesOptions& o) {
    const char* const name = "favourites import";
    FavoriteOwner owner;
    if (int status = OpenList(o, name, owner); status != CliOk) {
        return status;
    }
    std::ifstream in;
    if (std::string error; !CliOpenInput(o.file, in, error)) {
        return CliFail(CliBadInput, name, error);
    }
    std::unique_ptr<CliProgress> bar;
    FavoriteAddrBook book(o.database.Sessions().CommonSession(), owner);
    const auto outcome = FavoriteAddrCsv::Import(
        in, o.database.Sessions().WorkSession(), book, [&bar](size_t done, size_t total) {
            if (!bar) {
                bar = std::make_unique<CliProgress>("import", static_cast<int64_t>(total));
            }
            bar->Update(static_cast<int64_t>(done));
        });
    bar.reset();
    for (const auto& problem : outcome.skipped) {
        CliFail(CliOk, name,
                o.file + " line " + std::to_string(problem.line) + " skipped: " + problem.reason);
    }
    using Status = FavoriteAddrCsv::Outcome::Status;
    switch (outcome.status) {
    case Status::BadFile:
        return CliFail(CliBadInput, name, outcome.error + "; nothing was added");
    case Status::LookupFailed:
    case Status::Refused:
        return CliFail(CliFailed, name, outcome.error + "; nothing was added");
    case Status::Added:
        break;
    }
    CliJson result = Owner(owner);
    result["added"] = outcome.added;
    result["skipped"] = CliJson::array();
    for (const auto& problem : outcome.skipped) {
        result["skipped"].push_back({{"line", problem.line}, {"reason", problem.reason}});
    }
    CliPrintJson(result);
    return CliOk;
}

void AddOne(CliProgram& cli, const char* words, const char* summary, int (*run)(FavouritesOptions&)) {
    auto o = std::make_shared<FavouritesOptions>();
    CLI::App& command = cli.Add(words, summary, [o, run] { return run(*o); });
    o->database.AddOption(command);
    command
        .add_option("--as", o->login,
                    "the sign-in identifier whose list it is (a company member: the company's)")
        ->required();
    command.add_option("FILE", o->file, "the CSV file")->required();
}

} // namespace

void AddFavouritesCommands(CliProgram& cli) {
    AddOne(cli, "favourites export", "write a favourite-address list as CSV (UTF-8 with BOM)", RunExport);
    AddOne(cli, "favourites import",
           "add a CSV file's addresses to a favourite-address list, all of them or none", RunImport);
}
