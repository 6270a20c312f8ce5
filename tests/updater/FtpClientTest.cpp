/*
 * Tests the FTP client against a local test server process that serves a temporary folder. The
 * tests cover login failures and their exception codes, listing and file information with and
 * without MLSD, comparison of stamp texts, and downloads that leave either the whole file or
 * nothing. The fixture makes a served folder for the server and a local folder for downloads. Each
 * test starts its own server over the served folder, after writing the files it needs. Client
 * failures surface as CFTPException with a code, or as CFileException for local file problems.
 */
#include "FtpClient.h"
#include "CFTPException.h"
#include "CFileException.h"
#include "FtpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// A fixed modification time in seconds since the epoch, set on served files so that the stamps in
// listings and information texts are known in advance.
constexpr long long kStamp = 1780000000; // 2026-05-28 20:26:40 UTC

class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders live under a new temporary root for each test, and TempFolder removes that
        // root when the fixture is destroyed.
        served_ = root_.Path() / "served";
        local_ = root_.Path() / "local";
        fs::create_directories(served_);
        fs::create_directories(local_);
    }

    void Login(FtpClient& ftp, const std::string& host) {
        // No test sets a user or password in the server options, so every server here is started
        // with the same credentials that this login sends.
        ftp.Login(host, "Updater_Parcelo", "Courier_WillowMarketGuest", 1, 55555, 10, 10);
    }

    // Lets a test check that a failed download left no file in the local folder, not even a
    // partial one.
    std::vector<std::string> LocalNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(local_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempFolder root_;
    fs::path served_;
    fs::path local_;
};

} // namespace

TEST_F(FtpClientTest, LoginFailuresCarryTheirCodes) {
    FtpTestServer server(served_);
    // Nothing listens on an unused port, and an empty host fails the same way. Only a server that
    // is reached but given a wrong password answers kLoginRefused. After each failure the client
    // must not count as initialised.
    struct Case {
        std::string host;
        std::string password;
        int code;
    } cases[] = {
        {"127.0.0.1:" + std::to_string(FtpTestServer::UnusedPort()), "Courier_WillowMarketGuest",
         CFTPException::kUnreachable},
        {"", "Courier_WillowMarketGuest", CFTPException::kUnreachable},
        {server.Host(), "wrong", CFTPException::kLoginRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host + " / " + c.password);
        FtpClient ftp;
        try {
            ftp.Login(c.host, "Updater_Parcelo", c.password, 1, 55555, 10, 10);
            ADD_FAILURE() << "login succeeded";
        } catch (const CFTPException& e) {
            EXPECT_EQ(e.Code(), c.code) << e.Message();
        }
        EXPECT_FALSE(ftp.IsInitialized());
    }
    // Operations need a session.
    FtpClient ftp;
    std::vector<std::string> list;
    // Listing without a login throws instead of returning an empty list.
    EXPECT_THROW(ftp.GetFileList("./", false, list, false, false), CFTPException);
}

// The same entries and texts from a server with MLSD and from one without it (NLST, SIZE, MDTM).
TEST_F(FtpClientTest, ListEntriesAndInformationTexts) {
    // The served names include a hidden file, a subfolder, and the two separator characters of
    // list entries and information texts.
    WriteFile(served_ / "Parcelo", "12345");
    WriteFile(served_ / "frozen.bin", "x");
    WriteFile(served_ / "seven.dat", "x");
    WriteFile(served_ / "name with $", "x");
    WriteFile(served_ / "name with |", "x");
    WriteFile(served_ / ".hidden", "x");
    fs::create_directories(served_ / "sub");
    // Each line gives a flag and a name. A comment, a CRLF ending and a line whose first word is
    // not a number are mixed in among the good lines.
    WriteFile(served_ / "update.flags", "# flags\n0 frozen.bin\r\n7 seven.dat\nbroken line\n");
    SetModified(served_ / "Parcelo", kStamp);
    // The same checks run against a server with MLSD and one without, so both listing paths must
    // give identical texts.
    for (const bool mlsd : {true, false}) {
        SCOPED_TRACE(mlsd ? "MLSD" : "NLST");
        FtpTestServer::Options options;
        options.mlsd = mlsd;
        FtpTestServer server(served_, options);

        FtpClient ftp;
        Login(ftp, server.Host());
        ASSERT_TRUE(ftp.IsInitialized());

        // Information before any listing asks the server itself.
        std::string info;
        ftp.GetFileInfo("./", "Parcelo", info);
        // The expected text joins three parts with $: the size, the local stamp text for one
        // second before the set time, and flag 1.
        EXPECT_EQ(info, "5$" + FormatLocalStamp(kStamp - 1) + "$1");

        // The starting entry is gone after this call, since it is not among the expected names.
        // The second call below, with other arguments, keeps its starting entry.
        std::vector<std::string> list = {"kept"};
        ftp.GetFileList("./", false, list, false, false);
        std::vector<std::string> names;
        for (const std::string& entry : list) {
            names.push_back(entry.substr(0, entry.find('|')));
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Parcelo", "frozen.bin", "name with $", "seven.dat",
                                                   "update.flags"}));
        // A list entry joins the name, the size and a fourteen-digit stamp with |.
        EXPECT_NE(std::find(list.begin(), list.end(), "Parcelo|5|20260528202640"), list.end());

        std::vector<std::string> more = {"kept"};
        // With the other three arguments set, the earlier entry stays first, and the hidden file
        // and the subfolder are each listed once.
        ftp.GetFileList("./", true, more, true, true);
        EXPECT_EQ(more.front(), "kept");
        EXPECT_EQ(std::count_if(more.begin(), more.end(),
                                [](const std::string& e) { return e.starts_with(".hidden|"); }),
                  1);
        EXPECT_EQ(std::count_if(more.begin(), more.end(),
                                [](const std::string& e) { return e.starts_with("sub|"); }),
                  1);

        // The third field is the flag: from the flags file, 1 for files it does not name, 0 for itself.
        struct Case {
            const char* name;
            const char* flag;
        } cases[] = {{"Parcelo", "1"},
                     {"frozen.bin", "0"},
                     {"seven.dat", "7"},
                     {"update.flags", "0"},
                     {"name with $", "1"}};
        for (const Case& c : cases) {
            ftp.GetFileInfo("./", c.name, info);
            // The flag is everything after the second $.
            const auto second = info.find('$');
            const auto third = info.find('$', second + 1);
            EXPECT_EQ(info.substr(third + 1), c.flag) << c.name;
        }

        try {
            // A name the server does not have gives kRemoteFailure with the name in the message.
            ftp.GetFileInfo("./", "no such file", info);
            ADD_FAILURE() << "no exception";
        } catch (const CFTPException& e) {
            EXPECT_EQ(e.Code(), CFTPException::kRemoteFailure);
            EXPECT_NE(e.Message().find("no such file"), std::string::npos);
        }
        ftp.Logoff();
        EXPECT_FALSE(ftp.IsInitialized());
    }
}

TEST_F(FtpClientTest, StampTextIsGreaterExactlyWhenTheServerCopyIsNewer) {
    WriteFile(served_ / "Parcelo", "x");
    SetModified(served_ / "Parcelo", kStamp);
    FtpTestServer server(served_);
    FtpClient ftp;
    Login(ftp, server.Host());
    std::vector<std::string> list;
    ftp.GetFileList("./", false, list, false, false);
    std::string info;
    ftp.GetFileInfo("./", "Parcelo", info);
    // remote keeps the trailing $ and flag. Against the local text for kStamp - 1, which is the
    // server's own stamp, it starts the same and is longer, so it compares greater. From kStamp
    // on, the local text is the larger one, and the server copy is not newer.
    const std::string remote = info.substr(info.find('$') + 1);

    struct Case {
        long long localOffset;
        bool newer;
    } cases[] = {{-86400, true}, {-1, true}, {0, false}, {1, false}, {86400, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(remote > FormatLocalStamp(kStamp + c.localOffset), c.newer) << c.localOffset;
    }
}

TEST_F(FtpClientTest, DownloadIsWholeOrNothing) {
    // 2 << 20 is 2 MiB. The byte pattern depends on position, so a shifted or repeated block would
    // not compare equal.
    std::string big(2 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7 + i / 4096);
    }
    WriteFile(served_ / "big.bin", big);
    WriteFile(served_ / "-rf", "x");
    {
        FtpTestServer server(served_);
        FtpClient ftp;
        Login(ftp, server.Host());
        ftp.Download("big.bin", local_.string(), nullptr, false, 2);
        EXPECT_EQ(ReadFile(local_ / "big.bin"), big);
        // The new file is expected to have mode 0644.
        EXPECT_EQ(fs::status(local_ / "big.bin").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                      fs::perms::others_read);
        fs::remove(local_ / "big.bin");

        // A served name starting with a dash, and a target folder that does not exist, both fail
        // as local file errors.
        EXPECT_THROW(ftp.Download("-rf", local_.string(), nullptr, false, 2), CFileException);
        EXPECT_THROW(ftp.Download("big.bin", (local_ / "absent").string(), nullptr, false, 2),
                     CFileException);
        try {
            ftp.Download("missing", local_.string(), nullptr, false, 2);
            ADD_FAILURE() << "no exception";
        } catch (const CFTPException& e) {
            EXPECT_EQ(e.Code(), CFTPException::kRemoteFailure);
        }
        // The stop flag is set before the call, so the download ends with kCancelled.
        const std::atomic<bool> stop{true};
        try {
            ftp.Download("big.bin", local_.string(), &stop, false, 2);
            ADD_FAILURE() << "no exception";
        } catch (const CFTPException& e) {
            EXPECT_EQ(e.Code(), CFTPException::kCancelled);
        }
        // None of the failed downloads above may leave a file behind.
        EXPECT_TRUE(LocalNames().empty());
    }

    // The server dies after a quarter of the file: an exception, and no file at all.
    FtpTestServer::Options dying;
    // 512 << 10 is 512 KiB, a quarter of the 2 MiB file.
    dying.dieAfterBytes = 512 << 10;
    FtpTestServer server(served_, dying);
    FtpClient ftp;
    Login(ftp, server.Host());
    EXPECT_THROW(ftp.Download("big.bin", local_.string(), nullptr, false, 2), CFTPException);
    EXPECT_TRUE(LocalNames().empty());
}
