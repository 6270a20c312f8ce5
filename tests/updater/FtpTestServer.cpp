/*
 * Runs a Python FTP server script as a child process for the tests and provides small file
 * helpers. The constructor makes a private state folder and starts the script with the served
 * root, the credentials, behaviour options, a port file path and a log of sent files; it then
 * waits for the port file and reads the port from it. Exited reaps the child without blocking. The
 * destructor kills and reaps a child that is still running, then removes the state folder.
 * TempFolder owns a temporary folder and removes it, with everything inside, when destroyed.
 */
#include "FtpTestServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so that the child gets the test process's environment.
extern char** environ;

namespace fs = std::filesystem;

FtpTestServer::FtpTestServer(fs::path root) : FtpTestServer(std::move(root), Options{}) {}

FtpTestServer::FtpTestServer(fs::path root, Options options) {
    // mkdtemp replaces the X characters in place, so the array must be writable; afterwards it
    // holds the new folder's path.
    char pattern[] = "/tmp/parcelo-ftpd-XXXXXX";
    if (!::mkdtemp(pattern)) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_state = pattern;
    const fs::path portFile = m_state / "port";
    // The first argument is the interpreter's full path, because posix_spawn does not search PATH.
    // The script path comes from a macro.
    std::vector<std::string> args = {"/usr/bin/python3",
                                     PARCELO_FTP_TEST_SERVER,
                                     "--root",
                                     root.string(),
                                     "--user",
                                     options.user,
                                     "--password",
                                     options.password,
                                     "--port-file",
                                     portFile.string(),
                                     "--sent-log",
                                     (m_state / "sent").string(),
                                     "--lifetime",
                                     std::to_string(options.lifetimeSeconds),
                                     "--die-after-bytes",
                                     std::to_string(options.dieAfterBytes)};
    if (!options.mlsd) {
        args.push_back("--no-mlsd");
    }
    for (const std::string& name : options.refused) {
        args.push_back("--refuse");
        args.push_back(name);
    }
    // argv points into the strings of args, so args must stay alive until the spawn call. The list
    // ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    if (::posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw std::runtime_error("cannot start the FTP test server");
    }
    // Polls every 20 ms for the port file the script writes. It gives up when the child has
    // already exited or after 20 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(portFile)) {
        if (Exited() || std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the FTP test server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream(portFile) >> m_port;
}

FtpTestServer::~FtpTestServer() {
    // SIGKILL ends the server at once, and waitpid then reaps it so no zombie remains. After that
    // the state folder is removed here.
    if (!Exited()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(m_state, ignored);
}

bool FtpTestServer::Exited() {
    // m_pid becomes -1 once the child is reaped, so later calls neither wait again nor signal that
    // pid.
    if (m_pid <= 0) {
        return true;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return true;
    }
    return false;
}

std::vector<std::string> FtpTestServer::SentFiles() const {
    std::vector<std::string> names;
    // The log holds one sent file name per line; a missing log gives an empty list.
    std::ifstream log(m_state / "sent");
    for (std::string line; std::getline(log, line);) {
        names.push_back(line);
    }
    return names;
}

int FtpTestServer::UnusedPort() {
    // Binding port 0 on loopback lets the system choose a free port. The port is read back and the
    // socket closed, so nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TempFolder::TempFolder() {
    char pattern[] = "/tmp/parcelo-updater-test-XXXXXX";
    if (!::mkdtemp(pattern)) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Make read-only folders of a test removable again.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Symlinked folders are skipped, so permissions outside the tree are left alone. The
        // error_code forms keep file system errors from escaping the destructor.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(m_path, ignored);
}

void WriteFile(const fs::path& path, const std::string& content) {
    // Binary mode with truncation writes the content byte for byte, NUL bytes included, and
    // replaces any old file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void SetModified(const fs::path& path, long long seconds) {
    // seconds counts from the Unix epoch, and file_clock::from_sys converts it to the clock that
    // last_write_time uses.
    const auto time =
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
    fs::last_write_time(path, time);
}

bool WaitForFile(const fs::path& path, int timeoutMs) {
    // Polls every 20 ms and returns false once the deadline passes without the file appearing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
