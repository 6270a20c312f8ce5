/*
 * Tests a signed 96-bit integer type: decimal text parsing and printing, arithmetic that wraps
 * modulo 2^96, division that truncates toward zero, signed comparison, and conversion to double
 * and int64. Values come from the Parse helper, the constructors, or Min and Max. They are then
 * checked by their decimal text or by equality with another value.
 */
#include "CInt96.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records a non-fatal failure when the text does not parse and still returns v, so the caller's
// own check reports whatever value was left.
CInt96 Parse(const char* text) {
    CInt96 v;
    EXPECT_TRUE(CInt96::FromText(text, v)) << text;
    return v;
}

TEST(CInt96Test, TextRoundTripsAcrossTheWholeRange) {
    // The values on each side of the int64 bounds show that parsing and printing carry into the
    // high part instead of stopping at 64 bits.
    const char* texts[] = {"0",
                           "-1",
                           "9223372036854775807",
                           "9223372036854775808",
                           "-9223372036854775809",
                           "39614081257132168796771975167",   // 2^95 - 1
                           "-39614081257132168796771975168"}; // -2^95
    for (const char* text : texts) {
        EXPECT_EQ(Parse(text).ToString(), text);
    }
    EXPECT_EQ(CInt96::Max().ToString(), "39614081257132168796771975167");
    EXPECT_EQ(CInt96::Min().ToString(), "-39614081257132168796771975168");
    // A leading plus is accepted but does not appear in the printed text.
    EXPECT_EQ(Parse("+42").ToString(), "42");
}

TEST(CInt96Test, RejectsMalformedOrOutOfRangeText) {
    const char* bad[] = {"",
                         "-",
                         "+",
                         "12a",
                         " 1",
                         "1 ",
                         "1,000",
                         "39614081257132168796771975168",
                         "-39614081257132168796771975169"};
    for (const char* text : bad) {
        // The sentinel 7 shows that a failed parse leaves the output argument as it was, neither
        // zeroed nor partly filled.
        CInt96 v = 7;
        EXPECT_FALSE(CInt96::FromText(text, v)) << text;
        EXPECT_EQ(v, CInt96(7)) << "left untouched: " << text;
    }
}

TEST(CInt96Test, ArithmeticBeyondSixtyFourBits) {
    const CInt96 big = INT64_MAX;
    EXPECT_EQ((big + big).ToString(), "18446744073709551614");
    EXPECT_EQ((CInt96(INT64_MIN) - 1).ToString(), "-9223372036854775809");
    EXPECT_EQ((CInt96(int64_t(1) << 40) * CInt96(-(int64_t(1) << 40))).ToString(),
              "-1208925819614629174706176");
    // 2147483647 is 2^31 - 1, so its cube is just under 2^93 and still fits below 2^95 without
    // wrapping.
    EXPECT_EQ((CInt96(2147483647) * 2147483647 * 2147483647).ToString(), "9903520300447984150353281023");
    // A 126-bit product keeps its low 96 bits, like any fixed-width integer.
    EXPECT_EQ((big * big).ToString(), "-18446744073709551615");
    // The sum from the first check spans 65 bits, and halving it gives INT64_MAX back, so division
    // reads both parts.
    EXPECT_EQ((Parse("18446744073709551614") / 2), big);
    EXPECT_EQ((CInt96(-7) / 2).ToString(), "-3"); // toward zero
    EXPECT_EQ((CInt96(7) / -2).ToString(), "-3");
    EXPECT_EQ(-CInt96(5), CInt96(-5));
}

TEST(CInt96Test, WrapsAtNinetySixBits) {
    // Max is 2^95 - 1, so adding 1 wraps to -2^95. Neither negating Min nor dividing it by -1 has
    // a result in range, so both give Min again.
    EXPECT_EQ(CInt96::Max() + 1, CInt96::Min());
    EXPECT_EQ(CInt96::Min() - 1, CInt96::Max());
    EXPECT_EQ(-CInt96::Min(), CInt96::Min());
    EXPECT_EQ(CInt96::Min() / -1, CInt96::Min());
    // High is the signed top 32 bits and Low the unsigned lower 64. For Max these are 2^31 - 1 and
    // all ones; for -1 the top part is -1.
    EXPECT_EQ(CInt96::Max().High(), INT32_MAX);
    EXPECT_EQ(CInt96::Max().Low(), UINT64_MAX);
    EXPECT_EQ(CInt96(-1).High(), -1);
}

TEST(CInt96Test, DivisionByZeroThrows) {
    EXPECT_THROW(CInt96(5) / 0, std::domain_error);
}

TEST(CInt96Test, ComparesBySignedValue) {
    // The array is in ascending order, so index order gives the expected answer of Compare and
    // operator< for every pair, including pairs that differ only in the high part.
    const CInt96 values[] = {CInt96::Min(), CInt96(INT64_MIN) - 1, CInt96(-1),   CInt96(0),
                             CInt96(1),     CInt96(INT64_MAX) + 1, CInt96::Max()};
    for (size_t i = 0; i < std::size(values); ++i) {
        for (size_t j = 0; j < std::size(values); ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(values[i].Compare(values[j]), expected) << i << " vs " << j;
            EXPECT_EQ(values[i] < values[j], i < j);
        }
    }
}

TEST(CInt96Test, ConvertsToDoubleAndInt64) {
    EXPECT_DOUBLE_EQ(CInt96(-1234).ToDouble(), -1234.0);
    // 2^63 is exactly representable in a double, so this equality is exact.
    EXPECT_DOUBLE_EQ((CInt96(INT64_MAX) + 1).ToDouble(), 9223372036854775808.0);
    EXPECT_TRUE(CInt96(INT64_MIN).FitsInt64());
    EXPECT_FALSE((CInt96(INT64_MIN) - 1).FitsInt64());
    EXPECT_EQ(CInt96(-5).ToInt64(), -5);
}

} // namespace
