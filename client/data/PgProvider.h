#pragma once

#include "IFDbProvider.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

// A catalog as a schema of one PostgreSQL database (QUICKWork -> quickwork, KCommon -> kcommon); the
// connection's search_path is that schema alone, so the catalogs stay apart. Procedures are functions.
// Waits are what cost across a wide-area network, so statements travel in libpq's pipeline mode where
// that changes nothing of their meaning: statements sent ahead by Prefetch() (each with a sync of its own,
// so each succeeds or fails as it would alone), a plain SELECT behind them, and BEGIN with the
// transaction's first statement. A statement that may write, a transaction's end and DropKept() drop
// every result not taken yet. Only over a connection whose first round trip took 2 ms or more: nearby,
// the plain protocol is cheaper.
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
    void Prefetch(const std::vector<std::string>& statements) override;
    void DropKept() override;
    int64_t RoundTrips() const override { return m_roundTrips; }

    const char* Name() const override { return "PostgreSQL"; }

private:
    // One statement sent in the pipeline, and its result once received.
    struct Sent {
        std::string sql;      // as the caller wrote it
        bool control = false; // the BEGIN sent with a transaction's first statement
        bool received = false;
        bool taken = false;
        bool ok = false;
        DbResultSet rows;
        DbError error;
    };
    static constexpr size_t kNotSent = static_cast<size_t>(-1);

    bool Command(const char* sql, DbError& error);
    bool Run(const std::string& sql, DbResultSet& out, DbError& error);
    bool Convert(PGresult* res, DbResultSet& out, DbError& error);
    std::string Adapted(std::string_view sql, DbError& error);
    static bool IsPlainRead(std::string_view sql);
    static bool ChoosePipelining(std::chrono::steady_clock::duration firstRoundTrip);
    size_t Send(std::string sql, std::string adapted); // index in m_sent, or kNotSent
    void ReceiveNext();
    void FinishPipeline();
    bool Take(size_t index, DbResultSet& out, DbError& error);

    PGconn* m_conn = nullptr;
    std::deque<Sent> m_sent;
    size_t m_received = 0;   // results read, from the front of m_sent
    size_t m_waitMark = 0;   // reading past this index waits for the server again
    bool m_pipeline = false; // chosen at Open
    bool m_beginPending = false;
    bool m_beginFailed = false;
    int64_t m_roundTrips = 0;
};
