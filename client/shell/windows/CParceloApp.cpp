/*
 * Runs the client's start-up and shut-down in a fixed order. The order is: claim the single
 * running instance, resolve the database location, start the loader thread, show the loading
 * window and the sign-in, then wait for the loader before building the main frame and its pages.
 * Each failing step sets the exit code and makes InitInstance return false. The loader's end is
 * posted to the user-interface thread as loaderFinished, which both the step log and WaitForLoader
 * listen to. CleanUp releases the frame and services first, then joins the loader, then the
 * caches, and closes the sessions last.
 */
#include "CParceloApp.h"

#include "CMainFrame.h"
#include "CParceloView.h"
#include "CompanyRecord.h"
#include "CustomerRegistration.h"
#include "DialogMessenger.h"
#include "FrameMessenger.h"
#include "FrameServices.h"
#include "LoginService.h"
#include "PageSet.h"
#include "ProfileCredentialStore.h"
#include "ReferenceData.h"
#include "ServiceDatabase.h"
#include "SessionFactory.h"
#include "VCMiniLogin.h"
#include "VCPopCustomerRegister.h"

#include <QApplication>
#include <QEventLoop>
#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// With the threshold at QtWarningMsg, the per-step qCDebug timings stay hidden unless logging
// rules enable them; the warning about a stopped load is shown.
Q_LOGGING_CATEGORY(lcStartup, "parcelo.startup", QtWarningMsg)

CParceloApp::CParceloApp(ParceloOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_messenger(std::make_unique<FrameMessenger>()) {
    // Connected before InitInstance calls Claim, so a second start during the loading or sign-in
    // dialogs is already handled; with no frame yet, BringToFront raises the modal dialog.
    connect(&m_instance, &SingleInstance::showRequested, this, &CParceloApp::BringToFront);
}

CParceloApp::~CParceloApp() {
    // Running CleanUp here joins the loader thread and closes the sessions even when ExitInstance
    // was never called.
    CleanUp();
}

bool CParceloApp::InitInstance() {
    if (!m_instance.Claim()) {
        m_exitCode = 0; // the running client was asked to come to the front
        return false;
    }
    // Not fatal: this instance runs on, but a later start cannot reach it.
    if (!m_instance.ListenError().isEmpty()) {
        std::fprintf(stderr, "Parcelo: cannot listen at %s (%s); a second start will not find this one\n",
                     qPrintable(m_instance.ServerPath()), qPrintable(m_instance.ListenError()));
    }
    // No CleanUp is needed: ResolveLocation creates the shared objects only after the location
    // parses.
    if (!ResolveLocation()) {
        m_exitCode = 2;
        return false;
    }
    if (!StartLoader()) {
        CleanUp();
        m_exitCode = 1;
        return false;
    }

    // The loader may still be running when this returns, which is why WaitForLoader follows the
    // sign-in.
    VCPopLoading loading(m_loadingTicks);
    loading.exec();

    // A cancelled sign-in ends with exit code 0 after CleanUp has joined the loader.
    if (!RunSignIn()) {
        CleanUp();
        m_exitCode = 0;
        return false;
    }
    WaitForLoader();
    CreateFrame();
    return true;
}

bool CParceloApp::ResolveLocation() {
    std::string error;
    const std::filesystem::path configPath = AppConfig::DefaultPath();
    if (!AppConfig::Load(configPath, m_config, &error)) {
        std::fprintf(stderr, "Parcelo: %s; the defaults are used\n", error.c_str());
    }
    m_locationText = ResolveDbLocationText(m_options.db.toStdString(), m_config.DatabaseLocation());
    const std::optional<DbLocation> location = DbLocation::Parse(m_locationText, error);
    if (!location) {
        // Say where the location came from, so that the user knows what to fix.
        std::string source;
        // The source is named by checking --db, then a non-empty PARCELO_DB, then the
        // configuration file.
        if (!m_options.db.isEmpty()) {
            source = "--db";
        } else if (const char* env = std::getenv("PARCELO_DB"); env && *env) {
            source = "PARCELO_DB";
        } else {
            source = configPath.string() + " [Database] Location";
        }
        std::fprintf(stderr, "Parcelo: the database location '%s' (from %s) is not valid: %s\n",
                     m_locationText.c_str(), source.c_str(), error.c_str());
        m_messenger->Notice(NoticeKind::Warning, QStringLiteral("데이터베이스 위치가 올바르지 않습니다"),
                            QString::fromStdString(m_locationText + "\n" + error), {},
                            QStringLiteral("고칠 곳: ") + QString::fromStdString(source));
        return false;
    }
    // This is an exact text match: with a default folder of /data/db, only "sqlite:/data/db"
    // counts, and the same folder written differently does not.
    m_embeddedDefault = m_locationText == "sqlite:" + DefaultDbFolder();
    m_factory = std::make_unique<SessionFactory>(*location, &m_alert);
    m_sessions = std::make_unique<SharedSessions>(*m_factory);
    m_reference = std::make_unique<ReferenceData>(*m_sessions);
    m_companies = std::make_unique<CompanyRecordCache>(*m_sessions);
    return true;
}

bool CParceloApp::StartLoaderThread(StartupLoader& loader, std::function<void(int)> finished) {
    return m_loaderThread.Start(loader, std::move(finished));
}

bool CParceloApp::StartLoader() {
    StartupLoader::PrepareDatabase prepare;
    if (m_embeddedDefault) {
        // The embedded demo database is made on first start; a database found there is used as it is.
        prepare = [location = m_factory->Location()](std::string& error) {
            if (ServiceDatabase::Probe(location) == ServiceDatabase::State::Present) {
                return true;
            }
            return ServiceDatabase::Create(location, true, error);
        };
    }
    m_loader =
        std::make_unique<StartupLoader>(*m_sessions, m_clock, *m_reference, &m_alert, std::move(prepare));
    // The callback runs on the loader thread; the queued invokeMethod moves the loaderFinished
    // emission to this object's thread.
    const bool started = StartLoaderThread(*m_loader, [this](int result) {
        QMetaObject::invokeMethod(
            this, [this, result] { emit loaderFinished(result); }, Qt::QueuedConnection);
    });
    if (!started) {
        // Without the loader no session opens and every sign-in would fail: end here and say why.
        std::fprintf(stderr, "Parcelo: the loader thread cannot be started\n");
        m_messenger->Notice(NoticeKind::Warning, QStringLiteral("프로그램을 시작할 수 없습니다"),
                            QStringLiteral("데이터를 읽어 들일 작업을 시작하지 못했습니다. "
                                           "프로그램을 다시 시작해 주십시오."),
                            {}, {});
        return false;
    }
    // Connecting after the start is enough: the emission is queued, so it cannot arrive before
    // this connection exists.
    connect(this, &CParceloApp::loaderFinished, this, [this](int result) {
        for (const StartupStepResult& step : m_loader->Results()) {
            qCDebug(lcStartup) << StartupStepName(step.step) << (step.ok ? "ok" : "failed")
                               << step.milliseconds << "ms" << step.error.c_str();
        }
        if (result != 0) {
            if (const StartupStepResult* failure = m_loader->Failure()) {
                qCWarning(lcStartup) << "start-up load stopped at" << StartupStepName(failure->step) << ":"
                                     << failure->error.c_str();
            }
        }
    });
    return true;
}

bool CParceloApp::RunSignIn() {
    // The service and the registration work on m_login, m_companyGroup and m_companies, which
    // outlive the dialog; everything else here ends with the sign-in.
    LoginService service(m_sessions->CommonSession(), m_clock, m_login, &m_companyGroup, m_companies.get());
    CustomerRegistration registration(m_sessions->CommonSession(), m_clock, m_login);
    ProfileCredentialStore store(m_profile);
    FrameMessenger loginMessenger;
    // The registration callback opens its dialog over whatever parent the login window passes and
    // reports true only on Accepted.
    VCMiniLogin login(service, store, loginMessenger, [&](QWidget* parent) {
        FrameMessenger messenger;
        VCPopCustomerRegister dialog(registration, messenger, parent);
        messenger.SetParent(&dialog);
        return dialog.exec() == QDialog::Accepted;
    });
    loginMessenger.SetParent(&login);
    login.setWindowIcon(QApplication::windowIcon());
    return login.exec() == QDialog::Accepted;
}

void CParceloApp::WaitForLoader() {
    // The pages read the reference data as soon as they exist: the loader must be done with it first.
    if (m_loaderThread.IsStarted() && !m_loaderThread.IsFinished()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QEventLoop wait;
        // Connected before the second IsFinished check, so a finish reported after that check ends
        // the wait instead of being missed.
        connect(this, &CParceloApp::loaderFinished, &wait, &QEventLoop::quit);
        if (!m_loaderThread.IsFinished()) {
            wait.exec();
        }
        QApplication::restoreOverrideCursor();
    }
    m_loaderThread.Join();
}

void CParceloApp::CreateFrame() {
    // FrameServices holds references to these members, so CleanUp must reset m_services before the
    // caches and sessions it refers to.
    m_services = std::make_unique<FrameServices>(
        FrameServices{*m_sessions, m_clock, *m_reference, m_login, m_companyGroup, *m_companies, m_order,
                      m_config, m_profile, *m_messenger, m_loadingTicks});
    m_frame = std::make_unique<CMainFrame>(*m_services);
    m_messenger->SetParent(m_frame.get()); // the frame's messages go over the frame
    // The quit is queued, so it runs after the close handling returns.
    connect(m_frame.get(), &CMainFrame::closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    CreatePageSet(*m_frame);
    m_frame->show();
    StartQuickLink();
    m_frame->Pages().ClearOrder();
    m_frame->ShowStartPage();
}

void CParceloApp::StartQuickLink() {
    // The user key is the signed-in customer's clerk number, "0" when he has none or it cannot be read.
    const int32_t customer = TextToInt(m_login.custId);
    // The lookup is skipped for customer 0, and a customer without a clerk also gives 0 through
    // value_or.
    const int32_t clerkNo = customer != 0 ? m_reference->ClerkNumber(customer).value_or(0) : 0;
    m_frame->StartQuickServer(m_config.QuickServer(m_options.quickServer), QString::number(clerkNo));
}

void CParceloApp::BringToFront() {
    if (m_frame) {
        m_frame->BringToFront();
        return;
    }
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    }
}

int CParceloApp::ExitInstance() {
    CleanUp();
    return m_exitCode;
}

void CParceloApp::CleanUp() {
    m_frame.reset();
    m_services.reset();
    // The join comes before the reference data and sessions are reset because the loader uses
    // them.
    m_loaderThread.Join();
    m_companies.reset();
    m_reference.reset();
    if (m_sessions) {
        m_sessions->Close();
    }
    m_sessions.reset();
}
