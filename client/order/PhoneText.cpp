#include "PhoneText.h"

#include "TrimBlanks.h"

#include <algorithm>

std::string NormalisePhone(std::string_view text) {
    std::string number = TrimBlanks(text);
    std::erase(number, '-');
    return TrimBlanks(number);
}

bool IsMobileNumber(std::string_view normalised) {
    return (normalised.size() == 10 || normalised.size() == 11) &&
           (normalised.starts_with("01") || normalised.starts_with("07"));
}

bool IsFixedLineNumber(std::string_view normalised) {
    return !IsMobileNumber(normalised) && normalised.size() >= 8;
}
