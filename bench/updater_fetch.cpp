// The whole update (login, listing, checks, downloads into the temporary folder, renames into place,
// clean-up) of 200 files of 100 KB and one of 50 MB from a local FTP server, against the curl command-line
// program fetching the same files into the same folder in one run. The update's counter peak_rss_growth_MiB
// is the largest rise of the process's resident memory over its level at the start of the update, sampled
// every millisecond: it stays flat when no file is held whole in memory.
#include "FtpTestServer.h"
#include "Updater.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kSmallFiles = 200;
constexpr std::size_t kSmallSize = 100 * 1024;
constexpr std::size_t kBigSize = 50 * 1024 * 1024;
const UpdaterSettings kSettings;

// The served files and the server, made once for the program.
struct Fixture {
    TempFolder root;
    fs::path served = root.Path() / "served";
    fs::path install = root.Path() / "install";
    std::unique_ptr<FtpTestServer> server;
    std::vector<std::string> names;

    Fixture() {
        fs::create_directories(served);
        fs::create_directories(install);
        std::string data(kBigSize, '\0');
        for (std::size_t i = 0; i < data.size(); ++i) {
            data[i] = static_cast<char>((i * 2654435761u) >> 13);
        }
        for (int i = 0; i < kSmallFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "file%03d.dat", i);
            std::ofstream(served / name, std::ios::binary).write(data.data() + i * 997, kSmallSize);
            names.push_back(name);
        }
        std::ofstream(served / "big.bin", std::ios::binary).write(data.data(), static_cast<long>(kBigSize));
        names.push_back("big.bin");
        FtpTestServer::Options options;
        options.user = kSettings.user;
        options.password = kSettings.password;
        options.lifetimeSeconds = 3600;
        server = std::make_unique<FtpTestServer>(served, options);
    }

    void EmptyInstall() const {
        for (const auto& entry : fs::directory_iterator(install)) {
            fs::remove_all(entry.path());
        }
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

class NullView : public IFUpdaterView {
public:
    void SetProgressRange(int, int) override {}
    void SetProgress(int) override {}
    void SetStatus(const std::string&) override {}
    void ShowMessage(const std::string& text) override { message = text; }
    void CloseDialog() override {}
    std::string message;
};

// Nothing to register, no client to start: only the update is measured.
class NullSystem : public IFUpdaterSystem {
public:
    bool HasCommand(const std::string&) override { return false; }
    int RunCommand(const std::string&) override { return 0; }
    bool StartProgram(const std::string&) override { return true; }
};

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

void WholeUpdate(benchmark::State& state) {
    Fixture& fixture = TheFixture();
    const std::string folder = fixture.install.string() + "/";
    UpdaterSettings settings = kSettings;
    settings.host = fixture.server->Host();
    long peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.EmptyInstall();
        NullView view;
        NullSystem system;
        std::atomic<bool> sampling{true};
        const long base = ResidentKiB();
        std::atomic<long> peak{base};
        std::thread sampler([&] {
            while (sampling) {
                const long now = ResidentKiB();
                if (now > peak) {
                    peak = now;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        state.ResumeTiming();

        Updater updater(folder, settings, view, system, std::chrono::milliseconds(0));
        updater.Start();
        updater.Wait();

        state.PauseTiming();
        sampling = false;
        sampler.join();
        peakGrowth = std::max(peakGrowth, peak - base);
        if (!view.message.empty() || updater.FileList().size() != fixture.names.size() ||
            !updater.NotInstalled().empty() || fs::file_size(fixture.install / "big.bin") != kBigSize) {
            state.SkipWithError("the update did not fetch every file");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(peakGrowth) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kSmallFiles * kSmallSize + kBigSize));
}

// One curl run for every file; extra "-P" asks for active mode ("-P -"), empty for curl's default.
void CurlCommandLine(benchmark::State& state, std::string extra) {
    Fixture& fixture = TheFixture();
    const fs::path config = fixture.root.Path() / "curl.config";
    {
        std::ofstream out(config);
        out << "user = \"" << kSettings.user << ":" << kSettings.password << "\"\n";
        for (const std::string& name : fixture.names) {
            out << "url = \"ftp://" << fixture.server->Host() << "/" << name << "\"\n";
            out << "output = \"" << (fixture.install / name).string() << "\"\n";
        }
    }
    std::string program = "curl";
    std::string silent = "-sS";
    std::string fail = "--fail";
    std::string option = "-K";
    std::string path = config.string();
    std::vector<char*> argv = {program.data(), silent.data(), fail.data(), option.data(), path.data()};
    std::string activeAddress = "-";
    if (!extra.empty()) {
        argv.push_back(extra.data());
        argv.push_back(activeAddress.data());
    }
    argv.push_back(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        fixture.EmptyInstall();
        state.ResumeTiming();
        pid_t pid = 0;
        int status = 0;
        if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("curl failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kSmallFiles * kSmallSize + kBigSize));
}

} // namespace

BENCHMARK(WholeUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// curl's default passive mode, and active mode ("-P -"), which does not meet the stalls that curl 7.88's own
// transfer loop meets when opening passive data connections.
BENCHMARK_CAPTURE(CurlCommandLine, passive, std::string())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(CurlCommandLine, active, std::string("-P"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_MAIN();
