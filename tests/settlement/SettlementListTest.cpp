/*
 * Checks SettlementStatements::Load against the seeded settlement world on each available engine:
 * which receipts a filter selects, every field of an entry, the amounts under each company's tax
 * rule and the list's sums. Load resets the fixture's list, runs the query inside a unit of work
 * on the common session and re-keys the entries by receipt id, so tests do not depend on row
 * order. Tests then read the returned map for entries and the list for includeVat and sums.
 */
#include "SettlementStatements.h"
#include "SettlementWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

CvOldDateTime Day(int y, int m, int d) {
    return CvOldDateTime(y, m, d, 0, 0, 0);
}

class SettlementListTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { world = std::make_unique<SettlementWorld>(GetParam()); }

    // The list as the page reads it, by receipt id.
    std::map<int64_t, SettlementEntry> Load(SettlementFilter filter, bool* ok = nullptr) {
        DBSession& common = world->sessions->CommonSession();
        DbUnitOfWork unit(common, false);
        // Reset first, so a failed load cannot leave entries or sums from the previous call.
        list = SettlementList();
        // When the unit of work does not open, Load is not called and the result counts as failed.
        const bool loaded = unit && SettlementStatements::Load(common, filter, list);
        if (ok != nullptr) {
            *ok = loaded;
        }
        std::map<int64_t, SettlementEntry> byId;
        for (const SettlementEntry& entry : list.entries) {
            byId[entry.receiptId] = entry;
        }
        return byId;
    }
    // The whole of March for one company, both directions unless one is given.
    static SettlementFilter March(int32_t company,
                                  SettlementDirection direction = SettlementDirection::Both) {
        SettlementFilter filter;
        filter.companyId = company;
        filter.direction = direction;
        filter.start = Day(2026, 3, 1);
        filter.end = Day(2026, 3, 31);
        return filter;
    }
    // Ascending, since the map is ordered by id.
    static std::vector<int64_t> Ids(const std::map<int64_t, SettlementEntry>& entries) {
        std::vector<int64_t> ids;
        for (const auto& [id, entry] : entries) {
            ids.push_back(id);
        }
        return ids;
    }

    std::unique_ptr<SettlementWorld> world;
    SettlementList list;
};

TEST_P(SettlementListTest, ReadsEveryFieldAndTheAmountsOfTheCompanysTaxRule) {
    auto hanbit = Load(March(5001));
    // 5001's CompanyVAT row has IncludeVAT 1.
    EXPECT_TRUE(list.includeVat);
    // 101 on the last minute of the end day, 102 received, 106 finished; not 103 (not on account),
    // 104 (1 April 00:00), 107 (cancelled).
    ASSERT_EQ(Ids(hanbit), (std::vector<int64_t>{101, 102, 106}));
    const SettlementEntry& sent = hanbit[101];
    EXPECT_EQ(sent.orderTime, CvOldDateTime(2026, 3, 31, 8, 0, 0));
    EXPECT_EQ(sent.invoice, "101-000-000001");
    EXPECT_EQ(sent.fromLocName, "중구 명동");
    EXPECT_EQ(sent.toLocName, "해운대구 우동");
    EXPECT_EQ(sent.commentRider, "문 앞에 두세요");
    EXPECT_EQ(sent.fromDepartName, "총무팀");
    EXPECT_EQ(sent.fromSectionName, "본관");
    EXPECT_EQ(sent.toDepartName, "영업팀");
    // An empty section label comes back as an empty string.
    EXPECT_EQ(sent.toSectionName, "");
    EXPECT_EQ(sent.supply, CInt96(13505));
    EXPECT_EQ(sent.tax, CInt96(1500));
    EXPECT_EQ(sent.total, CInt96(15005));
    // 106's -1005 keeps its sign throughout: supply -905, tax -100.
    EXPECT_EQ(hanbit[106].total, CInt96(-1005));
    EXPECT_EQ(list.sums.count, 3);
    EXPECT_EQ(list.sums.supply, CInt96(13505 + 18000 - 905));
    EXPECT_EQ(list.sums.tax, CInt96(1500 + 2000 - 100));
    EXPECT_EQ(list.sums.total, CInt96(15005 + 20000 - 1005));

    auto gaon = Load(March(5002)); // without tax in its prices
    EXPECT_FALSE(list.includeVat);
    ASSERT_EQ(Ids(gaon), (std::vector<int64_t>{105}));
    // Tax excluded: supply is the cost and the tenth is added on top, 15005 + 1500 = 16505.
    EXPECT_EQ(gaon[105].supply, CInt96(15005));
    EXPECT_EQ(gaon[105].tax, CInt96(1500));
    EXPECT_EQ(gaon[105].total, CInt96(16505));

    Load(March(5003)); // no CompanyVAT row: no tax included; it sent 102 but not on account
    EXPECT_FALSE(list.includeVat);
    EXPECT_TRUE(list.entries.empty());
}

TEST_P(SettlementListTest, DirectionDepartmentAndSectionNarrowTheList) {
    // Sent needs 5001 on the from side on account, received on the to side on account.
    EXPECT_EQ(Ids(Load(March(5001, SettlementDirection::Sent))), (std::vector<int64_t>{101, 106}));
    EXPECT_EQ(Ids(Load(March(5001, SettlementDirection::Received))), (std::vector<int64_t>{102}));

    SettlementFilter filter = March(5001);
    filter.departmentId = 8002; // 영업팀: received 102, and the receiving side of 101
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{101, 102}));
    filter.direction = SettlementDirection::Sent;
    // 8002 is only 101's receiving department, and Sent looks only at the sending one.
    EXPECT_TRUE(Load(filter).empty());
    filter.departmentId = 0; // 부서전체 adds no condition
    filter.sectionId = 8501;
    // 8501 is 101's sending section.
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{101}));
}

TEST_P(SettlementListTest, PeriodEdges) {
    SettlementFilter filter = March(5001);
    filter.start = Day(2026, 4, 5); // after the end: the end day only
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{101}));
    filter.start = Day(2026, 4, 1);
    filter.end = Day(2026, 4, 1);
    // 104 was picked up at exactly 00:00 on 1 April, inside a one-day period.
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{104}));
    filter.start = Day(2026, 3, 2);
    filter.end = Day(2026, 3, 30);
    // 106 on 1 March and 101 on 31 March fall outside 2 to 30 March.
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{102}));
}

TEST_P(SettlementListTest, AFailedStatementLeavesAnEmptyListWithZeroSums) {
    Load(March(5001));
    ASSERT_EQ(list.sums.count, 3);
    // With the sessions closed the statement cannot run.
    world->sessions->Close();
    bool ok = true;
    EXPECT_TRUE(Load(March(5001), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(list.sums.count, 0);
    EXPECT_EQ(list.sums.total, CInt96(0));
}

TEST_P(SettlementListTest, CompanyZeroListsOnlyTheMembersCompanies) {
    SettlementFilter filter = March(0);
    EXPECT_TRUE(Load(filter).empty()) << "no companies: nothing, not every company's orders";
    filter.groupCompanies = {5002};
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{105})) << "101 goes to 5002, but not on account";
    filter.groupCompanies = {5001, 5002};
    // 105 from 5002 plus 5001's on-account orders.
    EXPECT_EQ(Ids(Load(filter)), (std::vector<int64_t>{101, 102, 105, 106}));
}

TEST_P(SettlementListTest, ATaxSettingThatCannotBeReadFailsTheList) {
    // Without this table the tax rule cannot be read.
    world->db->Exec(Catalog::KCommon, "DROP TABLE CompanyVAT");
    bool ok = true;
    EXPECT_TRUE(Load(March(5001), &ok).empty());
    EXPECT_FALSE(ok) << "not a list with 10 % added to every total";
    EXPECT_EQ(list.sums.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SettlementListTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
