#pragma once

#include "DBRecordSet.h"
#include "DBSession.h"
#include "ServiceDatabase.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

// A test database filled with the demo world, and small helpers to run statements on it as the client does.
class DemoDatabase {
public:
    explicit DemoDatabase(TestEngine engine) : m_db(engine) {
        std::string error;
        m_created = ServiceDatabase::Create(m_db.Location(), true, error);
        m_error = error;
    }
    bool Created() const { return m_created; }
    const std::string& Error() const { return m_error; }
    TestDatabase& Db() { return m_db; }
    std::unique_ptr<DBSession> Open(Catalog catalog) {
        std::string error;
        auto session = m_db.Factory().OpenPrivate(catalog, &error);
        EXPECT_TRUE(session) << error;
        return session;
    }

private:
    TestDatabase m_db;
    bool m_created = false;
    std::string m_error;
};

// Today's date in Korea, "YYYY-MM-DD", shifted by `days`.
inline std::string KoreaDate(int days = 0) {
    std::time_t t = std::time(nullptr) + 9 * 3600 + static_cast<std::time_t>(days) * 86400;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
    return buf;
}

// Runs one statement in its own unit of work (committed or rolled back; without a transaction for a
// procedure that commits in steps of its own) and keeps its rows readable.
class Statement {
public:
    Statement(DBSession& session, const std::string& sql, bool commit = true, bool useTransaction = true)
        : m_session(session) {
        m_taken = session.Begin(useTransaction);
        m_ok = m_taken && m_rows.Open(&session, sql);
        if (m_ok && m_rows.GetRecordCount() != -1 && !m_rows.IsBOF()) {
            m_rows.MoveFirst();
        }
        m_commit = commit;
    }
    ~Statement() {
        m_rows.Close();
        if (m_taken) {
            m_session.End(m_ok && m_commit);
        }
    }
    bool Ok() const { return m_ok; }
    DBRecordSet& Rows() { return m_rows; }
    int32_t Int(const char* column) {
        int32_t v = -999;
        m_rows.GetFieldValue(column, v);
        return v;
    }
    int64_t Int64(const char* column) {
        int64_t v = -999;
        m_rows.GetFieldValue(column, v);
        return v;
    }
    std::string Text(const char* column) {
        std::string v;
        m_rows.GetFieldValue(column, v);
        return v;
    }

private:
    DBSession& m_session;
    DBRecordSet m_rows;
    bool m_taken = false;
    bool m_ok = false;
    bool m_commit = true;
};
