// The settlement page on the national-size world (see national_world.h): the busiest company, both
// directions, one month up to today, from "조회 하기" to the filled grid (the query on the page's own
// session on its worker, the rows, the footer sums and the sorted grid), on SQLite and, when
// PARCELO_TEST_PG (or --pg=URI) names a server, on PostgreSQL.
#include "AgentDirectory.h"
#include "CodeTables.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "LoginInfo.h"
#include "MockMessenger.h"
#include "ReceiptStore.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "VCMiniCompanyAdjust.h"
#include "national_page.h"
#include "national_world.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Engine : NationalPageEngine {
    MockMessenger messenger;
    std::unique_ptr<VCMiniCompanyAdjust> page;
};
std::vector<std::unique_ptr<Engine>> g_engines;

void Query(benchmark::State& state, Engine* e) {
    VCMiniCompanyAdjust& page = *e->page;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&page, &VCMiniCompanyAdjust::queryFinished, &loop, &QEventLoop::quit);
        page.QueryButton()->click();
        loop.exec();
    }
    state.counters["rows"] = page.Grid()->GetRowCount();
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    auto e = std::make_unique<Engine>();
    if (!e->OpenAsBusiestCompany(name, location)) {
        return false;
    }
    e->login.companyUser.CompanyName = "busiest";
    e->page = std::make_unique<VCMiniCompanyAdjust>(
        SettlementPageServices{*e->sessions, e->login, e->group, e->messenger, e->clock},
        OrderSpecServices{*e->store, e->messenger, e->cars, {}});
    e->page->resize(1000, 700);
    e->page->show();
    e->page->StartPicker()->setDate(QDate::fromString(QString::fromStdString(bench_national::KoreaDate(-30)),
                                                      QStringLiteral("yyyy-MM-dd")));
    e->page->EndPicker()->setDate(QDate::fromString(QString::fromStdString(bench_national::KoreaDate(0)),
                                                    QStringLiteral("yyyy-MM-dd")));
    benchmark::RegisterBenchmark(("SettlementPageMonth/" + name).c_str(), Query, e.get())
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    g_engines.push_back(std::move(e));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool ok = bench_national::Setup(argc, argv, AddEngine);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return ok ? 0 : 1;
}
