// The data layer against the raw engine APIs: a point SELECT by key and a one-row INSERT, each statement
// built as SQL text the way the client builds it. PostgreSQL runs when PARCELO_TEST_PG names a server.
#include "DBRecordSet.h"
#include "DBSession.h"
#include "SqlQuote.h"
#include "TestDatabase.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {
// Rows seeded into Customer; the select loops cycle keys 1..kRows, so every lookup hits an
// existing row.
constexpr int kRows = 10000;
// The raw readers below take columns by position 0..6, which follows the column list in
// PointSelect rather than this table order, so changing either means checking those indexes.
const char* kSchema = "CREATE TABLE Customer (CustID INT PRIMARY KEY, CustName TEXT, Phone TEXT, "
                      "Level SMALLINT, Balance BIGINT, LON DOUBLE PRECISION, RegistDate TIMESTAMP)";

// One seeded database per engine, with a private session that the layer benchmarks reuse across
// every iteration and run.
struct World {
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<DBSession> session;
};

// Builds an engine's world on first use and keeps it for the process, so every benchmark touching
// that engine shares one seeded copy; the raw benchmarks also reach their file or connection
// string through it. The two slots require the engine to cast to 0 or 1.
World& GetWorld(TestEngine engine) {
    static std::unique_ptr<World> worlds[2];
    auto& w = worlds[static_cast<int>(engine)];
    if (!w) {
        w = std::make_unique<World>();
        w->db = std::make_unique<TestDatabase>(engine);
        // The seed runs as a single script with the inserts inside one BEGIN/COMMIT, so the rows
        // are committed once rather than one by one.
        std::string script = std::string(kSchema) + ";\nBEGIN;\n";
        for (int i = 1; i <= kRows; ++i) {
            // For i = 42 this gives CustID 42, phone suffix 1042, Balance 42000 and LON
            // 126.970042; the suffix 1000 + i % 9000 always stays within 1000..9999.
            script +=
                SqlFormat("INSERT INTO Customer VALUES (%d, %s, %s, 3, %I64d, %f, '2025-01-02 03:04:05');\n",
                          {i, "고객 " + std::to_string(i), "010-1234-" + std::to_string(1000 + i % 9000),
                           int64_t{i} * 1000, 126.97 + i * 1e-6});
        }
        // Log is the insert target and has no key, so repeated IDs across runs still insert.
        script += "CREATE TABLE Log (ID INT, Note TEXT, Stamp TIMESTAMP);\nCOMMIT;";
        // The raw SQLite benchmarks open QUICKWork.db under this database's folder, which is where
        // they expect this catalog to be.
        w->db->Exec(Catalog::QUICKWork, script);
        // Opened only after the script has run, so the session sees the finished tables.
        w->session = w->db->Factory().OpenPrivate(Catalog::QUICKWork);
    }
    return *w;
}

// A second engine exists only when PostgreSQL is configured; after a skip the caller must return
// without entering the loop.
bool HavePg(benchmark::State& state) {
    if (AvailableEngines().size() < 2) {
        state.SkipWithError("PARCELO_TEST_PG is not set");
        return false;
    }
    return true;
}

// Layer and raw benchmarks both use this text, so both sides send identical SQL for the same key.
std::string PointSelect(int key) {
    return SqlFormat(
        "SELECT CustID, CustName, Phone, Level, Balance, LON, RegistDate FROM Customer WHERE CustID = %d",
        {key});
}

// Each iteration opens a recordset on one point SELECT and reads all seven fields by name. The key
// wraps: 0 becomes 1, and 10000 becomes 10000 % 10000 + 1 = 1.
void LayerSelect(benchmark::State& state, TestEngine engine) {
    World& w = GetWorld(engine);
    int key = 0;
    for (auto _ : state) {
        key = key % kRows + 1;
        // Built afresh every iteration, so whatever the unit of work costs is inside the timing.
        DbUnitOfWork unit(*w.session, false);
        DBRecordSet rs;
        if (!rs.Open(w.session.get(), PointSelect(key))) {
            // Breaking after the skip keeps the remaining iterations from timing a failing query.
            state.SkipWithError("select failed");
            break;
        }
        int32_t id = 0, level = 0;
        int64_t balance = 0;
        double lon = 0;
        std::string name, phone;
        CvOldDateTime date;
        rs.GetFieldValue("CustID", id);
        rs.GetFieldValue("CustName", name);
        rs.GetFieldValue("Phone", phone);
        rs.GetFieldValue("Level", level);
        rs.GetFieldValue("Balance", balance);
        rs.GetFieldValue("LON", lon);
        rs.GetFieldValue("RegistDate", date);
        // Feeding every value into DoNotOptimize keeps the field reads from being optimised away.
        benchmark::DoNotOptimize(id + level + balance + lon + name.size() + phone.size() + date.GetValue());
    }
}

// n restarts at 1 each time this function runs, so Log can receive the same IDs again.
void LayerInsert(benchmark::State& state, TestEngine engine) {
    World& w = GetWorld(engine);
    int n = 0;
    for (auto _ : state) {
        DbUnitOfWork unit(*w.session, false);
        DBRecordSet rs;
        if (!rs.Open(w.session.get(), SqlFormat("INSERT INTO Log VALUES (%d, %s, '2026-12-12 10:00:00')",
                                                {++n, "메모 O'Neil"}))) {
            state.SkipWithError("insert failed");
            break;
        }
    }
}

// The argument is ignored; calling GetWorld makes sure the SQLite world is seeded before a raw
// connection opens it.
std::string SqlitePath(TestEngine) {
    return (std::filesystem::path(GetWorld(TestEngine::SQLite).db->Location().target) / "QUICKWork.db")
        .string();
}

void RawSqliteSelect(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(SqlitePath(TestEngine::SQLite).c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    int key = 0;
    // Prepare, step and finalize happen every iteration, matching the layer's text-built SQL
    // instead of reusing a prepared statement.
    for (auto _ : state) {
        key = key % kRows + 1;
        std::string sql = PointSelect(key);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            int id = sqlite3_column_int(stmt, 0);
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
            std::string phone(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
            int level = sqlite3_column_int(stmt, 3);
            int64_t balance = sqlite3_column_int64(stmt, 4);
            double lon = sqlite3_column_double(stmt, 5);
            std::string date(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 6)));
            benchmark::DoNotOptimize(id + level + balance + lon + name.size() + phone.size() + date.size());
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}

void RawSqliteInsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(SqlitePath(TestEngine::SQLite).c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // Raw insert IDs start at 1,000,001, apart from the layer's, which start at 1.
    int n = 1000000;
    for (auto _ : state) {
        std::string sql =
            SqlFormat("INSERT INTO Log VALUES (%d, %s, '2026-12-12 10:00:00')", {++n, "메모 O'Neil"});
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}

// Connects with the PostgreSQL world's target, which seeds that world first, then sets the
// quickwork search path and ISO year-month-day dates.
PGconn* RawPgConnect() {
    PGconn* conn = PQconnectdb(GetWorld(TestEngine::PostgreSQL).db->Location().target.c_str());
    PQclear(PQexec(conn, "SET search_path TO quickwork; SET DateStyle TO ISO, YMD"));
    return conn;
}

void RawPgSelect(benchmark::State& state) {
    if (!HavePg(state)) {
        return;
    }
    PGconn* conn = RawPgConnect();
    int key = 0;
    for (auto _ : state) {
        key = key % kRows + 1;
        PGresult* res = PQexec(conn, PointSelect(key).c_str());
        // Only a one-row result is read; every value comes back as text and is parsed with strtol,
        // strtoll and strtod.
        if (PQntuples(res) == 1) {
            std::string name(PQgetvalue(res, 0, 1));
            std::string phone(PQgetvalue(res, 0, 2));
            long id = std::strtol(PQgetvalue(res, 0, 0), nullptr, 10);
            long level = std::strtol(PQgetvalue(res, 0, 3), nullptr, 10);
            long long balance = std::strtoll(PQgetvalue(res, 0, 4), nullptr, 10);
            double lon = std::strtod(PQgetvalue(res, 0, 5), nullptr);
            std::string date(PQgetvalue(res, 0, 6));
            benchmark::DoNotOptimize(id + level + balance + lon + name.size() + phone.size() + date.size());
        }
        PQclear(res);
    }
    PQfinish(conn);
}

void RawPgInsert(benchmark::State& state) {
    if (!HavePg(state)) {
        return;
    }
    PGconn* conn = RawPgConnect();
    int n = 1000000;
    for (auto _ : state) {
        std::string sql =
            SqlFormat("INSERT INTO Log VALUES (%d, %s, '2026-12-12 10:00:00')", {++n, "메모 O'Neil"});
        PQclear(PQexec(conn, sql.c_str()));
    }
    PQfinish(conn);
}

// The check comes first so that GetWorld is never asked for a PostgreSQL world that is not
// configured.
void LayerPgSelect(benchmark::State& state) {
    if (HavePg(state)) {
        LayerSelect(state, TestEngine::PostgreSQL);
    }
}
void LayerPgInsert(benchmark::State& state) {
    if (HavePg(state)) {
        LayerInsert(state, TestEngine::PostgreSQL);
    }
}
void LayerSqliteSelect(benchmark::State& state) {
    LayerSelect(state, TestEngine::SQLite);
}
void LayerSqliteInsert(benchmark::State& state) {
    LayerInsert(state, TestEngine::SQLite);
}
} // namespace

// Each operation is registered raw first, then through the layer, for side-by-side reading.
BENCHMARK(RawSqliteSelect);
BENCHMARK(LayerSqliteSelect);
BENCHMARK(RawSqliteInsert);
BENCHMARK(LayerSqliteInsert);
BENCHMARK(RawPgSelect);
BENCHMARK(LayerPgSelect);
BENCHMARK(RawPgInsert);
BENCHMARK(LayerPgInsert);
BENCHMARK_MAIN();
