// parcelo-quickd: the dispatch server the client's quick-server link talks to, for demonstrations and
// tests. Rider notices go to stdout one per line; everything else to stderr.
#include "ClerkKeyCheck.h"
#include "CliDatabase.h"
#include "LegDistanceCalculator.h"
#include "QuickServer.h"
#include "SessionFactory.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <thread>

namespace {
QuickServer* g_server = nullptr; // for the signal handler only

extern "C" void OnStopSignal(int) {
    if (g_server) {
        g_server->Stop();
    }
}
} // namespace

int main(int argc, char** argv) {
    QuickServerOptions options;
    std::string db;
    int64_t delayMs = 0;
    bool clerksOnly = false;
    int64_t maxSeconds = 0;

    CLI::App app{"parcelo-quickd: the dispatch server of the Parcelo client's quick-server link.\n"
                 "Speaks one JSON object per line (UTF-8) over TCP; rider notices are written to stdout,\n"
                 "one per line, and diagnostics to stderr. Stops cleanly on SIGTERM or SIGINT.",
                 "parcelo-quickd"};
    app.add_option("--listen", options.listen, "IPv4 address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "TCP port; 0 picks a free one (printed on the first line)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", db,
                   "the service database whose clerks may sign in: sqlite:<folder> or "
                   "postgresql://user:password@host:port/dbname (default: PARCELO_DB, the configuration "
                   "file, else the embedded demo database)");
    app.add_option("--detour", options.detourFactor,
                   "road distance = straight-line distance between the points times this factor")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 100.0));
    app.add_option("--delay-ms", delayMs, "how long each distance answer is held back, in milliseconds")
        ->capture_default_str()
        ->check(CLI::Range(int64_t(0), int64_t(600000)));
    app.add_flag("--clerks-only", clerksOnly,
                 "refuse the key \"0\" of clients without a clerk number (by default they may sign in)");
    app.add_option("--max-seconds", maxSeconds, "stop by itself after this many seconds (0: never)")
        ->capture_default_str()
        ->check(CLI::Range(int64_t(0), int64_t(86400 * 365)));
    CLI11_PARSE(app, argc, argv);
    options.delay = std::chrono::milliseconds(delayMs);

    std::string error;
    const auto location =
        CliDatabaseLocation(db.empty() ? std::nullopt : std::optional<std::string>(db), error);
    if (!location) {
        std::cerr << "parcelo-quickd: --db: " << error << std::endl;
        return 2;
    }
    SessionFactory factory(*location);
    const auto common = factory.OpenPrivate(Catalog::KCommon, &error);
    if (!common) {
        std::cerr << "parcelo-quickd: cannot open the database at " << location->ToString()
                  << (error.empty() ? "" : ": " + error) << std::endl;
        return 1;
    }
    ClerkKeyCheck keys(*common, clerksOnly);
    LegDistanceCalculator straight;
    QuickServer server(
        options, keys,
        [&](double x1, double y1, double x2, double y2) { return straight.Distance(x1, y1, x2, y2); },
        std::cout, std::cerr);
    if (!server.Listen(error)) {
        std::cerr << "parcelo-quickd: " << error << std::endl;
        return 1;
    }

    g_server = &server;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::cout << "listening on " << options.listen << ":" << server.Port() << std::endl;
    std::jthread limit;
    if (maxSeconds > 0) {
        limit = std::jthread([&server, maxSeconds](std::stop_token stop) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!stop.stop_requested()) {
                server.Stop();
            }
        });
    }
    server.Run();
    g_server = nullptr;
    return 0;
}
