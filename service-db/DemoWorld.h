#pragma once

#include "DbLocation.h"

#include <string>

// The demo world of the service database: reference data (places, centres, timetables, fares,
// configuration, holidays) and a small population (companies, customers, referral links, live and
// finished orders) placed around a given day. The script is plain SQL that both engines run.
// Plain value: any thread.
class DemoWorld {
public:
    // Orders are placed in the weeks up to `year`-`month`-`day` (normally today in Korea).
    DemoWorld(int year, int month, int day);
    // Today in Korea (UTC+9).
    static DemoWorld ForToday();

    // The rows of one catalog.
    std::string Script(Catalog catalog) const;

    // Demo sign-ins (also listed in the README).
    static constexpr const char* kPrivateLoginID = "minjun";
    static constexpr const char* kPrivatePassword = "parcelo1234";
    static constexpr int kPrivateCustID = 1001;
    static constexpr const char* kCompanyLoginID = "hanbit";
    static constexpr const char* kCompanyPassword = "hanbit1234";
    static constexpr int kCompanyUserID = 1;
    static constexpr int kCompanyID = 1;

private:
    int m_today; // days since 1970-01-01
};
