/*
 * Fills in the estimated departure and arrival of a route's legs. A leg's ready time is the
 * previous leg's arrival (or the route's start time) plus configured handling allowances. A rule
 * for each kind then sets the times: quick legs travel by distance within quick service hours, bus
 * legs take a fixed delay plus a time by distance, transfers take a configured duration, and train
 * and quick-transfer legs take the first fitting timetable run. Each leg starts from the previous
 * leg's arrival, so legs must be estimated in order from the first.
 */
#include "TimeEstimator.h"

#include "EngineTypes.h"
#include "ReferenceData.h"

#include <algorithm>
#include <cmath>

namespace {
// Allowances (TransTimeConfig codes) added to the ready time, by this leg's kind and the previous leg's
// kind (column 0: first leg); each list ends at the first 0.
constexpr int kAllowances[5][6][4] = {
    /* 0 quick    */ {{100, 101}, {}, {103, 106, 104}, {109, 104, 106}, {104, 103}, {104, 103}},
    /* 1 shuttle  */ {{105, 104}, {103, 105}, {103, 104}, {105}, {}, {}},
    /* 2 transfer */ {{105}, {103, 105}, {103}, {}, {107}, {108}},
    /* 3 train    */ {{105, 107}, {}, {}, {107}, {107, 107}, {107, 108}},
    /* 4 bus      */ {{105, 108}, {}, {}, {108}, {108, 107}, {108, 108}},
};

// Only a set time counts as a request; the unset NoTime value means none was made.
bool IsRequested(const CvOldDateTime& time) {
    return IsTimeSet(time);
}

// Whole kilometres that stay defined for any distance.
int64_t WholeKm(double km) {
    // Written as !(km > 0) so that NaN takes this branch too, together with negative and zero
    // distances.
    if (!(km > 0)) {
        return 0;
    }
    // Capped at 1e9 km so that the conversion to int64 stays defined for huge or infinite values.
    return km > 1e9 ? static_cast<int64_t>(1e9) : static_cast<int64_t>(std::floor(km));
}
} // namespace

CvOldDateTime TimeEstimator::ReadyTime(const CvOldDateTime& start, int32_t prevKind, int32_t kind) const {
    // Kinds outside the table get no allowance and keep the start time.
    if (kind < 0 || kind > 4 || prevKind < -1 || prevKind > 4) {
        return start;
    }
    int32_t minutes = 0;
    // The row is this leg's kind and the column is the previous kind plus one. Example: a quick
    // leg after a train leg reads row 0, column 4, {104, 103}, and waits TransTime(104) +
    // TransTime(103) minutes.
    for (int code : kAllowances[kind][prevKind + 1]) {
        if (code == 0) {
            break;
        }
        minutes += m_reference.config.TransTime(code);
    }
    return minutes == 0 ? start : AddMinutes(start, minutes);
}

bool TimeEstimator::InCentreQuickHours(const std::string& code, const CvOldDateTime& time) {
    AgentRunTime hours =
        m_reference.agents.RunTime(code, m_reference.DayTypeOf(time), m_reference.CommonLookup());
    return WithinHours(time, hours.quickStartTime, hours.quickEndTime);
}

bool TimeEstimator::InCentreRunHours(const std::string& code, const CvOldDateTime& time) {
    AgentRunTime hours =
        m_reference.agents.RunTime(code, m_reference.DayTypeOf(time), m_reference.CommonLookup());
    return WithinHours(time, hours.agentStartTime, hours.agentEndTime);
}

void TimeEstimator::EstimateRoute(TransPath& route) {
    // Stops before the last point, because n points have n − 1 legs.
    for (size_t i = 0; i + 1 < route.PointCount(); ++i) {
        EstimateLeg(route, i, NoTime(), NoTime());
    }
}

void TimeEstimator::EstimateLeg(TransPath& route, size_t i, const CvOldDateTime& pickUp,
                                const CvOldDateTime& delivery) {
    PathLeg* leg = route.Leg(i, i + 1);
    // With both times requested, the leg keeps whatever times it already has.
    if (!leg || (IsRequested(pickUp) && IsRequested(delivery))) {
        return;
    }
    const int32_t kind = leg->Kind();
    const PathLeg* previous = i > 0 ? route.Leg(i - 1, i) : nullptr;
    CvOldDateTime ready = previous ? ReadyTime(previous->rsptToTime, previous->Kind(), kind)
                                   : ReadyTime(route.startTime, -1, kind);
    // A requested pick-up replaces the ready time, even when it is earlier than the allowances
    // would give.
    if (IsRequested(pickUp)) {
        ready = pickUp;
    }
    switch (kind) {
    case LegQuick:
        EstimateQuick(route, i, ready, delivery);
        break;
    case LegBus: {
        const double km = m_reference.distances.LegDistance(*leg);
        // Bus legs leave 60 minutes after the ready time and take one minute per whole kilometre
        // plus 10. Example: ready at 09:00 with 37.8 km departs at 10:00 and arrives at 10:47.
        leg->rsptFromTime = AddMinutes(ready, 60);
        leg->rsptToTime = AddMinutes(leg->rsptFromTime, WholeKm(km) + 10);
        break;
    }
    case LegTransfer:
        leg->rsptFromTime = ready;
        leg->rsptToTime = AddMinutes(ready, m_reference.config.TransTime(109));
        break;
    case LegTrain:
    case LegQuickTransfer:
        // A requested pick-up lets a run be taken whatever the centres' running hours.
        EstimateScheduled(*leg, ready, IsRequested(pickUp), kind == LegTrain);
        break;
    default:
        break;
    }
}

void TimeEstimator::EstimateQuick(TransPath& route, size_t i, const CvOldDateTime& ready,
                                  const CvOldDateTime& delivery) {
    PathLeg& leg = *route.Leg(i, i + 1);
    double km = m_reference.distances.LegDistance(leg);
    if (km > 10000.0) { // coordinates that cannot be right
        km = 10.0;
    }
    const int64_t travel =
        static_cast<int64_t>(std::floor(m_reference.config.TransTime(102) * std::max(km, 0.0)));
    const bool fromCustomer = leg.from.IsCustomer();
    const bool toCustomer = leg.to.IsCustomer();
    // With points 0 .. n−1, the leg from n−2 to n−1 is the last one.
    const bool lastLeg = i + 2 == route.PointCount();
    const EngineConfig& config = m_reference.config;

    auto inQuickHours = [&](const CvOldDateTime& t) {
        const int32_t dayType = m_reference.DayTypeOf(t);
        return WithinHours(t, config.QuickStart(dayType), config.QuickEnd(dayType));
    };
    // Between two addresses, the departure must fall in the quick hours, and so must the arrival
    // unless this is the last leg. From an address to a centre, the arrival must fall in that
    // centre's quick hours unless this is the last leg. From a centre to an address, the departure
    // must fall in the centre's quick hours.
    auto served = [&](const CvOldDateTime& departure) {
        const CvOldDateTime arrival = AddMinutes(departure, travel);
        if (fromCustomer && toCustomer) {
            return inQuickHours(departure) && (lastLeg || inQuickHours(arrival));
        }
        if (fromCustomer) {
            return lastLeg || InCentreQuickHours(leg.to.code, arrival);
        }
        return !toCustomer || InCentreQuickHours(leg.from.code, departure);
    };
    // When the quick service opens on the day of `day`: the service hours from a customer address, the
    // centre's quick hours from a centre.
    auto opening = [&](const CvOldDateTime& day) {
        const int32_t dayType = m_reference.DayTypeOf(day);
        return fromCustomer ? config.QuickStart(dayType)
                            : m_reference.agents.RunTime(leg.from.code, dayType, m_reference.CommonLookup())
                                  .quickStartTime;
    };
    CvOldDateTime departure = ready;
    if (!served(ready)) {
        // Ready before the service opens: the leg leaves at that day's opening when it can be served then;
        // otherwise at the next day's opening.
        const CvOldDateTime sameDayStart = opening(ready);
        const CvOldDateTime sameDay = AtTimeOfDay(ready, sameDayStart);
        // The same-day opening is used only when it is valid, still after the ready time, and
        // served at that moment. Otherwise the leg leaves at the next day's opening, which is not
        // checked again.
        if (sameDayStart.GetStatus() == CvOldDateTime::valid && ready < sameDay && served(sameDay)) {
            departure = sameDay;
        } else {
            const CvOldDateTime nextDay = AddDays(ready, 1);
            departure = AtTimeOfDay(nextDay, opening(nextDay));
        }
    }
    leg.rsptFromTime = departure;
    leg.rsptToTime = AddMinutes(departure, travel);
    // A requested delivery wins over all of the above: the arrival is the delivery time and the
    // departure is the travel time earlier, whatever the service hours.
    if (IsRequested(delivery)) {
        leg.rsptToTime = delivery;
        leg.rsptFromTime = AddMinutes(delivery, -travel);
    }
}

void TimeEstimator::EstimateScheduled(PathLeg& leg, const CvOldDateTime& ready, bool pickUpRequested,
                                      bool train) {
    const TimeTableSet& table = train ? m_reference.trainTimetable : m_reference.quickTimetable;
    const std::vector<TimeTableRun>& runs = table.Runs(PairKey(leg.from.code, leg.to.code));
    CvOldDateTime r = ready;
    // Tries up to seven days, each from the current day's time `r`.
    for (int attempt = 0; attempt < 7; ++attempt) {
        const int32_t weekday = m_reference.holidays.TimetableWeekday(r);
        const int32_t now = SecondsOfDay(r);
        const TimeTableRun* run = nullptr;
        if (weekday >= 0 && now >= 0) {
            for (const TimeTableRun& candidate : runs) {
                // Runs come in departure order, so the first run that operates that weekday at or
                // after `now` is the earliest. Minutes are multiplied by 60 to compare in seconds.
                if (candidate.operates[static_cast<size_t>(weekday)] && candidate.fromMinutes * 60 >= now) {
                    run = &candidate;
                    break;
                }
            }
        }
        if (run) {
            const CvOldDateTime departure = AtSecondsOfDay(r, run->fromMinutes * 60);
            const CvOldDateTime arrival = AtSecondsOfDay(r, run->toMinutes * 60);
            if (pickUpRequested ||
                (InCentreRunHours(leg.from.code, departure) && InCentreRunHours(leg.to.code, arrival))) {
                leg.rsptFromTime = departure;
                leg.rsptToTime = arrival;
                return;
            }
        }
        const CvOldDateTime nextDay = AddDays(r, 1);
        const AgentRunTime hours = m_reference.agents.RunTime(leg.from.code, m_reference.DayTypeOf(nextDay),
                                                              m_reference.CommonLookup());
        // The next try starts at the from-centre's opening on the next day, so on that day any run
        // after the opening can match.
        r = AtTimeOfDay(nextDay, hours.agentStartTime);
    }
    // When no run fits within seven tries, the leg takes the ready time plus TransTime(110).
    leg.rsptFromTime = ready;
    leg.rsptToTime = AddMinutes(ready, m_reference.config.TransTime(110));
}
