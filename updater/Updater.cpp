/*
 * Runs one update pass of the client's install folder from an FTP server. Start logs in on the
 * caller's thread, then Work runs on a worker thread. Work lists the login folder and keeps the
 * files that are flagged updatable and are newer than the local copy or have none. It downloads
 * them into a temporary folder, renames each over the installed file, registers .ocx controls and
 * removes the temporary folder. m_files narrows through the steps from listed names to needed
 * names to fetched names, and m_notInstalled gathers the names that kept their old copy.
 */
#include "Updater.h"

#include "CFTPException.h"
#include "CFileException.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Settings of the login: passive data connections, the port unless the host names one, and the
// connect and idle time-outs in seconds.
constexpr int kPassive = 1;
// Used only when the configured host names no port of its own.
constexpr int kPort = 55555;
constexpr int kConnectTimeout = 10;
constexpr int kIdleTimeout = 10;
constexpr int kBinary = 2;

// The n-th (0-based) '$' field of an information text.
std::string Field(const std::string& text, int n) {
    // Skips n '$' signs. For "12$S$1" and n 2, start ends at 5 and the result is "1"; n 0 gives
    // "12". A missing field gives an empty text, which atoi reads as 0.
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = text.find('$', start);
        if (start == std::string::npos) {
            return {};
        }
        ++start;
    }
    return text.substr(start, text.find('$', start) - start);
}

// Each embedded quote becomes '\'' (close, escaped quote, reopen), so a'b turns into 'a'\''b'. The
// whole text is then one word for /bin/sh.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// A file that should be runnable: a program or a script.
bool LooksExecutable(const std::string& path) {
    // Reads at most four bytes and checks them for ELF magic or a "#!" line. A shorter or
    // unreadable file gives false, so a new file of that kind gets 0644.
    std::ifstream file(path, std::ios::binary);
    char head[4] = {};
    file.read(head, sizeof head);
    const auto got = file.gcount();
    return (got >= 4 && std::memcmp(head,
                                    "\x7f"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

} // namespace

Updater::Updater(std::string installFolder, UpdaterSettings settings, IFUpdaterView& view,
                 IFUpdaterSystem& system, std::chrono::milliseconds notInstalledPause)
    : m_installFolder(std::move(installFolder)), m_settings(std::move(settings)), m_view(view),
      m_system(system), m_notInstalledPause(notInstalledPause) {}

Updater::~Updater() {
    Wait();
}

void Updater::Wait() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

// For "name|size|modified" this yields "name". An entry without '|' gives an empty name, which
// NeedsUpdate rejects.
std::string Updater::FileNameOfEntry(const std::string& entry) {
    const auto bar = entry.find('|');
    return bar == std::string::npos ? std::string() : entry.substr(0, bar);
}

// Compares the text after the last '.' with OCX regardless of case: "a.Ocx" is a control, while
// "ocx" with no dot is not.
bool Updater::IsControl(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension == "OCX";
}

std::string Updater::ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    // The trailing '/' lets file names be appended directly, as RefusalFor and the install steps
    // do.
    return self.parent_path().string() + "/";
}

std::string Updater::RefusalFor(const std::string& folder) {
    struct stat client {};
    struct stat marker {};
    // folder must end with a separator, because names are appended to it directly. stat follows
    // links, so a link to a regular file passes.
    if (folder.empty() || ::stat((folder + kClientName).c_str(), &client) != 0 || !S_ISREG(client.st_mode) ||
        ::stat((folder + kInstallMarker).c_str(), &marker) != 0 || !S_ISREG(marker.st_mode)) {
        return kMessageNotInstallFolder;
    }
    // An empty result means the folder may be updated. Renaming files into it needs both write and
    // search permission.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : kMessageReadOnlyFolder;
}

bool Updater::Start() {
    m_view.SetProgressRange(0, 100);
    m_view.SetProgress(0);
    m_stop = false;
    if (!Login()) {
        Finish();
        return false;
    }
    // The worker starts only after a successful login and inherits the open session. A failed
    // login still runs Finish, so the client starts anyway.
    m_worker = std::thread([this] { Work(); });
    return true;
}

bool Updater::Login() {
    if (m_ftp.IsInitialized()) {
        return true;
    }
    // Only an unreachable server is shown to the user; any other login failure goes to stderr
    // alone.
    try {
        m_ftp.Login(m_settings.host, m_settings.user, m_settings.password, kPassive, kPort, kConnectTimeout,
                    kIdleTimeout);
        return true;
    } catch (const CFTPException& e) {
        std::cerr << "ParceloUpdater: " << e.Message() << "\n";
        if (e.Code() == CFTPException::kUnreachable) {
            m_view.ShowMessage(kMessageUnreachable);
        }
        return false;
    }
}

void Updater::EnsureLogin() {
    if (!m_ftp.IsInitialized()) {
        // The result is ignored: if reconnecting fails, the FTP call that follows raises its own
        // CFTPException, which the caller handles.
        Login();
    }
}

void Updater::Step(int position, const char* status) {
    m_view.SetProgress(position);
    m_view.SetStatus(status);
}

void Updater::Work() {
    bool finished = false;
    try {
        Step(5, kStatusListing);
        std::vector<std::string> entries;
        try {
            EnsureLogin();
            m_ftp.GetFileList("./", false, entries, false, false);
        } catch (const CFTPException& e) {
            m_view.ShowMessage(e.Message());
            // A failed listing is shown and then treated as an empty list, so the run still
            // reaches finishing and Finish.
            entries.clear();
        }
        for (const std::string& entry : entries) {
            m_files.push_back(FileNameOfEntry(entry));
        }

        Step(10, kStatusChecking);
        std::vector<std::string> needed;
        for (const std::string& name : m_files) {
            if (NeedsUpdate(name)) {
                needed.push_back(name);
            }
        }
        m_files = std::move(needed);

        Step(15, kStatusPreparing);
        bool prepared = false;
        if (!m_installFolder.empty()) {
            // Any leftover temporary folder is removed first, so the 0700 mkdir does not fail on
            // it. If mkdir fails, download and install are skipped but the run still finishes.
            RemoveTempFolder();
            prepared = ::mkdir(TempFolder().c_str(), 0700) == 0;
        }
        if (prepared) {
            Step(20, kStatusDownloading);
            // On false, Download has already shown its message, removed the temporary folder and
            // closed the dialog.
            if (Download()) {
                Step(80, kStatusInstalling);
                Install();
                RegisterControls();
            }
        }

        Step(90, kStatusFinishing);
        RemoveTempFolder();
        if (!m_notInstalled.empty()) {
            std::string names;
            for (const std::string& name : m_notInstalled) {
                names += (names.empty() ? "" : ", ") + name;
            }
            std::cerr << "ParceloUpdater: " << kStatusNotInstalled << names << "\n";
            m_view.SetStatus(kStatusNotInstalled + names);
            // The pause keeps the list of kept files visible before Finish closes the dialog.
            std::this_thread::sleep_for(m_notInstalledPause);
        }
        // Set before Finish, so an exception thrown from Finish itself does not run Finish a
        // second time in the handler.
        finished = true;
        Finish();
    } catch (const std::exception& e) {
        // Whatever went wrong, nothing half-done stays behind and the client still starts.
        std::cerr << "ParceloUpdater: " << e.what() << "\n";
        if (!finished) {
            RemoveTempFolder();
            Finish();
        }
    }
}

bool Updater::NeedsUpdate(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    // The name is joined to local paths later, so an unsafe remote name is never fetched.
    if (!FtpClient::IsSafeFileName(name)) {
        std::cerr << "ParceloUpdater: refused the remote name \"" << name << "\"\n";
        return false;
    }
    // One read of the information serves both the flag and the stamp.
    std::string info;
    try {
        EnsureLogin();
        m_ftp.GetFileInfo("./", name, info);
    } catch (const CFTPException& e) {
        m_view.ShowMessage(e.Message());
        info.clear();
    }
    // A failed read leaves info empty, and atoi("") gives 0, so the file is skipped; kFlagsFile
    // always carries flag 0.
    if (std::atoi(Field(info, 2).c_str()) == 0) {
        return false;
    }
    const auto dollar = info.find('$');
    const std::string remoteStamp = dollar == std::string::npos ? info : info.substr(dollar + 1);
    if (m_installFolder.empty()) {
        return false;
    }
    struct stat local {};
    // A missing local file, or a folder of that name, counts as needing the server's copy.
    if (::stat((m_installFolder + name).c_str(), &local) != 0 || S_ISDIR(local.st_mode)) {
        return true;
    }
    // Only whole seconds of the local time take part in the comparison.
    return remoteStamp > FormatLocalStamp(local.st_mtim.tv_sec);
}

bool Updater::Download() {
    const std::string folder = m_installFolder + "/" + kTempFolderName;
    const char* message = nullptr;
    try {
        std::vector<std::string> fetched;
        for (const std::string& name : m_files) {
            EnsureLogin();
            try {
                m_ftp.Download(name, folder, &m_stop, false, kBinary);
                fetched.push_back(name);
            } catch (const CFTPException& e) {
                // A 550 on one file keeps that file's old copy. Any other server error, or a local
                // file error, aborts all downloads.
                if (e.Code() != CFTPException::kRemoteFailure) {
                    throw;
                }
                // The server will not give this one (550): it keeps its old copy, the others go on.
                std::cerr << "ParceloUpdater: " << e.Message() << "\n";
                m_notInstalled.push_back(name);
            }
        }
        // From here on, m_files holds only the names that arrived complete.
        m_files = std::move(fetched);
        return true;
    } catch (const CFTPException& e) {
        std::cerr << "ParceloUpdater: " << e.Message() << "\n";
        message = kMessageConnectionLost;
    } catch (const CFileException& e) {
        std::cerr << "ParceloUpdater: " << e.what() << "\n";
        message = kMessageFileError;
    }
    m_view.ShowMessage(message);
    RemoveTempFolder();
    m_view.CloseDialog();
    return false;
}

void Updater::Install() {
    for (const std::string& name : m_files) {
        const std::string fetched = TempFolder() + "/" + name;
        const std::string installed = m_installFolder + name;
        // The fetched file takes the old one's permissions; a new file is runnable when it is a program.
        struct stat old {};
        // lstat does not follow links: a link at the installed name gets the default mode, and
        // rename replaces the link itself.
        const mode_t mode = ::lstat(installed.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                                ? (old.st_mode & 0777)
                                : (LooksExecutable(fetched) ? 0755 : 0644);
        // Each file is renamed separately, so a failure keeps only that file's old copy and the
        // others still install.
        if (::chmod(fetched.c_str(), mode) != 0 || ::rename(fetched.c_str(), installed.c_str()) != 0) {
            std::cerr << "ParceloUpdater: " << installed << ": " << std::strerror(errno) << "\n";
            m_notInstalled.push_back(name);
        }
    }
    // Persists the new names; a failure is only logged, since the files are already in place.
    if (!m_files.empty() && !SyncFolder(m_installFolder)) {
        std::cerr << "ParceloUpdater: " << m_installFolder << ": " << std::strerror(errno) << "\n";
    }
}

void Updater::RegisterControls() {
    bool checked = false;
    for (const std::string& name : m_files) {
        if (!IsControl(name)) {
            continue;
        }
        // The tool is looked up once, at the first control; without it, no control is registered.
        if (!checked && !m_system.HasCommand("regsvr32")) {
            return; // no registration tool on this system
        }
        checked = true;
        const std::string path = ShellQuote(m_installFolder + name);
        // Each control is unregistered and then registered silently; both exit statuses are
        // ignored.
        m_system.RunCommand("regsvr32 -u -s " + path);
        m_system.RunCommand("regsvr32 -s " + path);
    }
}

void Updater::RemoveTempFolder() {
    if (m_installFolder.empty()) {
        return;
    }
    // Removes links themselves, never what they point to.
    std::error_code ignored;
    std::filesystem::remove_all(TempFolder(), ignored);
}

// Reached at every end of a run, successful or not, so the client is always started; a start
// failure is only logged.
void Updater::Finish() {
    m_ftp.Logoff();
    m_view.CloseDialog();
    const std::string client = m_installFolder + kClientName;
    if (!m_system.StartProgram(client)) {
        std::cerr << "ParceloUpdater: cannot start " << client << "\n";
    }
}
