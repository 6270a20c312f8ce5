/*
 * Tests FormatMoney on int64 values, on a CInt96 and on numeric text, and FormatPhoneNumber on a
 * table of inputs, including a check that formatting its own output returns the same text.
 */
#include "CInt96.h"
#include "FormatMoney.h"
#include "FormatPhoneNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatMoneyTest, GroupsThousandsAndKeepsTheSign) {
    // INT32_MIN and INT64_MIN are included because their magnitudes have no positive counterpart
    // in their own types.
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {-1234, "-1,234"},
                 {-999, "-999"},
                 {100000, "100,000"},
                 {1234567, "1,234,567"},
                 {INT32_MIN, "-2,147,483,648"},
                 {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
    }
    EXPECT_EQ(FormatMoney(CInt96::Max()), "39,614,081,257,132,168,796,771,975,167");
    // The text overload groups the text it is given; a lone sign and an empty text come back
    // unchanged.
    EXPECT_EQ(FormatMoney(std::string_view("-")), "-");
    EXPECT_EQ(FormatMoney(std::string_view("")), "");
}

TEST(FormatPhoneNumberTest, Table) {
    // Spaces around the number are trimmed, and runs of dashes only separate groups, so the output
    // is rebuilt from the digits. Input starting with neither 0 nor 1 gives an empty text.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"5551234", ""},                    // neither a 0 nor a 1 in front
        {"0012345", "0012345"},             // international prefix: untouched
        {"070-1234-5678", "070-1234-5678"}, // typed with dashes
        {"0212345678", "02-1234-5678"},
        {"021234567", "02-123-4567"},
        {"02", "02"},
        {"021", "02-1"},
        {"0201234567", "020-123-4567"}, // a third digit 0 is not the Seoul form
        {"01012345678", "010-1234-5678"},
        {"0311234567", "031-123-4567"},
        {"010", "010"},
        {"0101", "010-1"},
        {"0", "0"},
        {"15881234", "1588-1234"},
        {"1588", "1588"},
        {" 02-123-4567 ", "02-123-4567"},
        {"02--1234---5678", "02-1234-5678"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPhoneNumber(c.in), c.out) << '"' << c.in << '"';
    }
}

TEST(FormatPhoneNumberTest, FormattingIsStable) {
    // Each number is formatted twice, and the second result must equal the first, so dashes in
    // already formatted input are read back as the same number.
    for (const char* number : {"0212345678", "01012345678", "0311234567", "15881234", "0101"}) {
        const std::string once = FormatPhoneNumber(number);
        EXPECT_EQ(FormatPhoneNumber(once), once) << number;
    }
}

} // namespace
