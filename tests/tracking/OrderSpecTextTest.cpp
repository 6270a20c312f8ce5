// What the detail window and the receipt show of a stored order: times, cost, payment, the rows of the
// three grids, the copy into a new order and the printable receipt.
#include "OrderSpecText.h"
#include "CodeTables.h"
#include "OrderCopy.h"
#include "OrderPrintout.h"
#include "OrderWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace OrderSpecText;

// Hour 0 shows as 오전 12 and hour 12 as 오후 12, and the seconds are dropped; both the zero date and
// a null date show as empty.
TEST(OrderSpecText, LongDatesUseTheTwelveHourClock) {
    const std::pair<CvOldDateTime, const char*> cases[] = {
        {CvOldDateTime(2026, 12, 7, 0, 5, 0), "2026년 12월 07일 오전 12시 05분"},
        {CvOldDateTime(2026, 3, 1, 9, 30, 59), "2026년 03월 01일 오전 09시 30분"},
        {CvOldDateTime(2026, 12, 7, 12, 10, 0), "2026년 12월 07일 오후 12시 10분"},
        {CvOldDateTime(2026, 12, 7, 13, 0, 0), "2026년 12월 07일 오후 01시 00분"},
        {CvOldDateTime(2026, 12, 31, 23, 59, 0), "2026년 12월 31일 오후 11시 59분"},
        {CvOldDateTime(), ""},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(LongDateTime(time), text) << time.Format();
    }
    CvOldDateTime unset;
    unset.SetStatus(CvOldDateTime::null);
    EXPECT_EQ(LongDateTime(unset), "");
    // Costs are grouped by thousands and followed by " 원".
    EXPECT_EQ(CostText(27900), "27,900 원");
    EXPECT_EQ(CostText(0), "0 원");
}

// The rules are tried in this order: the sender's company pays, then the receiver's company, then
// an online payment, then the cash method of the legs. The sample pays online, so every cash case
// must first set fromOnlinePay to 0.
TEST(OrderSpecText, PaymentTextByTheFirstRuleThatApplies) {
    const OrderReceipt sample = SampleOrder(3); // paid online by the sender, cash on delivery on the legs
    struct Case {
        const char* what;
        std::function<void(OrderReceipt&)> edit;
        std::string text;
    } cases[] = {
        {"sender's company settles", [](OrderReceipt& o) { o.cash.fromTrustPay = 27900; },
         "물품을 보낸 기업이 결제(정산)"},
        {"receiver's company settles", [](OrderReceipt& o) { o.cash.toTrustPay = 27900; },
         "물품을 받은 기업이 결제(정산)"},
        {"online", [](OrderReceipt&) {}, "온라인 결제 <예금주:김보냄> <입금일자: 2026-12-07 >"},
        {"cash on delivery",
         [](OrderReceipt& o) {
             o.cash.fromOnlinePay = 0;
             // payerSide 1 together with the sample's legs gives cash on delivery.
             o.payerSide = 1;
         },
         "현금 착불"},
        {"cash in advance",
         [](OrderReceipt& o) {
             o.cash.fromOnlinePay = 0;
             for (OrderLeg& leg : o.legs) {
                 // Setting payment type 1 on every leg gives cash in advance, with the sample's
                 // own payer side.
                 leg.paymentType = 1;
             }
         },
         "현금 선불"},
        {"no cash method on the legs: the payer decides",
         [](OrderReceipt& o) {
             o.cash.fromOnlinePay = 0;
             // Without legs, only the sample's payer side is left to decide, and it gives cash in
             // advance.
             o.legs.clear();
         },
         "현금 선불"},
    };
    for (const Case& c : cases) {
        OrderReceipt order = sample;
        c.edit(order);
        EXPECT_EQ(PaymentText(order), c.text) << c.what;
    }
}

class OrderSpecStoredTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(OrderSpecStoredTest, RowsOfAStoredOrderTheCopyAndTheReceipt) {
    OrderWorld w(GetParam());
    OrderReceipt saved = SampleOrder(3);
    ASSERT_TRUE(w.store->SaveNewOrder(saved));
    OrderReceipt order;
    // The order is reloaded by receipt id alone, so every row below comes from stored values.
    order.receiptId = saved.receiptId;
    ASSERT_TRUE(w.store->LoadOrder(order));
    CarTypeTable cars;
    // The car types are filled in by the test rather than loaded from the database.
    cars.Add({1, "오토바이"});
    cars.Add({2, "다마스"});

    const std::vector<Row> basic = BasicRows(order, cars);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"송장 번호", "SEL-PUS-070001"},
        {"주문 시각", "2026년 12월 07일 오전 09시 00분"},
        {"접수 시각", ""},
        {"예상 출발시각", "2026년 12월 07일 오전 09시 30분"},
        {"예상 도착시각", "2026년 12월 07일 오후 02시 15분"},
        {"배송 수단", "퀵오토바이▶KTX▶퀵오토바이"},
        {"총 요금", "27,900 원"},
        {"결제 방식", "온라인 결제 <예금주:김보냄> <입금일자: 2026-12-07 >"},
    };
    ASSERT_EQ(basic.size(), expected.size());
    for (size_t i = 0; i < basic.size(); ++i) {
        EXPECT_EQ(basic[i].caption, expected[i].first);
        EXPECT_EQ(basic[i].value, expected[i].second) << expected[i].first;
    }

    // The eight party rows come in a fixed order: company, department, section, name, mobile,
    // telephone, address and extra address.
    const std::vector<Row> sender = PartyRows(order.sender);
    const std::vector<std::string> senderValues = {"서울상사",
                                                   "총무팀",
                                                   "발송파트",
                                                   "김보냄",
                                                   "010-1111-2222",
                                                   "02-123-4567",
                                                   "서울특별시 중구 소공동 산 12-3",
                                                   "세종대로 1층 O'Neil 상사"};
    ASSERT_EQ(sender.size(), senderValues.size());
    for (size_t i = 0; i < sender.size(); ++i) {
        EXPECT_EQ(sender[i].value, senderValues[i]) << sender[i].caption;
    }
    // Index 6 is the address row.
    EXPECT_EQ(PartyRows(order.receiver)[6].value, "부산광역시 중구 중앙동 45");

    // A plain copy keeps the parties, goods and rider note but has no id, the blank invoice, no
    // route points and no cost, and the receiver's extra address is cleared.
    const OrderReceipt copy = CopyForNewOrder(order, false);
    EXPECT_EQ(copy.receiptId, 0);
    EXPECT_EQ(copy.invoice, "000-000-000000");
    EXPECT_EQ(copy.route.PointCount(), 0u);
    EXPECT_EQ(copy.cash.totalCost, 0);
    EXPECT_EQ(copy.sender.name, "김보냄");
    EXPECT_EQ(copy.receiver.extraAddr, "");
    EXPECT_EQ(copy.goods.goodCount, order.goods.goodCount);
    EXPECT_EQ(copy.commentRider, order.commentRider);
    // Passing true swaps the sender and receiver, company ids included.
    const OrderReceipt back = CopyForNewOrder(order, true);
    EXPECT_EQ(back.sender.name, "이받음");
    EXPECT_EQ(back.receiver.name, "김보냄");
    EXPECT_EQ(back.receiver.companyId, "300");

    // The receipt escapes angle brackets as &lt; and &gt; but prints the apostrophe unchanged.
    const std::string html = OrderPrintoutHtml(order, cars);
    for (const char* part :
         {"SEL-PUS-070001", "김보냄", "이받음", "서울역", "부산역", "KTX", "2026년 12월 07일 오후 02시 15분",
          "27,900 원", "온라인 결제 &lt;예금주:김보냄&gt;", "세종대로 1층 O'Neil 상사", "8,000"}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderSpecStoredTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
