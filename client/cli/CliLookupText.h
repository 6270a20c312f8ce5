#pragma once

#include "LookupText.h"

#include <CLI/CLI.hpp>

#include <string>

// Refuses a search text, name or phone that the look-ups would not send (a NUL byte, or too long).
inline CLI::Validator LookupTextValidator() {
    return CLI::Validator(
        [](std::string& text) {
            const char* refusal = LookupTextRefusal(text);
            return refusal ? std::string(refusal) : std::string();
        },
        "");
}
