/*
 * Seeds the settlement tests' database on top of CompanyWorld: tax settings for two companies and
 * seven fixed orders, each written as a main, cash and detail row into either the live or the
 * history tables. AddOrders batches the rows into one transaction script per catalog, AppendOrder
 * formats one order's three inserts, and AddManyOrders generates bulk orders for one company
 * through AddOrders.
 */
#include "SettlementWorld.h"

#include "SqlQuote.h"

#include <string>

SettlementWorld::SettlementWorld(TestEngine engine) : CompanyWorld(engine) {
    // 5001's prices include tax and 5002's do not; 5003 gets no row, which the list reads as tax
    // not included.
    db->Exec(Catalog::KCommon, "INSERT INTO CompanyVAT (CompSID, IncludeVAT) VALUES (5001, 1), (5002, 0);");
    // 101 is picked up on the last minute of March and 104 on the first of April; 106 is a
    // finished refund and 107 is cancelled, so only some of these reach a March statement.
    AddOrders({
        {101, "101-000-000001", "2026-03-31 23:59:00", 15005, 5001, 5002, true, false, 8001, "총무팀", 8501,
         "본관", 8002, "영업팀", "문 앞에 두세요", false, false},
        {102, "101-000-000002", "2026-03-15 10:00:00", 20000, 5003, 5001, false, true, 0, "", 0, "", 8002,
         "영업팀", "", false, false},
        {103, "101-000-000003", "2026-03-20 12:00:00", 5000, 5001, 0, false, false, 8001, "총무팀", 0, "", 0,
         "", "", false, false},
        {104, "101-000-000004", "2026-04-01 00:00:00", 7000, 5001, 0, true, false, 8001, "총무팀", 0, "", 0,
         "", "", false, false},
        {105, "101-000-000005", "2026-03-10 08:00:00", 15005, 5002, 0, true, false, 0, "", 0, "", 0, "", "",
         false, false},
        {106, "000-000-000000", "2026-03-01 09:30:00", -1005, 5001, 0, true, false, 8001, "총무팀", 0, "", 0,
         "", "환불", true, false},
        {107, "101-000-000007", "2026-03-12 11:00:00", 9000, 5001, 0, true, false, 8001, "총무팀", 0, "", 0,
         "", "", false, true},
    });
}

void SettlementWorld::AddOrders(const std::vector<Order>& orders) {
    // Index 0 collects live orders for QUICKWork, index 1 finished ones for KCommon; each script
    // is one transaction.
    std::string scripts[2] = {"BEGIN;", "BEGIN;"}; // live, finished
    for (const Order& o : orders) {
        AppendOrder(scripts[o.history ? 1 : 0], o);
    }
    db->Exec(Catalog::QUICKWork, scripts[0] + "COMMIT;");
    db->Exec(Catalog::KCommon, scripts[1] + "COMMIT;");
}

void SettlementWorld::AppendOrder(std::string& script, const Order& o) {
    // Finished orders use the same tables with an H prefix.
    const std::string p = o.history ? "H" : "";
    // The order time is the pick-up date at 08:00, so "2026-03-31 23:59:00" gives "2026-03-31
    // 08:00:00", the value the export shows in its first column.
    const std::string orderTime = o.pickup.substr(0, 10) + " 08:00:00";
    // The main row first: the other rows' triggers copy the pick-up time and the trust flags onto it.
    script +=
        SqlFormat("INSERT INTO " + p +
                      "ReceiptMain (ReceiptID, Invoice, LastPathOrder, FromCompanyID, ToCompanyID, "
                      "CmpSpecFromDepartId, CmpSpecFromDepartName, CmpSpecFromSectionId, "
                      "CmpSpecFromSectionName, CmpSpecToDepartId, CmpSpecToDepartName, OrderTime, "
                      "LastModifiedTime, CommentRider, IsCancel) VALUES (%I64d, %s, 1, %d, %d, %d, %s, %d, "
                      "%s, %d, %s, %s, %s, %s, %d);",
                  {o.id, o.invoice, o.fromCompany, o.toCompany, o.fromDepart, o.fromDepartName, o.fromSection,
                   o.fromSectionName, o.toDepart, o.toDepartName, SqlArg::Fragment(SqlQuote(orderTime)),
                   SqlArg::Fragment(SqlQuote(orderTime)), o.comment, int32_t{o.cancelled}});
    script += SqlFormat(
        "INSERT INTO " + p +
            "ReceiptMainCash (ReceiptID, FromTrustPay, ToTrustPay, TotalCost, "
            "LastModifiedTime) VALUES (%I64d, %d, %d, %d, %s);",
        {o.id, int32_t{o.fromTrust}, int32_t{o.toTrust}, o.cost, SqlArg::Fragment(SqlQuote(orderTime))});
    // Every order gets one detail leg with the same from and to districts, the locations the tests
    // expect; its RsptFromTime carries the pick-up time.
    script += SqlFormat("INSERT INTO " + p +
                            "ReceiptDetail (ReceiptID, PathOrder, FromSiguName, FromDongName, ToSiguName, "
                            "ToDongName, RsptFromTime, LastModifiedTime) VALUES (%I64d, 1, '중구', "
                            "'명동', '해운대구', '우동', %s, %s);",
                        {o.id, SqlArg::Fragment(SqlQuote(o.pickup)), SqlArg::Fragment(SqlQuote(orderTime))});
}

void SettlementWorld::AddManyOrders(int32_t companyId, int64_t firstId, int count) {
    std::vector<Order> orders;
    for (int k = 0; k < count; ++k) {
        char pickup[32];
        // The day cycles from 1 to 28, the hour steps every 28 orders and the minute is k mod 60;
        // k = 30 gives "2026-03-03 01:30:00".
        std::snprintf(pickup, sizeof pickup, "2026-03-%02d %02d:%02d:00", 1 + k % 28, k / 28 % 24, k % 60);
        // Each order is sent by companyId on account, costs 10000 + k and has an invoice ending in
        // 100000 + k.
        orders.push_back({firstId + k, "202-000-" + std::to_string(100000 + k), pickup, 10000 + k, companyId,
                          0, true, false, 0, "", 0, "", 0, "", "", false, false});
    }
    AddOrders(orders);
}
