#pragma once

#include "CliProgram.h"

#include <cctype>
#include <string>

// True when `text` is one to `maxLength` decimal digits and nothing else.
inline bool CliAllDigits(const std::string& text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    for (unsigned char c : text) {
        if (!std::isdigit(c)) {
            return false;
        }
    }
    return true;
}

// The check of a whole-number option, taken before the option is converted: one to `maxLength` decimal
// digits ("0x1", "+1", " 1", "1e3" and "1001abc" are refused, where a conversion would read a number).
inline CLI::Validator CliWholeNumber(size_t maxLength = 9) {
    return CliParses([maxLength](const std::string& text) { return CliAllDigits(text, maxLength); },
                     "is not a whole number of at most " + std::to_string(maxLength) + " digits");
}
