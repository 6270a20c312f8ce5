// parcelo-cli dong search: the neighbourhoods whose province, district or name contains a text, in the
// order the neighbourhood finder lists them.

#include "CliCommands.h"
#include "CliDatabase.h"
#include "CliLookupText.h"
#include "CliOutput.h"
#include "CliProgram.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "SessionFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kName = "dong search";

struct DongSearchOptions {
    CliDatabase database;
    std::string text;
    CliListFormat format;
};

int RunDongSearch(DongSearchOptions& o) {
    if (int status = o.database.Open(kName); status != CliOk) {
        return status;
    }
    DBSession& work = o.database.Sessions().WorkSession();
    std::vector<DongRecord> found;
    {
        LookupSession lookup(work);
        if (!lookup || !DongLookup::SearchDongs(work, o.text, found)) {
            return CliFail(CliFailed, kName, "the neighbourhoods cannot be read");
        }
    }
    CliListWriter out(o.format, {"code", "province", "district", "name", "lon", "lat"});
    std::string error;
    if (!out.Open(error)) {
        return CliFail(CliBadInput, kName, error);
    }
    for (const DongRecord& r : found) {
        out.Add({r.DongCode, r.SiDo, r.SiGu, r.DongName, CliRound(r.lon, 6), CliRound(r.lat, 6)});
    }
    return out.Finish(error) ? CliOk : CliFail(CliFailed, kName, error);
}
} // namespace

void AddDongSearchCommand(CliProgram& cli) {
    auto o = std::make_shared<DongSearchOptions>();
    CLI::App& command = cli.Add(kName, "find neighbourhoods by a part of their province, district or name",
                                [o] { return RunDongSearch(*o); });
    o->database.AddOption(command);
    command.add_option("TEXT", o->text, "part of the name (empty: every neighbourhood)")
        ->required()
        ->check(LookupTextValidator());
    o->format.AddOptions(command);
}
