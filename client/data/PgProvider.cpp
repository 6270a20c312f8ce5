#include "PgProvider.h"

#include "DbLocation.h"
#include "DbValueText.h"
#include "SqlDialect.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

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
    std::string_view tag = PQcmdStatus(const_cast<PGresult*>(res));
    bool writes =
        tag.rfind("INSERT ", 0) == 0 || tag.rfind("UPDATE ", 0) == 0 || tag.rfind("DELETE ", 0) == 0;
    const char* count = PQcmdTuples(const_cast<PGresult*>(res));
    return writes && count && *count ? std::strtoll(count, nullptr, 10) : -1;
}

std::string SchemaOf(const std::string& catalog) {
    std::string out = catalog;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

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
        if (text.size() >= 2 && text[0] == '\\' && text[1] == 'x') {
            for (size_t i = 2; i + 1 < text.size(); i += 2) {
                bytes.push_back(static_cast<uint8_t>(HexValue(text[i]) * 16 + HexValue(text[i + 1])));
            }
        }
        return CvOleVariant::FromBytes(std::move(bytes));
    }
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
    for (const std::string& password : PasswordsOf(connection)) {
        for (size_t at; !password.empty() && (at = text.find(password)) != std::string::npos;) {
            text.replace(at, password.size(), "***");
        }
    }
    return HideLocationPasswords(text);
}
} // namespace

PgProvider::~PgProvider() {
    Close();
}

bool PgProvider::IsOpen() const {
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

void PgProvider::Close() {
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

bool PgProvider::Command(const char* sql, DbError& error) {
    PGresult* res = PQexec(m_conn, sql);
    bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    if (!ok) {
        error = {"PostgreSQL", PQresultErrorMessage(res)};
    }
    PQclear(res);
    return ok;
}

bool PgProvider::Open(const DbConnectSpec& spec, DbError& error) {
    Close();
    if (spec.catalog.empty() || spec.dataSource.empty()) {
        error = {"PostgreSQL", "the connection string names no catalog or no server"};
        return false;
    }
    // connect_timeout keeps an unreachable server from hanging the caller; the URI may override it.
    const char* keys[] = {"dbname", "connect_timeout", "client_encoding", "application_name", nullptr};
    const char* values[] = {spec.dataSource.c_str(), "5", "UTF8", "Parcelo", nullptr};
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
    std::string setup;
    if (spec.create) {
        setup = "CREATE SCHEMA IF NOT EXISTS " + schema + ";";
    } else {
        PGresult* res = PQexecParams(m_conn, "SELECT 1 FROM pg_namespace WHERE nspname = $1", 1, nullptr,
                                     std::array<const char*, 1>{schema.c_str()}.data(), nullptr, nullptr, 0);
        bool found = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1;
        PQclear(res);
        if (!found) {
            error = {"PostgreSQL",
                     "catalog " + spec.catalog + " not found in the database (no schema " + schema + ")"};
            Close();
            return false;
        }
    }
    // Quoted texts double their quotes and nothing else: a backslash must stay an ordinary character
    // whatever the server, database, role or URI says.
    setup += "SET search_path TO " + schema +
             "; SET DateStyle TO ISO, YMD; SET extra_float_digits TO 3;"
             " SET client_min_messages TO WARNING; SET standard_conforming_strings TO on;";
    if (!Command(setup.c_str(), error)) {
        Close();
        return false;
    }
    return true;
}

bool PgProvider::Begin(DbError& error) {
    return m_conn && Command("BEGIN", error);
}

bool PgProvider::Commit(DbError& error) {
    if (!m_conn) {
        return false;
    }
    // After a failed statement the transaction is aborted and COMMIT only rolls it back.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        DbError ignored;
        Command("ROLLBACK", ignored);
        error = {"PostgreSQL", "a statement of the transaction failed, so the engine rolled it back"};
        return false;
    }
    PGresult* res = PQexec(m_conn, "COMMIT");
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
    return m_conn && Command("ROLLBACK", error);
}

bool PgProvider::ExecuteScript(std::string_view sql, DbError& error) {
    if (!m_conn) {
        error = {"PostgreSQL", "the connection is closed"};
        return false;
    }
    return Command(std::string(sql).c_str(), error);
}

bool PgProvider::Execute(std::string_view sql, DbResultSet& out, DbError& error) {
    out.Clear();
    if (!m_conn) {
        error = {"PostgreSQL", "the connection is closed"};
        return false;
    }
    bool malformed = false;
    if (auto call = ParseExecCall(sql, &malformed)) {
        return Run(PgExecStatement(*call), out, error);
    }
    if (malformed) {
        error = {"PostgreSQL", "malformed procedure call: " + std::string(sql)};
        return false;
    }
    if (!NeedsAdaptation(sql, SqlEngine::PostgreSQL)) {
        return Run(std::string(sql), out, error);
    }
    return Run(AdaptStatement(sql, SqlEngine::PostgreSQL), out, error);
}

bool PgProvider::Run(const std::string& sql, DbResultSet& out, DbError& error) {
    PGresult* res = PQexec(m_conn, sql.c_str());
    ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK) {
        out.affectedRows = AffectedRows(res);
        PQclear(res);
        return true;
    }
    if (status != PGRES_TUPLES_OK) {
        error = {"PostgreSQL", res ? PQresultErrorMessage(res) : PQerrorMessage(m_conn)};
        PQclear(res);
        return false;
    }
    int rows = PQntuples(res);
    int columns = PQnfields(res);
    out.hasColumns = true;
    std::vector<uint16_t> tags(static_cast<size_t>(columns));
    std::vector<Oid> types(static_cast<size_t>(columns));
    out.columns.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        out.columns.emplace_back(PQfname(res, c));
        types[static_cast<size_t>(c)] = PQftype(res, c);
        tags[static_cast<size_t>(c)] = TagOf(types[static_cast<size_t>(c)]);
    }
    out.cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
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
    PQclear(res);
    return true;
}
