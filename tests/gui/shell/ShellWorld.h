#pragma once

#include "AppConfig.h"
#include "CMainFrame.h"
#include "CompanyRecord.h"
#include "FrameServices.h"
#include "ICMiniCompanyGroup.h"
#include "LoginInfo.h"
#include "MockClock.h"
#include "MockMessenger.h"
#include "OrderReceipt.h"
#include "ProfileSettings.h"
#include "ReferenceData.h"
#include "SessionFactory.h"
#include "VCPopLoading.h"

#include <QTemporaryDir>

#include <memory>

// What the main frame is handed, without a database (the frame itself reads none), and a profile file
// of its own in a temporary folder.
struct ShellWorld {
    ShellWorld()
        : factory(DbLocation{DbLocation::Kind::SQLite, "/nonexistent/parcelo"}), sessions(factory),
          companies(sessions),
          profile(dir.filePath(QStringLiteral("Parcelo.ini"))), services{sessions,  clock,  reference,
                                                                         login,     group,  companies,
                                                                         order,     config, profile,
                                                                         messenger, ticks} {}

    // A company member of company 501 without department and section.
    void SignInAsMember() {
        login.custId = "1101";
        login.companyUser.UserID = 7001;
        login.companyUser.CompanyID = 501;
        login.companyUser.CompanyGroupID = 51;
        login.companyUser.CustomerID = 1101;
    }
    std::unique_ptr<CMainFrame> Frame() { return std::make_unique<CMainFrame>(services); }

    QTemporaryDir dir;
    SessionFactory factory;
    SharedSessions sessions;
    MockClock clock;
    ReferenceData reference;
    LoginInfo login;
    ICMiniCompanyGroup group;
    CompanyRecordCache companies;
    OrderReceipt order;
    AppConfig config;
    ProfileSettings profile;
    MockMessenger messenger;
    LoadingTicks ticks;
    FrameServices services;
};
