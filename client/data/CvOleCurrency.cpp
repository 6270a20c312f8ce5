/*
 * Converts between text and a fixed-point money amount held as a signed 64-bit count of
 * ten-thousandths. ParseCurrency hands trimmed text to Parse, which splits it into sign, whole
 * digits (checked by ReadWholePart) and fraction, then builds the magnitude digit by digit against
 * a limit that depends on the sign. The outcome sets both the amount and the status. Format reads
 * valid amounts back as plain decimal text, so parsing and then formatting drops any grouping and
 * trailing zeros.
 */
#include "CvOleCurrency.h"

#include <limits>

namespace {

// Four implied decimals, so 12.5 is stored as 125000.
constexpr uint64_t kUnitsPerWhole = 10000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

enum class ParseResult { ok, mismatch, overflow };

// Digits of the whole part, optionally grouped by ',' in threes ("1,234,567").
bool ReadWholePart(std::string_view& text, std::string_view& digits) {
    size_t i = 0;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == ','))
        ++i;
    std::string_view part = text.substr(0, i);
    if (part.find(',') != std::string_view::npos) {
        // A comma is a thousands separator only between digits in groups of three; anything else
        // (a decimal comma, "1,,2") is refused rather than guessed at.
        size_t first = part.find(',');
        // The group before the first comma must hold one to three digits, so "1234,567" fails here
        // because first is 4.
        if (first == 0 || first > 3)
            return false;
        // Each later comma must sit four characters after the previous one, with three digits
        // between them. For "1,234,567" the commas at 1 and 5 pass, while "1,23" fails because 1 +
        // 4 exceeds its length of 4.
        for (size_t pos = first; pos < part.size(); pos += 4) {
            if (part[pos] != ',' || pos + 4 > part.size())
                return false;
            for (size_t k = pos + 1; k < pos + 4; ++k)
                if (!IsDigit(part[k]))
                    return false;
        }
    }
    digits = part;
    text.remove_prefix(i);
    return true;
}

// Sets units only on ok; on mismatch or overflow units is left untouched.
ParseResult Parse(std::string_view text, int64_t& units) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string_view whole;
    if (!ReadWholePart(text, whole))
        return ParseResult::mismatch;
    std::string_view fraction;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        size_t i = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        fraction = text.substr(0, i);
        text.remove_prefix(i);
    }
    // Leftover text (a second '.', letters) or no digit at all, as in "-" or ".", is a mismatch;
    // ".5" and "5." are both accepted.
    if (!text.empty() || (whole.empty() && fraction.empty()))
        return ParseResult::mismatch;

    // The magnitude may reach 2^63 for a negative amount.
    const uint64_t limit =
        negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    auto push = [&](uint64_t digit) {
        // Tests for overflow without wrapping: magnitude * 10 + digit <= limit holds exactly when
        // magnitude <= (limit - digit) / 10 in integer division.
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
        return true;
    };
    for (char c : whole) {
        if (c != ',' && !push(static_cast<uint64_t>(c - '0')))
            return ParseResult::overflow;
    }
    // Exactly four fraction digits are added, padded with zeros, so "3.5" becomes 35000 under the
    // same overflow check.
    for (size_t i = 0; i < 4; ++i) {
        uint64_t digit = i < fraction.size() ? static_cast<uint64_t>(fraction[i] - '0') : 0;
        if (!push(digit))
            return ParseResult::overflow;
    }
    // Only the fifth decimal decides rounding, and it is applied to the magnitude before the sign,
    // so halves go away from zero: "-0.00015" gives -2 units, while "0.000149" gives 1.
    if (fraction.size() > 4 && fraction[4] >= '5') {
        if (magnitude == limit)
            return ParseResult::overflow;
        ++magnitude;
    }
    // -2^63 has no positive int64 counterpart, so it is assigned directly instead of negated.
    if (negative)
        units = magnitude == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                                 : -static_cast<int64_t>(magnitude);
    else
        units = static_cast<int64_t>(magnitude);
    return ParseResult::ok;
}

} // namespace

CvOleCurrency CvOleCurrency::FromUnits(int64_t tenThousandths) {
    CvOleCurrency result;
    result.m_units = tenThousandths;
    return result;
}

// Every outcome overwrites both the amount and the status, so a failed parse never leaves an
// earlier valid amount behind.
bool CvOleCurrency::ParseCurrency(std::string_view text, uint32_t /*flags*/, uint32_t /*lcid*/) {
    int64_t units = 0;
    switch (Parse(text, units)) {
    case ParseResult::ok:
        m_units = units;
        m_status = valid;
        return true;
    case ParseResult::overflow:
        m_units = OverflowUnits;
        m_status = invalid;
        return false;
    case ParseResult::mismatch:
        break;
    }
    m_units = 0;
    m_status = invalid;
    return false;
}

std::string CvOleCurrency::Format(uint32_t /*flags*/, uint32_t /*lcid*/) const {
    if (m_status == null)
        return {};
    if (m_status != valid)
        return "Invalid currency";
    const bool negative = m_units < 0;
    // Subtracting from 0 in unsigned arithmetic gives the magnitude even for the most negative
    // amount, where negating m_units would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(m_units) : static_cast<uint64_t>(m_units);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / kUnitsPerWhole);
    uint64_t fraction = magnitude % kUnitsPerWhole;
    if (fraction != 0) {
        // Adding 10000 forces a leading 1, which substr drops, so leading zeros survive: fraction
        // 50 gives "10050", then "0050", trimmed to "005".
        std::string digits = std::to_string(fraction + kUnitsPerWhole).substr(1); // four digits, zero-led
        while (digits.back() == '0')
            digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}
