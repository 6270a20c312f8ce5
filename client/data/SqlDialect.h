#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The service's statements are written in SQL Server's dialect. This is the one place where they are adapted
// to the engines here. The inside of a quoted literal is never changed.
enum class SqlEngine { SQLite, PostgreSQL };

// "EXEC name arg, arg ..." split into the procedure name and its argument literals (as written).
struct SqlExecCall {
    std::string name;
    std::vector<std::string> args;
};

// Nullopt when the statement is not an EXEC call; throws nothing. Malformed argument lists give nullopt
// with `malformed` set.
std::optional<SqlExecCall> ParseExecCall(std::string_view sql, bool* malformed = nullptr);

// Rewrites SELECT TOP n, LEN(, Current_Timestamp (Korea local time), for SQLite the prc3_QuickWork. schema
// prefix, and for PostgreSQL LIKE as ILIKE ... ESCAPE '' (letters without regard to case, backslash
// ordinary, as on the service's own server; SQLite's LIKE already is). EXEC calls are not handled here.
std::string AdaptStatement(std::string_view sql, SqlEngine engine);
// False when AdaptStatement would return the statement unchanged (a quick scan, no copy).
bool NeedsAdaptation(std::string_view sql, SqlEngine engine);

// "EXEC name a, b" as "SELECT * FROM name(a, b)".
std::string PgExecStatement(const SqlExecCall& call);
