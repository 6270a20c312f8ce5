/*
 * Builds the database-backed world that the receipt-store tests run in, plus a fully populated
 * sample order and a field-by-field comparison of two orders. The constructor creates a
 * schema-only service database on the chosen engine and seeds four district rows. It then opens
 * the shared sessions and builds the ReceiptStore on them, together with the world's clock, agent
 * directory and rider notifier. Each step needs the one before it: the sessions need the created
 * database, and the store needs the open sessions. The helper methods reach past the store with
 * raw SQL through db to count rows, mark orders delivered and move them to history, or assign
 * riders. Tests usually save a SampleOrder, load it back and hand both copies to ExpectSameOrder.
 */
#include "OrderWorld.h"

#include "DBRecordSet.h"
#include "ServiceDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The MockClock member is built from this value, so every save stamp equals it until a test calls
// clock.Set; tests compare OrderTime against its Format().
const CvOldDateTime OrderWorld::kNow(2026, 12, 7, 9, 0, 0);

// Each setup failure throws runtime_error, prefixed with the step that failed. A broken engine
// therefore stops the test in SetUp and never gets as far as a store call.
OrderWorld::OrderWorld(TestEngine engine) : db(std::make_unique<TestDatabase>(engine)) {
    std::string error;
    // Create reports failure through its return value and writes the reason into error. That
    // reason goes into the exception text.
    if (!ServiceDatabase::Create(db->Location(), false, error)) {
        throw std::runtime_error("service database: " + error);
    }
    // The sample sender and receiver neighbourhoods fall under the first two rows, whose region
    // codes are three letters long. Test cases that move an end under the last two rows, with
    // two-letter and four-letter codes, must fail to get an invoice. Any neighbourhood under none
    // of these rows has no region code at all.
    db->Exec(Catalog::QUICKWork, "INSERT INTO SiGu (DongCode, SiDo, SiGu, RegionCode) VALUES "
                                 "('1114000000', '서울특별시', '중구', 'SEL'), "
                                 "('2611000000', '부산광역시', '중구', 'PUS'), "
                                 "('4111000000', '경기도', '수원시', 'SW'), "
                                 "('4113000000', '경기도', '성남시', 'SNAM')");
    // The sessions are opened only after the schema and seed rows exist. If Open fails, error
    // holds the reason.
    sessions = std::make_unique<SharedSessions>(db->Factory());
    if (!sessions->Open(&error)) {
        throw std::runtime_error("sessions: " + error);
    }
    // The fifth argument is nullptr, so this store is built without the fare-history writer. The
    // fare-history test builds its own store and passes a FareHistoryWriter in that place.
    store = std::make_unique<ReceiptStore>(sessions->WorkSession(), sessions->CommonSession(), clock, agents,
                                           nullptr, riders);
}

// fromWhere must start with FROM, because it is appended directly after the SELECT. QueryInt reads
// the result from the column aliased N.
int OrderWorld::Count(Catalog catalog, const std::string& fromWhere) {
    return db->QueryInt(catalog, "SELECT CAST(COUNT(*) AS INT) AS N " + fromWhere, "N");
}

// When history is true, the H-prefixed copies are counted in KCommon; otherwise the live tables
// are counted in QUICKWork. The array order matches the Counts literals in the tests. For example,
// one saved three-leg order gives {1, 1, 3, 3, 3, 1}: one main and one main-cash row, three rows
// in each per-leg table, and one package row.
std::array<int, 6> OrderWorld::TableCounts(bool history) {
    Catalog catalog = history ? Catalog::KCommon : Catalog::QUICKWork;
    std::string h = history ? "H" : "";
    return {
        Count(catalog, "FROM " + h + "ReceiptMain"),     Count(catalog, "FROM " + h + "ReceiptMainCash"),
        Count(catalog, "FROM " + h + "ReceiptDetail"),   Count(catalog, "FROM " + h + "ReceiptDetailCash"),
        Count(catalog, "FROM " + h + "ReceiptDispatch"), Count(catalog, "FROM " + h + "Package")};
}

// Stamps RealToTime on every detail row of every live order, so all of them count as delivered.
// The procedure is then run with a cutoff far beyond the clock's time, so every finished order
// qualifies for the move.
void OrderWorld::MoveDeliveredToHistory() {
    db->Exec(Catalog::QUICKWork, "UPDATE ReceiptDetail SET RealToTime = '2026-12-07 18:00:00'");
    // A private session is opened on KCommon, the catalog that holds the history tables, separate
    // from the store's shared sessions.
    auto session = db->Factory().OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(session);
    // The move commits in steps of its own.
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    // The procedure runs through a record set, and the session's LastError is streamed if it
    // fails. Because this is an ASSERT inside a void function, a failure returns early and leaves
    // the unit uncommitted.
    ASSERT_TRUE(rs.Open(session.get(), "EXEC MoveFinishedOrdersToHistory '2100-01-01 00:00:00'"))
        << session->LastError();
    // The record set is closed before Commit, so the commit does not run while its results are
    // still open.
    rs.Close();
    ASSERT_TRUE(unit.Commit());
}

// All three values are integers, so they are concatenated without quotes. The rider number written
// here is what the rider-notice and GetTransferringRiderNo checks later read back.
void OrderWorld::SetRider(int64_t receiptId, int32_t pathOrder, int32_t riderNo) {
    db->Exec(Catalog::QUICKWork, "UPDATE ReceiptDispatch SET nAcceptRiderNo = " + std::to_string(riderNo) +
                                     " WHERE ReceiptID = " + std::to_string(receiptId) +
                                     " AND PathOrder = " + std::to_string(pathOrder));
}

namespace {
// Converts degrees to the stored units by multiplying by 360000, which is hundredths of an
// arc-second. For example, a longitude of 126.9780 becomes 45,712,080.
PathPoint Point(std::string code, std::string name, int32_t type, std::string dong, std::string siDo,
                std::string siGu, std::string dongName, double lonDeg, double latDeg) {
    PathPoint p;
    p.code = std::move(code);
    p.name = std::move(name);
    p.type = type;
    p.dongCode = std::move(dong);
    p.siDo = std::move(siDo);
    p.siGu = std::move(siGu);
    p.dongName = std::move(dongName);
    p.lon = lonDeg * 360000.0;
    p.lat = latDeg * 360000.0;
    return p;
}

// Any status other than valid is mapped to "unset". Comparing two times through this text makes a
// time read back as NULL equal an unset time in the record.
std::string TimeText(const CvOldDateTime& t) {
    return t.GetStatus() == CvOldDateTime::valid ? t.Format() : "unset";
}
} // namespace

// legCount 3 inserts two station points between the customer ends, which gives three legs; any
// other value leaves only the two ends and a single leg. The legs come from route.Legs(), and each
// field is derived from the zero-based index n. For n = 2 this gives vehicle type 1, distance
// 204.25, baseCost 10000, extraCostTotal 700 and discountTotal 600.
OrderReceipt SampleOrder(int legCount) {
    OrderReceipt o;
    // Both ends use code "0" and type 3. That is the same code-and-type pairing the pre-step
    // test's At helper gives a customer end.
    PathPoint from = Point("0", "고객", 3, "1114010300", "서울특별시", "중구", "소공동", 126.9780, 37.5640);
    PathPoint to = Point("0", "고객", 3, "2611010200", "부산광역시", "중구", "중앙동", 129.0365, 35.1038);
    o.route.AppendPoint(from);
    if (legCount == 3) {
        o.route.AppendPoint(
            Point("1", "서울역", 1, "1114011500", "서울특별시", "중구", "봉래동2가", 126.9707, 37.5547));
        o.route.AppendPoint(
            Point("10", "부산역", 1, "2611010100", "부산광역시", "동구", "초량동", 129.0422, 35.1152));
    }
    o.route.AppendPoint(to);

    auto& legs = o.route.Legs();
    for (size_t i = 0; i < legs.size(); ++i) {
        PathLeg& leg = legs[i];
        int n = static_cast<int>(i);
        // Gives n=0 type 1, n=1 type 0, and n=2 type 1, so in a three-leg order the two outer legs
        // share a vehicle type.
        leg.vehicleType = n == 1 ? 0 : 1 + n % 2;
        leg.distance = 3.25 + 100.5 * n;
        // The promised hours step by two per leg: the first leg starts at 9:30, the second at
        // 11:30 and the third at 13:30.
        leg.rsptFromTime = CvOldDateTime(2026, 12, 7, 9 + 2 * n, 30, 0);
        leg.rsptToTime = CvOldDateTime(2026, 12, 7, 10 + 2 * n, 15, 5);
        leg.baseCost = 8000 + 1000 * n;
        leg.goodExtraCost = n == 0 ? 500 : 0;
        leg.extraCostTotal = 500 + 100 * n;
        leg.discountTotal = 300 * n;
        leg.isNightExtra = n == 2;
        leg.isCompanyDiscount = n == 1;
        leg.isRateDiscount = n == 2;
        leg.isLevelDiscount = n != 1;
        // o.legs runs parallel to route.Legs(), so element i carries the per-leg money and clerk
        // data of leg i. Every field is offset by n, so a mismatch in leg order shows up in the
        // comparison.
        OrderLeg data;
        data.fromCash = 1000 + n;
        data.fromCard = 2000 + n;
        data.toCash = 3000 + n;
        data.toCard = 4000 + n;
        data.isFastExtra = n == 1 ? 1 : 0;
        data.paymentType = 2;
        data.isAutoDispatch = n % 2;
        data.receiptClerkId = 70 + n;
        data.handoverClerkId = 80 + n;
        data.isGoodExtra = n == 0 ? 1 : 0; // as the goods extra of leg 1 makes it
        o.legs.push_back(data);
    }

    OrderParty& s = o.sender;
    s.custId = "1001";
    s.name = "김보냄";
    s.publicPhone = "02-123-4567";
    s.mobilePhone = "010-1111-2222";
    s.dongCode = from.dongCode;
    s.siDo = from.siDo;
    s.siGu = from.siGu;
    s.dongName = from.dongName;
    s.lon = from.lon;
    s.lat = from.lat;
    s.jibunMain = "12";
    s.jibunSub = "3";
    s.san = 1;
    // Contains an apostrophe, so the round trip only passes if the store's SQL text quotes strings
    // correctly.
    s.extraAddr = "세종대로 1층 O'Neil 상사";
    s.companyId = "300";
    s.companyName = "서울상사";
    s.departId = 11;
    s.departName = "총무팀";
    s.sectionId = 12;
    s.sectionName = "발송파트";

    OrderParty& r = o.receiver;
    r.custId = "2002";
    r.name = "이받음";
    r.publicPhone = "051-987-6543";
    r.mobilePhone = "010-3333-4444";
    r.dongCode = to.dongCode;
    r.siDo = to.siDo;
    r.siGu = to.siGu;
    r.dongName = to.dongName;
    r.lon = to.lon;
    r.lat = to.lat;
    r.jibunMain = "45";
    r.jibunSub = "0";
    // An empty extra address must round-trip as an empty string. The one-leg test checks that
    // ToExtraAddr is stored as ''.
    r.extraAddr = "";
    r.companyId = "0";

    o.payerSide = 0;
    o.isReceiptMini = 1;
    o.settleCustName = "김보냄";
    o.settlePhone = "010-1111-2222";
    o.orderClerkId = "0";
    o.orderClerkNo = "0";
    o.orderClerkName = "김보냄기)";
    o.commentRider = "문 앞에 두세요 (총무팀 발송파트)";
    o.commentAgent = "취급주의";
    // Larger than 32 bits, so the stored column must keep the full 64-bit value to compare equal.
    o.includeBoxGrpId = 9876543210123LL;
    o.miniReceiptCustId = "1001";
    o.reservationPickupTime = CvOldDateTime(2026, 12, 7, 9, 30, 0);
    o.reservationPickdownTime = CvOldDateTime(); // not reserved: the zero date

    // Only the sender-side online payment is set. The one-leg test expects this to be the only
    // payment date written to the database.
    o.cash.fromOnlinePay = 1;
    o.cash.fromOnlinePayName = "김보냄";
    o.cash.fromOnlinePayDate = CvOldDateTime(2026, 12, 7, 0, 0, 0);
    o.cash.toTrustPayDate = CvOldDateTime(2026, 12, 7, 0, 0, 0); // no trust payment: must not be written
    o.cash.fastExtraCost = 0;
    o.cash.totalCost = 27900;
    o.cash.nonAcceptCost = 150;

    OrderGoods& g = o.goods;
    g.goodCode = "5";
    g.goodCount = 2;
    g.price = 100000;
    g.weight = 3;
    g.width = 30;
    g.height = 20;
    g.depth = 10;
    g.handlingKind = 2;
    g.goodName = "서류";
    g.cmpGoodCodeA = "77";
    g.cmpGoodNameA = "견본";
    g.cmpGoodSizeA = 4;
    g.cmpGoodCodeB = "78";
    g.cmpGoodNameB = "카탈로그";
    g.cmpGoodSizeB = 6;
    return o;
}

// Compares only fields that are stored. Numeric texts such as ids and codes are compared after
// TextToInt, and times are compared through TimeText. Because every check is EXPECT, except the
// point count, all differing fields are reported at once.
void ExpectSameOrder(const OrderReceipt& e, const OrderReceipt& a) {
    EXPECT_EQ(e.receiptId, a.receiptId);
    EXPECT_EQ(e.historyId, a.historyId);
    EXPECT_EQ(e.invoice, a.invoice);
    // Walks sender and receiver as pointer pairs so that both are checked by one block. The
    // SCOPED_TRACE labels which party a failure belongs to.
    for (auto [ep, ap] : {std::pair{&e.sender, &a.sender}, std::pair{&e.receiver, &a.receiver}}) {
        SCOPED_TRACE(ep == &e.sender ? "sender" : "receiver");
        EXPECT_EQ(ep->custId, ap->custId);
        EXPECT_EQ(ep->name, ap->name);
        EXPECT_EQ(ep->publicPhone, ap->publicPhone);
        EXPECT_EQ(ep->mobilePhone, ap->mobilePhone);
        EXPECT_EQ(ep->dongCode, ap->dongCode);
        EXPECT_EQ(ep->siDo, ap->siDo);
        EXPECT_EQ(ep->siGu, ap->siGu);
        EXPECT_EQ(ep->dongName, ap->dongName);
        // Coordinates are compared within 1e-6 in stored units, allowing for floating-point
        // differences after a database round trip.
        EXPECT_NEAR(ep->lon, ap->lon, 1e-6);
        EXPECT_NEAR(ep->lat, ap->lat, 1e-6);
        EXPECT_EQ(TextToInt(ep->jibunMain), TextToInt(ap->jibunMain));
        EXPECT_EQ(TextToInt(ep->jibunSub), TextToInt(ap->jibunSub));
        EXPECT_EQ(ep->san, ap->san);
        EXPECT_EQ(ep->extraAddr, ap->extraAddr);
        EXPECT_EQ(TextToInt(ep->companyId), TextToInt(ap->companyId));
        EXPECT_EQ(ep->companyName, ap->companyName);
        EXPECT_EQ(ep->departId, ap->departId);
        EXPECT_EQ(ep->departName, ap->departName);
        EXPECT_EQ(ep->sectionId, ap->sectionId);
        EXPECT_EQ(ep->sectionName, ap->sectionName);
    }
    // payerSide is compared only as zero versus non-zero.
    EXPECT_EQ(e.payerSide != 0, a.payerSide != 0);
    EXPECT_EQ(e.isReceiptMini, a.isReceiptMini);
    EXPECT_EQ(e.settleCustName, a.settleCustName);
    EXPECT_EQ(e.settlePhone, a.settlePhone);
    EXPECT_EQ(TimeText(e.orderTime), TimeText(a.orderTime));
    EXPECT_EQ(TextToInt(e.orderClerkId), TextToInt(a.orderClerkId));
    EXPECT_EQ(TextToInt(e.orderClerkNo), TextToInt(a.orderClerkNo));
    EXPECT_EQ(e.orderClerkName, a.orderClerkName);
    EXPECT_EQ(TimeText(e.lastModifiedTime), TimeText(a.lastModifiedTime));
    EXPECT_EQ(TextToInt(e.lastModifiedClerkId), TextToInt(a.lastModifiedClerkId));
    EXPECT_EQ(TextToInt(e.lastModifiedClerkNo), TextToInt(a.lastModifiedClerkNo));
    EXPECT_EQ(e.lastModifiedClerkName, a.lastModifiedClerkName);
    EXPECT_EQ(e.commentRider, a.commentRider);
    EXPECT_EQ(e.commentAgent, a.commentAgent);
    EXPECT_EQ(e.includeBoxGrpId, a.includeBoxGrpId);
    EXPECT_EQ(TextToInt(e.miniReceiptCustId), TextToInt(a.miniReceiptCustId));
    EXPECT_EQ(TimeText(e.reservationPickupTime), TimeText(a.reservationPickupTime));
    EXPECT_EQ(TimeText(e.reservationPickdownTime), TimeText(a.reservationPickdownTime));

    const OrderCash& ec = e.cash;
    const OrderCash& ac = a.cash;
    EXPECT_EQ(ec.fromTrustPay, ac.fromTrustPay);
    EXPECT_EQ(ec.toTrustPay, ac.toTrustPay);
    EXPECT_EQ(ec.fromOnlinePay, ac.fromOnlinePay);
    EXPECT_EQ(ec.toOnlinePay, ac.toOnlinePay);
    EXPECT_EQ(ec.fromOnlinePayName, ac.fromOnlinePayName);
    EXPECT_EQ(ec.toOnlinePayName, ac.toOnlinePayName);
    EXPECT_EQ(ec.fastExtraCost, ac.fastExtraCost);
    EXPECT_EQ(ec.totalCost, ac.totalCost);
    EXPECT_EQ(ec.nonAcceptCost, ac.nonAcceptCost);

    // This is an ASSERT, so a point-count mismatch returns before the loop could index past the
    // shorter route.
    ASSERT_EQ(e.route.PointCount(), a.route.PointCount());
    for (size_t i = 0; i < e.route.PointCount(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        const PathPoint& ep = e.route.Point(i);
        const PathPoint& ap = a.route.Point(i);
        EXPECT_EQ(ep.code, ap.code);
        EXPECT_EQ(ep.name, ap.name);
        EXPECT_EQ(ep.type, ap.type);
        EXPECT_EQ(ep.dongCode, ap.dongCode);
        EXPECT_EQ(ep.siDo, ap.siDo);
        EXPECT_EQ(ep.siGu, ap.siGu);
        EXPECT_EQ(ep.dongName, ap.dongName);
        EXPECT_NEAR(ep.lon, ap.lon, 1e-6);
        EXPECT_NEAR(ep.lat, ap.lat, 1e-6);
    }
    // k is 1-based, as LegCount and LegData use. The route's legs are indexed with k-1.
    for (int32_t k = 1; k <= e.LegCount(); ++k) {
        SCOPED_TRACE("leg " + std::to_string(k));
        const PathLeg& el = e.route.Legs()[static_cast<size_t>(k) - 1];
        const PathLeg& al = a.route.Legs()[static_cast<size_t>(k) - 1];
        EXPECT_EQ(el.from.dongCode, al.from.dongCode);
        EXPECT_EQ(el.to.dongCode, al.to.dongCode);
        EXPECT_EQ(el.vehicleType, al.vehicleType);
        EXPECT_NEAR(el.distance, al.distance, 1e-6);
        EXPECT_EQ(TimeText(el.rsptFromTime), TimeText(al.rsptFromTime));
        EXPECT_EQ(TimeText(el.rsptToTime), TimeText(al.rsptToTime));
        EXPECT_EQ(TimeText(el.receiptTime), TimeText(al.receiptTime));
        EXPECT_EQ(TimeText(el.realFromTime), TimeText(al.realFromTime));
        EXPECT_EQ(TimeText(el.realToTime), TimeText(al.realToTime));
        EXPECT_EQ(TimeText(el.handoverTime), TimeText(al.handoverTime));
        EXPECT_EQ(el.baseCost, al.baseCost);
        EXPECT_EQ(el.extraCostTotal, al.extraCostTotal);
        EXPECT_EQ(el.discountTotal, al.discountTotal);
        EXPECT_EQ(el.isNightExtra, al.isNightExtra);
        EXPECT_EQ(el.isCompanyDiscount, al.isCompanyDiscount);
        EXPECT_EQ(el.isRateDiscount, al.isRateDiscount);
        EXPECT_EQ(el.isLevelDiscount, al.isLevelDiscount);
        OrderLeg ed = e.LegData(k);
        OrderLeg ad = a.LegData(k);
        EXPECT_EQ(ed.fromCash, ad.fromCash);
        EXPECT_EQ(ed.fromCard, ad.fromCard);
        EXPECT_EQ(ed.toCash, ad.toCash);
        EXPECT_EQ(ed.toCard, ad.toCard);
        EXPECT_EQ(ed.isGoodExtra, ad.isGoodExtra);
        EXPECT_EQ(ed.isFastExtra, ad.isFastExtra);
        EXPECT_EQ(ed.paymentType, ad.paymentType);
        EXPECT_EQ(ed.isAutoDispatch, ad.isAutoDispatch);
        EXPECT_EQ(ed.receiptClerkId, ad.receiptClerkId);
        EXPECT_EQ(ed.handoverClerkId, ad.handoverClerkId);
    }

    const OrderGoods& eg = e.goods;
    const OrderGoods& ag = a.goods;
    EXPECT_EQ(TextToInt(eg.goodCode), TextToInt(ag.goodCode));
    EXPECT_EQ(eg.goodCount, ag.goodCount);
    EXPECT_EQ(eg.price, ag.price);
    EXPECT_EQ(eg.weight, ag.weight);
    EXPECT_EQ(eg.width, ag.width);
    EXPECT_EQ(eg.height, ag.height);
    EXPECT_EQ(eg.depth, ag.depth);
    EXPECT_EQ(eg.handlingKind, ag.handlingKind);
    EXPECT_EQ(eg.goodName, ag.goodName);
    EXPECT_EQ(TextToInt(eg.cmpGoodCodeA), TextToInt(ag.cmpGoodCodeA));
    EXPECT_EQ(eg.cmpGoodNameA, ag.cmpGoodNameA);
    EXPECT_EQ(eg.cmpGoodSizeA, ag.cmpGoodSizeA);
    EXPECT_EQ(TextToInt(eg.cmpGoodCodeB), TextToInt(ag.cmpGoodCodeB));
    EXPECT_EQ(eg.cmpGoodNameB, ag.cmpGoodNameB);
    EXPECT_EQ(eg.cmpGoodSizeB, ag.cmpGoodSizeB);
}
