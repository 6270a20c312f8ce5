// parcelo-cli dong search and customer find, run as the program users script.
#include "CliRun.h"
#include "OrderWorld.h"

#include <gtest/gtest.h>

#ifdef PARCELO_CLI
namespace {

// Each test runs once for every engine that AvailableEngines() returns. SetUp builds a fresh
// OrderWorld on that engine and adds the rows these lookups need.
class LookupCommandsTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        w = std::make_unique<OrderWorld>(GetParam());
        // Three Dong rows are added. 명동 has a fractional LON so the JSON must keep 45672000.5. The
        // second name holds a quote, a semicolon and "--", so searching by it checks that the text
        // is matched as text. The third row has NULL Sigu and DongName and must not appear in a
        // district search.
        w->db->Exec(Catalog::QUICKWork, "INSERT INTO Dong (DongCode, Sido, Sigu, DongName, LON, LAT) VALUES "
                                        "('1114012000', '서울특별시', '중구', '명동', 45672000.5, 13522000), "
                                        "('2611010200', '부산광역시', '중구', 'O''Neil;--동', 1, 2), "
                                        "('1100000000', '서울특별시', NULL, NULL, 0, 0)");
        // Customer 11's name holds % and _, so searching for "%_" separates literal matching from
        // wildcard matching. Only customer 10 gets a mobile number, which the phone search must
        // find.
        w->db->Exec(Catalog::KCommon,
                    "INSERT INTO Customer (CustID, CustName) VALUES (10, '김민준'), (11, '100%_김'); "
                    "INSERT INTO MobilePhone (CustSID, MobileNo) VALUES (10, '01012345678')");
        // The quoted database option is built once here and put in front of every command line
        // below.
        db = "--db '" + w->db->Location().ToString() + "' ";
    }
    static CliRun Run(const std::string& arguments) { return RunCli(PARCELO_CLI, arguments); }

    std::unique_ptr<OrderWorld> w;
    std::string db;
};

TEST_P(LookupCommandsTest, DongSearchListsTheFindersRecords) {
    // "중구" matches both district rows. The expected JSON fixes their order, the field names, and
    // that whole-number coordinates print with ".0".
    CliRun json = Run("dong search " + db + "중구 --json");
    ASSERT_EQ(json.status, 0) << json.output;
    EXPECT_EQ(json.output, "[\n"
                           "{\"code\":\"2611010200\",\"province\":\"부산광역시\",\"district\":\"중구\","
                           "\"name\":\"O'Neil;--동\",\"lon\":1.0,\"lat\":2.0},\n"
                           "{\"code\":\"1114012000\",\"province\":\"서울특별시\",\"district\":\"중구\","
                           "\"name\":\"명동\",\"lon\":45672000.5,\"lat\":13522000.0}\n"
                           "]\n");
    // Searching by the odd name itself, the plain table output must list the 2611010200 row and
    // not 명동's code.
    CliRun table = Run("dong search " + db + "\"O'Neil;--\"");
    EXPECT_EQ(table.status, 0) << table.output;
    EXPECT_NE(table.output.find("2611010200"), std::string::npos) << table.output;
    EXPECT_EQ(table.output.find("1114012000"), std::string::npos) << table.output;

    // A missing search term and a 101-byte term both end with status 2; the longer one names the
    // 100-byte limit.
    EXPECT_EQ(Run("dong search " + db).status, 2);
    CliRun tooLong = Run("dong search " + db + std::string(101, 'x'));
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.output.find("longer than 100 bytes"), std::string::npos) << tooLong.output;
}

TEST_P(LookupCommandsTest, CustomerFindByPhoneOrByName) {
    // The dashed form 010-1234-5678 must find the stored 01012345678. Fields the customer lacks
    // print as empty strings or 0.
    CliRun byPhone = Run("customer find " + db + "--phone 010-1234-5678 --json");
    ASSERT_EQ(byPhone.status, 0) << byPhone.output;
    EXPECT_EQ(byPhone.output, "[\n{\"CustID\":10,\"CustName\":\"김민준\",\"MobileNo\":\"01012345678\","
                              "\"PhoneNo\":\"\",\"CompanySID\":0,\"CompName\":\"\",\"WebID\":\"\"}\n]\n");
    // % and _ in a name are letters.
    CliRun byName = Run("customer find " + db + "--name '%_' --json");
    ASSERT_EQ(byName.status, 0) << byName.output;
    EXPECT_NE(byName.output.find("\"CustID\":11"), std::string::npos) << byName.output;
    EXPECT_EQ(byName.output.find("\"CustID\":10"), std::string::npos) << byName.output;

    // No option, both options together, and --name without a value are each expected to end with
    // status 2.
    for (const char* bad : {"", "--phone 1 --name x", "--name"}) {
        CliRun r = Run("customer find " + db + bad);
        EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
    }
    // A --db location that cannot be opened also ends with status 2.
    EXPECT_EQ(Run("customer find --db 'nowhere:x' --name x").status, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupCommandsTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

} // namespace
#endif
