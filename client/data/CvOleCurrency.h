#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A money amount in ten-thousandths (four implied decimals) with a validity status.
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class CvOleCurrency {
public:
    enum CurrencyStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    // The value an overflowing parse leaves behind: high 32 bits 0x80000000, low 32 bits 0.
    static constexpr int64_t OverflowUnits = static_cast<int64_t>(0x8000000000000000ull);

    CvOleCurrency() = default; // 0, valid
    static CvOleCurrency FromUnits(int64_t tenThousandths);

    int64_t GetValue() const { return m_units; }
    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }

    // Accepts blanks, a sign, digits with optional ',' grouping by threes, an optional '.' and decimals;
    // more than four decimals round half away from zero. Not a number: 0, invalid, false. Out of the
    // 64-bit range: OverflowUnits, invalid, false. The flags and locale are accepted for the callers'
    // sake; the text form is the same everywhere.
    bool ParseCurrency(std::string_view text, uint32_t flags = 0, uint32_t lcid = 0);

    // "-1234.5": no grouping, trailing zeros dropped, "0" for zero; "" when null, "Invalid currency"
    // when invalid.
    std::string Format(uint32_t flags = 0, uint32_t lcid = 0) const;

    bool operator==(const CvOleCurrency&) const = default;

private:
    int64_t m_units = 0;
    CurrencyStatus m_status = valid;
};
