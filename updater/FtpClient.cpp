/*
 * Keeps one FTP session on a libcurl easy handle that is driven through a multi handle, so the
 * control connection stays open between operations. Login probes the base URL and sets m_loggedIn;
 * every later operation calls Prepare to reset the handle and reapply the session options.
 * Listings use MLSD, or NLST with a MDTM/SIZE query per name, and cache each file's size and time
 * per folder in m_listed; GetFileInfo reads that cache and the per-folder flags file, which is
 * cached in m_flags. Download writes to a temporary file and renames it into place only when
 * complete. Fail turns curl errors into CFTPException codes, and Logoff drops the handles and both
 * caches.
 */
#include "FtpClient.h"

#include "CFTPException.h"
#include "CFileException.h"

#include <curl/curl.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A flags file larger than 1 MiB fails through CURLOPT_MAXFILESIZE_LARGE; AppendToString
// separately stops any collected text at 16 times this, 16 MiB.
constexpr std::size_t kMaxFlagsFileSize = 1 << 20;
constexpr long kDownloadBufferSize = 128 * 1024;

// call_once makes curl_global_init run once for every FtpClient in the process, whichever thread
// constructs one first.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Escapes one path segment, so a '/' inside it becomes %2F and a space becomes %20; a null result
// gives an empty segment.
std::string Escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

// Reporting every byte as consumed lets an operation that should carry no body finish; a smaller
// return would make curl fail with a write error.
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

size_t AppendToString(char* data, size_t size, size_t count, void* target) {
    auto* text = static_cast<std::string*>(target);
    // Returning 0 makes curl end the transfer with a write error, which Fail reports as a lost
    // connection.
    if (text->size() + size * count > kMaxFlagsFileSize * 16) {
        return 0; // a listing or flags file this large is not ours
    }
    text->append(data, size * count);
    return size * count;
}

// The lines of a server's text, without their "\r\n" or "\n".
std::vector<std::string_view> Lines(const std::string& text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// "YYYYMMDDHHMMSS[.fff]" in UTC, as MLSD gives it.
std::time_t ParseUtcStamp(std::string_view text) {
    if (text.size() < 14) {
        return -1;
    }
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        const char* first = text.data() + at;
        auto [end, ec] = std::from_chars(first, first + widths[i], v[i]);
        if (ec != std::errc() || end != first + widths[i]) {
            return -1;
        }
        at += widths[i];
    }
    std::tm tm{};
    tm.tm_year = v[0] - 1900;
    tm.tm_mon = v[1] - 1;
    tm.tm_mday = v[2];
    tm.tm_hour = v[3];
    tm.tm_min = v[4];
    tm.tm_sec = v[5];
    return timegm(&tm);
}

// A negative time, such as the -1 for a missing stamp, gives an empty text, so such a listing
// entry ends with "|" and nothing after it.
std::string FormatUtcStamp(std::time_t time) {
    std::tm tm{};
    char text[32] = {};
    if (time < 0 || !gmtime_r(&time, &tm) || std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm) == 0) {
        return {};
    }
    return text;
}

// Shared by WriteToFile and CheckStop through the same pointer; written is compared with the
// announced size after the transfer, and error lets Download tell a local write failure from a
// network one.
struct DownloadTarget {
    int fd = -1;
    long long written = 0;
    int error = 0; // errno of a failed write
    const std::atomic<bool>* stop = nullptr;
};

// Loops until the whole chunk is written because write may store less than asked, and retries
// after EINTR. Any other error is saved and 0 is returned, which aborts the transfer. written
// grows only by chunks that were stored completely.
size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
    auto* file = static_cast<DownloadTarget*>(target);
    const size_t total = size * count;
    size_t done = 0;
    while (done < total) {
        const ssize_t n = ::write(file->fd, data + done, total - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            file->error = errno;
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    file->written += static_cast<long long>(total);
    return total;
}

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which Fail turns into
// kCancelled; without a stop flag the download always runs on.
int CheckStop(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* file = static_cast<DownloadTarget*>(target);
    return file->stop && file->stop->load() ? 1 : 0;
}

} // namespace

// Uses local time, unlike the UTC listing stamps, and has no check for negative times, so the
// caller must only pass a known time.
std::string FormatLocalStamp(std::time_t time) {
    std::tm tm{};
    char text[32] = {};
    if (!localtime_r(&time, &tm) || std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm) == 0) {
        return {};
    }
    return text;
}

FtpClient::FtpClient() {
    GlobalInit();
}

// Logoff also closes the connection, so destroying a client ends its session.
FtpClient::~FtpClient() {
    Logoff();
}

// Returns a CURLcode as int. The easy handle is added to the multi handle for each operation and
// removed again before returning, because Prepare must reset it between operations while the
// connection stays with the multi handle.
int FtpClient::Perform() {
    if (!m_multi) {
        m_multi = curl_multi_init();
        if (!m_multi) {
            return CURLE_OUT_OF_MEMORY;
        }
    }
    // The multi handle keeps the connections between operations.
    curl_multi_add_handle(m_multi, m_curl);
    // libcurl sometimes moves on to its next step (opening a passive data connection, for one) without
    // a socket or timer to wake it, and its own loop would then sleep up to a second. So it is called
    // again at once twice when nothing happened, and after that woken at least every millisecond.
    constexpr int kQuickRetries = 2;
    int running = 1;
    // Counts consecutive polls that found nothing ready: the first two wait 0 ms, later ones 1 ms,
    // and any ready socket sets it back to 0.
    int idle = 0;
    CURLMcode state = CURLM_OK;
    while (running && state == CURLM_OK) {
        state = curl_multi_perform(m_multi, &running);
        if (running && state == CURLM_OK) {
            int ready = 0;
            state = curl_multi_poll(m_multi, nullptr, 0, idle < kQuickRetries ? 0 : 1, &ready);
            idle = ready > 0 ? 0 : idle + 1;
        }
    }
    // A failure of the multi interface itself becomes CURLE_RECV_ERROR, which Fail reports as a
    // lost connection; otherwise the easy handle's own result replaces it below.
    CURLcode result = state == CURLM_OK ? CURLE_OK : CURLE_RECV_ERROR;
    int queued = 0;
    // Drains every queued message so none is left for the next operation, keeping only the result
    // for this handle.
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl) {
            result = message->data.result;
        }
    }
    curl_multi_remove_handle(m_multi, m_curl);
    return static_cast<int>(result);
}

// Any "..", not only a whole "..", is refused, so names like "a..b" fail too. Together with the
// checks for a leading '-', separators and control bytes, a name that passes stays a single entry
// inside the target folder.
bool FtpClient::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name.front() == '-' || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

// Login must first have set the user, password, timeouts and mode, since every operation goes
// through here. An easy handle that cannot be created is reported as unreachable.
void FtpClient::Prepare(const std::string& url) {
    if (!m_curl) {
        m_curl = curl_easy_init();
        if (!m_curl) {
            throw CFTPException(CFTPException::kUnreachable, "FTP 클라이언트를 만들 수 없습니다.");
        }
    }
    // A reset keeps the handle's open connections, so the session stays logged in.
    curl_easy_reset(m_curl);
    m_error[0] = '\0';
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    // Limits the handle to FTP, so a URL built from a host setting cannot switch it to another
    // protocol.
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_password.c_str());
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, Discard); // not stdout, curl's default
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, m_connectTimeout);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_idleTimeout);
    // A transfer that moves nothing for idleTimeout seconds counts as a lost connection.
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, m_idleTimeout);
    // Opens a folder with one CWD to the full path instead of one CWD per segment.
    curl_easy_setopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    if (!m_passive) {
        // "-" lets curl choose the address of the control connection for active mode.
        curl_easy_setopt(m_curl, CURLOPT_FTPPORT, "-");
    }
}

// Gives one cache key for the forms of the same folder: "./" and "." give "", "./sub" and "sub"
// give "sub/". m_listed and m_flags are indexed by this key, so a listing and a later info query
// share entries.
std::string FtpClient::FolderKey(const std::string& folder) {
    std::string_view rest = folder;
    while (rest.starts_with("./")) {
        rest.remove_prefix(2);
    }
    if (rest == ".") {
        rest = {};
    }
    std::string key(rest);
    if (!key.empty() && key.back() != '/') {
        key += '/';
    }
    return key;
}

// Each segment of the folder key is escaped on its own, so '/' stays a separator. Folder "sub" and
// name "a b" give the base URL, then "sub/", then "a%20b"; an empty name gives the folder URL with
// its trailing '/'.
std::string FtpClient::Url(const std::string& folder, const std::string& name) const {
    std::string url = m_base;
    const std::string key = FolderKey(folder);
    std::size_t start = 0;
    while (start < key.size()) {
        const std::size_t slash = key.find('/', start);
        url += Escape(m_curl, key.substr(start, slash - start)) + "/";
        start = slash + 1;
    }
    if (!name.empty()) {
        url += Escape(m_curl, name);
    }
    return url;
}

// Always throws. The detail comes from curl's error buffer when it holds text, otherwise from the
// generic text for the code. A time-out before login counts as unreachable and after it as a lost
// connection; any code not listed is a lost connection.
void FtpClient::Fail(int rc, const std::string& what) {
    const std::string detail = m_error[0] ? m_error : curl_easy_strerror(static_cast<CURLcode>(rc));
    int code = CFTPException::kConnectionLost;
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        code = CFTPException::kUnreachable;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        code = m_loggedIn ? CFTPException::kConnectionLost : CFTPException::kUnreachable;
        break;
    case CURLE_LOGIN_DENIED:
        code = CFTPException::kLoginRefused;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
        code = CFTPException::kRemoteFailure;
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        code = CFTPException::kCancelled;
        break;
    default:
        break;
    }
    throw CFTPException(code, what + " (" + detail + ")");
}

void FtpClient::RequireLogin() const {
    if (!m_loggedIn) {
        throw CFTPException(CFTPException::kNotLoggedIn, "업데이트 서버에 로그인되어 있지 않습니다.");
    }
}

// Logs off any earlier session first, so Login always starts fresh. Timeouts of 0 or less become
// 10 seconds.
void FtpClient::Login(const std::string& host, const std::string& user, const std::string& password,
                      int passive, int port, int connectTimeout, int idleTimeout) {
    if (m_loggedIn) {
        Logoff();
    }
    if (host.empty()) {
        throw CFTPException(CFTPException::kUnreachable, "업데이트 서버가 지정되지 않았습니다.");
    }
    m_user = user;
    m_password = password;
    m_passive = passive != 0;
    m_connectTimeout = connectTimeout > 0 ? connectTimeout : 10;
    m_idleTimeout = idleTimeout > 0 ? idleTimeout : 10;
    // A port in the host text wins over the one passed.
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket) &&
                         (host.front() == '[' || host.find(':') == colon);
    m_base = "ftp://";
    m_base += host;
    if (!hasPort) {
        m_base += ':';
        m_base += std::to_string(port);
    }
    m_base += '/';

    Prepare(m_base);
    // NOBODY on the folder URL connects and logs in without transferring anything, so a failure
    // here is a connection or login failure.
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    const CURLcode rc = static_cast<CURLcode>(Perform());
    if (rc != CURLE_OK) {
        Fail(rc, "업데이트 서버에 로그인할 수 없습니다: " + host);
    }
    // Set only after the probe succeeded; every other operation checks it through RequireLogin.
    m_loggedIn = true;
}

// Entries are "name|size|UTC stamp". Unless append is set, list is cleared even when the listing
// fails, and the folder's cached facts are always dropped first so a stale entry cannot outlive a
// new listing.
void FtpClient::GetFileList(const std::string& folder, bool withFolders, std::vector<std::string>& list,
                            bool append, bool withHidden) {
    RequireLogin();
    std::string text;
    Prepare(Url(folder));
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &text);
    const CURLcode rc = static_cast<CURLcode>(Perform());
    if (!append) {
        list.clear();
    }
    auto& known = m_listed[FolderKey(folder)];
    known.clear();
    if (rc != CURLE_OK) {
        long reply = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &reply);
        // A server without MLSD says it does not know the command (500, 502, 504).
        if (reply != 500 && reply != 502 && reply != 504) {
            Fail(rc, "업데이트 파일 목록을 읽을 수 없습니다");
        }
        ListByNames(folder, withFolders, list, withHidden);
        return;
    }
    for (const std::string_view line : Lines(text)) {
        // "fact=value;fact=value; name": the facts hold no space, the name may.
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            continue;
        }
        const std::string name(line.substr(space + 1));
        std::string_view facts = line.substr(0, space);
        std::string type;
        Facts fileFacts;
        while (!facts.empty()) {
            const std::size_t semi = facts.find(';');
            const std::string_view fact = facts.substr(0, semi);
            facts = semi == std::string_view::npos ? std::string_view{} : facts.substr(semi + 1);
            const std::size_t eq = fact.find('=');
            if (eq == std::string_view::npos) {
                continue;
            }
            std::string key(fact.substr(0, eq));
            for (char& c : key) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            const std::string_view value = fact.substr(eq + 1);
            if (key == "type") {
                type.assign(value);
                for (char& c : type) {
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
            } else if (key == "size") {
                // A size that does not parse leaves the value Facts starts with.
                std::from_chars(value.data(), value.data() + value.size(), fileFacts.size);
            } else if (key == "modify") {
                fileFacts.modified = ParseUtcStamp(value);
            }
        }
        const bool isFile = type == "file";
        // Entries that are neither files nor, when asked for, folders are dropped, as are the
        // "cdir" and "pdir" entries for the folder itself and its parent.
        if (name.empty() || !(isFile || (withFolders && type == "dir"))) {
            continue;
        }
        if (!withHidden && name.front() == '.') {
            continue;
        }
        if (name.find('|') != std::string::npos) {
            continue; // cannot stand before the '|' of an entry
        }
        // Only files are cached, so GetFileInfo on a folder name falls through to asking the
        // server.
        if (isFile) {
            known[name] = fileFacts;
        }
        list.push_back(name + "|" + std::to_string(fileFacts.size) + "|" +
                       FormatUtcStamp(fileFacts.modified));
    }
}

// Costs one MDTM/SIZE round trip per name. A name that the server will not give facts for is taken
// as a folder, while any other failure ends the listing with an exception.
void FtpClient::ListByNames(const std::string& folder, bool withFolders, std::vector<std::string>& list,
                            bool withHidden) {
    std::string text;
    Prepare(Url(folder));
    curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L); // NLST
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, AppendToString);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &text);
    const CURLcode rc = static_cast<CURLcode>(Perform());
    if (rc != CURLE_OK) {
        Fail(rc, "업데이트 파일 목록을 읽을 수 없습니다");
    }
    auto& known = m_listed[FolderKey(folder)];
    for (std::string_view line : Lines(text)) {
        // Some servers give the names with the folder's path.
        if (const std::size_t slash = line.rfind('/'); slash != std::string_view::npos) {
            line.remove_prefix(slash + 1);
        }
        const std::string name(line);
        if (name.empty() || name == "." || name == ".." || (!withHidden && name.front() == '.') ||
            name.find('|') != std::string::npos) {
            continue;
        }
        // Only a file has a modification time and size (MDTM, SIZE); a folder has neither.
        Facts facts;
        const CURLcode asked = static_cast<CURLcode>(AskFacts(folder, name, facts));
        // A reply without a time does not count as a file, so such an entry is listed only when
        // folders are wanted.
        const bool isFile = asked == CURLE_OK && facts.modified >= 0;
        if (asked != CURLE_OK && asked != CURLE_REMOTE_FILE_NOT_FOUND &&
            asked != CURLE_FTP_COULDNT_RETR_FILE && asked != CURLE_REMOTE_ACCESS_DENIED) {
            Fail(asked, "파일 정보를 읽을 수 없습니다: " + name);
        }
        if (!isFile && !withFolders) {
            continue;
        }
        if (isFile) {
            known[name] = facts;
        }
        // Folder entries carry the size and time Facts starts with.
        list.push_back(name + "|" + std::to_string(facts.size) + "|" + FormatUtcStamp(facts.modified));
    }
}

// NOBODY with FILETIME makes curl ask for the time (MDTM) and size (SIZE) without fetching the
// file; either stays -1 when the server does not report it.
int FtpClient::AskFacts(const std::string& folder, const std::string& name, Facts& facts) {
    Prepare(Url(folder, name));
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m_curl, CURLOPT_FILETIME, 1L);
    const int rc = Perform();
    if (rc == CURLE_OK) {
        curl_off_t time = -1;
        curl_off_t size = -1;
        curl_easy_getinfo(m_curl, CURLINFO_FILETIME_T, &time);
        curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        facts.modified = static_cast<std::time_t>(time);
        facts.size = static_cast<long long>(size);
    }
    return rc;
}

// The flags file is fetched once per folder and cached until Logoff. Each line is an integer, one
// space or tab, and a file name taken verbatim: "0 frozen.bin" gives frozen.bin the flag 0, while
// "0frozen.bin" and lines starting with '#' are skipped. A name without a line, or a folder
// without a flags file, gets 1; a later line for the same name replaces an earlier one.
int FtpClient::FlagOf(const std::string& folder, const std::string& name) {
    if (name == kFlagsFile) {
        return 0;
    }
    const std::string key = FolderKey(folder);
    auto found = m_flags.find(key);
    if (found == m_flags.end()) {
        std::string text;
        Prepare(Url(folder, std::string(kFlagsFile)));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, AppendToString);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &text);
        curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxFlagsFileSize));
        const CURLcode rc = static_cast<CURLcode>(Perform());
        if (rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_FTP_COULDNT_RETR_FILE) {
            text.clear(); // no flags file: every file may be updated
        } else if (rc != CURLE_OK) {
            Fail(rc, "업데이트 설정 파일을 읽을 수 없습니다");
        }
        std::map<std::string, int, std::less<>> flags;
        for (const std::string_view line : Lines(text)) {
            if (line.empty() || line.front() == '#') {
                continue;
            }
            int flag = 0;
            auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), flag);
            const std::size_t at = static_cast<std::size_t>(rest - line.data());
            if (ec != std::errc() || at >= line.size() || (line[at] != ' ' && line[at] != '\t')) {
                continue;
            }
            flags[std::string(line.substr(at + 1))] = flag;
        }
        found = m_flags.emplace(key, std::move(flags)).first;
    }
    const auto flag = found->second.find(name);
    return flag == found->second.end() ? 1 : flag->second;
}

// Writes "size$stamp$flag". The stamp is in local time and one second earlier than the server's: a
// file of 10 bytes with no flags line gives "10$" + FormatLocalStamp(modified - 1) + "$1". Facts
// come from the last listing of the folder, otherwise from the server.
void FtpClient::GetFileInfo(const std::string& folder, const std::string& name, std::string& info) {
    RequireLogin();
    const int flag = FlagOf(folder, name);
    Facts facts;
    const auto listed = m_listed.find(FolderKey(folder));
    if (listed != m_listed.end() && listed->second.count(name)) {
        facts = listed->second.at(name);
    }
    if (facts.modified < 0) {
        // Not in the last listing: ask the server (MDTM and SIZE).
        if (const int rc = AskFacts(folder, name, facts); rc != CURLE_OK) {
            Fail(rc, "파일 정보를 읽을 수 없습니다: " + name);
        }
    }
    // Even a successful query may bring no time; an entry without one cannot be compared, so it is
    // refused.
    if (facts.modified < 0) {
        throw CFTPException(CFTPException::kRemoteFailure,
                            "서버가 파일의 수정 시각을 알려주지 않습니다: " + name);
    }
    info =
        std::to_string(facts.size) + "$" + FormatLocalStamp(facts.modified - 1) + "$" + std::to_string(flag);
}

// Fetches the name from the base folder into localFolder. The temporary file is made in the same
// folder, so the final rename stays on one filesystem and replaces the old file in a single step.
void FtpClient::Download(const std::string& name, const std::string& localFolder,
                         const std::atomic<bool>* stop, bool verbose, int transferType) {
    RequireLogin();
    const std::string target = localFolder + "/" + name;
    if (!IsSafeFileName(name)) {
        throw CFileException(target, "이름이 허용되지 않는 파일입니다.");
    }
    std::string partial = localFolder + "/.download-XXXXXX";
    DownloadTarget file;
    file.stop = stop;
    // mkostemp replaces the X's with a unique suffix in partial itself, so partial names the
    // created file for discard and rename.
    file.fd = ::mkostemp(partial.data(), O_CLOEXEC);
    if (file.fd < 0) {
        throw CFileException(target, std::strerror(errno));
    }
    // Anything but a complete file is removed again.
    auto discard = [&] {
        if (file.fd >= 0) {
            ::close(file.fd);
            file.fd = -1;
        }
        ::unlink(partial.c_str());
    };

    CURLcode rc = CURLE_OK;
    try {
        Prepare(Url("./", name));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, WriteToFile);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &file);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &file);
        curl_easy_setopt(m_curl, CURLOPT_BUFFERSIZE, kDownloadBufferSize);
        // Type 1 selects ASCII transfer; every other value is binary.
        curl_easy_setopt(m_curl, CURLOPT_TRANSFERTEXT, transferType == 1 ? 1L : 0L);
        curl_easy_setopt(m_curl, CURLOPT_VERBOSE, verbose ? 1L : 0L);
        rc = static_cast<CURLcode>(Perform());
    } catch (...) {
        discard();
        throw;
    }
    if (file.error != 0) {
        discard();
        throw CFileException(target, std::strerror(file.error));
    }
    if (rc != CURLE_OK) {
        discard();
        Fail(rc, "파일을 받을 수 없습니다: " + name);
    }
    curl_off_t expected = -1;
    curl_easy_getinfo(m_curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // In ASCII mode line endings may change the byte count, so only binary transfers are checked
    // against the announced size; a shorter file means the connection broke.
    if (transferType != 1 && expected >= 0 && expected != file.written) {
        discard();
        throw CFTPException(CFTPException::kConnectionLost, "파일을 끝까지 받지 못했습니다: " + name);
    }
    const int fd = file.fd;
    // Cleared so discard no longer closes this descriptor; from here the descriptor is closed
    // exactly once.
    file.fd = -1;
    // mkostemp makes the file private; a fetched file is an ordinary readable one. The data is on disk
    // before the name points at it, so a crash leaves the old file or the whole new one.
    const bool kept = ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    const int keepError = errno;
    if (::close(fd) != 0 || !kept) {
        const int error = kept ? errno : keepError;
        ::unlink(partial.c_str());
        throw CFileException(target, std::strerror(error));
    }
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(partial.c_str());
        throw CFileException(target, std::strerror(error));
    }
    // After the rename the new file is already in place; the folder sync makes the rename itself
    // durable, and a failure is still reported.
    if (!SyncFolder(localFolder)) {
        throw CFileException(target, std::strerror(errno));
    }
}

// errno is restored after close, so a caller can still report why the sync failed.
bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Can be called more than once and also runs from the destructor. Clearing both caches makes the
// next session list folders and read flags files again.
void FtpClient::Logoff() {
    if (m_multi) {
        curl_multi_cleanup(m_multi); // closes the open connection (QUIT)
        m_multi = nullptr;
    }
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
    m_loggedIn = false;
    m_listed.clear();
    m_flags.clear();
}
