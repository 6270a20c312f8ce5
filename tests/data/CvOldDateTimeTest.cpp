/*
 * Exercises the CvOldDateTime day-number type and its CvOldDateTimeSpan companion through
 * table-driven gtest cases. A value counts whole days from 1899-12-30 as day 0, and its fraction
 * gives the time of day. Values are valid only from 100-01-01 to 9999-12-31. The tests build
 * values from parts, break them back into parts with rounding to the second, format and parse
 * text, and convert from CvOleVariant and time_t. They also check ordering, span arithmetic, and
 * how the null and invalid statuses travel through all of these.
 */
#include "CvOldDateTime.h"
#include "CvException.h"
#include "CvOleVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace {

// One second as a fraction of a day, so 30 * kSecond adds thirty seconds to a day number.
constexpr double kSecond = 1.0 / 86400.0;

// One row of the parts table: the six parts handed to the constructor, whether they form a real
// date and time, and the day number expected when they do.
struct PartsCase {
    int year, month, day, hour, minute, second;
    bool valid;
    double value;
};

// Each row is checked through both the constructor and SetDateTime. Invalid rows cover parts out
// of range, days the month lacks, and years outside 100 to 9999. For a valid row such as
// 2000-03-01 18:00, the value is the day number 36586 plus 18/24 = 0.75.
TEST(CvOldDateTime, ConstructionFromPartsValidatesAndEncodes) {
    const PartsCase cases[] = {
        {1899, 12, 30, 0, 0, 0, true, 0.0},       {1899, 12, 30, 12, 0, 0, true, 0.5},
        {1899, 12, 29, 6, 0, 0, true, -1.25}, // a negative day keeps its time fraction negative
        {1900, 1, 1, 0, 0, 0, true, 2.0},         {2000, 2, 29, 0, 0, 0, true, 36585.0},
        {2000, 3, 1, 18, 0, 0, true, 36586.75},   {100, 1, 1, 0, 0, 0, true, -657434.0},
        {9999, 12, 31, 0, 0, 0, true, 2958465.0}, {1900, 2, 29, 0, 0, 0, false, 0}, // 1900 is not a leap year
        {2023, 2, 29, 0, 0, 0, false, 0},         {2023, 4, 31, 0, 0, 0, false, 0},
        {2023, 13, 1, 0, 0, 0, false, 0},         {2023, 0, 1, 0, 0, 0, false, 0},
        {2023, 1, 0, 0, 0, 0, false, 0},          {10000, 1, 1, 0, 0, 0, false, 0},
        {99, 12, 31, 0, 0, 0, false, 0},          {2023, 1, 1, 24, 0, 0, false, 0},
        {2023, 1, 1, 0, 60, 0, false, 0},         {2023, 1, 1, 0, 0, 60, false, 0},
        {2023, 1, 1, -1, 0, 0, false, 0},         {2023, 1, 1, 0, -5, 0, false, 0},
    };
    for (const PartsCase& c : cases) {
        // Labels any failure with the row's parts, because the loop alone would not say which row
        // broke.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        CvOldDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(date.GetStatus(), c.valid ? CvOldDateTime::valid : CvOldDateTime::invalid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(date.GetValue(), c.value);
            EXPECT_EQ(date.GetYear(), c.year);
            // Only year and second are read back here; the full breakdown is covered by the next
            // test.
            EXPECT_EQ(date.GetSecond(), c.second);
        }
        // A default-constructed object receives the same parts through SetDateTime, which returns
        // 0 for a valid row and 1 otherwise, so both entry points must agree on validity.
        CvOldDateTime set;
        EXPECT_EQ(set.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), c.valid ? 0 : 1);
    }
}

// One row of the breakdown table: a raw day number and every part expected from it. Day of the
// week runs 1 to 7, with 1899-12-30 at 7 and 1970-01-01 at 5. Day of the year counts from 1.
struct BreakdownCase {
    double value;
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
};

// Parts come from the value rounded to the nearest second, so a value 0.6 seconds short of
// midnight carries into the next day, and into the next month or year where needed.
TEST(CvOldDateTime, BreakdownRoundsToTheNearestSecond) {
    // The -0.25 row is day 0 plus six hours, the same moment as 0.25, because a fraction takes the
    // sign of its day and day 0 has no sign. Likewise -1.0 minus 86399.6 seconds is day -1 at
    // 23:59:59.6.
    const BreakdownCase cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7, 364},
        {0.5, 1899, 12, 30, 12, 0, 0, 7, 364},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6, 363},
        {25569.0, 1970, 1, 1, 0, 0, 0, 5, 1},
        {36585.0, 2000, 2, 29, 0, 0, 0, 3, 60},
        {36891.0, 2000, 12, 31, 0, 0, 0, 1, 366},
        // 2000-01-01 23:59:59.6 is 2000-01-02 00:00:00 once rounded.
        {36526.0 + 86399.6 * kSecond, 2000, 1, 2, 0, 0, 0, 1, 2},
        {36526.0 + 86399.4 * kSecond, 2000, 1, 1, 23, 59, 59, 7, 1},
        // 1899-12-29 23:59:59.6 rounds forward into 1899-12-30, not back to the 28th.
        {-1.0 - 86399.6 * kSecond, 1899, 12, 30, 0, 0, 0, 7, 364},
        {-0.25, 1899, 12, 30, 6, 0, 0, 7, 364},
        {-657434.0, 100, 1, 1, 0, 0, 0, 6, 1},
        {2958465.5, 9999, 12, 31, 12, 0, 0, 6, 365},
        // The last half second of 9999 stays in 9999.
        {2958465.0 + 86399.9 * kSecond, 9999, 12, 31, 23, 59, 59, 6, 365},
    };
    for (const BreakdownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        // Built straight from the double, so no validation of parts stands between the value and
        // the getters.
        const CvOldDateTime date(c.value);
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(date.GetHour(), c.hour);
        EXPECT_EQ(date.GetMinute(), c.minute);
        EXPECT_EQ(date.GetSecond(), c.second);
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
    }
}

// Values that cannot be read as a date all answer -1 from every part getter. They are an
// explicitly invalid status, a null status, one day past 9999-12-31, half a day before 100-01-01's
// predecessor, and NaN.
TEST(CvOldDateTime, UnusableValuesGiveMinusOneAndTheirTexts) {
    CvOldDateTime invalid;
    invalid.SetStatus(CvOldDateTime::invalid);
    CvOldDateTime null;
    null.SetStatus(CvOldDateTime::null);
    const CvOldDateTime unusable[] = {invalid, null, CvOldDateTime(2958466.0), CvOldDateTime(-657435.5),
                                      CvOldDateTime(std::numeric_limits<double>::quiet_NaN())};
    for (const CvOldDateTime& date : unusable) {
        SCOPED_TRACE(testing::Message() << "value " << date.GetValue() << " status " << date.GetStatus());
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetMonth(), -1);
        EXPECT_EQ(date.GetDay(), -1);
        EXPECT_EQ(date.GetHour(), -1);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        // Format() with no pattern still lays out the parts, so each -1 appears, with the year
        // padded to width four.
        EXPECT_EQ(date.Format(), "  -1--1--1 -1:-1:-1");
    }
    // With a pattern, or through FormatLocale, null gives empty text while invalid and
    // out-of-range values give fixed error text, spelled with different capitals by the two
    // methods.
    EXPECT_EQ(null.Format("%Y"), "");
    EXPECT_EQ(null.FormatLocale(), "");
    EXPECT_EQ(invalid.Format("%Y"), "Invalid datetime");
    EXPECT_EQ(invalid.FormatLocale(), "Invalid Datetime");
    EXPECT_EQ(CvOldDateTime(2958466.0).Format("%Y"), "Invalid datetime");
    EXPECT_EQ(CvOldDateTime(2958466.0).FormatLocale(), "Invalid Datetime");
}

TEST(CvOldDateTime, TextForms) {
    // Format() without a pattern gives year-month-day and a 24-hour time, each part zero-padded
    // except the year, as the 100-01-01 line shows.
    const CvOldDateTime date(2000, 2, 29, 13, 5, 9);
    EXPECT_EQ(date.Format(), "2000-02-29 13:05:09");
    // FormatLocale with these two arguments is expected to give exactly the default Format() text.
    EXPECT_EQ(date.FormatLocale(0x400, 1042), "2000-02-29 13:05:09");
    // %j counts days from January 1 starting at 1, so February 29 is 060. %y gives the last two
    // digits of the year, and %p gives PM for hour 13.
    EXPECT_EQ(date.Format("%Y/%m/%d %H:%M:%S %a %A %b %B %j %y %p"),
              "2000/02/29 13:05:09 Tue Tuesday Feb February 060 00 PM");
    // %% yields a single percent sign, and %Z and %z expand to nothing, so the result does not
    // depend on the host's zone.
    EXPECT_EQ(date.Format("%Y%%%Z%z"), "2000%"); // no zone of this machine sneaks in
    EXPECT_EQ(CvOldDateTime(100, 1, 1, 0, 0, 0).Format("%Y-%m-%d"), "100-01-01");
    EXPECT_EQ(CvOldDateTime(-1.25).Format(), "1899-12-29 06:00:00");
    // A pattern of 128 characters is accepted and copied through; one more character makes Format
    // return empty text, as does a null pattern.
    EXPECT_EQ(date.Format(std::string(128, 'x').c_str()), std::string(128, 'x'));
    EXPECT_EQ(date.Format(std::string(129, 'x').c_str()), ""); // longer than the text allowed
    EXPECT_EQ(date.Format(nullptr), "");
}

// One parse row: the text, whether parsing should succeed, and the day number the object holds
// afterwards.
struct ParseCase {
    const char* text;
    bool ok;
    double value; // after the call, also for failures
};

TEST(CvOldDateTime, ParseAcceptsDatabaseAndPersonTexts) {
    // jan5 is taken from the constructor so rows need not spell out the day number. hm is 13:45,
    // that is 49500 seconds, about 0.5729 of a day.
    const double jan5 = CvOldDateTime(2023, 1, 5, 0, 0, 0).GetValue();
    const double hm = (13 * 3600 + 45 * 60) * kSecond;
    // Accepted rows put a four-digit year first, use one separator throughout the date, and allow
    // blanks around the text. They may add a time after a blank or T, with a one- or two-digit
    // hour, two-digit minutes, and optional seconds with a fraction. Rejected rows include
    // two-digit years, mixed separators, trailing text, a lone hour, one-digit minutes, a bare
    // point and a zone offset.
    const ParseCase cases[] = {
        {"2023-01-05", true, jan5},
        {"  2023/01/05 13:45  ", true, jan5 + hm},
        {"2023.1.5T13:45:30", true, jan5 + hm + 30 * kSecond},
        {"2023-01-05 9:05", true, jan5 + (9 * 3600 + 5 * 60) * kSecond},
        {"2023-01-05 13:45:30.250", true, jan5 + hm + 30.25 * kSecond},
        {"1899-12-29 06:00:00", true, -1.25},
        {"2000-02-29", true, 36585.0},
        {"9999-12-31 23:59:59", true, 2958465.0 + 86399 * kSecond},
        // Not dates: value 0.0.
        {"", false, 0.0},
        {"   ", false, 0.0},
        {"hello", false, 0.0},
        {"1e5", false, 0.0},
        {"23-01-05", false, 0.0},
        {"2023-01/05", false, 0.0},
        {"2023-01-05x", false, 0.0},
        {"2023-01-05 13", false, 0.0},
        {"2023-01-05 13:4", false, 0.0},
        {"2023-01-05 13:45:30.", false, 0.0},
        {"2023-01-05 12:30:00+09", false, 0.0},
        {"2023-02-30", false, 0.0},
        {"2023-13-01", false, 0.0},
        {"2023-01-05 24:00", false, 0.0},
        {"2023-01-05 12:60", false, 0.0},
        {"2023-01-05 12:00:60", false, 0.0},
        // Real dates outside the years held: value -1.0.
        {"10000-01-01", false, -1.0},
        {"0099-12-31", false, -1.0},
        {"123456789012-01-01", false, -1.0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Every row starts from 1234.5, so a failed parse must overwrite the value: 0.0 for text
        // that is not a date, -1.0 for a real date in a year outside 100 to 9999.
        CvOldDateTime date(1234.5);
        bool result = false;
        // Failure is reported only through the result and the status, never by throwing, even for
        // a twelve-digit year.
        EXPECT_NO_THROW(result = date.ParseDateTime(c.text));
        EXPECT_EQ(result, c.ok);
        EXPECT_EQ(date.GetStatus(), c.ok ? CvOldDateTime::valid : CvOldDateTime::invalid);
        // A tolerance of 1e-9 day, about 86 microseconds, absorbs floating-point error in
        // fractional seconds such as 30.25.
        EXPECT_NEAR(date.GetValue(), c.value, 1e-9);
    }
}

// Numeric variants are taken as day numbers directly. Currency goes through its count of
// ten-thousandths, so 5000 units is 0.5, and text goes through parsing.
TEST(CvOldDateTime, FromVariantConvertsNumbersAndTextOrThrows) {
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromDate(-1.25)).GetValue(), -1.25);
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromInt16(2)).Format(), "1900-01-01 00:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromInt32(36585)).Format(), "2000-02-29 00:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromInt64(36585)).Format(), "2000-02-29 00:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromDouble(0.5)).Format(), "1899-12-30 12:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromFloat(0.25f)).Format(), "1899-12-30 06:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromCurrency(CvOleCurrency::FromUnits(5000))).GetValue(), 0.5);
    CvDecimal decimal;
    ASSERT_TRUE(CvDecimal::FromText("36526.5", decimal));
    EXPECT_EQ(CvOldDateTime(CvOleVariant::FromDecimal(decimal)).Format(), "2000-01-01 12:00:00");
    EXPECT_EQ(CvOldDateTime(CvOleVariant("2000-01-01 12:00")).GetValue(), 36526.5);

    // Failed conversions throw CvException naming CvOleVariant with message ERROR. The code is
    // TypeMismatch for empty, null, bool, byte-array and non-date text, and Overflow for dates
    // outside the held years, NaN, and numbers such as -700000 below day -657434.
    struct Failure {
        CvOleVariant value;
        int32_t code;
    };
    const Failure failures[] = {
        {CvOleVariant(), CvException::TypeMismatch},
        {CvOleVariant::Null(), CvException::TypeMismatch},
        {CvOleVariant::FromBool(true), CvException::TypeMismatch},
        {CvOleVariant::FromBytes({1, 2}), CvException::TypeMismatch},
        {CvOleVariant("not a date"), CvException::TypeMismatch},
        {CvOleVariant("10000-01-01"), CvException::Overflow},
        {CvOleVariant::FromDouble(1e9), CvException::Overflow},
        {CvOleVariant::FromDouble(std::numeric_limits<double>::quiet_NaN()), CvException::Overflow},
        {CvOleVariant::FromInt32(-700000), CvException::Overflow},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(testing::Message() << "tag " << f.value.Type());
        try {
            CvOldDateTime date(f.value);
            // Reaching this line means the constructor did not throw; the formatted result is
            // printed to show what was produced instead.
            ADD_FAILURE() << "no exception, got " << date.Format();
        } catch (const CvException& e) {
            EXPECT_EQ(e.GetClassName(), "CvOleVariant");
            EXPECT_EQ(e.GetMessage(), "ERROR");
            EXPECT_EQ(e.GetCode(), f.code);
        }
    }
}

// The expected value is rebuilt from localtime_r's breakdown of the same seconds, so the check
// holds in any host zone. The largest time_t yields an invalid status rather than an exception.
TEST(CvOldDateTime, FromTimeTGoesThroughLocalTime) {
    const time_t seconds = 1700000000;
    tm local{};
    // Stops the test if the host itself cannot convert the seconds.
    ASSERT_NE(localtime_r(&seconds, &local), nullptr);
    const CvOldDateTime date = CvOldDateTime::FromTimeT(seconds);
    EXPECT_EQ(date.GetStatus(), CvOldDateTime::valid);
    EXPECT_EQ(date, CvOldDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec));
    EXPECT_EQ(CvOldDateTime::FromTimeT(std::numeric_limits<time_t>::max()).GetStatus(),
              CvOldDateTime::invalid);
}

// Comparison follows moments, not raw doubles: morning at -1.25 is earlier than noon at -1.5 even
// though -1.25 is the larger number. For the same reason -0.5 and 0.5 are equal.
TEST(CvOldDateTime, OrderAndArithmeticFollowTheTimeLine) {
    const CvOldDateTime morning(1899, 12, 29, 6, 0, 0); // -1.25
    const CvOldDateTime noon(1899, 12, 29, 12, 0, 0);   // -1.5
    EXPECT_LT(morning, noon);
    EXPECT_GT(CvOldDateTime(0.0), noon);
    EXPECT_EQ(CvOldDateTime(-0.5), CvOldDateTime(0.5)); // both are 1899-12-30 12:00

    // noon (-1.5) plus 18 hours crosses zero and lands on 0.25, 1899-12-30 06:00. Subtracting 18
    // hours from 0.25 returns -1.5. From morning (-1.25) to 0.25 is one day, not the raw 1.5.
    EXPECT_EQ((noon + CvOldDateTimeSpan(0, 18, 0, 0)).Format(), "1899-12-30 06:00:00");
    EXPECT_EQ((CvOldDateTime(0.25) - CvOldDateTimeSpan(0, 18, 0, 0)).GetValue(), -1.5);
    EXPECT_DOUBLE_EQ((CvOldDateTime(0.25) - morning).GetTotalHours(), 24.0);
    // -1.5 plus one day is 1899-12-30 12:00 (0.5), and six hours back gives 06:00.
    CvOldDateTime moving = noon;
    moving += CvOldDateTimeSpan(1.0);
    moving -= CvOldDateTimeSpan(0, 6, 0, 0);
    EXPECT_EQ(moving.Format(), "1899-12-30 06:00:00");

    // Every ten-minute stretch of a day measures exactly ten minutes.
    for (int minute = 0; minute < 24 * 60; minute += 7) {
        // Starting minutes step by 7 so the start times land on many different minute offsets
        // through the day. Each difference must come out as exactly 10.0 minutes, and the int cast
        // catches a result like 9.9999 that would truncate to 9.
        const CvOldDateTime start(2023, 5, 17, minute / 60, minute % 60, 0);
        const CvOldDateTime end = start + CvOldDateTimeSpan(0, 0, 10, 0);
        ASSERT_EQ((end - start).GetTotalMinutes(), 10.0) << start.Format();
        ASSERT_EQ(static_cast<int>((end - start).GetTotalMinutes()), 10);
    }
}

// Null and invalid statuses pass unchanged through date-plus-span and date-minus-date. A sum past
// 9999-12-31 becomes invalid. A null date is neither less nor greater than a valid one and equals
// neither a valid nor an invalid one.
TEST(CvOldDateTime, StatusCarriesThroughArithmetic) {
    CvOldDateTime null;
    null.SetStatus(CvOldDateTime::null);
    CvOldDateTime invalid;
    invalid.SetStatus(CvOldDateTime::invalid);
    const CvOldDateTime valid(2023, 1, 1, 0, 0, 0);
    const CvOldDateTimeSpan day(1.0);

    EXPECT_EQ((null + day).GetStatus(), CvOldDateTime::null);
    EXPECT_EQ((invalid + day).GetStatus(), CvOldDateTime::invalid);
    EXPECT_EQ((valid - null).GetStatus(), CvOldDateTimeSpan::null);
    EXPECT_EQ((valid - invalid).GetStatus(), CvOldDateTimeSpan::invalid);
    EXPECT_EQ((CvOldDateTime(9999, 12, 31, 0, 0, 0) + day).GetStatus(), CvOldDateTime::invalid);
    EXPECT_FALSE(null < valid);
    EXPECT_FALSE(null > valid);
    EXPECT_NE(null, valid);
    EXPECT_NE(null, invalid);
}

TEST(CvOldDateTimeSpan, ComponentsAndText) {
    // Parts are days, hours, minutes, seconds, so the total is 86400 + 21600 + 1800 + 15 = 109815
    // seconds.
    const CvOldDateTimeSpan span(1, 6, 30, 15);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 6);
    EXPECT_EQ(span.GetMinutes(), 30);
    EXPECT_EQ(span.GetSeconds(), 15);
    EXPECT_EQ(span.GetTotalSeconds(), 109815.0);
    // %D prints the whole days unpadded, even 400. %H, %M and %S are two digits, and %% is a
    // literal percent that stops %D after it from expanding.
    EXPECT_EQ(span.Format("%D days %H:%M:%S"), "1 days 06:30:15");
    EXPECT_EQ(CvOldDateTimeSpan(400, 0, 0, 0).Format("%D"), "400");
    EXPECT_EQ(span.Format("%%D %D%%"), "%D 1%");

    // Negating a span makes every component negative, so 1 day 6 hours back gives -1 and -6 and a
    // total of -30 hours.
    const CvOldDateTimeSpan back = -CvOldDateTimeSpan(1, 6, 0, 0);
    EXPECT_EQ(back.GetDays(), -1);
    EXPECT_EQ(back.GetHours(), -6);
    EXPECT_EQ(back.GetTotalHours(), -30.0);
    EXPECT_EQ((span - span).GetTotalSeconds(), 0.0);
    EXPECT_LT(back, span);

    CvOldDateTimeSpan null;
    null.SetStatus(CvOldDateTimeSpan::null);
    CvOldDateTimeSpan invalid;
    invalid.SetStatus(CvOldDateTimeSpan::invalid);
    // A null span formats as empty text and an invalid one as fixed error text; either status
    // carries through addition.
    EXPECT_EQ(null.Format("%D"), "");
    EXPECT_EQ(invalid.Format("%D"), "Invalid Datetimespan");
    EXPECT_EQ((span + null).GetStatus(), CvOldDateTimeSpan::null);
    EXPECT_EQ((span + invalid).GetStatus(), CvOldDateTimeSpan::invalid);
}

} // namespace
