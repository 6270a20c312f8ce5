#include "CliArgs.h"
#include "CliCommands.h"
#include "NationalWorld.h"
#include "ServiceDatabase.h"

#include <cstdio>
#include <cstdlib>

// parcelo-cli db create [--demo | --national] --db <location>
// --national adds a national-size world (about a million orders) to the demo world, for measurements.
int RunDbCreate(const std::vector<std::string>& words) {
    CliArgs args(words, {"db"}, {"demo", "national"});
    if (!args.Ok() || !args.Positional().empty()) {
        std::fprintf(
            stderr,
            "parcelo-cli db create: %s\nusage: parcelo-cli db create [--demo | --national] --db <location>\n",
            args.Ok() ? "unexpected words" : args.Error().c_str());
        return CliBadInput;
    }
    std::optional<std::string> text = args.Value("db");
    if (!text || text->empty()) {
        const char* env = std::getenv("PARCELO_DB");
        if (!env || !*env) {
            std::fprintf(stderr, "parcelo-cli db create: say where with --db <location> "
                                 "(sqlite:<folder> or postgresql://user:password@host:port/dbname)\n");
            return CliBadInput;
        }
        text = env;
    }
    std::string error;
    std::optional<DbLocation> location = DbLocation::Parse(*text, error);
    if (!location) {
        std::fprintf(stderr, "parcelo-cli db create: %s\n", error.c_str());
        return CliBadInput;
    }
    bool ok = args.Flag("national") ? NationalWorld::ForToday({}).Create(*location, error)
                                    : ServiceDatabase::Create(*location, args.Flag("demo"), error);
    if (!ok) {
        std::fprintf(stderr, "parcelo-cli db create: %s\n", error.c_str());
        return CliFailed;
    }
    std::printf("created the service database%s at %s\n",
                args.Flag("national") ? " with the national world"
                : args.Flag("demo")   ? " with the demo world"
                                      : "",
                location->ToString().c_str());
    return CliOk;
}
