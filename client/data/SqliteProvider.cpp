/*
 * Serves a service catalog kept as one SQLite file in a folder. Open loads the file, registers the
 * password-hash functions and runs the set-up statements stored in the catalog. It then installs
 * an authorizer that stops direct use of attached catalogs. Execute sends EXEC calls to procedures
 * stored in parcelo_procedure; these are cached by lower-case name until Close or ExecuteScript.
 * Other text is adapted from the SQL Server dialect and passed to RunStatements. RunStatements
 * fills the DbResultSet with variants typed by each column's declared type. Open must succeed
 * before any other call.
 */
#include "SqliteProvider.h"

#include "DbValueText.h"
#include "PasswordCrypt.h"
#include "Sha256.h"
#include "SqlDialect.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The variant tag of a declared column type; VT_EMPTY when the storage class decides.
uint16_t TagOfDeclared(const char* decl) {
    // A missing or empty declaration, as for an expression column, leaves the choice to the stored
    // value's class.
    if (!decl || !*decl) {
        return VT_EMPTY;
    }
    char lower[64];
    size_t n = 0;
    // At most 64 characters are lower-cased into the buffer, so a longer declaration is judged on
    // its start.
    for (; decl[n] && n < sizeof lower; ++n) {
        char c = decl[n];
        lower[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    std::string_view d(lower, n);
    auto has = [&](std::string_view part) { return d.find(part) != std::string_view::npos; };
    // The order matters: bigint and smallint both contain "int", so they are checked first. For
    // example, "VARCHAR(20)" reaches "char" and gives VT_BSTR.
    if (has("bigint") || has("int8")) {
        return VT_I8;
    }
    if (has("smallint") || has("int2") || has("tinyint")) {
        return VT_I2;
    }
    if (has("int")) {
        return VT_I4;
    }
    if (has("char") || has("text") || has("clob")) {
        return VT_BSTR;
    }
    if (has("real") || has("floa") || has("doub")) {
        return VT_R8;
    }
    if (has("numeric") || has("decimal") || has("money")) {
        return VT_DECIMAL;
    }
    if (has("date") || has("time")) {
        return VT_DATE;
    }
    if (has("bool")) {
        return VT_BOOL;
    }
    if (has("blob")) {
        return VT_ARRAY | VT_UI1;
    }
    return VT_EMPTY;
}

CvOleVariant ReadColumn(sqlite3_stmt* stmt, int col, uint16_t declared) {
    int storage = sqlite3_column_type(stmt, col);
    // NULL and BLOB storage decide the result whatever type is declared.
    if (storage == SQLITE_NULL) {
        return CvOleVariant::Null();
    }
    if (storage == SQLITE_BLOB) {
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, col));
        int n = sqlite3_column_bytes(stmt, col);
        return CvOleVariant::FromBytes(std::vector<uint8_t>(p, p + n));
    }
    auto text = [&]() {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
    };
    // The declared type wins when the stored value fits it. Otherwise the switch breaks out and
    // the storage class decides.
    switch (declared) {
    case VT_I2:
    case VT_I4:
    case VT_I8:
        if (storage == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(stmt, col);
            if (declared == VT_I8) {
                return CvOleVariant::FromInt64(v);
            }
            // A value out of range for its declared width is widened. For example, 40000 in a
            // smallint column becomes an Int32.
            if (declared == VT_I2 && v >= INT16_MIN && v <= INT16_MAX) {
                return CvOleVariant::FromInt16(static_cast<int16_t>(v));
            }
            if (v >= INT32_MIN && v <= INT32_MAX) {
                return CvOleVariant::FromInt32(static_cast<int32_t>(v));
            }
            return CvOleVariant::FromInt64(v);
        }
        // Text stored in an integer column falls through to the storage rules below.
        break;
    case VT_R8:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            return CvOleVariant::FromDouble(sqlite3_column_double(stmt, col));
        }
        break;
    case VT_BSTR:
        // A text column is always read as text, even when a number is stored in it.
        return CvOleVariant(text());
    default:
        if (declared != VT_EMPTY) {
            // Decimal, date, bool and the other declared tags are parsed from the column's text
            // form.
            return DbValueText::FromText(declared, text());
        }
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER: {
        int64_t v = sqlite3_column_int64(stmt, col);
        // Integers are narrowed to 32 bits when they fit; for example, 5 becomes an Int32 and 2^40
        // stays an Int64.
        return (v >= INT32_MIN && v <= INT32_MAX) ? CvOleVariant::FromInt32(static_cast<int32_t>(v))
                                                  : CvOleVariant::FromInt64(v);
    }
    case SQLITE_FLOAT:
        return CvOleVariant::FromDouble(sqlite3_column_double(stmt, col));
    default: {
        std::string_view t = text();
        // Untyped text that looks like a date and time is returned as a date.
        if (DbValueText::LooksLikeDateTime(t)) {
            return DbValueText::FromText(VT_DATE, t);
        }
        return CvOleVariant(t);
    }
    }
}

// Reads from an attached catalog are allowed only inside a view or trigger that the schema defines.
int Authorize(void*, int action, const char*, const char*, const char* database, const char* viewOrTrigger) {
    // Actions with no database name are allowed, and so is any access made inside a view or
    // trigger.
    if (!database || viewOrTrigger) {
        return SQLITE_OK;
    }
    if (action == SQLITE_READ || action == SQLITE_INSERT || action == SQLITE_UPDATE ||
        action == SQLITE_DELETE) {
        // Direct reads and writes are limited to main and temp. "SELECT * FROM other.t" is denied,
        // while a view that reads other.t is allowed.
        if (std::strcmp(database, "main") != 0 && std::strcmp(database, "temp") != 0) {
            return SQLITE_DENY;
        }
    }
    return SQLITE_OK;
}

// parcelo_hash(salt, password): the salted password hash the service database keeps (SHA-256, hex), the same
// that its PostgreSQL schema computes. NULL arguments count as empty texts.
void ParceloHash(sqlite3_context* context, int argc, sqlite3_value** argv) {
    std::string input;
    // The arguments are joined in order, salt first and then password. NULL values add nothing.
    for (int i = 0; i < argc; ++i) {
        if (const unsigned char* text = sqlite3_value_text(argv[i])) {
            input.append(reinterpret_cast<const char*>(text),
                         static_cast<size_t>(sqlite3_value_bytes(argv[i])));
        }
    }
    std::string hash = Sha256Hex(input);
    // SQLITE_TRANSIENT makes SQLite copy the text, because hash is destroyed when the function
    // returns.
    sqlite3_result_text(context, hash.c_str(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
}

std::string ArgText(sqlite3_value* value) {
    const unsigned char* text = sqlite3_value_text(value);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_value_bytes(value)))
                : std::string();
}

// parcelo_password_hash(password): a new bcrypt hash; NULL when none could be made.
void ParceloPasswordHash(sqlite3_context* context, int, sqlite3_value** argv) {
    std::string hash = PasswordCrypt::Hash(ArgText(argv[0]));
    // An empty hash from PasswordCrypt::Hash is the failure case, and it becomes NULL.
    if (hash.empty()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, hash.c_str(), static_cast<int>(hash.size()), SQLITE_TRANSIENT);
}

// parcelo_password_ok(password, salt, stored): 1 when the password matches the stored hash, in either the
// bcrypt form or the older salted SHA-256 form; 0 otherwise, also for a NULL hash.
void ParceloPasswordOk(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::string password = ArgText(argv[0]);
    const std::string stored = ArgText(argv[2]);
    // The older form joins salt and password just as parcelo_hash does. The comparison is exact,
    // so the stored value must be lower-case hex.
    const bool ok = PasswordCrypt::IsCryptForm(stored) ? PasswordCrypt::Matches(password, stored)
                                                       : Sha256Hex(ArgText(argv[1]) + password) == stored;
    sqlite3_result_int(context, ok ? 1 : 0);
}

// True for a statement whose sqlite3_changes() count means something: INSERT, UPDATE, DELETE or REPLACE.
bool WritesRows(sqlite3_stmt* stmt) {
    // A read-only statement never writes rows, so it is rejected without looking at its text.
    if (sqlite3_stmt_readonly(stmt)) {
        return false;
    }
    const char* sql = sqlite3_sql(stmt);
    while (sql && (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r')) {
        ++sql;
    }
    // The match is on the first word, without regard to case. A statement starting with WITH
    // returns false, so its affectedRows is -1.
    for (const char* word : {"INSERT", "UPDATE", "DELETE", "REPLACE"}) {
        if (sql && strncasecmp(sql, word, std::strlen(word)) == 0) {
            return true;
        }
    }
    return false;
}

// A procedure body in steps: a line "-- @commit" ends a step whose work is committed before the next one
// starts.
std::vector<std::string_view> ProcedureSteps(std::string_view body) {
    constexpr std::string_view kMark = "\n-- @commit\n";
    std::vector<std::string_view> steps;
    size_t start = 0;
    // The marker must stand on a line of its own with a newline on each side. For example, "A\n--
    // @commit\nB" gives the two steps "A" and "B".
    for (size_t at; (at = body.find(kMark, start)) != std::string_view::npos; start = at + kMark.size()) {
        steps.push_back(body.substr(start, at - start));
    }
    steps.push_back(body.substr(start));
    return steps;
}

bool BindLiteral(sqlite3_stmt* stmt, int index, const std::string& literal) {
    // The outer quotes are stripped and doubled quotes are undone; 'it''s' is bound as it's.
    // ParseExecCall has already removed any N prefix.
    if (literal.size() >= 2 && literal.front() == '\'') {
        std::string text;
        text.reserve(literal.size());
        for (size_t i = 1; i + 1 < literal.size(); ++i) {
            text.push_back(literal[i]);
            if (literal[i] == '\'' && literal[i + 1] == '\'') {
                ++i;
            }
        }
        return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    }
    if (literal.size() == 4 && strncasecmp(literal.c_str(), "NULL", 4) == 0) {
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    }
    std::string_view num = literal;
    // A leading '+' is dropped. Integers are tried before doubles, so 7 binds as an integer and
    // 1.5 as a double.
    if (!num.empty() && num.front() == '+') {
        num.remove_prefix(1);
    }
    int64_t i64;
    if (DbValueText::ParseInt64(num, i64)) {
        return sqlite3_bind_int64(stmt, index, i64) == SQLITE_OK;
    }
    double d;
    if (DbValueText::ParseDouble(num, d)) {
        return sqlite3_bind_double(stmt, index, d) == SQLITE_OK;
    }
    // Any other literal cannot be bound, and RunStatements reports it as an unusable argument.
    return false;
}
} // namespace

SqliteProvider::~SqliteProvider() {
    Close();
}

DbError SqliteProvider::LastError(std::string_view context) const {
    std::string description(context);
    // SQLite's message is added only while a handle exists, after the optional context and ": ".
    if (m_db) {
        if (!description.empty()) {
            description += ": ";
        }
        description += sqlite3_errmsg(m_db);
    }
    return {"SQLite", description};
}

bool SqliteProvider::Exec(const char* sql, DbError& error) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // A message from sqlite3_exec must be freed with sqlite3_free. A null message gets a
        // generic text.
        error = {"SQLite", message ? message : "statement failed"};
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteProvider::Open(const DbConnectSpec& spec, DbError& error) {
    // Closing first means that opening again drops the previous handle and the procedure cache.
    Close();
    if (spec.catalog.empty() || spec.dataSource.empty()) {
        error = {"SQLite", "the connection string names no catalog or no folder"};
        return false;
    }
    m_folder = spec.dataSource;
    std::filesystem::path file = std::filesystem::path(m_folder) / (spec.catalog + ".db");
    std::error_code ec;
    // The check runs first so that the error names both the catalog and the file path.
    if (!spec.create && !std::filesystem::exists(file, ec)) {
        error = {"SQLite", "catalog " + spec.catalog + " not found: " + file.string() + " does not exist"};
        return false;
    }
    if (spec.create) {
        std::filesystem::create_directories(m_folder, ec);
    }
    // FULLMUTEX serialises use of this connection across threads.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (spec.create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        error = LastError("cannot open " + file.string());
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle still has to
        // be closed.
        Close();
        return false;
    }
    // A locked file is retried for up to 10 seconds before a call fails with a busy error.
    sqlite3_busy_timeout(m_db, 10000);
    sqlite3_create_function(m_db, "parcelo_hash", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ParceloHash,
                            nullptr, nullptr);
    // parcelo_password_hash is not marked deterministic, because each call makes a new hash.
    sqlite3_create_function(m_db, "parcelo_password_hash", 1, SQLITE_UTF8, nullptr, ParceloPasswordHash,
                            nullptr, nullptr);
    sqlite3_create_function(m_db, "parcelo_password_ok", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            ParceloPasswordOk, nullptr, nullptr);
    // WAL with NORMAL sync is the everyday setting. RunProcedure raises it to FULL while a stepped
    // procedure commits.
    if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) {
        Close();
        return false;
    }
    // Session set-up statements that the schema keeps (attachments and cross-catalog views).
    sqlite3_stmt* stmt = nullptr;
    // A catalog without a parcelo_session_init table fails to prepare here and skips this set-up.
    if (sqlite3_prepare_v2(m_db, "SELECT sql FROM parcelo_session_init ORDER BY seq", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        std::vector<std::string> init;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            init.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        std::string folder;
        // Quotes in the folder are doubled so it can replace {folder} inside a quoted literal;
        // O'Brien becomes O''Brien.
        for (char c : m_folder) {
            folder.push_back(c);
            if (c == '\'') {
                folder.push_back('\'');
            }
        }
        for (std::string sql : init) {
            for (size_t pos; (pos = sql.find("{folder}")) != std::string::npos;) {
                // 8 is the length of "{folder}". Every occurrence in the statement is replaced.
                sql.replace(pos, 8, folder);
            }
            if (!Exec(sql.c_str(), error)) {
                Close();
                return false;
            }
        }
    }
    // The authorizer is installed last, so the set-up statements can attach catalogs and create
    // views without limits.
    sqlite3_set_authorizer(m_db, Authorize, nullptr);
    return true;
}

void SqliteProvider::Close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_procedures.clear();
}

bool SqliteProvider::Begin(DbError& error) {
    // BEGIN IMMEDIATE takes the write lock at the start, so any busy wait happens here and not
    // partway through the work.
    return m_db && Exec("BEGIN IMMEDIATE", error);
}

bool SqliteProvider::Commit(DbError& error) {
    return m_db && Exec("COMMIT", error);
}

bool SqliteProvider::Rollback(DbError& error) {
    return m_db && Exec("ROLLBACK", error);
}

bool SqliteProvider::ExecuteScript(std::string_view sql, DbError& error) {
    if (!m_db) {
        error = {"SQLite", "the connection is closed"};
        return false;
    }
    // The script runs without the authorizer, which is put back afterwards. The cache is cleared
    // because the script may have changed procedures.
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    bool ok = Exec(std::string(sql).c_str(), error);
    sqlite3_set_authorizer(m_db, Authorize, nullptr);
    m_procedures.clear();
    return ok;
}

bool SqliteProvider::Execute(std::string_view sql, DbResultSet& out, DbError& error) {
    out.Clear();
    if (!m_db) {
        error = {"SQLite", "the connection is closed"};
        return false;
    }
    bool malformed = false;
    // A malformed EXEC still goes to RunProcedure, so it fails with a clear message instead of
    // reaching SQLite as it stands.
    if (ParseExecCall(sql, &malformed) || malformed) {
        return RunProcedure(sql, out, error);
    }
    // The quick scan avoids copying statements that need no change.
    if (!NeedsAdaptation(sql, SqlEngine::SQLite)) {
        return RunStatements(sql, nullptr, nullptr, out, error);
    }
    std::string adapted = AdaptStatement(sql, SqlEngine::SQLite);
    return RunStatements(adapted, nullptr, nullptr, out, error);
}

bool SqliteProvider::RunStatements(std::string_view sql, const std::vector<std::string>* argNames,
                                   const std::vector<std::string>* argLiterals, DbResultSet& out,
                                   DbError& error) {
    const char* tail = sql.data();
    const char* end = sql.data() + sql.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        // The statements are prepared one at a time. next points past each one, so a text holding
        // several statements runs them all in order.
        if (sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &stmt, &next) != SQLITE_OK) {
            error = LastError({});
            return false;
        }
        tail = next;
        // Blanks and comments produce no statement, so the loop moves past them.
        if (!stmt) { // blanks or a lone ';'
            continue;
        }
        if (argNames) {
            int count = sqlite3_bind_parameter_count(stmt);
            for (int i = 1; i <= count; ++i) {
                const char* name = sqlite3_bind_parameter_name(stmt, i);
                // The prefix character (such as @ or :) is skipped and the rest lower-cased. For
                // example, @Id in the body is matched to the parameter listed as id. A nameless ?
                // gives an empty key.
                std::string key = name ? Lower(name + 1) : std::string();
                auto it = std::find(argNames->begin(), argNames->end(), key);
                // A parameter with no matching name, or a literal that cannot be bound, stops the
                // whole run with an error.
                if (it == argNames->end() ||
                    !BindLiteral(stmt, i, (*argLiterals)[static_cast<size_t>(it - argNames->begin())])) {
                    error = {"SQLite", std::string("procedure parameter ") + (name ? name : "?") +
                                           " has no usable argument"};
                    sqlite3_finalize(stmt);
                    return false;
                }
            }
        }
        int columns = sqlite3_column_count(stmt);
        // Declared types of the usual narrow statements stay on the stack.
        uint16_t declaredSmall[32];
        std::vector<uint16_t> declaredLarge;
        uint16_t* declared = declaredSmall;
        if (columns > 32) {
            declaredLarge.resize(static_cast<size_t>(columns));
            declared = declaredLarge.data();
        }
        if (columns > 0) {
            // Each statement that returns columns replaces the earlier result, so the caller sees
            // the last statement that had columns.
            out.Clear();
            out.hasColumns = true;
            out.columns.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                out.columns.emplace_back(sqlite3_column_name(stmt, c));
                declared[c] = TagOfDeclared(sqlite3_column_decltype(stmt, c));
            }
        }
        int rc;
        out.cells.reserve(static_cast<size_t>(columns));
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                out.cells.push_back(ReadColumn(stmt, c, declared[c]));
            }
            ++out.rowCount;
        }
        if (rc != SQLITE_DONE) {
            error = LastError({});
            sqlite3_finalize(stmt);
            return false;
        }
        // sqlite3_changes64 reports the last completed INSERT, UPDATE or DELETE. Other statements
        // are therefore given -1 rather than a count left over from earlier.
        out.affectedRows = WritesRows(stmt) ? sqlite3_changes64(m_db) : -1;
        sqlite3_finalize(stmt);
    }
    return true;
}

const SqliteProvider::Procedure* SqliteProvider::FindProcedure(const std::string& name, DbError& error) {
    // Names are cached in lower case, so p and P share one entry.
    std::string key = Lower(name);
    if (auto it = m_procedures.find(key); it != m_procedures.end()) {
        return &it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    // A catalog without a parcelo_procedure table fails here and reports that it has no stored
    // procedures.
    if (sqlite3_prepare_v2(m_db, "SELECT params, body FROM parcelo_procedure WHERE name = ?1 COLLATE NOCASE",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        error = LastError("no stored procedures in this catalog");
        return nullptr;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const Procedure* found = nullptr;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        Procedure proc;
        std::string params = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        proc.body = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        size_t start = 0;
        // The params text is split at commas, with whitespace and a leading @ removed and the rest
        // lower-cased. For example, "@Id, @Name" gives id and name in that order.
        while (start < params.size()) {
            size_t comma = params.find(',', start);
            std::string p =
                params.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            p.erase(std::remove_if(p.begin(), p.end(), [](unsigned char c) { return std::isspace(c); }),
                    p.end());
            if (!p.empty() && p[0] == '@') {
                p.erase(0, 1);
            }
            if (!p.empty()) {
                proc.params.push_back(Lower(p));
            }
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
        // The cached entry is returned and lasts until Close or ExecuteScript clears the cache.
        found = &m_procedures.emplace(key, std::move(proc)).first->second;
    } else {
        error = {"SQLite", "Could not find stored procedure '" + name + "'"};
    }
    sqlite3_finalize(stmt);
    return found;
}

bool SqliteProvider::RunProcedure(std::string_view sql, DbResultSet& out, DbError& error) {
    bool malformed = false;
    auto call = ParseExecCall(sql, &malformed);
    // Execute sends malformed calls here as well, and this is where they turn into an error that
    // shows the statement.
    if (!call) {
        error = {"SQLite", "malformed procedure call: " + std::string(sql)};
        return false;
    }
    const Procedure* proc = FindProcedure(call->name, error);
    if (!proc) {
        return false;
    }
    // Arguments are matched to parameters by position, so their counts must be equal.
    if (call->args.size() != proc->params.size()) {
        error = {"SQLite", "procedure " + call->name + " expects " + std::to_string(proc->params.size()) +
                               " arguments, got " + std::to_string(call->args.size())};
        return false;
    }
    const std::vector<std::string_view> steps = ProcedureSteps(proc->body);
    if (steps.size() == 1) {
        // All or nothing, inside or outside the caller's transaction.
        bool ok = RunStep(proc->body, *proc, *call, out, error);
        out.affectedRows = -1;
        return ok;
    }
    // A procedure in steps commits each step on its own, so it cannot run inside the caller's transaction.
    // A transaction over two catalog files is not atomic in WAL mode; steps that each write one file, each
    // on disk before the next begins, are.
    if (!sqlite3_get_autocommit(m_db)) {
        error = {"SQLite", "procedure " + call->name +
                               " commits between its steps and cannot run inside a "
                               "transaction"};
        return false;
    }
    // Every attached file is set to FULL sync while the steps commit, and NORMAL is restored
    // afterwards even when a step fails. A failed step ends the run, and the steps before it stay
    // committed.
    SetSynchronous("FULL");
    bool ok = true;
    for (std::string_view step : steps) {
        if (!RunStep(step, *proc, *call, out, error)) {
            ok = false;
            break;
        }
    }
    SetSynchronous("NORMAL");
    out.affectedRows = -1;
    return ok;
}

bool SqliteProvider::RunStep(std::string_view sql, const Procedure& proc, const SqlExecCall& call,
                             DbResultSet& out, DbError& error) {
    // Outside a transaction, SAVEPOINT starts one and RELEASE commits it, so each step is
    // committed on its own.
    if (!Exec("SAVEPOINT parcelo_exec", error)) {
        return false;
    }
    // The authorizer is lifted so the body can read and write attached catalogs directly.
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
    bool ok = RunStatements(sql, &proc.params, &call.args, out, error);
    sqlite3_set_authorizer(m_db, Authorize, nullptr);
    DbError ignored;
    if (!ok) {
        // A rolled-back savepoint is still open, so the RELEASE below is needed in both cases.
        Exec("ROLLBACK TO parcelo_exec", ignored);
    }
    // A failed release is recorded only when the step succeeded, so the step's own error is kept.
    if (!Exec("RELEASE parcelo_exec", ok ? error : ignored)) {
        ok = false; // the commit of an outermost step failed
    }
    return ok;
}

void SqliteProvider::SetSynchronous(const char* level) {
    std::vector<std::string> schemas;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            if (name && std::strcmp(name, "temp") != 0) {
                schemas.emplace_back(name);
            }
        }
        sqlite3_finalize(stmt);
    }
    DbError ignored;
    for (const std::string& schema : schemas) {
        Exec(("PRAGMA \"" + schema + "\".synchronous=" + level).c_str(), ignored);
    }
}
