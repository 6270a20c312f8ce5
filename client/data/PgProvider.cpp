/*
 * Runs the service's statements on PostgreSQL through libpq and turns each result into a
 * DbResultSet of variants. Open connects, applies the session settings and checks the catalog's
 * schema in one round trip, and times that trip to decide whether to pipeline. Execute either
 * takes a result fetched ahead, runs its statement alone with PQexec, or queues it in the pipeline
 * behind prefetched statements or a pending BEGIN. m_sent, m_received and m_waitMark record what
 * was sent, how much has been read, and where reading has to wait again. Anything run outside the
 * pipeline first reads every pipelined result, because libpq hands results back in sending order.
 */
#include "PgProvider.h"

#include "DbLocation.h"
#include "DbValueText.h"
#include "PgTlsPolicy.h"
#include "SqlDialect.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <strings.h>

namespace {
// Type OIDs of the built-in types the service database uses.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
    kVoid = 2278
};

// Picks the variant tag used to parse a column's text. Both float widths become VT_R8 and every
// date or time type becomes VT_DATE. Any type not listed here, including text, varchar and bpchar,
// stays a string.
uint16_t TagOf(Oid type) {
    switch (type) {
    case kInt2:
        return VT_I2;
    case kInt4:
        return VT_I4;
    case kInt8:
        return VT_I8;
    case kNumeric:
        return VT_DECIMAL;
    case kFloat4:
    case kFloat8:
        return VT_R8;
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestampTz:
        return VT_DATE;
    case kBool:
        return VT_BOOL;
    case kBytea:
        return VT_ARRAY | VT_UI1;
    case kVoid:
        return VT_EMPTY;
    default:
        return VT_BSTR;
    }
}

// The row count of an INSERT, UPDATE or DELETE; -1 for other commands.
int64_t AffectedRows(const PGresult* res) {
    // The const_casts are needed because libpq declares PQcmdStatus and PQcmdTuples with a
    // non-const PGresult pointer.
    std::string_view tag = PQcmdStatus(const_cast<PGresult*>(res));
    bool writes =
        tag.rfind("INSERT ", 0) == 0 || tag.rfind("UPDATE ", 0) == 0 || tag.rfind("DELETE ", 0) == 0;
    const char* count = PQcmdTuples(const_cast<PGresult*>(res));
    // For the tag "INSERT 0 1", PQcmdTuples gives "1", so the result is 1. A tag such as "SELECT
    // 5" or an empty count gives -1.
    return writes && count && *count ? std::strtoll(count, nullptr, 10) : -1;
}

// Lower-cases the name, the way PostgreSQL folds an unquoted identifier, because the name is
// written unquoted into SET search_path and CREATE SCHEMA.
std::string SchemaOf(const std::string& catalog) {
    std::string out = catalog;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Returns -1 for any character outside 0-9, a-f and A-F.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// Converts the text of one non-NULL cell. Strings pass through unchanged and void gives an empty
// variant. bytea is decoded from its hex output. Everything else goes to DbValueText, after a
// timestamptz loses its zone.
CvOleVariant ReadValue(uint16_t tag, Oid type, const char* raw, int length) {
    std::string_view text(raw, static_cast<size_t>(length));
    if (tag == VT_BSTR) {
        return CvOleVariant(text);
    }
    if (tag == VT_EMPTY) {
        return CvOleVariant();
    }
    if (tag == (VT_ARRAY | VT_UI1)) {
        std::vector<uint8_t> bytes;
        // Only the "\x" hex form is decoded; any other text gives an empty byte array. A trailing
        // odd digit is left out: "\x0a1" gives the single byte 0x0a.
        if (text.size() >= 2 && text[0] == '\\' && text[1] == 'x') {
            for (size_t i = 2; i + 1 < text.size(); i += 2) {
                bytes.push_back(static_cast<uint8_t>(HexValue(text[i]) * 16 + HexValue(text[i + 1])));
            }
        }
        return CvOleVariant::FromBytes(std::move(bytes));
    }
    // The search starts at 19, the length of "YYYY-MM-DD HH:MM:SS", so the date's own hyphens are
    // not taken for a zone sign, and a fraction before the zone is kept.
    if (type == kTimestampTz && text.size() > 19) {
        // Server time zone suffix; the service keeps local times, so the wall-clock part is what counts.
        size_t cut = text.find_first_of("+-", 19);
        if (cut != std::string_view::npos) {
            text = text.substr(0, cut);
        }
    }
    return DbValueText::FromText(tag, text);
}

// The passwords of a connection text: as libpq reads it, and as written between "user:" and "@" (what a
// message about a text libpq cannot read may quote).
std::vector<std::string> PasswordsOf(const std::string& connection) {
    // libpq's parser finds a password given as keyword=value or inside a URI. A text it cannot
    // parse yields nothing here, which is why the scan below looks for a URI's written password as
    // well.
    std::vector<std::string> passwords;
    if (PQconninfoOption* options = PQconninfoParse(connection.c_str(), nullptr)) {
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            if (o->val && *o->val && std::string_view(o->keyword) == "password") {
                passwords.emplace_back(o->val);
            }
        }
        PQconninfoFree(options);
    }
    size_t start = connection.find("://");
    if (start != std::string::npos) {
        start += 3;
        size_t at = connection.find_first_of("@/?", start);
        size_t colon = connection.find(':', start);
        if (at != std::string::npos && connection[at] == '@' && colon < at) {
            passwords.push_back(connection.substr(colon + 1, at - colon - 1));
        }
    }
    return passwords;
}

// A diagnostic about a connection text never carries its password.
std::string WithoutPassword(std::string text, const std::string& connection) {
    // Every occurrence of each password becomes "***". An empty password is skipped, since it
    // would be found at every position.
    for (const std::string& password : PasswordsOf(connection)) {
        for (size_t at; !password.empty() && (at = text.find(password)) != std::string::npos;) {
            text.replace(at, password.size(), "***");
        }
    }
    return HideLocationPasswords(text);
}
} // namespace

PgProvider::~PgProvider() {
    // Close forgets unread pipelined results without reading them; PQfinish then discards them
    // along with the connection.
    Close();
}

bool PgProvider::IsOpen() const {
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void PgProvider::Close() {
    // The counters restart from zero so that a later Open begins with an empty pipeline.
    m_sent.clear();
    m_received = 0;
    m_waitMark = 0;
    m_beginPending = false;
    m_beginFailed = false;
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

bool PgProvider::Command(const char* sql, DbError& error) {
    // A command outside the pipeline must first read every pipelined result, because libpq returns
    // results in the order they were sent.
    FinishPipeline();
    ++m_roundTrips;
    PGresult* res = PQexec(m_conn, sql);
    // TUPLES_OK is accepted too, so a text whose last statement is a SELECT, such as a script's,
    // counts as success.
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    if (!ok) {
        error = {"PostgreSQL", PQresultErrorMessage(res)};
    }
    PQclear(res);
    return ok;
}

bool PgProvider::Open(const DbConnectSpec& spec, DbError& error) {
    // Calling Open on a provider that is already open starts over on a fresh connection.
    Close();
    if (spec.catalog.empty() || spec.dataSource.empty()) {
        error = {"PostgreSQL", "the connection string names no catalog or no server"};
        return false;
    }
    // connect_timeout keeps an unreachable server from hanging the caller. A server on another machine is
    // reached over TLS with its certificate checked against its name, unless the location says otherwise.
    const bool verify = NeedsVerifiedTls(spec.dataSource);
    // The final argument 1 makes dbname take the whole dataSource text as a connection string or
    // URI. libpq uses the last non-empty value of a repeated keyword, so the keys after dbname
    // override the same keys in that text. When verify is false, the nullptr in the fifth slot
    // ends both arrays there.
    const char* keys[] = {
        "dbname", "connect_timeout", "client_encoding", "application_name", verify ? "sslmode" : nullptr,
        nullptr};
    const char* values[] = {spec.dataSource.c_str(),          "5",    "UTF8", "Parcelo",
                            verify ? "verify-full" : nullptr, nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        error = {"PostgreSQL",
                 WithoutPassword(m_conn ? PQerrorMessage(m_conn) : "out of memory", spec.dataSource)};
        Close();
        return false;
    }
    // Server notices are not the user's business, nor the terminal's.
    PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    std::string schema = SchemaOf(spec.catalog);
    // Quoted texts double their quotes and nothing else: a backslash must stay an ordinary character
    // whatever the server, database, role or URI says.
    std::string setup = "SET search_path TO " + schema +
                        "; SET DateStyle TO ISO, YMD; SET extra_float_digits TO 3;"
                        " SET client_min_messages TO WARNING; SET standard_conforming_strings TO on;";
    // With create, the schema is made before search_path names it, and no existence check is
    // needed.
    if (spec.create) {
        setup = "CREATE SCHEMA IF NOT EXISTS " + schema + ";" + setup;
    } else {
        // The check that the catalog is there and the settings travel together: one round trip.
        std::string quoted;
        // Each single quote is doubled so that the name reads as one literal: o'x becomes o''x.
        for (char c : schema) {
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        }
        setup += " SELECT count(*) FROM pg_namespace WHERE nspname = '" + quoted + "';";
    }
    ++m_roundTrips;
    // Only this first wait is timed. Its length decides pipelining for the rest of the connection.
    const auto sent = std::chrono::steady_clock::now();
    PGresult* res = PQexec(m_conn, setup.c_str());
    m_pipeline = ChoosePipelining(std::chrono::steady_clock::now() - sent);
    // PQexec reports the result of the last statement in the text, or the error of the first one
    // that fails. So ran covers the whole setup, and found reads the count from the final SELECT.
    const bool ran = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    const bool found = spec.create || (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1 &&
                                       std::string_view(PQgetvalue(res, 0, 0)) == "1");
    if (!ran) {
        error = {"PostgreSQL", PQresultErrorMessage(res)};
    } else if (!found) {
        error = {"PostgreSQL",
                 "catalog " + spec.catalog + " not found in the database (no schema " + schema + ")"};
    }
    PQclear(res);
    // A failed setup closes the connection, so the provider is never left open half-configured.
    if (!ran || !found) {
        Close();
        return false;
    }
    return true;
}

// Pipelining pays where waits are long; on a nearby server its extra messages cost more than the waits it
// saves. PARCELO_PG_PIPELINE=on or off overrides the measured choice (tests, comparisons).
bool PgProvider::ChoosePipelining(std::chrono::steady_clock::duration firstRoundTrip) {
    // Any value of PARCELO_PG_PIPELINE other than "on" or "off" falls through to the measured
    // choice.
    const char* forced = std::getenv("PARCELO_PG_PIPELINE");
    if (forced && std::string_view(forced) == "on") {
        return true;
    }
    if (forced && std::string_view(forced) == "off") {
        return false;
    }
    // For example, a first round trip of 1.5 ms keeps the plain protocol, while 2 ms or more
    // chooses pipelining.
    return firstRoundTrip >= std::chrono::milliseconds(2);
}

bool PgProvider::Begin(DbError& error) {
    if (!m_conn) {
        return false;
    }
    if (!m_pipeline) {
        return Command("BEGIN", error);
    }
    // BEGIN travels with the transaction's first statement instead of waiting a round trip of its own.
    FinishPipeline();
    DropKept();
    m_beginPending = true;
    m_beginFailed = false;
    return true;
}

bool PgProvider::Commit(DbError& error) {
    if (!m_conn) {
        return false;
    }
    FinishPipeline();
    DropKept();
    if (m_beginPending) { // no statement ran: nothing to commit
        m_beginPending = false;
        return true;
    }
    // m_beginFailed records a pipelined BEGIN that could not be sent or that returned an error.
    // The ROLLBACK's own error is ignored, and the call reports the failed begin instead.
    if (m_beginFailed) {
        m_beginFailed = false;
        DbError ignored;
        Command("ROLLBACK", ignored);
        error = {"PostgreSQL", "the transaction could not be begun"};
        return false;
    }
    // After a failed statement the transaction is aborted and COMMIT only rolls it back.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        DbError ignored;
        Command("ROLLBACK", ignored);
        error = {"PostgreSQL", "a statement of the transaction failed, so the engine rolled it back"};
        return false;
    }
    ++m_roundTrips;
    PGresult* res = PQexec(m_conn, "COMMIT");
    // PostgreSQL answers COMMIT in an aborted transaction with the tag ROLLBACK and status
    // COMMAND_OK, which is why the tag is compared as well.
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK && std::string_view(PQcmdStatus(res)) == "COMMIT";
    if (!ok) {
        error = {"PostgreSQL",
                 PQresultStatus(res) == PGRES_COMMAND_OK
                     ? std::string("the engine rolled the transaction back instead of committing")
                     : std::string(res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn))};
    }
    PQclear(res);
    return ok;
}

bool PgProvider::Rollback(DbError& error) {
    if (!m_conn) {
        return false;
    }
    FinishPipeline();
    DropKept();
    // A BEGIN that was never sent needs no ROLLBACK, because the server holds no transaction.
    m_beginFailed = false;
    if (m_beginPending) {
        m_beginPending = false;
        return true;
    }
    return Command("ROLLBACK", error);
}

bool PgProvider::ExecuteScript(std::string_view sql, DbError& error) {
    if (!m_conn) {
        error = {"PostgreSQL", "the connection is closed"};
        return false;
    }
    FinishPipeline();
    DropKept();
    // A script bypasses the pipeline, so a pending BEGIN is sent alone first to keep the script
    // inside the transaction.
    if (m_beginPending) {
        m_beginPending = false;
        if (!Command("BEGIN", error)) {
            return false;
        }
    }
    // PQexec runs the whole text, which may hold several statements, without any adaptation.
    return Command(std::string(sql).c_str(), error);
}

std::string PgProvider::Adapted(std::string_view sql, DbError& error) {
    bool malformed = false;
    // An EXEC call becomes the statement that PgExecStatement builds. Other text is rewritten only
    // when NeedsAdaptation asks for it. An empty return is how Execute and Prefetch recognise
    // failure.
    if (auto call = ParseExecCall(sql, &malformed)) {
        return PgExecStatement(*call);
    }
    if (malformed) {
        error = {"PostgreSQL", "malformed procedure call: " + std::string(sql)};
        return {};
    }
    return NeedsAdaptation(sql, SqlEngine::PostgreSQL) ? AdaptStatement(sql, SqlEngine::PostgreSQL)
                                                       : std::string(sql);
}

bool PgProvider::Execute(std::string_view sql, DbResultSet& out, DbError& error) {
    // out is cleared even when the call fails.
    out.Clear();
    if (!m_conn) {
        error = {"PostgreSQL", "the connection is closed"};
        return false;
    }
    // A result sent for ahead of time is taken as it came.
    for (size_t i = 0; i < m_sent.size(); ++i) {
        Sent& sent = m_sent[i];
        if (!sent.taken && !sent.control && sent.sql == sql) {
            while (m_received <= i) {
                ReceiveNext();
            }
            return Take(i, out, error);
        }
    }
    std::string adapted = Adapted(sql, error);
    if (adapted.empty()) {
        return false;
    }
    // A statement that may write makes every kept result stale.
    if (!IsPlainRead(sql)) {
        FinishPipeline();
        DropKept();
    }
    // With nothing in flight and no BEGIN waiting, the statement runs alone through PQexec,
    // outside pipeline mode.
    if (m_sent.empty() && !m_beginPending) {
        return Run(adapted, out, error);
    }
    // Behind the statements already on their way (or with the pending BEGIN): one more in the pipeline.
    const size_t at = Send(std::string(sql), std::move(adapted));
    // If a pending BEGIN could not be sent, m_beginFailed is already set, and Commit will report
    // it.
    if (at == kNotSent) {
        error = {"PostgreSQL", PQerrorMessage(m_conn)};
        return false;
    }
    while (m_received <= at) {
        ReceiveNext();
    }
    return Take(at, out, error);
}

void PgProvider::Prefetch(const std::vector<std::string>& statements) {
    // Without pipelining, prefetches are ignored and each Execute runs its statement when it is
    // called.
    if (!m_conn || !m_pipeline) {
        return;
    }
    // A pending BEGIN goes out ahead of the first statement. The loop stops at the first statement
    // that cannot be adapted or sent, and the ones before it stay queued.
    for (const std::string& sql : statements) {
        DbError ignored;
        std::string adapted = Adapted(sql, ignored);
        if (adapted.empty() || Send(sql, std::move(adapted)) == kNotSent) {
            return;
        }
    }
}

void PgProvider::DropKept() {
    // Sent results are read off the connection before they are forgotten; otherwise libpq would
    // hand them to the next command.
    FinishPipeline();
    m_sent.clear();
    m_received = 0;
    m_waitMark = 0;
}

bool PgProvider::IsPlainRead(std::string_view sql) {
    // "  select * from t", "SELECT\n..." and "select*" all count as plain reads. "SELECTX", a bare
    // "SELECT" and "WITH ..." do not. A SELECT that calls a function still counts.
    size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\n' || sql[i] == '\r')) {
        ++i;
    }
    return sql.size() - i > 6 && strncasecmp(sql.data() + i, "SELECT", 6) == 0 &&
           (sql[i + 6] == ' ' || sql[i + 6] == '\t' || sql[i + 6] == '\n' || sql[i + 6] == '*');
}

size_t PgProvider::Send(std::string sql, std::string adapted) {
    // Pipeline mode is entered only when it is off, so statements added while a pipeline is
    // running join it.
    if (PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF && PQenterPipelineMode(m_conn) != 1) {
        return kNotSent;
    }
    auto push = [&](std::string original, const std::string& text, bool control) {
        // Each statement with a sync of its own: outside a transaction it commits alone, and a failure stops
        // nothing that follows, as when each is sent alone.
        if (PQsendQueryParams(m_conn, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
            PQpipelineSync(m_conn) != 1) {
            return false;
        }
        Sent sent;
        sent.sql = std::move(original);
        sent.control = control;
        m_sent.push_back(std::move(sent));
        return true;
    };
    // The pending BEGIN goes first and is marked as control. Execute never matches it, and Take
    // trims it from the front.
    if (m_beginPending) {
        m_beginPending = false;
        if (!push("BEGIN", "BEGIN", true)) {
            m_beginFailed = true;
            return kNotSent;
        }
    }
    if (!push(std::move(sql), adapted, false)) {
        return kNotSent;
    }
    // Returns the index of the caller's statement, which is now last in m_sent.
    return m_sent.size() - 1;
}

void PgProvider::ReceiveNext() {
    // Example: three statements are prefetched, then the second is executed. Reading index 0
    // counts one round trip and sets the mark to 3, so reading index 1 adds none.
    if (m_received >= m_waitMark) { // the first result of what was sent since the last wait
        ++m_roundTrips;
        m_waitMark = m_sent.size();
    }
    Sent& sent = m_sent[m_received++];
    PGresult* res = PQgetResult(m_conn);
    sent.received = true;
    // A null result means the connection had nothing more for this entry; its error then comes
    // from the connection.
    sent.ok = res && Convert(res, sent.rows, sent.error);
    if (!res) {
        sent.error = {"PostgreSQL", PQerrorMessage(m_conn)};
    }
    PQclear(res);
    // In pipeline mode a statement's results end with a NULL, and only after it comes the sync's
    // result. If res was already null, that NULL has been consumed.
    if (res) {
        while (PGresult* more = PQgetResult(m_conn)) { // up to the end of this statement's results
            PQclear(more);
        }
    }
    if (PGresult* sync = PQgetResult(m_conn)) { // its sync
        PQclear(sync);
    }
    // A failed BEGIN is remembered so that Commit rolls back and reports it.
    if (sent.control && !sent.ok) {
        m_beginFailed = true;
    }
    // Once every sent result has been read the pipeline is left, so later Commands and Runs use
    // the plain protocol.
    if (m_received == m_sent.size()) {
        PQexitPipelineMode(m_conn);
    }
}

void PgProvider::FinishPipeline() {
    while (m_received < m_sent.size()) {
        ReceiveNext();
    }
    // This also leaves pipeline mode that a Send entered when its statement never reached m_sent.
    if (m_conn && PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF) {
        PQexitPipelineMode(m_conn);
    }
}

bool PgProvider::Take(size_t index, DbResultSet& out, DbError& error) {
    Sent& sent = m_sent[index];
    sent.taken = true;
    const bool ok = sent.ok;
    if (ok) {
        // The rows are moved out; the entry keeps only its flags.
        out = std::move(sent.rows);
    } else {
        error = sent.error;
    }
    // Taken results at the front are of no more use.
    while (!m_sent.empty() && m_received > 0 && (m_sent.front().taken || m_sent.front().control)) {
        m_sent.pop_front();
        --m_received;
        m_waitMark = m_waitMark > 0 ? m_waitMark - 1 : 0;
    }
    return ok;
}

bool PgProvider::Run(const std::string& sql, DbResultSet& out, DbError& error) {
    // One PQexec outside the pipeline; if the text holds several statements, the last one's result
    // is converted.
    ++m_roundTrips;
    PGresult* res = PQexec(m_conn, sql.c_str());
    const bool ok = Convert(res, out, error);
    PQclear(res);
    return ok;
}

bool PgProvider::Convert(PGresult* res, DbResultSet& out, DbError& error) {
    ExecStatusType status = PQresultStatus(res);
    // A command without rows still reports how many rows it wrote.
    if (status == PGRES_COMMAND_OK) {
        out.affectedRows = AffectedRows(res);
        return true;
    }
    // Any other status, including an empty query or a null result, is an error.
    if (status != PGRES_TUPLES_OK) {
        error = {"PostgreSQL", res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn)};
        return false;
    }
    int rows = PQntuples(res);
    int columns = PQnfields(res);
    // hasColumns is set even when there are no rows, which tells a SELECT that found nothing apart
    // from a command.
    out.hasColumns = true;
    std::vector<uint16_t> tags(static_cast<size_t>(columns));
    std::vector<Oid> types(static_cast<size_t>(columns));
    out.columns.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        out.columns.emplace_back(PQfname(res, c));
        types[static_cast<size_t>(c)] = PQftype(res, c);
        tags[static_cast<size_t>(c)] = TagOf(types[static_cast<size_t>(c)]);
    }
    // Cells are stored row-major, as DbResultSet::At indexes them.
    out.cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A NULL is detected with PQgetisnull, because its text is empty just like an empty
            // string's.
            if (PQgetisnull(res, r, c)) {
                out.cells.push_back(CvOleVariant::Null());
            } else {
                out.cells.push_back(ReadValue(tags[static_cast<size_t>(c)], types[static_cast<size_t>(c)],
                                              PQgetvalue(res, r, c), PQgetlength(res, r, c)));
            }
        }
    }
    out.rowCount = static_cast<size_t>(rows);
    out.affectedRows = AffectedRows(res); // INSERT ... RETURNING
    return true;
}
