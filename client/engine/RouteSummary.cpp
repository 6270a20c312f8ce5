/*
 * Condenses a route into what the route choice shows: Of adds up the legs' fares and the route's
 * urgent extra and flags which surcharges occur, ModeChain writes the legs' modes as text and
 * CentresPassed names the first and last centres. All three only read the route, so the summary
 * shows the fares and times already stored on it.
 */
#include "RouteSummary.h"

#include "CodeTables.h"
#include "EngineTypes.h"
#include "TransPath.h"

RouteSummary RouteSummary::Of(const TransPath& route, const CarTypeTable& carTypes) {
    RouteSummary s;
    // With no legs, both times stay unset and sameDay stays false.
    s.departure = NoTime();
    s.arrival = NoTime();
    const std::vector<PathLeg>& legs = route.Legs();
    if (!legs.empty()) {
        s.departure = legs.front().rsptFromTime;
        s.arrival = legs.back().rsptToTime;
    }
    s.sameDay = !legs.empty();
    for (const PathLeg& leg : legs) {
        s.baseTotal += leg.baseCost;
        // Widened to 64 bits before the add, so two large 32-bit extras cannot overflow.
        s.surchargeTotal += static_cast<int64_t>(leg.goodExtraCost) + leg.nightExtraCost;
        s.discountTotal += leg.discountTotal;
        s.goodsSurcharge = s.goodsSurcharge || leg.goodExtraCost > 0;
        s.nightSurcharge = s.nightSurcharge || leg.nightExtraCost > 0;
        s.legKinds.push_back(leg.Kind());
        s.vehicleNames.push_back(carTypes.NameOf(leg.vehicleType));
        // A single leg that is not quick, such as a transfer or train leg, makes the route not
        // same-day.
        s.sameDay = s.sameDay && leg.Kind() == LegQuick;
    }
    // The urgent extra belongs to the route, not to a leg, so it is added once after the loop.
    s.surchargeTotal += route.urgentExtraCost;
    s.urgentSurcharge = route.urgentExtraCost > 0;
    return s;
}

std::string RouteSummary::ModeChain(const TransPath& route, const CarTypeTable& carTypes) {
    std::string text;
    for (const PathLeg& leg : route.Legs()) {
        std::string part;
        switch (leg.Kind()) {
        case LegTrain:
            part = "KTX";
            break;
        case LegBus:
            part = "BUS";
            break;
        case LegQuick:
            part = "퀵" + carTypes.NameOf(leg.vehicleType);
            break;
        // Transfer and quick-transfer legs add nothing. `continue` moves on to the next leg, so no
        // separator is written for them. Example: quick, transfer, train, transfer, quick gives
        // "퀵<vehicle>▶KTX▶퀵<vehicle>".
        default:
            continue;
        }
        if (!text.empty()) {
            text += "▶";
        }
        text += part;
    }
    return text;
}

std::string RouteSummary::CentresPassed(const TransPath& route) {
    const PathPoint* first = nullptr;
    const PathPoint* last = nullptr;
    for (const PathPoint& p : route.Points()) {
        // Customer addresses are skipped and only centres count. Each later centre replaces
        // `last`.
        if (!p.IsCustomer()) {
            if (!first) {
                first = &p;
            }
            last = &p;
        }
    }
    if (!first) {
        return "없음";
    }
    return first == last ? first->name : first->name + " ▶ " + last->name;
}
