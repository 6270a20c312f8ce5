#pragma once

#include "IFDbProvider.h"
#include "SqlDialect.h"

#include <map>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A catalog as one SQLite file (<folder>/<catalog>.db), in serialized mode with WAL and a busy timeout.
// Procedures are kept in the table parcelo_procedure (name, params "@a,@b", body of statements) and run
// here; statements of parcelo_session_init run right after opening ({folder} stands for the folder), which
// is how the common catalog attaches the work catalog for its cross-catalog views. An attached catalog is
// readable only through such views, so the catalogs stay apart. A procedure body may be cut into steps by
// "-- @commit" lines: each step is committed before the next starts (outside a transaction only).
// Thread use: one thread at a time (DBConnection serialises).
class SqliteProvider final : public IFDbProvider {
public:
    SqliteProvider() = default;
    ~SqliteProvider() override;

    bool Open(const DbConnectSpec& spec, DbError& error) override;
    bool IsOpen() const override { return m_db != nullptr; }
    void Close() override;

    bool Begin(DbError& error) override;
    bool Commit(DbError& error) override;
    bool Rollback(DbError& error) override;

    bool Execute(std::string_view sql, DbResultSet& out, DbError& error) override;
    bool ExecuteScript(std::string_view sql, DbError& error) override;

    const char* Name() const override { return "SQLite"; }

private:
    struct Procedure {
        std::vector<std::string> params; // lower case, without '@'
        std::string body;
    };

    bool RunStatements(std::string_view sql, const std::vector<std::string>* argNames,
                       const std::vector<std::string>* argLiterals, DbResultSet& out, DbError& error);
    bool RunProcedure(std::string_view sql, DbResultSet& out, DbError& error);
    bool RunStep(std::string_view sql, const Procedure& proc, const SqlExecCall& call, DbResultSet& out,
                 DbError& error);
    void SetSynchronous(const char* level);
    const Procedure* FindProcedure(const std::string& name, DbError& error);
    bool Exec(const char* sql, DbError& error);
    DbError LastError(std::string_view context) const;

    sqlite3* m_db = nullptr;
    std::string m_folder;
    std::map<std::string, Procedure> m_procedures;
};
