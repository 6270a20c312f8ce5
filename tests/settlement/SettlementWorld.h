#pragma once

#include "CompanyWorld.h"

#include <cstdint>
#include <string>
#include <vector>

// The company world with settlement orders in March 2026. 5001 "한빛상사" includes tax in its prices,
// 5002 "가온물산" does not. Live orders are in QUICKWork, finished ones (H tables) in KCommon.
//   101  5001 sends on account, 15,005, picked up 2026-03-31 23:59, 총무팀/본관 → 영업팀 of 5002
//   102  5001 receives on account, 20,000, 2026-03-15 10:00, received by 영업팀
//   103  5001 sends, not on account, 5,000, 2026-03-20 (never listed)
//   104  5001 sends on account, 7,000, 2026-04-01 00:00 (after March)
//   105  5002 sends on account, 15,005, 2026-03-10 08:00
//   106  finished: 5001 sends on account, -1,005 (a refund), 2026-03-01 09:30, 총무팀
//   107  5001 sends on account but was cancelled, 9,000, 2026-03-12 (never listed)
struct SettlementWorld : CompanyWorld {
    struct Order {
        int64_t id = 0;
        std::string invoice;
        std::string pickup; // first leg's estimated pick-up time, "YYYY-MM-DD HH:MM:SS"
        int32_t cost = 0;
        int32_t fromCompany = 0;
        int32_t toCompany = 0;
        bool fromTrust = false;
        bool toTrust = false;
        int32_t fromDepart = 0;
        std::string fromDepartName;
        int32_t fromSection = 0;
        std::string fromSectionName;
        int32_t toDepart = 0;
        std::string toDepartName;
        std::string comment;
        bool history = false;
        bool cancelled = false;
    };

    explicit SettlementWorld(TestEngine engine);

    // In one transaction per catalog.
    void AddOrders(const std::vector<Order>& orders);
    // Many on-account orders sent by a company in March 2026 (receipt ids from `firstId` on).
    void AddManyOrders(int32_t companyId, int64_t firstId, int count);

private:
    static void AppendOrder(std::string& script, const Order& order);
};
