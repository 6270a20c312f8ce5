// Favourite addresses: both lists, the per-customer destinations and the CSV import and export, on every
// available engine.
#include "FavoriteWorld.h"

#include "FavoriteAddrBook.h"
#include "FavoriteAddrCsv.h"
#include "FavoriteCustomerAddr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Every entry built here shares one dong, lot 12-3 and one set of coordinates; only the alias and
// the extra address differ.
FavoriteAddr Myeongdong(const std::string& alias, const std::string& extra) {
    FavoriteAddr e;
    e.Alias = alias;
    e.DCode = "1114012000";
    e.SDName = "서울특별시";
    e.SGName = "중구";
    e.DName = "명동";
    e.JibunM = 12;
    e.JibunS = 3;
    e.ExtraAddr = extra;
    e.LON = 45672500;
    e.LAT = 13522500;
    return e;
}

class FavoriteAddrTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { w = std::make_unique<FavoriteWorld>(GetParam()); }

    // Each call loads through a new FavoriteAddrBook, so what it returns comes from the database
    // and not from a book's own state.
    std::vector<FavoriteAddr> List(const FavoriteOwner& owner) {
        std::vector<FavoriteAddr> rows;
        EXPECT_TRUE(FavoriteAddrBook(w->Common(), owner).Load(rows));
        return rows;
    }

    std::unique_ptr<FavoriteWorld> w;
};

TEST(FavoriteAddrText, StatementsAndListChoice) {
    FavoriteAddr e = Myeongdong("O'Neil 사무실", "2층 'A'");
    e.UniqueID = 42;
    // Quotes in text are doubled, coordinates are printed with six decimals, and the values after
    // the names are main lot, sub lot and mountain flag; the company insert carries the owner id
    // 7.
    EXPECT_EQ(FavoriteAddrBook::AddStatement({FavoriteList::Company, 7}, e),
              "EXEC CMP_FavoriteAddr_Insert 7, 'O''Neil 사무실', '1114012000', '서울특별시', '중구', '명동', "
              "12, 3, 0, '2층 ''A''', 45672500.000000, 13522500.000000");
    // A change names only the entry's UniqueID, not its owner, and personal entries use the MN_
    // procedure.
    EXPECT_EQ(FavoriteAddrBook::ChangeStatement(FavoriteList::Personal, e),
              "EXEC MN_CustFavoriteAddr_Update 42, 'O''Neil 사무실', '1114012000', '서울특별시', '중구', "
              "'명동', 12, 3, 0, '2층 ''A''', 45672500.000000, 13522500.000000");
    EXPECT_EQ(FavoriteAddrBook::RemoveStatement(FavoriteList::Company, 42),
              "EXEC CMP_FavoriteAddr_Remove 42");
    EXPECT_EQ(FavoriteAddrBook::ListStatement({FavoriteList::Personal, 1001}),
              "SELECT * FROM V_MN_CustFavoriteAddressList WHERE CustID = 1001");

    // A company member works on his company's list, anyone else on his own.
    EXPECT_EQ(FavoriteOwner::For(true, 7, "2001"), (FavoriteOwner{FavoriteList::Company, 7}));
    EXPECT_EQ(FavoriteOwner::For(false, 0, "1001"), (FavoriteOwner{FavoriteList::Personal, 1001}));

    e.SAN = 1;
    // A mountain lot puts 산 before the lot number, and a sub lot of 0 and an empty extra address
    // are left out.
    EXPECT_EQ(e.AddressText(), "서울특별시 중구 명동 산 12-3 2층 'A'");
    e.SAN = 0;
    e.JibunS = 0;
    e.ExtraAddr.clear();
    EXPECT_EQ(e.AddressText(), "서울특별시 중구 명동 12");

    FavoriteCustomerAddr d;
    d.SID = 5;
    d.ToCustID = 1003;
    d.DongCode = "1114012000";
    d.ExtraAddr = "O'Neil";
    EXPECT_EQ(
        FavoriteCustomerAddrStatements::UpdateStatement(d),
        "EXEC UpdateFavoriteCustomerAddr 5, 1003, '1114012000', 0, 0, 0, 'O''Neil', 0.000000, 0.000000");
    EXPECT_EQ(FavoriteCustomerAddrStatements::GetStatement(1001, std::nullopt),
              "EXEC GetFavoriteCustomerAddr 1001, NULL");
}

// What one member of a company adds, every other member sees; a private customer's list stays his own.
TEST_P(FavoriteAddrTest, CompanyListIsSharedByItsMembersAndQuotesAreKept) {
    // Two members of company 7, a member of company 8, and customer 2001 acting as a private
    // customer, whose list is separate from his company's.
    const FavoriteOwner first = FavoriteOwner::For(true, 7, "2001");
    const FavoriteOwner second = FavoriteOwner::For(true, 7, "2002");
    const FavoriteOwner otherCompany = FavoriteOwner::For(true, 8, "2003");
    const FavoriteOwner person = FavoriteOwner::For(false, 0, "2001");

    const FavoriteAddr entry = Myeongdong("O'Neil 사무실", "명동빌딩 'B'동 2층");
    ASSERT_TRUE(FavoriteAddrBook(w->Common(), first).Add(entry));
    ASSERT_TRUE(FavoriteAddrBook(w->Common(), person).Add(Myeongdong("집", "")));

    const auto seen = List(second);
    ASSERT_EQ(seen.size(), 1u);
    FavoriteAddr expected = entry;
    // The database assigns UniqueID and sets OwnerID to the company; every other field, quotes
    // included, must come back as added.
    expected.UniqueID = seen[0].UniqueID;
    expected.OwnerID = 7;
    EXPECT_EQ(seen[0], expected);
    EXPECT_TRUE(List(otherCompany).empty());
    ASSERT_EQ(List(person).size(), 1u);
    EXPECT_EQ(List(person)[0].Alias, "집");
}

TEST_P(FavoriteAddrTest, ChangeAndRemoveOnBothLists) {
    // The same change and removal rules are run on a personal and a company list.
    for (const FavoriteOwner owner :
         {FavoriteOwner{FavoriteList::Personal, 1001}, FavoriteOwner{FavoriteList::Company, 3}}) {
        FavoriteAddrBook book(w->Common(), owner);
        ASSERT_TRUE(book.Add(Myeongdong("본사", "1층")));
        ASSERT_TRUE(book.Add(Myeongdong("지점", "2층")));
        auto rows = List(owner);
        ASSERT_EQ(rows.size(), 2u);

        FavoriteAddr changed = rows[0];
        changed.Alias = "It's new";
        changed.DCode = "2611010200";
        changed.SDName = "부산광역시";
        changed.DName = "중앙동";
        changed.SAN = 1;
        ASSERT_TRUE(book.Change(changed));
        ASSERT_TRUE(book.Remove(rows[1].UniqueID));
        // An entry that is gone can be neither changed nor removed again; the list stays as it is.
        EXPECT_FALSE(book.Remove(rows[1].UniqueID));
        FavoriteAddr gone = rows[1];
        gone.Alias = "x";
        EXPECT_FALSE(book.Change(gone));

        rows = List(owner);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], changed);
    }
}

TEST_P(FavoriteAddrTest, CustomerDestinations) {
    namespace S = FavoriteCustomerAddrStatements;
    w->db->Exec(Catalog::KCommon, "INSERT INTO Customer (CustID, CustName) VALUES (1001, '보내는이'), "
                                  "(1003, '받는이'), (1004, 'O''Neil')");
    DbUnitOfWork unit(w->Common(), false);
    FavoriteCustomerAddr d;
    d.FromCustID = 1001;
    d.ToCustID = 1003;
    d.DongCode = "1114012000";
    d.Jibun_M = 12;
    d.ExtraAddr = "O'Neil 빌딩";
    d.LON = 45672000;
    d.LAT = 13522000;
    int64_t first = 0, again = 0, other = 0;
    ASSERT_TRUE(S::Add(w->Common(), d, 1, &first));
    // Adding the same destination again returns the same SID and raises its reference count rather
    // than making a second row.
    ASSERT_TRUE(S::Add(w->Common(), d, 1, &again)); // the same destination counts up
    EXPECT_EQ(first, again);
    d.ToCustID = 1004;
    ASSERT_TRUE(S::Add(w->Common(), d, 1, &other));
    EXPECT_NE(first, other);

    std::vector<FavoriteCustomerAddr> rows;
    // Filtering by receiver gives only the 1003 destination, with the receiver's and the dong's
    // names filled in from their tables.
    ASSERT_TRUE(S::Get(w->Common(), 1001, 1003, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].SID, first);
    EXPECT_EQ(rows[0].RefCount, 2);
    EXPECT_EQ(rows[0].ToCustName, "받는이");
    EXPECT_EQ(rows[0].DongName, "명동");
    EXPECT_EQ(rows[0].SidoName, "서울특별시");
    EXPECT_EQ(rows[0].ExtraAddr, "O'Neil 빌딩");
    EXPECT_EQ(rows[0].LastReferencedTime.GetStatus(), CvOldDateTime::valid);
    // Without a receiver filter both of customer 1001's destinations are listed.
    ASSERT_TRUE(S::Get(w->Common(), 1001, std::nullopt, rows));
    EXPECT_EQ(rows.size(), 2u);

    // The row left after removing first must be the moved one, so rows[1] here is the 1004
    // destination.
    FavoriteCustomerAddr moved = rows[1];
    moved.DongCode = "2611010200";
    moved.Jibun_S = 9;
    ASSERT_TRUE(S::Update(w->Common(), moved));
    ASSERT_TRUE(S::Remove(w->Common(), first));
    // A second removal of the same SID finds nothing and fails.
    EXPECT_FALSE(S::Remove(w->Common(), first));
    ASSERT_TRUE(S::Get(w->Common(), 1001, std::nullopt, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].DongName, "중앙동");
    EXPECT_EQ(rows[0].Jibun_S, 9);
}

TEST_P(FavoriteAddrTest, ImportSkipsBadLinesAndFillsNamesAndCoordinates) {
    const FavoriteOwner owner{FavoriteList::Company, 3};
    FavoriteAddrBook book(w->Common(), owner);
    std::istringstream file(
        "\xEF\xBB\xBF"
        "alias,dong_code,lot_main,lot_sub,san,extra_addr\r\n"
        "\"본사, 명동\",1114012000,12,3,0,\" \"\"A\"\" 동 \"\r\n" // lot row: its coordinates
        "산,1114012000,7,,1,\r\n"                                 // mountain lot row
        "지점,2611010200,1,2,0,O'Neil\r\n"                        // no lot row: the dong's
        "없는동,9999999999,1,0,0,x\r\n"
        "짧음,1114012000,1\r\n"
        "음수,1114012000,-3,0,0,x\r\n"
        "산?,1114012000,1,0,2,x\r\n"
        "무동,,1,0,0,x\r\n");
    // The work session supplies the dong names and coordinates; the book receives only the lines
    // that passed.
    const auto outcome = FavoriteAddrCsv::Import(file, w->Work(), book);
    ASSERT_EQ(outcome.status, FavoriteAddrCsv::Outcome::Status::Added) << outcome.error;
    EXPECT_EQ(outcome.added, 3u);
    std::vector<size_t> lines;
    for (const auto& p : outcome.skipped) {
        lines.push_back(p.line);
    }
    EXPECT_EQ(lines, (std::vector<size_t>{5, 6, 7, 8, 9}));
    // The first skipped line's reason names the unknown dong code.
    EXPECT_NE(outcome.skipped.front().reason.find("9999999999"), std::string::npos);

    auto rows = List(owner);
    ASSERT_EQ(rows.size(), 3u);
    // Sorting by UniqueID puts the rows in file order for the checks below.
    std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.UniqueID < b.UniqueID; });
    EXPECT_EQ(rows[0].Alias, "본사, 명동");
    // The quoted field " ""A"" 동 " loses its doubled quotes and its outer spaces, leaving "A" 동.
    EXPECT_EQ(rows[0].ExtraAddr, "\"A\" 동");
    EXPECT_EQ(rows[0].DongText(), "서울특별시 중구 명동");
    EXPECT_EQ(rows[0].LON, 45672500);
    EXPECT_EQ(rows[1].SAN, 1);
    EXPECT_EQ(rows[1].LAT, 13523000);
    EXPECT_EQ(rows[2].ExtraAddr, "O'Neil");
    EXPECT_EQ(rows[2].LON, 46453140);

    // What is exported comes back the same.
    std::ostringstream out;
    // Write followed by Prepare must give the same entries; UniqueID and OwnerID are copied over
    // because they exist only in the database, not in the file.
    FavoriteAddrCsv::Write(out, rows);
    std::istringstream back(out.str());
    std::vector<FavoriteAddr> again;
    ASSERT_EQ(FavoriteAddrCsv::Prepare(back, w->Work(), again).status,
              FavoriteAddrCsv::Outcome::Status::Added);
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        again[i].UniqueID = rows[i].UniqueID;
        again[i].OwnerID = rows[i].OwnerID;
        EXPECT_EQ(again[i], rows[i]);
    }
}

TEST_P(FavoriteAddrTest, ImportKeepsTheAddWindowsLimitsAndRefusesControlCharacters) {
    const FavoriteOwner owner{FavoriteList::Company, 3};
    FavoriteAddrBook book(w->Common(), owner);
    const std::string longAlias(FavoriteAddr::kMaxAlias + 1, 'a');
    // kMaxExtraAddr - 1 'x' plus one Hangul character is exactly the limit in characters but more
    // in bytes; the first line is accepted, so the limit counts characters.
    const std::string fullExtra = std::string(FavoriteAddr::kMaxExtraAddr - 1, 'x') + "층"; // characters
    std::istringstream file("끝,1114012000,99999,0,0," + fullExtra + "\r\n" +               // at every limit
                            longAlias + ",1114012000,1,0,0,x\r\n" + "b,1114012000,1,0,0," + fullExtra +
                            "x\r\n" + "c,1114012000,100000,0,0,x\r\n" + "d,1114012000,2147483647,0,0,x\r\n" +
                            "e," + std::string(5000, '9') + ",1,0,0,x\r\n" + "f,1114012000,1,0," +
                            std::string(5000, '7') + ",x\r\n");
    auto outcome = FavoriteAddrCsv::Import(file, w->Work(), book);
    ASSERT_EQ(outcome.status, FavoriteAddrCsv::Outcome::Status::Added) << outcome.error;
    EXPECT_EQ(outcome.added, 1u);
    std::vector<size_t> lines;
    for (const auto& p : outcome.skipped) {
        lines.push_back(p.line);
        // Reasons stay under 100 bytes even for the 5000-character fields, so a message quotes
        // little of the bad text.
        EXPECT_LT(p.reason.size(), 100u) << "a message repeats little of the bad text: " << p.reason;
    }
    EXPECT_EQ(lines, (std::vector<size_t>{2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(List(owner).size(), 1u);
    EXPECT_EQ(List(owner)[0].JibunM, 99999);

    // A NUL or another control character is a fault of the file: nothing is added.
    using namespace std::string_literals; // the NUL is part of the text
    for (const std::string& bad : {"g,1114012000,1,0,0,a\0b\r\n"s, "\"h\x1b[2J\",1114012000,1,0,0,x\r\n"s,
                                   "i,1114012000,1,0,0,\"1층\n2층\"\r\n"s}) {
        std::istringstream in("ok,1114012000,1,0,0,x\r\n" + bad);
        outcome = FavoriteAddrCsv::Import(in, w->Work(), book);
        EXPECT_EQ(outcome.status, FavoriteAddrCsv::Outcome::Status::BadFile) << bad;
        EXPECT_NE(outcome.error.find("line 2"), std::string::npos) << outcome.error;
    }
    EXPECT_EQ(List(owner).size(), 1u);
}

TEST_P(FavoriteAddrTest, ImportAddsAllOrNothing) {
    const FavoriteOwner owner{FavoriteList::Personal, 1001};
    FavoriteAddrBook book(w->Common(), owner);
    // A broken file adds nothing, not even its good first line.
    std::istringstream broken("a,1114012000,1,0,0,x\r\nb,1114012000,1,0,0,\"open\r\n");
    auto outcome = FavoriteAddrCsv::Import(broken, w->Work(), book);
    EXPECT_EQ(outcome.status, FavoriteAddrCsv::Outcome::Status::BadFile);
    EXPECT_NE(outcome.error.find("line"), std::string::npos) << outcome.error;

    // The database refuses one entry: none of the file's entries stay.
    if (GetParam() == TestEngine::SQLite) {
        w->db->Exec(Catalog::KCommon, "CREATE TRIGGER refuse BEFORE INSERT ON MN_CustFavoriteAddr "
                                      "WHEN NEW.Alias = 'refused' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        w->db->Exec(Catalog::KCommon,
                    "CREATE FUNCTION kcommon.refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.Alias = 'refused' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$; "
                    "CREATE TRIGGER refuse BEFORE INSERT ON kcommon.MN_CustFavoriteAddr "
                    "FOR EACH ROW EXECUTE FUNCTION kcommon.refuse()");
    }
    std::istringstream file("a,1114012000,1,0,0,x\r\nrefused,1114012000,1,0,0,x\r\nc,2611010200,0,0,0,\r\n");
    // Refused, with nothing added: the entry added before the refusal does not remain, nor is the
    // third line added.
    outcome = FavoriteAddrCsv::Import(file, w->Work(), book);
    EXPECT_EQ(outcome.status, FavoriteAddrCsv::Outcome::Status::Refused);
    EXPECT_EQ(outcome.added, 0u);
    EXPECT_TRUE(List(owner).empty());
}

// One instance per engine that AvailableEngines reports, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, FavoriteAddrTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
