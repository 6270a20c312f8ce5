/*
 * Groups digits in threes for display; the integer overloads go through CInt96's text form.
 */
#include "FormatMoney.h"

#include "CInt96.h"

std::string FormatMoney(std::string_view decimalText) {
    std::string out;
    if (!decimalText.empty() && decimalText.front() == '-') {
        out.push_back('-');
        decimalText.remove_prefix(1);
    }
    out.reserve(out.size() + decimalText.size() + decimalText.size() / 3);
    const size_t n = decimalText.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before position i when the characters left, n - i, are a multiple of three:
        // for "1234567" that is before i = 1 and i = 4.
        if (i != 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(decimalText[i]);
    }
    return out;
}

std::string FormatMoney(int64_t value) {
    return FormatMoney(CInt96(value));
}

std::string FormatMoney(const CInt96& value) {
    return FormatMoney(std::string_view(value.ToString()));
}
