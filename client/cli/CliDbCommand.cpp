// parcelo-cli db create: a new service database, empty, with the demo world or with the national world; on
// PostgreSQL also the clients' login role. parcelo-cli db grant: that role and its rights on an existing
// database.

#include "CliCommands.h"
#include "CliProgram.h"
#include "NationalWorld.h"
#include "ServiceDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace {
struct DbCreateOptions {
    std::string db;
    bool demo = false;
    bool national = false;
    std::string clientRole = ServiceDatabase::kDefaultClientRole;
};

std::optional<DbLocation> LocationOf(const std::string& given, const char* name, int& status) {
    std::string text = given;
    if (text.empty()) {
        const char* env = std::getenv("PARCELO_DB");
        if (!env || !*env) {
            status = CliFail(CliBadInput, name,
                             "say where with --db <location> "
                             "(sqlite:<folder> or postgresql://user:password@host:port/dbname)");
            return std::nullopt;
        }
        text = env;
    }
    std::string error;
    std::optional<DbLocation> location = DbLocation::Parse(text, error);
    if (!location) {
        status = CliFail(CliBadInput, name, error);
    }
    return location;
}

// The client role's password: PARCELO_CLIENT_PASSWORD, else typed at the terminal without echo. Never an
// argument, so it shows in no process list or shell history.
std::string ClientPassword(const std::string& role) {
    if (const char* env = std::getenv("PARCELO_CLIENT_PASSWORD"); env && *env) {
        return env;
    }
    const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        return {};
    }
    const std::string prompt = "password for the client role " + role + ": ";
    (void)!write(tty, prompt.data(), prompt.size());
    termios saved{};
    const bool isTerminal = tcgetattr(tty, &saved) == 0;
    if (isTerminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    std::string password;
    char c;
    while (read(tty, &c, 1) == 1 && c != '\n' && c != '\r') {
        password.push_back(c);
    }
    if (isTerminal) {
        tcsetattr(tty, TCSAFLUSH, &saved);
    }
    (void)!write(tty, "\n", 1);
    close(tty);
    return password;
}

int NoPassword(const std::string& role, const char* name) {
    return CliFail(CliBadInput, name,
                   "the client role " + role +
                       " needs a password: set PARCELO_CLIENT_PASSWORD or type it at the prompt");
}

int GrantClient(const DbLocation& location, const std::string& role, const std::string& password,
                const char* name) {
    std::string error;
    if (!ServiceDatabase::GrantClient(location, role, password, error)) {
        return CliFail(CliFailed, name, error);
    }
    std::printf("the client role %s may use the service database at %s\n", role.c_str(),
                location.ToString().c_str());
    return CliOk;
}

int RunDbCreate(const DbCreateOptions& options) {
    const char* const name = "db create";
    int status = CliOk;
    std::optional<DbLocation> location = LocationOf(options.db, name, status);
    if (!location) {
        return status;
    }
    // The password is asked first, so that a missing one leaves no database without its client role.
    const bool pg = location->kind == DbLocation::Kind::PostgreSQL;
    const std::string password = pg ? ClientPassword(options.clientRole) : std::string();
    if (pg && password.empty()) {
        return NoPassword(options.clientRole, name);
    }
    std::string error;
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
    return pg ? GrantClient(*location, options.clientRole, password, name) : CliOk;
}

int RunDbGrant(const DbCreateOptions& options) {
    const char* const name = "db grant";
    int status = CliOk;
    std::optional<DbLocation> location = LocationOf(options.db, name, status);
    if (!location) {
        return status;
    }
    if (location->kind != DbLocation::Kind::PostgreSQL) {
        return CliFail(CliBadInput, name, "client roles exist only on a PostgreSQL server");
    }
    const std::string password = ClientPassword(options.clientRole);
    if (password.empty()) {
        return NoPassword(options.clientRole, name);
    }
    return GrantClient(*location, options.clientRole, password, name);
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
    command.add_option("--client-role", options->clientRole,
                       "PostgreSQL: the login role the clients use (default: parcelo_client); its password "
                       "comes from PARCELO_CLIENT_PASSWORD or a prompt");

    auto grant = std::make_shared<DbCreateOptions>();
    CLI::App& grantCommand = cli.Add(
        "db grant", "PostgreSQL: make or update the clients' login role and its rights at --db <location>",
        [grant] { return RunDbGrant(*grant); });
    grantCommand.add_option("--db", grant->db,
                            "where: postgresql://owner:password@host:port/dbname (default: PARCELO_DB)");
    grantCommand.add_option(
        "--client-role", grant->clientRole,
        "the login role the clients use (default: parcelo_client); its password comes from "
        "PARCELO_CLIENT_PASSWORD or a prompt");
}
