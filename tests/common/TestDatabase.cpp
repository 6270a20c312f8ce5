/*
 * Creates a throwaway service database for one test and removes it again. For SQLite it is a
 * temporary folder in which each catalog is created. For PostgreSQL it is a database whose name is
 * unique to this process and object, with its schemas made in that database. The constructor fills
 * m_location first and builds the SessionFactory over it last. The destructor releases the factory
 * before deleting the folder or dropping the database, and drops the client role only if
 * ClientRoleName was called. PostgreSQL administration goes through PgAdmin, one short libpq
 * connection per call, and QueryInt and QueryText read through a fresh private session each time.
 */
#include "TestDatabase.h"

#include "DBRecordSet.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {
// An unset variable and an empty one both count as no server, so the PostgreSQL engine is offered
// only for a non-empty value.
const char* PgServer() {
    const char* uri = std::getenv("PARCELO_TEST_PG");
    return (uri && *uri) ? uri : nullptr;
}

// Opens a connection, runs the statement text and closes the connection again, throwing
// runtime_error with libpq's message when either step fails. Only PGRES_COMMAND_OK counts as
// success, so it suits statements that return no rows.
void PgAdmin(const std::string& server, const std::string& sql) {
    PGconn* conn = PQconnectdb(server.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test server: " + message);
    }
    // Server notices, such as the one DROP ... IF EXISTS emits for a missing database, are
    // discarded instead of being printed into the test output.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    PGresult* res = PQexec(conn, sql.c_str());
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    // The error text belongs to res, so it is copied before PQclear frees the result.
    std::string message = PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(conn);
    if (!ok) {
        throw std::runtime_error(sql + ": " + message);
    }
}

// The server URI with its database name replaced.
std::string WithDatabase(const std::string& server, const std::string& database) {
    size_t query = server.find('?');
    std::string base = server.substr(0, query);
    std::string rest = query == std::string::npos ? "" : server.substr(query);
    // The search starts after "://" so the scheme's own slashes are never taken for the path
    // separator; the server must be given in URI form.
    size_t slash = base.find('/', base.find("://") + 3);
    return (slash == std::string::npos ? base : base.substr(0, slash)) + "/" + database + rest;
}
} // namespace

std::vector<TestEngine> AvailableEngines() {
    // The tests run PostgreSQL's pipelined path however near the server is.
    setenv("PARCELO_PG_PIPELINE", "on", 0);
    std::vector<TestEngine> engines{TestEngine::SQLite};
    if (PgServer()) {
        engines.push_back(TestEngine::PostgreSQL);
    }
    return engines;
}

std::string EngineName(TestEngine engine) {
    return engine == TestEngine::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(TestEngine engine) : m_engine(engine) {
    // The atomic counter makes names unique across TestDatabase objects in one process, even when
    // they are built on several threads. getpid in the name separates test processes sharing one
    // server.
    static std::atomic<int> counter{0};
    int n = counter++;
    if (engine == TestEngine::SQLite) {
        // mkdtemp replaces the trailing XXXXXX in the buffer in place, so pattern ends up holding
        // the real folder path that becomes the location.
        std::string pattern = (std::filesystem::temp_directory_path() / "parcelo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_location = {DbLocation::Kind::SQLite, pattern};
        for (Catalog catalog : {Catalog::QUICKWork, Catalog::KCommon}) {
            DBConnection conn;
            if (!conn.Open(ConnectionString(m_location, catalog) + "Create=True;")) {
                throw std::runtime_error("cannot create " + std::string(CatalogName(catalog)));
            }
        }
    } else {
        m_pgServer = PgServer();
        m_pgDatabase = "parcelo_t_" + std::to_string(getpid()) + "_" + std::to_string(n);
        // A leftover database of the same name, e.g. from an earlier run that reused this process
        // id, is dropped before creating.
        PgAdmin(m_pgServer, "DROP DATABASE IF EXISTS " + m_pgDatabase);
        // Copying template0 with UTF8 gives an empty database with a fixed encoding, whatever the
        // server's default or template1 holds.
        PgAdmin(m_pgServer, "CREATE DATABASE " + m_pgDatabase + " TEMPLATE template0 ENCODING 'UTF8'");
        m_location = {DbLocation::Kind::PostgreSQL, WithDatabase(m_pgServer, m_pgDatabase)};
        // This runs against the new database's own URI, not the server's, because schemas belong
        // to the database they are created in.
        PgAdmin(m_location.target,
                "CREATE SCHEMA quickwork; CREATE SCHEMA kcommon; CREATE SCHEMA prc3_quickwork;");
    }
    m_factory = std::make_unique<SessionFactory>(m_location);
}

TestDatabase::~TestDatabase() {
    // The factory goes first so its sessions are released before the folder is deleted or the
    // database dropped; WITH (FORCE) additionally ends any connections still open.
    m_factory.reset();
    try {
        if (m_engine == TestEngine::SQLite) {
            std::error_code ec;
            std::filesystem::remove_all(m_location.target, ec);
        } else {
            PgAdmin(m_pgServer, "DROP DATABASE IF EXISTS " + m_pgDatabase + " WITH (FORCE)");
            // Roles belong to the whole server and outlive a dropped database, so the role is
            // dropped separately.
            if (m_hasRole) {
                PgAdmin(m_pgServer, "DROP ROLE IF EXISTS " + ClientRoleName());
            }
        }
    } catch (const std::exception& e) {
        // A destructor must not throw, so a failed cleanup becomes a non-fatal test failure
        // instead.
        ADD_FAILURE() << "test database not removed: " << e.what();
    }
}

void TestDatabase::Exec(Catalog catalog, std::string_view script) {
    DBConnection conn;
    // An ASSERT inside a void helper returns only from Exec, not from the calling test; the
    // failure is recorded and the caller carries on.
    ASSERT_TRUE(conn.Open(ConnectionString(m_location, catalog))) << conn.LastError();
    ASSERT_TRUE(conn.ExecuteScript(script)) << conn.LastError() << "\nin: " << script;
}

int32_t TestDatabase::QueryInt(Catalog catalog, const std::string& sql, const char* column) {
    auto session = m_factory->OpenPrivate(catalog);
    if (!session) {
        throw std::runtime_error("no session for: " + sql);
    }
    // rs is declared after the unit of work, so it is destroyed before the unit ends.
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    int32_t value = -1;
    // The initial -1 is never returned: a failed open, no row or an unreadable column all throw
    // with the session's last error.
    if (!rs.Open(session.get(), sql) || rs.IsEOF() || !rs.GetFieldValue(column, value)) {
        throw std::runtime_error("query failed: " + sql + ": " + session->LastError());
    }
    return value;
}

std::string TestDatabase::QueryText(Catalog catalog, const std::string& sql, const char* column) {
    auto session = m_factory->OpenPrivate(catalog);
    if (!session) {
        throw std::runtime_error("no session for: " + sql);
    }
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    std::string value;
    // Unlike QueryInt, no row gives "" rather than an exception, and a failed field read is
    // ignored, leaving "".
    if (!rs.Open(session.get(), sql)) {
        throw std::runtime_error("query failed: " + sql + ": " + session->LastError());
    }
    if (!rs.IsEOF()) {
        rs.GetFieldValue(column, value);
    }
    return value;
}

std::string TestDatabase::ClientRoleName() {
    // Merely asking for the name marks the role for dropping; DROP ROLE IF EXISTS keeps that
    // harmless when the role was never created.
    m_hasRole = true;
    return "c_" + m_pgDatabase; // roles are the whole server's: one per test database
}

DbLocation TestDatabase::LocationAs(const std::string& role, const std::string& password) const {
    const std::string& uri = m_location.target;
    const size_t start = uri.find("://") + 3;
    const size_t at = uri.find('@', start);
    const size_t hostStart = at == std::string::npos ? start : at + 1;
    return {DbLocation::Kind::PostgreSQL,
            uri.substr(0, start) + role + ":" + password + "@" + uri.substr(hostStart)};
}
