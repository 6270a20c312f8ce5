// What the page benchmarks on the national world share: both sessions, a receipt store and what a page is
// given, signed in as a member of the busiest company.
#pragma once

#include "AgentDirectory.h"
#include "CodeTables.h"
#include "ICMiniCompanyGroup.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "LoginInfo.h"
#include "NationalWorld.h"
#include "ReceiptStore.h"
#include "bench_setup.h"
#include "national_world.h"

#include <cstdio>
#include <memory>
#include <string>

// Thread use: the benchmark's thread.
struct NationalPageEngine : bench_setup::EngineSessions {
    SystemClock clock;
    AgentDirectory agents;
    NullRiderNotifier riders;
    CarTypeTable cars;
    ICMiniCompanyGroup group;
    LoginInfo login;
    std::unique_ptr<ReceiptStore> store;

    // The world made when it is not there yet, both sessions open, the store made and user 1 of the busiest
    // company signed in. False with the reason on stderr.
    bool OpenAsBusiestCompany(const std::string& name, const DbLocation& location) {
        std::string error;
        if (!bench_national::Prepare(location, error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            return false;
        }
        if (!OpenSessions(name, location)) {
            return false;
        }
        store = std::make_unique<ReceiptStore>(sessions->WorkSession(), sessions->CommonSession(), clock,
                                               agents, nullptr, riders);
        login.companyUser.UserID = 1;
        login.companyUser.CompanyID = NationalWorld::kBusiestCompany;
        return true;
    }
};
