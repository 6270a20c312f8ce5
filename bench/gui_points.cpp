// The points page's grids filled from a computation's result for a customer with 1,000 referral members over
// four levels (10, 90, 300, 600): the summary, the 10 level-1 rows with the sums below each member, then the
// level-2 rows of a chosen level-1 member. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "IFClock.h"
#include "LoginInfo.h"
#include "ReferenceData.h"
#include "ReferralLink.h"
#include "ReportGrid.h"
#include "SessionFactory.h"
#include "SilentMessenger.h"
#include "VCMiniCCM.h"
#include "window_bench.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

std::vector<ReferralLink> Tree() {
    std::vector<ReferralLink> links;
    auto add = [&links](int32_t level, int32_t parent, int32_t child) {
        ReferralLink l;
        l.Level = level;
        l.PCustID = parent;
        l.CCustID = child;
        l.CCustName = "회원" + std::to_string(child);
        l.CMiniID = "ref" + std::to_string(child);
        l.CRegistDate = CvOldDateTime(2025, 3, 1 + child % 28, 10, 0, 0);
        l.deliveryCount = 4;
        l.points = 100 + child % 900;
        links.push_back(std::move(l));
    };
    add(0, 700000, 700000);
    std::vector<int32_t> above{700000};
    int32_t next = 700001;
    int32_t depth = 0;
    for (int size : {10, 90, 300, 600}) {
        ++depth;
        std::vector<int32_t> level;
        for (int i = 0; i < size; ++i) {
            add(depth, above[static_cast<size_t>(i) % above.size()], next);
            level.push_back(next++);
        }
        above = std::move(level);
    }
    return links;
}

void BM_PointsGrids(benchmark::State& state) {
    SessionFactory factory(DbLocation{DbLocation::Kind::SQLite, "/nonexistent"});
    SharedSessions sessions(factory); // never opened: the page's reads find nothing
    LoginInfo login;
    login.custId = "700000";
    login.custName = "회원";
    SilentMessenger messenger;
    SystemClock clock;
    ReferenceData reference;
    VCMiniCCM page({sessions, login, messenger, clock, reference});
    page.resize(1000, 700);
    const std::vector<ReferralLink> links = Tree();
    for (auto _ : state) {
        page.ShowLinks(links);
        page.Level1Grid()->SetFocusedRow(0);
        QApplication::processEvents();
    }
    state.counters["level1"] = page.Level1Grid()->GetRowCount();
    state.counters["level2"] = page.Level2Grid()->GetRowCount();
}
BENCHMARK(BM_PointsGrids)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return window_bench::Main(argc, argv);
}
