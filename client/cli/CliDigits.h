#pragma once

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
