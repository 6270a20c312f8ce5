/*
 * Tests LoginService sign-in for private customers and company members, once per engine. A success
 * fills the shared LoginInfo, and for members it also fills the ICMiniCompanyGroup and, when one
 * is given, the CompanyRecordCache; every failure leaves the record at its defaults and returns a
 * notice. Further tests cover lockout after repeated wrong passwords, closed sessions, and the
 * caching of customer names and company records. AnswerTest rebuilds the world with replaced login
 * procedures to feed the service answers the seeded data cannot produce.
 */
#include "AccountWorld.h"
#include "CompanyRecord.h"
#include "ICMiniCompanyGroup.h"
#include "LoginService.h"

#include <gtest/gtest.h>

namespace {

// One notice covers a wrong password, an unknown id and a statement that cannot run, so the
// message never tells which of these happened.
const UserNotice kFailed = LoginService::FailedNotice();

class SignInTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { world = std::make_unique<AccountWorld>(GetParam()); }
    // `companies` stays empty unless a test creates it, so the service gets a null cache by
    // default.
    LoginService Service() {
        return LoginService(world->sessions->CommonSession(), world->clock, login, &group, companies.get());
    }

    std::unique_ptr<AccountWorld> world;
    LoginInfo login;
    // Filled by a company sign-in with the member's group and its companies.
    ICMiniCompanyGroup group;
    std::unique_ptr<CompanyRecordCache> companies;
};

TEST_P(SignInTest, PrivateCustomerFillsTheRecordAndGetsThePrivateMenu) {
    LoginService service = Service();
    // Identifier and password are trimmed; a private customer gets no notice and a default
    // companyUser.
    const LoginService::Outcome outcome = service.SignInCustomer("  kim ", " pw1 ");
    ASSERT_TRUE(outcome.signedIn);
    EXPECT_TRUE(outcome.notice.IsNone());
    EXPECT_EQ(login.loginId, "kim");
    EXPECT_EQ(login.custId, "1001");
    EXPECT_EQ(login.custName, "김민준");
    EXPECT_EQ(login.loginTime, world->clock.Now());
    EXPECT_EQ(login.companyUser, CompanyUserLogin{});
    EXPECT_FALSE(login.IsCompanyMember());
    EXPECT_FALSE(login.NeedsDepartSection());
}

TEST_P(SignInTest, MessagesAndFailuresLeaveTheRecordAlone) {
    LoginService service = Service();
    struct Case {
        const char* id;
        const char* pw;
        UserNotice notice;
    };
    // Every case runs against both kinds of sign-in; a blank identifier is reported before the
    // password is looked at.
    const Case cases[] = {
        {"", "pw1", UserNotice::Info("고객 아이디를 입력하여 주십시오.")},
        {"   ", "pw1", UserNotice::Info("고객 아이디를 입력하여 주십시오.")},
        {"kim", " ", UserNotice::Info("비밀번호를 입력하여 주십시오.")},
        {"kim", "wrong", kFailed},
        {"nobody", "pw1", kFailed},
        {"kim' OR '1'='1", "x' OR '1'='1", kFailed}, // quoted, never part of the statement
    };
    // Both calls share one service and record, so any success among the cases would show in the
    // final record checks.
    for (const Case& c : cases) {
        EXPECT_EQ(service.SignInCustomer(c.id, c.pw).notice, c.notice) << c.id << " / " << c.pw;
        EXPECT_EQ(service.SignInCompany(c.id, c.pw).notice, c.notice) << c.id << " / " << c.pw;
    }
    EXPECT_EQ(kFailed.mainInstruction, "들어가기 실패");
    EXPECT_EQ(kFailed.content, "입력한 ID가 존재하지 않거나 비밀번호가 일치하지 않습니다.");
    EXPECT_EQ(login.custId, "0");
    EXPECT_FALSE(login.IsCompanyMember());
}

// Ten wrong attempts of each kind on one service; after that even the right passwords get
// LockedNotice instead of kFailed, and nothing is signed in.
TEST_P(SignInTest, TheEleventhAttemptAfterTenWrongPasswordsIsLockedOut) {
    LoginService service = Service();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(service.SignInCustomer("kim", "wrong").notice, kFailed) << i;
        EXPECT_EQ(service.SignInCompany("hanbit", "wrong").notice, kFailed) << i;
    }
    const LoginService::Outcome outcome = service.SignInCustomer("kim", "pw1");
    EXPECT_FALSE(outcome.signedIn);
    EXPECT_EQ(outcome.notice, LoginService::LockedNotice());
    EXPECT_EQ(service.SignInCompany("hanbit", "hb1").notice, LoginService::LockedNotice());
    EXPECT_EQ(LoginService::LockedNotice().mainInstruction, "들어가기 제한");
    EXPECT_EQ(login.custId, "0");
    EXPECT_FALSE(login.IsCompanyMember());
}

// Sessions that are not open give kFailed, exactly like a wrong password.
TEST_P(SignInTest, StatementsThatCannotRunFailWithTheSameMessage) {
    world->sessions->Close(); // the loader has not opened the sessions yet
    LoginService service = Service();
    EXPECT_EQ(service.SignInCustomer("kim", "pw1").notice, kFailed);
    EXPECT_EQ(service.SignInCompany("hanbit", "hb1").notice, kFailed);
    EXPECT_EQ(login.custId, "0");
}

TEST_P(SignInTest, CompanyMemberLoadsGroupAndCompany) {
    // Created before the service so that a non-null cache is passed in.
    companies = std::make_unique<CompanyRecordCache>(*world->sessions);
    LoginService service = Service();
    ASSERT_TRUE(service.SignInCompany("hanbit", "hb1").signedIn);
    EXPECT_EQ(login.custId, "1101");
    EXPECT_TRUE(login.IsCompanyMember());
    EXPECT_TRUE(login.NeedsDepartSection());
    EXPECT_EQ(login.loginTime, world->clock.Now());
    const CompanyUserLogin& user = login.companyUser;
    EXPECT_EQ(user.UserID, 7001);
    EXPECT_EQ(user.CompanyID, 501);
    EXPECT_EQ(user.CompanyGroupID, 51);
    EXPECT_EQ(user.CustomerID, 1101);
    EXPECT_EQ(user.AuthID, 9);
    EXPECT_EQ(user.LoginID, "hanbit");
    EXPECT_EQ(user.CompanyName, "한빛상사");
    EXPECT_EQ(user.CompanyGroupName, "한빛그룹");
    EXPECT_EQ(user.CustomerName, "이서연");
    // The points page and payout requests read the member's name and login id from the record.
    EXPECT_EQ(login.loginId, "hanbit");
    EXPECT_EQ(login.custName, "이서연");

    EXPECT_EQ(group.GetID(), 51);
    EXPECT_EQ(group.GetName(), "한빛그룹");
    // The group's companies come back ordered by name, not by id.
    const std::vector<ICMiniCompanyGroup::Company> expected = {{502, "가온물산"},
                                                               {501, "한빛상사"}}; // name order
    EXPECT_EQ(group.GetCompanies(), expected);
    // An id outside the group gives an empty name.
    EXPECT_EQ(group.FindCompanyName(503), "");

    // The company record is cached: a change in the database is not seen again.
    world->db->Exec(Catalog::KCommon, "UPDATE CompanyVAT SET IncludeVAT = 0 WHERE CompSID = 501");
    // Returns the record read during sign-in, so includeVAT is still 1 after the database set it
    // to 0.
    const CompanyRecord record = companies->Get("501");
    EXPECT_EQ(record.compName, "한빛상사");
    EXPECT_EQ(record.includeVAT, 1);
}

// Only the most recent number and name are kept: 1001 is read, then reused after the database
// changes; asking for 1002 replaces the kept entry, so 1001 is read again and now shows the new
// name. A number with no row gives "".
TEST_P(SignInTest, CustomerNameIsNotReadTwiceForTheSameNumber) {
    LoginService service = Service();
    EXPECT_EQ(service.CustomerName(1001), "김민준");
    world->db->Exec(Catalog::KCommon, "UPDATE Customer SET CustName = '새이름' WHERE CustID IN (1001, 1002)");
    EXPECT_EQ(service.CustomerName(1001), "김민준"); // kept
    EXPECT_EQ(service.CustomerName(1002), "새이름");
    EXPECT_EQ(service.CustomerName(1001), "새이름"); // only the last number is kept
    EXPECT_EQ(service.CustomerName(424242), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, SignInTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

// The procedures replaced by ones that answer what the real service may answer: several member rows,
// a member row with a missing company, a customer number 0.
void ReplaceProcedures(TestDatabase& db) {
    // Under SQLite the stored bodies are replaced with SELECTs keyed on @LoginID; the other engine
    // drops and recreates the functions with the same answers. "many" yields two member rows,
    // "nocompany" one row with CompanyID 0, and "zero" a CustID of 0; any other identifier yields
    // no row.
    if (db.Engine() == TestEngine::SQLite) {
        db.Exec(Catalog::KCommon,
                "UPDATE parcelo_procedure SET body = '"
                "SELECT 1 AS UserID, ''m'' AS LoginID, ''p'' AS LoginPW, 501 AS CompanyID, ''첫줄'' AS "
                "CompanyName, "
                "51 AS CompanyGroupID, ''G'' AS CompanyGroupName, 1001 AS CustomerID, ''A'' AS CustomerName, "
                "1 AS AuthID WHERE @LoginID = ''many'' UNION ALL "
                "SELECT 2, ''m'', ''p'', 502, ''끝줄'', 51, ''G'', 1002, ''B'', 2 WHERE @LoginID = ''many'' "
                "UNION ALL "
                "SELECT 3, ''m'', ''p'', 0, '''', 51, ''G'', 1003, ''C'', 3 WHERE @LoginID = ''nocompany''' "
                "WHERE name = 'CMP_UserLoginCheck';"
                "UPDATE parcelo_procedure SET body = 'SELECT 0 AS CustID WHERE @LoginID = ''zero''' "
                "WHERE name = 'MINI_Login';");
    } else {
        db.Exec(Catalog::KCommon,
                "DROP FUNCTION CMP_UserLoginCheck(text, text); DROP FUNCTION MINI_Login(text, text);"
                "CREATE FUNCTION CMP_UserLoginCheck(p_id text, p_password text) "
                "RETURNS TABLE (UserID int, LoginID text, LoginPW text, CompanyID int, CompanyName text, "
                "CompanyGroupID int, CompanyGroupName text, CustomerID int, CustomerName text, AuthID int) "
                "LANGUAGE sql AS $$ "
                "SELECT 1, 'm', 'p', 501, '첫줄', 51, 'G', 1001, 'A', 1 WHERE p_id = 'many' UNION ALL "
                "SELECT 2, 'm', 'p', 502, '끝줄', 51, 'G', 1002, 'B', 2 WHERE p_id = 'many' UNION ALL "
                "SELECT 3, 'm', 'p', 0, '', 51, 'G', 1003, 'C', 3 WHERE p_id = 'nocompany' $$;"
                "CREATE FUNCTION MINI_Login(p_id text, p_password text) RETURNS TABLE (CustID int) "
                "LANGUAGE sql AS $$ SELECT 0 WHERE p_id = 'zero' $$;");
    }
}

// A separate fixture, because the procedures must be replaced when the world is built.
class AnswerTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { world = std::make_unique<AccountWorld>(GetParam(), ReplaceProcedures); }
    std::unique_ptr<AccountWorld> world;
    LoginInfo login;
};

// Of the two rows the last one wins: UserID 2, its company name, and custId taken from its
// CustomerID 1002.
TEST_P(AnswerTest, CompanySignInTakesTheLastRow) {
    LoginService service(world->sessions->CommonSession(), world->clock, login);
    ASSERT_TRUE(service.SignInCompany("many", "p").signedIn);
    EXPECT_EQ(login.companyUser.UserID, 2);
    EXPECT_EQ(login.companyUser.CompanyName, "끝줄");
    EXPECT_EQ(login.custId, "1002");
}

// A CompanyID of 0, a CustID of 0 and an empty answer all fail with kFailed and leave the record
// unset.
TEST_P(AnswerTest, MissingIdsOrNoRowFail) {
    LoginService service(world->sessions->CommonSession(), world->clock, login);
    EXPECT_EQ(service.SignInCompany("nocompany", "p").notice, kFailed);
    EXPECT_EQ(service.SignInCompany("none", "p").notice, kFailed);
    EXPECT_EQ(service.SignInCustomer("zero", "p").notice, kFailed); // CustID 0
    EXPECT_EQ(service.SignInCustomer("none", "p").notice, kFailed); // no row
    EXPECT_EQ(login.custId, "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, AnswerTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

} // namespace
