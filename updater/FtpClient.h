#pragma once

#include <atomic>
#include <ctime>
#include <map>
#include <string>
#include <string_view>
#include <vector>

typedef void CURL;
typedef void CURLM;

// FTP client over libcurl with the few operations the updater relies on. One curl handle keeps the
// control connection open from Login to Logoff. Failures come as CFTPException (server side) and
// CFileException (local side of a download).
//
// Texts it returns:
//   GetFileList entry  "name|size|modified"   (modified in UTC, "%Y%m%d%H%M%S"; the name comes first)
//   GetFileInfo        "size$stamp$flag"
// stamp is the server copy's modification time in local time, "%Y%m%d%H%M%S", less one second: the text
// from the second field on ("stamp$flag") then compares greater than a local file's stamp in the same
// format exactly when the server's copy is newer (an equal stamp loses to the longer text only if the
// server's time is at least one second later).
// flag says whether a file may be updated. A plain FTP server has no such attribute, so it comes from a
// file of flags beside the files, kFlagsFile, with lines "<flag> <name>" ('#' starts a comment line): a
// file named there has that flag, any other file has 1, and the flags file itself has 0.
//
// Threads: one thread at a time (the dialog's thread logs in, then the worker uses it).
class FtpClient {
public:
    static constexpr std::string_view kFlagsFile = "update.flags";

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // True while a login session is open.
    bool IsInitialized() const { return m_loggedIn; }

    // host is "name", "name:port" or "[v6]:port"; passive 1 uses passive data connections, 0 active;
    // port is used when host names none; connectTimeout bounds reaching the server, idleTimeout any
    // wait for an answer or for data (seconds).
    void Login(const std::string& host, const std::string& user, const std::string& password, int passive,
               int port, int connectTimeout, int idleTimeout);

    // The files of a remote folder in the server's order ("./" is the login folder); withFolders lists
    // folders as well, append keeps what list holds, withHidden keeps names starting with '.'. A name
    // holding '|' is left out: the entry could not give it back. MLSD where the server has it, else NLST
    // with each name's SIZE and MDTM.
    void GetFileList(const std::string& folder, bool withFolders, std::vector<std::string>& list, bool append,
                     bool withHidden);

    // The information text of one remote file (layout above).
    void GetFileInfo(const std::string& folder, const std::string& name, std::string& info);

    // Fetches a file of the login folder into localFolder under its own name. The data goes to a
    // temporary file there that takes the name only when it is complete, so the name never holds part
    // of a file. stop (may be null) ends the download when it turns true; verbose traces the protocol
    // on stderr; transferType 1 is ASCII, 2 binary.
    void Download(const std::string& name, const std::string& localFolder, const std::atomic<bool>* stop,
                  bool verbose, int transferType);

    // Closes the session (QUIT) and drops what it knew of the server.
    void Logoff();

    // A name that is safe to use as one file of a local folder: not empty, not "." or "..", without
    // '/', '\\', "..", control characters (NUL included), and not starting with '-'.
    static bool IsSafeFileName(std::string_view name);

private:
    struct Facts {
        long long size = -1;
        std::time_t modified = -1; // UTC
    };

    // NLST, then each name's facts, for servers without MLSD.
    void ListByNames(const std::string& folder, bool withFolders, std::vector<std::string>& list,
                     bool withHidden);
    // SIZE and MDTM of one file; a CURLcode.
    int AskFacts(const std::string& folder, const std::string& name, Facts& facts);
    void Prepare(const std::string& url);
    int Perform(); // a CURLcode
    std::string Url(const std::string& folder, const std::string& name = {}) const;
    static std::string FolderKey(const std::string& folder);
    [[noreturn]] void Fail(int rc, const std::string& what);
    void RequireLogin() const;
    int FlagOf(const std::string& folder, const std::string& name);

    CURLM* m_multi = nullptr;
    CURL* m_curl = nullptr;
    bool m_loggedIn = false;
    std::string m_base; // "ftp://host:port/"
    std::string m_user;
    std::string m_password;
    bool m_passive = true;
    long m_connectTimeout = 10;
    long m_idleTimeout = 10;
    char m_error[256] = {};
    std::map<std::string, std::map<std::string, Facts>> m_listed;           // by folder, from listings
    std::map<std::string, std::map<std::string, int, std::less<>>> m_flags; // by folder, from kFlagsFile
};

// A time as local time in "%Y%m%d%H%M%S"; empty when it cannot be converted.
std::string FormatLocalStamp(std::time_t time);

// Flushes a folder's entries (names just created or renamed) to disk; false with errno set.
bool SyncFolder(const std::string& folder);
