#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

class CarTypeTable;
class TransPath;

// What the route choice shows of one priced and timed route.
// Plain value type: any thread.
struct RouteSummary {
    CvOldDateTime departure; // the first leg's departure
    CvOldDateTime arrival;   // the last leg's arrival
    int64_t baseTotal = 0;
    int64_t surchargeTotal = 0; // goods and night extras of the legs, and the urgent extra
    int64_t discountTotal = 0;
    bool goodsSurcharge = false;
    bool nightSurcharge = false;
    bool urgentSurcharge = false;
    bool sameDay = false; // every leg is a quick leg
    std::vector<int32_t> legKinds;
    std::vector<std::string> vehicleNames;

    int64_t Total() const { return baseTotal + surchargeTotal - discountTotal; }

    static RouteSummary Of(const TransPath& route, const CarTypeTable& carTypes);
    // "퀵<vehicle>▶KTX▶퀵<vehicle>": the modes of the legs, transfers left out.
    static std::string ModeChain(const TransPath& route, const CarTypeTable& carTypes);
    // "없음" without centres; the first centre's name, and " ▶ " with the last one's when there are more.
    static std::string CentresPassed(const TransPath& route);
};
