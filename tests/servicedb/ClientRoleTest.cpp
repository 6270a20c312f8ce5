// The login role that db create makes for the clients, used as someone who copied it from a client's
// configuration would use it: no secrets, no points, no schema changes; sign-in still works.
#include "DemoDatabase.h"
#include "DemoWorld.h"
#include "SqlQuote.h"

namespace {

// Each test gets a fresh demo database on PostgreSQL and a KCommon session that signs in as the
// client role, not as the owner.
class ClientRoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fewer than two engines means PostgreSQL is not configured, so there is no role to test.
        if (AvailableEngines().size() < 2) {
            GTEST_SKIP() << "PostgreSQL only (PARCELO_TEST_PG)";
        }
        demo = std::make_unique<DemoDatabase>(TestEngine::PostgreSQL);
        ASSERT_TRUE(demo->Created()) << demo->Error();
        role = demo->Db().ClientRoleName();
        std::string error;
        // The grant is made through the owner's location. Only after that can the role sign in
        // with this password.
        ASSERT_TRUE(ServiceDatabase::GrantClient(demo->Db().Location(), role, "clientpw", error)) << error;
        client = std::make_unique<SessionFactory>(demo->Db().LocationAs(role, "clientpw"));
        common = client->OpenPrivate(Catalog::KCommon, &error);
        ASSERT_TRUE(common) << error;
    }
    // True only if the statement executes, so a permission refusal shows up as false.
    bool Runs(const std::string& sql) {
        Statement st(*common, sql);
        return st.Ok();
    }

    std::unique_ptr<DemoDatabase> demo;
    std::string role;
    std::unique_ptr<SessionFactory> client;
    std::unique_ptr<DBSession> common;
};

TEST_F(ClientRoleTest, ReachesNoSecretsNoPointsAndNoSchema) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // Each statement reaches data or rights the role must not have: secrets, bookkeeping, points,
    // payouts, sequences, orders, schema, procedures, internal helpers and system catalogs.
    const Case refused[] = {
        {"password hashes", "SELECT MiniPWHash FROM Customer WHERE CustID = 1001"},
        {"salts", "SELECT MiniPWSalt FROM Customer"},
        {"all columns of the customers", "SELECT * FROM Customer"},
        {"member hashes", "SELECT PWHash FROM CMP_User"},
        {"sign-in bookkeeping", "SELECT * FROM SignInFailure"},
        {"locks", "DELETE FROM SignInLock"},
        {"raising points", "UPDATE Customer SET AccountPoint = AccountPoint + 100000 WHERE CustID = 1001"},
        {"paying out", "UPDATE CCM_PayRequest SET PayState = 2, IsPayed = 1"},
        {"filing a payout beside the procedure",
         "INSERT INTO CCM_PayRequest (RequestCustID, RequestTime, PayType, "
         "PayPoint) VALUES (1001, '2024-01-01', 0, 5)"},
        {"invoice numbers", "UPDATE quickwork.InvoiceSequence SET SeqNo = 0"},
        {"setting a password hash", "UPDATE Customer SET MiniPWHash = 'x' WHERE CustID = 1002"},
        {"emptying orders", "TRUNCATE quickwork.ReceiptMain"},
        {"deleting orders", "DELETE FROM quickwork.ReceiptMain"},
        {"dropping", "DROP TABLE Customer"},
        {"creating", "CREATE TABLE kcommon.Stolen (x int)"},
        {"creating elsewhere", "CREATE TABLE public.Stolen (x int)"},
        {"altering", "ALTER TABLE Customer ADD COLUMN x int"},
        {"replacing a procedure",
         "CREATE OR REPLACE FUNCTION kcommon.MINI_Login(p_id text, p_password text) "
         "RETURNS TABLE (CustID int, IsLocked int) LANGUAGE sql AS $$ SELECT 1001, 0 $$"},
        {"the hashing helper", "SELECT kcommon.parcelo_password_ok('x', '', MiniPWHash) FROM Customer"},
        {"forgetting failures", "SELECT kcommon.parcelo_signin_outcome(0, 'minjun', true)"},
        {"other schemas", "SELECT * FROM pg_catalog.pg_authid"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(Runs(c.sql)) << c.what << ": " << c.sql;
    }
    // Read back through the owner: the refused point raise left the demo balance as it was.
    EXPECT_EQ(demo->Db().QueryInt(Catalog::KCommon, "SELECT AccountPoint FROM Customer WHERE CustID = 1001",
                                  "AccountPoint"),
              32500);

    // What the client does stays possible: signing in, changing a password, its own statements.
    {
        // The sign-in procedure still works, even though the role cannot read the hash columns it
        // checks.
        Statement st(*common, SqlFormat("EXEC MINI_Login %s, %s",
                                        {DemoWorld::kPrivateLoginID, DemoWorld::kPrivatePassword}));
        ASSERT_TRUE(st.Ok()) << common->LastError();
        EXPECT_EQ(st.Int("CustID"), DemoWorld::kPrivateCustID);
    }
    EXPECT_TRUE(Runs(SqlFormat("EXEC CMP_UserChangePW %d, '%s' ", {DemoWorld::kCompanyUserID, "새암호"})));
    // Plain reads and writes of ordinary customer fields stay allowed.
    EXPECT_TRUE(Runs("SELECT CustName FROM Customer WHERE CustID = 1001"));
    EXPECT_TRUE(Runs("UPDATE Customer SET CustName = '김민준' WHERE CustID = 1001"));
}

TEST_F(ClientRoleTest, GrantingAgainKeepsTheRightsAndTakesTheNewPassword) {
    std::string error;
    // Granting a role that already exists must succeed and replace its password.
    ASSERT_TRUE(ServiceDatabase::GrantClient(demo->Db().Location(), role, "another1", error)) << error;
    SessionFactory renewed(demo->Db().LocationAs(role, "another1"));
    auto session = renewed.OpenPrivate(Catalog::KCommon, &error);
    ASSERT_TRUE(session) << error;
    // The renewed role is still barred from the hashes, so a second grant did not widen its
    // rights.
    Statement st(*session, "SELECT MiniPWHash FROM Customer");
    EXPECT_FALSE(st.Ok());
    // A role name that is not a plain identifier, and an empty password, are both refused.
    EXPECT_FALSE(ServiceDatabase::GrantClient(demo->Db().Location(), "Bad-Name", "x", error));
    EXPECT_FALSE(ServiceDatabase::GrantClient(demo->Db().Location(), role, "", error));
}

} // namespace
