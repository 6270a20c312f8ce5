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
