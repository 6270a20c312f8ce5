/*
 * Creates and probes the service database at a location, either on SQLite (one file per catalog in
 * a folder) or on PostgreSQL (schemas quickwork and kcommon in one database). Create probes first
 * and refuses when tables exist or the location cannot be reached. It then runs schema,
 * procedures, optional demo data and extra loader rows inside one transaction per catalog on
 * SQLite, or inside a single transaction on PostgreSQL. A failed SQLite create deletes the catalog
 * files, and a PostgreSQL failure returns before COMMIT. GrantClient separately sets up a
 * restricted login role and applies the rights from the embedded grants script.
 */
#include "ServiceDatabase.h"

#include "DBConnection.h"
#include "DemoWorld.h"
#include "PgRolePassword.h"
#include "ServiceDbFiles.h"
#include "ServiceSchema.h"

#include <filesystem>
#include <optional>

namespace {
using ServiceSchema::Engine;

// Every kind other than PostgreSQL maps to SQLite; Probe turns SqlServer away before Create
// reaches this.
Engine EngineOf(const DbLocation& location) {
    return location.kind == DbLocation::Kind::PostgreSQL ? Engine::PostgreSQL : Engine::SQLite;
}

// Counts every table in the file on SQLite, but only the tables of the catalog's own schema on
// PostgreSQL. A failed query, or a result other than one row, gives false with the connection's
// last error.
bool TableCount(DBConnection& conn, Engine engine, Catalog catalog, int64_t& count, std::string& error) {
    std::string sql =
        engine == Engine::SQLite
            ? "SELECT count(*) AS n FROM sqlite_master WHERE type = 'table'"
            : std::string("SELECT count(*) AS n FROM information_schema.tables WHERE table_schema = '") +
                  (catalog == Catalog::QUICKWork ? "quickwork" : "kcommon") + "'";
    DbResultSet rows;
    if (!conn.Execute(sql, rows) || rows.rowCount != 1) {
        error = conn.LastError();
        return false;
    }
    count = rows.At(0, 0).AsInt64();
    return true;
}

std::filesystem::path CatalogFile(const DbLocation& location, Catalog catalog) {
    return std::filesystem::path(location.target) / (std::string(CatalogName(catalog)) + ".db");
}

// Removes each catalog file together with its WAL, shared-memory and rollback-journal companions.
// Errors go to ec and are ignored, so files that are missing do no harm.
void RemoveSqliteFiles(const DbLocation& location) {
    std::error_code ec;
    for (Catalog catalog : {Catalog::QUICKWork, Catalog::KCommon}) {
        std::string file = CatalogFile(location, catalog).string();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(file + suffix, ec);
        }
    }
}

// Prefixes the connection's error with `what`, so a message names the step that failed.
bool Run(DBConnection& conn, const std::string& script, const char* what, std::string& error) {
    if (!conn.ExecuteScript(script)) {
        error = std::string(what) + ": " + conn.LastError();
        return false;
    }
    return true;
}

bool CreateSqlite(const DbLocation& location, const DemoWorld* demo, const ServiceDatabase::Loader& extra,
                  std::string& error) {
    // Largest history receipt id found in KCommon; it stays 0 when there is none or the query
    // fails, which skips the sequence update.
    int64_t liveTop = 0;
    for (Catalog catalog : {Catalog::QUICKWork, Catalog::KCommon}) {
        DBConnection conn;
        // The appended "Create=True;" asks the open to make the catalog file.
        if (!conn.Open(ConnectionString(location, catalog) + "Create=True;")) {
            error = "cannot create " + CatalogFile(location, catalog).string() + ": " + conn.LastError();
            return false;
        }
        std::string name = CatalogName(catalog);
        // Everything for a catalog runs between BEGIN and COMMIT, and any failure returns before
        // COMMIT; the demo script runs only when a demo world was given.
        if (!Run(conn, "BEGIN", name.c_str(), error) ||
            !Run(conn, ServiceSchema::SqliteTables(catalog), (name + " schema").c_str(), error) ||
            !Run(conn, ServiceSchema::SqliteProcedureScript(catalog), (name + " procedures").c_str(),
                 error) ||
            (demo && !Run(conn, demo->Script(catalog), (name + " demo data").c_str(), error))) {
            return false;
        }
        if (extra) {
            auto run = [&](const std::string& script) { return conn.ExecuteScript(script); };
            // A loader may set its own message; otherwise the connection's last error is used,
            // prefixed with the catalog name.
            if (!extra(catalog, run, error)) {
                if (error.empty()) {
                    error = name + " data: " + conn.LastError();
                }
                return false;
            }
        }
        // KCommon comes second in the loop, so the maximum is read only after its history rows,
        // including the loader's, are in.
        if (catalog == Catalog::KCommon && liveTop >= 0) {
            // Receipt numbers stay unique across the live and the history tables.
            DbResultSet rows;
            if (conn.Execute("SELECT coalesce(max(ReceiptID), 0) AS top FROM HReceiptMain", rows) &&
                rows.rowCount == 1) {
                liveTop = rows.At(0, 0).AsInt64();
            }
        }
        // ANALYZE after the commit refreshes the planner statistics for the freshly loaded tables.
        if (!Run(conn, "COMMIT; ANALYZE;", name.c_str(), error)) {
            return false;
        }
    }
    // Runs on a new connection after both catalogs are committed. It raises the ReceiptID sequence
    // of QUICKWork to at least the top history id, so that 500 with a history maximum of
    // 9000000004 becomes 9000000004. A failure here still returns false, and Create then removes
    // the files of both catalogs.
    if (liveTop > 0) {
        DBConnection conn;
        if (!conn.Open(ConnectionString(location, Catalog::QUICKWork)) ||
            !Run(conn,
                 "UPDATE parcelo_sequence SET value = max(value, " + std::to_string(liveTop) +
                     ") WHERE name = 'ReceiptID'",
                 "receipt numbers", error)) {
            if (error.empty()) {
                error = conn.LastError();
            }
            return false;
        }
    }
    return true;
}

bool CreatePg(const DbLocation& location, const DemoWorld* demo, const ServiceDatabase::Loader& extra,
              std::string& error) {
    DBConnection conn;
    // This single QUICKWork connection and its one transaction carry the schema, the data of both
    // catalogs and the sequence reset.
    if (!conn.Open(ConnectionString(location, Catalog::QUICKWork) + "Create=True;")) {
        error = "cannot reach " + location.ToString() + ": " + conn.LastError();
        return false;
    }
    if (!Run(conn, "BEGIN", "PostgreSQL", error) ||
        !Run(conn, ServiceSchema::PgSchemaScript(), "PostgreSQL schema", error)) {
        return false;
    }
    for (Catalog catalog : {Catalog::QUICKWork, Catalog::KCommon}) {
        // SET LOCAL lasts only until the transaction ends and decides which schema the unqualified
        // table names of the demo script and the loader land in. It is prefixed to the demo script
        // and run on its own before the loader.
        std::string path = std::string("SET LOCAL search_path TO ") +
                           (catalog == Catalog::QUICKWork ? "quickwork" : "kcommon") + ";\n";
        if (demo && !Run(conn, path + demo->Script(catalog), "demo data", error)) {
            return false;
        }
        if (extra) {
            if (!Run(conn, path, "PostgreSQL", error)) {
                return false;
            }
            auto run = [&](const std::string& script) { return conn.ExecuteScript(script); };
            if (!extra(catalog, run, error)) {
                if (error.empty()) {
                    error = std::string(CatalogName(catalog)) + " data: " + conn.LastError();
                }
                return false;
            }
        }
    }
    // Sequences are reset after every row with explicit keys is in and before COMMIT; ANALYZE runs
    // after the commit, outside the transaction.
    if (!Run(conn, ServiceSchema::PgResetSequencesScript(), "sequences", error) ||
        !Run(conn, "COMMIT", "PostgreSQL", error) || !Run(conn, "ANALYZE", "PostgreSQL", error)) {
        return false;
    }
    return true;
}
} // namespace

// SqlServer always gives Unreachable. Each catalog is checked in turn, and a missing SQLite file
// or an open error containing "not found" counts as an empty catalog. The first catalog holding
// any table gives Present, and any other open or count failure gives Unreachable with the reason
// in *error when that is given. The result is Absent only when neither catalog has tables.
ServiceDatabase::State ServiceDatabase::Probe(const DbLocation& location, std::string* error) {
    if (location.kind == DbLocation::Kind::SqlServer) {
        if (error) {
            *error = "the SQL Server provider is not available on this platform";
        }
        return State::Unreachable;
    }
    Engine engine = EngineOf(location);
    for (Catalog catalog : {Catalog::QUICKWork, Catalog::KCommon}) {
        if (engine == Engine::SQLite) {
            std::error_code ec;
            if (!std::filesystem::exists(CatalogFile(location, catalog), ec)) {
                continue;
            }
        }
        DBConnection conn;
        if (!conn.Open(ConnectionString(location, catalog))) {
            std::string reason = conn.LastError();
            if (reason.find("not found") != std::string::npos) {
                continue; // no schema for that catalog yet
            }
            if (error) {
                *error = reason;
            }
            return State::Unreachable;
        }
        int64_t count = 0;
        std::string reason;
        if (!TableCount(conn, engine, catalog, count, reason)) {
            if (error) {
                *error = reason;
            }
            return State::Unreachable;
        }
        if (count > 0) {
            return State::Present;
        }
    }
    return State::Absent;
}

bool ServiceDatabase::Exists(const DbLocation& location) {
    return Probe(location) == State::Present;
}

bool ServiceDatabase::Create(const DbLocation& location, bool demo, std::string& error) {
    return Create(location, demo, nullptr, error);
}

bool ServiceDatabase::Create(const DbLocation& location, bool demo, const Loader& extra, std::string& error) {
    // Cleared first, so that the "error.empty()" checks further down tell whether a step already
    // wrote a message.
    error.clear();
    std::string reason;
    switch (Probe(location, &reason)) {
    case State::Present:
        error = "a service database already exists at " + location.ToString() +
                "; it is never overwritten (remove it first to create a new one)";
        return false;
    case State::Unreachable:
        error = "cannot reach " + location.ToString() + ": " + reason;
        return false;
    case State::Absent:
        break;
    }
    // One day for both catalogs, so that the two halves of the demo world fit together.
    std::optional<DemoWorld> world;
    if (demo) {
        world = DemoWorld::ForToday();
    }
    const DemoWorld* demoWorld = world ? &*world : nullptr;
    if (EngineOf(location) == Engine::SQLite) {
        std::error_code ec;
        // Makes the folder that holds the catalog files; a folder that already exists is not an
        // error.
        std::filesystem::create_directories(location.target, ec);
        if (ec) {
            error = "cannot make the folder " + location.target + ": " + ec.message();
            return false;
        }
        if (!CreateSqlite(location, demoWorld, extra, error)) {
            // Removes both catalogs' files, including any table-less files that Probe saw as
            // Absent.
            RemoveSqliteFiles(location);
            return false;
        }
        return true;
    }
    return CreatePg(location, demoWorld, extra, error);
}

bool ServiceDatabase::GrantClient(const DbLocation& location, const std::string& role,
                                  const std::string& password, std::string& error) {
    error.clear();
    if (location.kind != DbLocation::Kind::PostgreSQL) {
        error = "client roles exist only on a PostgreSQL server";
        return false;
    }
    // The role name is spliced unquoted into SQL text below, so it is limited to 1 to 63
    // characters (the PostgreSQL identifier length) of lower-case ASCII letters, digits and _, and
    // it may not start with a digit.
    const bool nameOk = !role.empty() && role.size() <= 63 && !(role[0] >= '0' && role[0] <= '9') &&
                        role.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (!nameOk) {
        error = "the client role name must be lower-case letters, digits and _ (not starting with a digit)";
        return false;
    }
    if (password.empty()) {
        error = "the client role needs a password";
        return false;
    }
    // An empty verifier means failure, with the message left in error; ALTER ROLE below stores
    // this verifier text as the password.
    const std::string verifier = PgScramVerifier(location.target, role, password, error);
    if (verifier.empty()) {
        error = "cannot reach " + location.ToString() + ": " + error;
        return false;
    }
    DBConnection conn;
    if (!conn.Open(ConnectionString(location, Catalog::QUICKWork))) {
        error = "cannot reach " + location.ToString() + ": " + conn.LastError();
        return false;
    }
    const std::string quoted = "\"" + role + "\"";
    // The DO block creates the role only when it is absent, while ALTER ROLE always resets the
    // login attributes and the password, so running again updates an existing role.
    std::string script =
        "DO $role$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + role +
        "') THEN CREATE ROLE " + quoted +
        "; END IF; END $role$;\n"
        "ALTER ROLE " +
        quoted + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS NOINHERIT PASSWORD '" +
        verifier + "';\n";
    std::string grants(ServiceDbFileText("sql/pg/grants.sql"));
    // Replaces each "{CLIENT}" (8 characters) with the quoted role. Searching restarts from the
    // beginning each time, which ends because the name rules exclude braces and capitals.
    for (size_t at; (at = grants.find("{CLIENT}")) != std::string::npos;) {
        grants = grants.substr(0, at) + quoted + grants.substr(at + 8);
    }
    // The role and its rights are set in one transaction.
    if (!Run(conn, "BEGIN", "PostgreSQL", error) || !Run(conn, script, "client role", error) ||
        !Run(conn, grants, "client rights", error) || !Run(conn, "COMMIT", "PostgreSQL", error)) {
        return false;
    }
    return true;
}
