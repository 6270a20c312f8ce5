#include "CvOldDateTime.h"
#include "DbLocation.h"
#include "SqlDialect.h"
#include "SqlQuote.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>

TEST(SqlFormat, WritesEachPlaceholderKind) {
    const CvOldDateTime stamp(2026, 3, 7, 9, 5, 2);
    CvOldDateTime unset;
    unset.SetStatus(CvOldDateTime::null);
    const std::pair<std::string, std::string> cases[] = {
        {SqlFormat("A %d B", {int32_t{-42}}), "A -42 B"},
        {SqlFormat("%I64d", {int64_t{9007199254740993}}), "9007199254740993"},
        {SqlFormat("%f,%f", {127.5, -0.0000004}), "127.500000,-0.000000"},
        {SqlFormat("WHERE n = %s", {"O'Neil"}), "WHERE n = 'O''Neil'"},
        {SqlFormat("EXEC X '%s', '%s' ", {"it's", ""}), "EXEC X 'it''s', '' "},
        {SqlFormat("%s|%s", {SqlArg::DateTime(stamp), SqlArg::DateTime(unset)}),
         "'2026-03-07 09:05:02'|NULL"},
        {SqlFormat("%s", {SqlArg::Date(stamp)}), "'2026-03-07'"},
        {SqlFormat("FROM %s WHERE", {SqlArg::Fragment("HReceiptMain")}), "FROM HReceiptMain WHERE"},
        {SqlFormat("100%% %x", {}), "100% %x"},
        {SqlFormat("%s", {"가람솔"}), "'가람솔'"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

TEST(SqlFormat, MisuseIsAProgrammingError) {
    EXPECT_THROW(SqlFormat("%d", {}), std::logic_error);
    EXPECT_THROW(SqlFormat("%d", {1, 2}), std::logic_error);
    EXPECT_THROW(SqlFormat("%d", {"text"}), std::logic_error);
    EXPECT_THROW(SqlFormat("%d", {int64_t{1} << 40}), std::logic_error);
    EXPECT_THROW(SqlFormat("%s", {1}), std::logic_error);
    EXPECT_EQ(SqlFormat("%d", {int64_t{7}}), "7"); // a 64-bit value that fits is fine
}

TEST(SqlFormat, IgnoresTheProcessLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(SqlFormat("%f %d", {127.5, 1234567}), "127.500000 1234567");
    EXPECT_EQ(SqlDateTimeText(CvOldDateTime(2025, 12, 31, 23, 59, 59)), "2025-12-31 23:59:59");
    std::locale::global(previous);
    if (cLocale) {
        std::setlocale(LC_ALL, "C");
    }
}

TEST(SqlDialect, AdaptsOnlyOutsideLiterals) {
    struct Case {
        const char* in;
        SqlEngine engine;
        const char* out;
    } cases[] = {
        {"SELECT TOP 1 PhoneNo FROM PublicPhone WHERE CmpSID = 3 Order by LastReferenceTime desc",
         SqlEngine::SQLite,
         "SELECT PhoneNo FROM PublicPhone WHERE CmpSID = 3 Order by LastReferenceTime desc LIMIT 1"},
        {"select top 5 a from t ", SqlEngine::PostgreSQL, "select a from t LIMIT 5 "},
        {"SELECT 'SELECT TOP 1 x' AS t", SqlEngine::SQLite, "SELECT 'SELECT TOP 1 x' AS t"},
        {"WHERE LEN(RTRIM(LTRIM(DongName))) != 0", SqlEngine::PostgreSQL,
         "WHERE LENGTH(RTRIM(LTRIM(DongName))) != 0"},
        {"SELECT LEN AS x, 'LEN(' FROM t", SqlEngine::SQLite, "SELECT LEN AS x, 'LEN(' FROM t"},
        {"select Current_Timestamp AS CURTIME", SqlEngine::SQLite,
         "select datetime('now','+9 hours') AS CURTIME"},
        {" SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE x = 'prc3_QuickWork.y'", SqlEngine::SQLite,
         " SELECT * FROM MINI_GetOrderList  WHERE x = 'prc3_QuickWork.y'"},
        {" SELECT * FROM prc3_QuickWork.MINI_GetOrderList", SqlEngine::PostgreSQL,
         " SELECT * FROM prc3_QuickWork.MINI_GetOrderList"},
        {"SELECT 'it''s Current_Timestamp'", SqlEngine::PostgreSQL, "SELECT 'it''s Current_Timestamp'"},
        {"SELECT * FROM Dong where (Sido LIKE '%a\\%' OR Sigu LIKE 'b') AND x NOT LIKE (y) || '%' Order by 1",
         SqlEngine::PostgreSQL,
         "SELECT * FROM Dong where (Sido ILIKE '%a\\%' ESCAPE '' OR Sigu ILIKE 'b' ESCAPE '') AND x NOT "
         "ILIKE "
         "(y) || '%' ESCAPE '' Order by 1"},
        {"WHERE a LIKE trim(b) ESCAPE '!' AND c LIKE 'LIKE'", SqlEngine::PostgreSQL,
         "WHERE a ILIKE trim(b) ESCAPE '!' AND c ILIKE 'LIKE' ESCAPE ''"},
        {"WHERE a LIKE 'x'", SqlEngine::SQLite, "WHERE a LIKE 'x'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdaptStatement(c.in, c.engine), c.out) << c.in;
    }
}

TEST(SqlDialect, ParsesProcedureCalls) {
    auto call = ParseExecCall(" EXEC CreateNewInvoice 2026, 12, -1, 'SEL', 'P''S' ");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "CreateNewInvoice");
    EXPECT_EQ(call->args, (std::vector<std::string>{"2026", "12", "-1", "'SEL'", "'P''S'"}));
    EXPECT_EQ(PgExecStatement(*call), "SELECT * FROM CreateNewInvoice(2026, 12, -1, 'SEL', 'P''S')");

    auto none = ParseExecCall("Exec AddNewCustomer");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->args.empty());
    auto withNull = ParseExecCall("EXEC P NULL, 'a,b', 1.5;");
    ASSERT_TRUE(withNull);
    EXPECT_EQ(withNull->args, (std::vector<std::string>{"NULL", "'a,b'", "1.5"}));

    EXPECT_FALSE(ParseExecCall("SELECT 1"));
    bool malformed = false;
    for (const char* bad : {"EXEC P 1,", "EXEC P 'open", "EXEC P 1; DROP TABLE x", "EXEC P x"}) {
        EXPECT_FALSE(ParseExecCall(bad, &malformed)) << bad;
        EXPECT_TRUE(malformed) << bad;
    }
}

TEST(DbLocation, ParsesAndComposesConnectionStrings) {
    std::string error;
    auto server = DbLocation::Parse("sqlserver://10.0.0.5", error);
    ASSERT_TRUE(server);
    EXPECT_EQ(
        ConnectionString(*server, Catalog::QUICKWork),
        "Provider=SQLOLEDB.1;PersistSecurityInfo=True;User ID=prc3_QuickWork;Password=mbv8LOADxRun20417;"
        "Catalog=QUICKWork;Data Source=10.0.0.5,55001;");
    EXPECT_EQ(ConnectionString(*server, Catalog::KCommon),
              "Provider=SQLOLEDB.1;PersistSecurityInfo=True;User ID=prc3_Common;Password=qwe5Stone30916;"
              "Catalog=KCommon;Data Source=10.0.0.5,55001;");

    auto lite = DbLocation::Parse("sqlite:/tmp/a;b", error);
    ASSERT_TRUE(lite);
    EXPECT_EQ(lite->target, "/tmp/a;b");
    auto pg = DbLocation::Parse("postgresql://u:p@127.0.0.1:5432/db", error);
    ASSERT_TRUE(pg);
    EXPECT_EQ(pg->kind, DbLocation::Kind::PostgreSQL);

    EXPECT_FALSE(DbLocation::Parse("mysql://x", error));
    EXPECT_NE(error.find("unknown database location"), std::string::npos);
}
