/*
 * Puts typed phone text into the stored form, then sorts it by prefix, length and digits into
 * mobile or fixed-line.
 */
#include "PhoneText.h"

#include "TrimBlanks.h"

#include <algorithm>

std::string NormalisePhone(std::string_view text) {
    std::string number = TrimBlanks(text);
    std::erase(number, '-');
    // Trimmed again because a blank inside the text, as in "- 010", reaches an end once the dash
    // is gone.
    return TrimBlanks(number);
}

namespace {
bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

bool IsMobileNumber(std::string_view normalised) {
    return (normalised.size() == 10 || normalised.size() == 11) &&
           (normalised.starts_with("01") || normalised.starts_with("07")) && AllDigits(normalised);
}

bool IsFixedLineNumber(std::string_view normalised) {
    return !IsMobileNumber(normalised) && normalised.size() >= 8 && AllDigits(normalised);
}
