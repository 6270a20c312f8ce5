// Route generation on a small service database: candidate order, quick-only pairs, shared serving centres,
// reversed and duplicate chains; and leg distances on the central-belt plane.

#include "CentreChainCache.h"
#include "EngineWorld.h"
#include "LegDistanceCalculator.h"
#include "ReferenceData.h"
#include "RouteGenerator.h"

#include <gtest/gtest.h>

namespace {

// The chain of centre codes of a route, customer ends shown as "c".
std::string Codes(const TransPath& route) {
    std::string text;
    for (const PathPoint& p : route.Points()) {
        text += (text.empty() ? "" : ",") + (p.IsCustomer() ? std::string("c") : p.code);
    }
    return text;
}

std::vector<std::string> AllCodes(const std::vector<TransPath>& routes) {
    std::vector<std::string> out;
    for (const TransPath& r : routes) {
        out.push_back(Codes(r));
    }
    return out;
}

class RouteGenerationTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override {
        m_world = std::make_unique<EngineWorld>(GetParam());
        m_world->AddDefaultConfig();
        m_world->AddCentresAndDongs();
        m_sessions = std::make_unique<SharedSessions>(m_world->Factory());
        ASSERT_TRUE(m_sessions->Open());
        m_ref = std::make_unique<ReferenceData>(*m_sessions);
        std::string error;
        ASSERT_TRUE(m_ref->Load(&error)) << error;
        m_generator = std::make_unique<RouteGenerator>(*m_ref);
    }

    PathPoint Customer(const char* dong) {
        PathPoint p;
        p.dongCode = dong;
        p.name = "고객";
        p.lon = EngineWorld::Units(127.0);
        p.lat = EngineWorld::Units(37.5);
        return p;
    }

    PathPoint Centre(const char* code) {
        PathPoint p;
        EXPECT_TRUE(m_ref->BuildCentrePoint(code, p));
        return p;
    }

    std::vector<TransPath> Generate(const PathPoint& from, const PathPoint& to) {
        std::vector<TransPath> routes;
        routes.emplace_back(); // the result list is emptied first
        m_generator->Generate(from, to, {GoodsItem{1, 2, 3, 4, 5, 6, 1}}, routes);
        return routes;
    }

    std::unique_ptr<EngineWorld> m_world;
    std::unique_ptr<SharedSessions> m_sessions;
    std::unique_ptr<ReferenceData> m_ref;
    std::unique_ptr<RouteGenerator> m_generator;
};

TEST_P(RouteGenerationTest, CandidateOrderBetweenCustomers) {
    // Seoul district: 27, 1, 50; Busan district: 36, 10, 51. Built-in chains join 27-36 and 1-10; the bus
    // terminals 50 and 51 have a station path.
    m_world->Common("INSERT INTO BusPath VALUES (50, 51, 50, 51);");
    std::vector<TransPath> routes = Generate(Customer("1114010300"), Customer("2611010100"));
    EXPECT_EQ(AllCodes(routes),
              (std::vector<std::string>{"c,c", "c,27,1,2,7,10,36,c", "c,1,2,7,10,c", "c,50,51,c"}));
    for (const TransPath& r : routes) {
        ASSERT_EQ(r.goods.size(), 1u);
        EXPECT_EQ(r.goods[0].quantity, 5);
        EXPECT_EQ(r.Legs().size(), r.PointCount() - 1);
    }
    // Centre points carry the directory's data and their neighbourhood's names.
    const PathPoint& seoul = routes[2].Point(1);
    EXPECT_EQ(seoul.name, "서울역");
    EXPECT_EQ(seoul.type, 1);
    EXPECT_EQ(seoul.siDo, "서울특별시");
    EXPECT_EQ(seoul.dongName, "봉래동2가");
    EXPECT_DOUBLE_EQ(seoul.lon, EngineWorld::Units(126.9707));
    EXPECT_EQ(routes[2].Legs()[1].Kind(), LegTrain);
    EXPECT_EQ(routes[3].Legs()[1].Kind(), LegBus);
}

TEST_P(RouteGenerationTest, NoRouteThroughAPlaceWithoutCoordinates) {
    // Daejeon station lost its coordinates, in memory and in the database: both train chains pass it.
    m_world->Common("INSERT INTO BusPath VALUES (50, 51, 50, 51);"
                    "UPDATE Agent SET LON = 0, LAT = 0 WHERE AgentCode = 2;");
    AgentRecord daejeon = *m_ref->agents.Find("2");
    daejeon.lon = daejeon.lat = 0;
    m_ref->agents.Add(daejeon);
    EXPECT_EQ(AllCodes(Generate(Customer("1114010300"), Customer("2611010100"))),
              (std::vector<std::string>{"c,c", "c,50,51,c"}));

    // An end without coordinates, customer or centre: no route at all.
    PathPoint nowhere = Customer("1114010300");
    nowhere.lat = 0;
    EXPECT_TRUE(Generate(nowhere, Customer("2611010100")).empty());
    EXPECT_TRUE(Generate(Customer("2611010100"), nowhere).empty());
    EXPECT_TRUE(Generate(Centre("2"), Customer("2611010100")).empty());
}

TEST_P(RouteGenerationTest, QuickOnlyPairGivesTheDirectRouteAlone) {
    m_world->Work("INSERT INTO QuickOnlyPair VALUES ('1114010300', '2611010100');");
    EXPECT_EQ(AllCodes(Generate(Customer("1114010300"), Customer("2611010100"))),
              std::vector<std::string>{"c,c"});
    // The test is directed, as the procedure answers it.
    EXPECT_GT(Generate(Customer("2611010100"), Customer("1114010300")).size(), 1u);
}

TEST_P(RouteGenerationTest, SharedServingCentreAddsNoRouteOfItsOwn) {
    // Centre 1 has a chain to itself; both neighbourhoods are in its district, so the direct route covers
    // it and no route through it alone is built.
    m_world->Common("INSERT INTO KTXPath VALUES (1, 1, 1, 0, 0, 0);");
    EXPECT_EQ(AllCodes(Generate(Customer("1114010300"), Customer("1114011900"))),
              std::vector<std::string>{"c,c"});
}

TEST_P(RouteGenerationTest, CentreEnds) {
    // The same centre at both ends: nothing at all.
    EXPECT_TRUE(Generate(Centre("1"), Centre("1")).empty());
    // Two centres: no direct route, only their chains; none without a chain.
    EXPECT_EQ(AllCodes(Generate(Centre("1"), Centre("10"))), std::vector<std::string>{"1,2,7,10"});
    EXPECT_TRUE(Generate(Centre("2"), Centre("3")).empty());
    // A centre to a customer: the direct route, then the centre's chains to the customer's centres.
    EXPECT_EQ(AllCodes(Generate(Centre("10"), Customer("1114010300"))),
              (std::vector<std::string>{"10,c", "10,7,2,1,c"}));
}

TEST_P(RouteGenerationTest, StationPaths) {
    // Only 2 -> 3 has a path: 3 -> 2 uses it reversed. A row of zeros is no chain.
    m_world->Common("INSERT INTO KTXPath VALUES (2, 3, 2, 1, 3, 0), (7, 3, 0, 0, 0, 0);");
    EXPECT_EQ(AllCodes(Generate(Centre("3"), Centre("2"))), std::vector<std::string>{"3,1,2"});
    EXPECT_EQ(AllCodes(Generate(Centre("2"), Centre("3"))), std::vector<std::string>{"2,1,3"});
    EXPECT_TRUE(Generate(Centre("7"), Centre("3")).empty());
    // A path naming a code that is not a centre is never registered.
    m_world->Common("INSERT INTO KTXPath VALUES (7, 10, 7, 99, 10, 0);");
    EXPECT_TRUE(Generate(Centre("7"), Centre("10")).empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RouteGenerationTest, ::testing::ValuesIn(AvailableEngines()),
                         EngineParamName());

TEST(CentreChainCacheTest, RegistersEachChainOnce) {
    auto build = [](const std::string& code, PathPoint& p) {
        if (code == "99") {
            return false;
        }
        p.code = code;
        p.type = 1;
        return true;
    };
    CentreChainCache cache;
    EXPECT_TRUE(cache.Register("1", "3", {"1", "2", "3"}, build));
    EXPECT_FALSE(cache.Register("1", "3", {"1", "2", "3"}, build)); // identical: kept once
    EXPECT_TRUE(cache.Register("1", "3", {"1", "3"}, build));
    EXPECT_FALSE(cache.Register("1", "3", {"1", "99", "3"}, build)); // unknown centre
    EXPECT_FALSE(cache.Register("1", "3", {}, build));
    EXPECT_EQ(cache.Chains("1", "3").size(), 2u);
    EXPECT_FALSE(cache.Knows("3", "1"));

    cache.RegisterBuiltIns(build);
    cache.RegisterBuiltIns(build);
    EXPECT_EQ(cache.Chains("1", "10").size(), 1u);
    EXPECT_EQ(cache.Chains("27", "36").front().size(), 6u);
    EXPECT_EQ(cache.Chains("1", "3").size(), 2u); // the built-in 1 -> 3 was already there
    cache.Clear();
    EXPECT_FALSE(cache.Knows("1", "10"));
    EXPECT_FALSE(cache.BuiltInsRegistered());
}

TEST(TransPathTest, LocalDeliveryLegsCarryTheVehicle) {
    auto point = [](const char* code, int32_t type) {
        PathPoint p;
        p.code = code;
        p.type = type;
        return p;
    };
    TransPath route; // customer -> quick centre -> quick centre -> train centre -> customer
    for (const PathPoint& p :
         {point("0", 3), point("27", 0), point("36", 0), point("10", 1), point("0", 3)}) {
        route.AppendPoint(p);
    }
    EXPECT_EQ(route.LocalVehicleType(), 1);
    route.SetLocalVehicleType(3);
    std::vector<int32_t> vehicles;
    std::vector<bool> local;
    for (const PathLeg& leg : route.Legs()) {
        vehicles.push_back(leg.vehicleType);
        local.push_back(IsLocalDeliveryLeg(leg));
    }
    EXPECT_EQ(local, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(vehicles, (std::vector<int32_t>{3, 1, 1, 3})); // the shuttle and the transfer keep theirs
    EXPECT_EQ(route.LocalVehicleType(), 3);

    TransPath centres;
    centres.AppendPoint(point("1", 1));
    centres.AppendPoint(point("10", 1));
    centres.SetLocalVehicleType(2);
    EXPECT_EQ(centres.Legs()[0].vehicleType, 1);
    EXPECT_EQ(centres.LocalVehicleType(), 0); // no local leg
}

TEST(LegDistanceTest, CentralBeltPlane) {
    LegDistanceCalculator calc;
    const double seoulLon = EngineWorld::Units(126.9707), seoulLat = EngineWorld::Units(37.5547);
    const double busanLon = EngineWorld::Units(129.0422), busanLat = EngineWorld::Units(35.1152);
    const double km = calc.Distance(seoulLon, seoulLat, busanLon, busanLat);
    // About 328 km on the ellipsoid; the plane adds well under 1 %.
    EXPECT_GT(km, 327.0);
    EXPECT_LT(km, 328.0 * 1.01);
    EXPECT_EQ(calc.CacheSize(), 1u);
    EXPECT_DOUBLE_EQ(calc.Distance(busanLon, busanLat, seoulLon, seoulLat), km); // either direction, cached
    EXPECT_EQ(calc.CacheSize(), 1u);
    EXPECT_EQ(calc.Distance(seoulLon, seoulLat, seoulLon, seoulLat), 0.0);

    PathLeg leg;
    leg.from.lon = seoulLon;
    leg.from.lat = seoulLat;
    leg.to.lon = busanLon;
    leg.to.lat = busanLat;
    EXPECT_DOUBLE_EQ(calc.LegDistance(leg), km);
    EXPECT_DOUBLE_EQ(leg.distance, km);
    leg.distance = 12.5; // a stored distance is used as it is
    EXPECT_DOUBLE_EQ(calc.LegDistance(leg), 12.5);
    leg.distance = 0;
    EXPECT_DOUBLE_EQ(calc.LegDistance(leg), 0.0);

    // A point the plane cannot hold counts as bad coordinates.
    EXPECT_GT(calc.Distance(0, 0, seoulLon, seoulLat), 10000.0);
}

} // namespace
