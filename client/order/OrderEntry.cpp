/*
 * Holds the helpers for an order being entered. They check whether the sides, their neighbourhoods
 * and the route are complete, copy typed fields and looked-up places into a side, build the quote
 * request and the summary lines, total the route's fare, and record the payment. The route and its
 * per-leg OrderLeg vector are kept together: TakeRoute sizes the legs to the route, and a new
 * neighbourhood or a swap of sides clears both. Payment amounts come from the route total through
 * AmountDue, and UpdateAmountDue refreshes them after the fare changes. The text checks find the
 * first field holding a control character or bytes that are not UTF-8.
 */
#include "OrderEntry.h"

#include "CustomerLookup.h"
#include "DBRecordSet.h"
#include "EngineQuery.h"
#include "PhoneText.h"
#include "RouteSummary.h"
#include "SqlQuote.h"
#include "TimeFormats.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace OrderEntry {

namespace {
// "%Y-%m-%d %s %02d:%02d", or "미정" for a time that is not set.
std::string EstimateText(const CvOldDateTime& time) {
    if (!IsTimeSet(time)) {
        return "미정";
    }
    return TimeFormats::ShortDate(time) + " " + TimeFormats::LocaleClock(time);
}
} // namespace

// An unknown or zero type gives an empty text, so a summary with no legs shows no vehicle name.
const char* VehicleName(int32_t vehicleType) {
    switch (vehicleType) {
    case kMotorbike:
        return "바이크";
    case kVan:
        return "밴";
    case kTruck:
        return "트럭";
    default:
        return "";
    }
}

bool IsCustomerComplete(const OrderParty& side) {
    // A side is complete only with a non-zero customer key, a name that is not blank, and at least
    // one usable phone. Either field may hold either kind of number, so a fixed-line number typed
    // into the mobile field still counts.
    if (TextToInt(side.custId) == 0 || Trimmed(side.name).empty()) {
        return false;
    }
    const std::string mobile = NormalisePhone(side.mobilePhone);
    const std::string fixedLine = NormalisePhone(side.publicPhone);
    return IsMobileNumber(mobile) || IsFixedLineNumber(mobile) || IsMobileNumber(fixedLine) ||
           IsFixedLineNumber(fixedLine);
}

bool IsRegionComplete(const OrderParty& side) {
    const std::string code = Trimmed(side.dongCode);
    // A code of "0" counts as unset, and a single zero coordinate counts as unlocated.
    return !side.dongName.empty() && !code.empty() && code != "0" && side.lon != 0.0 && side.lat != 0.0;
}

bool IsRouteComplete(const TransPath& route) {
    // A route needs at least two points, and each consecutive pair needs a leg with non-zero
    // coordinates at both ends. A null leg for a pair also fails the check.
    if (route.PointCount() < 2) {
        return false;
    }
    for (size_t i = 0; i + 1 < route.PointCount(); ++i) {
        const PathLeg* leg = route.Leg(i, i + 1);
        if (!leg || leg->from.lon == 0.0 || leg->from.lat == 0.0 || leg->to.lon == 0.0 ||
            leg->to.lat == 0.0) {
            return false;
        }
    }
    return true;
}

bool TakeNeighbourhood(OrderReceipt& order, bool sender, const DongRecord& dong) {
    OrderParty& side = sender ? order.sender : order.receiver;
    // Choosing the same neighbourhood again changes nothing and keeps the route. Any other code
    // replaces the side's names and place and clears the route, because its legs were priced for
    // the old point. The result tells whether anything changed.
    if (dong.DongCode == side.dongCode) {
        return false;
    }
    side.dongCode = dong.DongCode;
    side.siDo = dong.SiDo;
    side.siGu = dong.SiGu;
    side.dongName = dong.DongName;
    side.lon = dong.lon;
    side.lat = dong.lat;
    ClearRoute(order);
    return true;
}

void SwapSides(OrderReceipt& order) {
    // Every field of each side moves, customer and address alike; the route is cleared because its
    // direction no longer matches.
    std::swap(order.sender, order.receiver);
    ClearRoute(order);
}

void TakeRoute(OrderReceipt& order, const TransPath& route) {
    order.route = route;
    // One default OrderLeg for each route leg, so the indices match route.Legs() and per-leg
    // entries such as the payment type start fresh.
    order.legs.assign(route.Legs().size(), OrderLeg{});
}

void ClearRoute(OrderReceipt& order) {
    order.route.Clear();
    order.legs.clear();
}

namespace {
// Both the name and every phone typed differ from the loaded customer's: the page now holds another
// person, not an edit of that customer.
bool ReplacesCustomer(const OrderParty& side, const SideFields& typed) {
    const std::string name = Trimmed(typed.name);
    const std::string mobile = NormalisePhone(typed.mobile);
    const std::string fixedLine = NormalisePhone(typed.fixedLine);
    // No typed name, an unchanged name, or no phone at all means an edit of the same customer. For
    // example, a loaded name A with phone P, typed as name B with phone Q, is a new person; name B
    // with phone P is an edit.
    if (name.empty() || name == Trimmed(side.name) || (mobile.empty() && fixedLine.empty())) {
        return false;
    }
    const bool keepsPhone = (!mobile.empty() && mobile == NormalisePhone(side.mobilePhone)) ||
                            (!fixedLine.empty() && fixedLine == NormalisePhone(side.publicPhone));
    return !keepsPhone;
}
} // namespace

bool CopySideFields(OrderParty& side, const SideFields& typed, CustomerLookup& customers, DBSession& work) {
    bool kept = true;
    // The company, department, section and discount belong to the loaded customer, so they are
    // dropped along with the key when the side now holds another person.
    if (TextToInt(side.custId) != 0 && ReplacesCustomer(side, typed)) {
        // The side no longer refers to the loaded customer: it is looked up or made again on submission.
        side.custId = "0";
        side.companyId = "0";
        side.companyName.clear();
        side.departId = 0;
        side.departName.clear();
        side.sectionId = 0;
        side.sectionName.clear();
        side.discount = CustomerDiscountBlock{};
    }
    if (TextToInt(side.custId) != 0) {
        // The typed name and phones go to KeepSideUpToDate; its result is what this function
        // returns on every path.
        kept = customers.KeepSideUpToDate(side, {typed.name, typed.mobile, typed.fixedLine});
    }
    if (TextToInt(side.custId) == 0 || !kept) {
        // A customer not yet known (or one whose record could not be written) holds what was typed; the
        // submission saves it.
        side.name = typed.name;
        side.mobilePhone = NormalisePhone(typed.mobile);
        side.publicPhone = NormalisePhone(typed.fixedLine);
    }
    side.jibunMain = typed.jibunMain;
    side.jibunSub = typed.jibunSub;
    side.extraAddr = typed.extraAddr;
    // Without a neighbourhood there is nothing to locate: the typed texts are stored and the place
    // stays as it was.
    if (Trimmed(side.dongCode).empty() || side.dongCode == "0") {
        return kept;
    }
    // If the lookup session cannot be taken, the side keeps its previous coordinates.
    LookupSession lookup(work);
    if (!lookup) {
        return kept;
    }
    // The neighbourhood's place, unless the lot is located: a lot changed back to an unknown one must not
    // keep the previous lot's place.
    DongRecord dong;
    double lon = 0.0;
    double lat = 0.0;
    // If the neighbourhood cannot be loaded, the side's current place is the fallback.
    if (DongLookup::LoadDong(work, side.dongCode, dong) == DongLookup::Result::Found) {
        lon = dong.lon;
        lat = dong.lat;
    } else {
        lon = side.lon;
        lat = side.lat;
    }
    double lotLon = 0.0;
    double lotLat = 0.0;
    // The lot numbers are parsed from the typed texts with TextToInt, and both lot coordinates
    // must be non-zero to replace the place.
    if (DongLookup::GetLotCoordinates(work, side.dongCode, side.san, TextToInt(side.jibunMain),
                                      TextToInt(side.jibunSub), lotLon, lotLat) &&
        lotLon != 0.0 && lotLat != 0.0) {
        lon = lotLon;
        lat = lotLat;
    }
    side.lon = lon;
    side.lat = lat;
    return kept;
}

SideFields FieldsOf(const OrderParty& side) {
    return {side.name, side.mobilePhone, side.publicPhone, side.jibunMain, side.jibunSub, side.extraAddr};
}

SideEntry EntryOf(const OrderParty& side) {
    return {side.name, side.mobilePhone, side.publicPhone};
}

PathPoint EndPoint(const OrderParty& side) {
    PathPoint point;
    // End points carry code "0" and the customer type; a side without a name is labelled with the
    // customer mode's label.
    point.code = "0";
    point.type = ModeCustomer;
    point.name = side.name.empty() ? std::string(ModeLabel(ModeCustomer)) : side.name;
    TakeAddress(point, side);
    return point;
}

void TakeAddress(PathPoint& point, const OrderParty& side) {
    point.dongCode = side.dongCode;
    point.siDo = side.siDo;
    point.siGu = side.siGu;
    point.dongName = side.dongName;
    point.lon = side.lon;
    point.lat = side.lat;
}

PayerSide PayerOf(const OrderReceipt& order) {
    // A payerSide of 0 means the sender; any other value means the receiver.
    return order.payerSide == 0 ? PayerSide::Sender : PayerSide::Receiver;
}

namespace {
QuoteCustomer CustomerOf(const OrderParty& side) {
    QuoteCustomer customer;
    customer.custId = side.custId;
    customer.name = side.name;
    customer.mobile = side.mobilePhone;
    customer.block = side.discount;
    // The block's custId is set from the side, overriding whatever the stored discount block held.
    customer.block.custId = side.custId;
    // The company code becomes the plain decimal of the parsed key, or "0", and units is 1 exactly
    // when there is a company.
    customer.company.code = TextToInt(side.companyId) != 0 ? std::to_string(TextToInt(side.companyId)) : "0";
    customer.company.units = customer.company.code != "0" ? 1 : 0;
    customer.company.name = side.companyName;
    return customer;
}
} // namespace

QuoteRequest RouteRequest(const OrderReceipt& order, int32_t vehicleType, const CvOldDateTime& moment) {
    QuoteRequest request;
    request.sender = EndPoint(order.sender);
    request.receiver = EndPoint(order.receiver);
    request.orderTime = moment;
    GoodsItem item;
    item.width = order.goods.width;
    item.height = order.goods.height;
    item.depth = order.goods.depth;
    item.weight = order.goods.weight;
    // A count of zero or less is quoted as one item, and goods codes other than 1 and 2 are quoted
    // as kind 0.
    item.quantity = order.goods.goodCount > 0 ? order.goods.goodCount : 1;
    item.price = order.goods.price;
    item.kind = TextToInt(order.goods.goodCode) == 1 || TextToInt(order.goods.goodCode) == 2
                    ? TextToInt(order.goods.goodCode)
                    : 0;
    request.goods.push_back(item);
    request.vehicleType = vehicleType;
    request.payer = PayerOf(order);
    request.senderCustomer = CustomerOf(order.sender);
    request.receiverCustomer = CustomerOf(order.receiver);
    return request;
}

void TakeSideCustomers(TransPath& route, const OrderReceipt& order) {
    // Through CustomerOf, the route takes the same company and discount blocks that the quote
    // request was built with.
    const QuoteCustomer sender = CustomerOf(order.sender);
    const QuoteCustomer receiver = CustomerOf(order.receiver);
    route.senderCompany = sender.company;
    route.receiverCompany = receiver.company;
    route.senderBlock = sender.block;
    route.receiverBlock = receiver.block;
}

std::array<std::string, 5> SummaryLines(const OrderReceipt& order) {
    const TransPath& route = order.route;
    CvOldDateTime start = NoTime();
    CvOldDateTime end = NoTime();
    int32_t vehicle = 0;
    // Departure comes from the first leg, arrival from the last, and the vehicle from the first.
    // An empty route leaves them unset, so the lines read "미정" and the vehicle name is empty.
    if (!route.Legs().empty()) {
        start = route.Legs().front().rsptFromTime;
        end = route.Legs().back().rsptToTime;
        vehicle = route.Legs().front().vehicleType;
    }
    std::string duration = "미정";
    // A duration is shown only when both ends are set.
    if (IsTimeSet(start) && IsTimeSet(end)) {
        duration = TimeFormats::Duration(end - start);
    }
    return {
        "배송지\t\t: " + order.sender.dongName + " ▶ " + order.receiver.dongName,
        "예상출발  : " + EstimateText(start),
        "예상도착  : " + EstimateText(end),
        "예상소요  : " + duration,
        std::string("배송수단  : ") + VehicleName(vehicle),
    };
}

int64_t TotalFare(const TransPath& route) {
    // The extras total is what a leg stores; the goods and night parts are not read back.
    int64_t total = route.urgentExtraCost;
    for (const PathLeg& leg : route.Legs()) {
        // Each leg's values are widened to 64 bits before adding, and the urgent extra is counted
        // once for the whole route. For example, urgent 5000 plus one leg with base 20000, extras
        // 3000 and discount 2000 gives 26000.
        total += int64_t{leg.baseCost} + leg.extraCostTotal - leg.discountTotal;
    }
    return total;
}

void ClearPayments(OrderReceipt& order) {
    OrderCash& cash = order.cash;
    // Resets every trust and online amount, name and date on both sides; totalCost and the per-leg
    // payment types are left alone.
    cash.fromTrustPay = 0;
    cash.toTrustPay = 0;
    cash.fromTrustPayDate = NoTime();
    cash.toTrustPayDate = NoTime();
    cash.fromOnlinePay = 0;
    cash.toOnlinePay = 0;
    cash.fromOnlinePayName.clear();
    cash.toOnlinePayName.clear();
    cash.fromOnlinePayDate = NoTime();
    cash.toOnlinePayDate = NoTime();
}

namespace {
int32_t AmountDue(const OrderReceipt& order) {
    const int64_t total = TotalFare(order.route);
    // A negative total is taken by its magnitude and the result is capped at INT32_MAX, so the
    // amount is never negative and fits the 32-bit fields.
    const int64_t positive = total < 0 ? -total : total;
    return static_cast<int32_t>(std::min<int64_t>(positive, INT32_MAX));
}
} // namespace

void RecordPayment(OrderReceipt& order, PaymentMethod method, const std::string& remitter,
                   const CvOldDateTime& now) {
    ClearPayments(order);
    // Resized to the route so every route leg has an entry to receive the payment type; entries
    // already present keep their other fields.
    order.legs.resize(order.route.Legs().size());
    // Cash prepaid is type 1, cash on collection is 2, and company and online payments are 0.
    const int32_t paymentType = method == PaymentMethod::CashPrepaid   ? 1
                                : method == PaymentMethod::CashCollect ? 2
                                                                       : 0;
    for (OrderLeg& leg : order.legs) {
        leg.paymentType = paymentType;
    }
    const bool receiverPays =
        method == PaymentMethod::ReceiverCompany || method == PaymentMethod::CashCollect;
    // The receiver pays for a receiver-company account and for cash on collection; every other
    // method makes the sender the payer.
    order.payerSide = receiverPays ? 1 : 0;
    const CvOldDateTime& day = now; // stored as the date alone
    switch (method) {
    case PaymentMethod::SenderCompany:
        order.cash.fromTrustPay = AmountDue(order);
        order.cash.fromTrustPayDate = day;
        break;
    case PaymentMethod::ReceiverCompany:
        order.cash.toTrustPay = AmountDue(order);
        order.cash.toTrustPayDate = day;
        break;
    case PaymentMethod::Online:
        order.cash.fromOnlinePay = AmountDue(order);
        order.cash.fromOnlinePayName = Trimmed(remitter);
        order.cash.fromOnlinePayDate = day;
        break;
    case PaymentMethod::CashPrepaid:
    // Cash methods record no amount here; the payment type on the legs marks them.
    case PaymentMethod::CashCollect:
        break;
    }
}

void UpdateAmountDue(OrderReceipt& order) {
    const int32_t due = AmountDue(order);
    // totalCost always follows the due amount; a payment field is rewritten only when it is
    // already non-zero, so only the method recorded by RecordPayment is updated.
    order.cash.totalCost = due;
    if (order.cash.fromTrustPay != 0) {
        order.cash.fromTrustPay = due;
    }
    if (order.cash.toTrustPay != 0) {
        order.cash.toTrustPay = due;
    }
    if (order.cash.fromOnlinePay != 0) {
        order.cash.fromOnlinePay = due;
    }
}

bool MaySettleAsCompany(const OrderParty& side, const OrderClerk& clerk, CustomerLookup& customers) {
    const int32_t companyId = TextToInt(side.companyId);
    // Settling as a company needs the side to belong to a company and the clerk to be a member of
    // one.
    if (companyId == 0 || !clerk.companyMember || clerk.companyId == 0) {
        return false;
    }
    if (companyId == clerk.companyId) {
        return true;
    }
    // Otherwise the side's company must share the clerk's company group; a clerk with no group, or
    // a failed group look-up, is refused.
    int32_t groupId = 0;
    return clerk.companyGroupId != 0 && customers.CompanyGroup(companyId, groupId) &&
           groupId == clerk.companyGroupId;
}

std::string ClerkName(const OrderClerk& clerk) {
    // The suffix marks whether the clerk is a company member or a private customer.
    return clerk.name + (clerk.companyMember ? "기)" : "고)");
}

std::string RiderNote(const std::string& note, const OrderParty& receiver) {
    std::string text = Trimmed(note);
    // Only a receiver with a company gets its department and section appended: both inside one
    // pair of brackets separated by a space, or whichever one is set.
    if (TextToInt(receiver.companyId) != 0) {
        const std::string depart = Trimmed(receiver.departName);
        const std::string section = Trimmed(receiver.sectionName);
        if (!depart.empty() && !section.empty()) {
            text += "(" + depart + " " + section + ")";
        } else if (!depart.empty() || !section.empty()) {
            text += "(" + (depart.empty() ? section : depart) + ")";
        }
    }
    // Trimmed again so an empty note with no suffix gives an empty text.
    return Trimmed(text);
}

LookupResult ClerkOfLogin(DBSession& common, const std::string& loginId, OrderClerk& out) {
    LookupSession lookup(common);
    if (!lookup) {
        return LookupResult::Failed;
    }
    // custId also serves as the found flag: each firstId callback writes it only once, from the
    // first row whose column can be read.
    std::optional<int32_t> custId;
    bool member = false;
    int32_t companyId = 0;
    int32_t groupId = 0;
    auto firstId = [&](const char* column) {
        // The returned lambda holds custId and companyId by reference and column by value; each
        // column given is a string literal, so it outlives the lambda.
        return [&custId, &companyId, column](DBRecordSet& rs) {
            int32_t value = 0;
            if (!custId && rs.GetFieldValue(column, value)) {
                custId = value;
                rs.GetFieldValue("CompanyID", companyId);
            }
        };
    };
    // The login is first looked up as a valid company member and is tried as a private customer by
    // MiniID only when that finds nothing, the same order FavoriteAddrBook::OwnerOfLogin uses.
    if (!EngineQuery::ForEachRow(common,
                                 SqlFormat("SELECT CustomerID, CompanyID FROM V_CMP_UserValidList WHERE "
                                           "LoginID = %s",
                                           {loginId}),
                                 firstId("CustomerID"))) {
        return LookupResult::Failed;
    }
    member = custId.has_value();
    // The group is read only for members; if several rows come back, the last one's value wins.
    if (member && !EngineQuery::ForEachRow(
                      common, SqlFormat("SELECT CmpGrpID FROM Company WHERE SID = %d", {companyId}),
                      [&groupId](DBRecordSet& rs) { rs.GetFieldValue("CmpGrpID", groupId); })) {
        return LookupResult::Failed;
    }
    if (!custId && !EngineQuery::ForEachRow(
                       common, SqlFormat("SELECT CustID FROM Customer WHERE MiniID = %s", {loginId}),
                       firstId("CustID"))) {
        return LookupResult::Failed;
    }
    if (!custId) {
        return LookupResult::NotFound;
    }
    // The name is read by key in a separate query; with no row the name stays empty and the clerk
    // is still Found.
    std::string name;
    if (!EngineQuery::ForEachRow(common,
                                 SqlFormat("SELECT CustName FROM Customer WHERE CustID = %d", {*custId}),
                                 [&name](DBRecordSet& rs) { rs.GetFieldValue("CustName", name); })) {
        return LookupResult::Failed;
    }
    // A non-member gets zero for both company and group.
    out = OrderClerk{std::to_string(*custId), name, member, member ? companyId : 0, member ? groupId : 0};
    return LookupResult::Found;
}

// Walks the text one UTF-8 sequence at a time and returns the first reason found, or null when the
// whole text passes. Line breaks are allowed only when lineBreaks is set; tab and the other C0
// bytes never are.
const char* TextRefusal(std::string_view text, bool lineBreaks) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) {
            return "holds a NUL byte";
        }
        if (lead < 0x80) {
            if ((lead < 0x20 || lead == 0x7F) && !(lineBreaks && (lead == '\n' || lead == '\r'))) {
                return "holds a control character";
            }
            ++i;
            continue;
        }
        // The lead byte fixes the sequence length. Continuation bytes, the overlong two-byte leads
        // 0xC0 and 0xC1, and bytes from 0xF5 up are refused, as is a sequence cut off by the end
        // of the text.
        const size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
        if (n == 0 || i + n > text.size()) {
            return "is not UTF-8";
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t c = lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return "is not UTF-8";
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, values past U+10FFFF and surrogate halves are refused. For example, E0
        // 80 80 decodes to 0, which is below 0x800, so it is refused.
        const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return "is not UTF-8";
        }
        // U+0080 to U+009F are the C1 controls and are refused like the C0 ones.
        if (c <= 0x9F) {
            return "holds a control character";
        }
        i += n;
    }
    return nullptr;
}

std::optional<TextProblem> BadText(const OrderReceipt& order, std::string_view note) {
    struct Field {
        const char* field;
        const char* label;
        std::string_view text;
        bool lineBreaks;
    };
    // Fields are checked in this order and the first problem is reported. Main and sub lot share
    // one label, as do the two phones, so either one gives the same field name.
    const Field fields[] = {
        {"sender name", "보내는 고객 이름", order.sender.name, false},
        {"sender phone", "보내는 고객 휴대전화", order.sender.mobilePhone, false},
        {"sender phone", "보내는 고객 일반전화", order.sender.publicPhone, false},
        {"sender lot", "보내는 주소 번지", order.sender.jibunMain, false},
        {"sender lot", "보내는 주소 번지", order.sender.jibunSub, false},
        {"sender address", "보내는 세부주소", order.sender.extraAddr, false},
        {"receiver name", "받는 고객 이름", order.receiver.name, false},
        {"receiver phone", "받는 고객 휴대전화", order.receiver.mobilePhone, false},
        {"receiver phone", "받는 고객 일반전화", order.receiver.publicPhone, false},
        {"receiver lot", "받는 주소 번지", order.receiver.jibunMain, false},
        {"receiver lot", "받는 주소 번지", order.receiver.jibunSub, false},
        {"receiver address", "받는 세부주소", order.receiver.extraAddr, false},
        {"note", "주문 참고사항", note, true},
        {"remitter", "온라인 송금인", order.cash.fromOnlinePayName, false},
    };
    for (const Field& f : fields) {
        if (const char* reason = TextRefusal(f.text, f.lineBreaks)) {
            return TextProblem{f.field, f.label, reason};
        }
    }
    return std::nullopt;
}

std::optional<GoodsBound> GoodsOutOfBounds(const OrderGoods& goods, int32_t* value) {
    // Each field's largest allowed value; negatives fail too. The first field out of range is
    // returned, and its value is written to *value when a pointer is given.
    const std::pair<GoodsBound, int32_t> fields[] = {
        {{"width", "가로", 9'999}, goods.width},        {{"height", "세로", 9'999}, goods.height},
        {{"depth", "높이", 9'999}, goods.depth},        {{"weight", "무게", 99'999}, goods.weight},
        {{"quantity", "수량", 9'999}, goods.goodCount}, {{"price", "물품가액", 999'999'999}, goods.price},
    };
    for (const auto& [bound, v] : fields) {
        if (v < 0 || v > bound.largest) {
            if (value) {
                *value = v;
            }
            return bound;
        }
    }
    return std::nullopt;
}

void ResetOrder(OrderReceipt& order) {
    OrderReceipt fresh;
    // A fresh order starts with one item rather than zero.
    fresh.goods.goodCount = 1;
    order = std::move(fresh);
}

} // namespace OrderEntry
