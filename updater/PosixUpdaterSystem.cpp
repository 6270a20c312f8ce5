/*
 * Implements the updater's system services over POSIX. HasCommand walks the PATH entries one by
 * one and tests execute permission on each candidate. RunCommand hands the line to std::system and
 * returns its status. StartProgram forks twice so the program runs detached in a session of its
 * own; the updater waits only for the short-lived middle child.
 */
#include "PosixUpdaterSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

bool PosixUpdaterSystem::HasCommand(const std::string& name) {
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to "/usr/bin:/bin". An empty entry (as in "a::b" or a trailing ':')
    // stands for the current folder.
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        // The last entry has no colon after it, so the search ends once that entry has been
        // tested. For "/usr/bin:/bin" it tests "/usr/bin", then "/bin", then returns false.
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

int PosixUpdaterSystem::RunCommand(const std::string& commandLine) {
    return std::system(commandLine.c_str());
}

bool PosixUpdaterSystem::StartProgram(const std::string& path) {
    if (::access(path.c_str(), X_OK) != 0) {
        return false;
    }
    // Two forks, so that the client belongs to init and never stays a zombie of this process.
    std::string program = path;
    // execv needs writable char pointers, so the path is copied into a string of its own; argv[0]
    // is the path itself.
    char* argv[] = {program.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ::setsid();
        // The middle child exits with 0 when the second fork succeeded and 1 when it failed. A
        // failing execv in the grandchild (status 127) never reaches this process, which is why
        // the access check comes first.
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    pid_t waited = 0;
    // waitpid is retried while a signal interrupts it.
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
