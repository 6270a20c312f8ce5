/*
 * Checks the point rules one function at a time, each against hand-worked numbers: member points
 * from four category costs and two rate tables, cut to 32 bits after 96-bit arithmetic; the level
 * summary and per-level grids built from a list of referral links; the payout form checks and the
 * request record built from the form; the history query text for each state filter; and which
 * request states may be cancelled. Each test builds its own input, so they share no state and may
 * run in any order.
 */
#include "PayRequest.h"
#include "PointFormula.h"
#include "PointSummary.h"
#include "SqlQuote.h"

#include <gtest/gtest.h>

namespace {

// Builds costs for the four categories, in category order 1 to 4, so case tables can give them
// inline.
MemberCosts Costs(int64_t c1, int64_t c2, int64_t c3, int64_t c4) {
    MemberCosts m;
    m.cost = {CInt96(c1), CInt96(c2), CInt96(c3), CInt96(c4)};
    return m;
}

TEST(PointFormula, WorkedExamples) {
    // Own rate 1.5 % on category 1: 123,456 x 150 / 10000, truncated.
    EXPECT_EQ(MemberPoints(0, Costs(123456, 0, 0, 0), {{1, 1.5}}, {}), 1851);
    // A level-3 member with 10,000 / 0 / 5,000 / 0 at 2 %: 15,000 x 200 / 10000.
    EXPECT_EQ(MemberPoints(3, Costs(10000, 0, 5000, 0), {}, {{3, 2.0}}), 300);
}

TEST(PointFormula, RatesByLevelAndCategory) {
    const RateTable own{{1, 1.5}, {2, 1.0}, {3, 0.5}, {4, 0.3}};
    const RateTable level{{1, 2.0}, {2, 1.0}};
    // Own rates are keyed by category and used only at level 0; level rates are keyed by the
    // member's level and applied to the four costs added together.
    struct Case {
        int32_t level;
        MemberCosts costs;
        int32_t points;
    } cases[] = {
        // Level 0: each category at its own rate, each term truncated before they are added.
        {0, Costs(199, 199, 199, 199), 2 + 1 + 0 + 0},
        {0, Costs(10000, 10000, 10000, 10000), 150 + 100 + 50 + 30},
        // Levels 1 to 4: the sum at the level's rate; a missing level rate is 0.
        {1, Costs(30, 30, 30, 30), 2},
        {2, Costs(10000, 0, 0, 0), 100},
        {4, Costs(10000, 0, 0, 0), 0},
        // Any other level earns nothing, whatever the rates.
        {5, Costs(10000, 0, 0, 0), 0},
        {-1, Costs(10000, 0, 0, 0), 0},
        // Negative costs (refunds) truncate toward zero.
        {1, Costs(-149, 0, 0, 0), -2},
    };
    // Level 0 with 199 each: 199 x 150 / 10000 = 2.985 gives 2, 199 x 100 gives 1, and 50 and 30
    // both fall under 1. Refund case: -149 x 200 / 10000 = -2.98 gives -2.
    for (const Case& c : cases) {
        EXPECT_EQ(MemberPoints(c.level, c.costs, own, level), c.points) << "level " << c.level;
    }
    // The rate is multiplied by 100 and truncated: 0.339 % counts as 33.
    EXPECT_EQ(MemberPoints(1, Costs(10000, 0, 0, 0), {}, {{1, 0.339}}), 33);
    // A category or level that is not in the table has a rate of zero.
    EXPECT_EQ(RateOf({{1, 1.5}}, 2), 0.0);
}

TEST(PointFormula, WorksIn96BitsAndKeepsTheLow32) {
    // 10^17 x 150 overflows 64 bits; the quotient 1.5 x 10^15 is then cut to its low 32 bits.
    CInt96 big;
    ASSERT_TRUE(CInt96::FromText("100000000000000000", big));
    MemberCosts m;
    m.cost[0] = big;
    const int64_t exact = 1500000000000000LL;
    // Casting through uint32_t keeps only the low 32 bits and then reads them as signed, which is
    // the result the formula is expected to return.
    EXPECT_EQ(MemberPoints(0, m, {{1, 1.5}}, {}), static_cast<int32_t>(static_cast<uint32_t>(exact)));
    // Just past the 32-bit range wraps to the negative side.
    EXPECT_EQ(TruncateTo32(CInt96(int64_t{0x80000000})), INT32_MIN);
    // -1 has all of its low bits set, so it keeps its value.
    EXPECT_EQ(TruncateTo32(CInt96(-1)), -1);
}

// Each link carries its depth below the customer, parent and child IDs, and the child's own
// delivery count and points; the customer is the level-0 link to itself, and child n registers on
// 2025-03-n.
std::vector<ReferralLink> Tree() {
    // 1 (customer) - 2 - 4 - 6 - 7
    //              \ 3 - 5
    auto link = [](int32_t level, int32_t parent, int32_t child, int32_t deliveries, int32_t points) {
        ReferralLink l;
        l.Level = level;
        l.PCustID = parent;
        l.CCustID = child;
        l.CCustName = "m" + std::to_string(child);
        l.CMiniID = "id" + std::to_string(child);
        l.CRegistDate = CvOldDateTime(2025, 3, child, 10, 0, 0);
        l.deliveryCount = deliveries;
        l.points = points;
        return l;
    };
    return {link(0, 1, 1, 3, 500), link(1, 1, 2, 1, 10), link(1, 1, 3, 0, 0), link(2, 2, 4, 2, 20),
            link(2, 3, 5, 4, -90), link(3, 4, 6, 5, 30), link(4, 6, 7, 6, 40)};
}

TEST(PointGrids, SummaryByLevelWithTotal) {
    // Expects the level-0 row under the given label, one row for each of levels 1 to 4, then the
    // total. Level 2 adds 20 and -90 to -70, shown as 0. The total adds the rows as shown, 500 +
    // 10 + 0 + 30 + 40 = 580, not the raw 510.
    const auto rows = BuildPointSummary(Tree(), "고객");
    ASSERT_EQ(rows.size(), 6u);
    struct Expected {
        const char* label;
        int64_t members, deliveries, points;
    } expected[] = {{"고객", 1, 3, 500}, {"1단계", 2, 1, 10}, {"2단계", 2, 6, 0},
                    {"3단계", 1, 5, 30}, {"4단계", 1, 6, 40}, {"*합계", 7, 21, 580}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].members, expected[i].members) << i;
        EXPECT_EQ(rows[i].deliveries, expected[i].deliveries) << i;
        // Level 2 adds to -70 points and is shown (and totalled) as 0.
        EXPECT_EQ(rows[i].points, expected[i].points) << i;
    }
}

TEST(PointGrids, LevelRowsAddEveryDepthBelow) {
    const ReferralTree tree(Tree());
    // With these arguments the rows are members 2 and 3, the two links at level 1.
    const auto level1 = tree.Rows(1, 1);
    ASSERT_EQ(level1.size(), 2u);
    EXPECT_EQ(level1[0].custId, 2);
    EXPECT_EQ(level1[0].name, "m2");
    EXPECT_EQ(level1[0].miniId, "id2");
    EXPECT_EQ(level1[0].ownDeliveries, 1);
    EXPECT_EQ(level1[0].ownPoints, 10);
    // Lower figures add every member below 2 at any depth (4, 6 and 7). The total is own plus
    // lower, 10 + 90 = 100.
    EXPECT_EQ(level1[0].lowerDeliveries, 2 + 5 + 6);
    EXPECT_EQ(level1[0].lowerPoints, 20 + 30 + 40);
    EXPECT_EQ(level1[0].totalPoints, 100);
    EXPECT_EQ(level1[0].registDate, "2025-03-02");
    EXPECT_EQ(level1[1].lowerPoints, -90);
    const LevelGridRow footer = ReferralTree::Footer(level1);
    EXPECT_EQ(footer.name, "-합계");
    EXPECT_EQ(footer.ownDeliveries, 1);
    // The footer adds the rows: 13 + 4 lower deliveries, and totals of 100 and -90 kept signed,
    // giving 10.
    EXPECT_EQ(footer.lowerDeliveries, 17);
    EXPECT_EQ(footer.totalPoints, 10);

    // Member 5 is at level 2 as well but is not returned here, since it sits under 3. Member 4's
    // lower deliveries are 5 + 6.
    const auto level2 = tree.Rows(2, 2);
    ASSERT_EQ(level2.size(), 1u);
    EXPECT_EQ(level2[0].custId, 4);
    EXPECT_EQ(level2[0].lowerDeliveries, 11);
    EXPECT_EQ(level2[0].totalPoints, 90);
    EXPECT_TRUE(tree.Rows(7, 5).empty());
}

TEST(PointGrids, LoopInTheLinksDoesNotHang) {
    auto links = Tree();
    // Member 2's link is changed so that 2 hangs under 7, forming the cycle 2, 4, 6, 7, 2.
    links[1].PCustID = 7; // 2 below 7, which is below 2
    const ReferralTree tree(links);
    // Member 3 still hangs under 1, so level 1 keeps one row; the test passes only if building and
    // walking the cycle ends.
    EXPECT_EQ(tree.Rows(1, 1).size(), 1u);
    EXPECT_EQ(tree.Rows(2, 2).size(), 1u);
}

TEST(PayoutChecks, InTheirOrder) {
    auto bank = [](std::optional<int32_t> code, const char* account, const char* holder, int64_t points) {
        PayoutForm f;
        f.method = PayMethod::Bank;
        f.bank = code;
        f.accountNo = account;
        f.accountHolder = holder;
        f.points = points;
        return f;
    };
    PayoutForm cyworld;
    cyworld.method = PayMethod::Cyworld;
    cyworld.nateId = "  ";
    cyworld.points = 0;
    PayoutForm none;
    none.points = 10;
    struct Case {
        const char* name;
        PayoutForm form;
        std::optional<std::string_view> message;
    } cases[] = {
        {"no bank", bank(std::nullopt, "1", "a", 10), PayoutText::kBankInfoMissing},
        {"blank account", bank(4, " \t", "a", 10), PayoutText::kBankInfoMissing},
        {"blank holder", bank(4, "1", " ", 0), PayoutText::kBankInfoMissing},
        {"blank Nate ID before points", cyworld, PayoutText::kNateIdMissing},
        {"zero points", bank(4, "1", "a", 0), PayoutText::kTooFewPoints},
        {"exactly held", bank(4, "1", "a", 5000), std::nullopt},
        {"one more than held", bank(4, "1", "a", 5001), PayoutText::kMoreThanHeld},
        {"beyond 32 bits", bank(4, "1", "a", int64_t{1} << 40), PayoutText::kMoreThanHeld},
        {"no method, checked last", none, PayoutText::kNoMethod},
    };
    for (const Case& c : cases) {
        // The second argument supplies the points held, here 5000; an empty result stands for
        // points that could not be read.
        EXPECT_EQ(CheckPayout(c.form, [] { return std::optional<int32_t>(5000); }), c.message) << c.name;
    }
    // Points held that cannot be read: the request is not sent.
    EXPECT_EQ(CheckPayout(bank(4, "1", "a", 1), [] { return std::optional<int32_t>(); }),
              PayoutText::kRequestFailed);
}

TEST(PayoutChecks, RecordOfEachMethod) {
    PayoutForm f;
    f.method = PayMethod::Bank;
    f.bank = 88;
    // Surrounding spaces are trimmed from the account and holder while the inner space of the name
    // stays.
    f.accountNo = " 110-234 ";
    f.accountHolder = "김 민준 ";
    f.nateId = "ignored";
    f.points = 700;
    PayRequest r = BuildPayRequest(f, 100, "고객", "top");
    EXPECT_EQ(r.payType, 0);
    EXPECT_EQ(r.bank, 88);
    EXPECT_EQ(r.accountNo, "110-234");
    EXPECT_EQ(r.accountHolder, "김 민준");
    // The Nate ID is set on the form but dropped for a bank payout.
    EXPECT_EQ(r.payLinkId, "");
    EXPECT_EQ(r.points, 700);
    f.method = PayMethod::Cyworld;
    r = BuildPayRequest(f, 100, "고객", "top");
    EXPECT_EQ(r.payType, 1);
    // For the Cyworld method the bank fields come out empty and the Nate ID goes into the link
    // field. Customer ID, name and mini ID are passed through for either method.
    EXPECT_EQ(r.bank, 0);
    EXPECT_EQ(r.accountNo, "");
    EXPECT_EQ(r.payLinkId, "ignored");
    EXPECT_EQ(r.custId, 100);
    EXPECT_EQ(r.custName, "고객");
    EXPECT_EQ(r.miniId, "top");
}

TEST(RequestHistory, StatementPerStateGroup) {
    const CvOldDateTime from(2026, 12, 1, 0, 0, 0), to(2026, 12, 31, 23, 59, 59);
    // The text is compared exactly, spacing included, so any change to how the query is assembled
    // must keep these spaces.
    const std::string head = " SELECT * FROM prc3_QuickWork.MINI_CCM_RequestHistory  WHERE (RequestTime >= "
                             "'2026-12-01 00:00:00' AND RequestTime <= '2026-12-31 23:59:59' )  AND "
                             "(RequestCustID = 100) ";
    EXPECT_EQ(RequestHistorySql(from, to, 100, RequestStateFilter::All), head);
    EXPECT_EQ(RequestHistorySql(from, to, 100, RequestStateFilter::Requested),
              head +
                  " AND (  ( IsPayed = 0 AND IsDenied = 0 AND PayState =  0 AND IsRequestCancel = 0 )  OR  "
                  "( IsPayed = 0 AND IsDenied = 0 AND PayState = 1 AND IsRequestCancel = 0 ) )");
    EXPECT_EQ(RequestHistorySql(from, to, 100, RequestStateFilter::Paid),
              head + " AND (  ( IsPayed = 1 AND IsDenied = 0 AND IsRequestCancel = 0 ) )");
    EXPECT_EQ(RequestHistorySql(from, to, 100, RequestStateFilter::RefusedOrCancelled),
              head +
                  " AND (  ( PayState = 3 OR IsRequestCancel = 1 )  OR  ( IsDenied = 1 AND IsRequestCancel = "
                  "0 AND IsPayed = 0 ) )");
}

TEST(RequestHistory, OnlyWaitingRequestsMayBeCancelled) {
    struct Case {
        PayRequestState state;
        bool cancel;
    } cases[] = {{{0, 0, 0, 0}, true},  {{1, 0, 0, 3}, false}, {{0, 1, 0, 2}, false},
                 {{0, 0, 1, 0}, false}, {{0, 0, 0, 1}, false}, {{0, 0, 0, 2}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CanCancel(c.state), c.cancel)
            << c.state.IsRequestCancel << c.state.IsPayed << c.state.IsDenied << c.state.PayState;
    }
}

} // namespace
