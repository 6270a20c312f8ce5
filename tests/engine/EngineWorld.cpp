/*
 * Builds an empty service database on either engine for the engine tests. The constructor creates
 * the work-catalog tables, then the common-catalog tables, then the fare procedures: rows of a
 * parcelo_procedure table on SQLite, SQL functions on PostgreSQL. Work() and Common() run scripts
 * on the two catalogs through the owned TestDatabase. AddDefaultConfig and AddCentresAndDongs
 * insert shared reference rows that tests then extend with their own inserts; none of these tables
 * has a key, so calling either twice would insert every row twice.
 */
#include "EngineWorld.h"

#include <cstdio>

namespace {
// The Q-, T- and B-prefixed families repeat the same column lists, except that QNightExtraCost
// alone carries a DongCode. FixtureFare is declared here and again in the common catalog because
// the work procedures read their 'company' and 'customer' rows from this catalog.
const char* kWorkTables = R"(
CREATE TABLE QTimeTable (SID INT, FromAgentCode INT, ToAgentCode INT, FromTime TIMESTAMP, ToTime TIMESTAMP,
  Monday INT, Tuesday INT, Wednesday INT, Thursday INT, Friday INT, Saturday INT, Sunday INT, IsFast INT);
CREATE TABLE TTimeTable (SID INT, FromAgentCode INT, ToAgentCode INT, FromTime TIMESTAMP, ToTime TIMESTAMP,
  Monday INT, Tuesday INT, Wednesday INT, Thursday INT, Friday INT, Saturday INT, Sunday INT, IsFast INT);
CREATE TABLE BTimeTable (SID INT, FromAgentCode INT, ToAgentCode INT, FromTime TIMESTAMP, ToTime TIMESTAMP,
  Monday INT, Tuesday INT, Wednesday INT, Thursday INT, Friday INT, Saturday INT, Sunday INT, IsFast INT);
CREATE TABLE QBaseCost (SID INT, DongCode TEXT, StartDist DOUBLE PRECISION, EndDist DOUBLE PRECISION,
  CostDist DOUBLE PRECISION, InCityCost INT, OutCityCost INT);
CREATE TABLE TBaseCost (FromAgentCode INT, ToAgentCode INT, Cost INT);
CREATE TABLE BBaseCost (FromAgentCode INT, ToAgentCode INT, Cost INT);
CREATE TABLE QGoodExtraCost (SID INT, MinTopLine INT, MaxTopLine INT, MinSumLine INT, MaxSumLine INT,
  MinWeight INT, MaxWeight INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE TGoodExtraCost (SID INT, MinTopLine INT, MaxTopLine INT, MinSumLine INT, MaxSumLine INT,
  MinWeight INT, MaxWeight INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE BGoodExtraCost (SID INT, MinTopLine INT, MaxTopLine INT, MinSumLine INT, MaxSumLine INT,
  MinWeight INT, MaxWeight INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE QGoodPriceExtraCost (SID INT, MinPrice INT, MaxPrice INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE TGoodPriceExtraCost (SID INT, MinPrice INT, MaxPrice INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE BGoodPriceExtraCost (SID INT, MinPrice INT, MaxPrice INT, ExtraRate INT, ExtraCost INT);
CREATE TABLE QNightExtraCost (SID INT, DongCode TEXT, MinTime TIMESTAMP, MaxTime TIMESTAMP, DayType INT,
  ExtraRate DOUBLE PRECISION, ExtraCost INT);
CREATE TABLE TNightExtraCost (SID INT, MinTime TIMESTAMP, MaxTime TIMESTAMP, DayType INT,
  ExtraRate DOUBLE PRECISION, ExtraCost INT);
CREATE TABLE BNightExtraCost (SID INT, MinTime TIMESTAMP, MaxTime TIMESTAMP, DayType INT,
  ExtraRate DOUBLE PRECISION, ExtraCost INT);
CREATE TABLE TNightExtraPath (SID INT, FromAgentCode INT, ToAgentCode INT);
CREATE TABLE BNightExtraPath (SID INT, FromAgentCode INT, ToAgentCode INT);
CREATE TABLE QEtcExtraCost (CFGCode INT, Value INT);
CREATE TABLE QLevelDiscountCost (SID INT, QLevel INT, MinCost INT, MaxCost INT, DiscountCost INT);
CREATE TABLE QTransRegion (AgentCode INT, DongCode TEXT);
CREATE TABLE Good (GoodCode INT, GoodName TEXT, GoodType INT, ShortCode TEXT);
CREATE TABLE SiDo (SiDo TEXT, DongCode TEXT);
CREATE TABLE Dong (DongCode TEXT, Sido TEXT, Sigu TEXT, DongName TEXT, LON DOUBLE PRECISION,
  LAT DOUBLE PRECISION);
CREATE TABLE QuickOnlyPair (FromDong TEXT, ToDong TEXT);
CREATE TABLE FixtureFare (Kind TEXT, FareKey INT, Cost INT);
)";

// FareHistory has the seven columns, in the same order, that SetCustQHistoryBaseCost inserts
// positionally, so reordering them would misplace the written values.
const char* kCommonTables = R"(
CREATE TABLE CostConfig (CFGCode INT, Value INT);
CREATE TABLE TransTimeConfig (CFGCode INT, Value INT);
CREATE TABLE AuthConfig (CFGCode INT, Value INT);
CREATE TABLE QuickRunTime (DayType INT, StartTime TIMESTAMP, EndTime TIMESTAMP);
CREATE TABLE Agent (AgentCode INT, Name TEXT, Type INT, PhoneNo TEXT, ShortCode TEXT, DongCode TEXT,
  Address TEXT, LON DOUBLE PRECISION, LAT DOUBLE PRECISION, UseYN INT);
CREATE TABLE AgentRunTime (AgentCode INT, DayType INT, AgentStartTime TIMESTAMP, AgentEndTime TIMESTAMP,
  QuickStartTime TIMESTAMP, QuickEndTime TIMESTAMP);
CREATE TABLE Holiday (SID INT, Holiday TIMESTAMP, Description TEXT);
CREATE TABLE TransCarType (CarTypeID INT, CarTypeName TEXT);
CREATE TABLE CompanyDiscountItem (SID INT, CompSID INT, ProductName TEXT, QuickRate DOUBLE PRECISION,
  QuickCost INT, KTXRate DOUBLE PRECISION, KTXCost INT, BUSRate DOUBLE PRECISION, BUSCost INT);
CREATE TABLE KTXPath (FromAgentCode INT, ToAgentCode INT, Loc1 INT, Loc2 INT, Loc3 INT, Loc4 INT);
CREATE TABLE BusPath (FromAgentCode INT, ToAgentCode INT, Loc1 INT, Loc2 INT);
CREATE TABLE Company (SID INT, CompName TEXT, Description TEXT, RegistDate TIMESTAMP, AgentType INT,
  PermitNo TEXT);
CREATE TABLE CompanyVAT (CompSID INT, IncludeVAT INT, IsLaterPay INT);
CREATE TABLE Customer (CustID INT, CustName TEXT, CompanySID INT, QuickDiscountLevel INT, QDiscountRate INT,
  KDiscountRate INT, BDiscountRate INT);
CREATE TABLE MobilePhone (SID INT, CustSID INT, MobileNo TEXT);
CREATE TABLE CCM_BankCode (BankCode INT, BankName TEXT);
CREATE TABLE Clerk (SID INT, ClerkNo INT, ClerkName_K TEXT);
CREATE TABLE FixtureFare (Kind TEXT, FareKey INT, Cost INT);
CREATE TABLE FareHistory (CustID INT, FromDong TEXT, ToDong TEXT, FromCode INT, ToCode INT, Vehicle INT,
  Cost INT);
)";

// Fare procedures answer from FixtureFare: 'company' rows by company id, 'history' and 'customer' rows by
// vehicle type.
const char* kSqliteWorkProcedures = R"(
CREATE TABLE parcelo_procedure (name TEXT PRIMARY KEY, params TEXT NOT NULL, body TEXT NOT NULL);
INSERT INTO parcelo_procedure VALUES ('IsQuickSingleOnlyPath', '@s,@r',
  'SELECT CAST(COUNT(*) AS INT) AS IsQuickOnlyPath FROM QuickOnlyPair WHERE FromDong = @s AND ToDong = @r');
INSERT INTO parcelo_procedure VALUES ('GetCompanyFixedQBaseCost', '@cmp,@fd,@td,@fc,@tc,@v',
  'SELECT Cost AS QuickCost FROM FixtureFare WHERE Kind = ''company'' AND FareKey = @cmp');
INSERT INTO parcelo_procedure VALUES ('GetCustomerFixedQBaseCost', '@fd,@td,@fc,@tc,@v',
  'SELECT Cost AS QuickCost FROM FixtureFare WHERE Kind = ''customer'' AND FareKey = @v');
)";

// Each SQLite row gives a procedure name, its @-parameters in the same order as the matching
// PostgreSQL function's arguments, and a body that may ignore some of them; quotes inside a body
// are doubled because the body is itself an SQL string literal. The work and common scripts each
// create their own parcelo_procedure table, one per catalog, so the two do not clash.
const char* kSqliteCommonProcedures = R"(
CREATE TABLE parcelo_procedure (name TEXT PRIMARY KEY, params TEXT NOT NULL, body TEXT NOT NULL);
INSERT INTO parcelo_procedure VALUES ('GetCustQHistoryBaseCost', '@c,@fd,@td,@fc,@tc,@v',
  'SELECT Cost AS QBaseCost FROM FixtureFare WHERE Kind = ''history'' AND FareKey = @v');
INSERT INTO parcelo_procedure VALUES ('SetCustQHistoryBaseCost', '@c,@fd,@td,@fc,@tc,@v,@cost',
  'INSERT INTO FareHistory VALUES (@c, @fd, @td, @fc, @tc, @v, @cost)');
)";

// The functions return tables whose column names equal the aliases of the SQLite bodies
// (IsQuickOnlyPath, QuickCost). IsQuickSingleOnlyPath counts matching QuickOnlyPair rows, so a
// pair inserted twice yields 2, not 1.
const char* kPgWorkProcedures = R"(
CREATE FUNCTION IsQuickSingleOnlyPath(s text, r text) RETURNS TABLE (IsQuickOnlyPath int) AS $$
  SELECT CAST(COUNT(*) AS INT) FROM QuickOnlyPair WHERE FromDong = s AND ToDong = r $$ LANGUAGE sql;
CREATE FUNCTION GetCompanyFixedQBaseCost(cmp int, fd text, td text, fc int, tc int, v int)
  RETURNS TABLE (QuickCost int) AS $$
  SELECT Cost FROM FixtureFare WHERE Kind = 'company' AND FareKey = cmp $$ LANGUAGE sql;
CREATE FUNCTION GetCustomerFixedQBaseCost(fd text, td text, fc int, tc int, v int)
  RETURNS TABLE (QuickCost int) AS $$
  SELECT Cost FROM FixtureFare WHERE Kind = 'customer' AND FareKey = v $$ LANGUAGE sql;
)";

// SetCustQHistoryBaseCost returns void and inserts its seven arguments positionally in
// FareHistory's column order.
const char* kPgCommonProcedures = R"(
CREATE FUNCTION GetCustQHistoryBaseCost(c int, fd text, td text, fc int, tc int, v int)
  RETURNS TABLE (QBaseCost int) AS $$
  SELECT Cost FROM FixtureFare WHERE Kind = 'history' AND FareKey = v $$ LANGUAGE sql;
CREATE FUNCTION SetCustQHistoryBaseCost(c int, fd text, td text, fc int, tc int, v int, cost int)
  RETURNS void AS $$ INSERT INTO FareHistory VALUES (c, fd, td, fc, tc, v, cost) $$ LANGUAGE sql;
)";
} // namespace

// Tables must exist before the procedures: PostgreSQL checks the body of a LANGUAGE sql function
// against existing tables when the function is created, so FixtureFare, QuickOnlyPair and
// FareHistory have to be there first.
EngineWorld::EngineWorld(TestEngine engine) : m_db(std::make_unique<TestDatabase>(engine)) {
    Work(kWorkTables);
    Common(kCommonTables);
    // The choice is binary: every engine other than SQLite gets the PostgreSQL functions.
    const bool sqlite = engine == TestEngine::SQLite;
    Work(sqlite ? kSqliteWorkProcedures : kPgWorkProcedures);
    Common(sqlite ? kSqliteCommonProcedures : kPgCommonProcedures);
}

// All rows go to the common catalog and are keyed by CFGCode or DayType. Day type 1 gets a
// 09:30–22:30 quick window, and day types 0 and 2 get 10:00–22:00. CostConfig 200 = 20 matches the
// 20 passed to QuickBaseCostTable::Fare in FareRulesTest as the point where the out-of-city column
// starts.
void EngineWorld::AddDefaultConfig() {
    Common(R"(
INSERT INTO CostConfig VALUES (100, 500), (200, 20), (300, 30), (301, 180), (302, 260), (400, 1);
INSERT INTO TransTimeConfig VALUES (100, 10), (101, 15), (102, 4), (103, 5), (104, 15), (105, 5), (106, 10),
  (107, 10), (108, 10), (109, 5), (110, 10);
INSERT INTO AuthConfig VALUES (100, 180);
INSERT INTO QuickRunTime VALUES (1, '1899-12-30 09:30:00', '1899-12-30 22:30:00'),
  (0, '1899-12-30 10:00:00', '1899-12-30 22:00:00'), (2, '1899-12-30 10:00:00', '1899-12-30 22:00:00');
INSERT INTO TransCarType VALUES (1, '바이크'), (2, '밴'), (3, '트럭');
)");
}

// A single pass over the centres builds two multi-row INSERTs, one Agent row and three
// AgentRunTime rows (day types 0–2, all with the same hours) per centre. The ten centres therefore
// give 10 Agent rows and 30 run-time rows, sent to the common catalog as one script.
void EngineWorld::AddCentresAndDongs() {
    struct Centre {
        int code;
        const char* name;
        int type;
        const char* dong;
        double lon, lat;
    };
    // Centres 10 and 36 share dong 2611010100. Centre 1's dong 1114011900 is also inserted as a
    // Dong row with the same coordinates, so that centre's neighbourhood is itself located.
    const Centre centres[] = {
        {1, "서울역", 1, "1114011900", 126.9707, 37.5547},
        {2, "대전역", 1, "3011011200", 127.4348, 36.3323},
        {7, "동대구역", 1, "2714011500", 128.6286, 35.8794},
        {10, "부산역", 1, "2611010100", 129.0422, 35.1152},
        {3, "광주송정역", 1, "2920010100", 126.7932, 35.1378},
        {27, "서울퀵센터", 0, "1114010300", 126.9780, 37.5640},
        {30, "광주퀵센터", 0, "2914010100", 126.9110, 35.1460},
        {36, "부산퀵센터", 0, "2611010100", 129.0320, 35.1020},
        {50, "서울고속터미널", 2, "1165010800", 127.0050, 37.5050},
        {51, "부산종합터미널", 2, "2641010100", 129.0920, 35.2840},
    };
    std::string agents = "INSERT INTO Agent VALUES ";
    std::string runTimes = "INSERT INTO AgentRunTime VALUES ";
    // The index is kept, rather than a range-for being used, so that the first row can be written
    // without a leading comma.
    for (size_t i = 0; i < std::size(centres); ++i) {
        const Centre& c = centres[i];
        // 512 bytes is well above the longest formatted row; snprintf would truncate rather than
        // overrun if a row ever exceeded it.
        char row[512];
        // Coordinates are stored in Units, 1/360000 degree: for example 126.9707 × 360000 =
        // 45709452, printed as "45709452.0". 'C%02d' pads the short code, giving C01 for centre 1
        // and C27 for centre 27.
        std::snprintf(row, sizeof row, "%s(%d, '%s', %d, '02-000-0000', 'C%02d', '%s', '', %.1f, %.1f, 1)",
                      i ? ", " : "", c.code, c.name, c.type, c.code, c.dong, Units(c.lon), Units(c.lat));
        agents += row;
        for (int dayType = 0; dayType <= 2; ++dayType) {
            std::snprintf(row, sizeof row,
                          "%s(%d, %d, '1899-12-30 06:00:00', '1899-12-30 23:00:00', '1899-12-30 07:00:00', "
                          "'1899-12-30 22:00:00')",
                          (i || dayType) ? ", " : "", c.code, dayType);
            runTimes += row;
        }
    }
    Common(agents + ";\n" + runTimes + ";");
    // The four Dong rows need eight coordinates, all converted with Units, and fit well inside
    // 1024 bytes.
    char dongs[1024];
    std::snprintf(dongs, sizeof dongs,
                  "INSERT INTO Dong VALUES ('1114010300', '서울특별시', '중구', '소공동', %.1f, %.1f),"
                  " ('1168010100', '서울특별시', '강남구', '역삼동', %.1f, %.1f),"
                  " ('2611010100', '부산광역시', '중구', '중앙동', %.1f, %.1f),"
                  " ('1114011900', '서울특별시', '중구', '봉래동2가', %.1f, %.1f);",
                  Units(126.9770), Units(37.5620), Units(127.0360), Units(37.5000), Units(129.0350),
                  Units(35.1040), Units(126.9707), Units(37.5547));
    // Dong rows go to the work catalog while Agent rows went to the common one, matching where
    // kWorkTables and kCommonTables declare those tables.
    Work(dongs);
    // Centres 27, 1 and 50 map to one region code and 36, 10 and 51 to another. The SiDo rows map
    // the two city names to their ten-digit codes.
    Work(R"(
INSERT INTO QTransRegion VALUES (27, '1114000000'), (1, '1114000000'), (50, '1114000000'),
  (36, '2611000000'), (10, '2611000000'), (51, '2611000000');
INSERT INTO SiDo VALUES ('서울특별시', '1100000000'), ('부산광역시', '2600000000');
)");
}
