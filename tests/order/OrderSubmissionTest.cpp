// Submitting an order on the demo world: every stop of the steps, the payment, the confirmation, the stored
// and read-back order, and texts that mean something to SQL stored verbatim, on every available engine.
#include "SubmissionWorld.h"

#include "PhoneText.h"
#include "TimeFormats.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Stands in for the order entry window: answers from its fields, records what it was told.
struct ScriptedView : IFSubmissionView {
    std::string note = "문 앞에 놓아 주세요";
    Answer noteAnswer = Answer::No;
    std::optional<Payment> payment = Payment{PaymentMethod::CashPrepaid, ""};
    bool confirm = true;
    std::function<void()> duringConfirm;

    std::vector<std::string> cautions; // main instruction + "|" + content
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    int copies = 0, focusNote = 0, reloads = 0, routeChanged = 0, newOrders = 0;
    bool offeredSender = false, offeredReceiver = false;
    std::string acceptedInvoice;

    std::string NoteText() override { return note; }
    Answer AskNote(const std::string& question) override {
        questions.push_back(question);
        return noteAnswer;
    }
    void FocusNote() override { ++focusNote; }
    void CopyPagesIntoOrder() override { ++copies; }
    void ReloadPages() override { ++reloads; }
    void Caution(const std::string& main, const std::string& content) override {
        cautions.push_back(main + "|" + content);
    }
    std::optional<Payment> ChoosePayment(const OrderReceipt&, bool sender, bool receiver) override {
        offeredSender = sender;
        offeredReceiver = receiver;
        return payment;
    }
    void RouteChanged() override { ++routeChanged; }
    bool Confirm(const std::string& question) override {
        questions.push_back(question);
        if (duringConfirm) {
            duringConfirm();
        }
        return confirm;
    }
    void Message(const std::string& text) override { messages.push_back(text); }
    void Accepted(const std::string& invoice) override { acceptedInvoice = invoice; }
    void StartNewOrder() override { ++newOrders; }
};

std::string Caution(const char* main, const char* content) {
    return std::string(main) + "|" + content;
}

class OrderSubmissionTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { w = std::make_unique<SubmissionWorld>(GetParam()); }
    std::unique_ptr<SubmissionWorld> w;
    OrderClerk clerk{"1001", "김민준", false};
};

TEST_P(OrderSubmissionTest, StoresTheOrderReadsItBackAndNeverStoresItTwice) {
    OrderReceipt order = w->ReadyOrder();
    ScriptedView view;
    const int before = w->Orders();
    // A second click while the confirmation is open is ignored.
    SubmissionResult inner;
    view.duringConfirm = [&] { inner = w->submission->Submit(order, clerk, view); };

    const SubmissionResult result = w->submission->Submit(order, clerk, view);
    ASSERT_TRUE(result.Stored()) << "stopped at " << result.step;
    EXPECT_EQ(inner.outcome, SubmissionResult::Outcome::Ignored);
    EXPECT_TRUE(view.cautions.empty());
    EXPECT_EQ(view.messages, std::vector<std::string>{OrderSubmission::kAccepted});
    EXPECT_EQ(view.questions.back(), OrderSubmission::kConfirm);
    EXPECT_EQ(view.routeChanged, 1);
    EXPECT_EQ(w->Orders(), before + 1);
    ASSERT_NE(order.receiptId, 0);
    EXPECT_EQ(view.acceptedInvoice, order.invoice);
    EXPECT_EQ(order.invoice.substr(0, 8), "SGN-SJG-");

    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_EQ(stored.sender.custId, "1001"); // the demo customer was found, not made again
    EXPECT_NE(stored.receiver.custId, "0");  // the receiver became a customer
    EXPECT_EQ(stored.receiver.mobilePhone, "01077778888");
    EXPECT_EQ(stored.orderClerkName, "김민준고)");
    EXPECT_EQ(stored.lastModifiedClerkName, "김민준고)");
    EXPECT_EQ(stored.orderClerkId, "0");
    EXPECT_EQ(stored.isReceiptMini, 1);
    EXPECT_EQ(stored.miniReceiptCustId, "1001");
    EXPECT_EQ(stored.commentRider, "문 앞에 놓아 주세요");
    EXPECT_EQ(stored.payerSide, 0);
    ASSERT_EQ(stored.LegCount(), order.route.Legs().size());
    for (int32_t k = 1; k <= stored.LegCount(); ++k) {
        EXPECT_EQ(stored.LegData(k).paymentType, 1);
    }
    EXPECT_EQ(stored.cash.totalCost, OrderEntry::TotalFare(order.route));
    EXPECT_GT(stored.cash.totalCost, 0);
    EXPECT_EQ(stored.route.Point(0).dongCode, SubmissionWorld::kSamseong);

    // Stored orders are not submitted again.
    EXPECT_EQ(w->submission->Submit(order, clerk, view).outcome, SubmissionResult::Outcome::Ignored);
    EXPECT_EQ(w->Orders(), before + 1);
}

TEST_P(OrderSubmissionTest, TextsAreStoredVerbatim) {
    const std::string odd = "O'Brien \"quoted\" back\\slash -- ; DROP TABLE ReceiptMain; 한글";
    const std::string longText = std::string(500, 'x');
    OrderReceipt order = w->ReadyOrder();
    order.sender.extraAddr = odd;
    order.receiver.extraAddr = longText;
    order.receiver.name = "O'Brien--;\\";
    order.sender.jibunMain = "12";
    ScriptedView view;
    view.note = odd + longText;
    view.payment = IFSubmissionView::Payment{PaymentMethod::Online, "  홍길동's \\ -- ;  "};
    ASSERT_TRUE(w->submission->Submit(order, clerk, view).Stored());
    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_EQ(stored.sender.extraAddr, odd);
    EXPECT_EQ(stored.receiver.extraAddr, longText);
    EXPECT_EQ(stored.receiver.name, "O'Brien--;\\");
    EXPECT_EQ(stored.commentRider, odd + longText);
    EXPECT_EQ(stored.cash.fromOnlinePayName, "홍길동's \\ -- ;");
    EXPECT_EQ(stored.cash.fromOnlinePay, stored.cash.totalCost);
}

TEST_P(OrderSubmissionTest, EveryStopTellsItsMessageAndStoresNothing) {
    struct Case {
        const char* what;
        int step;
        std::function<void(OrderReceipt&, ScriptedView&, SubmissionWorld&)> arrange;
        std::string caution; // "" when the stop tells nothing
    };
    const std::vector<Case> cases = {
        {"empty note, Yes: back to the note", 1,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) {
             v.note = "   ";
             v.noteAnswer = IFSubmissionView::Answer::Yes;
         },
         ""},
        {"empty note, Cancel", 1,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) {
             v.note = "";
             v.noteAnswer = IFSubmissionView::Answer::Cancel;
         },
         ""},
        {"sender without a name", 3,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.name = ""; },
         Caution(OrderSubmission::kCustomerSaveFailed, OrderSubmission::kSenderSaveFailed)},
        {"sender name with a NUL byte", 2,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.name = std::string("김\0민준", 8); },
         Caution(OrderSubmission::kBadText, OrderSubmission::kBadTextContent)},
        {"note with a NUL byte", 2,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) { v.note = std::string("a\0b", 3); },
         Caution(OrderSubmission::kBadText, OrderSubmission::kBadTextContent)},
        {"receiver phone of 7 characters", 4,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.receiver.mobilePhone = "0212345"; },
         Caution(OrderSubmission::kCustomerSaveFailed, OrderSubmission::kReceiverSaveFailed)},
        {"known sender with only an invalid phone", 5,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             o.sender.custId = "1001";
             o.sender.mobilePhone = "0212345";
             o.sender.publicPhone = "";
         },
         Caution(OrderSubmission::kCustomerNeeded, OrderSubmission::kSenderIncomplete)},
        {"known receiver without a name", 6,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             o.receiver.custId = "1003";
             o.receiver.name = " ";
         },
         Caution(OrderSubmission::kCustomerNeeded, OrderSubmission::kReceiverIncomplete)},
        {"sender at (0, 0) with a dong code", 7,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.lon = o.sender.lat = 0; },
         Caution(OrderSubmission::kRegionNeeded, OrderSubmission::kSenderRegion)},
        {"receiver without a neighbourhood", 8,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             o.receiver.dongCode = "0";
             o.receiver.dongName.clear();
         },
         Caution(OrderSubmission::kRegionNeeded, OrderSubmission::kReceiverRegion)},
        {"no route", 9, [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { OrderEntry::ClearRoute(o); },
         Caution(OrderSubmission::kRouteNeeded, OrderSubmission::kRouteIncomplete)},
        {"payment cancelled", 10, [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) { v.payment.reset(); },
         ""},
        {"confirmation refused", 12,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) { v.confirm = false; }, ""},
        {"no server time", 13, [](OrderReceipt&, ScriptedView&, SubmissionWorld& w) { w.serverTime = {}; },
         Caution(OrderSubmission::kOrderFailed, OrderSubmission::kNetworkUnstable)},
        {"no invoice for a district without a region code", 17,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.dongCode = "9999910100"; },
         Caution(OrderSubmission::kOrderFailed, OrderSubmission::kNetworkUnstable)},
    };
    const int before = w->Orders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderReceipt order = w->ReadyOrder();
        ScriptedView view;
        w->serverTime = CvOldDateTime(2026, 12, 14, 10, 0, 5);
        c.arrange(order, view, *w);
        const SubmissionResult result = w->submission->Submit(order, clerk, view);
        EXPECT_EQ(result.outcome, SubmissionResult::Outcome::Stopped);
        EXPECT_EQ(result.step, c.step);
        if (c.caution.empty()) {
            EXPECT_TRUE(view.cautions.empty());
        } else {
            EXPECT_EQ(view.cautions, std::vector<std::string>{c.caution});
        }
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(view.focusNote, c.step == 1 && view.noteAnswer == IFSubmissionView::Answer::Yes ? 1 : 0);
        EXPECT_EQ(order.receiptId, 0);
        EXPECT_EQ(order.invoice, kNoInvoice);
    }
    EXPECT_EQ(w->Orders(), before);
    // The customers saved before a later stop stay saved.
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM MobilePhone WHERE MobileNo = '01077778888'"), 1);
}

TEST_P(OrderSubmissionTest, CompanyPaymentsAndTheReceiversDepartmentInTheNote) {
    // The receiver is a member of company 1 (customer 2001), his department and section go into the note.
    OrderReceipt order = w->ReadyOrder();
    order.receiver.custId = "2001";
    ASSERT_TRUE(w->customers->LoadSideFromCustomer(order.receiver, 2001));
    order.receiver.departName = "영업팀";
    order.receiver.sectionName = "본사";
    ScriptedView view;
    view.payment = IFSubmissionView::Payment{PaymentMethod::ReceiverCompany, ""};
    ASSERT_TRUE(w->submission->Submit(order, clerk, view).Stored());
    EXPECT_FALSE(view.offeredSender);
    EXPECT_TRUE(view.offeredReceiver);
    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_EQ(stored.commentRider, "문 앞에 놓아 주세요(영업팀 본사)");
    EXPECT_EQ(stored.payerSide, 1);
    EXPECT_EQ(stored.cash.toTrustPay, stored.cash.totalCost);
    EXPECT_EQ(stored.cash.toTrustPayDate.Format("%Y-%m-%d"), "2026-12-14");
    EXPECT_FALSE(IsTimeSet(stored.cash.fromTrustPayDate));
    EXPECT_EQ(stored.LegData(1).paymentType, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, OrderSubmissionTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

// ----------------------------------------------------------------------------------------- pure rules

TEST(OrderEntryRules, PhoneRulesOfACompleteCustomer) {
    struct Case {
        const char* mobile;
        const char* fixedLine;
        bool complete;
    };
    const Case cases[] = {
        {"010-1234-567", "", true},   // 10 characters: mobile
        {"", "02-123-456", true},     // 8 characters: fixed line
        {"0212345", "", false},       // 7 characters: neither
        {"", "0212345", false},       //
        {"011-234-5678-9", "", true}, // 12 characters, not mobile, so a fixed line
        {" - ", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + " / " + c.fixedLine);
        OrderParty side;
        side.custId = "5";
        side.name = "김";
        side.mobilePhone = c.mobile;
        side.publicPhone = c.fixedLine;
        EXPECT_EQ(OrderEntry::IsCustomerComplete(side), c.complete);
    }
    OrderParty unknown;
    unknown.name = "김";
    unknown.mobilePhone = "01012345678";
    EXPECT_FALSE(OrderEntry::IsCustomerComplete(unknown));
}

TEST(OrderEntryRules, PaymentMethodsRecordTheirFields) {
    OrderReceipt order;
    PathPoint a, b;
    a.lon = a.lat = b.lon = b.lat = 1;
    order.route.AppendPoint(a);
    order.route.AppendPoint(b);
    order.route.Legs()[0].baseCost = 8000;
    order.route.Legs()[0].discountTotal = 500;
    const CvOldDateTime now(2026, 12, 14, 10, 0, 0);

    OrderEntry::RecordPayment(order, PaymentMethod::SenderCompany, "", now);
    EXPECT_EQ(order.cash.fromTrustPay, 7500);
    EXPECT_EQ(order.cash.fromTrustPayDate, now);
    EXPECT_EQ(order.payerSide, 0);
    // A second choice clears the first.
    OrderEntry::RecordPayment(order, PaymentMethod::CashCollect, "", now);
    EXPECT_EQ(order.cash.fromTrustPay, 0);
    EXPECT_FALSE(IsTimeSet(order.cash.fromTrustPayDate));
    EXPECT_EQ(order.legs.at(0).paymentType, 2);
    EXPECT_EQ(order.payerSide, 1);
    OrderEntry::RecordPayment(order, PaymentMethod::Online, " 홍길동 ", now);
    EXPECT_EQ(order.cash.fromOnlinePayName, "홍길동");
    EXPECT_EQ(order.cash.fromOnlinePay, 7500);
    EXPECT_EQ(order.legs.at(0).paymentType, 0);
    OrderEntry::RecordPayment(order, PaymentMethod::CashPrepaid, "", now);
    EXPECT_TRUE(order.cash.fromOnlinePayName.empty());
    EXPECT_EQ(order.legs.at(0).paymentType, 1);
    EXPECT_EQ(order.payerSide, 0);
}

TEST(OrderEntryRules, RiderNoteCarriesACompanyReceiversDepartmentAndSection) {
    struct Case {
        const char* company;
        const char* depart;
        const char* section;
        const char* note;
    };
    const Case cases[] = {{"1", "영업팀", "본사", "조심(영업팀 본사)"},
                          {"1", "영업팀", " ", "조심(영업팀)"},
                          {"1", "", "본사", "조심(본사)"},
                          {"1", "", "", "조심"},
                          {"0", "영업팀", "본사", "조심"}};
    for (const Case& c : cases) {
        OrderParty receiver;
        receiver.companyId = c.company;
        receiver.departName = c.depart;
        receiver.sectionName = c.section;
        EXPECT_EQ(OrderEntry::RiderNote(" 조심 ", receiver), c.note) << c.depart << "/" << c.section;
    }
}

TEST(OrderEntryRules, SwappingTwiceGivesBothSidesBackAndEmptiesTheRoute) {
    OrderReceipt order;
    order.sender.name = "보내는";
    order.sender.dongCode = "1168010500";
    order.sender.departName = "영업팀";
    order.receiver.name = "받는";
    order.receiver.lon = 5;
    PathPoint p;
    order.route.AppendPoint(p);
    order.route.AppendPoint(p);
    const OrderReceipt before = order;
    OrderEntry::SwapSides(order);
    EXPECT_EQ(order.sender.name, "받는");
    EXPECT_EQ(order.receiver.departName, "영업팀");
    EXPECT_EQ(order.route.PointCount(), 0u);
    OrderEntry::SwapSides(order);
    EXPECT_EQ(order.sender.name, before.sender.name);
    EXPECT_EQ(order.sender.dongCode, before.sender.dongCode);
    EXPECT_EQ(order.sender.departName, before.sender.departName);
    EXPECT_EQ(order.receiver.lon, before.receiver.lon);
}

TEST(OrderEntryRules, SameNeighbourhoodKeepsTheRouteAnotherEmptiesIt) {
    OrderReceipt order;
    DongRecord dong;
    dong.DongCode = "1168010500";
    dong.DongName = "삼성동";
    dong.lon = dong.lat = 1;
    EXPECT_TRUE(OrderEntry::TakeNeighbourhood(order, true, dong));
    PathPoint p;
    order.route.AppendPoint(p);
    order.route.AppendPoint(p);
    EXPECT_FALSE(OrderEntry::TakeNeighbourhood(order, true, dong));
    EXPECT_EQ(order.route.PointCount(), 2u);
    dong.DongCode = "1168010600";
    EXPECT_TRUE(OrderEntry::TakeNeighbourhood(order, true, dong));
    EXPECT_EQ(order.route.PointCount(), 0u);
    EXPECT_EQ(order.sender.dongName, "삼성동");
}

TEST(OrderEntryRules, SummaryShowsUnsetTimesAsUndecided) {
    OrderReceipt order;
    order.sender.dongName = "삼성동";
    order.receiver.dongName = "명동";
    PathPoint p;
    order.route.AppendPoint(p);
    order.route.AppendPoint(p);
    order.route.Legs()[0].vehicleType = 2;
    auto lines = OrderEntry::SummaryLines(order);
    EXPECT_EQ(lines[0], "배송지\t\t: 삼성동 ▶ 명동");
    EXPECT_EQ(lines[1], "예상출발  : 미정");
    EXPECT_EQ(lines[2], "예상도착  : 미정");
    EXPECT_EQ(lines[4], "배송수단  : 밴");
    order.route.Legs()[0].rsptFromTime = CvOldDateTime(2026, 12, 14, 13, 5, 0);
    order.route.Legs()[0].rsptToTime = CvOldDateTime(2026, 12, 15, 14, 35, 0);
    order.route.Legs()[0].vehicleType = 7;
    lines = OrderEntry::SummaryLines(order);
    EXPECT_EQ(lines[1],
              "예상출발  : 2026-12-14 " + TimeFormats::LocaleClock(order.route.Legs()[0].rsptFromTime));
    EXPECT_EQ(lines[3], "예상소요  : 1일 01시간 30분");
    EXPECT_EQ(lines[4], "배송수단  : ");
}

} // namespace
