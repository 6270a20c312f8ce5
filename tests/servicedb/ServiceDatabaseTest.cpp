// Creating the service database, and what the client relies on of its procedures beyond their columns:
// hashed sign-ins, unique invoice numbers under concurrency, reuse of removed departments, payout requests,
// the referral tree and the move of finished orders into the history tables.
#include "DemoDatabase.h"
#include "DemoWorld.h"
#include "PasswordCrypt.h"
#include "Sha256.h"
#include "SqlQuote.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace {
// Each TEST_P below runs once for every engine that AvailableEngines() returns, with GetParam()
// giving the TestEngine, so every expectation has to hold on each engine.
class ServiceDatabaseTest : public ::testing::TestWithParam<TestEngine> {};

// Runs sql in its own committed Statement and collects the column from every row in order. A
// statement that fails and one that returns no rows both give an empty vector, but only the
// failure also records a test failure. A field that cannot be read shows up as -999, the default
// in Statement::Int.
std::vector<int32_t> Ints(DBSession& session, const std::string& sql, const char* column) {
    std::vector<int32_t> out;
    Statement st(session, sql);
    EXPECT_TRUE(st.Ok()) << sql << "\n" << session.LastError();
    while (st.Ok() && !st.Rows().IsEOF()) {
        out.push_back(st.Int(column));
        st.Rows().MoveNext();
    }
    return out;
}

// True only when the session began a unit of work and the recordset opened. The Statement commits
// when it goes out of scope at return, and any rows are discarded.
bool Runs(DBSession& session, const std::string& sql) {
    Statement st(session, sql);
    return st.Ok();
}

// The service's move of finished orders, outside a transaction (it commits in steps of its own); the
// MovedCount, or nothing when it failed.
std::vector<int32_t> MoveFinished(DBSession& common, const std::string& before) {
    // An empty vector means the run failed. {0} means it ran and moved nothing, and the tests rely
    // on that difference.
    std::vector<int32_t> out;
    // The last two arguments are commit and no transaction. `before` is pasted between single
    // quotes as it stands, so callers pass a timestamp built from KoreaDate(), such as a day
    // followed by " 00:00:00".
    Statement st(common, "EXEC MoveFinishedOrdersToHistory '" + before + "'", true, false);
    // Only the first row is read; a successful run reports a single MovedCount.
    if (st.Ok() && !st.Rows().IsEOF()) {
        out.push_back(st.Int("MovedCount"));
    }
    return out;
}

// The demo database is created once in the constructor, and the test checks that a second Create
// on the same location is refused and leaves the data alone.
TEST_P(ServiceDatabaseTest, CreatesOnceAndNeverOverwrites) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    EXPECT_TRUE(ServiceDatabase::Exists(demo.Db().Location()));

    // A mark in the existing database must survive a second attempt.
    auto common = demo.Open(Catalog::KCommon);
    // Runs commits the mark before the second Create, so the later read checks committed data.
    ASSERT_TRUE(Runs(*common, "UPDATE Customer SET CustName = '표시' WHERE CustID = 1001"));
    std::string error;
    // The refusal is recognised by the substring "already exists" in the error text.
    EXPECT_FALSE(ServiceDatabase::Create(demo.Db().Location(), true, error));
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
    Statement name(*common, "SELECT CustName FROM Customer WHERE CustID = 1001");
    EXPECT_EQ(name.Text("CustName"), "표시");
}

// This test is not parameterised. It builds SQLite folders under the temp directory and asks for
// an unreachable SQL Server host.
TEST(ServiceDatabaseCreate, RefusesAnUnusableLocationAndLeavesNothingBehind) {
    std::string folder = (std::filesystem::temp_directory_path() / "parcelo-sdb-file-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it gets the string's own writable buffer and
    // `folder` then holds the real name.
    ASSERT_TRUE(mkdtemp(folder.data()));
    std::string file = folder + "/not-a-folder";
    // A plain file now stands where the first request expects a folder, since it asks for a
    // database at file + "/db".
    std::ofstream(file) << "x";
    std::string error;
    EXPECT_FALSE(ServiceDatabase::Create({DbLocation::Kind::SQLite, file + "/db"}, true, error));
    EXPECT_FALSE(error.empty());
    // `error` is reused, so this check reads only what the SQL Server attempt wrote.
    EXPECT_FALSE(ServiceDatabase::Create({DbLocation::Kind::SqlServer, "10.0.0.1"}, false, error));
    EXPECT_NE(error.find("not available"), std::string::npos) << error;

    // An empty folder is filled; without --demo the reference tables stay empty.
    DbLocation empty{DbLocation::Kind::SQLite, folder + "/empty"};
    // The second argument false is the no-demo case, so only the schema is created.
    ASSERT_TRUE(ServiceDatabase::Create(empty, false, error)) << error;
    SessionFactory factory(empty);
    auto common = factory.OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(common);
    // count(*) is cast to INT so Ints can read it as int32_t. The expected result is exactly one
    // row holding 0.
    EXPECT_EQ(Ints(*common, "SELECT CAST(count(*) AS INT) AS n FROM Customer", "n"), std::vector<int32_t>{0});
    // The session is released before the next database is made and before the folder is removed.
    common.reset();

    // A folder whose name holds a quote (a user called O'Neil) still reaches the live orders from KCommon.
    DbLocation quoted{DbLocation::Kind::SQLite, folder + "/O'Neil"};
    ASSERT_TRUE(ServiceDatabase::Create(quoted, true, error)) << error;
    SessionFactory quotedFactory(quoted);
    auto quotedCommon = quotedFactory.OpenPrivate(Catalog::KCommon, &error);
    ASSERT_TRUE(quotedCommon) << error;
    // The view is named with the prc3_QuickWork prefix from a KCommon session. A non-empty list of
    // live orders shows that the link between the catalogs works under the quoted path.
    EXPECT_FALSE(
        Ints(*quotedCommon, "SELECT * FROM prc3_QuickWork.MINI_GetOrderList WHERE IsHistory = 0", "TotalCost")
            .empty());
    quotedCommon.reset();
    std::filesystem::remove_all(folder);
}

// Sign-ins are checked for private customers through MINI_Login and for company members through
// CMP_UserLoginCheck, including password changes and refused updates.
TEST_P(ServiceDatabaseTest, SignInComparesSaltedHashes) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);

    // Returns CustID from every row. A refused sign-in returns no row, so the result is empty.
    auto login = [&](const std::string& id, const std::string& pw) {
        return Ints(*common, SqlFormat("EXEC MINI_Login %s, %s", {id, pw}), "CustID");
    };
    EXPECT_EQ(login(DemoWorld::kPrivateLoginID, DemoWorld::kPrivatePassword),
              std::vector<int32_t>{DemoWorld::kPrivateCustID});
    EXPECT_TRUE(login(DemoWorld::kPrivateLoginID, "wrong").empty());
    EXPECT_TRUE(login("nobody", DemoWorld::kPrivatePassword).empty());
    // The text is sent through SqlFormat as a value, so it has to behave as an ordinary wrong
    // password.
    EXPECT_TRUE(login(DemoWorld::kPrivateLoginID, "' OR '1'='1").empty());

    // A new password replaces the old one as bcrypt of cost 10 with a new salt, which the other engine's
    // library reads as well.
    ASSERT_TRUE(Runs(*common, SqlFormat("EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s",
                                        {1001, "minjun", "새 비밀번호"})));
    // After the change the previous password no longer matches.
    EXPECT_TRUE(login("minjun", DemoWorld::kPrivatePassword).empty());
    EXPECT_EQ(login("minjun", "새 비밀번호"), std::vector<int32_t>{1001});
    {
        Statement st(*common, "SELECT MiniPWHash FROM Customer WHERE CustID = 1001");
        const std::string stored = st.Text("MiniPWHash");
        // "$2a$10$" is the bcrypt prefix for version 2a with cost 10.
        EXPECT_EQ(stored.substr(0, 7), "$2a$10$");
        // The stored hash is checked in C++ as well, so what the procedure writes must be readable
        // by PasswordCrypt too.
        EXPECT_TRUE(PasswordCrypt::Matches("새 비밀번호", stored)) << stored;
        EXPECT_FALSE(PasswordCrypt::Matches(DemoWorld::kPrivatePassword, stored));
    }
    // An identifier that another customer holds is refused and changes nothing.
    EXPECT_FALSE(
        Runs(*common, SqlFormat("EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s", {1002, "minjun", "x"})));
    // This customer still signs in with her own credentials, which shows the refused update
    // changed nothing.
    EXPECT_EQ(login("seoyeon", "seoyeon1234"), std::vector<int32_t>{1002});
    // There is no customer 999999, so the update must fail rather than succeed while touching
    // nothing.
    EXPECT_FALSE(
        Runs(*common, SqlFormat("EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s", {999999, "ghost", "x"})));

    // Company members.
    auto companyLogin = [&](const std::string& id, const std::string& pw) {
        // Returns UserID from every row; an empty result means the sign-in was refused.
        return Ints(*common, SqlFormat("EXEC CMP_UserLoginCheck '%s', '%s' ", {id, pw}), "UserID");
    };
    {
        // The full row is checked once: the company and group numbers, the customer link and the
        // echoed password.
        Statement st(*common, SqlFormat("EXEC CMP_UserLoginCheck '%s', '%s' ",
                                        {DemoWorld::kCompanyLoginID, DemoWorld::kCompanyPassword}));
        ASSERT_TRUE(st.Ok() && !st.Rows().IsEOF());
        EXPECT_EQ(st.Int("UserID"), DemoWorld::kCompanyUserID);
        EXPECT_EQ(st.Int("CompanyID"), DemoWorld::kCompanyID);
        EXPECT_NE(st.Int("CompanyGroupID"), 0);
        EXPECT_NE(st.Int("CustomerID"), 0);
        EXPECT_EQ(st.Text("LoginPW"), DemoWorld::kCompanyPassword); // never the stored hash
    }
    EXPECT_TRUE(companyLogin(DemoWorld::kCompanyLoginID, "wrong").empty());
    // Changes the member's password. The old one must then fail and the new one succeed.
    ASSERT_TRUE(
        Runs(*common, SqlFormat("EXEC CMP_UserChangePW %d, '%s' ", {DemoWorld::kCompanyUserID, "바뀐암호"})));
    EXPECT_TRUE(companyLogin(DemoWorld::kCompanyLoginID, DemoWorld::kCompanyPassword).empty());
    EXPECT_EQ(companyLogin(DemoWorld::kCompanyLoginID, "바뀐암호"),
              std::vector<int32_t>{DemoWorld::kCompanyUserID});
    // No member 4242 exists, so the change must fail.
    EXPECT_FALSE(Runs(*common, SqlFormat("EXEC CMP_UserChangePW %d, '%s' ", {4242, "x"})));

    // A member who left the company cannot sign in for it any more.
    ASSERT_TRUE(Runs(*common, SqlFormat("EXEC MoveCustomerToCompanyCustomer %d, %d ", {2001, 0})));
    // Moving customer 2001 to company 0 is what ends the member's sign-in in this test.
    EXPECT_TRUE(companyLogin(DemoWorld::kCompanyLoginID, "바뀐암호").empty());
}

// Rows are given the older form, a salt column plus the hex SHA-256 of the salt followed by the
// password. One correct sign-in must accept it and rewrite it as bcrypt.
TEST_P(ServiceDatabaseTest, OlderShaHashesSignInOnceAndComeBackAsBcrypt) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // For example, salt 'salt' and password 옛암호 store Sha256Hex("salt옛암호"), with the salt first.
    ASSERT_TRUE(Runs(*common, "UPDATE Customer SET MiniPWSalt = 'salt', MiniPWHash = " +
                                  SqlQuote(Sha256Hex(std::string("salt") + "옛암호")) +
                                  " WHERE CustID = 1002"));
    // The company member gets the same legacy form, with salt 'hb'.
    ASSERT_TRUE(Runs(*common, "UPDATE CMP_User SET PWSalt = 'hb', PWHash = " +
                                  SqlQuote(Sha256Hex(std::string("hb") + "old-pw")) + " WHERE UserID = 1"));
    // Reads one column from the first row; an empty string if there is none.
    auto storedOf = [&](const char* sql, const char* column) {
        Statement st(*common, sql);
        return st.Text(column);
    };
    // A wrong password must neither sign in nor rewrite the stored hash, which the next check
    // confirms.
    EXPECT_TRUE(Ints(*common, SqlFormat("EXEC MINI_Login %s, %s", {"seoyeon", "wrong"}), "CustID").empty());
    EXPECT_EQ(storedOf("SELECT MiniPWHash FROM Customer WHERE CustID = 1002", "MiniPWHash"),
              Sha256Hex(std::string("salt") + "옛암호")); // a failure changes nothing
    // The correct old password still signs in through the SHA-256 path and triggers the upgrade.
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC MINI_Login %s, %s", {"seoyeon", "옛암호"}), "CustID"),
              std::vector<int32_t>{1002});
    const std::string upgraded =
        storedOf("SELECT MiniPWHash FROM Customer WHERE CustID = 1002", "MiniPWHash");
    // The stored value is now in crypt form and no longer the hex digest.
    EXPECT_TRUE(PasswordCrypt::IsCryptForm(upgraded)) << upgraded;
    EXPECT_TRUE(PasswordCrypt::Matches("옛암호", upgraded));
    // A second sign-in has to succeed against the upgraded bcrypt hash.
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC MINI_Login %s, %s", {"seoyeon", "옛암호"}), "CustID"),
              std::vector<int32_t>{1002});

    EXPECT_EQ(Ints(*common, SqlFormat("EXEC CMP_UserLoginCheck '%s', '%s' ", {"hanbit", "old-pw"}), "UserID"),
              std::vector<int32_t>{1});
    const std::string member = storedOf("SELECT PWHash FROM CMP_User WHERE UserID = 1", "PWHash");
    // The member's hash is checked with PasswordCrypt::Matches, so the upgrade must produce a
    // value it accepts.
    EXPECT_TRUE(PasswordCrypt::Matches("old-pw", member)) << member;
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC CMP_UserLoginCheck '%s', '%s' ", {"hanbit", "old-pw"}), "UserID"),
              std::vector<int32_t>{1});
}

// Ten failures within 15 minutes shut the identifier for 15 minutes, right password or not; other
// identifiers and the other kind of sign-in are not touched, and a success forgets earlier failures.
TEST_P(ServiceDatabaseTest, TenFailedSignInsLockTheIdentifier) {
    // Lockout is tracked per identifier and per kind of sign-in, and the test checks both kinds.
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // The -1 defaults tell "no row" apart from a row that returns 0.
    struct Answer {
        int32_t id = -1;
        int32_t locked = -1;
        int rows = 0;
    };
    // A refused sign-in returns no row. A locked identifier returns one row with id 0 and IsLocked
    // 1, even when the password is right.
    auto signIn = [&](bool member, const std::string& id, const std::string& pw) {
        Answer a;
        Statement st(*common, member ? SqlFormat("EXEC CMP_UserLoginCheck '%s', '%s' ", {id, pw})
                                     : SqlFormat("EXEC MINI_Login %s, %s", {id, pw}));
        EXPECT_TRUE(st.Ok()) << common->LastError();
        while (st.Ok() && !st.Rows().IsEOF()) {
            a.id = st.Int(member ? "UserID" : "CustID");
            a.locked = st.Int("IsLocked");
            ++a.rows;
            st.Rows().MoveNext();
        }
        return a;
    };
    // Nine failures, one short of the limit.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(signIn(false, "seoyeon", "wrong").rows, 0);
    }
    EXPECT_EQ(signIn(false, "seoyeon", "seoyeon1234").id, 1002); // forgets the nine
    // Counting starts again after the success, so these ten reach the limit, and the eleventh
    // attempt is the one that is refused.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(signIn(false, "seoyeon", "wrong").rows, 0) << i;
    }
    const Answer shut = signIn(false, "seoyeon", "seoyeon1234");
    EXPECT_EQ(shut.rows, 1);
    EXPECT_EQ(shut.id, 0);
    EXPECT_EQ(shut.locked, 1);
    // A different identifier signs in normally while seoyeon is shut.
    EXPECT_EQ(signIn(false, DemoWorld::kPrivateLoginID, DemoWorld::kPrivatePassword).id,
              DemoWorld::kPrivateCustID);
    // An identifier nobody holds is counted as well, so probing names gains nothing.
    for (int i = 0; i < 10; ++i) {
        // Ten failures for an identifier that nobody holds, using the member sign-in.
        signIn(true, "nobody", "x");
    }
    // The eleventh attempt reports the lock through the IsLocked column.
    EXPECT_EQ(signIn(true, "nobody", "x").locked, 1);
    // The member's own identifier is not affected by the lock on "nobody".
    EXPECT_EQ(signIn(true, DemoWorld::kCompanyLoginID, DemoWorld::kCompanyPassword).id,
              DemoWorld::kCompanyUserID);
    // Ten wrong passwords for the real member identifier.
    for (int i = 0; i < 10; ++i) {
        signIn(true, DemoWorld::kCompanyLoginID, "wrong");
    }
    // The right password now gets id 0 with the lock set.
    const Answer memberShut = signIn(true, DemoWorld::kCompanyLoginID, DemoWorld::kCompanyPassword);
    EXPECT_EQ(memberShut.id, 0);
    EXPECT_EQ(memberShut.locked, 1);

    // Failures older than 15 minutes no longer count, and a lock ends after its 15 minutes.
    ASSERT_TRUE(Runs(*common, "UPDATE SignInLock SET LockedUntil = '2000-01-01 00:00:00'"));
    // This success also clears the failures recorded before it.
    EXPECT_EQ(signIn(false, "seoyeon", "seoyeon1234").id, 1002);
    // Nine new failures, one short of the limit.
    for (int i = 0; i < 9; ++i) {
        signIn(false, "seoyeon", "wrong");
    }
    // After this every recorded failure is outside the 15-minute window.
    ASSERT_TRUE(Runs(*common, "UPDATE SignInFailure SET FailTime = '2000-01-01 00:00:00'"));
    // This is the only failure still counted. Without the ageing it would be the tenth and the
    // next line would be refused.
    EXPECT_EQ(signIn(false, "seoyeon", "wrong").rows, 0);
    EXPECT_EQ(signIn(false, "seoyeon", "seoyeon1234").id, 1002);
}

// Follows the client's registration steps: the ID check, a new customer row, the name, the
// credentials and the commission entry. The new customer must then be able to sign in.
TEST_P(ServiceDatabaseTest, RegistrationMakesACustomerWhoCanSignIn) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // IsExist is 0 before registration and 1 after.
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC MINI_IsExistMiniID %s", {"newbie"}), "IsExist"),
              std::vector<int32_t>{0});
    // AddNewCustomer returns the new number in a single NewID row.
    std::vector<int32_t> id = Ints(*common, "EXEC AddNewCustomer", "NewID");
    ASSERT_EQ(id.size(), 1u);
    ASSERT_GT(id[0], 0);
    ASSERT_TRUE(
        Runs(*common, SqlFormat("UPDATE Customer SET CustName = %s WHERE CustID = %d", {"신규고객", id[0]})));
    ASSERT_TRUE(Runs(*common,
                     SqlFormat("EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s", {id[0], "newbie", "pw1"})));
    ASSERT_TRUE(Runs(*common, SqlFormat("EXEC MINI_AddCustomerCommission %s, %s", {"", "newbie"})));
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC MINI_IsExistMiniID %s", {"newbie"}), "IsExist"),
              std::vector<int32_t>{1});
    // Sign-in returns exactly the number that AddNewCustomer gave.
    EXPECT_EQ(Ints(*common, SqlFormat("EXEC MINI_Login %s, %s", {"newbie", "pw1"}), "CustID"), id);
    // The new member is the top of his own referral tree.
    EXPECT_EQ(Ints(*common, SqlFormat(" EXEC CCM_GetCustLinkPerTopCustID %d", {id[0]}), "Level"),
              std::vector<int32_t>{0});
    // Two customers in a row get different numbers.
    EXPECT_NE(Ints(*common, "EXEC AddNewCustomer", "NewID"), id);
}

// Concurrent callers never receive the same number: several connections on threads, each taking numbers for
// the same code pair and day.
TEST_P(ServiceDatabaseTest, InvoiceNumbersAreUniqueUnderConcurrency) {
    // 6 threads each take 40 numbers, 240 in all, for the same code pair and date.
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    const int threads = 6, each = 40;
    std::vector<std::vector<int32_t>> got(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread opens its own session and writes only its own slot of `got`. That vector was
        // sized before the threads start, so no locking is needed.
        workers.emplace_back([&, t] {
            auto work = demo.Db().Factory().OpenPrivate(Catalog::QUICKWork);
            // A thread that cannot connect leaves its list empty, and the size check after the
            // join catches that.
            if (!work) {
                return;
            }
            for (int i = 0; i < each; ++i) {
                // Each call runs in its own committed Statement, so the numbers are taken one at a
                // time.
                Statement st(*work, " EXEC CreateNewInvoice 2026, 3, 7, 'SGN', 'BHD' ");
                // A failed call records -1. Several -1 values would merge in the set and make the
                // count check fail.
                got[static_cast<size_t>(t)].push_back(st.Ok() && !st.Rows().IsEOF() ? st.Int("SeqNo") : -1);
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    std::set<int32_t> all;
    for (const auto& list : got) {
        ASSERT_EQ(list.size(), static_cast<size_t>(each));
        all.insert(list.begin(), list.end());
    }
    // 240 distinct values means no number was given twice.
    EXPECT_EQ(all.size(), static_cast<size_t>(threads * each)) << "a number was given twice";
    // With 240 distinct values, a minimum of 1 and a maximum of 240 force exactly the numbers 1 to
    // 240, with no gaps.
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), threads * each);

    // Another pair or day starts again at 1; an impossible day or a bad code gives 0.
    auto work = demo.Open(Catalog::QUICKWork);
    // A different day of the same code pair starts again at 1.
    EXPECT_EQ(Ints(*work, " EXEC CreateNewInvoice 2026, 3, 8, 'SGN', 'BHD' ", "SeqNo"),
              std::vector<int32_t>{1});
    // February 30 is not a real date, so the result is 0.
    EXPECT_EQ(Ints(*work, " EXEC CreateNewInvoice 2026, 2, 30, 'SGN', 'BHD' ", "SeqNo"),
              std::vector<int32_t>{0});
    EXPECT_EQ(Ints(*work, " EXEC CreateNewInvoice -1, -1, -1, 'SGN', 'BHD' ", "SeqNo"),
              std::vector<int32_t>{0});
    // The two-letter code 'SG' is refused with 0.
    EXPECT_EQ(Ints(*work, " EXEC CreateNewInvoice 2026, 3, 7, 'SG', 'BHD' ", "SeqNo"),
              std::vector<int32_t>{0});
}

// Departments and sections that were removed can be found through a removed flag and taken back
// under their old numbers.
TEST_P(ServiceDatabaseTest, RemovedDepartmentsAndSectionsCanBeTakenBack) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // Picks the result column from the procedure name: "SectionID" for section procedures,
    // "DepartmentID" otherwise. A `removed` value of 1 searches the removed names.
    auto exists = [&](const char* proc, int parent, const std::string& name, int removed) {
        return Ints(*common,
                    SqlFormat(std::string("EXEC ") + proc + " %d, '%s', %d", {parent, name, removed}),
                    std::string(proc).find("Section") != std::string::npos ? "SectionID" : "DepartmentID");
    };
    // 기획팀 (14) of company 1 was removed: known as formerly used, not current.
    EXPECT_EQ(exists("CMP_DepartmentIsExist", 1, "기획팀", 1), std::vector<int32_t>{14});
    // A removed department is not found among the current ones.
    EXPECT_TRUE(exists("CMP_DepartmentIsExist", 1, "기획팀", 0).empty());
    // Taking it back keeps its number and its sections.
    EXPECT_EQ(
        Ints(*common, SqlFormat("EXEC CMP_DepartmentAddNew %d, '%s', %d", {1, "기획팀", 1}), "DepartID"),
        std::vector<int32_t>{14});
    // Once taken back, department 14 is current again.
    EXPECT_EQ(exists("CMP_DepartmentIsExist", 1, "기획팀", 0), std::vector<int32_t>{14});
    // Its section 141 came back with it.
    EXPECT_EQ(Ints(*common, "EXEC CMP_SectionList 14", "SectionID"), std::vector<int32_t>{141});
    // A current name cannot be added twice.
    EXPECT_FALSE(Runs(*common, SqlFormat("EXEC CMP_DepartmentAddNew %d, '%s', %d", {1, "기획팀", 0})));

    // Without the reuse flag a removed name gives a new department; both stay known.
    ASSERT_TRUE(Runs(*common, "EXEC CMP_DepartmentRemove 13"));
    // Removing a department that is already removed fails.
    EXPECT_FALSE(Runs(*common, "EXEC CMP_DepartmentRemove 13"));
    std::vector<int32_t> fresh =
        Ints(*common, SqlFormat("EXEC CMP_DepartmentAddNew %d, '%s', %d", {1, "연구소", 0}), "DepartID");
    ASSERT_EQ(fresh.size(), 1u);
    // Without the reuse flag the name gets a new number.
    EXPECT_NE(fresh[0], 13);
    // The removed department 13 can still be found among the removed names.
    EXPECT_EQ(exists("CMP_DepartmentIsExist", 1, "연구소", 1), std::vector<int32_t>{13});
    // The list shows only current departments: the new one once, and 13 not at all.
    std::vector<int32_t> list = Ints(*common, "EXEC CMP_DepartmentList 1", "DepartmentID");
    EXPECT_EQ(std::count(list.begin(), list.end(), 13), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), fresh[0]), 1);

    // Sections: 물류창고 (123) of department 12 was removed.
    EXPECT_EQ(exists("CMP_SectionIsExist", 12, "물류창고", 1), std::vector<int32_t>{123});
    // Taking the section back keeps its number 123.
    EXPECT_EQ(
        Ints(*common, SqlFormat("EXEC CMP_SectionAddNew %d, '%s', %d", {12, "물류창고", 1}), "SectionID"),
        std::vector<int32_t>{123});
    // The new name contains a quote, and the section must still be found under it in the next
    // check.
    ASSERT_TRUE(Runs(*common, SqlFormat("EXEC CMP_SectionModifyReName %d, '%s' ", {123, "O'Neil 창고"})));
    EXPECT_EQ(exists("CMP_SectionIsExist", 12, "O'Neil 창고", 0), std::vector<int32_t>{123});
    // The rename is refused, so section 123 keeps its quoted name.
    EXPECT_FALSE(Runs(*common, SqlFormat("EXEC CMP_SectionModifyReName %d, '%s' ", {123, "서울영업"})));
}

// A payout request sets the points aside at once, and cancelling gives them back exactly once.
TEST_P(ServiceDatabaseTest, PayoutRequestsSetPointsAsideAndGiveThemBackOnCancel) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // AccountPoint of customer 1001, read through the same procedure the client uses.
    auto held = [&] { return Ints(*common, " EXEC CCM_GetCustomerAccountPoint 1001", "AccountPoint"); };
    // Nine arguments. The fifth is the amount requested.
    const std::string request = " EXEC CCM_InsertNewPayRequest %d, %s, %s, %d, %d, %d, %s, %s, %s";
    ASSERT_EQ(held(), std::vector<int32_t>{32500});
    // 32501 is one more than the 32500 held, so the request is refused.
    EXPECT_FALSE(
        Runs(*common, SqlFormat(request, {1001, "김민준", "minjun", 0, 32501, 4, "1", "김민준", ""})));
    // A request for an amount of zero is also refused.
    EXPECT_FALSE(Runs(*common, SqlFormat(request, {1001, "김민준", "minjun", 0, 0, 4, "1", "김민준", ""})));
    EXPECT_EQ(held(), std::vector<int32_t>{32500});
    int64_t id = 0;
    {
        // Requests the whole balance. Unlike the refused requests above, this one passes 1 as the
        // fourth argument and fills the last.
        Statement st(*common,
                     SqlFormat(request, {1001, "김민준", "minjun", 1, 32500, 0, "", "", "minjun_cy"}));
        ASSERT_TRUE(st.Ok());
        // RequestID is read as a 64-bit value.
        id = st.Int64("RequestID");
    }
    // The new request must get a number greater than 4.
    EXPECT_GT(id, 4);
    // All 32500 points are set aside, so none remain.
    EXPECT_EQ(held(), std::vector<int32_t>{0});
    {
        // %I64d lets SqlFormat take the 64-bit id.
        Statement st(*common, SqlFormat(" EXEC CCM_GetPayRequestPayState %I64d", {id}));
        EXPECT_EQ(st.Int("PayState"), 0);
        EXPECT_EQ(st.Int("IsRequestCancel"), 0);
    }
    // Cancelling returns the points: 0 goes back to 32500.
    ASSERT_TRUE(Runs(*common, SqlFormat(" EXEC CCM_SetPayRequestStateToRequestCancel %I64d", {id})));
    EXPECT_EQ(held(), std::vector<int32_t>{32500});
    // A second cancel is refused, and the balance stays at 32500 rather than 65000.
    EXPECT_FALSE(Runs(*common, SqlFormat(" EXEC CCM_SetPayRequestStateToRequestCancel %I64d", {id})));
    EXPECT_EQ(held(), std::vector<int32_t>{32500});
    // A paid request cannot be cancelled.
    EXPECT_FALSE(Runs(*common, " EXEC CCM_SetPayRequestStateToRequestCancel 1"));
    // The history view shows the cancelled request with its state names.
    Statement st(
        *common,
        SqlFormat(" SELECT * FROM prc3_QuickWork.MINI_CCM_RequestHistory  WHERE RequestID = %I64d", {id}));
    // The history view joins in the state and type names the client shows.
    ASSERT_TRUE(st.Ok() && !st.Rows().IsEOF());
    EXPECT_EQ(st.Int("IsRequestCancel"), 1);
    EXPECT_EQ(st.Text("PayStateName"), "취소");
    EXPECT_EQ(st.Text("PayTypeName"), "싸이월드 도토리");
    EXPECT_EQ(st.Int("PayAccount"), 32500);
}

// The referral tree is read from customer 1001 downward, with the level and parent of each member.
TEST_P(ServiceDatabaseTest, ReferralTreeGoesDownFourLevels) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    Statement st(*common, " EXEC CCM_GetCustLinkPerTopCustID 1001");
    ASSERT_TRUE(st.Ok());
    // operator[] inserts (0,0) for a missing child, so an absent customer fails the comparisons
    // below.
    std::map<int32_t, std::pair<int32_t, int32_t>> byChild; // child -> (level, parent)
    while (!st.Rows().IsEOF()) {
        byChild[st.Int("CCustID")] = {st.Int("Level"), st.Int("PCustID")};
        st.Rows().MoveNext();
    }
    // The top customer appears as its own parent at level 0.
    EXPECT_EQ(byChild[1001], std::make_pair(0, 1001));
    EXPECT_EQ(byChild[1002], std::make_pair(1, 1001));
    EXPECT_EQ(byChild[1004], std::make_pair(2, 1002));
    EXPECT_EQ(byChild[1005], std::make_pair(3, 1004));
    // Four links down from 1001: 1002, 1004, 1005, then 1006.
    EXPECT_EQ(byChild[1006], std::make_pair(4, 1005));
    // 1008 sits under 1003 at level 2, a second branch.
    EXPECT_EQ(byChild[1008], std::make_pair(2, 1003));
    EXPECT_EQ(byChild.count(1009), 0u); // not brought in by anyone of the tree
}

// Finished orders must move to the history tables with all their rows, stay visible in the order
// list, and leave the live numbering above every finished order.
TEST_P(ServiceDatabaseTest, FinishedOrdersMoveToHistoryWhole) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto work = demo.Open(Catalog::QUICKWork);
    auto common = demo.Open(Catalog::KCommon);
    // .at(0) throws if the count query returns no row, which ends the test with a failure.
    auto liveCount = [&](const char* table) {
        return Ints(*work, std::string("SELECT CAST(count(*) AS INT) AS n FROM ") + table, "n").at(0);
    };
    // Live orders whose last leg was delivered before today go; the rest stay.
    std::vector<int32_t> delivered =
        Ints(*work,
             "SELECT CAST(M.ReceiptID AS INT) AS id FROM ReceiptMain M JOIN ReceiptDetail D ON D.ReceiptID = "
             "M.ReceiptID "
             "AND D.PathOrder = M.LastPathOrder WHERE D.RealToTime IS NOT NULL AND M.LastModifiedTime < '" +
                 KoreaDate() + " 00:00:00' ORDER BY M.ReceiptID",
             "id");
    // The demo world must hold at least one finished order, or the checks below would prove
    // nothing.
    ASSERT_FALSE(delivered.empty());
    const int32_t before = liveCount("ReceiptMain");
    const int32_t legsBefore = liveCount("ReceiptDetail");
    // The cut-off is midnight today in Korean time.
    std::vector<int32_t> moved = MoveFinished(*common, KoreaDate() + " 00:00:00");
    // MovedCount must match the receipts found by the query above.
    EXPECT_EQ(moved, std::vector<int32_t>{static_cast<int32_t>(delivered.size())});
    EXPECT_EQ(liveCount("ReceiptMain"), before - static_cast<int32_t>(delivered.size()));
    // Only "fewer legs" is checked, because each order can have any number of detail rows.
    EXPECT_LT(liveCount("ReceiptDetail"), legsBefore);

    const int64_t id = delivered.front();
    // The first moved order is no longer in the live table.
    EXPECT_TRUE(Ints(*work, SqlFormat(" SELECT ReceiptID From ReceiptMain WHERE ReceiptID = %I64d ", {id}),
                     "ReceiptID")
                    .empty());
    {
        // It is in HReceiptMain with a HistoryID greater than 0.
        Statement st(
            *common,
            SqlFormat(" SELECT ReceiptID, HistoryID From HReceiptMain WHERE ReceiptID = %I64d ", {id}));
        ASSERT_TRUE(st.Ok() && !st.Rows().IsEOF());
        EXPECT_GT(st.Int64("HistoryID"), 0);
    }
    for (const char* table :
         {"HReceiptMainCash", "HReceiptDetail", "HReceiptDetailCash", "HReceiptDispatch", "HPackage"}) {
        // SqlArg::Fragment puts the table name into the SQL as it stands, not as a quoted value.
        EXPECT_FALSE(Ints(*common,
                          SqlFormat("SELECT CAST(ReceiptID AS INT) AS id FROM %s WHERE ReceiptID = %I64d",
                                    {SqlArg::Fragment(table), id}),
                          "id")
                         .empty())
            << table;
    }
    // The order list still shows it, once.
    EXPECT_EQ(
        Ints(*common,
             SqlFormat(" SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE ReceiptID = %I64d", {id}),
             "TotalCost")
            .size(),
        1u);
    // A new live order gets a number above every finished one.
    std::vector<int32_t> top =
        Ints(*common, "SELECT CAST(max(ReceiptID) AS INT) AS top FROM HReceiptMain", "top");
    // Ten o'clock today, after the cut-off, so the new row counts as live.
    const std::string now = KoreaDate() + " 10:00:00";
    ASSERT_TRUE(Runs(
        *work, SqlFormat("INSERT INTO ReceiptMain (Invoice, OrderTime, LastModifiedTime) VALUES (%s, %s, %s)",
                         {"SGN-BHD-120001", now, now})));
    // The new row is found by its invoice and timestamp, which this test has just written.
    std::vector<int32_t> fresh = Ints(*work,
                                      SqlFormat(" SELECT CAST(ReceiptID AS INT) AS id FROM ReceiptMain WHERE "
                                                "Invoice = %s AND LastModifiedTime = %s",
                                                {"SGN-BHD-120001", now}),
                                      "id");
    ASSERT_EQ(fresh.size(), 1u);
    // For example, if the highest finished number were 57, the new number would still have to be
    // above 100.
    EXPECT_GT(fresh[0], std::max(top.at(0), 100));
}

// The history tables and the live ones are two files on SQLite: the move copies and commits, then deletes
// what history holds. Interrupted between the two, an order is in both catalogs (never in neither), and the
// next run finishes the move.
TEST_P(ServiceDatabaseTest, InterruptedMoveToHistoryIsFinishedByTheNextRun) {
    // A trigger makes the first run fail at its delete step. The test then checks what each engine
    // left behind and that a second run finishes the move.
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto work = demo.Open(Catalog::QUICKWork);
    auto common = demo.Open(Catalog::KCommon);
    const std::string before = KoreaDate() + " 00:00:00";
    // Unlike the previous test, this selection also includes cancelled orders, as the move does.
    const std::vector<int32_t> moving = Ints(
        *work,
        "SELECT CAST(M.ReceiptID AS INT) AS id FROM ReceiptMain M WHERE M.LastModifiedTime < '" + before +
            "' AND (M.IsCancel = 1 OR EXISTS (SELECT 1 FROM ReceiptDetail D WHERE D.ReceiptID = M.ReceiptID "
            "AND D.PathOrder = M.LastPathOrder AND D.RealToTime IS NOT NULL)) ORDER BY M.ReceiptID",
        "id");
    // The selection must not be empty, or the test would check nothing.
    ASSERT_FALSE(moving.empty());
    // The detail rows of an order in the live or in the history tables.
    auto legRows = [&](DBSession& session, const char* table, int32_t id) {
        // count(*) of an order's rows in one detail table. .at(0) requires the row that count
        // always returns.
        return Ints(session,
                    SqlFormat("SELECT CAST(count(*) AS INT) AS n FROM %s WHERE ReceiptID = %d",
                              {SqlArg::Fragment(table), id}),
                    "n")
            .at(0);
    };
    // live counts the order's rows in the live detail table, and kept counts them in the history
    // detail table.
    auto live = [&](int32_t id) { return legRows(*work, "ReceiptDetail", id); };
    auto kept = [&](int32_t id) { return legRows(*common, "HReceiptDetail", id); };
    // The first order that has detail rows; the test assumes at least one exists.
    const int32_t firstId =
        *std::find_if(moving.begin(), moving.end(), [&](int32_t id) { return live(id) > 0; });
    const int32_t legs = live(firstId);
    ASSERT_GT(legs, 0);
    // The number of history rows before the move, used for the growth check at the end.
    const int32_t historyBefore =
        Ints(*common, "SELECT CAST(count(*) AS INT) AS n FROM HReceiptMain", "n").at(0);

    // The live rows cannot be deleted: the run stops after its first step.
    const bool sqlite = GetParam() == TestEngine::SQLite;
    // Both versions raise on every delete from quickwork.ReceiptMain: a temporary trigger on
    // SQLite, and a plpgsql function with a row trigger on PostgreSQL.
    ASSERT_TRUE(common->ExecuteScript(
        sqlite ? "CREATE TEMP TRIGGER stop_move BEFORE DELETE ON quickwork.ReceiptMain "
                 "BEGIN SELECT RAISE(ABORT, 'interrupted'); END;"
               : "CREATE FUNCTION kcommon.stop_move() RETURNS trigger LANGUAGE plpgsql AS "
                 "$$ BEGIN RAISE EXCEPTION 'interrupted'; END $$; CREATE TRIGGER stop_move BEFORE DELETE ON "
                 "quickwork.ReceiptMain FOR EACH ROW EXECUTE FUNCTION kcommon.stop_move();"))
        << common->LastError();
    // The run fails, so MoveFinished returns an empty vector.
    EXPECT_TRUE(MoveFinished(*common, before).empty());
    EXPECT_EQ(live(firstId), legs) << "still live";
    // SQLite has committed the copy (in both catalogs); PostgreSQL moves in one transaction (in live only).
    EXPECT_EQ(kept(firstId), sqlite ? legs : 0);
    // The trigger is dropped so the next run can delete again.
    ASSERT_TRUE(common->ExecuteScript(sqlite ? "DROP TRIGGER temp.stop_move;"
                                             : "DROP TRIGGER stop_move ON quickwork.ReceiptMain;"));

    // The order the interruption left in both catalogs is changed meanwhile: it stays live and is copied
    // anew.
    ASSERT_TRUE(Runs(*work, "UPDATE ReceiptMain SET CommentRider = 'changed', LastModifiedTime = '" +
                                KoreaDate(-1) + " 23:00:00' WHERE ReceiptID = " + std::to_string(firstId)));
    // LastModifiedTime is set to 23:00 yesterday, still before today's midnight, so firstId is
    // counted again along with every other order.
    EXPECT_EQ(MoveFinished(*common, before), std::vector<int32_t>{static_cast<int32_t>(moving.size())});
    for (int32_t id : moving) {
        EXPECT_EQ(live(id), 0) << id;
        EXPECT_GT(kept(id), 0) << id;
    }
    // The history rows for firstId equal its live legs, so the earlier copy was replaced and not
    // added to.
    EXPECT_EQ(kept(firstId), legs) << "copied once";
    // History grows by exactly the number of orders moved, so no order appears twice.
    EXPECT_EQ(Ints(*common, "SELECT CAST(count(*) AS INT) AS n FROM HReceiptMain", "n").at(0),
              historyBefore + static_cast<int32_t>(moving.size()));
    // The copy in history carries the change made after the interruption.
    EXPECT_EQ(Ints(*common,
                   "SELECT CAST(count(*) AS INT) AS n FROM HReceiptMain WHERE CommentRider = 'changed'", "n"),
              std::vector<int32_t>{1});
    // A third run finds nothing left to move and reports 0.
    EXPECT_EQ(MoveFinished(*common, before), std::vector<int32_t>{0}) << "nothing left to move";
}

// The cost total for a period is compared with an upper bound counted by hand.
TEST_P(ServiceDatabaseTest, MemberCostsCountOrdersOfThePeriod) {
    DemoDatabase demo(GetParam());
    ASSERT_TRUE(demo.Created()) << demo.Error();
    auto common = demo.Open(Catalog::KCommon);
    // The mini receipts of customer 1001 without company settlement, live and finished, counted by hand.
    const std::string start = KoreaDate(-200), end = KoreaDate();
    // This count has no date limit, so it can only be an upper bound for the total.
    std::vector<int32_t> expected =
        Ints(*common,
             "SELECT CAST(count(*) AS INT) AS n FROM prc3_QuickWork.MINI_GetOrderList WHERE OrderCustID = "
             "1001 AND IsCancel = 0",
             "n");
    {
        Statement st(*common, SqlFormat(" EXEC CCM_GetCustTotalQuickCost %s, %s, %d", {start, end, 1001}));
        ASSERT_TRUE(st.Ok());
        EXPECT_GT(st.Int("TotalCount"), 0);
        // The period is the last 200 days, so TotalCount cannot be more than the unbounded count.
        EXPECT_LE(st.Int("TotalCount"), expected.at(0));
        int64_t cost = 0;
        // GetFieldValue returns whether the column could be read as int64_t.
        EXPECT_TRUE(st.Rows().GetFieldValue("TotalCost", cost));
        EXPECT_GT(cost, 0);
    }
    // Customer 999999 has no orders, and the procedure must still return one row.
    Statement none(*common, SqlFormat(" EXEC CCM_GetCustTotalQuickCost %s, %s, %d", {start, end, 999999}));
    EXPECT_EQ(none.Int("TotalCount"), 0);
    // Starting at -1 shows that the 0 was actually written by the read.
    int64_t zero = -1;
    EXPECT_TRUE(none.Rows().GetFieldValue("TotalCost", zero));
    EXPECT_EQ(zero, 0);
}

// EngineParamName names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, ServiceDatabaseTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());
} // namespace
