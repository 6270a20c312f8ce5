#pragma once

#include "DBSession.h"
#include "MockClock.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <memory>
#include <string>

// A service database with a few sign-ins: the private customer "kim" (1001) with the password "pw1",
// the company member "hanbit" (customer 1101 of company 501 in group 51, password "hb1"), and the
// customer 1002 ("박지훈") who owns the mobile number 01099990000. The shared sessions are opened.
struct AccountWorld {
    static constexpr int32_t kPrivateCust = 1001;
    static constexpr int32_t kOtherCust = 1002;
    static constexpr int32_t kMemberCust = 1101;
    static constexpr int32_t kCompany = 501;
    static constexpr int32_t kGroup = 51;

    // `prepare` runs on the empty schema before the sessions are opened (a test's own procedures).
    explicit AccountWorld(TestEngine engine, const std::function<void(TestDatabase&)>& prepare = {});

    // A count from "SELECT CAST(COUNT(*) AS INT) AS N <fromWhere>" on the common catalog.
    int Count(const std::string& fromWhere);
    // One text column of the first row ("" when none).
    std::string Text(const std::string& sql, const char* column);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
    MockClock clock;
};
