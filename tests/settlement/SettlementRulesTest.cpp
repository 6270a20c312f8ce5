/*
 * Tests the rules under the settlement list and export that need no database: splitting a cost
 * into supply, tax and total; 96-bit sums; the SQL text built from a filter; period correction;
 * file and sheet naming; and how a progress report becomes a position and log lines.
 */
#include "ExportFileNames.h"
#include "ExportProgress.h"
#include "SettlementEntry.h"
#include "SettlementStatements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CvOldDateTime Day(int y, int m, int d) {
    return CvOldDateTime(y, m, d, 0, 0, 0);
}

TEST(SettlementRulesTest, AmountsTruncateTheTaxAndFollowIncludeVat) {
    struct Case {
        int32_t cost;
        bool includeVat;
        int64_t supply, tax, total;
    };
    // Tax is the cost divided by ten, truncated toward zero; with includeVat the cost is the total
    // and supply is cost minus tax, otherwise the cost is the supply and the total is cost plus
    // tax.
    const Case cases[] = {
        {15005, true, 13505, 1500, 15005},
        {15005, false, 15005, 1500, 16505},
        {-1005, true, -905, -100, -1005},
        {-1005, false, -1005, -100, -1105}, // toward zero, sign kept
        {9, false, 9, 0, 9},
        {0, true, 0, 0, 0},
        {INT32_MAX, false, INT32_MAX, 214748364, int64_t{INT32_MAX} + 214748364},
        {INT32_MIN, true, int64_t{INT32_MIN} + 214748364, -214748364, INT32_MIN},
    };
    // INT32_MAX without tax gives a total past the 32-bit range, so the amounts are held wider
    // than the cost.
    for (const Case& c : cases) {
        SettlementEntry entry;
        entry.SetAmounts(c.cost, c.includeVat);
        EXPECT_EQ(entry.supply, CInt96(c.supply)) << c.cost << " " << c.includeVat;
        EXPECT_EQ(entry.tax, CInt96(c.tax)) << c.cost;
        EXPECT_EQ(entry.total, CInt96(c.total)) << c.cost;
    }
}

TEST(SettlementRulesTest, SumsGoBeyondSixtyFourBits) {
    SettlementSums sums;
    SettlementEntry entry;
    // A quarter of the maximum times three still fits in 96 bits, so the sum does not wrap.
    entry.supply = CInt96::Max() / 4;
    entry.total = CInt96(INT64_MAX);
    for (int i = 0; i < 3; ++i) {
        sums.Add(entry);
    }
    EXPECT_EQ(sums.count, 3);
    EXPECT_EQ(sums.supply, CInt96::Max() / 4 * 3);
    // Three times INT64_MAX, which a 64-bit sum could not hold.
    EXPECT_EQ(sums.total.ToString(), "27670116110564327421");
    // Summing nothing gives zero.
    EXPECT_EQ(SettlementSums::Of({}).total, CInt96(0));
}

TEST(SettlementRulesTest, StatementHasTheDayAfterTheEndAndTheConditionsOfItsDirection) {
    // The period is half-open: from the start day's midnight up to the midnight after the end day.
    const std::string head = " SELECT * FROM V_CMP_CompanyAdjust WHERE  ( FirstRsptFromTime >= '2026-03-01 "
                             "00:00:00' AND FirstRsptFromTime < '2026-04-01 00:00:00' ) ";
    struct Case {
        SettlementDirection direction;
        int32_t company, department, section;
        std::string tail;
    };
    // A zero department or section adds no condition; Both joins the from and to columns with OR,
    // while a single direction uses only its own side's columns.
    const Case cases[] = {
        {SettlementDirection::Both, 5001, 0, 0,
         " AND ( (FromCompanyID = 5001 AND IsFromTrustPay = 1 ) OR (ToCompanyID = 5001 AND IsToTrustPay = 1 "
         ") ) "},
        {SettlementDirection::Sent, 5001, 8001, 8501,
         " AND ( FromCompanyID = 5001 AND IsFromTrustPay = 1 ) "
         " AND ( CmpSpecFromDepartId = 8001 ) "
         " AND ( CmpSpecFromSectionId = 8501 ) "},
        {SettlementDirection::Received, 5001, 8002, 0,
         " AND ( ToCompanyID = 5001 AND IsToTrustPay = 1 ) "
         " AND ( CmpSpecToDepartId = 8002 ) "},
        {SettlementDirection::Both, 5001, 8001, 8501,
         " AND ( (FromCompanyID = 5001 AND IsFromTrustPay = 1 ) OR (ToCompanyID = 5001 AND IsToTrustPay = 1 "
         ") ) "
         " AND ( CmpSpecFromDepartId = 8001 OR CmpSpecToDepartId = 8001 ) "
         " AND ( CmpSpecFromSectionId = 8501 OR CmpSpecToSectionId = 8501 ) "},
        {SettlementDirection::Both, 0, 0, 0, " AND ( 1 = 0 ) "}, // no companies of the member: no rows
    };
    for (const Case& c : cases) {
        SettlementFilter filter;
        filter.companyId = c.company;
        filter.departmentId = c.department;
        filter.sectionId = c.section;
        filter.direction = c.direction;
        filter.start = CvOldDateTime(2026, 3, 1, 14, 0, 0); // the time of day does not count
        filter.end = Day(2026, 3, 31);
        EXPECT_EQ(SettlementStatements::StatementText(filter), head + c.tail);
    }
    SettlementFilter group; // company 0 stands for the member's companies, never for every company
    group.start = Day(2026, 3, 1);
    group.end = Day(2026, 3, 31);
    // With group companies, company 0 becomes an IN list over them.
    group.groupCompanies = {5001, 5002};
    EXPECT_EQ(SettlementStatements::StatementText(group),
              head + " AND ( (FromCompanyID IN (5001, 5002) AND IsFromTrustPay = 1 ) OR (ToCompanyID IN "
                     "(5001, 5002) AND IsToTrustPay = 1 ) ) ");
    group.direction = SettlementDirection::Sent;
    EXPECT_EQ(SettlementStatements::StatementText(group),
              head + " AND ( FromCompanyID IN (5001, 5002) AND IsFromTrustPay = 1 ) ");

    SettlementFilter yearEnd;
    yearEnd.start = Day(2026, 12, 31);
    yearEnd.end = Day(2026, 12, 31);
    // The day after 31 December rolls into the next year.
    EXPECT_NE(SettlementStatements::StatementText(yearEnd).find("< '2027-01-01 00:00:00'"),
              std::string::npos);
}

TEST(SettlementRulesTest, StartAfterEndBecomesTheEndDay) {
    SettlementFilter filter;
    filter.start = Day(2026, 4, 2);
    filter.end = CvOldDateTime(2026, 3, 31, 0, 0, 0);
    // A start on a later day than the end is moved to the end day.
    filter.CorrectPeriod();
    EXPECT_EQ(filter.start, Day(2026, 3, 31));
    filter.start = CvOldDateTime(2026, 3, 31, 18, 0, 0); // the same day later in it is not "after"
    filter.CorrectPeriod();
    // Only the calendar day is compared, so the hour is kept.
    EXPECT_EQ(filter.start.GetHour(), 18);
}

TEST(SettlementRulesTest, FileNamesCarryThePeriodAndANumberWhenTaken) {
    const CvOldDateTime start = Day(2026, 3, 1), end = Day(2026, 3, 31);
    EXPECT_EQ(ExportFileNames::DateText(start), "2026년 03월 01일");
    // Number 0 gives no suffix.
    EXPECT_EQ(ExportFileNames::FileName("한빛상사", start, end, 0),
              "한빛상사 2026년 03월 01일 ~ 2026년 03월 31일.xlsx");
    // The number goes right after the stem, before the period.
    EXPECT_EQ(ExportFileNames::FileName("한빛상사", start, end, 2),
              "한빛상사(2) 2026년 03월 01일 ~ 2026년 03월 31일.xlsx");
}

TEST(SettlementRulesTest, CompanyNamesBecomeSafeFileAndSheetNames) {
    struct Case {
        std::string name, stem, sheet;
    };
    const Case cases[] = {
        {"한빛상사", "한빛상사", "한빛상사"},
        {"A/S 센터", "A_S 센터", "A_S 센터"},
        {std::string("널\0문자", 10), "널_문자", "널_문자"},
        {"[본사]: *특가?* \\지점", "[본사]: *특가?* \\지점", "_본사__ _특가__ _지점"},
        {"'따옴표'", "'따옴표'", "_따옴표_"},
        {".hidden", "_hidden", ".hidden"},
        {"", "", "Sheet1"},
        {"History", "History", "History_"},
        {"bad\xff"
         "byte",
         "bad\xEF\xBF\xBD"
         "byte",
         "bad\xEF\xBF\xBD"
         "byte"},
        {"가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마",
         "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마",
         "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다"},
        {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"}, // two units each: 15 fit
        {"abcdefghijklmnopqrstuvwxyz1234'x", "abcdefghijklmnopqrstuvwxyz1234'x",
         "abcdefghijklmnopqrstuvwxyz1234_"}, // cut right after an apostrophe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFileNames::SafeFileStem(c.name), c.stem) << c.name;
        EXPECT_EQ(ExportFileNames::SafeSheetName(c.name), c.sheet) << c.name;
    }
    // A long name is cut at a character so that the name with the longest suffix fits in 255 bytes.
    std::string longName;
    // 100 characters of three bytes each, 300 bytes.
    for (int i = 0; i < 100; ++i) {
        longName += "가";
    }
    const std::string stem = ExportFileNames::SafeFileStem(longName);
    // A size divisible by three means no character was split.
    EXPECT_EQ(stem.size() % 3, 0u);
    // Even with the longest number suffix the name fits in 255 bytes.
    EXPECT_LE(ExportFileNames::FileName(stem, Day(2026, 3, 1), Day(2026, 3, 31), 999999999).size(), 255u);
    EXPECT_GT(stem.size(), 150u);
}

TEST(SettlementRulesTest, ProgressReportsSetThePositionAndSplitTheirLines) {
    struct Case {
        int32_t total;
        std::string text;
        int32_t index;
        int32_t position;
        std::vector<std::string> lines;
    };
    // The position is index * 100 / total truncated, so 1 of 3 gives 33, and 100 when total is not
    // positive; 2000000000 of 2000000000 gives 100, so the product does not overflow 32 bits. Text
    // is split on line breaks, each line trimmed and blank ones dropped.
    const Case cases[] = {
        {3, "한빛상사", 1, 33, {"한빛상사"}},
        {3, "종료", 3, 100, {"종료"}},
        {0, "종료", 0, 100, {"종료"}},
        {-5, "x", 7, 100, {"x"}},
        {100, "가온물산 로드 실패", 0, 0, {"가온물산 로드 실패"}},
        {2, "  첫째 줄 \r\n\t둘째 줄  ", 1, 50, {"첫째 줄", "둘째 줄"}},
        {1, "a\n\n b \n", 1, 100, {"a", "b"}},
        {1, "   ", 1, 100, {}},
        {2000000000, "big", 2000000000, 100, {"big"}},
    };
    for (const Case& c : cases) {
        const ExportProgress progress = ExportProgress::Of(c.total, c.text, c.index);
        EXPECT_EQ(progress.position, c.position) << c.text;
        EXPECT_EQ(progress.lines, c.lines) << c.text;
    }
}

} // namespace
