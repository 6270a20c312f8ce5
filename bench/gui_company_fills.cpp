// The shared company, department and section combo fills on a company group of 1,000 companies with 50
// departments of 20 sections each (50,000 departments, 1,000,000 sections), on SQLite and, when
// PARCELO_TEST_PG names a server (run under scripts/pg-throwaway.sh), on PostgreSQL in that database:
//   - the company combo with "기업전체" from the group loaded at sign-in, and the group's load itself,
//   - the department combo of a company ("부서전체" and its 50 departments),
//   - the section combo of a department ("위치전체" and its 20 sections),
// each as a window does it: a unit of work of its own on the shared common-catalog session, every row read
// into the combo. Companies and departments rotate from one iteration to the next.
// The SQLite world is made on first use and kept in $PARCELO_BENCH_DIR (default: the temporary folder)
// /parcelo-company-fills; the PostgreSQL one is made when that database holds no service database yet.
#include "CompanyFills.h"
#include "DbLocation.h"
#include "ICMiniCompanyGroup.h"
#include "LoginInfo.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "bench_setup.h"
#include "window_bench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGroup = 77;
constexpr int kCompanies = 1000;
constexpr int kDepartmentsPerCompany = 50;
constexpr int kSectionsPerDepartment = 20;
constexpr int kFirstCompany = 100001;
constexpr int kFirstDepartment = 1000000;
constexpr int kFirstSection = 2000000;

// The group, its companies, departments and sections, in the engine's own dialect.
std::string WorldScript(bool pg) {
    const int departments = kCompanies * kDepartmentsPerCompany;
    const int sections = departments * kSectionsPerDepartment;
    const auto series = [pg](int count) {
        return pg ? "(SELECT i FROM generate_series(0, " + std::to_string(count - 1) + ") AS g(i)) AS n"
                  : "(WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                        std::to_string(count - 1) + ") SELECT i FROM s) AS n";
    };
    const std::string pad = pg ? "lpad(CAST(n.i AS text), 4, '0')" : "printf('%04d', n.i)";
    return "INSERT INTO CompanyGroup (CmpGrpID, CmpGrpName) VALUES (" + std::to_string(kGroup) +
           ", '벤치그룹');\n"
           "INSERT INTO Company (SID, CompName, CmpGrpID, PermitNo) SELECT " +
           std::to_string(kFirstCompany) + " + n.i, '기업' || " + pad + ", " + std::to_string(kGroup) +
           ", '' FROM " + series(kCompanies) +
           ";\n"
           "INSERT INTO CMP_Department (DepartmentID, CompanyID, DepartmentName, IsRemoved) SELECT " +
           std::to_string(kFirstDepartment) + " + n.i, " + std::to_string(kFirstCompany) + " + n.i / " +
           std::to_string(kDepartmentsPerCompany) + ", '부서' || (n.i % " +
           std::to_string(kDepartmentsPerCompany) + "), 0 FROM " + series(departments) +
           ";\n"
           "INSERT INTO CMP_Section (SectionID, DepartmentID, SectionName, IsRemoved) SELECT " +
           std::to_string(kFirstSection) + " + n.i, " + std::to_string(kFirstDepartment) + " + n.i / " +
           std::to_string(kSectionsPerDepartment) + ", '위치' || (n.i % " +
           std::to_string(kSectionsPerDepartment) + "), 0 FROM " + series(sections) + ";\n" + "ANALYZE;\n";
}

bool Prepare(const DbLocation& location, std::string& error) {
    if (ServiceDatabase::Exists(location)) {
        return true;
    }
    std::fprintf(stderr, "making the company world at %s...\n", location.ToString().c_str());
    const auto start = std::chrono::steady_clock::now();
    const bool pg = location.kind == DbLocation::Kind::PostgreSQL;
    const bool ok = ServiceDatabase::Create(
        location, false,
        [pg](Catalog catalog, const std::function<bool(const std::string&)>& run, std::string&) {
            return catalog != Catalog::KCommon || run(WorldScript(pg));
        },
        error);
    std::fprintf(stderr, "made in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return ok;
}

struct Engine {
    std::string name;
    std::unique_ptr<SessionFactory> factory;
    std::unique_ptr<DBSession> common;
    ICMiniCompanyGroup group;
    LoginInfo login;
};
std::vector<std::unique_ptr<Engine>> g_engines;

void CompanyCombo(benchmark::State& state, Engine* engine) {
    QComboBox combo;
    for (auto _ : state) {
        CompanyFills::FillCompanyCombo(combo, engine->group, engine->login, true);
    }
    state.counters["entries"] = combo.count();
}

void CompanyGroupLoad(benchmark::State& state, Engine* engine) {
    ICMiniCompanyGroup group;
    for (auto _ : state) {
        DbUnitOfWork unit(*engine->common, false);
        if (!group.Load(*engine->common, kGroup)) {
            state.SkipWithError("group not read");
            return;
        }
    }
    state.counters["companies"] = static_cast<double>(group.GetCompanies().size());
}

void DepartmentCombo(benchmark::State& state, Engine* engine) {
    QComboBox combo;
    int k = 0;
    for (auto _ : state) {
        const int company = kFirstCompany + (k++ * 37) % kCompanies;
        if (!CompanyFills::FillDepartmentCombo(combo, *engine->common, company)) {
            state.SkipWithError("departments not read");
            return;
        }
    }
    state.counters["entries"] = combo.count();
}

void SectionCombo(benchmark::State& state, Engine* engine) {
    QComboBox combo;
    int k = 0;
    const int departments = kCompanies * kDepartmentsPerCompany;
    for (auto _ : state) {
        const int department = kFirstDepartment + (k++ * 7919) % departments;
        if (!CompanyFills::FillSectionCombo(combo, *engine->common, department)) {
            state.SkipWithError("sections not read");
            return;
        }
    }
    state.counters["entries"] = combo.count();
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    std::string error;
    if (!Prepare(location, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    auto engine = std::make_unique<Engine>();
    engine->name = name;
    engine->factory = std::make_unique<SessionFactory>(location);
    engine->common = engine->factory->OpenPrivate(Catalog::KCommon, &error);
    if (!engine->common) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    {
        DbUnitOfWork unit(*engine->common, false);
        if (!engine->group.Load(*engine->common, kGroup) ||
            engine->group.GetCompanies().size() != kCompanies) {
            std::fprintf(stderr, "%s: the company group is not there\n", name.c_str());
            return false;
        }
    }
    engine->login.companyUser.UserID = 1;
    engine->login.companyUser.CompanyID = kFirstCompany;
    Engine* e = engine.get();
    g_engines.push_back(std::move(engine));
    using Run = void (*)(benchmark::State&, Engine*);
    const std::pair<const char*, Run> runs[] = {{"CompanyCombo", CompanyCombo},
                                                {"CompanyGroupLoad", CompanyGroupLoad},
                                                {"DepartmentCombo", DepartmentCombo},
                                                {"SectionCombo", SectionCombo}};
    for (const auto& [label, run] : runs) {
        benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(), run, e)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    window_bench::OffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const std::filesystem::path folder = bench_setup::Folder("parcelo-company-fills");
    std::filesystem::create_directories(folder);
    if (!bench_setup::AddEngines(folder, AddEngine)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return 0;
}
