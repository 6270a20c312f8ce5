/*
 * Tests the NS_RecordItem cell types one at a time, without a grid. It checks how each cell turns
 * its value into a caption, and how numeric and date cells compare by value and add into a CInt96
 * sum. It checks how text, phone, date and clock cells parse an in-place edit and keep their old
 * value when the input is unreadable. It also checks how yes-no and agent cells map to drop-down
 * entries, and how the progress cell computes and paints its bar. Cases that edit a cell build a
 * fresh cell each time, so one edit cannot carry into the next.
 */
#include "NS_RecordItem.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using namespace NS_RecordItem;

namespace {

// A default CvOldDateTime is the empty date: the date cell shows blanks with the dashes in place
// and the clock shows dashes. A value whose status is invalid gives an empty caption instead.
TEST(RecordItemTest, DateAndClockCaptionsWithTheZeroDate) {
    EXPECT_EQ(RIDate(CvOldDateTime()).GetCaption(), QStringLiteral("    -  -  "));
    EXPECT_EQ(RIClock(CvOldDateTime()).GetCaption(), QStringLiteral("--:--"));
    const CvOldDateTime when(2024, 3, 9, 7, 5, 0);
    EXPECT_EQ(RIDate(when).GetCaption(), QStringLiteral("2024-03-09"));
    // Clock captions pad both fields to two digits and put spaces around the colon, so 7:05
    // becomes "07 : 05".
    EXPECT_EQ(RIClock(when).GetCaption(), QStringLiteral("07 : 05"));
    // Midnight on another day is a time, not "no time".
    EXPECT_EQ(RIClock(CvOldDateTime(2024, 3, 9, 0, 0, 0)).GetCaption(), QStringLiteral("00 : 00"));
    CvOldDateTime broken;
    broken.SetStatus(CvOldDateTime::invalid);
    EXPECT_EQ(RIDate(broken).GetCaption(), QString());
}

// Only the value 1 draws the mark; 0, 2 and -1 all give an empty caption.
TEST(RecordItemTest, YesNoShowsTheMarkOnlyForOne) {
    const struct {
        int value;
        const char* caption;
    } cases[] = {{1, "■"}, {0, ""}, {2, ""}, {-1, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(RIYesNo(c.value).GetCaption(), QString::fromUtf8(c.caption)) << c.value;
    }
    RIYesNo flag(0);
    // Entries are matched on their numeric value. The cell holding 0 selects index 1, the entry
    // whose value is 0, and choosing entry 0 copies its value 1 into the cell.
    std::vector<ReportConstraint> list{{QStringLiteral("예"), 1, {}}, {QStringLiteral("아니오"), 0, {}}};
    EXPECT_EQ(flag.GetSelectedConstraint(list), 1);
    flag.OnConstraintChosen(list[0]);
    EXPECT_EQ(flag.GetValue(), 1);
}

// The last case expects the exact integer value held by the double 1e30, grouped in threes, rather
// than a rounded decimal printout.
TEST(RecordItemTest, MoneyAndNumberCaptions) {
    const struct {
        double value;
        const char* caption;
    } costs[] = {{0.0, "0"},
                 {1234567.0, "1,234,567"},
                 {1234.99, "1,234"}, // truncated, not rounded
                 {-1234.99, "-1,234"},
                 {3000000000.0, "3,000,000,000"}, // beyond 32 bits: kept, not wrapped
                 {1e30, "1,000,000,000,000,000,019,884,624,838,656"}};
    for (const auto& c : costs) {
        EXPECT_EQ(RICost(c.value).GetCaption(), QString::fromUtf8(c.caption)) << c.value;
    }
    EXPECT_EQ(RISize(12.0).GetCaption(), QStringLiteral("12"));
    // RIInt drops the fraction toward zero as well, so -0.2 shows 0 with no minus sign.
    EXPECT_EQ(RIInt(-0.2).GetCaption(), QStringLiteral("0"));
    // This magnitude is one past 2^53, so a caption built through a double would lose the last
    // digit; RIBigInt must keep every digit.
    EXPECT_EQ(RIBigInt(-9007199254740993).GetCaption(), QStringLiteral("-9007199254740993"));
    // INT64_MAX times ten no longer fits in 64 bits, and RICostL must group the full CInt96 value
    // like RICost does.
    EXPECT_EQ(RICostL(CInt96(INT64_MAX) * 10).GetCaption(), QStringLiteral("92,233,720,368,547,758,070"));
}

TEST(RecordItemTest, NumbersSortByValueNotByText) {
    EXPECT_LT(RICost(900.0).Compare(RICost(1000.0)), 0);
    EXPECT_LT(RIBigInt(-5).Compare(RIBigInt(3)), 0);
    EXPECT_EQ(RICostL(CInt96(7)).Compare(RICostL(CInt96(7))), 0);
    // RICostL's Compare returns exactly -1, 0 or 1. The INT64_MAX + 1 case checks ordering past
    // the 64-bit range.
    EXPECT_EQ(RICostL(CInt96(-700)).Compare(RICostL(CInt96(5))), -1);
    EXPECT_EQ(RICostL(CInt96(INT64_MAX) + 1).Compare(RICostL(CInt96(INT64_MAX))), 1);
    EXPECT_LT(RIDate(CvOldDateTime(2024, 1, 2, 0, 0, 0)).Compare(RIDate(CvOldDateTime(2024, 1, 10, 0, 0, 0))),
              0);
    EXPECT_EQ(RIText("abc").Compare(RIText("ABC")), 0) << "text ignores case";
    // Hangul text orders by its characters, so the first text sorts before the second.
    EXPECT_LT(RIText("가나").Compare(RIText("다라")), 0);
}

// AddTo adds a numeric cell's value into the running CInt96 and returns true. A text cell returns
// false and leaves the sum alone, even when its text looks like a number. Since 1500.7 counts as
// 1500, the sum is 1500 - 500 + 3 = 1003.
TEST(RecordItemTest, SumsOverCells) {
    CInt96 sum;
    EXPECT_TRUE(RICost(1500.7).AddTo(sum));
    EXPECT_TRUE(RICostL(CInt96(-500)).AddTo(sum));
    EXPECT_TRUE(RIBigInt(3).AddTo(sum));
    EXPECT_FALSE(RIText("100").AddTo(sum));
    EXPECT_EQ(sum, CInt96(1003));
}

TEST(RecordItemTest, InPlaceEditsOfTextAndPhone) {
    RIText text("old");
    // Leading and trailing spaces and tabs are trimmed from the edit, while the inner space stays.
    text.OnEditText(QStringLiteral("  새 이름 \t"));
    EXPECT_EQ(text.GetCaption(), QStringLiteral("새 이름"));
    RIPhone phone("");
    // Eleven digits starting with 010 are split into groups of 3, 4 and 4.
    phone.OnEditText(QStringLiteral("01012345678"));
    EXPECT_EQ(phone.GetCaption(), QStringLiteral("010-1234-5678"));
}

TEST(RecordItemTest, InPlaceEditOfADate) {
    const struct {
        const char* typed;
        const char* caption;
    } cases[] = {{"2024-05-10", "2024-05-10"}, {"2024/05/11", "2024-05-11"}, {"20240512", "2024-05-12"},
                 {"", "    -  -  "},           {"2024-02-30", "2023-12-25"}, {"내일", "2023-12-25"}};
    for (const auto& c : cases) {
        RIDate date(CvOldDateTime(2023, 12, 25, 14, 30, 0));
        date.OnEditText(QString::fromUtf8(c.typed));
        EXPECT_EQ(date.GetCaption(), QString::fromUtf8(c.caption)) << c.typed;
        // Only the date part is replaced, so the 14:30 time of the original value survives the
        // edit.
        if (std::string(c.caption) == "2024-05-10") {
            EXPECT_EQ(date.GetValue().GetHour(), 14) << "the time of day is kept";
        }
    }
}

TEST(RecordItemTest, InPlaceEditOfAClock) {
    const struct {
        const char* typed;
        const char* caption;
    } cases[] = {{"9:05", "09 : 05"},  {"13 : 45", "13 : 45"}, {"2359", "23 : 59"}, {"24:00", "12 : 00"},
                 {"12:60", "12 : 00"}, {"abc", "12 : 00"},     {"", "--:--"}};
    for (const auto& c : cases) {
        RIClock clock(CvOldDateTime(2024, 6, 1, 12, 0, 0));
        clock.OnEditText(QString::fromUtf8(c.typed));
        EXPECT_EQ(clock.GetCaption(), QString::fromUtf8(c.caption)) << c.typed;
        if (std::string(c.typed) == "9:05") {
            EXPECT_EQ(clock.GetValue().GetDay(), 1) << "the date is kept";
        }
    }
}

// A minimal payload for RIAgent: the cell shows the name as its caption, and the test identifies
// the chosen centre by its code.
struct Centre {
    std::string code;
    std::string name;
};

TEST(RecordItemTest, AgentCellCopiesTheChosenCentre) {
    RIAgent<Centre> cell(Centre{"11", "서울역"});
    EXPECT_EQ(cell.GetCaption(), QStringLiteral("서울역"));
    std::vector<ReportConstraint> list{{QStringLiteral("(없음)"), 0, {}},
                                       {QStringLiteral("부산역"), 0, Centre{"21", "부산역"}},
                                       {QStringLiteral("서울역"), 0, Centre{"11", "서울역"}}};
    // The numeric values are 0 for all three entries, so they cannot decide the match. Index 2 is
    // the entry that carries the same centre.
    EXPECT_EQ(cell.GetSelectedConstraint(list), 2);
    cell.OnConstraintChosen(list[0]);
    EXPECT_EQ(cell.GetValue().code, "11") << "an entry without a centre is ignored";
    cell.OnConstraintChosen(list[1]);
    EXPECT_EQ(cell.GetValue().code, "21");
    EXPECT_EQ(cell.GetCaption(), QStringLiteral("부산역"));
}

TEST(RecordItemTest, ProgressBarWidthAndHeight) {
    CXTPReportRecordItemProgress bar(QStringLiteral("50 %"));
    bar.SetRange(0, 200);
    bar.SetPos(50);
    // BarWidth scales the position within the range to the cell width: 50 in 0..200 is a quarter,
    // so 25 of 100 pixels. Positions outside the range clamp to 0 or to the full width.
    EXPECT_EQ(bar.BarWidth(100), 25);
    bar.SetPos(500);
    EXPECT_EQ(bar.BarWidth(100), 100) << "never wider than the cell";
    bar.SetPos(-5);
    EXPECT_EQ(bar.BarWidth(100), 0);
    bar.SetRange(10, 10);
    bar.SetPos(10);
    EXPECT_EQ(bar.BarWidth(100), 0) << "equal bounds draw no bar";
    EXPECT_EQ(bar.GetCaption(), QStringLiteral("50 %"));

    bar.SetRange(0, 100);
    bar.SetPos(50);
    bar.SetBarHeight(4);
    bar.SetColor(Qt::red);
    // Painting into a white image lets single pixels be checked. The bar lies along the bottom of
    // the 20-pixel cell, so row 18 is red up to 50 pixels across, while row 10 lies above a bar
    // only 4 pixels tall.
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    bar.PaintExtra(painter, QRect(0, 0, 100, 20));
    painter.end();
    EXPECT_EQ(QColor(image.pixel(10, 18)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(60, 18)), QColor(Qt::white)) << "half the width";
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white)) << "bar height 4";
}

} // namespace

namespace {

// Each malformed UTF-8 case expects the count of replacement characters listed beside it, and a
// 300-character text must come back whole.
TEST(RecordItemTest, TextCellsReadUtf8AndKeepLongTexts) {
    const struct {
        std::string utf8;
        QString text;
    } cases[] = {
        {"김민준", QStringLiteral("김민준")},
        {"\xF0\x9F\x93\xA6 box", QString::fromUtf8("\xF0\x9F\x93\xA6 box")}, // outside the BMP
        {"a\xFF"
         "b",
         QStringLiteral("a\uFFFDb")},                           // a stray byte
        {"\xE2\x82", QStringLiteral("\uFFFD\uFFFD")},           // cut short
        {"\xC0\xAF", QStringLiteral("\uFFFD\uFFFD")},           // overlong
        {"\xED\xA0\x80", QStringLiteral("\uFFFD\uFFFD\uFFFD")}, // a surrogate
        {std::string(300, 'x'), QString(300, QLatin1Char('x'))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RIText(std::string_view(c.utf8)).GetCaption(), c.text);
    }
    RIText cell("서울특별시 강남구 테헤란로 123, 가람솔빌딩 7층");
    EXPECT_EQ(cell.GetCaption(), QStringLiteral("서울특별시 강남구 테헤란로 123, 가람솔빌딩 7층"));
    // SetValue is given a substring of the cell's own value, so assigning from its own text must
    // work; mid(6, 3) takes three characters starting at index 6.
    cell.SetValue(cell.GetValue().mid(6, 3)); // from its own text
    EXPECT_EQ(cell.GetCaption(), QStringLiteral("강남구"));
    cell.SetValue(cell.GetValue().left(2));
    EXPECT_EQ(cell.GetCaption(), QStringLiteral("강남"));
    // Two newlines give three lines, which is what lets a grid make the row taller.
    EXPECT_EQ(RIText("a\nb\nc").GetLineCount(), 3);
}

} // namespace
