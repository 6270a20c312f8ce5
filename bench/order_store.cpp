// The receipt store against the raw engine APIs: SaveNewOrder of a three-leg order against the same INSERT
// statements executed raw in one transaction (RawXSave) and against every statement a save sends, executed
// raw in the same units of work (RawXSaveAll); LoadOrder against the same SELECT statements read raw.
// PostgreSQL runs when PARCELO_TEST_PG names a server.
#include "AgentDirectory.h"
#include "DBRecordSet.h"
#include "DongLookup.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OrderReceipt.h"
#include "ReceiptSql.h"
#include "ReceiptStore.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "TestDatabase.h"
#include "TickingClock.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one route point from degrees. Each degree is scaled by 360000, so the first customer's
// longitude 126.9780 is stored as 45712080 and its latitude 37.5640 as 13523040.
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

// Seoul to Busan by KTX: customer -> Seoul station -> Busan station -> customer.
OrderReceipt ThreeLegOrder() {
    // The four points below make the route's stops. The loop that follows fills the legs that the
    // route derives from them.
    OrderReceipt o;
    o.route.AppendPoint(
        Point("0", "고객", 3, "1114010300", "서울특별시", "중구", "소공동", 126.9780, 37.5640));
    o.route.AppendPoint(
        Point("1", "서울역", 1, "1114011500", "서울특별시", "중구", "봉래동2가", 126.9707, 37.5547));
    o.route.AppendPoint(
        Point("10", "부산역", 1, "2611010100", "부산광역시", "동구", "초량동", 129.0422, 35.1152));
    o.route.AppendPoint(
        Point("0", "고객", 3, "2611010200", "부산광역시", "중구", "중앙동", 129.0365, 35.1038));
    // `n` is the leg's position from 0. The first, second and third legs get distances 3.5, 163.5
    // and 323.5. They get response windows 09:30–10:20, 11:30–12:20 and 13:30–14:20, and base
    // costs 8000, 28000 and 8000. One OrderLeg is pushed per route leg, so `o.legs` has as many
    // entries as `o.route.Legs()`.
    int n = 0;
    for (PathLeg& leg : o.route.Legs()) {
        leg.vehicleType = 1;
        leg.distance = 3.5 + 160.0 * n;
        leg.rsptFromTime = CvOldDateTime(2026, 12, 7, 9 + 2 * n, 30, 0);
        leg.rsptToTime = CvOldDateTime(2026, 12, 7, 10 + 2 * n, 20, 0);
        leg.baseCost = 8000 + 20000 * (n == 1);
        leg.extraCostTotal = 500;
        OrderLeg data;
        data.paymentType = 1;
        o.legs.push_back(data);
        ++n;
    }
    o.sender.custId = "1001";
    o.sender.name = "김보냄";
    o.sender.publicPhone = "02-123-4567";
    o.sender.mobilePhone = "010-1111-2222";
    o.sender.dongCode = "1114010300";
    o.sender.jibunMain = "12";
    o.sender.extraAddr = "세종대로 1층 O'Neil 상사";
    o.receiver.custId = "2002";
    o.receiver.name = "이받음";
    o.receiver.mobilePhone = "010-3333-4444";
    o.receiver.dongCode = "2611010200";
    o.receiver.jibunMain = "45";
    o.receiver.companyId = "300";
    o.receiver.companyName = "부산물산";
    o.receiver.departId = 11;
    o.receiver.departName = "물류팀";
    o.isReceiptMini = 1;
    o.orderClerkName = "김보냄고)";
    o.commentRider = "문 앞에 두세요";
    o.miniReceiptCustId = "1001";
    o.cash.totalCost = 36000;
    o.goods.goodCount = 1;
    o.goods.weight = 3;
    o.goods.goodName = "서류";
    return o;
}

// One per engine, built on first use and kept for the whole run. `loadId` is the ReceiptID of the
// order saved while building, which every load benchmark reads back.
struct World {
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<DBSession> work;
    std::unique_ptr<DBSession> common;
    TickingClock clock;
    AgentDirectory agents;
    NullRiderNotifier riders;
    std::unique_ptr<ReceiptStore> store;
    int64_t loadId = 0;
};

World* GetWorld(TestEngine engine) {
    // The worlds live in a function-level static, so the database is created and seeded once per
    // engine, not once per benchmark.
    static std::unique_ptr<World> worlds[2];
    auto& w = worlds[static_cast<int>(engine)];
    if (!w) {
        w = std::make_unique<World>();
        w->db = std::make_unique<TestDatabase>(engine);
        std::string error;
        if (!ServiceDatabase::Create(w->db->Location(), false, error)) {
            return nullptr;
        }
        // These are the region rows for the si-gu codes of the sender's and receiver's dongs.
        // Their codes SEL and PUS are the ones the raw invoice statements in AllSaveStatements
        // write literally.
        w->db->Exec(Catalog::QUICKWork, "INSERT INTO SiGu (DongCode, SiDo, SiGu, RegionCode) VALUES "
                                        "('1114000000', '서울특별시', '중구', 'SEL'), "
                                        "('2611000000', '부산광역시', '중구', 'PUS')");
        // The store gets private sessions on the two catalogs. The raw loops open their own
        // connections beside these.
        w->work = w->db->Factory().OpenPrivate(Catalog::QUICKWork);
        w->common = w->db->Factory().OpenPrivate(Catalog::KCommon);
        w->store =
            std::make_unique<ReceiptStore>(*w->work, *w->common, w->clock, w->agents, nullptr, w->riders);
        // Saving once here gives the load benchmarks a stored order. SaveNewOrder fills
        // `receiptId`, which is kept as `loadId`.
        OrderReceipt order = ThreeLegOrder();
        if (!w->store->SaveNewOrder(order)) {
            return nullptr;
        }
        w->loadId = order.receiptId;
    }
    return w.get();
}

// Returns false, with the benchmark marked skipped, when PostgreSQL is asked for but only one
// engine is available. It also does so when the world could not be built. `w` is set only when
// this returns true.
bool Ready(benchmark::State& state, TestEngine engine, World*& w) {
    if (engine == TestEngine::PostgreSQL && AvailableEngines().size() < 2) {
        state.SkipWithError("PARCELO_TEST_PG is not set");
        return false;
    }
    w = GetWorld(engine);
    if (!w) {
        state.SkipWithError("the service database cannot be made");
        return false;
    }
    return true;
}

// The INSERT statements of one new order, as SaveNewOrder writes them.
std::vector<std::string> InsertStatements(const OrderReceipt& order, int64_t id, const CvOldDateTime& stamp) {
    std::vector<std::string> sql{ReceiptSql::InsertMain(order, stamp),
                                 ReceiptSql::InsertMainCash(order, id, stamp)};
    for (int32_t k = 1; k <= order.LegCount(); ++k) {
        sql.push_back(ReceiptSql::InsertDetail(order, id, k, stamp));
    }
    for (int32_t k = 1; k <= order.LegCount(); ++k) {
        sql.push_back(ReceiptSql::InsertDetailCash(order, id, k, stamp));
    }
    for (int32_t k = 1; k <= order.LegCount(); ++k) {
        sql.push_back(ReceiptSql::InsertDispatch(order, id, k, stamp));
    }
    sql.push_back(ReceiptSql::InsertPackage(order, id, stamp));
    return sql;
}

// Every statement of one save in the order SaveNewOrder sends them, in three units of work: the region codes
// (no transaction), the invoice number (its own transaction), the rows (one transaction). The procedure call
// is written as the engine's provider runs it.
struct SaveUnits {
    std::vector<std::string> regions;
    std::vector<std::string> invoice;
    std::vector<std::string> rows;
};

// The rows unit is the main insert and its id read-back, then each probe paired with its insert.
// For three legs that is 11 probes, for 24 statements in all. Probe `i` sits before `inserts[i +
// 1]` because the probes are listed in the same table and leg order as InsertStatements after the
// main row.
SaveUnits AllSaveStatements(TestEngine engine, const OrderReceipt& order, int64_t id,
                            const CvOldDateTime& stamp) {
    SaveUnits units;
    units.regions = {DongLookup::RegionCodeStatement("1114000000"),
                     DongLookup::RegionCodeStatement("2611000000")};
    // SQLite gets or bumps the day's invoice counter with an upsert and then reads it. PostgreSQL
    // does both in one call to a function.
    if (engine == TestEngine::SQLite) {
        units.invoice = {
            "INSERT INTO InvoiceSequence (FromCode, ToCode, SeqDate, SeqNo) VALUES ('SEL', 'PUS', "
            "'2026-12-07', 1) ON CONFLICT (FromCode, ToCode, SeqDate) DO UPDATE SET SeqNo = SeqNo + 1",
            "SELECT SeqNo FROM InvoiceSequence WHERE FromCode = 'SEL' AND ToCode = 'PUS' AND "
            "SeqDate = '2026-12-07'"};
    } else {
        units.invoice = {"SELECT * FROM CreateNewInvoice(2026, 12, 7, 'SEL', 'PUS')"};
    }
    std::vector<std::string> inserts = InsertStatements(order, id, stamp);
    units.rows = {inserts[0], ReceiptSql::SelectNewReceiptId(order.invoice, stamp)};
    std::vector<std::string> probes{ReceiptSql::ProbeMainCash(id)};
    for (const char* table : {"ReceiptDetail", "ReceiptDetailCash", "ReceiptDispatch"}) {
        for (int32_t k = 1; k <= order.LegCount(); ++k) {
            probes.push_back(ReceiptSql::ProbeLeg(table, id, k));
        }
    }
    probes.push_back(ReceiptSql::ProbePackage(id));
    for (size_t i = 0; i < probes.size(); ++i) {
        units.rows.push_back(probes[i]);
        units.rows.push_back(inserts[i + 1]);
    }
    return units;
}

// The SELECT statements of one load of a live order, as LoadOrder reads them.
std::vector<std::string> LoadStatements(int64_t id) {
    return {ReceiptSql::FindLive(id),
            ReceiptSql::ReadMain(false, id),
            ReceiptSql::ReadMainCash(false, id),
            ReceiptSql::ReadLegs("ReceiptDetail", false, id),
            ReceiptSql::ReadLegs("ReceiptDetailCash", false, id),
            ReceiptSql::ReadLegs("ReceiptDispatch", false, id),
            ReceiptSql::ReadPackage(false, id)};
}

// Each iteration saves a fresh copy of the model, because SaveNewOrder writes into the order it is
// given, as `receiptId` shows. The copy is inside the timed loop.
void StoreSave(benchmark::State& state, TestEngine engine) {
    World* w = nullptr;
    if (!Ready(state, engine, w)) {
        return;
    }
    const OrderReceipt model = ThreeLegOrder();
    for (auto _ : state) {
        OrderReceipt order = model;
        if (!w->store->SaveNewOrder(order)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}

void StoreLoad(benchmark::State& state, TestEngine engine) {
    World* w = nullptr;
    if (!Ready(state, engine, w)) {
        return;
    }
    // The order starts empty apart from its key, so every field comes from the database on each
    // iteration.
    for (auto _ : state) {
        OrderReceipt order;
        order.receiptId = w->loadId;
        if (!w->store->LoadOrder(order)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(order.route.PointCount());
    }
}

// ------------------------------------------------------------------------------------------------ sqlite3

sqlite3* RawSqliteOpen(World* w) {
    // Opens the SQLite database file directly. The 10-second busy timeout lets a raw statement
    // wait out a lock held by the store's own connections. WAL mode with NORMAL sync is set on
    // this connection before any benchmark statement runs.
    std::string path = (std::filesystem::path(w->db->Location().target) / "QUICKWork.db").string();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    return db;
}

bool SqliteRun(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in `sql` is prepared and run; any text after it is ignored. Every
    // string passed here holds a single statement.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    int rc;
    // Rows are stepped to the end, and true comes back only when stepping finishes with
    // SQLITE_DONE. A constraint or lock error therefore reports false even after some rows were
    // read.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Every column read the way its declared type asks.
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_TEXT: {
                // Text is copied into a std::string so the raw read pays for a copy of each value.
                // NULL and blob columns are not read.
                std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                benchmark::DoNotOptimize(text.data());
                break;
            }
            default:
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The largest ReceiptID so far. The raw loops write their child rows under the key the new main row gets
// (the next one, as nothing else writes meanwhile), so that the database's triggers work as for the store.
int64_t SqliteMaxId(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int64_t id = -1;
    if (sqlite3_prepare_v2(db, "SELECT coalesce(max(ReceiptID), 0) FROM ReceiptMain", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        id = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return id;
}

// ------------------------------------------------------------------------------------------------- libpq

PGconn* RawPgOpen(World* w) {
    // The search path makes the unqualified table names of the shared SQL resolve in the quickwork
    // schema. The ISO, YMD date style is set for how date values come back as text.
    PGconn* conn = PQconnectdb(w->db->Location().target.c_str());
    PQclear(PQexec(conn, "SET search_path TO quickwork; SET DateStyle TO ISO, YMD"));
    return conn;
}

// Every value of every row is copied as text, as the SQLite path does. Both a command and a query
// that returns rows count as success.
bool PgRun(PGconn* conn, const std::string& sql) {
    PGresult* res = PQexec(conn, sql.c_str());
    ExecStatusType status = PQresultStatus(res);
    for (int r = 0, rows = PQntuples(res); r < rows; ++r) {
        for (int c = 0, n = PQnfields(res); c < n; ++c) {
            std::string text(PQgetvalue(res, r, c));
            benchmark::DoNotOptimize(text.data());
        }
    }
    PQclear(res);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

int64_t PgMaxId(PGconn* conn) {
    PGresult* res = PQexec(conn, "SELECT coalesce(max(ReceiptID), 0) FROM ReceiptMain");
    int64_t id =
        PQresultStatus(res) == PGRES_TUPLES_OK ? std::strtoll(PQgetvalue(res, 0, 0), nullptr, 10) : -1;
    PQclear(res);
    return id;
}

// The raw connections the loops below share: one statement run, the largest key, the last error.
struct RawSqlite {
    static constexpr TestEngine kEngine = TestEngine::SQLite;
    // BEGIN IMMEDIATE takes SQLite's write lock when the transaction starts, not at its first
    // write.
    static constexpr const char* kBegin = "BEGIN IMMEDIATE";
    explicit RawSqlite(World* w) : db(RawSqliteOpen(w)) {}
    ~RawSqlite() { sqlite3_close_v2(db); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;
    bool Run(const std::string& sql) { return SqliteRun(db, sql); }
    int64_t MaxId() { return SqliteMaxId(db); }
    const char* Error() { return sqlite3_errmsg(db); }
    sqlite3* db;
};

struct RawPg {
    static constexpr TestEngine kEngine = TestEngine::PostgreSQL;
    static constexpr const char* kBegin = "BEGIN";
    explicit RawPg(World* w) : conn(RawPgOpen(w)) {}
    ~RawPg() { PQfinish(conn); }
    RawPg(const RawPg&) = delete;
    RawPg& operator=(const RawPg&) = delete;
    bool Run(const std::string& sql) { return PgRun(conn, sql); }
    int64_t MaxId() { return PgMaxId(conn); }
    const char* Error() { return PQerrorMessage(conn); }
    PGconn* conn;
};

// One order saved per iteration by `save(raw, order, id, stamp)`, which is true when every statement
// succeeded. Each order has an invoice of its own, as the store's have, and its rows the key `id`.
template <class Raw, class Save> void RawSaveLoop(benchmark::State& state, Save&& save) {
    World* w = nullptr;
    if (!Ready(state, Raw::kEngine, w)) {
        return;
    }
    Raw raw(w);
    OrderReceipt order = ThreeLegOrder();
    int64_t id = raw.MaxId();
    for (auto _ : state) {
        order.invoice = std::to_string(++id);
        if (!save(raw, order, id, w->clock.Now())) {
            state.SkipWithError(raw.Error());
            break;
        }
    }
    if (id != raw.MaxId()) {
        state.SkipWithError("the raw rows did not get the keys expected");
    }
}

template <class Raw> void RawSave(benchmark::State& state) {
    // One transaction per order. After the first failure the `&&` skips the remaining inserts, the
    // transaction is rolled back, and the lambda returns false.
    RawSaveLoop<Raw>(state, [](Raw& raw, const OrderReceipt& order, int64_t id, const CvOldDateTime& stamp) {
        bool ok = raw.Run(Raw::kBegin);
        for (const std::string& sql : InsertStatements(order, id, stamp)) {
            ok = ok && raw.Run(sql);
        }
        return raw.Run(ok ? "COMMIT" : "ROLLBACK") && ok;
    });
}

template <class Raw> void RawSaveAll(benchmark::State& state) {
    RawSaveLoop<Raw>(state, [](Raw& raw, const OrderReceipt& order, int64_t id, const CvOldDateTime& stamp) {
        SaveUnits units = AllSaveStatements(Raw::kEngine, order, id, stamp);
        bool ok = true;
        // The region look-ups run outside any transaction.
        for (const std::string& sql : units.regions) {
            ok = ok && raw.Run(sql);
        }
        // The invoice unit and the row unit each get their own BEGIN and COMMIT or ROLLBACK. Once
        // `ok` is false, later BEGINs and statements are skipped but a ROLLBACK is still sent.
        for (const auto* unit : {&units.invoice, &units.rows}) {
            ok = ok && raw.Run(Raw::kBegin);
            for (const std::string& sql : *unit) {
                ok = ok && raw.Run(sql);
            }
            ok = raw.Run(ok ? "COMMIT" : "ROLLBACK") && ok;
        }
        return ok;
    });
}

template <class Raw> void RawLoad(benchmark::State& state) {
    World* w = nullptr;
    if (!Ready(state, Raw::kEngine, w)) {
        return;
    }
    Raw raw(w);
    for (auto _ : state) {
        // Runs the seven SELECTs of one live-order load on the same order each iteration. A
        // failure marks the benchmark as errored and stops this iteration's remaining statements.
        for (const std::string& sql : LoadStatements(w->loadId)) {
            if (!raw.Run(sql)) {
                state.SkipWithError(raw.Error());
                break;
            }
        }
    }
}

void RawSqliteSave(benchmark::State& state) {
    RawSave<RawSqlite>(state);
}
void RawSqliteSaveAll(benchmark::State& state) {
    RawSaveAll<RawSqlite>(state);
}
void RawSqliteLoad(benchmark::State& state) {
    RawLoad<RawSqlite>(state);
}
void RawPgSave(benchmark::State& state) {
    RawSave<RawPg>(state);
}
void RawPgSaveAll(benchmark::State& state) {
    RawSaveAll<RawPg>(state);
}
void RawPgLoad(benchmark::State& state) {
    RawLoad<RawPg>(state);
}

void StoreSqliteSave(benchmark::State& state) {
    StoreSave(state, TestEngine::SQLite);
}
void StoreSqliteLoad(benchmark::State& state) {
    StoreLoad(state, TestEngine::SQLite);
}
void StorePgSave(benchmark::State& state) {
    StoreSave(state, TestEngine::PostgreSQL);
}
void StorePgLoad(benchmark::State& state) {
    StoreLoad(state, TestEngine::PostgreSQL);
}
} // namespace

// Raw and store benchmarks of the same kind are registered side by side so their results print
// together. The PostgreSQL ones skip themselves through Ready when no server is named.
BENCHMARK(RawSqliteSave);
BENCHMARK(RawSqliteSaveAll);
BENCHMARK(StoreSqliteSave);
BENCHMARK(RawSqliteLoad);
BENCHMARK(StoreSqliteLoad);
BENCHMARK(RawPgSave);
BENCHMARK(RawPgSaveAll);
BENCHMARK(StorePgSave);
BENCHMARK(RawPgLoad);
BENCHMARK(StorePgLoad);
BENCHMARK_MAIN();
