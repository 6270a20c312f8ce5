#pragma once

#include "IFDbProvider.h"

typedef struct pg_conn PGconn;

// A catalog as a schema of one PostgreSQL database (QUICKWork -> quickwork, KCommon -> kcommon); the
// connection's search_path is that schema alone, so the catalogs stay apart. Procedures are functions.
// Thread use: one thread at a time (DBConnection serialises).
class PgProvider final : public IFDbProvider {
public:
    PgProvider() = default;
    ~PgProvider() override;

    bool Open(const DbConnectSpec& spec, DbError& error) override;
    bool IsOpen() const override;
    void Close() override;

    bool Begin(DbError& error) override;
    bool Commit(DbError& error) override;
    bool Rollback(DbError& error) override;

    bool Execute(std::string_view sql, DbResultSet& out, DbError& error) override;
    bool ExecuteScript(std::string_view sql, DbError& error) override;

    const char* Name() const override { return "PostgreSQL"; }

private:
    bool Command(const char* sql, DbError& error);
    bool Run(const std::string& sql, DbResultSet& out, DbError& error);

    PGconn* m_conn = nullptr;
};
