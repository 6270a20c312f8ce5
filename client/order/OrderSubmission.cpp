#include "OrderSubmission.h"

#include "CustomerLookup.h"
#include "IFClock.h"
#include "ReceiptStore.h"
#include "RouteQuoter.h"

#include <utility>

OrderSubmission::OrderSubmission(CustomerLookup& customers, RouteQuoter& quoter, ReceiptStore& store,
                                 const IFClock& clock, ServerTime serverTime)
    : m_customers(customers), m_quoter(quoter), m_store(store), m_clock(clock),
      m_serverTime(std::move(serverTime)) {}

SubmissionResult OrderSubmission::Submit(OrderReceipt& order, const OrderClerk& clerk,
                                         IFSubmissionView& view) {
    // The questions run event loops; a second click meanwhile must not start a second save.
    if (m_running || order.receiptId != 0) {
        return {SubmissionResult::Outcome::Ignored, 0};
    }
    m_running = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_running};
    return Run(order, clerk, view);
}

SubmissionResult OrderSubmission::Run(OrderReceipt& order, const OrderClerk& clerk, IFSubmissionView& view) {
    auto stop = [](int step) { return SubmissionResult{SubmissionResult::Outcome::Stopped, step}; };

    // 1. The note.
    const std::string note = Trimmed(view.NoteText());
    if (note.empty()) {
        switch (view.AskNote(kAskNote)) {
        case IFSubmissionView::Answer::Yes:
            view.FocusNote();
            return stop(1);
        case IFSubmissionView::Answer::Cancel:
            return stop(1);
        case IFSubmissionView::Answer::No:
            break;
        }
    }
    // 2. The pages into the order.
    view.CopyPagesIntoOrder();
    // A text that cannot be stored as typed is refused rather than cut short or changed.
    if (const auto bad = OrderEntry::BadText(order, note)) {
        view.Caution(kBadText, BadTextContent(bad->label));
        return stop(2);
    }
    if (const auto bound = OrderEntry::GoodsOutOfBounds(order.goods)) {
        view.Caution(kGoodsRefused, GoodsBeyond(bound->label, bound->largest));
        return stop(2);
    }
    // 3, 4. Both sides as customers.
    const bool senderSaved = m_customers.SaveSideCustomer(order.sender, OrderEntry::EntryOf(order.sender));
    if (!senderSaved) {
        view.Caution(kCustomerSaveFailed, kSenderSaveFailed);
        return stop(3);
    }
    const bool receiverSaved =
        m_customers.SaveSideCustomer(order.receiver, OrderEntry::EntryOf(order.receiver));
    view.ReloadPages();
    if (!receiverSaved) {
        view.Caution(kCustomerSaveFailed, kReceiverSaveFailed);
        return stop(4);
    }
    // 5, 6. Complete customers.
    if (!OrderEntry::IsCustomerComplete(order.sender)) {
        view.Caution(kCustomerNeeded, kSenderIncomplete);
        return stop(5);
    }
    if (!OrderEntry::IsCustomerComplete(order.receiver)) {
        view.Caution(kCustomerNeeded, kReceiverIncomplete);
        return stop(6);
    }
    // 7, 8. Complete regions.
    if (!OrderEntry::IsRegionComplete(order.sender)) {
        view.Caution(kRegionNeeded, kSenderRegion);
        return stop(7);
    }
    if (!OrderEntry::IsRegionComplete(order.receiver)) {
        view.Caution(kRegionNeeded, kReceiverRegion);
        return stop(8);
    }
    // 9. A complete route.
    if (!OrderEntry::IsRouteComplete(order.route)) {
        view.Caution(kRouteNeeded, kRouteIncomplete);
        return stop(9);
    }
    // 10. The payment.
    OrderEntry::ClearPayments(order);
    const bool senderCompany = OrderEntry::MaySettleAsCompany(order.sender, clerk, m_customers);
    const bool receiverCompany = OrderEntry::MaySettleAsCompany(order.receiver, clerk, m_customers);
    const std::optional<IFSubmissionView::Payment> payment =
        view.ChoosePayment(order, senderCompany, receiverCompany);
    if (!payment) {
        return stop(10);
    }
    // Only a member may put an order on his company's account, whatever the payment window offered.
    if ((payment->method == PaymentMethod::SenderCompany && !senderCompany) ||
        (payment->method == PaymentMethod::ReceiverCompany && !receiverCompany)) {
        view.Caution(kCompanyRefused, payment->method == PaymentMethod::SenderCompany
                                          ? kSenderCompanyRefused
                                          : kReceiverCompanyRefused);
        return stop(10);
    }
    if (OrderEntry::TextRefusal(payment->remitter)) {
        view.Caution(kBadText, BadTextContent("온라인 송금인"));
        return stop(10);
    }
    const CvOldDateTime now = m_clock.Now();
    OrderEntry::RecordPayment(order, payment->method, payment->remitter, now);
    // 11. Times and fares for the present moment and the payer; the amount due follows the new total.
    // The customers found or made at steps 3 and 4 bring their own discounts and companies: the route was
    // quoted while the sides may still have been unknown.
    TransPath repriced = order.route;
    OrderEntry::TakeSideCustomers(repriced, order);
    bool tooDear = false;
    if (!m_quoter.Reprice(repriced, now, OrderEntry::PayerOf(order), &tooDear)) {
        if (tooDear) {
            view.Caution(kFareTooLarge, kFareTooLargeContent);
        } else {
            view.Caution(kRouteNeeded, kRouteIncomplete);
        }
        return stop(11);
    }
    order.route = std::move(repriced);
    OrderEntry::UpdateAmountDue(order);
    view.RouteChanged();
    // 12. The confirmation.
    if (!view.Confirm(kConfirm)) {
        return stop(12);
    }
    // 13. The server's time.
    const CvOldDateTime serverNow = m_serverTime ? m_serverTime() : CvOldDateTime();
    if (!IsTimeSet(serverNow)) {
        view.Caution(kOrderFailed, kNetworkUnstable);
        return stop(13);
    }
    // 14. The route's ends take the sides' addresses.
    if (order.route.PointCount() > 1) {
        using OrderEntry::TakeAddress;
        TakeAddress(order.route.Point(0), order.sender);
        TakeAddress(order.route.Point(order.route.PointCount() - 1), order.receiver);
        // The legs hold copies of their points.
        std::vector<PathLeg>& legs = order.route.Legs();
        TakeAddress(legs.front().from, order.sender);
        TakeAddress(legs.back().to, order.receiver);
    }
    // 15. Clerk, time and who entered it.
    order.orderClerkId = "0";
    order.orderClerkNo = "0";
    order.orderClerkName = OrderEntry::ClerkName(clerk);
    order.lastModifiedClerkId = order.orderClerkId;
    order.lastModifiedClerkNo = order.orderClerkNo;
    order.lastModifiedClerkName = order.orderClerkName;
    order.orderTime = serverNow;
    order.isReceiptMini = 1;
    order.miniReceiptCustId = clerk.custId;
    // 16. The rider note, with a company receiver's department and section.
    order.commentRider = OrderEntry::RiderNote(note, order.receiver);
    // 17. Stored.
    if (!m_store.SaveNewOrder(order) || order.receiptId == 0) {
        view.Caution(kOrderFailed, kNetworkUnstable);
        return stop(17);
    }
    // 18. Read back.
    OrderReceipt stored;
    stored.receiptId = order.receiptId;
    if (!m_store.LoadOrder(stored)) {
        // Stored all the same: the user is told its invoice and the order keeps its ReceiptID, so that it
        // is never sent again.
        view.Message(StoredNotReadBack(order.invoice));
        view.Accepted(order.invoice);
        return stop(18);
    }
    order = std::move(stored);
    // The receiver becomes one of the sender's destinations; the order stands whether or not it is kept.
    m_customers.RecordDestination(order);
    view.Accepted(order.invoice);
    view.Message(kAccepted);
    return {SubmissionResult::Outcome::Stored, 0};
}
