#include "Updater.h"
#include "FtpClient.h"
#include "FtpTestServer.h"
#include "MockUpdaterSystem.h"
#include "MockUpdaterView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <grp.h>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Modification times in seconds, with kNew later than kOld; files served at kNew count as newer
// than the installed client, which is set to kOld.
constexpr long long kOld = 1700000000;
constexpr long long kNew = 1790000000;

// Takes the vector by value and sorts the copy, so an order that depends on the listing or the
// transfer does not affect the comparisons.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry under a folder with its content ("<dir>" for folders): what "unchanged" compares.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // Names are relative to the folder, so two snapshots of the same folder taken before and after
    // a run compare equal only if no entry was added, removed or changed in content.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        entries[name] = entry.is_directory() ? "<dir>" : ReadFile(entry.path());
    }
    return entries;
}

// A served folder and an installation folder holding the stand-in client, which notes in a log that it ran.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        served_ = root_.Path() / "served";
        install_ = root_.Path() / "install";
        logs_ = root_.Path() / "logs";
        fs::create_directories(served_);
        fs::create_directories(install_);
        fs::create_directories(logs_);
        fs::copy_file(PARCELO_STANDIN_CLIENT, install_ / "Parcelo");
        SetModified(install_ / "Parcelo", kOld);
        log_ = logs_ / "client.log";
        ::setenv("PARCELO_STANDIN_LOG", log_.c_str(), 1);
    }

    std::string Folder() const { return install_.string() + "/"; }

    // Only the host is set; the other settings keep their defaults.
    UpdaterSettings Settings(const std::string& host) const {
        UpdaterSettings settings;
        settings.host = host;
        return settings;
    }

    // Serves a copy of the stand-in client as a newer "Parcelo".
    void ServeNewerClient() {
        fs::copy_file(PARCELO_STANDIN_CLIENT, served_ / "Parcelo");
        SetModified(served_ / "Parcelo", kNew);
    }

    void Serve(const std::string& name, const std::string& content, long long modified = kNew) {
        WriteFile(served_ / name, content);
        SetModified(served_ / name, modified);
    }

    // Polls up to 500 times at 20 ms, about 10 s, because the client is a separate process and its
    // log line may appear after the update has returned. The match needs the full path, so a
    // client started from another folder does not count.
    bool ClientStarted() const {
        for (int i = 0; i < 500; ++i) {
            if (ReadFile(log_).find("started " + Folder() + "Parcelo") != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Runs the whole update to its end.
    void Run(Updater& updater) {
        // Wait blocks until the update, including its failure handling, has finished, so every
        // check after Run sees the final state.
        updater.Start();
        updater.Wait();
    }

    TempFolder root_;
    fs::path served_;
    fs::path install_;
    fs::path logs_;
    fs::path log_;
    // Shared by the fixture's tests; a test that needs a system without the registration tool
    // makes its own MockUpdaterSystem(false).
    MockUpdaterView view_;
    MockUpdaterSystem system_;
};

// The statuses a complete run reports, in order; runs that end early or name files not installed
// are compared against this list or an extension of it.
const std::vector<std::string> kAllSteps = {Updater::kStatusListing,    Updater::kStatusChecking,
                                            Updater::kStatusPreparing,  Updater::kStatusDownloading,
                                            Updater::kStatusInstalling, Updater::kStatusFinishing};

} // namespace

// The name is the text before the first '|'; an entry without a bar, or one that begins with a
// bar, gives an empty name.
TEST(UpdaterRulesTest, FileNameOfAListingEntry) {
    const std::pair<std::string, std::string> cases[] = {{"Parcelo|1234|20261212101010", "Parcelo"},
                                                         {"Parcelo.exe|x", "Parcelo.exe"},
                                                         {"a|b|c", "a"},
                                                         {"|size", ""},
                                                         {"no bar", ""},
                                                         {"", ""}};
    for (const auto& [entry, name] : cases) {
        EXPECT_EQ(Updater::FileNameOfEntry(entry), name) << entry;
    }
}

// A control is any name ending in ".ocx" in any letter case, including the bare ".ocx"; a longer
// suffix or the text "ocx" alone does not count.
TEST(UpdaterRulesTest, ControlsAreOcxInAnyCase) {
    const std::pair<std::string, bool> cases[] = {{"a.ocx", true},      {"B.OCX", true},  {"c.OcX", true},
                                                  {"d.ocx.bak", false}, {"e.dll", false}, {"ocx", false},
                                                  {"f.ocxx", false},    {".ocx", true}};
    for (const auto& [name, control] : cases) {
        EXPECT_EQ(Updater::IsControl(name), control) << name;
    }
}

// A leading '-' is refused while an inner one ("a-b") is allowed. Any "..", slash, backslash,
// control byte or embedded NUL makes a name unsafe, so "a..b" is refused although it leaves no
// folder.
TEST(UpdaterRulesTest, HostileNamesAreUnsafe) {
    const std::pair<std::string, bool> cases[] = {
        {"Parcelo", true}, {"lib v2.so", true}, {".config", true},
        {"", false},       {".", false},        {"..", false},
        {"a..b", false},   {"../x", false},     {"sub/x", false},
        {"/etc/x", false}, {"..\\x", false},    {"a\\b", false},
        {"-rf", false},    {"a-b", true},       {std::string("a\0b", 3), false},
        {"a\nb", false}};
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(FtpClient::IsSafeFileName(name), safe) << name;
    }
}

// The updater changes only a folder holding the client and the installation's marker that it may write.
TEST_F(UpdaterTest, OnlyAnInstallationFolderItMayWriteIsUpdated) {
    // Without the marker even a folder holding the client is refused.
    EXPECT_EQ(Updater::RefusalFor(Folder()), Updater::kMessageNotInstallFolder); // no marker
    WriteFile(install_ / Updater::kInstallMarker, "");
    EXPECT_EQ(Updater::RefusalFor(Folder()), "");
    EXPECT_EQ(Updater::RefusalFor("/usr/bin/"), Updater::kMessageNotInstallFolder);
    EXPECT_EQ(Updater::RefusalFor(""), Updater::kMessageNotInstallFolder);
    // With the marker but no client the folder is refused again.
    fs::remove(install_ / "Parcelo");
    EXPECT_EQ(Updater::RefusalFor(Folder()), Updater::kMessageNotInstallFolder);
    // The folder is made read-and-execute only and must give the read-only message; the check is
    // skipped under root because root can write there anyway. Full permissions are restored so
    // TempFolder can delete the folder.
    if (::geteuid() != 0) { // root may write anywhere
        ServeNewerClient();
        fs::copy_file(served_ / "Parcelo", install_ / "Parcelo");
        fs::permissions(install_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(Updater::RefusalFor(Folder()), Updater::kMessageReadOnlyFolder);
        fs::permissions(install_, fs::perms::owner_all);
    }
}

// Each served file sets up one case: missing locally, a folder in the way, frozen by the flags
// file, remote older, remote equal, remote one second newer, and controls in two letter cases
// beside a ".ocx.bak" that is not one.
TEST_F(UpdaterTest, FetchesWhatIsNewerOrMissingAndPutsItInPlace) {
    ServeNewerClient();
    Serve("missing.dll", "missing v2");
    Serve("folder.dat", "folder v2");
    Serve("frozen.bin", "frozen v2");
    // Remote older than local (kOld against kNew): kept.
    Serve("older.txt", "older remote", kOld);
    // Same time on both sides (kOld + 100): kept.
    Serve("same.txt", "same remote", kOld + 100);
    // Only one second newer remotely (kOld + 101 against kOld + 100): fetched.
    Serve("newer.txt", "newer remote", kOld + 101);
    Serve("Ctrl.OcX", "control");
    Serve("lower.ocx", "control 2");
    Serve("keep.ocx.bak", "not a control");
    // A flag of 0 keeps frozen.bin from being fetched although it is missing locally.
    Serve("update.flags", "# files never updated\n0 frozen.bin\n");
    // A local folder under a served file's name, with user data inside.
    fs::create_directories(install_ / "folder.dat");
    WriteFile(install_ / "folder.dat" / "inside", "user data");
    WriteFile(install_ / "older.txt", "older local");
    SetModified(install_ / "older.txt", kNew);
    WriteFile(install_ / "same.txt", "same local");
    SetModified(install_ / "same.txt", kOld + 100);
    WriteFile(install_ / "newer.txt", "newer local");
    SetModified(install_ / "newer.txt", kOld + 100);
    FtpTestServer server(served_);

    Updater updater(Folder(), Settings(server.Host()), view_, system_, 0ms);
    Run(updater);

    // folder.dat is fetched but cannot replace the local folder; keep.ocx.bak is fetched as an
    // ordinary file.
    const std::vector<std::string> fetched = {"Ctrl.OcX",  "Parcelo",     "folder.dat", "keep.ocx.bak",
                                              "lower.ocx", "missing.dll", "newer.txt"};
    EXPECT_EQ(Sorted(updater.FileList()), fetched);
    std::vector<std::string> sent = fetched;
    sent.push_back("update.flags"); // read for the flags
    // The server's sent log also holds the flags file, which is read but never put in place.
    EXPECT_EQ(Sorted(server.SentFiles()), Sorted(sent));

    EXPECT_EQ(ReadFile(install_ / "Parcelo"), ReadFile(served_ / "Parcelo"));
    // The replaced client must stay executable.
    EXPECT_NE(fs::status(install_ / "Parcelo").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(ReadFile(install_ / "missing.dll"), "missing v2");
    // Ordinary fetched files end up 0644, the mode Download gives them.
    EXPECT_EQ(fs::status(install_ / "missing.dll").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(ReadFile(install_ / "newer.txt"), "newer remote");
    EXPECT_EQ(ReadFile(install_ / "older.txt"), "older local");
    EXPECT_EQ(ReadFile(install_ / "same.txt"), "same local");
    EXPECT_FALSE(fs::exists(install_ / "frozen.bin"));
    EXPECT_EQ(ReadFile(install_ / "Ctrl.OcX"), "control");
    // A folder in the way is left alone and named at the end.
    EXPECT_EQ(ReadFile(install_ / "folder.dat" / "inside"), "user data");
    EXPECT_EQ(updater.NotInstalled(), std::vector<std::string>{"folder.dat"});
    EXPECT_FALSE(fs::exists(install_ / "Temp"));

    // Control paths are passed to the system mock single-quoted.
    const std::string ctrl = "'" + Folder() + "Ctrl.OcX'";
    const std::string lower = "'" + Folder() + "lower.ocx'";
    // Each control is unregistered and then registered again; the relative order is checked for
    // Ctrl.OcX below.
    EXPECT_EQ(Sorted(system_.Commands()), Sorted({"regsvr32 -u -s " + ctrl, "regsvr32 -s " + ctrl,
                                                  "regsvr32 -u -s " + lower, "regsvr32 -s " + lower}));
    const auto commands = system_.Commands();
    EXPECT_LT(std::find(commands.begin(), commands.end(), "regsvr32 -u -s " + ctrl) - commands.begin(),
              std::find(commands.begin(), commands.end(), "regsvr32 -s " + ctrl) - commands.begin());

    // Progress runs from 0 to 100 and passes through these fixed positions in this order.
    EXPECT_EQ(view_.Range(), std::make_pair(0, 100));
    EXPECT_EQ(view_.Positions(), (std::vector<int>{0, 5, 10, 15, 20, 80, 90}));
    std::vector<std::string> statuses = kAllSteps;
    // Each file that could not be put in place is named in a status after the last step.
    statuses.push_back(std::string(Updater::kStatusNotInstalled) + "folder.dat");
    EXPECT_EQ(view_.Statuses(), statuses);
    EXPECT_TRUE(view_.Messages().empty());
    // The view is closed exactly once, after which the client is started from the installation
    // folder.
    EXPECT_EQ(view_.Closes(), 1);
    EXPECT_EQ(system_.Started(), std::vector<std::string>{Folder() + "Parcelo"});
    EXPECT_TRUE(ClientStarted());
}

// Nothing served is newer, yet every step and position is still reported, a stale Temp folder from
// an earlier run is removed, and the client starts.
TEST_F(UpdaterTest, NothingToUpdateStillRunsEveryStep) {
    Serve("older.txt", "older remote", kOld);
    WriteFile(install_ / "older.txt", "older local");
    SetModified(install_ / "older.txt", kNew);
    fs::create_directories(install_ / "Temp" / "sub");
    WriteFile(install_ / "Temp" / "sub" / "stale", "left by an earlier run");
    FtpTestServer server(served_);
    // A system mock built with false; the test expects it to receive no commands, here and in the
    // control test below.
    MockUpdaterSystem noTool(false);

    Updater updater(Folder(), Settings(server.Host()), view_, noTool, 0ms);
    Run(updater);

    EXPECT_TRUE(updater.FileList().empty());
    EXPECT_EQ(view_.Positions(), (std::vector<int>{0, 5, 10, 15, 20, 80, 90}));
    EXPECT_EQ(view_.Statuses(), kAllSteps);
    EXPECT_FALSE(fs::exists(install_ / "Temp"));
    EXPECT_EQ(ReadFile(install_ / "older.txt"), "older local");
    EXPECT_TRUE(noTool.Commands().empty());
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdaterTest, ControlsAreNotRegisteredWithoutTheTool) {
    Serve("a.ocx", "control");
    FtpTestServer server(served_);
    MockUpdaterSystem noTool(false);
    Updater updater(Folder(), Settings(server.Host()), view_, noTool, 0ms);
    Run(updater);
    EXPECT_EQ(ReadFile(install_ / "a.ocx"), "control");
    EXPECT_TRUE(noTool.Commands().empty());
}

// Nothing listens on the port, so Start returns false, only position 0 is shown, the unreachable
// message appears once, nothing changes and the client still starts.
TEST_F(UpdaterTest, UnreachableServerChangesNothingAndStartsTheClient) {
    WriteFile(install_ / "data.dll", "installed");
    const auto before = Snapshot(install_);
    Updater updater(Folder(), Settings("127.0.0.1:" + std::to_string(FtpTestServer::UnusedPort())), view_,
                    system_, 0ms);
    EXPECT_FALSE(updater.Start());
    updater.Wait();
    EXPECT_EQ(view_.Messages(), std::vector<std::string>{Updater::kMessageUnreachable});
    EXPECT_EQ(view_.Positions(), std::vector<int>{0});
    EXPECT_EQ(view_.Closes(), 1);
    EXPECT_EQ(Snapshot(install_), before);
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdaterTest, ServerDyingMidDownloadLeavesInstalledFilesAsTheyWere) {
    ServeNewerClient();
    // 4 MiB for big.bin against a server that dies after 3 MiB of one transfer, so the connection
    // breaks during big.bin while small.txt fits well under the limit.
    std::string big(4 << 20, 'b');
    Serve("big.bin", big);
    Serve("small.txt", "small v2");
    WriteFile(install_ / "big.bin", "old big");
    SetModified(install_ / "big.bin", kOld);
    WriteFile(install_ / "small.txt", "old small");
    SetModified(install_ / "small.txt", kOld);
    const auto before = Snapshot(install_);
    FtpTestServer::Options dying;
    dying.dieAfterBytes = 3 << 20; // only big.bin gets this far
    FtpTestServer server(served_, dying);

    Updater updater(Folder(), Settings(server.Host()), view_, system_, 0ms);
    Run(updater);

    EXPECT_TRUE(server.Exited());
    EXPECT_EQ(view_.Messages(), std::vector<std::string>{Updater::kMessageConnectionLost});
    // The run reaches the download step, skips the install position 80 and ends at 90.
    EXPECT_EQ(view_.Positions(), (std::vector<int>{0, 5, 10, 15, 20, 90}));
    // At least once: the shown checks do not fix how many closes a lost connection produces.
    EXPECT_GE(view_.Closes(), 1);
    // Neither file is replaced, not even small.txt, which was fetched completely.
    EXPECT_EQ(Snapshot(install_), before);
    EXPECT_TRUE(ClientStarted());
}

// A server without MLSD that will not give one of the files (550): the others are put in place, that
// one keeps its old copy and is named at the end.
TEST_F(UpdaterTest, AFileTheServerWillNotGiveKeepsItsOldCopyAndTheRestGoOn) {
    ServeNewerClient();
    Serve("refused.dll", "refused v2");
    Serve("fine.dll", "fine v2");
    WriteFile(install_ / "refused.dll", "refused v1");
    SetModified(install_ / "refused.dll", kOld);
    FtpTestServer::Options options;
    // Without MLSD the client falls back to NLST with a MDTM/SIZE query per name.
    options.mlsd = false;
    options.refused = {"refused.dll"};
    FtpTestServer server(served_, options);

    Updater updater(Folder(), Settings(server.Host()), view_, system_, 0ms);
    Run(updater);

    EXPECT_TRUE(view_.Messages().empty());
    EXPECT_EQ(ReadFile(install_ / "refused.dll"), "refused v1");
    EXPECT_EQ(ReadFile(install_ / "fine.dll"), "fine v2");
    EXPECT_EQ(ReadFile(install_ / "Parcelo"), ReadFile(served_ / "Parcelo"));
    EXPECT_EQ(updater.NotInstalled(), std::vector<std::string>{"refused.dll"});
    ASSERT_FALSE(view_.Statuses().empty());
    EXPECT_EQ(view_.Statuses().back(), std::string(Updater::kStatusNotInstalled) + "refused.dll");
    EXPECT_EQ(view_.Positions(), (std::vector<int>{0, 5, 10, 15, 20, 80, 90}));
    EXPECT_FALSE(fs::exists(install_ / "Temp"));
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdaterTest, ReadOnlyInstallationFolderChangesNothingAndStartsTheClient) {
    ServeNewerClient();
    Serve("extra.dll", "extra");
    FtpTestServer server(served_);
    // The update runs in a child process as a user without write permission there (nobody when the
    // tests run as root, who may write anywhere).
    fs::permissions(root_.Path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::permissions(logs_, fs::perms::all);
    fs::permissions(install_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const auto before = Snapshot(install_);

    // The child's gtest assertions would not reach this process, so the child reports through its
    // exit code: 10 for a failed user switch, and 11 to 14 for each failed check in turn.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Under root the child drops supplementary groups, then the group, then the user, to
        // 65534; the order matters because after setuid it may no longer change its groups.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(10);
        }
        MockUpdaterView view;
        PosixUpdaterSystem system;
        Updater updater(Folder(), Settings(server.Host()), view, system, 0ms);
        const bool started = updater.Start();
        updater.Wait();
        int code = 0;
        if (!started) {
            code = 11;
        } else if (Sorted(updater.FileList()) != std::vector<std::string>{"Parcelo", "extra.dll"}) {
            code = 12;
        } else if (view.Positions() != std::vector<int>{0, 5, 10, 15, 90}) {
            code = 13;
        } else if (!view.Messages().empty() || view.Closes() != 1) {
            code = 14;
        }
        ::_exit(code);
    }
    int status = 0;
    // A crash or signal in the child fails here rather than reading as exit code 0.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Snapshot(install_), before);
    EXPECT_TRUE(ClientStarted());
}

TEST_F(UpdaterTest, HostileRemoteNamesAreRefused) {
    Serve("a..b.dll", "hostile");
    Serve("..\\..\\evil.dll", "hostile");
    Serve("back\\slash.dll", "hostile");
    Serve("-rf", "hostile");
    Serve("ok.dll", "fine");
    FtpTestServer server(served_);

    Updater updater(Folder(), Settings(server.Host()), view_, system_, 0ms);
    Run(updater);

    EXPECT_EQ(updater.FileList(), std::vector<std::string>{"ok.dll"});
    EXPECT_EQ(server.SentFiles(), std::vector<std::string>{"ok.dll"});
    // Lists the top level of the installation folder to show that no hostile name was written
    // there.
    EXPECT_EQ(Sorted([&] {
                  std::vector<std::string> names;
                  for (const auto& entry : fs::directory_iterator(install_)) {
                      names.push_back(entry.path().filename().string());
                  }
                  return names;
              }()),
              (std::vector<std::string>{"Parcelo", "ok.dll"}));
    // A path using "..\\" must not have left a file in the folder above the installation.
    EXPECT_FALSE(fs::exists(root_.Path() / "evil.dll"));
    EXPECT_TRUE(view_.Messages().empty());
    EXPECT_TRUE(ClientStarted());
}
