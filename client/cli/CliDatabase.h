#pragma once

#include "CliProgram.h"
#include "DbLocation.h"
#include "SessionFactory.h"

#include <memory>
#include <optional>
#include <string>

// The database a command works on: --db, else PARCELO_DB, else the configuration file, else the embedded
// default, which is created with the demo world on first use, as the client does. Nullopt with a message in
// `error` when the location is not valid or the embedded default cannot be made.
std::optional<DbLocation> CliDatabaseLocation(const std::optional<std::string>& dbOption, std::string& error);

// A command's --db option and the sessions it opens on that database.
// Thread use: the main thread; the sessions as SharedSessions says.
class CliDatabase {
public:
    // Adds --db <location> to `command`.
    void AddOption(CLI::App& command);

    // Finds the database and opens both shared sessions. A location that is not valid gives CliBadInput, a
    // database that cannot be opened CliFailed, each with its message on stderr; CliOk when open.
    int Open(const std::string& commandName);

    const DbLocation& Location() const { return *m_location; }
    SessionFactory& Factory() { return *m_factory; }
    SharedSessions& Sessions() { return *m_sessions; }

private:
    std::string m_option;
    std::optional<DbLocation> m_location;
    std::unique_ptr<SessionFactory> m_factory;
    std::unique_ptr<SharedSessions> m_sessions;
};
