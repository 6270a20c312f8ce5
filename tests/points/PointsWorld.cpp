/*
 * Builds the fixture that PointsWorld.h describes. The constructor creates the service schema,
 * then writes customers, referral links, own and level rates, pay states, pay types, bank names
 * and customer 100's four requests to the common catalog. Each entry of kOrders becomes a
 * ReceiptMain row and a ReceiptMainCash row. Live orders go to the work catalog; finished ones go
 * to the H-prefixed tables of the common catalog, in the same batch as the common rows. Open and
 * Int then give tests sessions and single values read back from the common catalog.
 */
#include "PointsWorld.h"

#include "DBRecordSet.h"
#include "ServiceDatabase.h"

#include <stdexcept>

const CvOldDateTime PointsWorld::kStart(2026, 12, 1, 0, 0, 0);
const CvOldDateTime PointsWorld::kEnd(2026, 12, 31, 0, 0, 0);

namespace {
// One order of the fixture: mini marks a mini receipt, trust a company-settled one, and history a
// finished order kept in the H tables.
struct Order {
    int64_t id;
    int32_t cust;
    bool mini;
    bool trust;
    int32_t cost;
    const char* day;
    bool cancelled;
    bool history;
};
// Order 2 is at 11:00 on 31 December, after kEnd's midnight, yet the database test counts it for
// customer 100, so the period's last day is taken whole; order 8 belongs to 601 at the unlisted
// fifth level, order 9 is in November and order 10 is cancelled.
const Order kOrders[] = {
    {1, 100, true, false, 123456, "2026-12-03", false, false},
    {2, 100, false, false, 10000, "2026-12-31", false, false},
    {3, 201, false, false, 50000, "2026-12-10", false, false},
    {4, 302, true, false, 20000, "2026-12-01", false, true},
    {5, 401, true, false, 10000, "2026-12-05", false, false},
    {6, 401, true, true, 5000, "2026-12-06", false, false},
    {7, 501, false, false, 30000, "2026-12-07", false, false},
    {8, 601, true, false, 99999, "2026-12-07", false, false},
    {9, 201, false, false, 70000, "2026-11-30", false, false},
    {10, 202, true, false, 40000, "2026-12-08", true, false},
};
} // namespace

// Throws when the schema cannot be created, so no test runs on a partly built world.
PointsWorld::PointsWorld(TestEngine engine) : db(std::make_unique<TestDatabase>(engine)) {
    std::string error;
    if (!ServiceDatabase::Create(db->Location(), false, error)) {
        throw std::runtime_error("service database: " + error);
    }
    std::string common =
        "INSERT INTO Customer (CustID, CustName, MiniID, AccountPoint, RegistDate) VALUES "
        "(100, '고객', 'top', 5000, '2025-01-02 10:00:00'), (201, '일일', 'm201', 0, '2025-02-01 09:00:00'), "
        "(202, '이이', 'm202', 0, '2025-02-02 09:00:00'), (301, '삼일', 'm301', 0, '2025-03-01 09:00:00'), "
        "(302, '삼이', 'm302', 0, '2025-03-02 09:00:00'), (303, '삼삼', 'm303', 0, '2025-03-03 09:00:00'), "
        "(401, '사일', 'm401', 0, '2025-04-01 09:00:00'), (501, '오일', 'm501', 0, '2025-05-01 09:00:00'), "
        "(601, '육일', 'm601', 0, '2025-06-01 09:00:00');\n"
        "INSERT INTO CCM_CustLink (CCustID, PCustID, RegistDate) VALUES (100, 0, '2025-01-02 10:00:00'), "
        "(201, 100, '2025-02-01 09:00:00'), (202, 100, '2025-02-02 09:00:00'), "
        "(301, 201, '2025-03-01 09:00:00'), (302, 201, '2025-03-02 09:00:00'), "
        "(303, 202, '2025-03-03 09:00:00'), (401, 301, '2025-04-01 09:00:00'), "
        "(501, 401, '2025-05-01 09:00:00'), (601, 501, '2025-06-01 09:00:00');\n"
        "INSERT INTO CCM_CommissionBasisOwn (Code, Value) VALUES (1, 1.5), (2, 1.0), (3, 0.5), (4, 0.3);\n"
        "INSERT INTO CCM_CommissionBasis (Level, Value) VALUES (1, 2.0), (2, 1.0), (3, 2.0);\n"
        "INSERT INTO CCM_PayState (PayState, PayStateName) VALUES (0, '요청'), (1, '처리중'), (2, "
        "'지급완료'), "
        "(3, '취소');\n"
        "INSERT INTO CCM_PayType (PayType, PayTypeName) VALUES (0, '계좌입금'), (1, '싸이월드 도토리');\n"
        "INSERT INTO CCM_BankCode (BankCode, BankName) VALUES (4, 'KB국민은행'), (88, '신한은행');\n"
        "INSERT INTO CCM_PayRequest (RequestCustID, RequestCustName, RequestCustMiniID, RequestTime, "
        "IsRequestCancel, IsPayed, IsDenied, PayState, PayType, PayPoint, BankCode) VALUES "
        "(100, '고객', 'top', '2026-12-02 10:00:00', 0, 1, 0, 2, 0, 12000, 4), "
        "(100, '고객', 'top', '2026-12-03 10:00:00', 1, 0, 0, 3, 1, 500, 0), "
        "(100, '고객', 'top', '2026-12-04 10:00:00', 0, 0, 0, 1, 0, 700, 88), "
        "(100, '고객', 'top', '2026-12-05 10:00:00', 0, 0, 1, 0, 0, 900, 88);\n";
    // Index 0 gathers statements for live orders and index 1 for finished ones.
    std::string work[2];
    for (const Order& o : kOrders) {
        std::string& out = work[o.history ? 1 : 0];
        const std::string h = o.history ? "H" : "";
        const std::string id = std::to_string(o.id), cust = std::to_string(o.cust);
        const std::string time = std::string("'") + o.day + " 11:00:00'";
        // A mini receipt has FromCustID 9 and the customer in MiniReceiptCustID, and any other
        // order has the customer in FromCustID and 0 there; order 4, for example, becomes
        // HReceiptMain row 4 with invoice '100-000-000004', FromCustID 9, MiniReceiptCustID 302
        // and time '2026-12-01 11:00:00'.
        out += "INSERT INTO " + h +
               "ReceiptMain (ReceiptID, Invoice, IsFromPayBasis, IsReceiptMini, FromCustID, ToCustID, "
               "MiniReceiptCustID, OrderTime, LastModifiedTime, IsCancel) VALUES (" +
               id + ", '100-000-00000" + id + "', 1, " + (o.mini ? "1" : "0") + ", " + (o.mini ? "9" : cust) +
               ", 9, " + (o.mini ? cust : "0") + ", " + time + ", " + time + ", " +
               (o.cancelled ? "1" : "0") + ");\n";
        // FromTrustPay is 1 only for order 6, the company-settled one.
        out += "INSERT INTO " + h +
               "ReceiptMainCash (ReceiptID, FromTrustPay, TotalCost, LastModifiedTime) VALUES (" + id + ", " +
               (o.trust ? "1" : "0") + ", " + std::to_string(o.cost) + ", " + time + ");\n";
    }
    db->Exec(Catalog::QUICKWork, work[0]);
    // The history rows are appended to the common statements, so one batch fills the common
    // catalog.
    db->Exec(Catalog::KCommon, common + work[1]);
}

std::unique_ptr<DBSession> PointsWorld::Open() {
    std::string error;
    // Sessions are private ones on the common catalog; failure throws with the reported error.
    auto session = db->Factory().OpenPrivate(Catalog::KCommon, &error);
    if (!session) {
        throw std::runtime_error("cannot open a session: " + error);
    }
    return session;
}

int32_t PointsWorld::Int(const std::string& sql, const char* column) {
    auto session = Open();
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    int32_t value = -1;
    // Returns -1 if the statement cannot be opened, yields no row, or the column cannot be read;
    // only the first row is looked at.
    if (!rs.Open(session.get(), sql) || rs.IsEOF() || !rs.GetFieldValue(column, value)) {
        return -1;
    }
    return value;
}
