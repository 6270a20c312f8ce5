#pragma once

#include "CliProgram.h"
#include "CvOldDateTime.h"

#include <optional>
#include <string>

// "YYYY-MM-DD" as the start of that day; nullopt when it is not a real day.
std::optional<CvOldDateTime> CliParseDay(const std::string& text);
// The check of a day option: "'<text>' is not a day of the form YYYY-MM-DD".
CLI::Validator CliIsDay();
