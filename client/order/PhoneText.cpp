#include "PhoneText.h"

#include <algorithm>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}
} // namespace

std::string NormalisePhone(std::string_view text) {
    std::string number(Trimmed(text));
    std::erase(number, '-');
    return std::string(Trimmed(number));
}

bool IsMobileNumber(std::string_view normalised) {
    return (normalised.size() == 10 || normalised.size() == 11) &&
           (normalised.starts_with("01") || normalised.starts_with("07"));
}

bool IsFixedLineNumber(std::string_view normalised) {
    return !IsMobileNumber(normalised) && normalised.size() >= 8;
}
