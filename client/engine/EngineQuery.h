#pragma once

#include "CvOldDateTime.h"
#include "DBRecordSet.h"
#include "DBSession.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Column readers of the engine's tables. The service keeps some numbers in integer columns and some in
// decimal or floating columns; these readers take a number from any of them, so a table whose column
// type differs from the one expected still loads.
// Thread use: the thread that holds the record set's session.
class EngineQuery {
public:
    // Whole number: integers as they are, decimals and floating values truncated toward zero.
    static bool Int(DBRecordSet& rs, std::string_view column, int32_t& out);
    static bool Number(DBRecordSet& rs, std::string_view column, double& out);
    // Text column; "" on failure.
    static bool Text(DBRecordSet& rs, std::string_view column, std::string& out);
    // A code kept as text: an integer column read and kept as its decimal text ("0" on failure).
    static bool Code(DBRecordSet& rs, std::string_view column, std::string& out);
    // A date-time column; NoTime() when the column is NULL or not a date.
    static bool Time(DBRecordSet& rs, std::string_view column, CvOldDateTime& out);

    // Runs one statement on a session the caller has taken and calls row(rs) for each row, in order.
    // False when the statement fails.
    template <class Fn> static bool ForEachRow(DBSession& session, const std::string& sql, Fn&& row) {
        DBRecordSet rs;
        if (!rs.Open(&session, sql)) {
            return false;
        }
        if (rs.GetRecordCount() != -1 && !rs.IsBOF() && rs.GetRecordCount() != -1) {
            rs.MoveFirst();
        }
        while (!rs.IsEOF()) {
            row(rs);
            rs.MoveNext();
        }
        return true;
    }
};

// One on-demand look-up on a shared session: takes the session for a unit of work without a transaction,
// or runs inside the unit the calling thread already holds on it.
// Thread use: the thread that created it.
class LookupSession {
public:
    explicit LookupSession(DBSession& session);
    LookupSession(const LookupSession&) = delete;
    LookupSession& operator=(const LookupSession&) = delete;

    explicit operator bool() const { return m_joined || (m_unit && m_unit->IsTaken()); }
    DBSession& Session() { return m_session; }

private:
    DBSession& m_session;
    bool m_joined = false;
    std::optional<DbUnitOfWork> m_unit;
};
