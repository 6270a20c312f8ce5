#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// A real FTP server (Debian's pyftpdlib) serving one folder on 127.0.0.1 at a free port, for the
// updater's tests and benchmarks. It stops by itself after its lifetime or when this process ends;
// the destructor stops it at once.
class FtpTestServer {
public:
    struct Options {
        std::string user = "Updater_Parcelo";
        std::string password = "Courier_WillowMarketGuest";
        long long dieAfterBytes = 0; // > 0: the server dies once a transfer has sent this much
        int lifetimeSeconds = 300;
        bool mlsd = true;                 // false: MLSD is an unknown command
        std::vector<std::string> refused; // names whose fetch is answered with 550
    };

    explicit FtpTestServer(std::filesystem::path root);
    FtpTestServer(std::filesystem::path root, Options options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int Port() const { return m_port; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // Whether the server process has ended.
    bool Exited();
    // Names of the files sent completely, in order.
    std::vector<std::string> SentFiles() const;

    // A 127.0.0.1 port on which nothing listens.
    static int UnusedPort();

private:
    std::filesystem::path m_state; // port file and sent log
    pid_t m_pid = -1;
    int m_port = 0;
};

// A folder under /tmp removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Test file helpers.
void WriteFile(const std::filesystem::path& path, const std::string& content);
std::string ReadFile(const std::filesystem::path& path);
// Sets a file's modification time (seconds since the epoch).
void SetModified(const std::filesystem::path& path, long long seconds);
// Waits up to timeoutMs for a file to exist.
bool WaitForFile(const std::filesystem::path& path, int timeoutMs = 10000);
