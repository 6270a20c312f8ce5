// The order state list's rules that need no database: the date check, the statements, the customer id,
// the cell texts and the quick-find text.
#include "OrderListQuery.h"

#include <gtest/gtest.h>

namespace {

using namespace OrderListQuery;

// The time defaults to 09:00:00.
CvOldDateTime At(int y, int mo, int d, int h = 9, int mi = 0, int s = 0) {
    return CvOldDateTime(y, mo, d, h, mi, s);
}

// The order of start and end is checked to the second, but the length only by dates, so the time
// of the end day never matters. For example, October 8 to December 7 is 23 + 30 + 7 = 60 days and
// passes, October 7 gives 61 and fails, and November 30 to January 29 is 31 + 29 = 60.
TEST(OrderListDateCheck, AcceptsUpToSixtyWholeDaysInOrder) {
    struct Case {
        const char* what;
        CvOldDateTime start, end;
        DateCheck expected;
    } cases[] = {
        {"same moment", At(2026, 12, 7), At(2026, 12, 7), DateCheck::Ok},
        {"same day, start later in the day", At(2026, 12, 7, 18), At(2026, 12, 7, 9),
         DateCheck::StartAfterEnd},
        {"start one second after end", At(2026, 12, 7, 9, 0, 1), At(2026, 12, 7, 9, 0, 0),
         DateCheck::StartAfterEnd},
        {"exactly 60 days", At(2026, 10, 8), At(2026, 12, 7), DateCheck::Ok},
        {"60 days and almost a day more", At(2026, 10, 8, 0, 0, 0), At(2026, 12, 7, 23, 59, 59),
         DateCheck::Ok},
        {"61 days", At(2026, 10, 7), At(2026, 12, 7), DateCheck::TooLong},
        {"across a year", At(2026, 11, 30), At(2027, 1, 29), DateCheck::Ok},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckDates(c.start, c.end), c.expected) << c.what;
    }
    EXPECT_EQ(DateCheckInstruction(DateCheck::StartAfterEnd), "검색일자 범위 오류");
    EXPECT_EQ(DateCheckContent(DateCheck::StartAfterEnd),
              "검색 시작일자는 검색 종료일자보다 이전이어야 합니다.");
    EXPECT_EQ(DateCheckInstruction(DateCheck::TooLong), "검색일자 제한");
    EXPECT_EQ(DateCheckContent(DateCheck::TooLong),
              "검색 시작일자와 검색 종료일까지 60일 이내만 검색가능합니다.");
}

TEST(OrderListStatement, CompanyModeAddsOnlyTheChosenConditions) {
    Criteria c;
    c.start = At(2026, 11, 1, 15, 20, 0); // the pickers' times of day are not used
    c.end = At(2026, 12, 7, 8, 0, 0);
    c.companyMode = true;
    c.customerId = 1001; // not used in company mode
    // The start date's time is replaced by 00:00:00 and the end date's by 23:59:59.
    const std::string period = " SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE (ReceiptTime >= "
                               "'2026-11-01 00:00:00' AND ReceiptTime <= '2026-12-07 23:59:59') ";
    // With neither a company nor a group, "1 = 0" matches no rows.
    EXPECT_EQ(BuildSql(c), period + " AND (1 = 0) ") << "기업전체 of a customer without companies";
    c.groupCompanies = {3, 4};
    // The group is matched on either side of the order, the sender's or the receiver's company.
    EXPECT_EQ(BuildSql(c), period + " AND (FromCompanyID IN (3, 4) OR ToCompanyID IN (3, 4)) ")
        << "기업전체: the companies of the member's group";

    // Once a company is chosen the group list is no longer used, and a section adds its condition
    // even without a department.
    c.companyId = 3;
    c.sectionId = 9;
    EXPECT_EQ(BuildSql(c), period + " AND (FromCompanyID = 3 OR ToCompanyID = 3) " +
                               " AND (CmpSpecFromSectionId = 9 OR CmpSpecToSectionId = 9) ");
    // The department condition sits between the company and section conditions.
    c.departmentId = 5;
    EXPECT_EQ(BuildSql(c), period + " AND (FromCompanyID = 3 OR ToCompanyID = 3) " +
                               " AND (CmpSpecFromDepartId = 5 OR CmpSpecToDepartId = 5) " +
                               " AND (CmpSpecFromSectionId = 9 OR CmpSpecToSectionId = 9) ");
}

TEST(OrderListStatement, PersonalModeTakesTheFirstCheckedRadio) {
    Criteria c;
    c.start = At(2026, 12, 1);
    c.end = At(2026, 12, 7);
    c.customerId = 1001;
    c.companyId = 3; // not used in personal mode
    const std::string period = " SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE (ReceiptTime >= "
                               "'2026-12-01 00:00:00' AND ReceiptTime <= '2026-12-07 23:59:59') ";
    const std::pair<PersonalFilter, std::string> cases[] = {
        {PersonalFilter::Sent, " AND (FromCustID = 1001) "},
        {PersonalFilter::Received, " AND (ToCustID = 1001) "},
        {PersonalFilter::Others, " AND (OrderCustID = 1001 AND FromCustID <> 1001 AND ToCustID <> 1001) "},
        {PersonalFilter::All, " AND ((FromCustID = 1001) OR (ToCustID = 1001) OR (OrderCustID = 1001)) "},
        {PersonalFilter::None, ""},
    };
    for (const auto& [filter, condition] : cases) {
        c.filter = filter;
        // None adds nothing after the period.
        EXPECT_EQ(BuildSql(c), period + condition);
    }
}

TEST(OrderListTexts, CustomerIdNamesTimesInvoicesAndCounts) {
    // Only leading digits are read, so "abc" and the empty string give 0. For example,
    // "1234567890123" is cut to "123456789".
    EXPECT_EQ(CustomerIdOf("1001"), 1001);
    EXPECT_EQ(CustomerIdOf("1234567890123"), 123456789) << "at most the first 9 characters";
    EXPECT_EQ(CustomerIdOf("abc"), 0);
    EXPECT_EQ(CustomerIdOf(""), 0);

    // The name is split at each literal backslash-n, each piece is trimmed, empty pieces are
    // dropped and the rest are joined with real line breaks. For example, " 김 \\n\\n 이 \\n" gives
    // " 김 ", "", " 이 " and "", which becomes "김\n이".
    const std::pair<const char*, const char*> names[] = {
        {"A\\nB", "A\nB"},        {"\\nA", "A"},  {" 김 \\n\\n 이 \\n", "김\n이"},
        {"한빛상사", "한빛상사"}, {"\\n\\n", ""}, {"A\nB", "A\nB"}, // a real line break is kept
    };
    for (const auto& [stored, shown] : names) {
        EXPECT_EQ(MultiLineName(stored), shown) << stored;
    }

    // Seconds are dropped, not rounded: 09:05:59 shows as 09:05.
    EXPECT_EQ(OrderTimeText(At(2026, 12, 7, 9, 5, 59)), "2026-12-07 09:05");
    EXPECT_EQ(OrderTimeText(CvOldDateTime()), "") << "the zero date";
    // The invoice that CopyForNewOrder gives a new order shows as blank.
    EXPECT_EQ(InvoiceText("000-000-000000"), "");
    EXPECT_EQ(InvoiceText("SEL-PUS-070042"), "SEL-PUS-070042");
    EXPECT_EQ(CountText(3), "3 건");
    EXPECT_EQ(ResultCountText(0), "0 개");

    // Each cost fits in 32 bits, but their sum, 4,000,027,900, does not, so the total is kept in
    // 64 bits.
    std::vector<OrderListEntry> entries(3);
    entries[0].totalCost = 27900;
    entries[1].totalCost = 2000000000;
    entries[2].totalCost = 2000000000;
    const Totals totals = TotalsOf(entries);
    EXPECT_EQ(totals.count, 3);
    EXPECT_EQ(totals.totalCost, 4000027900LL) << "the sum does not wrap";
}

} // namespace

namespace {

// Sorts with the newest order time first, then by sender name, then by receiver name. Entry 2 at
// 11:00 leads, then the 09:00 entries by name: 4 and 5 ("가", "가"), then 3 ("가", "나"), then 1 ("나",
// "가"). Entries 4 and 5 tie on every key set here and keep their input order.
TEST(OrderListOrder, NewestFirstThenByNamesAndPhones) {
    using namespace OrderListQuery;
    auto entry = [](int64_t id, int hour, const char* sender, const char* receiver) {
        OrderListEntry e;
        e.receiptId = id;
        e.orderTime = CvOldDateTime(2026, 12, 7, hour, 0, 0);
        e.fromCustName = sender;
        e.toCustName = receiver;
        return e;
    };
    std::vector<OrderListEntry> entries = {entry(1, 9, "나", "가"), entry(2, 11, "다", "가"),
                                           entry(3, 9, "가", "나"), entry(4, 9, "가", "가"),
                                           entry(5, 9, "가", "가")};
    SortAsShown(entries);
    std::vector<int64_t> ids;
    for (const OrderListEntry& e : entries) {
        ids.push_back(e.receiptId);
    }
    EXPECT_EQ(ids, (std::vector<int64_t>{2, 4, 5, 3, 1}));
}

} // namespace
