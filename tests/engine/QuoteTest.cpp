// Quoting on a small service database: the quick base fare's procedures in order, the contract-fare
// company, the fare-history writer, and the parcelo-cli quote command.

#include "CompanyRecord.h"
#include "DBRecordSet.h"
#include "EngineQuery.h"
#include "EngineWorld.h"
#include "FareHistoryWriter.h"
#include "ReferenceData.h"
#include "RouteQuoter.h"
#include "SqlQuote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Parameterized on the engine, and instantiated over AvailableEngines() at the end of the file.
// Each test builds its own EngineWorld, so rows inserted by one test never reach another.
class QuoteTest : public ::testing::TestWithParam<TestEngine> {
protected:
    // Every world row is inserted before the sessions open and the reference data loads; a failure
    // to open or load ends the test with the loader's error text.
    void SetUp() override {
        m_world = std::make_unique<EngineWorld>(GetParam());
        m_world->AddDefaultConfig();
        m_world->AddCentresAndDongs();
        m_world->Common(R"(
INSERT INTO Company VALUES (12, '계약상사', '', '2020-01-01 00:00:00', 0, '123-45-67890'),
  (13, '일반상사', '', '2020-01-01 00:00:00', 0, '223-45-67890');
INSERT INTO CompanyVAT VALUES (12, 1, 1);
INSERT INTO Customer VALUES (100, '홍길동', 0, 0, 0, 0, 0), (200, '김상사', 12, 2, 10, 5, 3);
INSERT INTO FixtureFare VALUES ('history', 3, 7000);
)");
        // Saturday evenings cost 2,000 won more on every quick leg.
        m_world->Work("INSERT INTO QNightExtraCost VALUES (1, '0', '1899-12-30 20:00:00', "
                      "'1899-12-30 23:59:00', 2, 0, 2000);");
        // The band for group "11" prices any Seoul-origin quick leg of up to 100 km at 10,000. The
        // fixed fares are 15,000 for company 12 and 9,000 for customer vehicle type 2, with the
        // 'history' row for vehicle 3 (7,000) living in the common catalog.
        m_world->Work(R"(
INSERT INTO FixtureFare VALUES ('company', 12, 15000), ('customer', 2, 9000);
INSERT INTO QBaseCost VALUES (1, '11', 0, 100, 100, 10000, 10000);
)");
        // Each object takes a reference to the one built before it: sessions, then reference data,
        // then the company cache, then the quoter.
        m_sessions = std::make_unique<SharedSessions>(m_world->Factory());
        ASSERT_TRUE(m_sessions->Open());
        m_ref = std::make_unique<ReferenceData>(*m_sessions);
        std::string error;
        ASSERT_TRUE(m_ref->Load(&error)) << error;
        m_companies = std::make_unique<CompanyRecordCache>(*m_sessions);
        m_quoter = std::make_unique<RouteQuoter>(*m_ref, *m_companies);
    }

    // EXPECT is used instead of ASSERT because gtest's fatal assertions cannot be used in a
    // function that returns a value; a missing code yields a default PathPoint and the test goes
    // on.
    PathPoint Dong(const char* code) {
        PathPoint p;
        LookupSession lookup(m_sessions->WorkSession());
        EXPECT_EQ(RouteQuoter::LoadDongPoint(lookup.Session(), code, p), LookupResult::Found);
        return p;
    }

    // The base fare of the direct route from Seoul to Seoul for the given companies and vehicle.
    int32_t DirectFare(const char* senderCompany, const char* receiverCompany, int32_t vehicle) {
        QuoteRequest request;
        request.sender = Dong("1114010300");
        request.receiver = Dong("1168010100");
        request.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
        request.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
        request.vehicleType = vehicle;
        request.senderCustomer.company.code = senderCompany;
        request.receiverCustomer.company.code = receiverCompany;
        std::vector<TransPath> routes = m_quoter->Quote(request);
        EXPECT_FALSE(routes.empty());
        return routes.empty() ? -1 : routes.front().Legs()[0].baseCost;
    }

    std::unique_ptr<EngineWorld> m_world;
    std::unique_ptr<SharedSessions> m_sessions;
    std::unique_ptr<ReferenceData> m_ref;
    std::unique_ptr<CompanyRecordCache> m_companies;
    std::unique_ptr<RouteQuoter> m_quoter;
};

// The traced fallbacks: with receiver company 12, its contract fare of 15,000 wins. With "13"/"0"
// and vehicle 3 the history row gives 7,000. With no companies, vehicle 2 finds the customer fixed
// fare of 9,000, and vehicle 1 matches no FixtureFare row and falls through to the 10,000 band.
TEST_P(QuoteTest, QuickBaseFareSources) {
    // The receiver's company has contract fares (settles on account): its fixed fare comes first.
    EXPECT_EQ(DirectFare("13", "12", 1), 15000);
    // Company 12 has a CompanyVAT row; company 13 has none, so its record keeps the default of 0.
    EXPECT_EQ(m_companies->Get("12").ContractFareMarker(), 1);
    EXPECT_EQ(m_companies->Get("13").includeVAT, 0); // no CompanyVAT row
    // A company without contract fares has none: history (vehicle 3), customer fixed fare (vehicle 2),
    // then the distance bands.
    EXPECT_EQ(DirectFare("13", "0", 3), 7000);
    EXPECT_EQ(DirectFare("0", "0", 2), 9000);
    EXPECT_EQ(DirectFare("0", "0", 1), 10000);
}

TEST_P(QuoteTest, QuoteAppliesThePayersCustomerRecord) {
    QuoteCustomer company;
    {
        // The lookup session is scoped so it is released before the quote below uses the shared
        // sessions.
        LookupSession lookup(m_sessions->CommonSession());
        ASSERT_EQ(RouteQuoter::LoadCustomer(lookup.Session(), 200, company), LookupResult::Found);
        QuoteCustomer none;
        EXPECT_EQ(RouteQuoter::LoadCustomer(lookup.Session(), 999, none), LookupResult::NotFound);
    }
    EXPECT_EQ(company.name, "김상사");
    EXPECT_EQ(company.company.code, "12");
    EXPECT_EQ(company.company.name, "계약상사");
    EXPECT_EQ(company.block.qDiscountRate, 10);

    QuoteRequest request;
    request.sender = Dong("1114010300");
    request.receiver = Dong("2611010100");
    request.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
    request.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    request.vehicleType = 2;
    request.receiverCustomer = company;
    request.payer = PayerSide::Receiver;
    std::vector<TransPath> routes = m_quoter->Quote(request);
    ASSERT_EQ(routes.size(), 3u); // direct, 27 -> 36, 1 -> 10
    const PathLeg& direct = routes[0].Legs()[0];
    EXPECT_EQ(direct.vehicleType, 2);
    EXPECT_EQ(direct.baseCost, 15000);     // the receiver's contract fare
    EXPECT_EQ(direct.discountTotal, 1500); // the receiver pays: up(10 % of 15,000)
    // The pick-up starts 25 minutes after the 10:00 order time.
    EXPECT_EQ(direct.rsptFromTime, CvOldDateTime(2026, 12, 14, 10, 25, 0));
    // On the train route, the quick legs take the requested vehicle 2 while the train leg stays at
    // 1, and every leg gets an arrival time.
    for (const PathLeg& leg : routes[2].Legs()) {
        EXPECT_EQ(leg.vehicleType, leg.Kind() == LegQuick ? 2 : 1);
        EXPECT_NE(leg.rsptToTime.GetStatus(), CvOldDateTime::null);
    }
}

// Every field the quote fills, leg by leg.
void ExpectSamePricing(const TransPath& actual, const TransPath& expected) {
    EXPECT_EQ(actual.startTime, expected.startTime);
    ASSERT_EQ(actual.Legs().size(), expected.Legs().size());
    for (size_t i = 0; i < actual.Legs().size(); ++i) {
        SCOPED_TRACE(testing::Message() << "leg " << i);
        const PathLeg& a = actual.Legs()[i];
        const PathLeg& e = expected.Legs()[i];
        EXPECT_EQ(a.rsptFromTime, e.rsptFromTime);
        EXPECT_EQ(a.rsptToTime, e.rsptToTime);
        EXPECT_EQ(a.vehicleType, e.vehicleType);
        EXPECT_DOUBLE_EQ(a.distance, e.distance);
        EXPECT_EQ(a.baseCost, e.baseCost);
        EXPECT_EQ(a.goodExtraCost, e.goodExtraCost);
        EXPECT_EQ(a.nightExtraCost, e.nightExtraCost);
        EXPECT_EQ(a.isNightExtra, e.isNightExtra);
        EXPECT_EQ(a.extraCostTotal, e.extraCostTotal);
        EXPECT_EQ(a.discountTotal, e.discountTotal);
        EXPECT_EQ(a.isCompanyDiscount, e.isCompanyDiscount);
        EXPECT_EQ(a.isRateDiscount, e.isRateDiscount);
        EXPECT_EQ(a.isLevelDiscount, e.isLevelDiscount);
        EXPECT_EQ(a.quickDiscountRate, e.quickDiscountRate);
        EXPECT_EQ(a.trainDiscountRate, e.trainDiscountRate);
        EXPECT_EQ(a.busDiscountRate, e.busDiscountRate);
    }
}

// Customer 100 has no discounts and customer 200 belongs to company 12 with a 10 % quick rate. The
// two requests therefore differ only in order moment and payer: a Saturday 20:00 order falls in
// the day-type-2 night row, and the receiver pays.
TEST_P(QuoteTest, RepriceIsTheQuoteOfAnotherMomentAndPayer) {
    QuoteRequest monday;
    monday.sender = Dong("1114010300");
    monday.receiver = Dong("2611010100");
    monday.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
    monday.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    monday.vehicleType = 2;
    {
        LookupSession lookup(m_sessions->CommonSession());
        ASSERT_EQ(RouteQuoter::LoadCustomer(lookup.Session(), 100, monday.senderCustomer),
                  LookupResult::Found);
        ASSERT_EQ(RouteQuoter::LoadCustomer(lookup.Session(), 200, monday.receiverCustomer),
                  LookupResult::Found);
    }
    QuoteRequest saturday = monday;
    saturday.orderTime = CvOldDateTime(2026, 12, 19, 20, 0, 0);
    saturday.payer = PayerSide::Receiver;
    const std::vector<TransPath> quoted = m_quoter->Quote(monday);
    const std::vector<TransPath> fresh = m_quoter->Quote(saturday);
    ASSERT_EQ(quoted.size(), 3u);
    ASSERT_EQ(fresh.size(), quoted.size());
    // Both the moment and the payer change the price of the direct route.
    EXPECT_EQ(quoted[0].Legs()[0].nightExtraCost, 0);
    EXPECT_EQ(fresh[0].Legs()[0].nightExtraCost, 2000);
    EXPECT_EQ(quoted[0].Legs()[0].discountTotal, 0);
    EXPECT_EQ(fresh[0].Legs()[0].discountTotal, 2000); // up(10 % of 15,000 + 2,000)

    // Repricing each Monday quote to Saturday and the receiver must equal a fresh Saturday quote
    // field by field, and repricing back must restore the original, so nothing from the first
    // reprice may linger on the route.
    for (size_t i = 0; i < quoted.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "route " << i);
        TransPath route = quoted[i];
        ASSERT_TRUE(m_quoter->Reprice(route, saturday.orderTime, PayerSide::Receiver));
        ExpectSamePricing(route, fresh[i]);
        ASSERT_TRUE(m_quoter->Reprice(route, monday.orderTime, PayerSide::Sender));
        ExpectSamePricing(route, quoted[i]);
    }

    // A leg without a stored distance between a located and an unlocated point cannot be measured: the
    // route is refused as it is.
    TransPath unlocated = quoted[0];
    unlocated.Legs()[0].distance = -1;
    unlocated.Legs()[0].to.lat = 0;
    EXPECT_FALSE(m_quoter->Reprice(unlocated, saturday.orderTime, PayerSide::Receiver));
    // With only the distance restored (the cleared latitude stays), the route still prices exactly
    // as quoted, which shows the refused Reprice changed none of the pricing fields.
    unlocated.Legs()[0].distance = quoted[0].Legs()[0].distance;
    ExpectSamePricing(unlocated, quoted[0]);
}

TEST_P(QuoteTest, NoQuoteFromAPlaceWithoutCoordinates) {
    // The neighbourhood is inserted after the reference data loaded, yet Dong() finds it because
    // LoadDongPoint queries the work catalog directly.
    m_world->Work("INSERT INTO Dong VALUES ('1114010500', '서울특별시', '중구', '을지로동', 0, 0);");
    QuoteRequest request;
    request.sender = Dong("1114010500");
    request.receiver = Dong("2611010100");
    request.orderTime = CvOldDateTime(2026, 12, 14, 10, 0, 0);
    request.goods = {GoodsItem{0, 0, 0, 0, 1, 0, 0}};
    QuoteRefusal refusal = QuoteRefusal::None;
    EXPECT_TRUE(m_quoter->Quote(request, &refusal).empty());
    EXPECT_EQ(refusal, QuoteRefusal::SenderWithoutCoordinates);
    std::swap(request.sender, request.receiver);
    EXPECT_TRUE(m_quoter->Quote(request, &refusal).empty());
    EXPECT_EQ(refusal, QuoteRefusal::ReceiverWithoutCoordinates);
    std::swap(request.sender, request.receiver);
    request.sender = Dong("1114010300");
    // A successful quote resets the refusal to None rather than leaving the previous reason.
    EXPECT_EQ(m_quoter->Quote(request, &refusal).size(), 3u);
    EXPECT_EQ(refusal, QuoteRefusal::None);

    // A leg whose point has no coordinates and no stored distance is never measured or priced.
    PathLeg leg(Dong("1114010500"), Dong("1114010300"));
    // LegDistance reports -1 and also stores it in the leg, and QuickBaseFare prices such a leg at
    // 0.
    EXPECT_EQ(m_ref->distances.LegDistance(leg), -1.0);
    EXPECT_EQ(leg.distance, -1.0);
    TransPath direct;
    direct.AppendPoint(leg.from);
    direct.AppendPoint(leg.to);
    EXPECT_EQ(m_quoter->Fares().QuickBaseFare(direct, direct.Legs()[0]), 0);
}

// The blocker keeps a write unit open, and on PostgreSQL also holds an exclusive lock on
// FareHistory, so the writer cannot finish while twelve entries are submitted. Only ten are queued
// and the last two are dropped. After the rollback, WaitIdle lets all ten land. MIN(Cost) = 1000
// comes from i = 0, and the padded dong code comes back trimmed.
TEST_P(QuoteTest, FareHistoryWriterKeepsAtMostTenPending) {
    FareHistoryWriter writer(m_world->Factory());
    {
        // Hold the history table so that the writes wait.
        auto blocker = m_world->Factory().OpenPrivate(Catalog::KCommon);
        ASSERT_TRUE(blocker);
        DbUnitOfWork unit(*blocker, true);
        ASSERT_TRUE(unit);
        if (GetParam() == TestEngine::PostgreSQL) {
            DBRecordSet rs;
            ASSERT_TRUE(rs.Open(blocker.get(), "LOCK TABLE FareHistory IN ACCESS EXCLUSIVE MODE"));
        }
        size_t accepted = 0;
        for (int i = 0; i < 12; ++i) {
            FareHistoryEntry e;
            e.custId = 100;
            e.fromDongCode = " 1114010300 ";
            e.toDongCode = "2611010100";
            e.vehicleType = 1;
            e.baseCost = 1000 + i;
            accepted += writer.Submit(e) ? 1 : 0;
        }
        EXPECT_EQ(accepted, 10u);
        EXPECT_EQ(writer.Dropped(), 2u);
        EXPECT_EQ(writer.Pending(), 10u);
        unit.Rollback();
    }
    writer.WaitIdle();
    EXPECT_EQ(writer.Written(), 10u);

    auto session = m_world->Factory().OpenPrivate(Catalog::KCommon);
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(session.get(), "SELECT CAST(COUNT(*) AS INT) AS N, CAST(MIN(Cost) AS INT) AS C, "
                                       "MIN(FromDong) AS D FROM FareHistory WHERE CustID = 100"));
    int32_t n = 0, cost = 0;
    std::string dong;
    rs.GetFieldValue("N", n);
    rs.GetFieldValue("C", cost);
    rs.GetFieldValue("D", dong);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(cost, 1000);
    EXPECT_EQ(dong, "1114010300"); // trimmed
}

// Shutdown must give up after its 200 ms bound while the write is held, well within 2 s, and must
// refuse later submissions. The queued entry is not discarded: once the blocker rolls back,
// polling for up to 500 × 20 ms = 10 s sees it complete.
TEST_P(QuoteTest, FareHistoryShutdownWaitsABoundedTime) {
    FareHistoryWriter writer(m_world->Factory());
    auto blocker = m_world->Factory().OpenPrivate(Catalog::KCommon);
    ASSERT_TRUE(blocker);
    auto unit = std::make_unique<DbUnitOfWork>(*blocker, true);
    ASSERT_TRUE(*unit);
    if (GetParam() == TestEngine::PostgreSQL) {
        DBRecordSet rs;
        ASSERT_TRUE(rs.Open(blocker.get(), "LOCK TABLE FareHistory IN ACCESS EXCLUSIVE MODE"));
    } else {
        DBRecordSet rs; // SQLite: a write of our own holds the database
        ASSERT_TRUE(rs.Open(blocker.get(), "DELETE FROM FareHistory WHERE CustID = -1"));
    }
    FareHistoryEntry e;
    e.custId = 300;
    e.fromDongCode = "1114010300";
    e.toDongCode = "2611010100";
    e.baseCost = 5000;
    ASSERT_TRUE(writer.Submit(e));

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(writer.Shutdown(std::chrono::milliseconds(200))) << "the write is held";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(writer.Submit(e)) << "no more writes once shut down";
    EXPECT_EQ(writer.Pending(), 1u);

    // The write left behind ends by itself once the table is free.
    unit->Rollback();
    unit.reset();
    for (int i = 0; i < 500 && writer.Pending() != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(writer.Pending(), 0u);
}

// The route runs neighbourhood → centre 1 → centre 10 → neighbourhood, and only its two quick legs
// are submitted for customer 200. ORDER BY Cost puts the 6,000 delivery leg first: FromCode 10 for
// the centre, ToCode 0 for a neighbourhood point, vehicle 3. The 8,000 pick-up row follows, and
// then the set ends, proving exactly two rows.
TEST_P(QuoteTest, FareHistoryOfARoute) {
    TransPath route;
    route.AppendPoint(Dong("1114010300"));
    PathPoint seoul, busan;
    ASSERT_TRUE(m_ref->BuildCentrePoint("1", seoul));
    ASSERT_TRUE(m_ref->BuildCentrePoint("10", busan));
    route.AppendPoint(seoul);
    route.AppendPoint(busan);
    route.AppendPoint(Dong("2611010100"));
    route.Legs()[0].baseCost = 8000;
    route.Legs()[2].baseCost = 6000;
    route.Legs()[2].vehicleType = 3;
    {
        FareHistoryWriter writer(m_world->Factory());
        EXPECT_EQ(writer.SubmitRoute(200, route), 2u); // the two quick legs
    }                                                  // the destructor waits for the writes
    auto session = m_world->Factory().OpenPrivate(Catalog::KCommon);
    DbUnitOfWork unit(*session, false);
    DBRecordSet rs;
    ASSERT_TRUE(rs.Open(session.get(), "SELECT * FROM FareHistory WHERE CustID = 200 ORDER BY Cost"));
    int32_t cost = 0, fromCode = -1, toCode = -1, vehicle = 0;
    ASSERT_FALSE(rs.IsEOF());
    rs.GetFieldValue("Cost", cost);
    rs.GetFieldValue("FromCode", fromCode);
    rs.GetFieldValue("ToCode", toCode);
    rs.GetFieldValue("Vehicle", vehicle);
    EXPECT_EQ(cost, 6000);
    EXPECT_EQ(fromCode, 10);
    EXPECT_EQ(toCode, 0);
    EXPECT_EQ(vehicle, 3);
    rs.MoveNext();
    ASSERT_FALSE(rs.IsEOF());
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

#ifdef PARCELO_CLI_PATH
// status stays -1 unless the child exits normally.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// popen captures only stdout, so stderr is redirected by the shell into a mkstemp file that is
// read back and removed afterwards. The descriptor is closed at once because the shell reopens the
// file by name, and args are pasted into a shell command line, so their single quotes are
// interpreted by the shell.
CliRun RunCli(const std::string& args) {
    char errFile[] = "/tmp/parcelo-cli-err-XXXXXX";
    int fd = mkstemp(errFile);
    CliRun run;
    if (fd < 0) {
        return run;
    }
    close(fd);
    const std::string command = std::string(PARCELO_CLI_PATH) + " quote " + args + " 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            run.out.append(buf, n);
        }
        int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (FILE* f = std::fopen(errFile, "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
            run.err.append(buf, n);
        }
        std::fclose(f);
    }
    std::remove(errFile);
    return run;
}

// The search resumes one past each match, so overlapping occurrences all count; an empty part
// matches at every position, giving text.size() + 1.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1)) {
        ++n;
    }
    return n;
}

// The database location is single-quoted for the shell. rfind(..., 0) == 0 tests that the JSON
// starts with the routes array, and three "index" keys mean three routes. The 10:25 departure and
// the 15,000 base agree with QuoteAppliesThePayersCustomerRecord.
TEST_P(QuoteTest, CliQuote) {
    const std::string db = "--db '" + m_world->Db().Location().FullText() + "'";
    CliRun json =
        RunCli(db + " --from 1114010300 --to 2611010100 --at '2026-12-14 10:00' --goods 10,10,10,1,2,0,0 "
                    "--receiver-customer 200 --payer receiver --vehicle 2 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"routes\":[", 0), 0u) << json.out;
    EXPECT_EQ(Count(json.out, "\"index\":"), 3u);
    for (const char* key : {"\"points\":[",
                            "\"code\":",
                            "\"name\":",
                            "\"type\":",
                            "\"dong\":",
                            "\"legs\":[",
                            "\"kind\":",
                            "\"vehicle\":",
                            "\"distance_km\":",
                            "\"depart\":",
                            "\"arrive\":",
                            "\"base\":",
                            "\"goods_extra\":",
                            "\"night_extra\":",
                            "\"night\":",
                            "\"extras_total\":",
                            "\"discount\":",
                            "\"base_total\":",
                            "\"surcharge_total\":",
                            "\"discount_total\":",
                            "\"total\":",
                            "\"same_day\":"}) {
        EXPECT_NE(json.out.find(key), std::string::npos) << key;
    }
    EXPECT_NE(json.out.find("\"depart\":\"2026-12-14 10:25:00\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"base\":15000"), std::string::npos) << json.out;

    // The centre-to-centre quote runs before the unlocated neighbourhood and centre 60 are
    // inserted, and it yields exactly one route.
    CliRun table = RunCli(db + " --from centre:1 --to centre:10 --at '2026-12-14 10:00'");
    // Places never located.
    m_world->Work("INSERT INTO Dong VALUES ('1114010500', '서울특별시', '중구', '을지로동', 0, 0);");
    m_world->Common("INSERT INTO Agent VALUES (60, '을지로센터', 0, '02-000-0000', 'C60', '1114010500', '', "
                    "0, 0, 1);");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Route 0"), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find("Route 1"), std::string::npos) << table.out;

    struct Bad {
        const char* args;
        const char* message;
    };
    // Each bad invocation must exit with status 2, write nothing to stdout and name the problem on
    // stderr; the last two location cases rely on the unlocated rows just inserted.
    const Bad bad[] = {
        {" --from 1114099999 --to 2611010100", "dong code 1114099999"},
        {" --from centre:999 --to 2611010100", "centre with the code 999"},
        {" --from 11140103 --to 2611010100", "--from"},
        {" --from 1114010300 --to 2611010100 --at '2026-02-30 10:00'", "--at"},
        {" --from 1114010300 --to 2611010100 --goods 1,2,3", "--goods"},
        {" --from 1114010300 --to 2611010100 --vehicle 4", "--vehicle"},
        {" --from 1114010300 --to 2611010100 --payer both", "--payer"},
        {" --from 1114010300 --to 2611010100 --sender-customer 999", "customer with the id 999"},
        {" --from 1114010300", "--to"},
        {" --from 1114010500 --to 2611010100", "--from: the neighbourhood 1114010500 has no coordinates"},
        {" --from 1114010300 --to centre:60", "--to: the centre 60 has no coordinates"},
        {" --from 1114010300 --to 2611010100 --colour red", "unknown option"},
    };
    for (const Bad& b : bad) {
        CliRun run = RunCli(db + b.args);
        EXPECT_EQ(run.status, 2) << b.args;
        EXPECT_TRUE(run.out.empty()) << b.args << ": " << run.out;
        EXPECT_NE(run.err.find(b.message), std::string::npos) << b.args << ": " << run.err;
    }

    // An unreachable database gives status 1, distinct from the status 2 of input errors.
    CliRun missing = RunCli("--db sqlite:/nonexistent/parcelo --from 1114010300 --to 2611010100");
    EXPECT_EQ(missing.status, 1) << missing.err;
}
#endif

// EngineParamName names each instantiation after its engine, and only engines that
// AvailableEngines() reports are run.
INSTANTIATE_TEST_SUITE_P(Engines, QuoteTest, ::testing::ValuesIn(AvailableEngines()), EngineParamName());

} // namespace
