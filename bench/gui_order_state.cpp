// The order state page on a national-size service database (about 1,000,000 orders), on SQLite and, when
// PARCELO_TEST_PG (or --pg=URI) names a server, on PostgreSQL:
//   - the busiest company's 60 days from "조회하기" to the filled grid with its footer (the list read on the
//     page's worker with a session of its own, the rows built, sorted and shown),
//   - the detail window from a double-click on a row to the shown window with its values.
// The world is the one of bench_servicedb_queries (national_world.h).
#include "AgentDirectory.h"
#include "CodeTables.h"
#include "CompanyFills.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "LoginInfo.h"
#include "NationalWorld.h"
#include "ReceiptStore.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "SilentMessenger.h"
#include "VCMiniOrderState.h"
#include "VCPopOrderSpecInfo.h"
#include "national_page.h"
#include "national_world.h"
#include "window_bench.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// One page on one engine, signed in as a member of the busiest company.
struct Engine : NationalPageEngine {
    std::string name;
    SilentMessenger messenger;
    std::unique_ptr<VCMiniOrderState> page;
};
std::vector<std::unique_ptr<Engine>> g_engines;

bool RunQuery(VCMiniOrderState& page) {
    QEventLoop loop;
    QObject::connect(&page, &VCMiniOrderState::queryFinished, &loop, &QEventLoop::quit);
    page.QueryButton()->click();
    if (!page.IsQuerying()) {
        return false;
    }
    loop.exec();
    return true;
}

void OrderStateQuery(benchmark::State& state, Engine* engine) {
    VCMiniOrderState& page = *engine->page;
    for (auto _ : state) {
        if (!RunQuery(page)) {
            state.SkipWithError("the query did not start");
            return;
        }
    }
    state.counters["rows"] = page.Grid()->GetRowCount();
}

void DetailFromDoubleClick(benchmark::State& state, Engine* engine) {
    VCMiniOrderState& page = *engine->page;
    if (page.Grid()->GetRowCount() == 0 && !RunQuery(page)) {
        state.SkipWithError("no rows");
        return;
    }
    QTableView* view = page.Grid()->GetView();
    VCPopOrderSpecInfo& detail = *page.DetailWindow();
    int row = 0;
    for (auto _ : state) {
        const QRect cell = view->visualRect(view->model()->index(row % 20, 3));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        if (!detail.isVisible()) {
            state.SkipWithError("the detail window was not shown");
            return;
        }
        state.PauseTiming();
        detail.hide();
        ++row;
        state.ResumeTiming();
    }
}

bool AddEngine(const std::string& name, const DbLocation& location) {
    auto e = std::make_unique<Engine>();
    e->name = name;
    e->login.custId = std::string("1"); // a temporary: GCC 12 warns falsely (-Wrestrict) on the literal here
    if (!e->OpenAsBusiestCompany(name, location)) {
        return false;
    }
    e->page = std::make_unique<VCMiniOrderState>(OrderStateServices{
        *e->sessions, e->clock, e->login, e->group, e->messenger, {*e->store, e->messenger, e->cars, {}}});
    VCMiniOrderState& page = *e->page;
    CompanyFills::SelectId(*page.CompanyCombo(), NationalWorld::kBusiestCompany);
    CompanyFills::FillDepartmentCombo(*page.DepartmentCombo(), e->sessions->CommonSession(),
                                      NationalWorld::kBusiestCompany);
    page.StartPicker()->setDateTime(page.EndPicker()->dateTime().addDays(-60));
    page.resize(1000, 700);
    page.show();

    Engine* raw = e.get();
    g_engines.push_back(std::move(e));
    benchmark::RegisterBenchmark(("OrderStateQuery60Days/" + name).c_str(), OrderStateQuery, raw)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("DetailFromDoubleClick/" + name).c_str(), DetailFromDoubleClick, raw)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    window_bench::OffscreenUnlessSet();
    QApplication app(argc, argv);
    // The offscreen platform says at every raise() that it cannot; that is not news here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.startsWith(QLatin1String("This plugin does not support"))) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    const bool ok = bench_national::Setup(argc, argv, AddEngine);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_engines.clear();
    return ok ? 0 : 1;
}
