// The order list read from the service database's list view on both engines: the period, the company and
// personal conditions, and the values of an entry.
#include "OrderListQuery.h"
#include "OrderWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace OrderListQuery;

// Each test gets a fresh OrderWorld on one engine and stores variants of SampleOrder(3) at chosen
// moments.
class OrderListQueryTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { w = std::make_unique<OrderWorld>(GetParam()); }

    // Stores the sample order at `time`, changed by `edit`.
    int64_t Save(const CvOldDateTime& time, const std::function<void(OrderReceipt&)>& edit = {}) {
        // The store stamps the order with the world clock, so this time decides which period the
        // order falls into.
        w->clock.Set(time);
        OrderReceipt order = SampleOrder(3);
        if (edit) {
            edit(order);
        }
        EXPECT_TRUE(w->store->SaveNewOrder(order));
        // SaveNewOrder fills in the receipt id, which the tests compare against query results.
        return order.receiptId;
    }
    std::vector<int64_t> Ids(const Criteria& c) {
        std::vector<OrderListEntry> entries;
        EXPECT_TRUE(Query(w->db->Factory(), c, entries));
        std::vector<int64_t> ids;
        for (const OrderListEntry& e : entries) {
            ids.push_back(e.receiptId);
        }
        // Sorted so that the comparisons don't depend on the order the view returns rows in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static Criteria Period(const CvOldDateTime& start, const CvOldDateTime& end) {
        Criteria c;
        c.start = start;
        c.end = end;
        return c;
    }

    std::unique_ptr<OrderWorld> w;
};

TEST_P(OrderListQueryTest, ReadsEveryValueOfAnEntryOfLiveAndFinishedOrders) {
    const int64_t id = Save(CvOldDateTime(2026, 12, 7, 9, 41, 30), [](OrderReceipt& o) {
        o.sender.name = "김보냄\\n총무팀";
        o.cash.totalCost = 31500;
    });
    // A period of a single moment still covers the whole day.
    Criteria c = Period(CvOldDateTime(2026, 12, 7, 0, 0, 0), CvOldDateTime(2026, 12, 7, 0, 0, 0));
    c.companyMode = true;
    // No single company is chosen, so the member's group of companies decides; 300 is the sample's
    // company.
    c.groupCompanies = {300};
    std::vector<OrderListEntry> entries;
    ASSERT_TRUE(Query(w->db->Factory(), c, entries));
    ASSERT_EQ(entries.size(), 1u);
    const OrderListEntry& e = entries[0];
    EXPECT_EQ(e.receiptId, id);
    EXPECT_EQ(e.invoice, "SEL-PUS-070001");
    // The name is stored with a literal backslash and 'n'; only MultiLineName turns it into a real
    // line break.
    EXPECT_EQ(e.fromCustName, "김보냄\\n총무팀");
    EXPECT_EQ(MultiLineName(e.fromCustName), "김보냄\n총무팀");
    EXPECT_EQ(e.fromMobilePhone, "010-1111-2222");
    EXPECT_EQ(e.toCustName, "이받음");
    EXPECT_EQ(e.toMobilePhone, "010-3333-4444");
    EXPECT_EQ(e.totalCost, 31500);
    EXPECT_EQ(e.fromLocName, "중구 소공동");
    EXPECT_EQ(e.toLocName, "중구 중앙동");
    EXPECT_EQ(OrderTimeText(e.orderTime), "2026-12-07 09:41");

    w->MoveDeliveredToHistory();
    EXPECT_EQ(Ids(c), std::vector<int64_t>{id}) << "a finished order stays in the list";
}

TEST_P(OrderListQueryTest, PeriodCoversWholeDaysAndCompanyConditionsNarrowIt) {
    const int64_t early = Save(CvOldDateTime(2026, 12, 1, 0, 0, 0));
    const int64_t other = Save(CvOldDateTime(2026, 12, 3, 12, 0, 0), [](OrderReceipt& o) {
        o.sender.companyId = "0";
        o.receiver.companyId = "400";
        o.receiver.departId = 21;
        o.receiver.sectionId = 22;
    });
    const int64_t late =
        Save(CvOldDateTime(2026, 12, 7, 23, 59, 59), [](OrderReceipt& o) { o.sender.sectionId = 13; });
    const int64_t after = Save(CvOldDateTime(2026, 12, 8, 0, 0, 0));
    const int64_t strangers = Save(CvOldDateTime(2026, 12, 4, 9, 0, 0), [](OrderReceipt& o) {
        o.sender.companyId = "0"; // between private customers
    });

    // Start and end fall in the middle of their days, yet `early` (Dec 1, 00:00:00) and `late`
    // (Dec 7, 23:59:59) are listed and `after` (Dec 8, 00:00:00) is not, because only the dates
    // count.
    Criteria c = Period(CvOldDateTime(2026, 12, 1, 18, 0, 0), CvOldDateTime(2026, 12, 7, 6, 0, 0));
    c.companyMode = true;
    EXPECT_TRUE(Ids(c).empty()) << "기업전체 without the member's companies lists nothing";
    c.groupCompanies = {300};
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{early, late})) << "기업전체: the member's own company";
    c.groupCompanies = {300, 400};
    // `other` is found only through its receiver's company 400.
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{early, other, late})) << "기업전체: his group's companies";
    (void)strangers;
    // A chosen company takes over from the group list.
    c.companyId = 300;
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{early, late}));
    c.companyId = 400;
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{other})) << "the receiver's company counts too";
    c.companyId = 300;
    // The company, department and section must all match, and only `late` has section 13.
    c.departmentId = 11;
    c.sectionId = 13;
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{late}));
    // A section alone still filters: 22 is the receiver's section of `other` only.
    c.companyId = 0;
    c.departmentId = 0;
    c.sectionId = 22;
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{other}));
    (void)after;
}

TEST_P(OrderListQueryTest, PersonalModeFindsSentReceivedAndPlacedForOthers) {
    const CvOldDateTime day(2026, 12, 7, 10, 0, 0);
    const int64_t sent = Save(day); // 1001 sends to 2002 and placed it
    const int64_t received = Save(day, [](OrderReceipt& o) {
        o.sender.custId = "2002";
        o.receiver.custId = "1001";
        // miniReceiptCustId is the customer who placed the order.
        o.miniReceiptCustId = "2002";
    });
    const int64_t forOthers = Save(day, [](OrderReceipt& o) {
        o.sender.custId = "3003";
        o.miniReceiptCustId = "1001";
    });
    // Placed and sent by 3003, so customer 1001 appears nowhere on it and only the None filter
    // lists it.
    Save(day, [](OrderReceipt& o) {
        o.sender.custId = "3003";
        o.miniReceiptCustId = "3003";
    });

    Criteria c = Period(day, day);
    c.customerId = CustomerIdOf("1001");
    c.filter = PersonalFilter::Sent;
    EXPECT_EQ(Ids(c), std::vector<int64_t>{sent});
    c.filter = PersonalFilter::Received;
    EXPECT_EQ(Ids(c), std::vector<int64_t>{received});
    c.filter = PersonalFilter::Others;
    EXPECT_EQ(Ids(c), std::vector<int64_t>{forOthers});
    c.filter = PersonalFilter::All;
    EXPECT_EQ(Ids(c), (std::vector<int64_t>{sent, received, forOthers}));
    // None adds no customer condition, so all four orders of the day come back.
    c.filter = PersonalFilter::None;
    EXPECT_EQ(Ids(c).size(), 4u);
}

TEST_P(OrderListQueryTest, AnUnreachableDatabaseGivesAnEmptyList) {
    Save(CvOldDateTime(2026, 12, 7, 10, 0, 0));
    SessionFactory nowhere(DbLocation{DbLocation::Kind::SQLite, "/nonexistent/parcelo/db"});
    // The list starts with two entries, which shows that a failed query clears it.
    std::vector<OrderListEntry> entries(2);
    EXPECT_FALSE(Query(
        nowhere, Period(CvOldDateTime(2026, 12, 7, 0, 0, 0), CvOldDateTime(2026, 12, 7, 0, 0, 0)), entries));
    EXPECT_TRUE(entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderListQueryTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
