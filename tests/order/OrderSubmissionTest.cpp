// Submitting an order on the demo world: every stop of the steps, the payment, the confirmation, the stored
// and read-back order, and texts that mean something to SQL stored verbatim, on every available engine.
#include "SubmissionWorld.h"

#include "FavoriteCustomerAddr.h"
#include "PhoneText.h"
#include "TimeFormats.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Stands in for the order entry window: answers from its fields, records what it was told.
struct ScriptedView : IFSubmissionView {
    // With these defaults an untouched view lets a ready order through: a non-empty note, No when
    // asked about an empty note, cash prepaid with no remitter, and the confirmation accepted.
    std::string note = "문 앞에 놓아 주세요";
    // Read only through AskNote, so it matters only in the cases whose note is blank.
    Answer noteAnswer = Answer::No;
    // An empty optional stands for a cancelled payment choice; the "payment cancelled" case resets
    // it to stop at step 10.
    std::optional<Payment> payment = Payment{PaymentMethod::CashPrepaid, ""};
    bool confirm = true;
    // Run inside Confirm before the answer is returned, while Submit is paused; tests use it to
    // call Submit again or to arm a statement fault.
    std::function<void()> duringConfirm;

    std::vector<std::string> cautions; // main instruction + "|" + content
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    // Counts of how often each callback ran; only focusNote and routeChanged are checked below.
    int copies = 0, focusNote = 0, reloads = 0, routeChanged = 0;
    // Which company payments the submission offered, as passed to ChoosePayment; the company tests
    // check these against the clerk's membership.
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
    // Records the offer and returns the scripted choice unchanged, even a company payment that was
    // not offered, so the submission itself must refuse it.
    std::optional<Payment> ChoosePayment(const OrderReceipt&, bool sender, bool receiver) override {
        offeredSender = sender;
        offeredReceiver = receiver;
        return payment;
    }
    void RouteChanged() override { ++routeChanged; }
    // The confirmation question joins the note questions, so the last recorded question can be
    // compared with kConfirm.
    bool Confirm(const std::string& question) override {
        questions.push_back(question);
        if (duringConfirm) {
            duringConfirm();
        }
        return confirm;
    }
    void Message(const std::string& text) override { messages.push_back(text); }
    void Accepted(const std::string& invoice) override { acceptedInvoice = invoice; }
};

// Builds the same "main|content" text ScriptedView::Caution records, so an expected caution
// compares as one string.
std::string Caution(const std::string& main, const std::string& content) {
    return std::string(main) + "|" + content;
}

// Runs once per engine from AvailableEngines; SetUp builds a fresh SubmissionWorld for each test.
class OrderSubmissionTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { w = std::make_unique<SubmissionWorld>(GetParam()); }
    std::unique_ptr<SubmissionWorld> w;
    // The default ordering clerk is customer 1001 and not a company member, like the "private
    // customer" case below.
    OrderClerk clerk{"1001", "김민준", false};
};

TEST_P(OrderSubmissionTest, StoresTheOrderReadsItBackAndNeverStoresItTwice) {
    OrderReceipt order = w->ReadyOrder();
    const OrderParty sender = order.sender;
    const OrderParty receiver = order.receiver;
    ScriptedView view;
    const int before = w->Orders();
    // A second click while the confirmation is open is ignored.
    SubmissionResult inner;
    // Submit re-entered from inside the open confirmation stands for a second click; that inner
    // call must be Ignored and store nothing.
    view.duringConfirm = [&] { inner = w->submission->Submit(order, clerk, view); };

    const SubmissionResult result = w->submission->Submit(order, clerk, view);
    ASSERT_TRUE(result.Stored()) << "stopped at " << result.step;
    EXPECT_EQ(inner.outcome, SubmissionResult::Outcome::Ignored);
    EXPECT_TRUE(view.cautions.empty());
    EXPECT_EQ(view.messages, std::vector<std::string>{OrderSubmission::kAccepted});
    EXPECT_EQ(view.questions.back(), OrderSubmission::kConfirm);
    // The route-change callback fires exactly once during a successful submission.
    EXPECT_EQ(view.routeChanged, 1);
    EXPECT_EQ(w->Orders(), before + 1);
    ASSERT_NE(order.receiptId, 0);
    EXPECT_EQ(view.acceptedInvoice, order.invoice);
    // The ready order's sender and receiver ends give this 8-character invoice prefix.
    EXPECT_EQ(order.invoice.substr(0, 8), "SGN-SJG-");

    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_EQ(stored.sender.custId, "1001"); // the demo customer was found, not made again
    EXPECT_NE(stored.receiver.custId, "0");  // the receiver became a customer
    EXPECT_EQ(stored.receiver.mobilePhone, "01077778888");
    // Both stored clerk names carry the suffix "고)" after the clerk's name, while the stored clerk
    // id is "0".
    EXPECT_EQ(stored.orderClerkName, "김민준고)");
    EXPECT_EQ(stored.lastModifiedClerkName, "김민준고)");
    EXPECT_EQ(stored.orderClerkId, "0");
    // The mini-receipt flag and its customer come from the ordering clerk 1001.
    EXPECT_EQ(stored.isReceiptMini, 1);
    EXPECT_EQ(stored.miniReceiptCustId, "1001");
    EXPECT_EQ(stored.commentRider, "문 앞에 놓아 주세요");
    // Payer side 0 and paymentType 1 on every leg are what CashPrepaid records, as the
    // RecordPayment rules test shows.
    EXPECT_EQ(stored.payerSide, 0);
    ASSERT_EQ(stored.LegCount(), order.route.Legs().size());
    // LegData is numbered from 1 up to LegCount, while Legs() is indexed from 0.
    for (int32_t k = 1; k <= stored.LegCount(); ++k) {
        EXPECT_EQ(stored.LegData(k).paymentType, 1);
    }
    // The stored total equals what the page computes from the in-memory route, and a zero fare
    // would make that check empty.
    EXPECT_EQ(stored.cash.totalCost, OrderEntry::TotalFare(order.route));
    EXPECT_GT(stored.cash.totalCost, 0);
    EXPECT_EQ(stored.route.Point(0).dongCode, SubmissionWorld::kSamseong);
    // The route's ends took the sides' places.
    EXPECT_EQ(stored.sender.lon, sender.lon);
    EXPECT_EQ(stored.sender.lat, sender.lat);
    EXPECT_EQ(stored.receiver.lon, receiver.lon);
    EXPECT_EQ(stored.receiver.lat, receiver.lat);
    EXPECT_EQ(stored.route.Legs().front().from.lon, sender.lon);

    // The receiver is one of the sender's destinations now.
    std::vector<FavoriteCustomerAddr> destinations;
    {
        // The favourite lookup runs inside a unit of work on the common session that ends before
        // the assertions.
        DbUnitOfWork unit(w->sessions->CommonSession(), false);
        // Keyed by the sender's customer 1001 and the receiver's newly made customer id, turned
        // into an integer from its stored text.
        ASSERT_TRUE(FavoriteCustomerAddrStatements::Get(w->sessions->CommonSession(), 1001,
                                                        TextToInt(stored.receiver.custId), destinations));
    }
    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_EQ(destinations[0].ExtraAddr, stored.receiver.extraAddr);
    EXPECT_EQ(destinations[0].DongCode, stored.receiver.dongCode);

    // Stored orders are not submitted again.
    EXPECT_EQ(w->submission->Submit(order, clerk, view).outcome, SubmissionResult::Outcome::Ignored);
    EXPECT_EQ(w->Orders(), before + 1);
}

TEST_P(OrderSubmissionTest, TypedAndChosenCustomersStoreTheSameFare) {
    // The sender 김민준 (customer 1001, discount rates) and the receiver 이정훈 (member of company 1, company
    // discount), typed by name and mobile or chosen as customers before the quote.
    auto typeReceiver = [](OrderReceipt& o) {
        o.receiver.name = "이정훈";
        o.receiver.mobilePhone = "010-3025-2001";
    };
    // Same typed receiver, but both sides are then loaded from customers 1001 and 2001 before the
    // quote, so the fare sees full customer records.
    auto choose = [&](OrderReceipt& o) {
        typeReceiver(o);
        ASSERT_TRUE(w->customers->LoadSideFromCustomer(o.sender, 1001));
        ASSERT_TRUE(w->customers->LoadSideFromCustomer(o.receiver, 2001));
    };
    struct Placed {
        OrderReceipt stored;
        int64_t shownTotal = 0;
    };
    // Places one order to Busan Jungang with the hook run before the quote, pays with the given
    // method and remitter, and returns the stored order with the total as the page shows it.
    auto place = [&](const std::function<void(OrderReceipt&)>& beforeQuote, PaymentMethod method) {
        OrderReceipt order = w->ReadyOrder(SubmissionWorld::kBusanJungang, 0, beforeQuote);
        ScriptedView view;
        view.payment = IFSubmissionView::Payment{method, "김민준"};
        const SubmissionResult result = w->submission->Submit(order, clerk, view);
        EXPECT_TRUE(result.Stored()) << "stopped at " << result.step;
        return Placed{w->Stored(order.receiptId), OrderEntry::TotalFare(order.route)};
    };
    // Each payment method is placed twice, typed and chosen, and the two must agree on totals,
    // online amount and every leg's base and discount.
    for (PaymentMethod method : {PaymentMethod::CashPrepaid, PaymentMethod::Online}) {
        const Placed typed = place(typeReceiver, method);
        const Placed chosen = place(choose, method);
        EXPECT_EQ(typed.stored.sender.custId, "1001");
        // Even the typed receiver resolves to the existing customer 2001 by name and mobile, so
        // typing does not make a duplicate customer.
        EXPECT_EQ(typed.stored.receiver.custId, "2001");
        EXPECT_EQ(typed.stored.cash.totalCost, chosen.stored.cash.totalCost);
        EXPECT_EQ(typed.stored.cash.fromOnlinePay, chosen.stored.cash.fromOnlinePay);
        EXPECT_EQ(typed.shownTotal, chosen.shownTotal);
        ASSERT_EQ(typed.stored.route.Legs().size(), chosen.stored.route.Legs().size());
        int64_t discounts = 0;
        for (size_t k = 0; k < typed.stored.route.Legs().size(); ++k) {
            const PathLeg& a = typed.stored.route.Legs()[k];
            const PathLeg& b = chosen.stored.route.Legs()[k];
            EXPECT_EQ(a.baseCost, b.baseCost) << k;
            EXPECT_EQ(a.discountTotal, b.discountTotal) << k;
            discounts += a.discountTotal;
        }
        // A positive discount sum proves the customer discounts were applied, so equal totals
        // cannot just mean both were left undiscounted.
        EXPECT_GT(discounts, 0); // the customers' discounts reached the stored legs
    }
}

TEST_P(OrderSubmissionTest, TheTotalShownIsTheTotalStoredWithSurcharges) {
    // Large goods (a goods extra) ordered by day, late at night and early in the morning (night extras).
    const CvOldDateTime moments[] = {CvOldDateTime(2026, 12, 14, 10, 0, 0),
                                     CvOldDateTime(2026, 12, 14, 23, 30, 0),
                                     CvOldDateTime(2026, 12, 15, 2, 0, 0)};
    // Summed over all six orders; only the total is required to be positive, not each order's
    // extras.
    int64_t extras = 0;
    for (const CvOldDateTime& moment : moments) {
        // Each moment is tried against a near and a far destination, six orders in all, with the
        // clock set before the order is made ready.
        for (const char* to : {SubmissionWorld::kMyeongdong, SubmissionWorld::kBusanJungang}) {
            SCOPED_TRACE(moment.Format("%Y-%m-%d %H:%M") + " " + to);
            w->clock.Set(moment);
            OrderReceipt order = w->ReadyOrder(to, 0, [](OrderReceipt& o) {
                // Every dimension 90, weight 40 and two pieces, to fall into the large-goods extra
                // the comment above describes.
                o.goods.width = o.goods.height = o.goods.depth = 90;
                o.goods.weight = 40;
                o.goods.goodCount = 2;
            });
            ScriptedView view;
            view.payment = IFSubmissionView::Payment{PaymentMethod::Online, "김민준"};
            ASSERT_TRUE(w->submission->Submit(order, clerk, view).Stored());
            const OrderReceipt stored = w->Stored(order.receiptId);
            int64_t legs = 0;
            for (const PathLeg& leg : stored.route.Legs()) {
                // Summed in int64_t so base plus extras cannot overflow while adding; the stored
                // total must equal the sum of base + extras − discount over every leg.
                legs += int64_t{leg.baseCost} + leg.extraCostTotal - leg.discountTotal;
                extras += leg.extraCostTotal;
            }
            EXPECT_EQ(stored.cash.totalCost, legs);
            // Three views of one fare must agree: the in-memory route, the stored route and the
            // stored total.
            EXPECT_EQ(OrderEntry::TotalFare(order.route), stored.cash.totalCost); // what the page shows
            EXPECT_EQ(OrderEntry::TotalFare(stored.route), stored.cash.totalCost);
            // An online payment puts the whole total into fromOnlinePay.
            EXPECT_EQ(stored.cash.fromOnlinePay, stored.cash.totalCost);
        }
    }
    EXPECT_GT(extras, 0);
}

TEST_P(OrderSubmissionTest, AnOrderStoredButNotReadBackIsToldByItsInvoiceAndNeverSentAgain) {
    OrderReceipt order = w->ReadyOrder();
    ScriptedView view;
    // The fault is armed during confirmation, so the insert still goes through and only the
    // read-back SELECT on ReceiptMain fails.
    view.duringConfirm = [&] {
        w->sessions->WorkSession().SetStatementFault([](std::string_view sql) {
            return sql.find("SELECT * FROM ReceiptMain ") != std::string_view::npos;
        });
    };
    const int before = w->Orders();
    const SubmissionResult result = w->submission->Submit(order, clerk, view);
    // Cleared before Orders and later Submit calls, which would otherwise hit the same fault.
    w->sessions->WorkSession().SetStatementFault({});
    // The read-back is step 18; the order counts as stored and has its receipt id and invoice all
    // the same.
    EXPECT_EQ(result.step, 18);
    EXPECT_EQ(w->Orders(), before + 1);
    ASSERT_NE(order.receiptId, 0);
    EXPECT_NE(order.invoice, kNoInvoice);
    // The single message names the invoice, so the stored order can still be found although it
    // could not be read back.
    EXPECT_EQ(view.messages, std::vector<std::string>{OrderSubmission::StoredNotReadBack(order.invoice)});
    EXPECT_EQ(view.acceptedInvoice, order.invoice);
    // A stored order that was not read back is still Ignored on a new submit, so no second copy is
    // stored.
    EXPECT_EQ(w->submission->Submit(order, clerk, view).outcome, SubmissionResult::Outcome::Ignored);
    EXPECT_EQ(w->Orders(), before + 1);
}

TEST_P(OrderSubmissionTest, AnotherPersonTypedOverALoadedCustomerLeavesThatCustomerAlone) {
    // "나" pressed on the receiver's side by mistake, then the real receiver typed over it.
    OrderReceipt order = w->ReadyOrder();
    // The receiver side is loaded as customer 1001, the sender's own customer, the mistaken press
    // the comment above describes.
    ASSERT_TRUE(w->customers->LoadSideFromCustomer(order.receiver, 1001));
    SideFields typed = OrderEntry::FieldsOf(order.receiver);
    typed.name = "박지호";
    typed.mobile = "010-7777-8888";
    // Typing a different name and mobile over a loaded side detaches it, so its custId falls back
    // to "0" and the loaded customer is not edited.
    OrderEntry::CopySideFields(order.receiver, typed, *w->customers, w->sessions->WorkSession());
    EXPECT_EQ(order.receiver.custId, "0");
    ScriptedView view;
    ASSERT_TRUE(w->submission->Submit(order, clerk, view).Stored());
    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_NE(stored.receiver.custId, "1001");
    EXPECT_EQ(stored.receiver.name, "박지호");
    // Customer 1001 keeps his name and his digits-only mobile after the receiver became a new
    // customer.
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM Customer WHERE CustID = 1001 AND CustName = '김민준'"), 1);
    EXPECT_EQ(
        w->Count(Catalog::KCommon, "FROM MobilePhone WHERE CustSID = 1001 AND MobileNo = '01020251001'"), 1);

    // An edit of the loaded customer's own phone is still written back.
    OrderParty own;
    ASSERT_TRUE(w->customers->LoadSideFromCustomer(own, 1002));
    SideFields edited = OrderEntry::FieldsOf(own);
    edited.mobile = "010-2025-9002";
    // Keeping the name and changing only the mobile keeps the side as customer 1002, and the new
    // number is written to that customer, digits only.
    OrderEntry::CopySideFields(own, edited, *w->customers, w->sessions->WorkSession());
    EXPECT_EQ(own.custId, "1002");
    EXPECT_EQ(
        w->Count(Catalog::KCommon, "FROM MobilePhone WHERE CustSID = 1002 AND MobileNo = '01020259002'"), 1);
}

TEST_P(OrderSubmissionTest, TextsAreStoredVerbatim) {
    // Quotes, a backslash, an SQL comment and statement and Korean text must come back byte for
    // byte.
    const std::string odd = "O'Brien \"quoted\" back\\slash -- ; DROP TABLE ReceiptMain; 한글";
    const std::string longText = std::string(500, 'x');
    OrderReceipt order = w->ReadyOrder();
    order.sender.extraAddr = odd;
    order.receiver.extraAddr = longText;
    order.receiver.name = "O'Brien--;\\";
    order.sender.jibunMain = "12";
    ScriptedView view;
    // A note longer than 500 characters with a CRLF and a second line is stored unchanged.
    view.note = odd + longText + "\r\n둘째 줄";
    // The remitter's surrounding spaces are trimmed when stored, while the inner quote, backslash
    // and dashes are kept.
    view.payment = IFSubmissionView::Payment{PaymentMethod::Online, "  홍길동's \\ -- ;  "};
    ASSERT_TRUE(w->submission->Submit(order, clerk, view).Stored());
    const OrderReceipt stored = w->Stored(order.receiptId);
    EXPECT_EQ(stored.sender.extraAddr, odd);
    EXPECT_EQ(stored.receiver.extraAddr, longText);
    EXPECT_EQ(stored.receiver.name, "O'Brien--;\\");
    EXPECT_EQ(stored.commentRider, odd + longText + "\r\n둘째 줄");
    EXPECT_EQ(stored.cash.fromOnlinePayName, "홍길동's \\ -- ;");
    EXPECT_EQ(stored.cash.fromOnlinePay, stored.cash.totalCost);
}

TEST_P(OrderSubmissionTest, EveryStopTellsItsMessageAndStoresNothing) {
    // One stop: a label, the step Submit must stop at, a change applied to a fresh ready order,
    // and the single caution expected.
    struct Case {
        const char* what;
        int step;
        std::function<void(OrderReceipt&, ScriptedView&, SubmissionWorld&)> arrange;
        std::string caution; // "" when the stop tells nothing
    };
    // The steps seen here: 1 note, 2 text and goods checks, 3 and 4 saving sender and receiver, 5
    // and 6 completeness of known customers, 7 and 8 regions, 9 route, 10 payment, 12
    // confirmation, 13 server time, 17 invoice.
    const std::vector<Case> cases = {
        {"empty note, Yes: back to the note", 1,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) {
             // A note of only spaces counts as empty; answering Yes sends the focus back to the
             // note.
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
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("보내는 고객 이름"))},
        {"note with a NUL byte", 2,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) { v.note = std::string("a\0b", 3); },
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("주문 참고사항"))},
        {"receiver name that is not UTF-8", 2,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.receiver.name = "박\xff\xfe"; },
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("받는 고객 이름"))},
        {"sender address with an escape", 2,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.extraAddr = "101\x1b[2J"; },
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("보내는 세부주소"))},
        {"note with a backspace", 2,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) { v.note = "a\bb"; },
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("주문 참고사항"))},
        {"remitter with a tab", 10,
         [](OrderReceipt&, ScriptedView& v, SubmissionWorld&) {
             // A tab in the remitter is refused at the payment step (10), not with the other text
             // checks at step 2.
             v.payment = IFSubmissionView::Payment{PaymentMethod::Online, "김\t민준"};
         },
         Caution(OrderSubmission::kBadText, OrderSubmission::BadTextContent("온라인 송금인"))},
        {"goods beyond their bounds", 2,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.goods.goodCount = 100000; },
         Caution(OrderSubmission::kGoodsRefused, OrderSubmission::GoodsBeyond("수량", 9999))},
        {"receiver phone of 7 characters", 4,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.receiver.mobilePhone = "0212345"; },
         Caution(OrderSubmission::kCustomerSaveFailed, OrderSubmission::kReceiverSaveFailed)},
        {"known sender with only an invalid phone", 5,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             // A known customer with only a 7-character mobile and no fixed line fails
             // IsCustomerComplete.
             o.sender.custId = "1001";
             o.sender.mobilePhone = "0212345";
             o.sender.publicPhone = "";
         },
         Caution(OrderSubmission::kCustomerNeeded, OrderSubmission::kSenderIncomplete)},
        {"known receiver without a name", 6,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             // A name of one space counts as missing.
             o.receiver.custId = "1003";
             o.receiver.name = " ";
         },
         Caution(OrderSubmission::kCustomerNeeded, OrderSubmission::kReceiverIncomplete)},
        {"sender at (0, 0) with a dong code", 7,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) { o.sender.lon = o.sender.lat = 0; },
         Caution(OrderSubmission::kRegionNeeded, OrderSubmission::kSenderRegion)},
        {"receiver without a neighbourhood", 8,
         [](OrderReceipt& o, ScriptedView&, SubmissionWorld&) {
             // A dong code of "0" together with an empty dong name means no neighbourhood.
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
        // Reset on every case because the "no server time" case clears it on the shared world.
        w->serverTime = CvOldDateTime(2026, 12, 14, 10, 0, 5);
        c.arrange(order, view, *w);
        const SubmissionResult result = w->submission->Submit(order, clerk, view);
        // Every case must stop with no caution other than the expected one; a refusal with no
        // caution stays silent.
        EXPECT_EQ(result.outcome, SubmissionResult::Outcome::Stopped);
        EXPECT_EQ(result.step, c.step);
        if (c.caution.empty()) {
            EXPECT_TRUE(view.cautions.empty());
        } else {
            EXPECT_EQ(view.cautions, std::vector<std::string>{c.caution});
        }
        // No stop posts a message; messages come only after an order is stored.
        EXPECT_TRUE(view.messages.empty());
        // The focus goes back to the note only when the note was empty and the answer was Yes.
        EXPECT_EQ(view.focusNote, c.step == 1 && view.noteAnswer == IFSubmissionView::Answer::Yes ? 1 : 0);
        // A stopped submission leaves the receipt id at 0 and the invoice at kNoInvoice, so the
        // same order could be sent again.
        EXPECT_EQ(order.receiptId, 0);
        EXPECT_EQ(order.invoice, kNoInvoice);
    }
    // No case stores an order, yet customers saved before a later stop remain, as the phone count
    // below shows.
    EXPECT_EQ(w->Orders(), before);
    // The customers saved before a later stop stay saved.
    EXPECT_EQ(w->Count(Catalog::KCommon, "FROM MobilePhone WHERE MobileNo = '01077778888'"), 1);
}

TEST_P(OrderSubmissionTest, CompanyPaymentsAndTheReceiversDepartmentInTheNote) {
    // The receiver is a member of company 1 (customer 2001), his department and section go into the note.
    OrderReceipt order = w->ReadyOrder();
    // The receiver is set to 2001 and then fully loaded from that customer before the department
    // and section are typed over it.
    order.receiver.custId = "2001";
    ASSERT_TRUE(w->customers->LoadSideFromCustomer(order.receiver, 2001));
    order.receiver.departName = "영업팀";
    order.receiver.sectionName = "본사";
    ScriptedView view;
    view.payment = IFSubmissionView::Payment{PaymentMethod::ReceiverCompany, ""};
    // A member of 한빛물산, of the same company group as the receiver's 한빛전자.
    const OrderClerk member{"2003", "최영호", true, 2, 1};
    ASSERT_TRUE(w->submission->Submit(order, member, view).Stored());
    // Only receiver-side company billing is offered, because the sender is private customer 1001.
    EXPECT_FALSE(view.offeredSender);
    EXPECT_TRUE(view.offeredReceiver);
    const OrderReceipt stored = w->Stored(order.receiptId);
    // The receiver's department and section go into the note in parentheses, separated by a space.
    EXPECT_EQ(stored.commentRider, "문 앞에 놓아 주세요(영업팀 본사)");
    // Receiver-company billing records payer side 1, puts the whole total into toTrustPay dated
    // the submission day and leaves the sender's trust date unset.
    EXPECT_EQ(stored.payerSide, 1);
    EXPECT_EQ(stored.cash.toTrustPay, stored.cash.totalCost);
    EXPECT_EQ(stored.cash.toTrustPayDate.Format("%Y-%m-%d"), "2026-12-14");
    EXPECT_FALSE(IsTimeSet(stored.cash.fromTrustPayDate));
    // Company billing records paymentType 0 on the leg.
    EXPECT_EQ(stored.LegData(1).paymentType, 0);
}

TEST_P(OrderSubmissionTest, OnlyMembersOfTheCompanyOrItsGroupMayBillIt) {
    // The sender typed as 이정훈, a member of 한빛전자 (company 1, group 1).
    auto senderMember = [](OrderReceipt& o) {
        o.sender.name = "이정훈";
        o.sender.mobilePhone = "010-3025-2001";
    };
    struct Case {
        const char* who;
        OrderClerk clerk;
        bool may;
    };
    // Clerk fields are id, name, member flag, company and group; the sender's company is 1 in
    // group 1, so only a match on company or group may bill it.
    const Case cases[] = {
        {"private customer", {"1001", "김민준", false, 0, 0}, false},
        {"member of another group", {"2005", "서지훈", true, 4, 2}, false},
        {"member of the same company", {"2002", "박수진", true, 1, 1}, true},
        {"member of the same group", {"2004", "정미경", true, 3, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        OrderReceipt order = w->ReadyOrder(SubmissionWorld::kMyeongdong, 0, senderMember);
        ScriptedView view;
        view.payment = IFSubmissionView::Payment{PaymentMethod::SenderCompany, ""};
        const int before = w->Orders();
        const SubmissionResult result = w->submission->Submit(order, c.clerk, view);
        // Sender-company billing is offered only to those allowed; the others are refused at
        // payment step 10 with kSenderCompanyRefused and nothing is stored.
        EXPECT_EQ(view.offeredSender, c.may);
        EXPECT_FALSE(view.offeredReceiver);
        if (c.may) {
            ASSERT_TRUE(result.Stored()) << result.step;
            EXPECT_EQ(w->Stored(order.receiptId).cash.fromTrustPay,
                      w->Stored(order.receiptId).cash.totalCost);
        } else {
            EXPECT_EQ(result.step, 10);
            EXPECT_EQ(view.cautions,
                      std::vector<std::string>{
                          Caution(OrderSubmission::kCompanyRefused, OrderSubmission::kSenderCompanyRefused)});
            EXPECT_EQ(w->Orders(), before);
        }
    }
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
    // Hyphens and spaces don't count: per these cases 10 digits pass as a mobile, 8 as a fixed
    // line, 7 as neither, and 12 digits in the mobile field still pass as a fixed line.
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
    // A name and a valid mobile are not enough without a customer id.
    OrderParty unknown;
    unknown.name = "김";
    unknown.mobilePhone = "01012345678";
    EXPECT_FALSE(OrderEntry::IsCustomerComplete(unknown));
}

TEST(OrderEntryRules, PaymentMethodsRecordTheirFields) {
    // Two points make one leg with base 8000 and discount 500, so every method records a fare of
    // 7500.
    OrderReceipt order;
    PathPoint a, b;
    a.lon = a.lat = b.lon = b.lat = 1;
    order.route.AppendPoint(a);
    order.route.AppendPoint(b);
    order.route.Legs()[0].baseCost = 8000;
    order.route.Legs()[0].discountTotal = 500;
    const CvOldDateTime now(2026, 12, 14, 10, 0, 0);

    // Sender-company billing puts the 7500 into fromTrustPay with the given time and keeps payer
    // side 0.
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
    // The remitter is trimmed, and the online amount is the same 7500 fare.
    OrderEntry::RecordPayment(order, PaymentMethod::Online, " 홍길동 ", now);
    EXPECT_EQ(order.cash.fromOnlinePayName, "홍길동");
    EXPECT_EQ(order.cash.fromOnlinePay, 7500);
    EXPECT_EQ(order.legs.at(0).paymentType, 0);
    OrderEntry::RecordPayment(order, PaymentMethod::CashPrepaid, "", now);
    EXPECT_TRUE(order.cash.fromOnlinePayName.empty());
    EXPECT_EQ(order.legs.at(0).paymentType, 1);
    EXPECT_EQ(order.payerSide, 0);
}

TEST(OrderEntryRules, FaresBeyondWhatAnOrderStoresAreRefusedNotClamped) {
    // Builds one start point and then one leg per base cost, each with the same discount, every
    // point at (1, 1).
    auto route = [](std::vector<int32_t> bases, int32_t discount = 0) {
        TransPath r;
        PathPoint p;
        p.lon = p.lat = 1;
        r.AppendPoint(p);
        for (int32_t base : bases) {
            r.AppendPoint(p);
            r.Legs().back().baseCost = base;
            r.Legs().back().discountTotal = discount;
        }
        return r;
    };
    // 7100 + 12000 + 8300 = 27400 fits easily.
    EXPECT_TRUE(RouteQuoter::FitsStoredAmounts(route({7100, 12000, 8300})));
    EXPECT_FALSE(RouteQuoter::FitsStoredAmounts(route({INT32_MAX}))); // where the fare steps stop counting
    // Two legs of 1,200,000,000 make 2,400,000,000, beyond INT32_MAX (2,147,483,647), so the route
    // is refused and not clamped.
    EXPECT_FALSE(RouteQuoter::FitsStoredAmounts(route({1'200'000'000, 1'200'000'000})));
    // With 300,000,000 off each leg the net is 2 × 900,000,000 = 1,800,000,000, which fits, so the
    // check is on the total after discounts.
    EXPECT_TRUE(RouteQuoter::FitsStoredAmounts(route({1'200'000'000, 1'200'000'000}, 300'000'000)));
    // The goods bounds, field by field.
    OrderGoods goods;
    goods.goodCount = 1;
    EXPECT_FALSE(OrderEntry::GoodsOutOfBounds(goods).has_value());
    goods.goodCount = 100000;
    int32_t value = 0;
    // The optional out-parameter receives the offending value; the field is named "quantity" here,
    // while the submission's caution shows "수량" with the bound 9999.
    const auto bound = OrderEntry::GoodsOutOfBounds(goods, &value);
    ASSERT_TRUE(bound.has_value());
    EXPECT_STREQ(bound->field, "quantity");
    EXPECT_EQ(value, 100000);
    goods.goodCount = 1;
    // Quantity is set back in range first, so the negative width is the only field out of bounds.
    goods.width = -1;
    EXPECT_STREQ(OrderEntry::GoodsOutOfBounds(goods)->field, "width");
}

TEST(OrderEntryRules, RiderNoteCarriesACompanyReceiversDepartmentAndSection) {
    struct Case {
        const char* company;
        const char* depart;
        const char* section;
        const char* note;
    };
    // The note is trimmed; only a company customer gets the department and section, a blank part
    // is dropped, and company "0" gets nothing added.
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
    // A swap exchanges whole sides, department included, and empties the route; the second swap
    // restores every side field checked.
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
    // The true flag targets the sender; taking a neighbourhood on a fresh order reports a change.
    EXPECT_TRUE(OrderEntry::TakeNeighbourhood(order, true, dong));
    PathPoint p;
    order.route.AppendPoint(p);
    order.route.AppendPoint(p);
    // The same dong code again is no change and keeps the two route points; a different code
    // reports a change and empties the route.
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
    // Vehicle type 2 is shown as "밴"; type 7 below is shown as empty text.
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
    // The date part is fixed while the clock part follows the locale format from TimeFormats.
    EXPECT_EQ(lines[1],
              "예상출발  : 2026-12-14 " + TimeFormats::LocaleClock(order.route.Legs()[0].rsptFromTime));
    // 13:05 to 14:35 the next day gives 1 day, 1 hour and 30 minutes.
    EXPECT_EQ(lines[3], "예상소요  : 1일 01시간 30분");
    EXPECT_EQ(lines[4], "배송수단  : ");
}

} // namespace
