#include "AccountText.h"

#include "TrimBlanks.h"

#include <algorithm>

std::string TrimText(std::string_view text) {
    return TrimBlanks(text);
}

std::string NormaliseMobileNumber(std::string_view text) {
    std::string number = TrimText(text);
    std::erase(number, '-');
    return TrimText(number);
}

bool IsValidMobileNumber(std::string_view normalised) {
    if (normalised.size() != 10 && normalised.size() != 11) {
        return false;
    }
    // Letters or blanks inside would be stored as a phone number nobody can call.
    if (!std::all_of(normalised.begin(), normalised.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return normalised.starts_with("01") || normalised.starts_with("07");
}
