/*
 * Opens a database through one of two providers, chosen from an ADO-style connection string, and
 * forwards transactions and statements to it under one mutex. Open reads the string with
 * ConnectionStringField, replaces the provider object and reports failures through Trace, which
 * stores the text as the last error and passes it to the trace sink. BeginTrans, CommitTrans and
 * RollbackTrans keep a one-level transaction counter, which Open and Close reset. Optional fault
 * hooks can make a statement or a commit fail on purpose.
 */
#include "DBConnection.h"

#include "PgProvider.h"
#include "SqliteProvider.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {
// The environment variable is read once, on the first call; when it is unset, traces are dropped
// and only the last error is kept.
void DefaultTrace(std::string_view text) {
    static const bool enabled = std::getenv("PARCELO_DB_TRACE") != nullptr;
    if (enabled) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}
} // namespace

// Scans semicolon-separated key=value pairs and returns the value of the first key that matches
// name, ignoring case, or "" when none does. Leading spaces are trimmed from a key but trailing
// ones are not. A value that starts with '"' runs to the next '"', so it may contain ';': in
// Provider=SQLite; Data Source="a;b.db" the Data Source is a;b.db.
std::string ConnectionStringField(std::string_view s, std::string_view name) {
    size_t i = 0;
    while (i < s.size()) {
        size_t eq = s.find('=', i);
        // Text after the last pair that has no '=' is ignored.
        if (eq == std::string_view::npos) {
            break;
        }
        std::string_view key = s.substr(i, eq - i);
        while (!key.empty() && key.front() == ' ') {
            key.remove_prefix(1);
        }
        size_t v = eq + 1;
        std::string value;
        if (v < s.size() && s[v] == '"') {
            size_t close = s.find('"', v + 1);
            close = close == std::string_view::npos ? s.size() : close;
            value = std::string(s.substr(v + 1, close - v - 1));
            // Anything between the closing quote and the next ';' is skipped.
            size_t semi = s.find(';', close);
            i = semi == std::string_view::npos ? s.size() : semi + 1;
        } else {
            size_t semi = s.find(';', v);
            semi = semi == std::string_view::npos ? s.size() : semi;
            value = std::string(s.substr(v, semi - v));
            i = semi + 1;
        }
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return value;
        }
    }
    return {};
}

DBConnection::DBConnection() : m_trace(DefaultTrace) {}

DBConnection::~DBConnection() {
    Close();
}

void DBConnection::SetTraceSink(DbTraceSink sink) {
    std::lock_guard guard(m_mutex);
    // An empty sink restores the stderr default instead of silencing traces.
    m_trace = sink ? std::move(sink) : DbTraceSink(DefaultTrace);
}

void DBConnection::SetStatementFault(DbStatementFault fault) {
    std::lock_guard guard(m_mutex);
    m_fault = std::move(fault);
}

void DBConnection::SetCommitFault(DbCommitFault fault) {
    std::lock_guard guard(m_mutex);
    m_commitFault = std::move(fault);
}

// Every traced message also becomes LastError, and the sink is called while m_mutex is held.
void DBConnection::TraceText(const std::string& text) {
    std::lock_guard guard(m_mutex);
    m_lastError = text;
    if (m_trace) {
        m_trace(text);
    }
}

void DBConnection::Trace(const DbError& error) {
    TraceText("ADODB Error Source = " + error.source + "\nDescription= " + error.description + "\n");
}

// Only the connection string is used. Any existing provider is closed and the counter reset before
// the new provider is chosen, so a failed Open leaves no connection open.
bool DBConnection::Open(const std::string& connectionString, const std::string&, const std::string&,
                        int32_t) {
    std::lock_guard guard(m_mutex);
    m_lastError.clear();
    if (m_provider) {
        m_provider->Close();
    }
    m_nesting = 0;
    DbConnectSpec spec;
    spec.provider = ConnectionStringField(connectionString, "Provider");
    spec.catalog = ConnectionStringField(connectionString, "Catalog");
    spec.dataSource = ConnectionStringField(connectionString, "Data Source");
    std::string create = ConnectionStringField(connectionString, "Create");
    // Create is on only for the word True in any case; a missing field gives "" and thus false.
    spec.create = strcasecmp(create.c_str(), "True") == 0;

    if (strcasecmp(spec.provider.c_str(), "SQLite") == 0) {
        m_provider = std::make_unique<SqliteProvider>();
    } else if (strcasecmp(spec.provider.c_str(), "PostgreSQL") == 0) {
        m_provider = std::make_unique<PgProvider>();
    } else if (strncasecmp(spec.provider.c_str(), "SQLOLEDB", 8) == 0) {
        m_provider.reset();
        Trace({"Provider",
               "The SQL Server provider \"" + spec.provider +
                   "\" is not available on this platform; use a sqlite: or postgresql:// location"});
        return false;
    } else {
        m_provider.reset();
        Trace({"Provider", "Provider cannot be found: \"" + spec.provider + "\""});
        return false;
    }
    DbError error;
    // After a failed provider Open the provider object is kept, and later calls test its IsOpen.
    if (!m_provider->Open(spec, error)) {
        Trace(error);
        return false;
    }
    return true;
}

bool DBConnection::IsOpen() const {
    std::lock_guard guard(m_mutex);
    return m_provider && m_provider->IsOpen();
}

int32_t DBConnection::BeginTrans() {
    std::lock_guard guard(m_mutex);
    DbError error;
    if (!m_provider || !m_provider->IsOpen()) {
        // A closed connection is reported through TraceText directly, since there is no provider
        // to name as the source.
        TraceText("ADODB Error Source = Connection\nDescription= the connection is closed\n");
        return -1;
    }
    if (m_nesting > 0) { // the engines here do not nest transactions
        Trace({m_provider->Name(), "a transaction is already open"});
        // A second BeginTrans fails with -1; success always returns 1.
        return -1;
    }
    if (!m_provider->Begin(error)) {
        Trace(error);
        return -1;
    }
    m_nesting = 1;
    return m_nesting;
}

bool DBConnection::CommitTrans() {
    std::lock_guard guard(m_mutex);
    // With no open transaction there is nothing to commit, so this returns false and traces
    // nothing.
    if (!m_provider || m_nesting == 0) {
        return false;
    }
    // The counter drops to 0 before the commit is tried, so every path out leaves no transaction
    // recorded.
    m_nesting = 0;
    DbError error;
    // When set and returning true, the commit fault hook fails the commit and rolls back instead.
    if (m_commitFault && m_commitFault()) {
        Trace({m_provider->Name(), "injected fault"});
        m_provider->Rollback(error);
        return false;
    }
    if (!m_provider->Commit(error)) {
        Trace(error);
        // A failed commit may leave the engine's transaction open; end it so nothing half-done survives.
        DbError ignored;
        m_provider->Rollback(ignored);
        return false;
    }
    m_lastError.clear();
    return true;
}

void DBConnection::RollbackTrans() {
    std::lock_guard guard(m_mutex);
    DbError error;
    // The provider is asked to roll back only while a transaction is recorded; the counter is
    // reset either way.
    if (m_provider && m_nesting > 0 && !m_provider->Rollback(error)) {
        Trace(error);
    }
    m_nesting = 0;
}

void DBConnection::Close() {
    std::lock_guard guard(m_mutex);
    // The provider object is kept after Close, so ProviderName still returns its name and a later
    // Open replaces it.
    if (m_provider && m_provider->IsOpen()) {
        m_provider->Close();
    }
    m_nesting = 0;
}

bool DBConnection::Execute(std::string_view sql, DbResultSet& out) {
    std::lock_guard guard(m_mutex);
    // out is cleared first and again after a provider failure, so a failed call never leaves rows
    // behind.
    out.Clear();
    if (!m_provider || !m_provider->IsOpen()) {
        TraceText("ADODB Error Source = Connection\nDescription= the connection is closed\n");
        return false;
    }
    // The statement fault hook sees the SQL before the provider does and can fail the call without
    // touching the database.
    if (m_fault && m_fault(sql)) {
        Trace({m_provider->Name(), "injected fault"});
        return false;
    }
    DbError error;
    if (!m_provider->Execute(sql, out, error)) {
        Trace(error);
        out.Clear();
        return false;
    }
    // Only a successful call clears LastError.
    m_lastError.clear();
    return true;
}

bool DBConnection::ExecuteScript(std::string_view sql) {
    std::lock_guard guard(m_mutex);
    if (!m_provider || !m_provider->IsOpen()) {
        TraceText("ADODB Error Source = Connection\nDescription= the connection is closed\n");
        return false;
    }
    DbError error;
    // The statement fault hook is not consulted here, and success leaves LastError unchanged.
    if (!m_provider->ExecuteScript(sql, error)) {
        Trace(error);
        return false;
    }
    return true;
}

void DBConnection::SendAhead(const std::vector<std::string>& statements) {
    std::lock_guard guard(m_mutex);
    if (m_provider && m_provider->IsOpen()) {
        // Does nothing when no provider is open.
        m_provider->Prefetch(statements);
    }
}

void DBConnection::DropKept() {
    std::lock_guard guard(m_mutex);
    if (m_provider) {
        // Runs even on a closed provider, as long as one has been created.
        m_provider->DropKept();
    }
}

int64_t DBConnection::RoundTrips() const {
    std::lock_guard guard(m_mutex);
    // Returns 0 when no provider has been created.
    return m_provider ? m_provider->RoundTrips() : 0;
}

std::string DBConnection::ProviderName() const {
    std::lock_guard guard(m_mutex);
    return m_provider ? m_provider->Name() : "";
}

std::string DBConnection::LastError() const {
    std::lock_guard guard(m_mutex);
    return m_lastError;
}
