#include "CliArgs.h"
#include "CliCommands.h"
#include "ServiceDatabase.h"

#include <cstdio>
#include <cstdlib>

// parcelo-cli db create [--demo] --db <location>
int RunDbCreate(const std::vector<std::string>& words) {
    CliArgs args(words, {"db"}, {"demo"});
    if (!args.Ok() || !args.Positional().empty()) {
        std::fprintf(stderr,
                     "parcelo-cli db create: %s\nusage: parcelo-cli db create [--demo] --db <location>\n",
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
    if (!ServiceDatabase::Create(*location, args.Flag("demo"), error)) {
        std::fprintf(stderr, "parcelo-cli db create: %s\n", error.c_str());
        return CliFailed;
    }
    std::printf("created the service database%s at %s\n", args.Flag("demo") ? " with the demo world" : "",
                location->ToString().c_str());
    return CliOk;
}
