/*
 * Carries out the export's file steps with POSIX calls and std::filesystem. Temporary files are
 * claimed by exclusive creation under generated names. A rename that must not replace its target
 * uses renameat2 with RENAME_NOREPLACE where that flag is defined, otherwise a hard link, and last
 * an existence check followed by a plain rename.
 */
#include "LocalExportFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {
std::string Reason(int error) {
    return std::strerror(error);
}

std::string TempName() {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    char name[64];
    std::snprintf(name, sizeof name, ".~settlement-%d-%08x.tmp", static_cast<int>(getpid()),
                  seed ^ (counter.fetch_add(1) * 2654435761u));
    return name;
}
} // namespace

bool LocalExportFiles::Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status counts a dangling link as taken; an error reads as absent.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool LocalExportFiles::CreateTemp(const std::string& folder, std::string& path, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = (std::filesystem::path(folder) / TempName()).string();
        // O_EXCL makes the name ours; 0666 lets the umask give the file the usual rights.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        // Only a name collision is retried, at most 100 times in all.
        if (errno != EEXIST) {
            error = Reason(errno);
            path.clear();
            return false;
        }
    }
    error = Reason(EEXIST);
    path.clear();
    return false;
}

IFExportFiles::RenameResult LocalExportFiles::RenameNew(const std::string& from, const std::string& to,
                                                        std::string& error) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameResult::Done;
    }
    if (errno == EEXIST) {
        return RenameResult::Taken;
    }
    // These errors mean the call or flag is unsupported here, so the link fallback is tried.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        error = Reason(errno);
        return RenameResult::Failed;
    }
#endif
    // Without an atomic "rename unless taken": a hard link is one, where the file system has them.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return RenameResult::Done;
    }
    if (errno == EEXIST) {
        return RenameResult::Taken;
    }
    // Reached where the link failed for a reason other than EEXIST.
    if (Exists(to)) {
        return RenameResult::Taken;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return RenameResult::Done;
    }
    error = Reason(errno);
    return RenameResult::Failed;
}

void LocalExportFiles::Remove(const std::string& path) {
    ::unlink(path.c_str());
}
