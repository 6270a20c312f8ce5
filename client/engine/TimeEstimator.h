#pragma once

#include "CvOldDateTime.h"
#include "TransPath.h"

#include <cstddef>

class ReferenceData;
struct TimeTableRun;

// Estimates when a consignment leaves and reaches each point of a route: handling allowances, motorbike
// travel time by distance within service hours, and the train and shuttle timetables.
// Thread use: one thread at a time (the user-interface thread), like the reference data it reads.
class TimeEstimator {
public:
    explicit TimeEstimator(ReferenceData& reference) : m_reference(reference) {}

    // Fills the departure and arrival of the leg from point i to point i + 1, starting from the previous
    // leg's arrival (or the route's start time for the first leg). A requested pick-up time (when set)
    // replaces the ready time; a requested delivery time (when set) schedules a quick leg backwards from
    // it. With both requested, or without a leg at i, nothing changes.
    void EstimateLeg(TransPath& route, size_t i, const CvOldDateTime& pickUp, const CvOldDateTime& delivery);
    // Every leg in order, without requested times.
    void EstimateRoute(TransPath& route);

    // The time the leg is ready to start: the start point plus the allowances of this leg kind after the
    // previous one (prevKind -1 for the first leg).
    CvOldDateTime ReadyTime(const CvOldDateTime& start, int32_t prevKind, int32_t kind) const;

private:
    void EstimateQuick(TransPath& route, size_t i, const CvOldDateTime& ready, const CvOldDateTime& delivery);
    void EstimateScheduled(PathLeg& leg, const CvOldDateTime& ready, bool pickUpRequested, bool train);
    bool InCentreQuickHours(const std::string& code, const CvOldDateTime& time);
    bool InCentreRunHours(const std::string& code, const CvOldDateTime& time);

    ReferenceData& m_reference;
};
