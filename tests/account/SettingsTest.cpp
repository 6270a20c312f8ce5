/*
 * Tests AccountSettings password and department/section changes for the seeded private customer
 * "kim" and the company member "hanbit", once per engine. Each test starts a world, optionally
 * with a callback that alters stored procedures first, signs in through LoginService to fill a
 * LoginInfo, and hands the common session and that record to AccountSettings. Results are judged
 * by the message each settings call returns and by whether the old or the new password still signs
 * in.
 */
#include "AccountSettings.h"
#include "AccountWorld.h"
#include "LoginService.h"

#include <gtest/gtest.h>

namespace {

// Procedures that write the new password and then refuse, as a server-side rule would.
void RefusingPasswordProcedures(TestDatabase& db) {
    // Under SQLite the procedures are bodies stored in parcelo_procedure, so the body text is
    // replaced; on the other engine the functions are recreated. Both write a new hash and then
    // fail, so passing tests show the write was undone, not merely skipped.
    if (db.Engine() == TestEngine::SQLite) {
        db.Exec(
            Catalog::KCommon,
            "UPDATE parcelo_procedure SET body = 'UPDATE CMP_User SET PWHash = ''x'' WHERE UserID = @UserID; "
            "INSERT INTO parcelo_guard (reason) SELECT ''refused''' WHERE name = 'CMP_UserChangePW';"
            "UPDATE parcelo_procedure SET body = 'UPDATE Customer SET MiniPWHash = ''x'' WHERE CustID = "
            "@CustID; INSERT INTO parcelo_guard (reason) SELECT ''refused''' "
            "WHERE name = 'MINI_UpdateMiniLoginIDNPassword';");
    } else {
        // RAISE EXCEPTION aborts the call after the UPDATE has already run.
        db.Exec(Catalog::KCommon,
                "CREATE OR REPLACE FUNCTION CMP_UserChangePW(p_user int, p_password text) RETURNS void "
                "LANGUAGE plpgsql AS $$ BEGIN UPDATE CMP_User SET PWHash = 'x' WHERE UserID = p_user; "
                "RAISE EXCEPTION 'refused'; END $$;"
                "CREATE OR REPLACE FUNCTION MINI_UpdateMiniLoginIDNPassword(p_cust int, p_id text, "
                "p_password text) "
                "RETURNS void LANGUAGE plpgsql AS $$ BEGIN UPDATE Customer SET MiniPWHash = 'x' "
                "WHERE CustID = p_cust; RAISE EXCEPTION 'refused'; END $$;");
    }
}

class SettingsTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // Tests call this instead of using SetUp, so each test can choose its own prepare callback; an
    // empty callback leaves the procedures as seeded.
    void Start(const std::function<void(TestDatabase&)>& prepare = {}) {
        world = std::make_unique<AccountWorld>(GetParam(), prepare);
    }
    // Signs in as the private customer or the member; fails the test when it does not work.
    LoginInfo SignIn(bool member, const std::string& password) {
        LoginInfo login;
        LoginService service(world->sessions->CommonSession(), world->clock, login);
        const bool ok = member ? service.SignInCompany("hanbit", password).signedIn
                               : service.SignInCustomer("kim", password).signedIn;
        EXPECT_TRUE(ok) << (member ? "hanbit / " : "kim / ") << password;
        return login;
    }
    // Uses a throwaway LoginInfo, so probing a password never touches the record the test holds.
    bool CanSignIn(bool member, const std::string& password) {
        LoginInfo login;
        LoginService service(world->sessions->CommonSession(), world->clock, login);
        return member ? service.SignInCompany("hanbit", password).signedIn
                      : service.SignInCustomer("kim", password).signedIn;
    }

    std::unique_ptr<AccountWorld> world;
};

TEST_P(SettingsTest, PasswordChangesForBothKindsOfUser) {
    Start();
    // Both users share one world; their seeded passwords are "pw1" and "hb1".
    for (const bool member : {false, true}) {
        SCOPED_TRACE(member ? "member" : "private");
        const std::string old = member ? "hb1" : "pw1";
        LoginInfo login = SignIn(member, old);
        AccountSettings settings(world->sessions->CommonSession(), login);
        EXPECT_EQ(settings.Identifier(), member ? "hanbit" : "kim");

        // A blank new password is refused after trimming, a mismatched confirmation is refused,
        // and neither changes the stored password.
        EXPECT_EQ(settings.ChangePassword("  ", "  "), "새로운 암호를 입력해 주십시오.");
        EXPECT_EQ(settings.ChangePassword("new1", "new2"),
                  "새로운 암호가 일치하지 않습니다. 다시 입력하여 주세요.");
        EXPECT_TRUE(CanSignIn(member, old));

        // The password holds a quote, a backslash, a comment marker, a semicolon and Korean text,
        // so mishandling any of them would show up as a failed change or sign-in.
        const std::string fresh = "n'ew\\-- 비번;";
        // Only the first argument is padded, so it is trimmed before it is compared with the
        // confirmation.
        EXPECT_EQ(settings.ChangePassword(" " + fresh + " ", fresh), "암호가 변경되었습니다.");
        EXPECT_FALSE(CanSignIn(member, old));
        EXPECT_TRUE(CanSignIn(member, fresh));
        EXPECT_EQ(login.custId, member ? "1101" : "1001"); // the record is not touched
    }
}

// With the refusing procedures in place, the call reports failure, the old password still works
// and "new" does not.
TEST_P(SettingsTest, RefusedChangeLeavesTheOldPasswordValid) {
    Start(RefusingPasswordProcedures);
    for (const bool member : {false, true}) {
        SCOPED_TRACE(member ? "member" : "private");
        const std::string old = member ? "hb1" : "pw1";
        LoginInfo login = SignIn(member, old);
        AccountSettings settings(world->sessions->CommonSession(), login);
        EXPECT_EQ(settings.ChangePassword("new", "new"), "암호가 변경되지 못하였습니다.");
        EXPECT_TRUE(CanSignIn(member, old));
        EXPECT_FALSE(CanSignIn(member, "new"));
    }
}

TEST_P(SettingsTest, ChangeFailsWhenTheServerRefusesOrCannotBeReached) {
    Start();
    LoginInfo login = SignIn(true, "hb1");
    AccountSettings settings(world->sessions->CommonSession(), login);
    // The member left the company meanwhile: the procedure refuses him.
    world->db->Exec(Catalog::KCommon, "UPDATE CMP_User SET IsValid = 0 WHERE UserID = 7001");
    // The hash is read before the attempt, so the later comparison shows it was left untouched.
    const std::string hash = world->Text("SELECT PWHash FROM CMP_User WHERE UserID = 7001", "PWHash");
    EXPECT_EQ(settings.ChangePassword("new", "new"), "암호가 변경되지 못하였습니다.");
    EXPECT_EQ(world->Text("SELECT PWHash FROM CMP_User WHERE UserID = 7001", "PWHash"), hash);

    // With the sessions closed no sign-in can fill the record, so a private login is filled by
    // hand; the change reports the same failure message.
    world->sessions->Close();
    LoginInfo privateLogin;
    privateLogin.loginId = "kim";
    privateLogin.custId = "1001";
    AccountSettings offline(world->sessions->CommonSession(), privateLogin);
    EXPECT_EQ(offline.ChangePassword("new", "new"), "암호가 변경되지 못하였습니다.");
}

// Department and section are written into the login record; NeedsDepartSection holds for a member
// until both are set and holds again once the section is cleared.
TEST_P(SettingsTest, DepartmentAndSectionLiveOnlyInTheRecord) {
    Start();
    LoginInfo login = SignIn(true, "hb1");
    ASSERT_TRUE(login.NeedsDepartSection());
    AccountSettings settings(world->sessions->CommonSession(), login);
    EXPECT_EQ(settings.ChangeDepartSection({31, "영업팀"}, {41, "본관"}),
              "선택한 부서와 위치로 변경되었습니다.");
    EXPECT_EQ(login.departmentId, 31);
    EXPECT_EQ(login.departmentName, "영업팀");
    EXPECT_EQ(login.sectionId, 41);
    EXPECT_EQ(login.sectionName, "본관");
    EXPECT_FALSE(login.NeedsDepartSection());
    // An empty section resets the id to 0 and the name to "".
    settings.ChangeDepartSection({31, "영업팀"}, {}); // no section chosen
    EXPECT_EQ(login.sectionId, 0);
    EXPECT_EQ(login.sectionName, "");
    EXPECT_TRUE(login.NeedsDepartSection());
}

INSTANTIATE_TEST_SUITE_P(Engines, SettingsTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

} // namespace
