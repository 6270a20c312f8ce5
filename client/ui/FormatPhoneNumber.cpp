#include "FormatPhoneNumber.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string DigitsWithoutDashes(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c != '-') {
            s.push_back(c);
        }
    }
    size_t first = 0;
    while (first < s.size() && IsBlank(s[first])) {
        ++first;
    }
    size_t last = s.size();
    while (last > first && IsBlank(s[last - 1])) {
        --last;
    }
    return s.substr(first, last - first);
}

// The area code or mobile prefix is `head` digits long; the middle group grows from three digits to
// four once the number is long enough.
void PlaceDashes(std::string& s, size_t head) {
    if (s.size() > head) {
        s.insert(head, 1, '-');
    }
    const size_t second = head + 4;
    if (s.size() > second) {
        s.insert(second, 1, '-');
    }
    if (s.size() > second + 5) {
        s.erase(second, 1);
        s.insert(second + 1, 1, '-');
    }
}

} // namespace

std::string FormatPhoneNumber(std::string_view text) {
    std::string s = DigitsWithoutDashes(text);
    if (!s.empty() && s[0] != '0') {
        if (s[0] != '1') {
            return {};
        }
        // Nationwide service numbers such as 1588-1234.
        if (s.size() > 4) {
            s.insert(4, 1, '-');
        }
        return s;
    }
    if (s.size() > 1 && s[1] == '0') {
        return s;
    }
    const bool seoul = s.size() > 1 && s[1] == '2' && !(s.size() > 2 && s[2] == '0');
    PlaceDashes(s, seoul ? 2 : 3);
    return s;
}
