// From OK in the sign-in dialog to the shown main frame: the sign-in statement and the customer name,
// the remember rules written to the profile, then the frame made with its menu, page set and tray, shown
// and on its start page, with every pending event handled. Demo world on SQLite (and on PostgreSQL when
// PARCELO_TEST_PG names a server); private customer and company member. Target: under 300 ms.
#include "AppConfig.h"
#include "CMainFrame.h"
#include "CParceloView.h"
#include "CompanyRecord.h"
#include "FrameServices.h"
#include "ICMiniCompanyGroup.h"
#include "KoreanFont.h"
#include "LoginService.h"
#include "MockMessenger.h"
#include "OrderReceipt.h"
#include "PageSet.h"
#include "ProfileCredentialStore.h"
#include "ReferenceData.h"
#include "ServerClock.h"
#include "VCPopLoading.h"
#include "engine_world.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

void SignInToFrame(benchmark::State& state, TestEngine engine, bool member) {
    // The PostgreSQL world is requested only when more than one engine is available; otherwise a
    // null world goes to bench_engine::Ready.
    bench_engine::World* world = engine == TestEngine::SQLite || AvailableEngines().size() > 1
                                     ? bench_engine::DemoWorld(engine)
                                     : nullptr;
    if (!bench_engine::Ready(state, world, engine)) {
        return;
    }
    // Sessions and reference data are opened and loaded once, outside the loop, so each iteration
    // times only sign-in through to the shown frame.
    SharedSessions sessions(*world->factory);
    SystemClock clock;
    ReferenceData reference(sessions);
    if (!sessions.Open() || !reference.Load()) {
        state.SkipWithError("the demo world cannot be loaded");
        return;
    }
    // The profile file lives in a QTemporaryDir, which removes it when the benchmark returns.
    QTemporaryDir dir;
    ProfileSettings profile(dir.filePath(QStringLiteral("Parcelo.ini")));
    ProfileCredentialStore store(profile);
    AppConfig config;
    MockMessenger messenger;
    LoadingTicks ticks;
    for (auto _ : state) {
        // Login state, group, company cache and order are made anew each iteration, so every
        // sign-in starts from nothing.
        LoginInfo login;
        ICMiniCompanyGroup group;
        CompanyRecordCache companies(sessions);
        OrderReceipt order;
        LoginService service(sessions.CommonSession(), clock, login, &group, &companies);
        const LoginService::Outcome outcome = member ? service.SignInCompany("hanbit", "hanbit1234")
                                                     : service.SignInCustomer("minjun", "parcelo1234");
        if (!outcome.signedIn) {
            state.SkipWithError("the demo sign-in failed");
            return;
        }
        // The saved result goes into the company slot for a member and the customer slot
        // otherwise, then is written to the profile by Save.
        const RememberResult remembered =
            ApplyRememberRules(RememberTrigger::SignIn, {true, false}, member ? "hanbit" : "minjun", "");
        SavedCredentials saved;
        (member ? saved.company : saved.customer) = remembered.saved;
        store.Save(saved);

        FrameServices services{sessions, clock,  reference, login,     group, companies,
                               order,    config, profile,   messenger, ticks};
        auto frame = std::make_unique<CMainFrame>(services);
        CreatePageSet(*frame);
        frame->show();
        frame->Pages().ClearOrder();
        frame->ShowStartPage();
        // Handles the pending events so showing and the start page are complete before timing
        // stops.
        QCoreApplication::processEvents();

        // Teardown is untimed: the frame is destroyed and deferred deletions flushed, so no object
        // it left for later deletion survives into the next iteration.
        state.PauseTiming();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void SignInPrivateSqlite(benchmark::State& state) {
    SignInToFrame(state, TestEngine::SQLite, false);
}
void SignInMemberSqlite(benchmark::State& state) {
    SignInToFrame(state, TestEngine::SQLite, true);
}
void SignInPrivatePg(benchmark::State& state) {
    SignInToFrame(state, TestEngine::PostgreSQL, false);
}
void SignInMemberPg(benchmark::State& state) {
    SignInToFrame(state, TestEngine::PostgreSQL, true);
}

} // namespace

BENCHMARK(SignInPrivateSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SignInMemberSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SignInPrivatePg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SignInMemberPg)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Uses the offscreen platform only when none is set, so runs need no display but an explicit
    // choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Destroying the frame at the end of each iteration must not make the application quit.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyKoreanFont(app);
    // QApplication is made first and removes the Qt options it recognises from argc and argv
    // before benchmark::Initialize reads the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
