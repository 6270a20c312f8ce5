#pragma once

#include "FtpClient.h"
#include "IFUpdaterSystem.h"
#include "IFUpdaterView.h"
#include "UpdaterSettings.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The update: log in, list the server's files, keep those that need updating, fetch them into the
// temporary folder, put them in place, re-register controls, clean up and start the client. Start() runs
// on the dialog's thread and hands the steps to a worker thread; the destructor waits for it.
//
// Files change only by whole-file renames: a download lands in the temporary folder (inside the
// installation folder, so on the same file system) and an installed file is replaced by renaming the
// fetched one over it; a file that cannot be put in place keeps its old copy and is named in the status
// line at the end. Remote names that could reach outside the installation folder are refused.
//
// Threads: Start() and the destructor on the dialog's thread; the steps on the worker; the accessors
// after Wait().
class Updater {
public:
    static constexpr const char* kTempFolderName = "Temp";
    static constexpr const char* kClientName = "Parcelo";
    // Beside the programs of an installation: the updater changes no other folder.
    static constexpr const char* kInstallMarker = "parcelo.install";

    static constexpr const char* kStatusStart = "업데이트 시작";
    static constexpr const char* kStatusListing = "업데이트 목록 확인 중...";
    static constexpr const char* kStatusChecking = "업데이트 가능성 확인 중...";
    static constexpr const char* kStatusPreparing = "다운로드 준비중...";
    static constexpr const char* kStatusDownloading = "업데이트 할 파일 다운로드 중...";
    static constexpr const char* kStatusInstalling = "업데이트 중...";
    static constexpr const char* kStatusFinishing = "업데이트 종료 중...";
    static constexpr const char* kStatusNotInstalled = "업데이트하지 못한 파일: ";

    static constexpr const char* kMessageUnreachable =
        "업데이트 서버에 접속할 수 없습니다.\n가람솔물류 시스템이 점검중이거나 현재 네트워크 통신상태가 "
        "양호한지 확인해주십시오.";
    static constexpr const char* kMessageConnectionLost =
        "업데이트의 연결이 끊어졌습니다.\n프로그램을 재시작해주십시오.";
    static constexpr const char* kMessageNotInstallFolder =
        "가람솔물류 프로그램이 설치된 폴더가 아니므로 업데이트하지 않습니다.";
    static constexpr const char* kMessageReadOnlyFolder =
        "설치 폴더에 쓸 수 없어 업데이트하지 않습니다.\n패키지로 설치한 경우 패키지 관리자로 "
        "업데이트해주십시오.";
    static constexpr const char* kMessageFileError =
        "파일을 받는 도중에 오류가 발생하였습니다.\n프로그램을 재시작하여주십시오.";

    // installFolder ends with '/' (empty: nothing is fetched or installed). notInstalledPause is how long
    // the status line naming files that could not be put in place stays before the dialog closes.
    Updater(std::string installFolder, UpdaterSettings settings, IFUpdaterView& view, IFUpdaterSystem& system,
            std::chrono::milliseconds notInstalledPause = std::chrono::milliseconds(3000));
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Progress 0..100 at 0, log in; a failed login finishes at once (false), else the worker starts.
    bool Start();
    // Waits for the worker (if any).
    void Wait();

    // The files that were to be updated, and those of them that could not be put in place.
    const std::vector<std::string>& FileList() const { return m_files; }
    const std::vector<std::string>& NotInstalled() const { return m_notInstalled; }
    std::string TempFolder() const { return m_installFolder + kTempFolderName; }

    // The file name of a listing entry: the text before the first '|', empty without one.
    static std::string FileNameOfEntry(const std::string& entry);
    // Whether a file's extension (after the last '.') is "OCX" in any case.
    static bool IsControl(const std::string& name);
    // The folder of the running program, ending with '/'.
    static std::string ExecutableFolder();
    // Why the updater must leave `folder` alone: empty when it holds the client and the installation's
    // marker and this user may write there, else kMessageNotInstallFolder or kMessageReadOnlyFolder.
    static std::string RefusalFor(const std::string& folder);

private:
    bool Login();
    void EnsureLogin();
    void Work();
    void Step(int position, const char* status);
    bool NeedsUpdate(const std::string& name);
    bool Download();
    void Install();
    void RegisterControls();
    void RemoveTempFolder();
    void Finish();

    const std::string m_installFolder;
    const UpdaterSettings m_settings;
    IFUpdaterView& m_view;
    IFUpdaterSystem& m_system;
    const std::chrono::milliseconds m_notInstalledPause;

    FtpClient m_ftp;
    std::vector<std::string> m_files;
    std::vector<std::string> m_notInstalled;
    std::atomic<bool> m_stop{false}; // stops a download; nothing sets it yet
    std::thread m_worker;
};
