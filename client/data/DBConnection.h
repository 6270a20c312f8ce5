#pragma once

#include "IFDbProvider.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Receives the data layer's diagnostic texts. Never shown to the user.
using DbTraceSink = std::function<void(std::string_view text)>;

// Test hook: returns true to make the statement fail as a provider error would.
using DbStatementFault = std::function<bool(std::string_view sql)>;
// Test hook: returns true to make a commit fail (the transaction is rolled back instead).
using DbCommitFault = std::function<bool()>;

// One connection of a provider, chosen by the connection string's Provider field ("SQLite", "PostgreSQL";
// "SQLOLEDB.1" is composed but not available here). Every provider error is absorbed: it goes to the
// diagnostic trace and the operation reports failure.
// Thread use: any thread, one call at a time is enforced by an internal mutex.
class DBConnection {
public:
    DBConnection();
    virtual ~DBConnection();
    DBConnection(const DBConnection&) = delete;
    DBConnection& operator=(const DBConnection&) = delete;

    // True only when the provider opened the catalog. The credentials are in the string; `user`,
    // `password` and `options` are accepted for the provider's signature and not used.
    bool Open(const std::string& connectionString, const std::string& user = {},
              const std::string& password = {}, int32_t options = -1);
    bool IsOpen() const;
    int32_t BeginTrans(); // nesting level, -1 on a provider error
    // True when the transaction's work became permanent. A commit that fails, or that the engine turned
    // into a roll back, leaves nothing of the transaction and gives false.
    bool CommitTrans();
    void RollbackTrans();
    void Close();

    // Runs one statement into `out` (used by DBRecordSet). False on a provider error.
    bool Execute(std::string_view sql, DbResultSet& out);
    // Runs a script of the engine's own dialect, unadapted (schema creation, test fixtures).
    bool ExecuteScript(std::string_view sql);

    // Waits for the server so far (PostgreSQL; 0 on SQLite, which has none worth counting).
    int64_t RoundTrips() const;

    std::string ProviderName() const;
    // The last diagnostic text ("" when the last operation succeeded).
    std::string LastError() const;

    void SetTraceSink(DbTraceSink sink);
    void SetStatementFault(DbStatementFault fault);
    void SetCommitFault(DbCommitFault fault);
    // A diagnostic of the layer above the provider (refused statements, misuse).
    void TraceText(const std::string& text);

protected:
    void Trace(const DbError& error);
    // Sends statements ahead (see IFDbProvider::Prefetch); the fault hook is asked when each is run.
    void SendAhead(const std::vector<std::string>& statements);
    void DropKept();

private:
    mutable std::recursive_mutex m_mutex; // one provider call at a time; trace writes re-enter
    std::unique_ptr<IFDbProvider> m_provider;
    int32_t m_nesting = 0;
    std::string m_lastError;
    DbTraceSink m_trace;
    DbStatementFault m_fault;
    DbCommitFault m_commitFault;
};

// Splits "Name=value;Name=value;" (a value may be double-quoted). Names compare without case.
std::string ConnectionStringField(std::string_view connectionString, std::string_view name);
