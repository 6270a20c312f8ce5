#pragma once

#include "DBSession.h"
#include "MockClock.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <cstdint>
#include <memory>
#include <string>

// A service database with two company groups and their departments, sections and phone books; the shared
// sessions are opened. Keys are far above what the database hands out itself.
//   group 51 "한빛그룹": 5001 "한빛상사" (permit "123-45-67890"), 5002 "가온물산" (permit "220-81-12345");
//   group 52 "다른그룹": 5003 "다른회사".
//   customers: 6001 "김민준" (private), 6002 "박지훈" (private, owns the phone 0311234567),
//              6101 "이서연" (member of 5001, sign-in 7001).
//   phone book of 5001: 9102 "0212345678" (2026-01-01), 9103 "0215880000" (2026-03-01).
//   departments of 5001: 8001 "총무팀", 8002 "영업팀", 8003 "기획팀" (removed);
//   sections of 8001: 8501 "본관", 8502 "별관" (removed).
struct CompanyWorld {
    static constexpr int32_t kCompany = 5001;
    static constexpr int32_t kOtherCompany = 5002;
    static constexpr int32_t kGroup = 51;
    static constexpr int32_t kPrivateCust = 6001;
    static constexpr int32_t kPhoneOwner = 6002;
    static constexpr int32_t kMemberCust = 6101;
    static constexpr int32_t kGeneralAffairs = 8001; // "총무팀"
    static constexpr int32_t kSales = 8002;          // "영업팀"
    static constexpr int32_t kPlanningRemoved = 8003;
    static constexpr int32_t kMainBuilding = 8501; // "본관" of 8001
    static constexpr int32_t kAnnexRemoved = 8502;

    explicit CompanyWorld(TestEngine engine);

    // A count from "SELECT CAST(COUNT(*) AS INT) AS N <fromWhere>" on the common catalog.
    int Count(const std::string& fromWhere);
    // One column of the first row as text ("" when none).
    std::string Text(const std::string& sql, const char* column);
    int32_t Int(const std::string& sql, const char* column);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SharedSessions> sessions;
    MockClock clock;
};
