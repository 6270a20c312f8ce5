#include "CliDatabase.h"

#include "AppConfig.h"
#include "ServiceDatabase.h"

std::optional<DbLocation> CliDatabaseLocation(const std::optional<std::string>& dbOption,
                                              std::string& error) {
    AppConfig config;
    std::string configError;
    AppConfig::Load(AppConfig::DefaultPath(), config, &configError); // an unreadable file leaves the defaults
    const std::string text = ResolveDbLocationText(dbOption.value_or(""), config.DatabaseLocation());
    std::optional<DbLocation> location = DbLocation::Parse(text, error);
    if (!location) {
        return std::nullopt;
    }
    if (text == "sqlite:" + DefaultDbFolder() &&
        ServiceDatabase::Probe(*location) == ServiceDatabase::State::Absent &&
        !ServiceDatabase::Create(*location, true, error)) {
        error = "cannot create the embedded demo database at " + text + ": " + error;
        return std::nullopt;
    }
    return location;
}

void CliDatabase::AddOption(CLI::App& command) {
    command.add_option(
        "--db", m_option,
        "the service database: sqlite:<folder> or postgresql://user:password@host:port/dbname");
}

int CliDatabase::Open(const std::string& commandName) {
    std::string error;
    m_location =
        CliDatabaseLocation(m_option.empty() ? std::nullopt : std::optional<std::string>(m_option), error);
    if (!m_location) {
        return CliFail(CliBadInput, commandName, "--db: " + error);
    }
    m_factory = std::make_unique<SessionFactory>(*m_location);
    m_sessions = std::make_unique<SharedSessions>(*m_factory);
    if (!m_sessions->Open(&error)) {
        return CliFail(CliFailed, commandName,
                       "cannot open the database at " + m_location->ToString() +
                           (error.empty() ? "" : ": " + error));
    }
    return CliOk;
}
