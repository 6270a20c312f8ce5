// The list queries of the client on a national-size service database (about 20,000 neighbourhoods and
// 1,000,000 orders), on SQLite and, when PARCELO_TEST_PG (or --pg=URI) names a server, on PostgreSQL:
//   - the order state list of one company for 60 days,
//   - the company settlement list for one month,
//   - the neighbourhood search.
// The world is generated on first use and kept: SQLite in $PARCELO_BENCH_DIR (default: the temporary
// folder)/parcelo-national, PostgreSQL in the database parcelo_bench_national of that server.
#include "DBRecordSet.h"
#include "DBSession.h"
#include "NationalWorld.h"
#include "SessionFactory.h"
#include "SqlQuote.h"
#include "national_world.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {
using bench_national::KoreaDate;

// '<date> <time>' for a statement, appended piece by piece (GCC 12 warns on "'" + string).
std::string QuotedKoreaDate(int days, std::string_view time) {
    std::string text(1, '\'');
    text += KoreaDate(days);
    text += ' ';
    text += time;
    text += '\'';
    return text;
}

struct Engine {
    std::string name;
    DbLocation location;
    std::unique_ptr<SessionFactory> factory;
    std::unique_ptr<DBSession> work, common;
};
std::vector<std::unique_ptr<Engine>> g_engines;

// One list query as the pages run it: a unit of work without a transaction on the shared common-catalog
// session, every row read into the page's entries.
template <class ReadRow>
void RunList(benchmark::State& state, DBSession& session, const std::string& sql, ReadRow read) {
    int64_t rows = 0;
    for (auto _ : state) {
        if (!session.Begin(false)) {
            state.SkipWithError("session busy");
            return;
        }
        DBRecordSet rs;
        if (!rs.Open(&session, sql)) {
            session.End(true);
            state.SkipWithError(session.LastError().c_str());
            return;
        }
        rows = 0;
        if (rs.GetRecordCount() != -1 && !rs.IsBOF()) {
            rs.MoveFirst();
        }
        while (!rs.IsEOF()) {
            read(rs);
            ++rows;
            rs.MoveNext();
        }
        rs.Close();
        session.End(true);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void OrderList(benchmark::State& state, Engine* engine) {
    // The order state list in company mode: one company, no department or section, 60 days up to today.
    std::string sql =
        SqlFormat(" SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE (ReceiptTime >= %s AND ReceiptTime "
                  "<= %s) ",
                  {SqlArg::Fragment(QuotedKoreaDate(-60, "00:00:00")),
                   SqlArg::Fragment(QuotedKoreaDate(0, "23:59:59"))}) +
        SqlFormat(" AND (FromCompanyID = %d OR ToCompanyID = %d) ",
                  {int32_t{NationalWorld::kBusiestCompany}, int32_t{NationalWorld::kBusiestCompany}});
    RunList(state, *engine->common, sql, [](DBRecordSet& rs) {
        int64_t id = 0;
        int32_t cost = 0;
        std::string text;
        CvOldDateTime time;
        rs.GetFieldValue("ReceiptID", id);
        for (const char* column : {"Invoice", "FromCustName", "FromMobilePhone", "ToCustName",
                                   "ToMobilePhone", "FromLocName", "ToLocName"}) {
            rs.GetFieldValue(column, text);
        }
        rs.GetFieldValue("TotalCost", cost);
        rs.GetFieldValue("OrderTime", time);
    });
}

void Settlement(benchmark::State& state, Engine* engine) {
    // The settlement list: one company, both directions, all departments, one month.
    std::string sql =
        " SELECT * FROM V_CMP_CompanyAdjust WHERE " +
        SqlFormat(" ( FirstRsptFromTime >= %s AND FirstRsptFromTime < %s ) ",
                  {SqlArg::Fragment(QuotedKoreaDate(-30, "00:00:00")),
                   SqlArg::Fragment(QuotedKoreaDate(1, "00:00:00"))}) +
        SqlFormat(" AND ( (FromCompanyID = %d AND IsFromTrustPay = 1 ) OR (ToCompanyID = %d AND IsToTrustPay "
                  "= 1 ) ) ",
                  {int32_t{NationalWorld::kBusiestCompany}, int32_t{NationalWorld::kBusiestCompany}});
    RunList(state, *engine->common, sql, [](DBRecordSet& rs) {
        int64_t id = 0;
        int32_t cost = 0;
        std::string text;
        CvOldDateTime time;
        rs.GetFieldValue("ReceiptID", id);
        rs.GetFieldValue("OrderTime", time);
        for (const char* column :
             {"Invoice", "FromLocName", "ToLocName", "CommentRider", "CmpSpecFromDepartName",
              "CmpSpecToDepartName", "CmpSpecFromSectionName", "CmpSpecToSectionName"}) {
            rs.GetFieldValue(column, text);
        }
        rs.GetFieldValue("OrderTotalCost", cost);
    });
}

void DongSearch(benchmark::State& state, Engine* engine) {
    std::string pattern = "'%" + std::string(NationalWorld::kSearchText) + "%'";
    std::string sql = SqlFormat(
        "SELECT DongCode, Sido, Sigu, DongName, LON, LAT FROM Dong  where (Sido LIKE %s OR Sigu LIKE %s "
        "OR DongName LIKE %s) AND DongName IS NOT NULL AND LEN(RTRIM(LTRIM(DongName))) != 0 Order by "
        "Sido, Sigu, DongName",
        {SqlArg::Fragment(pattern), SqlArg::Fragment(pattern), SqlArg::Fragment(pattern)});
    RunList(state, *engine->work, sql, [](DBRecordSet& rs) {
        std::string text;
        double v = 0;
        for (const char* column : {"DongCode", "SiDo", "SiGu", "DongName"}) {
            rs.GetFieldValue(column, text);
        }
        rs.GetFieldValue("LON", v);
        rs.GetFieldValue("LAT", v);
    });
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    std::string error;
    if (!bench_national::Prepare(location, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    auto engine = std::make_unique<Engine>();
    engine->name = name;
    engine->location = location;
    engine->factory = std::make_unique<SessionFactory>(location);
    engine->work = engine->factory->OpenPrivate(Catalog::QUICKWork, &error);
    engine->common = engine->factory->OpenPrivate(Catalog::KCommon, &error);
    if (!engine->work || !engine->common) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    Engine* e = engine.get();
    g_engines.push_back(std::move(engine));
    benchmark::RegisterBenchmark(("OrderList60Days/" + name).c_str(), OrderList, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Settlement1Month/" + name).c_str(), Settlement, e)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("DongSearch/" + name).c_str(), DongSearch, e)
        ->Unit(benchmark::kMillisecond);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    const bool ok = bench_national::Setup(argc, argv, AddEngine);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return ok ? 0 : 1;
}
