#pragma once

#include "CvOldDateTime.h"
#include "EngineTypes.h"
#include "TransPath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A number held as text read as an integer: at most its first 9 characters, leading blanks skipped, an
// optional sign, reading stops at the first non-digit; 0 when the text does not start with a number.
int32_t TextToInt(std::string_view text);

// The invoice text of an order that has not been given a number.
inline constexpr const char* kNoInvoice = "000-000-000000";

// The sender's or the receiver's part of an order. Codes and numbers the service keeps as integers are
// held as text, as the windows edit them; "0" means none.
// Plain value: any thread.
struct OrderParty {
    std::string custId = "0";
    std::string name;
    std::string publicPhone; // fixed line
    std::string mobilePhone;

    // Where: the neighbourhood, its names and coordinates (1/360000 degree, 0 = unknown), the lot number
    // and the detailed address below the neighbourhood.
    std::string dongCode = "0";
    std::string siDo;
    std::string siGu;
    std::string dongName;
    double lon = 0.0;
    double lat = 0.0;
    std::string jibunMain;
    std::string jibunSub;
    int32_t san = 0; // mountain lot, 0/1
    std::string extraAddr;

    // The party's company (custId-style text, "0" = private customer) and its department and section.
    std::string companyId = "0";
    std::string companyName;
    int32_t departId = 0;
    std::string departName;
    int32_t sectionId = 0;
    std::string sectionName;

    // The customer's discount settings, read with the customer; the order entry copies them onto routes.
    CustomerDiscountBlock discount;

    // A centre chosen as the end point of the order instead of the address: its code ("0" = none) and the
    // flag that makes it count. The invoice then carries the centre's short code.
    std::string centreCode = "0";
    int32_t isCentreEnd = 0;
};

// What a leg stores beyond the route's own leg: money collected on the leg, payment and dispatch settings,
// and the values only the service sets.
// Plain value: any thread.
struct OrderLeg {
    int32_t fromCash = 0;
    int32_t fromCard = 0;
    int32_t toCash = 0;
    int32_t toCard = 0;
    int32_t isGoodExtra = 0; // also set whenever the route leg carries a goods extra
    int32_t isFastExtra = 0;
    int32_t paymentType = 0; // 1 cash in advance, 2 cash on delivery
    int32_t isAutoDispatch = 0;
    int32_t receiptClerkId = 0;
    int32_t handoverClerkId = 0;
    int32_t acceptRiderNo = 0; // read only: the rider who took the leg
};

// The cash part of an order: company (trust) and online payments of each side, and the order's totals.
// Plain value: any thread.
struct OrderCash {
    int32_t fromTrustPay = 0;
    int32_t toTrustPay = 0;
    CvOldDateTime fromTrustPayDate = NoTime();
    CvOldDateTime toTrustPayDate = NoTime();
    int32_t fromOnlinePay = 0;
    int32_t toOnlinePay = 0;
    std::string fromOnlinePayName;
    std::string toOnlinePayName;
    CvOldDateTime fromOnlinePayDate = NoTime();
    CvOldDateTime toOnlinePayDate = NoTime();
    int32_t fastExtraCost = 0;
    int32_t totalCost = 0;
    int32_t nonAcceptCost = 0;
};

// The goods of an order. The handling kind (0..3) gives the three stored flags.
// Plain value: any thread.
struct OrderGoods {
    std::string goodCode = "0";
    int32_t goodCount = 0;
    int32_t price = 0;
    int32_t weight = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t handlingKind = 0; // 1 fragile, 2 perishable, 3 valuable
    std::string goodName;
    std::string cmpGoodCodeA = "0";
    std::string cmpGoodNameA;
    int32_t cmpGoodSizeA = 0;
    std::string cmpGoodCodeB = "0";
    std::string cmpGoodNameB;
    int32_t cmpGoodSizeB = 0;

    int32_t IsRuin() const { return handlingKind == 1 ? 1 : 0; }
    int32_t IsDecay() const { return handlingKind == 2 ? 1 : 0; }
    int32_t IsValuable() const { return handlingKind == 3 ? 1 : 0; }
    // The kind that the three stored flags stand for (the first set flag wins; none gives 0).
    static int32_t KindFromFlags(int32_t isRuin, int32_t isDecay, int32_t isValuable);
};

// One order (a receipt in the service's tables): identity, the main part with both sides, the cash part,
// the chosen route with what each leg stores, and the goods. The application owns the order being
// entered and hands it to whoever edits it.
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class OrderReceipt {
public:
    // Identity.
    int64_t receiptId = 0; // 0 until stored
    int64_t historyId = 0; // 0 while the order is in the live tables
    std::string invoice = kNoInvoice;

    // Main part.
    OrderParty sender;
    OrderParty receiver;
    int32_t payerSide = 0; // 0 the sender pays, otherwise the receiver
    int32_t isReceiptMini = 0;
    std::string settleCustName;
    std::string settlePhone;
    CvOldDateTime orderTime = NoTime();
    std::string orderClerkId = "0";
    std::string orderClerkNo = "0";
    std::string orderClerkName;
    CvOldDateTime lastModifiedTime = NoTime();
    std::string lastModifiedClerkId = "0";
    std::string lastModifiedClerkNo = "0";
    std::string lastModifiedClerkName;
    std::string commentRider;
    std::string commentAgent;
    int64_t includeBoxGrpId = 0;
    std::string miniReceiptCustId = "0";
    CvOldDateTime reservationPickupTime; // zero date when not reserved
    CvOldDateTime reservationPickdownTime;
    int32_t isCancel = 0; // read only
    int32_t isAccident = 0;
    int32_t isReceiptWeb = 0;

    OrderCash cash;

    // Route: point 0 is the sender's neighbourhood, the last point the receiver's; leg k (PathOrder k)
    // runs from point k-1 to point k. `legs[k-1]` holds what leg k stores beyond the route leg; missing
    // entries count as defaults.
    TransPath route;
    std::vector<OrderLeg> legs;

    OrderGoods goods;

    // The number of legs (the PathOrder of the last leg).
    int32_t LegCount() const { return static_cast<int32_t>(route.Legs().size()); }
    // What leg `pathOrder` (1..N) stores beyond the route leg; defaults when not set.
    OrderLeg LegData(int32_t pathOrder) const;
    // The paying side.
    const OrderParty& Payer() const { return payerSide == 0 ? sender : receiver; }
};
