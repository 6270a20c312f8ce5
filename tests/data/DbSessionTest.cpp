#include "DBSession.h"
#include "DBRecordSet.h"
#include "MockDbAlert.h"
#include "SessionFactory.h"
#include "SqlQuote.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
const char* kWorkSchema = R"(
CREATE TABLE T (ID INT PRIMARY KEY, Name TEXT, Small SMALLINT, Big BIGINT, Amount NUMERIC(18,4),
                Ratio DOUBLE PRECISION, Stamp TIMESTAMP);
)";

const char* kSqliteProcedures = R"(
CREATE TABLE parcelo_procedure (name TEXT PRIMARY KEY, params TEXT NOT NULL, body TEXT NOT NULL);
INSERT INTO parcelo_procedure VALUES ('AddTwo', '@a,@b', 'SELECT 0 AS Ignored; SELECT @a + @b AS Total');
INSERT INTO parcelo_procedure VALUES ('InsertTwice', '@id', 'INSERT INTO T (ID) VALUES (@id); INSERT INTO T (ID) VALUES (@id)');
)";

const char* kPgProcedures = R"(
CREATE FUNCTION AddTwo(a int, b int) RETURNS TABLE (Total int) AS $$ SELECT a + b $$ LANGUAGE sql;
CREATE FUNCTION InsertTwice(id int) RETURNS void AS $$
  INSERT INTO T (ID) VALUES (id); INSERT INTO T (ID) VALUES (id); $$ LANGUAGE sql;
)";

class DbSessionTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        m_db = std::make_unique<TestDatabase>(GetParam());
        m_db->Exec(Catalog::QUICKWork, kWorkSchema);
        m_db->Exec(Catalog::QUICKWork, GetParam() == TestEngine::SQLite ? kSqliteProcedures : kPgProcedures);
        m_db->Exec(Catalog::KCommon, "CREATE TABLE OnlyCommon (X INT);");
        m_factory = std::make_unique<SessionFactory>(m_db->Location(), &m_alert);
        m_session = m_factory->OpenPrivate(Catalog::QUICKWork);
        ASSERT_TRUE(m_session);
    }

    // Runs one statement in its own unit of work.
    bool Run(const std::string& sql, bool useTransaction = true) {
        DbUnitOfWork unit(*m_session, useTransaction);
        DBRecordSet rs;
        bool ok = unit && rs.Open(m_session.get(), sql);
        return unit.Finish(ok) && ok;
    }

    int32_t CountRows() {
        DbUnitOfWork unit(*m_session, false);
        DBRecordSet rs;
        int32_t n = -1;
        EXPECT_TRUE(rs.Open(m_session.get(), "SELECT CAST(COUNT(*) AS INT) AS N FROM T"));
        EXPECT_TRUE(rs.GetFieldValue("N", n));
        return n;
    }

    MockDbAlert m_alert;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<SessionFactory> m_factory;
    std::unique_ptr<DBSession> m_session;
};

TEST_P(DbSessionTest, StatementOutsideABracketNeverReachesTheServer) {
    std::atomic<int> reached{0};
    m_session->SetStatementFault([&](std::string_view) {
        ++reached;
        return false;
    });
    DBRecordSet rs;
    EXPECT_FALSE(rs.Open(m_session.get(), "SELECT 1 AS X"));
    EXPECT_FALSE(rs.Open(nullptr, "SELECT 1 AS X"));
    EXPECT_EQ(reached, 0);

    DbUnitOfWork unit(*m_session, true);
    EXPECT_FALSE(rs.Open(m_session.get(), ""));
    EXPECT_FALSE(rs.Open(m_session.get(), std::string("SELECT 'a\0b' AS X", 17)));
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(rs.Open(m_session.get(), "SELECT 1 AS X"));
    EXPECT_EQ(reached, 1);
}

TEST_P(DbSessionTest, FailedUnitLeavesNoRow) {
    ASSERT_TRUE(m_session->Begin(true));
    DBRecordSet rs;
    EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID, Name) VALUES (1, 'a')"));
    EXPECT_FALSE(rs.Open(m_session.get(), "INSERT INTO T (ID, Name) VALUES (1, 'duplicate')"));
    m_session->End(false);
    EXPECT_EQ(CountRows(), 0);

    { // the RAII unit rolls back unless committed
        DbUnitOfWork unit(*m_session, true);
        ASSERT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (2)"));
    }
    EXPECT_EQ(CountRows(), 0);
    EXPECT_TRUE(Run("INSERT INTO T (ID) VALUES (3)"));
    EXPECT_EQ(CountRows(), 1);
}

TEST_P(DbSessionTest, NestedBeginWarnsOnceAndFreesTheLock) {
    ASSERT_TRUE(m_session->Begin(false));
    EXPECT_FALSE(m_session->Begin(false));
    m_session->End(true);
    auto warnings = m_alert.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].mainInstruction, "DB 중복 접근오류");
    EXPECT_EQ(warnings[0].content, "다른 곳에서 이미 사용중입니다.");
    EXPECT_EQ(warnings[0].title, "개발자에게 오류가 나타난 과정을 상세히 보고해 주십시오");

    bool taken = false;
    std::thread other([&] {
        taken = m_session->Begin(true);
        if (taken) {
            m_session->End(true);
        }
    });
    other.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(m_session->IsInUse());
}

TEST_P(DbSessionTest, SecondThreadWaitsForTheOwnersEnd) {
    ASSERT_TRUE(m_session->Begin(true));
    std::atomic<bool> otherHasIt{false};
    std::thread other([&] {
        ASSERT_TRUE(m_session->Begin(true));
        otherHasIt = true;
        DBRecordSet rs;
        EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (20)"));
        m_session->End(true);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(otherHasIt);
    DBRecordSet rs;
    EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (10)"));
    m_session->End(true);
    other.join();
    EXPECT_TRUE(otherHasIt);
    EXPECT_EQ(CountRows(), 2);
    EXPECT_TRUE(m_alert.Warnings().empty());
}

TEST_P(DbSessionTest, ValuesRoundTripWithTheirTypes) {
    ASSERT_TRUE(Run(SqlFormat("INSERT INTO T VALUES (%d, %s, 7, %I64d, 1234.5678, %f, %s)",
                              {1, "O'Neil 가람솔 \"quoted\"", int64_t{5000000000}, 37.554722,
                               SqlArg::DateTime(CvOldDateTime(2026, 2, 28, 23, 59, 58))})));
    ASSERT_TRUE(Run("INSERT INTO T (ID) VALUES (2)"));

    DbUnitOfWork unit(*m_session, false);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(m_session.get(), "SELECT * FROM T ORDER BY ID"));
    ASSERT_EQ(rs.GetRecordCount(), 2);
    ASSERT_FALSE(rs.IsBOF());
    int32_t id = 0, small = 0, amount = 0;
    int64_t big = 0, amount64 = 0;
    double ratio = 0, amountD = 0;
    std::string name;
    CvOldDateTime stamp;
    EXPECT_TRUE(rs.GetFieldValue("id", id)); // names match without regard to case
    EXPECT_TRUE(rs.GetFieldValue("NAME", name));
    EXPECT_TRUE(rs.GetFieldValue("Small", small));
    EXPECT_TRUE(rs.GetFieldValue("Big", big));
    EXPECT_TRUE(rs.GetFieldValue("Amount", amount));
    EXPECT_TRUE(rs.GetFieldValue("Amount", amount64));
    EXPECT_TRUE(rs.GetFieldValue("Amount", amountD));
    EXPECT_TRUE(rs.GetFieldValue("Ratio", ratio));
    EXPECT_TRUE(rs.GetFieldValue("Stamp", stamp));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, "O'Neil 가람솔 \"quoted\"");
    EXPECT_EQ(small, 7);
    EXPECT_EQ(big, 5000000000);
    EXPECT_EQ(amount, 1235); // decimal to integer rounds
    EXPECT_EQ(amount64, 1235);
    EXPECT_DOUBLE_EQ(amountD, 1234.5678);
    EXPECT_DOUBLE_EQ(ratio, 37.554722);
    EXPECT_EQ(stamp.Format(), "2026-02-28 23:59:58");

    int32_t wrongWidth = -1;
    EXPECT_FALSE(rs.GetFieldValue("Big", wrongWidth)); // a 64-bit column is not read as 32-bit
    EXPECT_EQ(wrongWidth, -1);
    EXPECT_FALSE(rs.GetFieldValue("NoSuchColumn", wrongWidth));

    rs.MoveNext(); // the row of NULLs: numbers keep the caller's default, text is "", dates the zero date
    ASSERT_FALSE(rs.IsEOF());
    int32_t small2 = -1;
    int64_t big2 = -1;
    double ratio2 = -1;
    std::string name2 = "x";
    CvOldDateTime stamp2(2020, 1, 1, 0, 0, 0);
    EXPECT_FALSE(rs.GetFieldValue("Small", small2));
    EXPECT_FALSE(rs.GetFieldValue("Big", big2));
    EXPECT_FALSE(rs.GetFieldValue("Ratio", ratio2));
    EXPECT_FALSE(rs.GetFieldValue("Name", name2));
    EXPECT_FALSE(rs.GetFieldValue("Stamp", stamp2));
    EXPECT_EQ(small2, -1);
    EXPECT_EQ(big2, -1);
    EXPECT_EQ(ratio2, -1);
    EXPECT_EQ(name2, "");
    EXPECT_EQ(stamp2.Format(), "1899-12-30 00:00:00");
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

TEST_P(DbSessionTest, EmptyResultNeedsNoPositioning) {
    DbUnitOfWork unit(*m_session, false);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(m_session.get(), "SELECT * FROM T WHERE ID = -1"));
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_TRUE(rs.IsEOF());
    int32_t id = 5;
    EXPECT_FALSE(rs.GetFieldValue("ID", id));
    EXPECT_EQ(id, 5);
}

TEST_P(DbSessionTest, ProceduresAndDialectFormsRun) {
    DbUnitOfWork unit(*m_session, true);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(m_session.get(), "EXEC AddTwo 40, 2"));
    int32_t total = 0;
    EXPECT_TRUE(rs.GetFieldValue("Total", total));
    EXPECT_EQ(total, 42);

    EXPECT_FALSE(rs.Open(m_session.get(), "EXEC NoSuchProcedure 1"));
    unit.Rollback();

    // A procedure that fails half-way leaves nothing behind.
    EXPECT_FALSE(Run("EXEC InsertTwice 9", false));
    EXPECT_EQ(CountRows(), 0);

    ASSERT_TRUE(Run("INSERT INTO T (ID, Name) VALUES (1, ' abc ')"));
    ASSERT_TRUE(Run("INSERT INTO T (ID, Name) VALUES (2, 'x')"));
    DbUnitOfWork read(*m_session, false);
    ASSERT_TRUE(rs.Open(m_session.get(), "SELECT TOP 1 ID, LEN(RTRIM(LTRIM(Name))) AS L FROM T ORDER BY ID"));
    EXPECT_EQ(rs.GetRecordCount(), 1);
    int32_t len = 0;
    EXPECT_TRUE(rs.GetFieldValue("L", len));
    EXPECT_EQ(len, 3);

    ASSERT_TRUE(rs.Open(m_session.get(), "select Current_Timestamp AS CURTIME"));
    CvOldDateTime now;
    ASSERT_TRUE(rs.GetFieldValue("CURTIME", now));
    EXPECT_GE(now.GetYear(), 2024);
}

TEST_P(DbSessionTest, CatalogsStayApart) {
    auto common = m_factory->OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(common);
    DbUnitOfWork unit(*common, false);
    DBRecordSet rs;
    EXPECT_TRUE(rs.Open(common.get(), "SELECT * FROM OnlyCommon"));
    EXPECT_FALSE(rs.Open(common.get(), "SELECT * FROM T"));
    DbUnitOfWork work(*m_session, false);
    EXPECT_FALSE(rs.Open(m_session.get(), "SELECT * FROM OnlyCommon"));
}

TEST_P(DbSessionTest, EndTellsWhetherTheWorkStands) {
    DBRecordSet rs;
    { // a commit that fails
        m_session->SetCommitFault([] { return true; });
        DbUnitOfWork unit(*m_session, true);
        ASSERT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (1)"));
        EXPECT_FALSE(unit.Commit());
        m_session->SetCommitFault(nullptr);
    }
    EXPECT_EQ(CountRows(), 0);

    { // a statement failed inside the transaction: PostgreSQL then only rolls back at COMMIT
        DbUnitOfWork unit(*m_session, true);
        ASSERT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (2)"));
        EXPECT_FALSE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (2)"));
        const bool committed = unit.Commit();
        EXPECT_EQ(committed, GetParam() == TestEngine::SQLite);
        EXPECT_EQ(CountRows(), committed ? 1 : 0);
    }

    ASSERT_TRUE(m_session->Begin(true));
    EXPECT_FALSE(m_session->End(false)); // rolled back
    ASSERT_TRUE(m_session->Begin(false));
    EXPECT_TRUE(m_session->End(true)); // nothing to commit
    EXPECT_TRUE(Run("INSERT INTO T (ID) VALUES (3)"));
}

TEST_P(DbSessionTest, AnotherThreadsStatementNeverRunsInTheOwnersUnit) {
    std::atomic<int> reached{0};
    m_session->SetStatementFault([&](std::string_view) {
        ++reached;
        return false;
    });
    for (bool useTransaction : {true, false}) {
        DbUnitOfWork unit(*m_session, useTransaction);
        ASSERT_TRUE(unit);
        bool ran = true;
        std::thread other([&] {
            DBRecordSet rs;
            ran = rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (7)");
        });
        other.join();
        EXPECT_FALSE(ran);
        EXPECT_EQ(reached, 0);
        EXPECT_TRUE(unit.Commit());
    }
    m_session->SetStatementFault(nullptr);
    EXPECT_EQ(CountRows(), 0);
}

TEST_P(DbSessionTest, LikeMatchesAsOnTheServicesServer) {
    // Letters without regard to case; a backslash is an ordinary character, % and _ the only wildcards.
    const char* names[] = {"Seoul Station", "C:\\temp\\x", "a_b", "a\\_b", "서울역", "100%"};
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(Run(SqlFormat("INSERT INTO T (ID, Name) VALUES (%d, %s)", {i + 1, names[i]})));
    }
    struct Case {
        std::string where;
        std::vector<int32_t> ids;
    } cases[] = {
        {"Name LIKE 'seoul%'", {1}},
        {"Name LIKE '%STATION'", {1}},
        {"Name LIKE 'C:\\temp\\%'", {2}},
        {"Name LIKE '%\\_%'", {2, 4}},
        {"Name LIKE 'a\\_b'", {4}},
        {"Name LIKE 'a_b'", {3}},
        {"Name LIKE '%서울%' OR Name LIKE '100_'", {5, 6}},
        {"Name NOT LIKE '%S%'", {2, 3, 4, 5, 6}},
        {"Name LIKE " + SqlQuote("%" + std::string("\\t") + "%"), {2}},
    };
    DbUnitOfWork unit(*m_session, false);
    for (const Case& c : cases) {
        DBRecordSet rs;
        ASSERT_TRUE(rs.Open(m_session.get(), "SELECT ID FROM T WHERE " + c.where + " ORDER BY ID"))
            << c.where << ": " << m_session->LastError();
        std::vector<int32_t> ids;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            int32_t id = 0;
            rs.GetFieldValue("ID", id);
            ids.push_back(id);
        }
        EXPECT_EQ(ids, c.ids) << c.where;
    }
}

TEST_P(DbSessionTest, BackslashesStayTextWhateverTheServerSays) {
    if (GetParam() == TestEngine::PostgreSQL) {
        m_db->Exec(Catalog::QUICKWork, "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET "
                                       "standard_conforming_strings = off', current_database()); END $$;");
        m_session = m_factory->OpenPrivate(Catalog::QUICKWork); // a connection that gets the new default
        ASSERT_TRUE(m_session);
    }
    const char* texts[] = {"C:\\temp\\", "\\", "it\\'s", "\\'); DELETE FROM T; --", "끝\\"};
    for (int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(Run(SqlFormat("INSERT INTO T (ID, Name) VALUES (%d, %s)", {i + 1, texts[i]})))
            << texts[i] << ": " << m_session->LastError();
    }
    DbUnitOfWork unit(*m_session, false);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(m_session.get(), "SELECT ID, Name FROM T ORDER BY ID"));
    ASSERT_EQ(rs.GetRecordCount(), 5);
    for (const char* text : texts) {
        std::string name;
        EXPECT_TRUE(rs.GetFieldValue("Name", name));
        EXPECT_EQ(name, text);
        rs.MoveNext();
    }
}

TEST_P(DbSessionTest, StatementsSentAheadSucceedAndFailAsAlone) {
    auto count = [&] {
        DBRecordSet rs;
        int32_t n = -1;
        EXPECT_TRUE(rs.Open(m_session.get(), "SELECT CAST(COUNT(*) AS INT) AS N FROM T"));
        EXPECT_TRUE(rs.GetFieldValue("N", n));
        return n;
    };
    const int64_t tripsBefore = m_session->RoundTrips();
    {
        DbUnitOfWork unit(*m_session, false);
        m_session->Prefetch({"INSERT INTO T (ID) VALUES (1)", "INSERT INTO T (ID) VALUES (1)",
                             "INSERT INTO T (ID) VALUES (2)", "SELECT CAST(COUNT(*) AS INT) AS N FROM T"});
        DBRecordSet rs;
        EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (1)"));
        EXPECT_FALSE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (1)")); // the duplicate alone fails
        EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (2)"));
        EXPECT_EQ(count(), 2);
        if (GetParam() == TestEngine::PostgreSQL) {
            EXPECT_EQ(m_session->RoundTrips() - tripsBefore, 1) << "four statements, one wait";
        }
        // A write that was not sent ahead makes what was read ahead stale: it is read again.
        m_session->Prefetch({"SELECT CAST(COUNT(*) AS INT) AS N FROM T"});
        EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (3)"));
        EXPECT_EQ(count(), 3);
        m_session->Prefetch({"SELECT CAST(COUNT(*) AS INT) AS N FROM T"});
    }
    EXPECT_TRUE(Run("INSERT INTO T (ID) VALUES (4)"));
    {
        DbUnitOfWork unit(*m_session, false);
        EXPECT_EQ(count(), 4) << "nothing read ahead outlives its unit";
    }
    // Inside a transaction: a failing statement rolls the whole unit back, as alone.
    {
        DbUnitOfWork unit(*m_session, true);
        m_session->Prefetch({"INSERT INTO T (ID) VALUES (5)", "INSERT INTO T (ID) VALUES (5)"});
        DBRecordSet rs;
        EXPECT_TRUE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (5)"));
        EXPECT_FALSE(rs.Open(m_session.get(), "INSERT INTO T (ID) VALUES (5)"));
    }
    DbUnitOfWork unit(*m_session, false);
    EXPECT_EQ(count(), 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, DbSessionTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

TEST(DbConnectionOpen, PasswordsNeverShowInDiagnostics) {
    const char* secret = "S3cretPw";
    for (std::string uri :
         {"postgresql://parcelo:S3cretPw@127.0.0.1:1/none", "postgres://parcelo:S3cretPw%zz@127.0.0.1:1/none",
          "postgresql://127.0.0.1:1/none?user=parcelo&password=S3cretPw",
          "postgresql://parcelo:S3cretPw@127.0.0.1:1/none?port=notaport"}) {
        DBConnection conn;
        EXPECT_FALSE(conn.Open("Provider=PostgreSQL;Catalog=QUICKWork;Data Source=\"" + uri + "\";"));
        EXPECT_FALSE(conn.LastError().empty());
        EXPECT_EQ(conn.LastError().find(secret), std::string::npos) << conn.LastError();

        std::string error;
        auto location = DbLocation::Parse(uri, error);
        ASSERT_TRUE(location);
        EXPECT_EQ(location->ToString().find(secret), std::string::npos) << location->ToString();
        EXPECT_EQ(location->FullText(), uri);
        EXPECT_FALSE(DbLocation::Parse("postgresq1" + uri.substr(uri.find(':')), error));
        EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
    EXPECT_EQ(HideLocationPasswords("at postgresql://u:pw@h:5/db: failed"),
              "at postgresql://u:***@h:5/db: failed");
    EXPECT_EQ(HideLocationPasswords("Provider=PostgreSQL;Password=x;"), "Provider=PostgreSQL;Password=***;");
    EXPECT_EQ(HideLocationPasswords("sqlite:/tmp/a:b@c"), "sqlite:/tmp/a:b@c");
}

TEST(DbConnectionOpen, BadLocationsFailWithAReason) {
    struct Case {
        std::string connection;
        const char* reason;
    } cases[] = {
        {"Provider=SQLOLEDB.1;PersistSecurityInfo=True;Catalog=QUICKWork;Data Source=db,55001;",
         "not available on this platform"},
        {"Provider=Oracle;Catalog=QUICKWork;Data Source=x;", "Provider cannot be found"},
        {"Provider=SQLite;Catalog=QUICKWork;Data Source=\"/nonexistent/parcelo\";", "does not exist"},
        {"Provider=PostgreSQL;Catalog=QUICKWork;Data Source=\"postgresql://nobody@127.0.0.1:1/none\";",
         "PostgreSQL"},
        {"garbage", "Provider cannot be found"},
    };
    for (const Case& c : cases) {
        DBConnection conn;
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(conn.Open(c.connection)) << c.connection;
        EXPECT_FALSE(conn.IsOpen());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
        EXPECT_NE(conn.LastError().find(c.reason), std::string::npos) << conn.LastError();
        EXPECT_EQ(conn.LastError().rfind("ADODB Error Source = ", 0), 0u) << conn.LastError();
    }
}
} // namespace
