#include "CompanyText.h"

#include <algorithm>

std::string NormalisePublicPhone(std::string_view text) {
    std::string number = TrimBlanks(text);
    std::erase(number, '-');
    return number;
}

bool IsAcceptablePublicPhone(std::string_view normalised) {
    // Anything but digits would be a number the call centre can never match against a caller.
    if (normalised.size() < 8 ||
        !std::all_of(normalised.begin(), normalised.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const bool mobileLike = (normalised.starts_with("01") || normalised.starts_with("07")) &&
                            (normalised.size() == 10 || normalised.size() == 11);
    return !mobileLike;
}
