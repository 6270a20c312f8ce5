// Customers of order sides: finding, creating, loading and keeping their phones, on every available engine.
#include "OrderWorld.h"

#include "CustomerLookup.h"
#include "DBRecordSet.h"
#include "PhoneText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Parameterised over TestEngine; each test gets a fresh OrderWorld and a CustomerLookup on its
// common session.
class CustomerLookupTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<OrderWorld>(GetParam());
        // Customer 10 is private with a mobile and two fixed lines; 20 is a company member of company 7,
        // which holds a number of its own; 30 has a name full of characters that mean something to SQL.
        w->db->Exec(
            Catalog::KCommon,
            "INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (1, '가람그룹'); "
            "INSERT INTO Company (SID, CompName, CmpGrpID) VALUES (7, '가람상사', 1); "
            "INSERT INTO Customer (CustID, CustName, CompanySID, QuickDiscountLevel, QDiscountRate, "
            "KDiscountRate, BDiscountRate) VALUES (10, '김민준', 0, 3, 5, 6, 7), "
            "(20, '이서연', 7, 0, 0, 0, 0), (30, 'O''Brien\\%_;--', 0, 0, 0, 0, 0); "
            "INSERT INTO MobilePhone (CustSID, MobileNo) VALUES (10, '01012345678'), (20, '01022223333'); "
            "INSERT INTO PublicPhone (CustSID, CmpSID, PhoneNo, LastReferenceTime) VALUES "
            "(10, 0, '0212345678', '2026-01-01 10:00:00'), (10, 0, '0311112222', '2026-06-01 10:00:00'), "
            "(0, 7, '0255556666', '2026-03-01 10:00:00'), (20, 0, '0299998888', '2026-03-01 10:00:00'); "
            "INSERT INTO CMP_User (CompanyID, CustomerID, LoginID, PWSalt, PWHash) VALUES "
            "(7, 20, 'seoyeon', 's', 'h')");
        lookup = std::make_unique<CustomerLookup>(Common(), w->clock);
    }

    DBSession& Common() { return w->sessions->CommonSession(); }
    int Customers() { return w->Count(Catalog::KCommon, "FROM Customer"); }
    int Count(const std::string& fromWhere) { return w->Count(Catalog::KCommon, fromWhere); }
    // Keeps the row order, so comparing with Ids checks both which customers were found and the
    // order they come in.
    static std::vector<int32_t> IdsOf(const std::vector<CustomerListRow>& rows) {
        std::vector<int32_t> ids;
        for (const CustomerListRow& r : rows) {
            ids.push_back(r.CustID);
        }
        return ids;
    }

    std::unique_ptr<OrderWorld> w;
    std::unique_ptr<CustomerLookup> lookup;
};

using Ids = std::vector<int32_t>;

TEST_P(CustomerLookupTest, SaveFindsTheCustomerOfNameAndPhoneOrMakesOneWithWhatWasTyped) {
    // Found by the mobile typed with dashes; the reload brings the customer's own data.
    OrderParty side;
    // The typed name has spaces around it and the mobile has dashes; both are normalised before
    // the look-up, so customer 10 is found rather than made.
    ASSERT_TRUE(lookup->SaveSideCustomer(side, {" 김민준 ", "010-1234-5678", ""}));
    EXPECT_EQ(side.custId, "10");
    EXPECT_EQ(side.mobilePhone, "01012345678");
    EXPECT_EQ(side.publicPhone, "0311112222"); // the latest referenced fixed line
    EXPECT_EQ(side.discount.quickDiscountLevel, 3);
    EXPECT_EQ(side.discount.bDiscountRate, 7);
    // Still the three seeded customers: finding someone adds nobody.
    EXPECT_EQ(Customers(), 3);

    // Unknown name and phone: a new customer that holds the typed name and both phones.
    OrderParty fresh;
    ASSERT_TRUE(lookup->SaveSideCustomer(fresh, {"박지호", "010-7777-8888", "02-444-5555"}));
    EXPECT_EQ(Customers(), 4);
    EXPECT_NE(fresh.custId, "0");
    EXPECT_EQ(fresh.name, "박지호");
    EXPECT_EQ(fresh.mobilePhone, "01077778888");
    EXPECT_EQ(fresh.publicPhone, "024445555");
    // The same person again is found, not made twice; by the fixed line alone too.
    OrderParty again;
    // The mobile is blank and the fixed line is typed without dashes; the same customer is found
    // through the line stored for it by the previous save.
    ASSERT_TRUE(lookup->SaveSideCustomer(again, {"박지호", "", "024445555"}));
    EXPECT_EQ(again.custId, fresh.custId);
    EXPECT_EQ(Customers(), 4);

    // A side with a customer ID is not looked up again.
    OrderParty known;
    known.custId = "555";
    std::vector<std::string> sent;
    // The hook records each statement the session is asked to run; an empty record after the call
    // shows that a side whose custId is already set is accepted without any statement, even with
    // every typed field blank.
    Common().SetStatementFault([&sent](std::string_view sql) {
        sent.emplace_back(sql);
        return false;
    });
    EXPECT_TRUE(lookup->SaveSideCustomer(known, {"", "", ""}));
    EXPECT_TRUE(sent.empty());
}

TEST_P(CustomerLookupTest, SaveRefusesAMissingNameOrPhoneAndMakesNobody) {
    // Refused entries: no name, no phone, a seven-digit number, a mobile with a NUL inside, and a
    // 101-character name; each must leave custId at "0" and create no customer.
    const SideEntry bad[] = {
        {"", "010-1234-5678", ""},
        {"박지호", "", ""},
        {"박지호", "0212345", "0212345"}, // seven characters: neither kind
        {"박지호",
         std::string("0101234\0"
                     "5678",
                     12),
         ""},
        {std::string(101, 'x'), "01099998888", ""},
    };
    for (const SideEntry& entry : bad) {
        OrderParty side;
        EXPECT_FALSE(lookup->SaveSideCustomer(side, entry)) << entry.name << "/" << entry.mobile;
        EXPECT_EQ(side.custId, "0");
    }
    EXPECT_EQ(Customers(), 3);
}

TEST_P(CustomerLookupTest, LoadingACompanyMemberGivesTheCompanyAndItsNumber) {
    OrderParty side;
    ASSERT_TRUE(lookup->LoadSideFromCustomer(side, 20));
    EXPECT_EQ(side.name, "이서연");
    EXPECT_EQ(side.companyId, "7");
    EXPECT_EQ(side.companyName, "가람상사");
    // The member's side shows the company's number, not the line stored for customer 20
    // personally.
    EXPECT_EQ(side.publicPhone, "0255556666");

    OrderParty unknown;
    unknown.name = "그대로";
    // An unknown customer id returns false and leaves the side as it was, so a failed load cannot
    // blank what the caller had.
    EXPECT_FALSE(lookup->LoadSideFromCustomer(unknown, 999));
    EXPECT_EQ(unknown.name, "그대로");

    OrderParty member;
    // Company 7's member is found through CMP_User, giving customer 20; the department name is
    // stored trimmed.
    ASSERT_TRUE(lookup->TakeCompanyMember(member, 7, 71, " 영업팀 ", 0, "본사"));
    EXPECT_EQ(member.custId, "20");
    EXPECT_EQ(member.departId, 71);
    EXPECT_EQ(member.departName, "영업팀");
    EXPECT_EQ(member.sectionName, "본사");
    // Company 8 has no CMP_User row, so there is no member to take.
    EXPECT_FALSE(lookup->TakeCompanyMember(member, 8, 0, "", 0, ""));
}

TEST_P(CustomerLookupTest, TakingPhones) {
    // A fixed line the company held moves to the customer and leaves the company.
    ASSERT_TRUE(lookup->TakeFixedLine(10, "02-5555-6666"));
    // Exactly one row: the line changed owner rather than being copied, and it now belongs to
    // customer 10 with CmpSID 0.
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0255556666' AND CustSID = 10 AND CmpSID = 0"), 1);
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0255556666' AND LastReferenceTime = "
                    "'2026-12-07 09:00:00'"),
              1);
    // A blank number is accepted as nothing to do rather than refused.
    ASSERT_TRUE(lookup->TakeFixedLine(10, "  ")); // nothing to take
    ASSERT_TRUE(lookup->TakeFixedLine(10, "0507-000-1111"));
    // Four lines for customer 10: the two seeded ones, the one taken from company 7 and the new
    // 05070001111.
    EXPECT_EQ(Count("FROM PublicPhone WHERE CustSID = 10"), 4);

    // A mobile number moves from its holder; afterwards the customer has exactly one.
    ASSERT_TRUE(lookup->TakeMobile(10, "010-2222-3333"));
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 10"), 1);
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 10 AND MobileNo = '01022223333'"), 1);
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 20"), 0);
    EXPECT_FALSE(lookup->TakeMobile(10, "02-123-4567")); // not a mobile number
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 10 AND MobileNo = '01022223333'"), 1);
}

TEST_P(CustomerLookupTest, CopyingChangedFieldsIntoAKnownSideKeepsTheCustomerUpToDate) {
    OrderParty side;
    ASSERT_TRUE(lookup->LoadSideFromCustomer(side, 10));
    // The side already has custId 10, so the changed name and mobile are written to that customer;
    // the new mobile replaces the old one rather than being added beside it.
    ASSERT_TRUE(lookup->KeepSideUpToDate(side, {"김민준2", "010-3333-4444", "0311112222"}));
    EXPECT_EQ(Count("FROM Customer WHERE CustID = 10 AND CustName = '김민준2'"), 1);
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 10 AND MobileNo = '01033334444'"), 1);
    EXPECT_EQ(Count("FROM MobilePhone WHERE CustSID = 10"), 1);
    EXPECT_EQ(side.mobilePhone, "01033334444");

    // A company side keeps the company's number with the company.
    OrderParty member;
    ASSERT_TRUE(lookup->LoadSideFromCustomer(member, 20));
    // For a company member the typed fixed line is stored with company 7 (CustSID 0), and the side
    // shows it.
    ASSERT_TRUE(lookup->KeepSideUpToDate(member, {"이서연", "01022223333", "02-7777-0000"}));
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0277770000' AND CmpSID = 7 AND CustSID = 0"), 1);
    EXPECT_EQ(member.publicPhone, "0277770000");
}

TEST_P(CustomerLookupTest, ListsByPhoneAndByNameMatchTheTextLiterally) {
    std::vector<CustomerListRow> rows;
    ASSERT_TRUE(lookup->FindByPhone("010-1234-5678", rows));
    ASSERT_EQ(IdsOf(rows), Ids{10});
    EXPECT_EQ(rows[0].CustName, "김민준");
    EXPECT_EQ(rows[0].MobileNo, "01012345678");
    // The fixed line listed is the most recently referenced of customer 10's two lines.
    EXPECT_EQ(rows[0].PhoneNo, "0311112222");
    ASSERT_TRUE(lookup->FindByPhone("0299998888", rows));
    EXPECT_EQ(IdsOf(rows), Ids{20});
    EXPECT_EQ(rows[0].CompName, "가람상사");

    struct Case {
        std::string name;
        Ids ids;
    };
    // Names are trimmed and matched as literal text, without regard to case: '%', '_' and a
    // backslash find only customer 30, whose name contains them, a quoted condition finds nobody,
    // and an empty name finds nobody.
    const Case cases[] = {
        {"김", {10}},  {" 이서 ", {20}},  {"O'Brien", {30}}, {"\\", {30}},     {"%", {30}}, {"_", {30}},
        {";--", {30}}, {"' OR ''='", {}}, {"o'brien", {30}}, {"없는이름", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(lookup->FindByName(c.name, rows)) << c.name;
        EXPECT_EQ(IdsOf(rows), c.ids) << c.name;
    }
    // Quotes, a statement and wildcard characters in a phone find nothing and run nothing;
    // MobilePhone still holds its two seeded rows.
    for (const char* phone : {"0'1", "010'; DELETE FROM MobilePhone; --", "%", "_"}) {
        ASSERT_TRUE(lookup->FindByPhone(phone, rows)) << phone;
        EXPECT_TRUE(rows.empty()) << phone;
    }
    EXPECT_EQ(Count("FROM MobilePhone"), 2);
    // Seven bytes are two three-byte Hangul characters around a NUL; a name with a NUL is refused
    // with false, as is a 101-digit phone, and rows is left empty.
    EXPECT_FALSE(lookup->FindByName(std::string("김\0김", 7), rows));
    EXPECT_FALSE(lookup->FindByPhone(std::string(101, '1'), rows));
    EXPECT_TRUE(rows.empty());
}

TEST_P(CustomerLookupTest, NewCustomerOfTheFinderHoldsWhatWasTyped) {
    // The finder's create path returns the new id, with 0 meaning nothing was made; the customer
    // must then be found by the normalised mobile.
    const int32_t id = lookup->CreateCustomer({"최하은", "010-5555-0001", ""});
    ASSERT_NE(id, 0);
    std::vector<CustomerListRow> rows;
    ASSERT_TRUE(lookup->FindByPhone("01055550001", rows));
    ASSERT_EQ(IdsOf(rows), Ids{id});
    EXPECT_EQ(rows[0].CustName, "최하은");
}

TEST_P(CustomerLookupTest, ANewCustomerLeavesNumbersHeldByOthersWhereTheyAre) {
    // 홍길동 typed with company 7's main number, 다른이 with customer 10's mobile and a free fixed line.
    OrderParty hong;
    // The typed fixed line belongs to company 7; the new customer is still made, but the number
    // stays with the company.
    ASSERT_TRUE(lookup->SaveSideCustomer(hong, {"홍길동", "", "02-5555-6666"}));
    EXPECT_NE(hong.custId, "0");
    EXPECT_EQ(hong.publicPhone, "0255556666"); // the order still records the number typed
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0255556666' AND CmpSID = 7 AND CustSID = 0"), 1);

    OrderParty other;
    ASSERT_TRUE(lookup->SaveSideCustomer(other, {"다른이", "010-1234-5678", "02-8888-1111"}));
    EXPECT_NE(other.custId, "0");
    EXPECT_EQ(other.mobilePhone, "01012345678");
    // The mobile typed for the new customer stays with customer 10, while the unheld fixed line is
    // given to the new customer.
    EXPECT_EQ(Count("FROM MobilePhone WHERE MobileNo = '01012345678' AND CustSID = 10"), 1);
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0288881111' AND CustSID = " + other.custId), 1);
    // Five customers: the three seeded plus the two new ones.
    EXPECT_EQ(Customers(), 5);
    // The finder's new customer leaves them too.
    const int32_t id = lookup->CreateCustomer({"셋째", "010-2222-3333", "02-9999-8888"});
    ASSERT_NE(id, 0);
    EXPECT_EQ(Count("FROM MobilePhone WHERE MobileNo = '01022223333' AND CustSID = 20"), 1);
    EXPECT_EQ(Count("FROM PublicPhone WHERE PhoneNo = '0299998888' AND CustSID = 20"), 1);
}

// Eight submissions at once for the same new person, each on connections of its own.
TEST_P(CustomerLookupTest, ConcurrentSavesOfOneNewPersonMakeOneCustomer) {
    constexpr int kThreads = 8;
    std::vector<std::string> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread opens its own connection and its own CustomerLookup; a thread that cannot
        // connect leaves its id empty, which the checks below then report.
        threads.emplace_back([&, t] {
            auto common = w->db->Factory().OpenPrivate(Catalog::KCommon);
            if (!common) {
                return;
            }
            CustomerLookup own(*common, w->clock);
            OrderParty side;
            if (own.SaveSideCustomer(side, {"같은이", "010-4000-0001", ""})) {
                // Each thread writes only its own element, and the vector is read only after every
                // join.
                ids[t] = side.custId;
            }
        });
    }
    for (std::thread& th : threads) {
        th.join();
    }
    // One customer and one mobile row despite eight simultaneous saves, and every thread got that
    // customer's id.
    EXPECT_EQ(Count("FROM Customer WHERE CustName = '같은이'"), 1);
    EXPECT_EQ(Count("FROM MobilePhone WHERE MobileNo = '01040000001'"), 1);
    for (const std::string& id : ids) {
        EXPECT_EQ(id, ids[0]);
    }
    EXPECT_NE(ids[0], "");
    EXPECT_EQ(Count("FROM MobilePhone WHERE MobileNo = '01040000001' AND CustSID = " + ids[0]), 1);
}

TEST(PhoneTextTest, MobileAndFixedLineRules) {
    struct Case {
        const char* typed;
        const char* normalised;
        bool mobile, fixed;
    };
    // NormalisePhone trims and drops dashes but keeps inner spaces and other characters; in these
    // cases 010 and 070 numbers of 10 or 11 digits are mobile, a 12-digit 010 number and the
    // eight-digit 02 number are fixed lines, and seven digits are neither.
    const Case cases[] = {
        {"010-1234-5678", "01012345678", true, false},
        {"010-1234-567", "0101234567", true, false},
        {" 070-1234-5678 ", "07012345678", true, false},
        {"02-123-456", "02123456", false, true},
        {"0212345", "0212345", false, false},
        {"010-1234-56789", "010123456789", false, true},
        // Digits only: anything else is neither kind.
        {"'; DROP TABLE Customer; --", "'; DROP TABLE Customer;", false, false},
        {"010-1234-567x", "0101234567x", false, false},
        {"02 123 4567", "02 123 4567", false, false},
    };
    for (const Case& c : cases) {
        const std::string n = NormalisePhone(c.typed);
        EXPECT_EQ(n, c.normalised);
        EXPECT_EQ(IsMobileNumber(n), c.mobile) << c.typed;
        EXPECT_EQ(IsFixedLineNumber(n), c.fixed) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomerLookupTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
