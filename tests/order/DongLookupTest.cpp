// Neighbourhood, lot and district look-ups against the service database, on every available engine.
#include "OrderWorld.h"

#include "CustomerLookup.h"
#include "DongLookup.h"
#include "EngineQuery.h"
#include "MockClock.h"
#include "ServiceDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Parameterised over TestEngine; each test gets a fresh OrderWorld with the Dong and JIBUN rows
// below in its work catalogue.
class DongLookupTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<OrderWorld>(GetParam());
        // Inserted out of order; province and district rows carry no name or a blank one. The two 명동
        // rows differ only in their code. The last rows hold characters that mean something to SQL.
        w->db->Exec(Catalog::QUICKWork, "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) VALUES "
                                        "('2611010200', '부산광역시', '중구', '중앙동', 46453140, 12637368), "
                                        "('1114000000', '서울특별시', '중구', NULL, 0, 0), "
                                        "('1100000000', '서울특별시', NULL, '   ', 0, 0), "
                                        "('1114012000', '서울특별시', '중구', '명동', 45672000, 13522000), "
                                        "('1114012001', '서울특별시', '중구', '명동', 45672100, 13522100), "
                                        "('1114010300', '서울특별시', '중구', '소공동', 45640800, 13523040), "
                                        "('4111000001', '경기도', '수원시', 'O''Neil\\동', 1, 2), "
                                        "('4111000002', '경기도', '수원시', '백%_동;--', 3, 4)");
        // Three lots of dong 1114010300: SAN '1' lot 0-0, SAN '2' lot 0-0 and SAN '1' lot 12-3,
        // each with its own coordinates.
        w->db->Exec(Catalog::QUICKWork, "INSERT INTO JIBUN (B_CODE, SAN, JIBUN_M, JIBUN_S, LON, LAT) VALUES "
                                        "('1114010300', '1', 0, 0, 11, 12), "
                                        "('1114010300', '2', 0, 0, 21, 22), "
                                        "('1114010300', '1', 12, 3, 31, 32)");
    }

    DBSession& Work() { return w->sessions->WorkSession(); }

    // A LookupSession is opened first because SearchDongs fails outside one; when ok is given the
    // caller checks success itself, otherwise a failure is reported here. The results come back as
    // display texts so tests compare whole lines.
    std::vector<std::string> Search(const std::string& text, bool* ok = nullptr) {
        LookupSession lookup(Work());
        std::vector<DongRecord> found;
        bool done = lookup && DongLookup::SearchDongs(Work(), text, found);
        if (ok) {
            *ok = done;
        } else {
            EXPECT_TRUE(done) << text;
        }
        std::vector<std::string> texts;
        for (const DongRecord& r : found) {
            texts.push_back(r.DisplayText());
        }
        return texts;
    }

    std::unique_ptr<OrderWorld> w;
};

using Texts = std::vector<std::string>;

TEST_P(DongLookupTest, SearchListsNamedRowsInNameOrderAndShowsConsecutiveTwinsOnce) {
    // Rows without a name or with a blank one are left out, and the two 명동 rows, which differ only
    // in code, show once; the order follows province, district and name.
    EXPECT_EQ(Search("중구"),
              (Texts{"부산광역시 중구 중앙동", "서울특별시 중구 명동", "서울특별시 중구 소공동"}));
    // An empty text searches with '%%': every neighbourhood with a name.
    EXPECT_EQ(Search(""),
              (Texts{"경기도 수원시 O'Neil\\동", "경기도 수원시 백%_동;--", "부산광역시 중구 중앙동",
                     "서울특별시 중구 명동", "서울특별시 중구 소공동"}));
    EXPECT_EQ(Search("없는동"), Texts{});

    LookupSession lookup(Work());
    std::vector<DongRecord> found;
    // Of the twins, the row with the lower code is kept, with its own coordinates.
    ASSERT_TRUE(DongLookup::SearchDongs(Work(), "명동", found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].DongCode, "1114012000"); // the first of the twins
    EXPECT_DOUBLE_EQ(found[0].lon, 45672000);
    EXPECT_DOUBLE_EQ(found[0].lat, 13522000);
}

TEST_P(DongLookupTest, SearchTextIsAnArgumentNeverSql) {
    // Quotes, backslashes, comment and statement marks reach the server inside the quoted pattern.
    EXPECT_EQ(Search("O'Neil"), Texts{"경기도 수원시 O'Neil\\동"});
    EXPECT_EQ(Search("o'neil\\"), Texts{"경기도 수원시 O'Neil\\동"}); // backslash is a letter, case is not
    EXPECT_EQ(Search("'"), Texts{"경기도 수원시 O'Neil\\동"});
    EXPECT_EQ(Search(";--"), Texts{"경기도 수원시 백%_동;--"});
    // Quotes, comment marks and statements only ever match as text, so these find nothing and
    // delete nothing; all eight Dong rows remain.
    EXPECT_EQ(Search("' OR 1=1 --"), Texts{});
    EXPECT_EQ(Search("'); DELETE FROM Dong; --"), Texts{});
    EXPECT_EQ(Search("중앙"), Texts{"부산광역시 중구 중앙동"});
    EXPECT_EQ(w->Count(Catalog::QUICKWork, "FROM Dong"), 8);
}

TEST_P(DongLookupTest, NulByteOrOverLongTextIsRefusedWithoutAStatement) {
    std::vector<std::string> sent;
    // Recording every statement shows the two refused texts send nothing to the server.
    Work().SetStatementFault([&sent](std::string_view sql) {
        sent.emplace_back(sql);
        return false;
    });
    bool ok = true;
    // The NUL string is seven bytes, two Hangul characters around the NUL; both it and the
    // 101-byte text fail with an empty list.
    EXPECT_EQ(Search(std::string("명\0동", 7), &ok), Texts{});
    EXPECT_FALSE(ok);
    EXPECT_EQ(Search(std::string(101, 'a'), &ok), Texts{});
    EXPECT_FALSE(ok);
    // Checked before the 100-byte search, which does send a statement: 100 bytes is within the
    // limit and succeeds, finding nothing.
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Search(std::string(100, 'a'), &ok), Texts{});
    EXPECT_TRUE(ok);
}

TEST_P(DongLookupTest, SearchOutsideAUnitOfWorkFailsWithAnEmptyList) {
    // The list starts with one record so the test sees that a failed search clears it instead of
    // leaving the old contents.
    std::vector<DongRecord> found{DongRecord{}};
    EXPECT_FALSE(DongLookup::SearchDongs(Work(), "중구", found));
    EXPECT_TRUE(found.empty());
}

TEST_P(DongLookupTest, SingleValuesOfADongCode) {
    LookupSession lookup(Work());
    EXPECT_EQ(DongLookup::GetDongName(Work(), "1114010300"), "소공동");
    EXPECT_EQ(DongLookup::GetSiDo(Work(), "1114010300"), "서울특별시");
    EXPECT_EQ(DongLookup::GetSiGu(Work(), "1114010300"), "중구");
    EXPECT_EQ(DongLookup::GetDongName(Work(), "9999999999"), "");
    // The province row has no district, so GetSiGu gives an empty string rather than failing.
    EXPECT_EQ(DongLookup::GetSiGu(Work(), "1100000000"), "");
    // The district's region code, from any dong code inside it.
    EXPECT_EQ(DongLookup::GetRegionCode(Work(), "1114010300"), "SEL");
    EXPECT_EQ(DongLookup::GetRegionCode(Work(), "2611010200"), "PUS");
    EXPECT_EQ(DongLookup::GetRegionCode(Work(), "3000000000"), "");

    DongRecord r;
    EXPECT_EQ(DongLookup::LoadDong(Work(), "2611010200", r), DongLookup::Result::Found);
    EXPECT_EQ(r.DisplayText(), "부산광역시 중구 중앙동");
    EXPECT_EQ(DongLookup::LoadDong(Work(), "0", r), DongLookup::Result::NotFound);
}

TEST_P(DongLookupTest, LotCoordinates) {
    struct Case {
        int32_t mountain, main, sub;
        double lon, lat; // -1: unchanged
    };
    // Flag 1 looks up SAN '2' and every other flag SAN '1', negative lot numbers are sent as 0,
    // and when no lot row matches the function still returns true and the caller's -1 values stay.
    const Case cases[] = {
        {0, 0, 0, 11, 12},   {1, 0, 0, 21, 22},  // mountain flag 1 is SAN '2'
        {2, 0, 0, 11, 12},                       // any other flag is SAN '1'
        {0, -5, -1, 11, 12},                     // negative lot numbers are sent as 0
        {0, 12, 3, 31, 32},  {0, 12, 4, -1, -1}, // no row: the caller's values stay
    };
    LookupSession lookup(Work());
    for (const Case& c : cases) {
        double lon = -1;
        double lat = -1;
        ASSERT_TRUE(DongLookup::GetLotCoordinates(Work(), "1114010300", c.mountain, c.main, c.sub, lon, lat));
        EXPECT_EQ(lon, c.lon) << c.mountain << " " << c.main << "-" << c.sub;
        EXPECT_EQ(lat, c.lat) << c.mountain << " " << c.main << "-" << c.sub;
    }
    // The statement for mountain flag 1 and lot -5-7 shows both rules in the text itself: SAN '2'
    // and JIBUN_M 0.
    EXPECT_EQ(DongLookup::LotStatement("1114010300", 1, -5, 7),
              "SELECT LON, LAT FROM JIBUN where  B_CODE = '1114010300' AND SAN = '2' AND JIBUN_M = 0 AND "
              "JIBUN_S = 7 ");
}

// The demo world: the search keeps the statement's order, never shows a blank name or a repeated row, and
// the customer finder's list by phone finds a demo customer.
class DemoLookupTest : public ::testing::TestWithParam<TestEngine> {};

TEST_P(DemoLookupTest, SearchAndPhoneListOnTheDemoWorld) {
    TestDatabase db(GetParam());
    std::string error;
    // The second argument asks Create to fill the database with the demo world that the checks
    // below search.
    ASSERT_TRUE(ServiceDatabase::Create(db.Location(), true, error)) << error;
    SharedSessions sessions(db.Factory());
    ASSERT_TRUE(sessions.Open(&error)) << error;
    {
        LookupSession lookup(sessions.WorkSession());
        std::vector<DongRecord> found;
        ASSERT_TRUE(DongLookup::SearchDongs(sessions.WorkSession(), "중", found));
        ASSERT_GT(found.size(), 10u);
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NE(found[i].DongName.find_first_not_of(' '), std::string::npos) << found[i].DongCode;
            if (i > 0) {
                const DongRecord& a = found[i - 1];
                const DongRecord& b = found[i];
                // No two neighbouring results may repeat province, district and name, the same
                // twin rule as above on real data.
                EXPECT_FALSE(a.SiDo == b.SiDo && a.SiGu == b.SiGu && a.DongName == b.DongName) << b.DongCode;
                if (GetParam() == TestEngine::SQLite) { // PostgreSQL orders by the database's collation
                    // std::tie compares province first and district second, so each row must not
                    // sort before the one above it.
                    EXPECT_LE(std::tie(a.SiDo, a.SiGu), std::tie(b.SiDo, b.SiGu)) << b.DongCode;
                }
            }
        }
    }
    MockClock clock;
    CustomerLookup customers(sessions.CommonSession(), clock);
    std::vector<CustomerListRow> rows;
    // A demo customer found by a mobile typed with dashes, with the login id that the list takes
    // from CMP_User.
    ASSERT_TRUE(customers.FindByPhone("010-2025-1002", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CustID, 1002);
    EXPECT_EQ(rows[0].WebID, "seoyeon");
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoLookupTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

TEST(DongRecordTest, DisplayTextLeavesOutEmptyParts) {
    auto text = [](std::string siDo, std::string siGu, std::string dong) {
        DongRecord r;
        r.SiDo = std::move(siDo);
        r.SiGu = std::move(siGu);
        r.DongName = std::move(dong);
        return r.DisplayText();
    };
    // DisplayText joins the non-empty parts with single spaces, so a missing district or dong
    // leaves no double or trailing blank.
    EXPECT_EQ(text("서울특별시", "중구", "명동"), "서울특별시 중구 명동");
    EXPECT_EQ(text("세종특별자치시", "", "조치원읍"), "세종특별자치시 조치원읍");
    EXPECT_EQ(text("서울특별시", "중구", ""), "서울특별시 중구");
    // In this example the first five digits are kept and the last five become zeros, giving the
    // district's code.
    EXPECT_EQ(DongRecord::DistrictCode("1114010300"), "1114000000");
}

INSTANTIATE_TEST_SUITE_P(Engines, DongLookupTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

} // namespace
