#pragma once

#include "AppConfig.h"
#include "DbWarningAlert.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"
#include "LoginInfo.h"
#include "OrderReceipt.h"
#include "ProfileSettings.h"
#include "ServerClock.h"
#include "SingleInstance.h"
#include "StartupLoader.h"
#include "VCPopLoading.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CMainFrame;
class CompanyRecordCache;
class FrameMessenger;
class ReferenceData;
class SessionFactory;
class SharedSessions;
struct FrameServices;

// How the program was started.
struct ParceloOptions {
    QString db; // --db <location>; empty for the environment, the configuration file or the default
    std::optional<AppConfig::QuickServerTarget> quickServer{}; // --quick-server; else the file's, if any
};

// The application object: keeps a second copy from running, starts the loader thread, shows the loading
// window and the sign-in, then the main frame; at the end it waits for the loader and releases the shared
// data and sessions. It owns everything the windows share.
// User-interface thread only (the loader thread runs the StartupLoader it owns).
class CParceloApp : public QObject {
    Q_OBJECT
public:
    explicit CParceloApp(ParceloOptions options, QObject* parent = nullptr);
    ~CParceloApp() override;

    // The start-up. False when the program is to end now, with ExitCode().
    bool InitInstance();
    // Destroys the frame and releases the shared data; returns the exit code.
    int ExitInstance();
    int ExitCode() const { return m_exitCode; }

    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    const StartupLoader* GetLoader() const { return m_loader.get(); }

signals:
    void loaderFinished(int result);

protected:
    // Starts the loader thread; false when it cannot be started (tests replace it).
    virtual bool StartLoaderThread(StartupLoader& loader, std::function<void(int result)> finished);

private:
    bool ResolveLocation();
    bool StartLoader();
    bool RunSignIn();
    void WaitForLoader();
    void CreateFrame();
    // The quick-server link at the address of the configuration file; an unreachable server only
    // starts its retries.
    void StartQuickLink();
    void BringToFront();
    void CleanUp();

    ParceloOptions m_options;
    int m_exitCode = 0;
    SingleInstance m_instance;
    AppConfig m_config;
    ProfileSettings m_profile;
    DbWarningAlert m_alert;
    std::unique_ptr<FrameMessenger> m_messenger;
    std::string m_locationText;
    bool m_embeddedDefault = false;
    std::unique_ptr<SessionFactory> m_factory;
    std::unique_ptr<SharedSessions> m_sessions;
    SystemClock m_localClock;
    ServerClock m_clock{m_localClock};
    std::unique_ptr<ReferenceData> m_reference;
    std::unique_ptr<CompanyRecordCache> m_companies;
    LoginInfo m_login;
    ICMiniCompanyGroup m_companyGroup;
    OrderReceipt m_order;
    LoadingTicks m_loadingTicks;
    std::unique_ptr<StartupLoader> m_loader;
    StartupLoaderThread m_loaderThread;
    std::unique_ptr<FrameServices> m_services;
    std::unique_ptr<CMainFrame> m_frame;
};
