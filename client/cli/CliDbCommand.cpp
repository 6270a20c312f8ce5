// parcelo-cli db create: a new service database, empty, with the demo world or with the national world.

#include "CliCommands.h"
#include "CliProgram.h"
#include "NationalWorld.h"
#include "ServiceDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct DbCreateOptions {
    std::string db;
    bool demo = false;
    bool national = false;
};

int RunDbCreate(const DbCreateOptions& options) {
    const char* const name = "db create";
    std::string text = options.db;
    if (text.empty()) {
        const char* env = std::getenv("PARCELO_DB");
        if (!env || !*env) {
            return CliFail(CliBadInput, name,
                           "say where with --db <location> "
                           "(sqlite:<folder> or postgresql://user:password@host:port/dbname)");
        }
        text = env;
    }
    std::string error;
    std::optional<DbLocation> location = DbLocation::Parse(text, error);
    if (!location) {
        return CliFail(CliBadInput, name, error);
    }
    const bool ok = options.national ? NationalWorld::ForToday({}).Create(*location, error)
                                     : ServiceDatabase::Create(*location, options.demo, error);
    if (!ok) {
        return CliFail(CliFailed, name, error);
    }
    std::printf("created the service database%s at %s\n",
                options.national ? " with the national world"
                : options.demo   ? " with the demo world"
                                 : "",
                location->ToString().c_str());
    return CliOk;
}
} // namespace

void AddDbCreateCommand(CliProgram& cli) {
    auto options = std::make_shared<DbCreateOptions>();
    CLI::App& command = cli.Add("db create", "create the service database at --db <location>",
                                [options] { return RunDbCreate(*options); });
    command.add_option("--db", options->db,
                       "where: sqlite:<folder> or postgresql://user:password@host:port/dbname "
                       "(default: PARCELO_DB)");
    CLI::Option* demo = command.add_flag("--demo", options->demo, "add the demo world");
    command
        .add_flag("--national", options->national,
                  "add a national-size world (about a million orders) to the demo world, for measurements")
        ->excludes(demo);
}
