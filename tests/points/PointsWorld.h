#pragma once

#include "CvOldDateTime.h"
#include "SessionFactory.h"
#include "TestDatabase.h"

#include <memory>
#include <string>

// A fresh service database (schema only) with a referral tree and its orders in December 2026:
//
//   100 고객 ── 201 ── 301 ── 401 ── 501 ── 601 (fifth level: not listed)
//           │      └─ 302
//           └─ 202 ── 303
//
// Own rates 1.5 / 1.0 / 0.5 / 0.3 %, level rates 2 / 1 / 2 % for levels 1 to 3 and none for level 4.
// Orders in the period: 100 a mini receipt of 123,456 won and a paid one of 10,000; 201 one paid of 50,000;
// 302 a mini receipt of 20,000 (finished, in the history tables); 401 a mini receipt of 10,000 and a
// company-settled mini receipt of 5,000; 501 one of 30,000; 601 one of 99,999. Outside: 201 on 30
// November, a cancelled order of 202. Customer 100 holds 5,000 points; requests 1 (paid), 2 (cancelled),
// 3 (being processed) and 4 (denied) are his.
// Thread use: the test's thread; sessions follow their own rules.
class PointsWorld {
public:
    explicit PointsWorld(TestEngine engine);

    static constexpr int32_t kCustomer = 100;
    static constexpr int32_t kHeld = 5000;
    static const CvOldDateTime kStart; // 2026-12-01
    static const CvOldDateTime kEnd;   // 2026-12-31

    std::unique_ptr<DBSession> Open();
    // A whole number from the first row of a statement on the common catalog; -1 when it cannot be read.
    int32_t Int(const std::string& sql, const char* column);

    std::unique_ptr<TestDatabase> db;
};
