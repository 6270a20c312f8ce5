#pragma once

#include "CvOleVariant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rows of one statement, read completely (a static cursor).
struct DbResultSet {
    std::vector<std::string> columns;
    std::vector<CvOleVariant> cells; // row-major
    size_t rowCount = 0;
    bool hasColumns = false;   // false for statements that return no row set at all
    int64_t affectedRows = -1; // rows an INSERT, UPDATE or DELETE wrote; -1 for other statements

    void Clear() {
        columns.clear();
        cells.clear();
        rowCount = 0;
        hasColumns = false;
        affectedRows = -1;
    }
    const CvOleVariant& At(size_t row, size_t column) const { return cells[row * columns.size() + column]; }
};

// A provider error, as the connection and record set report it to the diagnostic trace.
struct DbError {
    std::string source;
    std::string description;
};

// Parsed connection string fields that a provider needs.
struct DbConnectSpec {
    std::string provider;
    std::string catalog;
    std::string dataSource;
    bool create = false; // create the catalog's storage when it does not exist yet
};

// One connection of a database engine. Statements arrive in the service's SQL dialect; the provider adapts
// the forms its engine lacks (see SqlDialect). Used by one thread at a time (DBConnection serialises).
class IFDbProvider {
public:
    virtual ~IFDbProvider() = default;

    virtual bool Open(const DbConnectSpec& spec, DbError& error) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    virtual bool Begin(DbError& error) = 0;
    // False when the transaction's work did not become permanent (the engine rolled it back instead).
    virtual bool Commit(DbError& error) = 0;
    virtual bool Rollback(DbError& error) = 0;

    // One statement of the service's dialect (or EXEC of a procedure); fills `out` with its rows.
    virtual bool Execute(std::string_view sql, DbResultSet& out, DbError& error) = 0;
    // Several statements in the engine's own dialect, unadapted (schema scripts).
    virtual bool ExecuteScript(std::string_view sql, DbError& error) = 0;

    // Statements the caller will run next, sent now so that their waits overlap; Execute of the same text
    // takes the result kept for it. An engine without waits worth saving ignores this.
    virtual void Prefetch(const std::vector<std::string>& /*statements*/) {}
    // Forgets the results sent for ahead of time and not taken.
    virtual void DropKept() {}
    // The waits for the server so far (benchmarks count them).
    virtual int64_t RoundTrips() const { return 0; }

    virtual const char* Name() const = 0;
};
