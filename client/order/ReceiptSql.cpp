/*
 * Builds the SQL texts that write an order into its six tables and read it back: the main row and
 * its cash row, three rows per leg keyed by path order (detail, detail cash, dispatch), and the
 * package row. Each statement builder hands SqlFormat one template below with its arguments in
 * placeholder order. The stamp given to a write goes into LastModifiedTime. Probes select a row's
 * ReceiptID by its key, and reads and finds can aim at the history tables, whose names carry an H
 * before the live name.
 */
#include "ReceiptSql.h"

#include "SqlQuote.h"

namespace ReceiptSql {
namespace {

// Its 48 columns, 48 placeholders and the 48 arguments of InsertMain pair up by position, so a new
// column goes in at the same place in all three. IncludeBoxGrpID is the one 64-bit value (%I64d).
constexpr const char* kInsertMain =
    "INSERT INTO ReceiptMain (Invoice, LastPathOrder, IsFromPayBasis, IsReceiptMini, FromCustID, ToCustID, "
    "FromCustName, ToCustName, SettleCustName, FromExtraAddr, FromJibun_M, FromJibun_S, FromSAN, "
    "ToExtraAddr, ToJibun_M, ToJibun_S, ToSAN, FromPublicPhone, FromMobilePhone, ToPublicPhone, "
    "ToMobilePhone, SettlePhone, FromCompanyID, ToCompanyID, FromCompanyName, ToCompanyName, "
    "CmpSpecFromDepartId, CmpSpecFromDepartName, CmpSpecFromSectionId, CmpSpecFromSectionName, "
    "CmpSpecToDepartId, CmpSpecToDepartName, CmpSpecToSectionId, CmpSpecToSectionName, OrderTime, "
    "OrderClerkID, OrderClerkNo, OrderClerkName, LastModifiedTime, LastModifiedClerkID, LastModifiedClerkNo, "
    "LastModifiedClerkName, CommentRider, CommentAgent, IncludeBoxGrpID, MiniReceiptCustID, "
    "ReservationPickupTime, ReservationPickdownTime) VALUES (%s, %d, %d, %d, %d, %d, %s, %s, %s, %s, %d, %d, "
    "%d, %s, %d, %d, %d, %s, %s, %s, %s, %s, %d, %d, %s, %s, %d, %s, %d, %s, %d, %s, %d, %s, %s, %d, %d, %s, "
    "%s, %d, %d, %s, %s, %s, %I64d, %d, %s, %s)";

// Only the listed columns change, so Invoice, OrderTime, the order clerk, the department and
// section columns, IncludeBoxGrpID and MiniReceiptCustID keep what the insert wrote. The first %s
// is the table name and the last slot the ReceiptID.
constexpr const char* kUpdateMain =
    "UPDATE %s SET IsFromPayBasis = %d, LastPathOrder = %d, IsReceiptMini = %d, FromCustID = %d, ToCustID = "
    "%d, FromCustName = %s, ToCustName = %s, SettleCustName = %s, FromExtraAddr = %s, FromJibun_M = %d, "
    "FromJibun_S = %d, FromSAN = %d, ToExtraAddr = %s, ToJibun_M = %d, ToJibun_S = %d, ToSAN = %d, "
    "FromPublicPhone = %s, FromMobilePhone = %s, ToPublicPhone = %s, ToMobilePhone = %s, SettlePhone = %s, "
    "FromCompanyID = %d, ToCompanyID = %d, FromCompanyName = %s, ToCompanyName = %s, LastModifiedTime = %s, "
    "LastModifiedClerkID = %d, LastModifiedClerkNo = %d, LastModifiedClerkName = %s, CommentRider = %s, "
    "CommentAgent = %s, ReservationPickupTime = %s, ReservationPickdownTime = %s WHERE ReceiptID = %I64d";

// Finds the row InsertMain just wrote by its invoice and the stamp that went into
// LastModifiedTime. Both statements must get the very same stamp, and once an update writes
// another stamp the row no longer matches.
constexpr const char* kSelectNewId =
    " SELECT ReceiptID FROM ReceiptMain WHERE Invoice = %s AND LastModifiedTime = %s";

// Each probe selects only ReceiptID, by the key of its table: the receipt alone for the main cash
// and package rows.
constexpr const char* kProbeMainCash = " SELECT ReceiptID From %s WHERE ReceiptID = %I64d ";
constexpr const char* kInsertMainCash =
    "INSERT INTO ReceiptMainCash (ReceiptID, FromTrustPay, ToTrustPay, FromTrustPayDate, ToTrustPayDate, "
    "FromOnlinePay, ToOnlinePay, FromOnlinePayName, ToOnlinePayName, FromOnlinePayDate, ToOnlinePayDate, "
    "FastExtraCost, TotalCost, NonAcceptCost, LastModifiedTime) VALUES (%I64d, %d, %d, %s, %s, %d, %d, %s, "
    "%s, %s, %s, %d, %d, %d, %s)";
constexpr const char* kUpdateMainCash =
    "Update %s SET  FromTrustPay = %d, ToTrustPay = %d,  FromTrustPayDate = %s, ToTrustPayDate = %s,  "
    "FromOnlinePay = %d, ToOnlinePay = %d,  FromOnlinePayName = %s, ToOnlinePayName = %s,  FromOnlinePayDate "
    "= %s, ToOnlinePayDate = %s,  FastExtraCost = %d, TotalCost = %d, NonAcceptCost = %d, LastModifiedTime = "
    "%s WHERE ReceiptID = %I64d ";

// One probe serves every leg table, whose rows are keyed by receipt and path order. The table name
// fills the first %s.
constexpr const char* kProbeLeg = " SELECT ReceiptID From %s  WHERE ReceiptID = %I64d AND PathOrder = %d";

constexpr const char* kInsertDetail =
    "INSERT INTO ReceiptDetail (ReceiptID, PathOrder, FromDongCode, ToDongCode, FromSiDoName, FromSiguName, "
    "FromDongName, ToSiDoName, ToSiguName, ToDongName, FromAgentCode, ToAgentCode, FromAgentName, "
    "ToAgentName, FromAgentType, ToAgentType, RsptFromTime, RsptToTime, ReceiptTime, RealFromTime, "
    "RealToTime, HandoverTime, ReceiptClerkID, HandoverClerkID, LastModifiedTime) VALUES (%I64d, %d, %s, %s, "
    "%s, %s, %s, %s, %s, %s, %d, %d, %s, %s, %d, %d, %s, %s, %s, %s, %s, %s, %d, %d, %s)";
constexpr const char* kUpdateDetail =
    "UPDATE %s SET FromDongCode = %s, ToDongCode = %s, FromSiDoName = %s, FromSiguName = %s, FromDongName = "
    "%s, ToSiDoName = %s, ToSiguName = %s, ToDongName = %s, FromAgentCode = %d, ToAgentCode = %d, "
    "FromAgentName = %s, ToAgentName = %s, FromAgentType = %d, ToAgentType = %d, RsptFromTime = %s, "
    "RsptToTime = %s, ReceiptTime = %s, RealFromTime = %s, RealToTime = %s, HandoverTime = %s, "
    "ReceiptClerkID = %d, HandoverClerkID = %d, LastModifiedTime = %s WHERE ReceiptID = %I64d AND PathOrder "
    "= %d";

constexpr const char* kInsertDetailCash =
    "INSERT INTO ReceiptDetailCash (ReceiptID, PathOrder, FromCash, FromCard, ToCash, ToCard, BaseCost, "
    "ExtraCost, DiscountCost, IsGoodExtra, IsNightExtra, IsFastExtra, IsCmpGoodDiscount, IsPathDiscount, "
    "IsQuickLevelDiscount, PaymentType, LastModifiedTime) VALUES (%I64d, %d, %d, %d, %d, %d, %d, %d, %d, %d, "
    "%d, %d, %d, %d, %d, %d, %s)";
constexpr const char* kUpdateDetailCash =
    "UPDATE %s SET FromCash = %d, FromCard = %d, ToCash = %d, ToCard = %d, BaseCost = %d, ExtraCost = %d, "
    "DiscountCost = %d, IsGoodExtra = %d, IsNightExtra = %d, IsFastExtra = %d, IsCmpGoodDiscount = %d, "
    "IsPathDiscount = %d, IsQuickLevelDiscount = %d, PaymentType = %d, LastModifiedTime = %s WHERE ReceiptID "
    "= %I64d AND PathOrder = %d";

// Coordinates and distance use %f slots, the receipt id %I64d.
constexpr const char* kInsertDispatch =
    "INSERT INTO ReceiptDispatch (ReceiptID, PathOrder, FromLon, FromLat, ToLon, ToLat, Distance, "
    "IsAutoDispatch, RsptTransCarType, LastModifiedTime) VALUES (%I64d, %d, %f, %f, %f, %f, %f, %d, %d, %s)";
constexpr const char* kUpdateDispatch =
    " UPDATE %s SET  FromLon = %f\t,FromLat = %f  ,ToLon = %f\t,ToLat = %f\t,Distance = %f, IsAutoDispatch = "
    "%d, RsptTransCarType = %d ,LastModifiedTime = %s  WHERE ReceiptID = %I64d AND PathOrder = %d ";

constexpr const char* kProbePackage = " SELECT ReceiptID From %s  WHERE ReceiptID = %I64d ";
constexpr const char* kInsertPackage =
    "INSERT INTO Package (ReceiptID, GoodCode, GoodCount, Price, Weight, Width, Height, Depth, IsValuable, "
    "IsRuin, IsDecay, GoodName, CmpGoodCodeA, CmpGoodNameA, CmpGoodSizeA, CmpGoodCodeB, CmpGoodNameB, "
    "CmpGoodSizeB, LastModifiedTime) VALUES (%I64d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %s, %d, %s, %d, "
    "%d, %s, %d, %s)";
constexpr const char* kUpdatePackage =
    "UPDATE %s SET GoodCode = %d, GoodCount = %d, Price = %d, Weight = %d, Width = %d, Height = %d, Depth = "
    "%d, IsValuable = %d, IsRuin = %d, IsDecay = %d, GoodName = %s, CmpGoodCodeA = %d, CmpGoodNameA = %s, "
    "CmpGoodSizeA = %d, CmpGoodCodeB = %d, CmpGoodNameB = %s, CmpGoodSizeB = %d, LastModifiedTime = %s WHERE "
    "ReceiptID = %I64d";

constexpr const char* kReadMain = "SELECT * FROM %s  WHERE ReceiptID = %I64d ";
constexpr const char* kReadMainCash = "SELECT * FROM %s   WHERE ReceiptID = %I64d ";
// Sorted by PathOrder, so the rows come back as leg 1, leg 2 and on.
constexpr const char* kReadLegs = "SELECT * FROM %s WHERE ReceiptID = %I64d Order by PathOrder";
constexpr const char* kReadPackage = "SELECT * FROM %s WHERE ReceiptID = %I64d";

constexpr const char* kFindLive = " SELECT ReceiptID From ReceiptMain WHERE ReceiptID = %I64d ";
// Unlike the live search, this one also returns the HistoryID of the row.
constexpr const char* kFindHistory =
    " SELECT ReceiptID, HistoryID From HReceiptMain WHERE ReceiptID = %I64d ";

// Year, month and day of the invoice date, then the two codes as quoted text.
constexpr const char* kCreateNewInvoice = " EXEC CreateNewInvoice %d, %d, %d, %s, %s ";
constexpr const char* kOrderAddToModify = "Exec OrderAddToModify %I64d";
constexpr const char* kTransferringRiderNo = "EXEC GetQuickTransferringRiderNo %I64d, %d";

// Fills a %s slot with SQL text itself, such as a table name or NULL, where plain strings go in as
// values.
SqlArg Frag(std::string_view sql) {
    return SqlArg::Fragment(sql);
}

// A time column that is always written: an unset value is written as the zero date.
SqlArg FixedTime(const CvOldDateTime& time) {
    return SqlArg::DateTime(time.GetStatus() == CvOldDateTime::valid ? time : CvOldDateTime());
}

// The leg's pick-up, delivery and hand-over times belong to the service once the order is taken: a new
// order's legs start without them, whatever times the route carried.
SqlArg NewLegTime() {
    // A fragment, so the column gets NULL rather than the zero date that FixedTime would write.
    return Frag("NULL");
}

// The date of a payment, NULL when the payment is absent.
SqlArg PaymentDate(int32_t amount, const CvOldDateTime& date) {
    // An amount of 0 with a date set gives NULL, and so does 5000 with no date set. Only a
    // non-zero amount with a set date writes the day.
    return amount != 0 && IsTimeSet(date) ? SqlArg::Date(date) : Frag("NULL");
}

int32_t Flag(bool value) {
    return value ? 1 : 0;
}

// Path orders count from 1, so pathOrder 1 is Legs()[0]. A pathOrder of 0 wraps to the largest
// size_t, and at() throws std::out_of_range for it, just as for any order past the last leg.
const PathLeg& RouteLeg(const OrderReceipt& order, int32_t pathOrder) {
    return order.route.Legs().at(static_cast<size_t>(pathOrder) - 1);
}

// 1 when either side says so. An order leg flag of 0 with a route goodExtraCost of 3000 still
// gives 1.
int32_t IsGoodExtra(const OrderReceipt& order, int32_t pathOrder) {
    return Flag(order.LegData(pathOrder).isGoodExtra != 0 || RouteLeg(order, pathOrder).goodExtraCost != 0);
}

} // namespace

// "ReceiptMain" becomes "HReceiptMain" for history and stays as it is otherwise. The reserve
// covers the extra letter.
std::string Table(std::string_view liveName, bool history) {
    std::string table;
    table.reserve(liveName.size() + 1);
    if (history) {
        table.push_back('H');
    }
    table.append(liveName);
    return table;
}

// The order clerk goes into both the order and the last-modified clerk columns, and the stamp into
// both OrderTime and LastModifiedTime, so a new row starts with its creator as its last modifier.
// IsFromPayBasis is 1 only when payerSide is 0. LastPathOrder is the leg count, which is the path
// order of the last leg since legs count from 1. Text ids and lot numbers go through TextToInt.
std::string InsertMain(const OrderReceipt& o, const CvOldDateTime& stamp) {
    const OrderParty& f = o.sender;
    const OrderParty& t = o.receiver;
    int32_t clerkId = TextToInt(o.orderClerkId);
    int32_t clerkNo = TextToInt(o.orderClerkNo);
    return SqlFormat(kInsertMain, {o.invoice,
                                   o.LegCount(),
                                   Flag(o.payerSide == 0),
                                   o.isReceiptMini,
                                   TextToInt(f.custId),
                                   TextToInt(t.custId),
                                   f.name,
                                   t.name,
                                   o.settleCustName,
                                   f.extraAddr,
                                   TextToInt(f.jibunMain),
                                   TextToInt(f.jibunSub),
                                   f.san,
                                   t.extraAddr,
                                   TextToInt(t.jibunMain),
                                   TextToInt(t.jibunSub),
                                   t.san,
                                   f.publicPhone,
                                   f.mobilePhone,
                                   t.publicPhone,
                                   t.mobilePhone,
                                   o.settlePhone,
                                   TextToInt(f.companyId),
                                   TextToInt(t.companyId),
                                   f.companyName,
                                   t.companyName,
                                   f.departId,
                                   f.departName,
                                   f.sectionId,
                                   f.sectionName,
                                   t.departId,
                                   t.departName,
                                   t.sectionId,
                                   t.sectionName,
                                   SqlArg::DateTime(stamp),
                                   clerkId,
                                   clerkNo,
                                   o.orderClerkName,
                                   SqlArg::DateTime(stamp),
                                   clerkId,
                                   clerkNo,
                                   o.orderClerkName,
                                   o.commentRider,
                                   o.commentAgent,
                                   o.includeBoxGrpId,
                                   TextToInt(o.miniReceiptCustId),
                                   FixedTime(o.reservationPickupTime),
                                   FixedTime(o.reservationPickdownTime)});
}

std::string SelectNewReceiptId(std::string_view invoice, const CvOldDateTime& stamp) {
    return SqlFormat(kSelectNewId, {invoice, SqlArg::DateTime(stamp)});
}

// Takes the table name from the caller, while the other updates always name the live table. The
// last-modified clerk comes from the order's lastModified fields, not from the order clerk as in
// InsertMain, and the row is chosen by o.receiptId.
std::string UpdateMain(const OrderReceipt& o, std::string_view table, const CvOldDateTime& stamp) {
    const OrderParty& f = o.sender;
    const OrderParty& t = o.receiver;
    return SqlFormat(kUpdateMain, {Frag(table),
                                   Flag(o.payerSide == 0),
                                   o.LegCount(),
                                   o.isReceiptMini,
                                   TextToInt(f.custId),
                                   TextToInt(t.custId),
                                   f.name,
                                   t.name,
                                   o.settleCustName,
                                   f.extraAddr,
                                   TextToInt(f.jibunMain),
                                   TextToInt(f.jibunSub),
                                   f.san,
                                   t.extraAddr,
                                   TextToInt(t.jibunMain),
                                   TextToInt(t.jibunSub),
                                   t.san,
                                   f.publicPhone,
                                   f.mobilePhone,
                                   t.publicPhone,
                                   t.mobilePhone,
                                   o.settlePhone,
                                   TextToInt(f.companyId),
                                   TextToInt(t.companyId),
                                   f.companyName,
                                   t.companyName,
                                   SqlArg::DateTime(stamp),
                                   TextToInt(o.lastModifiedClerkId),
                                   TextToInt(o.lastModifiedClerkNo),
                                   o.lastModifiedClerkName,
                                   o.commentRider,
                                   o.commentAgent,
                                   FixedTime(o.reservationPickupTime),
                                   FixedTime(o.reservationPickdownTime),
                                   o.receiptId});
}

std::string ProbeMainCash(int64_t receiptId) {
    return SqlFormat(kProbeMainCash, {Frag("ReceiptMainCash"), receiptId});
}

// The four payment dates pass through PaymentDate, so each is a date or NULL. Amounts, remitter
// names and the total, fast-extra and non-accept costs go in as the order's cash holds them.
std::string InsertMainCash(const OrderReceipt& o, int64_t receiptId, const CvOldDateTime& stamp) {
    const OrderCash& c = o.cash;
    return SqlFormat(kInsertMainCash, {receiptId, c.fromTrustPay, c.toTrustPay,
                                       PaymentDate(c.fromTrustPay, c.fromTrustPayDate),
                                       PaymentDate(c.toTrustPay, c.toTrustPayDate), c.fromOnlinePay,
                                       c.toOnlinePay, c.fromOnlinePayName, c.toOnlinePayName,
                                       PaymentDate(c.fromOnlinePay, c.fromOnlinePayDate),
                                       PaymentDate(c.toOnlinePay, c.toOnlinePayDate), c.fastExtraCost,
                                       c.totalCost, c.nonAcceptCost, SqlArg::DateTime(stamp)});
}

// Writes the same values as InsertMainCash to the live ReceiptMainCash row. The row is chosen by
// the receiptId argument, not by the order's own id.
std::string UpdateMainCash(const OrderReceipt& o, int64_t receiptId, const CvOldDateTime& stamp) {
    const OrderCash& c = o.cash;
    return SqlFormat(kUpdateMainCash, {Frag("ReceiptMainCash"), c.fromTrustPay, c.toTrustPay,
                                       PaymentDate(c.fromTrustPay, c.fromTrustPayDate),
                                       PaymentDate(c.toTrustPay, c.toTrustPayDate), c.fromOnlinePay,
                                       c.toOnlinePay, c.fromOnlinePayName, c.toOnlinePayName,
                                       PaymentDate(c.fromOnlinePay, c.fromOnlinePayDate),
                                       PaymentDate(c.toOnlinePay, c.toOnlinePayDate), c.fastExtraCost,
                                       c.totalCost, c.nonAcceptCost, SqlArg::DateTime(stamp), receiptId});
}

std::string ProbeLeg(std::string_view table, int64_t receiptId, int32_t pathOrder) {
    return SqlFormat(kProbeLeg, {Frag(table), receiptId, pathOrder});
}

// Leg k runs from route point k-1 to point k: for k = 2 the From columns take point 1 and the To
// columns point 2. The promised times come from the route leg, and an unset one is written as the
// zero date. The four service times are NULL, and the clerk ids come from the order's data for leg
// k.
std::string InsertDetail(const OrderReceipt& o, int64_t receiptId, int32_t k, const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    const PathPoint& a = o.route.Point(static_cast<size_t>(k) - 1);
    const PathPoint& b = o.route.Point(static_cast<size_t>(k));
    OrderLeg extra = o.LegData(k);
    return SqlFormat(kInsertDetail, {receiptId,
                                     k,
                                     a.dongCode,
                                     b.dongCode,
                                     a.siDo,
                                     a.siGu,
                                     a.dongName,
                                     b.siDo,
                                     b.siGu,
                                     b.dongName,
                                     TextToInt(a.code),
                                     TextToInt(b.code),
                                     a.name,
                                     b.name,
                                     a.type,
                                     b.type,
                                     FixedTime(leg.rsptFromTime),
                                     FixedTime(leg.rsptToTime),
                                     NewLegTime(),
                                     NewLegTime(),
                                     NewLegTime(),
                                     NewLegTime(),
                                     extra.receiptClerkId,
                                     extra.handoverClerkId,
                                     SqlArg::DateTime(stamp)});
}

// Writes the same values as InsertDetail to the live row of receiptId and k, so an update also
// sets the receipt, pick-up, delivery and hand-over times to NULL.
std::string UpdateDetail(const OrderReceipt& o, int64_t receiptId, int32_t k, const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    const PathPoint& a = o.route.Point(static_cast<size_t>(k) - 1);
    const PathPoint& b = o.route.Point(static_cast<size_t>(k));
    OrderLeg extra = o.LegData(k);
    return SqlFormat(kUpdateDetail, {Frag("ReceiptDetail"),
                                     a.dongCode,
                                     b.dongCode,
                                     a.siDo,
                                     a.siGu,
                                     a.dongName,
                                     b.siDo,
                                     b.siGu,
                                     b.dongName,
                                     TextToInt(a.code),
                                     TextToInt(b.code),
                                     a.name,
                                     b.name,
                                     a.type,
                                     b.type,
                                     FixedTime(leg.rsptFromTime),
                                     FixedTime(leg.rsptToTime),
                                     NewLegTime(),
                                     NewLegTime(),
                                     NewLegTime(),
                                     NewLegTime(),
                                     extra.receiptClerkId,
                                     extra.handoverClerkId,
                                     SqlArg::DateTime(stamp),
                                     receiptId,
                                     k});
}

// Costs and the night, company, rate and level flags come from the route leg: isCompanyDiscount
// fills IsCmpGoodDiscount, isRateDiscount fills IsPathDiscount and isLevelDiscount fills
// IsQuickLevelDiscount. Cash and card amounts, IsFastExtra and PaymentType come from the order's
// data for leg k.
std::string InsertDetailCash(const OrderReceipt& o, int64_t receiptId, int32_t k,
                             const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    OrderLeg extra = o.LegData(k);
    return SqlFormat(kInsertDetailCash,
                     {receiptId, k, extra.fromCash, extra.fromCard, extra.toCash, extra.toCard, leg.baseCost,
                      leg.extraCostTotal, leg.discountTotal, IsGoodExtra(o, k), Flag(leg.isNightExtra),
                      extra.isFastExtra, Flag(leg.isCompanyDiscount), Flag(leg.isRateDiscount),
                      Flag(leg.isLevelDiscount), extra.paymentType, SqlArg::DateTime(stamp)});
}

// The same columns and sources as InsertDetailCash, for the live row of receiptId and k.
std::string UpdateDetailCash(const OrderReceipt& o, int64_t receiptId, int32_t k,
                             const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    OrderLeg extra = o.LegData(k);
    return SqlFormat(kUpdateDetailCash,
                     {Frag("ReceiptDetailCash"), extra.fromCash, extra.fromCard, extra.toCash, extra.toCard,
                      leg.baseCost, leg.extraCostTotal, leg.discountTotal, IsGoodExtra(o, k),
                      Flag(leg.isNightExtra), extra.isFastExtra, Flag(leg.isCompanyDiscount),
                      Flag(leg.isRateDiscount), Flag(leg.isLevelDiscount), extra.paymentType,
                      SqlArg::DateTime(stamp), receiptId, k});
}

// Auto-dispatch comes from the order's data for leg k, and the vehicle type and distance from the
// route leg.
std::string InsertDispatch(const OrderReceipt& o, int64_t receiptId, int32_t k, const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    const PathPoint& a = o.route.Point(static_cast<size_t>(k) - 1);
    const PathPoint& b = o.route.Point(static_cast<size_t>(k));
    return SqlFormat(kInsertDispatch,
                     {receiptId, k, a.lon, a.lat, b.lon, b.lat, leg.distance, o.LegData(k).isAutoDispatch,
                      leg.vehicleType, SqlArg::DateTime(stamp)});
}

// The same values as InsertDispatch, written to the live row of receiptId and k.
std::string UpdateDispatch(const OrderReceipt& o, int64_t receiptId, int32_t k, const CvOldDateTime& stamp) {
    const PathLeg& leg = RouteLeg(o, k);
    const PathPoint& a = o.route.Point(static_cast<size_t>(k) - 1);
    const PathPoint& b = o.route.Point(static_cast<size_t>(k));
    return SqlFormat(kUpdateDispatch,
                     {Frag("ReceiptDispatch"), a.lon, a.lat, b.lon, b.lat, leg.distance,
                      o.LegData(k).isAutoDispatch, leg.vehicleType, SqlArg::DateTime(stamp), receiptId, k});
}

// A receipt has one package row: the probe and the update both match on ReceiptID alone.
std::string ProbePackage(int64_t receiptId) {
    return SqlFormat(kProbePackage, {Frag("Package"), receiptId});
}

// The goods codes are text turned into numbers by TextToInt. The valuable, ruin and decay columns
// take the goods' own tests.
std::string InsertPackage(const OrderReceipt& o, int64_t receiptId, const CvOldDateTime& stamp) {
    const OrderGoods& g = o.goods;
    return SqlFormat(kInsertPackage,
                     {receiptId, TextToInt(g.goodCode), g.goodCount, g.price, g.weight, g.width, g.height,
                      g.depth, g.IsValuable(), g.IsRuin(), g.IsDecay(), g.goodName, TextToInt(g.cmpGoodCodeA),
                      g.cmpGoodNameA, g.cmpGoodSizeA, TextToInt(g.cmpGoodCodeB), g.cmpGoodNameB,
                      g.cmpGoodSizeB, SqlArg::DateTime(stamp)});
}

std::string UpdatePackage(const OrderReceipt& o, int64_t receiptId, const CvOldDateTime& stamp) {
    const OrderGoods& g = o.goods;
    return SqlFormat(kUpdatePackage, {Frag("Package"),
                                      TextToInt(g.goodCode),
                                      g.goodCount,
                                      g.price,
                                      g.weight,
                                      g.width,
                                      g.height,
                                      g.depth,
                                      g.IsValuable(),
                                      g.IsRuin(),
                                      g.IsDecay(),
                                      g.goodName,
                                      TextToInt(g.cmpGoodCodeA),
                                      g.cmpGoodNameA,
                                      g.cmpGoodSizeA,
                                      TextToInt(g.cmpGoodCodeB),
                                      g.cmpGoodNameB,
                                      g.cmpGoodSizeB,
                                      SqlArg::DateTime(stamp),
                                      receiptId});
}

// Each read picks the live or the H-prefixed history table by `history` and otherwise sends the
// same statement.
std::string ReadMain(bool history, int64_t receiptId) {
    return SqlFormat(kReadMain, {Frag(Table("ReceiptMain", history)), receiptId});
}

std::string ReadMainCash(bool history, int64_t receiptId) {
    return SqlFormat(kReadMainCash, {Frag(Table("ReceiptMainCash", history)), receiptId});
}

// Takes the live name of the leg table to read, and adds the H itself when `history` is set.
std::string ReadLegs(std::string_view liveTable, bool history, int64_t receiptId) {
    return SqlFormat(kReadLegs, {Frag(Table(liveTable, history)), receiptId});
}

std::string ReadPackage(bool history, int64_t receiptId) {
    return SqlFormat(kReadPackage, {Frag(Table("Package", history)), receiptId});
}

// Looks for the receipt among live main rows only. FindHistory asks HReceiptMain instead.
std::string FindLive(int64_t receiptId) {
    return SqlFormat(kFindLive, {receiptId});
}

std::string FindHistory(int64_t receiptId) {
    return SqlFormat(kFindHistory, {receiptId});
}

// A date whose status is not valid, or whose year is 0 or less, sends -1 for year, month and day
// alike, never a partly set date.
std::string CreateNewInvoice(const CvOldDateTime& date, std::string_view fromCode, std::string_view toCode) {
    bool valid = date.GetStatus() == CvOldDateTime::valid && date.GetYear() > 0;
    return SqlFormat(kCreateNewInvoice, {valid ? date.GetYear() : -1, valid ? date.GetMonth() : -1,
                                         valid ? date.GetDay() : -1, fromCode, toCode});
}

std::string OrderAddToModify(int64_t receiptId) {
    return SqlFormat(kOrderAddToModify, {receiptId});
}

std::string TransferringRiderNo(int64_t receiptId, int32_t pathOrder) {
    return SqlFormat(kTransferringRiderNo, {receiptId, pathOrder});
}

} // namespace ReceiptSql
