/*
 * Implements a signed 96-bit integer held in an __int128 that is kept sign-extended from bit 95.
 * Each arithmetic result passes through Wrap, which drops the bits above 95 and fills them with
 * copies of bit 95. Because of that, comparisons, conversions and decimal output can work on the
 * 128-bit value directly. Parsing refuses out-of-range text instead of wrapping it.
 */
#include "CInt96.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int kBits = 96;
} // namespace

// For example, Max() + 1 gives bits = 2^95; the mask keeps it, bit 95 is set, so all upper bits
// are filled and the result is Min().
CInt96::Wide CInt96::Wrap(UWide bits) {
    const UWide mask = (UWide(1) << kBits) - 1;
    bits &= mask;
    if (bits & (UWide(1) << (kBits - 1))) {
        bits |= ~mask;
    }
    return static_cast<Wide>(bits);
}

CInt96 CInt96::Max() {
    CInt96 v;
    v.m_value = static_cast<Wide>((UWide(1) << (kBits - 1)) - 1);
    return v;
}

CInt96 CInt96::Min() {
    CInt96 v;
    v.m_value = -static_cast<Wide>(UWide(1) << (kBits - 1));
    return v;
}

// The magnitude is checked after each digit, so it never passes 2^95 and cannot overflow 128 bits.
// For example, "-39614081257132168796771975168" (2^95) is accepted as Min(), but the same digits
// with '+' or no sign are refused. A lone sign is refused, while leading zeros are accepted.
bool CInt96::FromText(std::string_view text, CInt96& out) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    // The magnitude may reach 2^95 for the most negative value.
    const UWide limit = (UWide(1) << (kBits - 1)) - (negative ? 0 : 1);
    UWide magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
        if (magnitude > limit) {
            return false;
        }
    }
    out.m_value = negative ? -static_cast<Wide>(magnitude) : static_cast<Wide>(magnitude);
    return true;
}

// Because the value is sign-extended, bits 64 to 95 land in the low 32 bits of the shifted value;
// for -1, High() is -1 and Low() has all 64 bits set.
int32_t CInt96::High() const {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<UWide>(m_value) >> 64));
}

uint64_t CInt96::Low() const {
    return static_cast<uint64_t>(static_cast<UWide>(m_value));
}

bool CInt96::FitsInt64() const {
    return m_value >= INT64_MIN && m_value <= INT64_MAX;
}

// Keeps only the low 64 bits, so for example 2^64 + 5 gives 5.
int64_t CInt96::ToInt64() const {
    return static_cast<int64_t>(Low());
}

double CInt96::ToDouble() const {
    return static_cast<double>(m_value);
}

std::string CInt96::ToString() const {
    if (FitsInt64()) {
        return std::to_string(static_cast<int64_t>(m_value)); // 64-bit division is much cheaper
    }
    // Subtracting from zero in unsigned form also gives the magnitude of Min(), which a signed
    // negation would not. The digits come out least significant first, and the '-' is appended
    // before the reverse so that it ends up in front.
    UWide magnitude = m_value < 0 ? UWide(0) - static_cast<UWide>(m_value) : static_cast<UWide>(m_value);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (m_value < 0) {
        digits.push_back('-');
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

int CInt96::Compare(const CInt96& other) const {
    if (m_value == other.m_value) {
        return 0;
    }
    return m_value < other.m_value ? -1 : 1;
}

CInt96& CInt96::operator+=(const CInt96& other) {
    m_value = Wrap(static_cast<UWide>(m_value) + static_cast<UWide>(other.m_value));
    return *this;
}

CInt96& CInt96::operator-=(const CInt96& other) {
    m_value = Wrap(static_cast<UWide>(m_value) - static_cast<UWide>(other.m_value));
    return *this;
}

CInt96& CInt96::operator*=(const CInt96& other) {
    // The low 96 bits of the product do not depend on the bits above them.
    m_value = Wrap(static_cast<UWide>(m_value) * static_cast<UWide>(other.m_value));
    return *this;
}

// For example, Min() / -1 yields 2^95, which Wrap turns back into Min().
CInt96& CInt96::operator/=(int64_t divisor) {
    if (divisor == 0) {
        throw std::domain_error("CInt96: division by zero");
    }
    // Both operands fit in 96 bits, so the quotient fits in 128; only Min() / -1 leaves the 96-bit range.
    m_value = Wrap(static_cast<UWide>(m_value / static_cast<Wide>(divisor)));
    return *this;
}

// Min() negates to itself, since 2^95 wraps back to -2^95.
CInt96 CInt96::operator-() const {
    CInt96 v;
    v.m_value = Wrap(UWide(0) - static_cast<UWide>(m_value));
    return v;
}
