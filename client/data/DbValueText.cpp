#include "DbValueText.h"

#include "CvOldDateTime.h"

#include <cctype>
#include <charconv>
#include <climits>

namespace DbValueText {
namespace {
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) {
        return false;
    }
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            return false;
        }
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// HH:MM[:SS[.fff]] at `pos` to the end of `s`.
bool ParseTime(std::string_view s, size_t pos, int& h, int& mi, int& sec, double& frac) {
    frac = 0.0;
    sec = 0;
    if (!Digits(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !Digits(s, pos + 3, 2, mi)) {
        return false;
    }
    size_t i = pos + 5;
    if (i == s.size()) {
        return true;
    }
    if (s[i] != ':' || !Digits(s, i + 1, 2, sec)) {
        return false;
    }
    i += 3;
    if (i == s.size()) {
        return true;
    }
    if (s[i] != '.') {
        return false;
    }
    double scale = 0.1;
    for (++i; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            return false;
        }
        frac += (s[i] - '0') * scale;
        scale /= 10;
    }
    return true;
}
} // namespace

bool ParseDateTime(std::string_view s, double& oleDate) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    double frac = 0.0;
    if (s.size() >= 5 && s[2] == ':') {
        if (!ParseTime(s, 0, h, mi, sec, frac)) {
            return false;
        }
        y = 1899, mo = 12, d = 30;
    } else {
        if (s.size() < 10 || !Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
            !Digits(s, 8, 2, d)) {
            return false;
        }
        if (s.size() > 10) {
            if ((s[10] != ' ' && s[10] != 'T') || !ParseTime(s, 11, h, mi, sec, frac)) {
                return false;
            }
        }
    }
    CvOldDateTime value(y, mo, d, h, mi, sec);
    if (value.GetStatus() != CvOldDateTime::valid) {
        return false;
    }
    double v = value.GetValue();
    double fracDays = frac / 86400.0;
    oleDate = v < 0 ? v - fracDays : v + fracDays;
    return true;
}

bool LooksLikeDateTime(std::string_view s) {
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') {
        return false;
    }
    double unused;
    return ParseDateTime(s, unused);
}

bool ParseInt64(std::string_view s, int64_t& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

CvOleVariant FromText(uint16_t tag, std::string_view text) {
    switch (tag) {
    case VT_I2: {
        int64_t v;
        if (ParseInt64(text, v) && v >= INT16_MIN && v <= INT16_MAX) {
            return CvOleVariant::FromInt16(static_cast<int16_t>(v));
        }
        break;
    }
    case VT_I4: {
        int64_t v;
        if (ParseInt64(text, v)) {
            return (v >= INT32_MIN && v <= INT32_MAX) ? CvOleVariant::FromInt32(static_cast<int32_t>(v))
                                                      : CvOleVariant::FromInt64(v);
        }
        break;
    }
    case VT_I8: {
        int64_t v;
        if (ParseInt64(text, v)) {
            return CvOleVariant::FromInt64(v);
        }
        break;
    }
    case VT_R4:
    case VT_R8: {
        double v;
        if (ParseDouble(text, v)) {
            return CvOleVariant::FromDouble(v);
        }
        break;
    }
    case VT_DECIMAL: {
        CvDecimal dec;
        if (CvDecimal::FromText(text, dec)) {
            return CvOleVariant::FromDecimal(dec);
        }
        double v;
        if (ParseDouble(text, v)) {
            return CvOleVariant::FromDouble(v);
        }
        break;
    }
    case VT_DATE: {
        double v;
        if (ParseDateTime(text, v)) {
            return CvOleVariant::FromDate(v);
        }
        break;
    }
    case VT_BOOL:
        if (text == "t" || text == "true" || text == "1") {
            return CvOleVariant::FromBool(true);
        }
        if (text == "f" || text == "false" || text == "0") {
            return CvOleVariant::FromBool(false);
        }
        break;
    default:
        break;
    }
    return CvOleVariant(text);
}

} // namespace DbValueText
