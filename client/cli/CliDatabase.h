#pragma once

#include "DbLocation.h"

#include <optional>
#include <string>

// The database a command works on: --db, else PARCELO_DB, else the configuration file, else the embedded
// default, which is created with the demo world on first use, as the client does. Nullopt with a message in
// `error` when the location is not valid or the embedded default cannot be made.
std::optional<DbLocation> CliDatabaseLocation(const std::optional<std::string>& dbOption, std::string& error);
