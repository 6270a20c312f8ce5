/*
 * Tests CompanyInfoService and the company statements and lists around it against the CompanyWorld
 * data, once per available engine. Each test gets a fresh world, a CompanyRecordCache over its
 * shared sessions, and a service wired to the world's clock, that cache and a MockCompanyPrompt.
 * The prompt's answers queue drives the service's yes/no questions, and its said list records
 * every message, so tests check the wording as well as the outcome. Results are read back through
 * Refresh or by counting rows on the common catalog.
 */
#include "CompanyInfoService.h"
#include "CompanyLists.h"
#include "CompanyRecord.h"
#include "CompanyStatements.h"
#include "CompanyText.h"
#include "CompanyWorld.h"
#include "ICMiniCompanyGroup.h"
#include "MockCompanyPrompt.h"

#include <gtest/gtest.h>

namespace {

using Answer = IFCompanyPrompt::Answer;
using W = CompanyWorld;

class CompanyInfoTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // The cache needs the world's sessions and the service needs both, so they are built in this
    // order.
    void SetUp() override {
        world = std::make_unique<CompanyWorld>(GetParam());
        companies = std::make_unique<CompanyRecordCache>(*world->sessions);
        service = std::make_unique<CompanyInfoService>(*world->sessions, world->clock, *companies, prompt);
    }
    // The shared common-catalog session, for tests that call CompanyStatements or CompanyLists
    // directly.
    DBSession& Common() { return world->sessions->CommonSession(); }

    std::unique_ptr<CompanyWorld> world;
    std::unique_ptr<CompanyRecordCache> companies;
    MockCompanyPrompt prompt;
    // Members are destroyed in reverse order, so the service goes before the prompt, cache and
    // world it was given.
    std::unique_ptr<CompanyInfoService> service;
};

TEST_P(CompanyInfoTest, MovingIntoACompanyAndLeavingIt) {
    // A private customer reads successfully but has company 0, a placeholder name, no permit
    // number and no phones.
    CompanyInfoService::State state = service->Refresh(W::kPrivateCust);
    EXPECT_TRUE(state.read);
    EXPECT_EQ(state.companyId, 0);
    EXPECT_EQ(state.companyName, "없음");
    EXPECT_EQ(state.permitNo, "");
    EXPECT_TRUE(state.phones.empty());

    // No to the question changes nothing.
    const CompanySearchRow target{W::kOtherCompany, "가온물산", "220-81-12345"};
    // One queued answer is used per question; the second MoveTo below finds the queue empty and is
    // still expected to succeed.
    prompt.answers = {Answer::No};
    EXPECT_FALSE(service->MoveTo(W::kPrivateCust, target));
    EXPECT_EQ(service->Refresh(W::kPrivateCust).companyId, 0);

    EXPECT_TRUE(service->MoveTo(W::kPrivateCust, target));
    state = service->Refresh(W::kPrivateCust);
    EXPECT_EQ(state.companyId, W::kOtherCompany);
    EXPECT_EQ(state.companyName, "가온물산");
    EXPECT_EQ(state.permitNo, "220-81-12345");

    EXPECT_TRUE(service->Leave(W::kPrivateCust));
    state = service->Refresh(W::kPrivateCust);
    EXPECT_EQ(state.companyName, "없음");
    EXPECT_EQ(state.permitNo, "");
    // Each question is recorded with a "? " prefix: the refused and the accepted move, then the
    // leave.
    EXPECT_EQ(prompt.said,
              (std::vector<std::string>{"? 가온물산로 변경하시겠습니까?", "? 가온물산로 변경하시겠습니까?",
                                        "? 현재 기업에서 탈퇴하시겠습니까?"}));

    // A member who leaves loses his company sign-in; a failing move (unknown company) changes nothing.
    EXPECT_TRUE(service->Leave(W::kMemberCust));
    // 6101 is the member of 5001 with sign-in 7001; after leaving, that sign-in no longer appears
    // in the valid-user view.
    EXPECT_EQ(world->Count("FROM V_CMP_UserValidList WHERE CustomerID = 6101"), 0);
    // 4999 exists nowhere in the world data, so the move fails and the customer stays without a
    // company.
    EXPECT_FALSE(service->MoveTo(W::kPrivateCust, {4999, "없는회사", ""}));
    EXPECT_EQ(service->Refresh(W::kPrivateCust).companyId, 0);
}

TEST_P(CompanyInfoTest, PhoneBookAcceptsOnlyFixedLineNumbers) {
    struct Case {
        std::string typed;
        bool accepted;
        std::string stored;
    };
    // The table shows the rule. Spaces and hyphens are stripped, and mobile-like numbers (10 or 11
    // digits, e.g. 010..., 070...) are refused. Fewer than 8 digits ("123-4567" has 7) is refused,
    // and any character that is not a digit, space or hyphen, such as a quote, ';' or a full-width
    // digit, is refused. The 13-digit and 200-digit cases pass because only 10 or 11 digits count
    // as mobile-like.
    const Case cases[] = {
        {"010-1234-5678", false, ""},
        {"0701234567", false, ""},
        {"02-123-4567", true, "021234567"},
        {" 1588-1234 ", true, "15881234"},
        {"0101234567890", true, "0101234567890"}, // not 10 or 11 digits: not mobile-like
        {"123-4567", false, ""},                  // 7 digits
        {"   ", false, ""},
        {"02'123--4567", false, ""},
        {"02-123-4567; DROP", false, ""},
        {"0２-123-4567", false, ""}, // a full-width digit
        {std::string(200, '5'), true, std::string(200, '5')},
    };
    // An accepted number shows no message and stores one row in its normalised form. A refused one
    // shows exactly the single info message (prefix "i ") and stores nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt.said.clear();
        EXPECT_EQ(service->AddPhone(W::kCompany, c.typed), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(prompt.said.empty());
            EXPECT_EQ(world->Count("FROM PublicPhone WHERE CmpSID = 5001 AND PhoneNo = '" + c.stored + "'"),
                      1);
        } else {
            EXPECT_EQ(prompt.said, (std::vector<std::string>{"i 일반(휴대가아닌)전화번호를 입력해주세요."}));
        }
    }
    // The world holds 3 phone rows and four cases are accepted, so 3 + 4; refused cases add none.
    EXPECT_EQ(world->Count("FROM PublicPhone"), 3 + 4);
    // The rule itself, without the database.
    EXPECT_EQ(NormalisePublicPhone(" 02-123-4567 "), "021234567");
    EXPECT_FALSE(IsAcceptablePublicPhone("01012345678"));
    // 8 digits is the shortest length the case table accepts.
    EXPECT_TRUE(IsAcceptablePublicPhone("12345678"));
}

TEST_P(CompanyInfoTest, NumberOfACustomerMovesToTheCompanyAndRemovalFreesIt) {
    // A fixed clock stamps the addition with a known time, newer than every seeded reference time
    // (the latest is 2026-03-01).
    world->clock.Set(CvOldDateTime(2026, 12, 1, 8, 30, 0));
    // "031-123-4567" normalises to 0311234567, which is row 9101 of private customer 6002. The
    // count and owner checks show that row moved to company 5001 with CustSID 0, not a second row.
    ASSERT_TRUE(service->AddPhone(W::kCompany, "031-123-4567"));
    EXPECT_EQ(world->Count("FROM PublicPhone WHERE PhoneNo = '0311234567'"), 1);
    EXPECT_EQ(world->Int("SELECT CmpSID FROM PublicPhone WHERE SID = 9101", "CmpSID"), W::kCompany);
    EXPECT_EQ(world->Int("SELECT CustSID FROM PublicPhone WHERE SID = 9101", "CustSID"), 0);
    std::string latest;
    {
        DbUnitOfWork unit(Common(), false);
        ASSERT_TRUE(CompanyStatements::LatestPublicPhone(Common(), W::kCompany, latest));
    }
    // Row 9101 now carries the clock's 2026-12-01 time, newer than 9103's 2026-03-01, so it is the
    // latest.
    EXPECT_EQ(latest, "0311234567"); // the newest reference time

    // Adding the company's own number again keeps one row.
    ASSERT_TRUE(service->AddPhone(W::kCompany, "02-1234-5678"));
    EXPECT_EQ(world->Count("FROM PublicPhone WHERE PhoneNo = '0212345678'"), 1);

    // The member customer of 5001 sees the company's book, which is now 9101, 9102 and 9103.
    CompanyInfoService::State state = service->Refresh(W::kMemberCust);
    ASSERT_EQ(state.phones.size(), 3u);
    const PublicPhoneRow seoul = *std::find_if(state.phones.begin(), state.phones.end(),
                                               [](const PublicPhoneRow& r) { return r.sid == 9102; });
    // The first RemovePhone meets No and fails; the second finds the queue empty and removes. The
    // question shows the number with hyphens although it is stored as digits.
    prompt.answers = {Answer::No};
    EXPECT_FALSE(service->RemovePhone(seoul));
    EXPECT_TRUE(service->RemovePhone(seoul));
    EXPECT_EQ(prompt.said.back(), "? 정말 02-1234-5678 를 삭제하시겠습니까?");
    EXPECT_EQ(service->Refresh(W::kMemberCust).phones.size(), 2u);
    // Removal detaches the row by clearing both owners rather than deleting it.
    EXPECT_EQ(world->Count("FROM PublicPhone WHERE SID = 9102 AND CmpSID = 0 AND CustSID = 0"), 1);
}

TEST_P(CompanyInfoTest, SearchMatchesNameOrRegistrationNumber) {
    // The keys are sorted, so the order the search returns them in does not matter.
    const auto ids = [&](const std::string& text) {
        std::vector<CompanySearchRow> rows;
        EXPECT_TRUE(service->Search(text, rows));
        std::vector<int32_t> out;
        for (const CompanySearchRow& row : rows) {
            out.push_back(row.sid);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    // This character occurs only in 5001's name.
    EXPECT_EQ(ids("상"), (std::vector<int32_t>{5001}));
    // Surrounding spaces are trimmed; "220-81" is part of 5002's permit number.
    EXPECT_EQ(ids(" 220-81 "), (std::vector<int32_t>{5002}));
    // "2" occurs in the permit numbers of 5001 and 5002; 5003 has an empty permit and no "2" in
    // its name.
    EXPECT_EQ(ids("2"), (std::vector<int32_t>{5001, 5002}));
    // Empty text lists every company, including 5003 of the other group.
    EXPECT_EQ(ids(""), (std::vector<int32_t>{5001, 5002, 5003}));
    // These texts hold quote characters and match no name or permit number, so they find nothing.
    EXPECT_TRUE(ids("O'Brien").empty());
    EXPECT_TRUE(ids("x' OR '1'='1").empty());
}

TEST_P(CompanyInfoTest, CompanyStatementsForOtherParts) {
    DbUnitOfWork unit(Common(), false);
    std::vector<int32_t> users;
    ASSERT_TRUE(CompanyStatements::ValidUsers(Common(), W::kCompany, users));
    EXPECT_EQ(users, std::vector<int32_t>{W::kMemberCust});
    std::string permit;
    ASSERT_TRUE(CompanyStatements::PermitNo(Common(), W::kCompany, permit));
    EXPECT_EQ(permit, "123-45-67890");
    // An unknown company still succeeds and yields an empty permit number.
    ASSERT_TRUE(CompanyStatements::PermitNo(Common(), 4999, permit));
    EXPECT_EQ(permit, "");
    // The "x" proves the output is overwritten with "" when 5003 has no phones.
    std::string latest = "x";
    ASSERT_TRUE(CompanyStatements::LatestPublicPhone(Common(), 5003, latest));
    EXPECT_EQ(latest, "");
}

TEST_P(CompanyInfoTest, SharedListsCarryTheirAllEntries) {
    ICMiniCompanyGroup group;
    {
        DbUnitOfWork unit(Common(), false);
        // The group is loaded inside a unit of work that ends before the lists are built from it.
        ASSERT_TRUE(group.Load(Common(), W::kGroup));
    }
    const ListEntry own{W::kCompany, "한빛상사"};
    // With the all flag a key-0 entry leads. The group's companies follow, ordered by name as 5002
    // before 5001 shows, and 5003 of group 52 is left out.
    EXPECT_EQ(CompanyLists::Companies(group, own, true),
              (std::vector<ListEntry>{{0, "기업전체"}, {5002, "가온물산"}, {5001, "한빛상사"}}));
    EXPECT_EQ(CompanyLists::Companies(group, own, false),
              (std::vector<ListEntry>{{5002, "가온물산"}, {5001, "한빛상사"}}));
    // With no group loaded only the caller's own company is listed; an empty own entry with the
    // all flag leaves just the key-0 entry.
    const ICMiniCompanyGroup noGroup;
    EXPECT_EQ(CompanyLists::Companies(noGroup, own, false), std::vector<ListEntry>{own});
    EXPECT_EQ(CompanyLists::Companies(noGroup, {}, true), (std::vector<ListEntry>{{0, "기업전체"}}));

    std::vector<ListEntry> list;
    // Removed department 8003 is left out, and the names again come in name order rather than key
    // order.
    ASSERT_TRUE(CompanyLists::Departments(Common(), W::kCompany, true, list));
    EXPECT_EQ(list, (std::vector<ListEntry>{{0, "부서전체"}, {8002, "영업팀"}, {8001, "총무팀"}}));
    ASSERT_TRUE(CompanyLists::Departments(Common(), W::kCompany, false, list));
    EXPECT_EQ(list.size(), 2u);
    ASSERT_TRUE(CompanyLists::Sections(Common(), W::kGeneralAffairs, true, list));
    EXPECT_EQ(list, (std::vector<ListEntry>{{0, "위치전체"}, {8501, "본관"}}));
    // Parent 0 yields only the key-0 entry.
    ASSERT_TRUE(CompanyLists::Sections(Common(), 0, true, list));
    EXPECT_EQ(list, (std::vector<ListEntry>{{0, "위치전체"}}));

    // Inside a unit the caller holds, and when the session cannot be used.
    {
        // The lists also work when the caller already holds a unit of work on the same session.
        DbUnitOfWork unit(Common(), false);
        ASSERT_TRUE(CompanyLists::Sections(Common(), W::kGeneralAffairs, false, list));
        EXPECT_EQ(list.size(), 1u);
    }
    // After the shared sessions are closed the query fails, yet the list still holds the key-0
    // entry, so it was reset and started before querying.
    world->sessions->Close();
    EXPECT_FALSE(CompanyLists::Departments(Common(), W::kCompany, true, list));
    EXPECT_EQ(list, (std::vector<ListEntry>{{0, "부서전체"}}));
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyInfoTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
