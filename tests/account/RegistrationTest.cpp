/*
 * Runs customer registration once per available test database engine and checks both the notices
 * shown to the user and the rows left behind. Each test builds a fresh AccountWorld, then a
 * CustomerRegistration bound to the world's common session, its clock and the fixture's LoginInfo,
 * and drives CheckIdentifier or Register. Faults are injected through the common session: a
 * statement filter makes matching SQL fail, and a commit filter makes a chosen commit fail. Counts
 * of Customer, MobilePhone and CCM_CustLink rows then show what each failure leaves in place, and
 * the login record shows that only a full success signs the customer in.
 */
#include "AccountWorld.h"
#include "CustomerRegistration.h"
#include "LoginService.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Register answers with this single-text Info notice both when the identifier is in use and when
// the duplicate check cannot run, unlike the three-part Caution that CheckIdentifier gives for the
// same case.
const UserNotice kTaken = UserNotice::Info("고객 아이디가 중복됩니다. 다른 아이디를 입력해주십시오.");

// Parameterised by engine, so every test below runs once for each engine that AvailableEngines
// reports.
class RegistrationTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // A new world per test keeps rows written by one test out of the next.
    void SetUp() override { world = std::make_unique<AccountWorld>(GetParam()); }
    // Every registration shares the fixture's login, so a test can read what a successful Register
    // writes into it.
    CustomerRegistration Registration() {
        return CustomerRegistration(world->sessions->CommonSession(), world->clock, login);
    }
    // Makes the statements of the common session that contain `marker` fail as the server would.
    void FailStatementsWith(std::string marker) {
        // Matching is a case-sensitive substring search, so a marker must be spelled exactly as
        // the statement spells it, for example "Insert INTO MobilePhone".
        world->sessions->CommonSession().SetStatementFault(
            [marker](std::string_view sql) { return sql.find(marker) != std::string_view::npos; });
    }
    // Compared before and after Register to tell whether a Customer row was created.
    int Customers() { return world->Count("FROM Customer"); }

    std::unique_ptr<AccountWorld> world;
    LoginInfo login;
};

// Input is trimmed before checking, so "  " counts as empty and " sky " is checked as "sky", which
// is free, while "kim" already exists in the seeded data.
TEST_P(RegistrationTest, IdentifierCheck) {
    CustomerRegistration registration = Registration();
    EXPECT_EQ(registration.CheckIdentifier("  "), UserNotice::Caution("고객 아이디를 입력하여 주십시오."));
    EXPECT_EQ(registration.CheckIdentifier(" sky "),
              UserNotice::Info("사용 가능", "입력한 아이디를 사용할 수 있습니다"));
    const UserNotice taken = UserNotice::Caution("아이디 중복", "해당 아이디는 이미 사용중입니다.",
                                                 "다른아이디를 사용해주십시오.");
    EXPECT_EQ(registration.CheckIdentifier("kim"), taken);
    // Once the existence procedure fails, even the free "sky" is reported as taken.
    FailStatementsWith("MINI_IsExistMiniID");
    EXPECT_EQ(registration.CheckIdentifier("sky"), taken); // a check that cannot run proves nothing
}

TEST_P(RegistrationTest, RegistersAndSignsTheNewCustomerIn) {
    CustomerRegistration registration = Registration();
    const int before = Customers();
    // The fields are name, mobile number, identifier, password and confirmation; the padded values
    // are trimmed, so " secret " matches the confirmation "secret".
    const CustomerRegistration::Outcome outcome =
        registration.Register({" 김하늘 ", "010-2222-3333", " sky ", " secret ", "secret"});
    ASSERT_TRUE(outcome.registered) << outcome.notice.mainInstruction;
    EXPECT_EQ(outcome.notice, CustomerRegistration::WelcomeNotice());
    EXPECT_EQ(outcome.notice.mainInstruction, "신규 고객 등록 완료");
    EXPECT_EQ(Customers(), before + 1);
    const std::string id = outcome.custId;
    EXPECT_EQ(world->Text("SELECT CustName FROM Customer WHERE CustID = " + id, "CustName"), "김하늘");
    // The number is stored without hyphens: "010-2222-3333" becomes "01022223333".
    EXPECT_EQ(world->Count("FROM MobilePhone WHERE CustSID = " + id + " AND MobileNo = '01022223333'"), 1);
    // Exactly one phone row belongs to the new customer, and exactly one CCM_CustLink row follows.
    EXPECT_EQ(world->Count("FROM MobilePhone WHERE CustSID = " + id), 1);
    EXPECT_EQ(world->Count("FROM CCM_CustLink WHERE CCustID = " + id), 1);

    // Registration signs the customer in: the record gets the new id and the world clock's current
    // time, and stays a private, non-company login.
    EXPECT_EQ(login.custId, id);
    EXPECT_EQ(login.loginTime, world->clock.Now());
    EXPECT_FALSE(login.IsCompanyMember());

    // The stored identifier and password sign the customer in.
    LoginInfo again;
    // A separate LoginInfo and service prove that the stored hash accepts the trimmed password.
    LoginService service(world->sessions->CommonSession(), world->clock, again);
    ASSERT_TRUE(service.SignInCustomer("sky", "secret").signedIn);
    EXPECT_EQ(again.custId, id);
    EXPECT_EQ(again.custName, "김하늘");
}

// Customer 1002 holds 010-9999-0000 beforehand; after registration the number belongs only to the
// new customer, so it is moved, not copied.
TEST_P(RegistrationTest, TakesTheMobileNumberFromItsFormerOwner) {
    CustomerRegistration registration = Registration();
    const auto outcome = registration.Register({"최유리", "010-9999-0000", "yuri", "pw", "pw"});
    ASSERT_TRUE(outcome.registered);
    EXPECT_EQ(world->Count("FROM MobilePhone WHERE MobileNo = '01099990000' AND CustSID = " + outcome.custId),
              1);
    EXPECT_EQ(world->Count("FROM MobilePhone WHERE CustSID = 1002"), 0);
}

// Refused forms, taken identifiers and failed duplicate checks all return before anything is
// written, so the Customer count and the login record stay unchanged.
TEST_P(RegistrationTest, FormProblemsAndTakenIdentifiersChangeNothing) {
    CustomerRegistration registration = Registration();
    const int before = Customers();
    // "02-123-4567" is not a mobile number, so the name-and-mobile prompt is returned.
    EXPECT_EQ(registration.Register({"김하늘", "02-123-4567", "sky", "pw", "pw"}).notice.mainInstruction,
              "고객 성함과 휴대번호를 입력하여 주십시오.");
    EXPECT_EQ(registration.Register({"김하늘", "01022223333", "kim", "pw", "pw"}).notice, kTaken);

    // Free at the check, taken by someone else before "신규 등록".
    EXPECT_EQ(registration.CheckIdentifier("sky").level, UserNotice::Level::Info);
    // Another customer takes "sky" directly in the database between the check and Register, so
    // Register's own duplicate check must catch it.
    world->db->Exec(Catalog::KCommon, "UPDATE Customer SET MiniID = 'sky' WHERE CustID = 1002");
    EXPECT_EQ(registration.Register({"김하늘", "01022223333", "sky", "pw", "pw"}).notice, kTaken);

    // A duplicate check that cannot run is answered as taken, never as free.
    FailStatementsWith("MINI_IsExistMiniID");
    EXPECT_EQ(registration.Register({"김하늘", "01022223333", "free", "pw", "pw"}).notice, kTaken);
    EXPECT_EQ(Customers(), before);
    EXPECT_EQ(login.custId, "0");
}

// Failing any statement of the first transaction (creating the customer, setting its name,
// inserting or clearing the phone row) leaves no customer and no phone row, and always gives
// FailedNotice.
TEST_P(RegistrationTest, FirstTransactionRollsBackWhole) {
    CustomerRegistration registration = Registration();
    const int before = Customers();
    for (const char* marker : {"AddNewCustomer", "UPDATE Customer SET CustName", "Insert INTO MobilePhone",
                               "DELETE FROM MobilePhone"}) {
        FailStatementsWith(marker);
        const auto outcome = registration.Register({"김하늘", "010-2222-3333", "sky", "pw", "pw"});
        EXPECT_FALSE(outcome.registered) << marker;
        EXPECT_EQ(outcome.notice, CustomerRegistration::FailedNotice()) << marker;
        EXPECT_EQ(Customers(), before) << marker;
        EXPECT_EQ(world->Count("FROM MobilePhone WHERE MobileNo = '01022223333'"), 0) << marker;
    }
    const UserNotice failed = CustomerRegistration::FailedNotice();
    EXPECT_EQ(failed.level, UserNotice::Level::Caution);
    EXPECT_EQ(failed.mainInstruction, "고객등록 실패");
    EXPECT_EQ(failed.content, "신규고객으로 등록하는데 실패하였습니다.");
    EXPECT_EQ(login.custId, "0");
}

// When the commission procedure of the second transaction fails, the customer from the committed
// first transaction remains, but without the identifier "sky", without a link row and without a
// sign-in.
TEST_P(RegistrationTest, SecondTransactionRollsBackAndKeepsTheCustomer) {
    CustomerRegistration registration = Registration();
    const int before = Customers();
    FailStatementsWith("MINI_AddCustomerCommission");
    const auto outcome = registration.Register({"김하늘", "010-2222-3333", "sky", "pw", "pw"});
    EXPECT_FALSE(outcome.registered);
    EXPECT_EQ(outcome.notice, CustomerRegistration::FailedNotice());
    EXPECT_EQ(Customers(), before + 1); // made by the first transaction
    EXPECT_EQ(world->Count("FROM Customer WHERE MiniID = 'sky'"), 0);
    EXPECT_EQ(world->Count("FROM CCM_CustLink WHERE CCustID = " + outcome.custId), 0);
    EXPECT_EQ(login.custId, "0");
}

TEST_P(RegistrationTest, AFailedCommitIsAFailedRegistration) {
    // The world is shared across both iterations, so the Customer count is read again inside the
    // loop.
    for (int failing : {1, 2}) { // the commit of the first or of the second transaction
        SCOPED_TRACE(failing);
        CustomerRegistration registration = Registration();
        const int before = Customers();
        int commits = 0;
        // The counter is captured by reference and counts the commits of this Register call; only
        // the commit numbered `failing` reports failure. With failing = 1 nothing is kept (before
        // + 0); with failing = 2 the first commit has gone through (before + 1).
        world->sessions->CommonSession().SetCommitFault([&] { return ++commits == failing; });
        const auto outcome = registration.Register({"김하늘", "010-2222-3333", "sky", "pw", "pw"});
        // Cleared at once, so the fault cannot reach the next iteration's registration.
        world->sessions->CommonSession().SetCommitFault(nullptr);
        EXPECT_FALSE(outcome.registered);
        EXPECT_EQ(outcome.notice, CustomerRegistration::FailedNotice());
        EXPECT_EQ(Customers(), before + failing - 1);
        EXPECT_EQ(world->Count("FROM Customer WHERE MiniID = 'sky'"), 0);
        EXPECT_EQ(login.custId, "0");
    }
}

// Names each instance after its engine through EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, RegistrationTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
