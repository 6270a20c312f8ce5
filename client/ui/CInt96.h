#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// A 96-bit two's-complement integer for won sums that may outgrow 64 bits. Arithmetic wraps at 96 bits
// like any fixed-width integer; division by zero throws std::domain_error instead of trapping.
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class CInt96 {
public:
    constexpr CInt96() = default;
    // Any integer converts; floating-point amounts must be truncated by the caller first.
    template <std::integral T> constexpr CInt96(T value) : m_value(static_cast<Wide>(value)) {}

    // Decimal text with an optional leading '+' or '-' and at least one digit, nothing else.
    // Values outside the 96-bit range are refused.
    static bool FromText(std::string_view text, CInt96& out);

    // The top 32 bits (signed) and the low 64 bits of the two's-complement form.
    int32_t High() const;
    uint64_t Low() const;

    bool IsNegative() const { return m_value < 0; }
    bool IsZero() const { return m_value == 0; }
    bool FitsInt64() const;
    int64_t ToInt64() const; // wraps when the value does not fit
    double ToDouble() const;
    std::string ToString() const; // decimal digits, "-" in front of a negative value

    // -1, 0 or 1.
    int Compare(const CInt96& other) const;

    CInt96& operator+=(const CInt96& other);
    CInt96& operator-=(const CInt96& other);
    CInt96& operator*=(const CInt96& other);
    CInt96& operator/=(int64_t divisor); // truncates toward zero
    CInt96 operator-() const;

    friend CInt96 operator+(CInt96 a, const CInt96& b) { return a += b; }
    friend CInt96 operator-(CInt96 a, const CInt96& b) { return a -= b; }
    friend CInt96 operator*(CInt96 a, const CInt96& b) { return a *= b; }
    friend CInt96 operator/(CInt96 a, int64_t divisor) { return a /= divisor; }
    friend bool operator==(const CInt96& a, const CInt96& b) = default;
    friend std::strong_ordering operator<=>(const CInt96& a, const CInt96& b) {
        return a.m_value <=> b.m_value;
    }

    static CInt96 Max();
    static CInt96 Min();

private:
    using Wide = __int128;
    using UWide = unsigned __int128;

    // Keeps the low 96 bits and extends bit 95 as the sign.
    static Wide Wrap(UWide bits);

    Wide m_value = 0;
};
