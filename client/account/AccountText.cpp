#include "AccountText.h"

#include <algorithm>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

std::string TrimText(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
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
