/*
 * Checks CvOleCurrency, an amount held as a signed 64-bit count of ten-thousandths, through a
 * parse table and a format table that must round-trip. Parsing allows a sign, surrounding blanks
 * and comma grouping in threes. It rounds beyond four decimals half away from zero, and on failure
 * sets the invalid status and a fixed value.
 */
#include "CvOleCurrency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// How a parse row should end: a value, a type mismatch leaving 0, or an overflow leaving the fixed
// overflow pattern.
enum class Outcome { ok, mismatch, overflow };

struct ParseCase {
    const char* text;
    Outcome outcome;
    int64_t units;
};

TEST(CvOleCurrency, ParseTable) {
    // 1234.5 becomes 1234.5 × 10000 = 12345000 units. 1.23456 rounds its fifth decimal up to
    // 12346. 922337203685477.58075 rounds to ...5808, one past kMax, so it overflows. Commas count
    // only as thousands groups before the point.
    const ParseCase cases[] = {
        {"0", Outcome::ok, 0},
        {"1234.5", Outcome::ok, 12345000},
        {"-1234.5", Outcome::ok, -12345000},
        {" +1,234,567.8901 ", Outcome::ok, 12345678901},
        {"999,999", Outcome::ok, 9999990000},
        {".5", Outcome::ok, 5000},
        {"5.", Outcome::ok, 50000},
        {"0.00005", Outcome::ok, 1}, // half away from zero
        {"-0.00005", Outcome::ok, -1},
        {"0.000049999", Outcome::ok, 0},
        {"1.23456", Outcome::ok, 12346},
        {"922337203685477.5807", Outcome::ok, kMax},
        {"-922337203685477.5808", Outcome::ok, kMin},
        {"000000000000000000000012", Outcome::ok, 120000},
        {"922337203685477.5808", Outcome::overflow, 0},
        {"922337203685477.58075", Outcome::overflow, 0}, // rounds past the top
        {"1000000000000000", Outcome::overflow, 0},
        {"-99999999999999999999999", Outcome::overflow, 0},
        {"", Outcome::mismatch, 0},
        {"  ", Outcome::mismatch, 0},
        {"-", Outcome::mismatch, 0},
        {".", Outcome::mismatch, 0},
        {"abc", Outcome::mismatch, 0},
        {"1e3", Outcome::mismatch, 0},
        {"--1", Outcome::mismatch, 0},
        {"1 000", Outcome::mismatch, 0},
        {"1.2.3", Outcome::mismatch, 0},
        {"1,5", Outcome::mismatch, 0}, // a decimal comma is not read as grouping
        {"1,2345", Outcome::mismatch, 0},
        {"1234,567", Outcome::mismatch, 0},
        {",123", Outcome::mismatch, 0},
        {"1,,234", Outcome::mismatch, 0},
        {"12.5,0", Outcome::mismatch, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 777 units shows that a failed parse overwrites the value rather than
        // leaving it.
        CvOleCurrency amount = CvOleCurrency::FromUnits(777);
        const bool ok = amount.ParseCurrency(c.text);
        EXPECT_EQ(ok, c.outcome == Outcome::ok);
        EXPECT_EQ(amount.GetStatus(), ok ? CvOleCurrency::valid : CvOleCurrency::invalid);
        switch (c.outcome) {
        case Outcome::ok:
            EXPECT_EQ(amount.GetValue(), c.units);
            break;
        case Outcome::mismatch:
            EXPECT_EQ(amount.GetValue(), 0);
            break;
        case Outcome::overflow:
            // Together the two checks require only the top bit of the 64-bit value to be set, the
            // same bit pattern as kMin.
            EXPECT_EQ(static_cast<uint64_t>(amount.GetValue()) >> 32, 0x80000000u);
            EXPECT_EQ(static_cast<uint64_t>(amount.GetValue()) & 0xFFFFFFFFu, 0u);
            break;
        }
    }
}

TEST(CvOleCurrency, FormatTableRoundTrips) {
    // Format drops trailing fractional zeros and the point itself when the fraction is zero, but
    // keeps integer zeros, as 1000 shows. Each text must parse back to the same units, including
    // both extremes.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {10000, "1"},
        {12345000, "1234.5"},
        {-12345000, "-1234.5"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {10000000, "1000"},
        {12340100, "1234.01"},
        {kMax, "922337203685477.5807"},
        {kMin, "-922337203685477.5808"},
    };
    for (const auto& [units, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CvOleCurrency::FromUnits(units).Format(), text);
        CvOleCurrency back;
        ASSERT_TRUE(back.ParseCurrency(text));
        EXPECT_EQ(back.GetValue(), units);
    }

    // A null amount formats as empty text and an invalid one as fixed error text, whatever units
    // it still holds.
    CvOleCurrency amount = CvOleCurrency::FromUnits(5);
    amount.SetStatus(CvOleCurrency::null);
    EXPECT_EQ(amount.Format(), "");
    amount.SetStatus(CvOleCurrency::invalid);
    EXPECT_EQ(amount.Format(), "Invalid currency");
}

} // namespace
