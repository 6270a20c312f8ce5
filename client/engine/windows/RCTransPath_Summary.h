#pragma once

#include "ReportRecord.h"
#include "RouteSummary.h"

class CarTypeTable;
class TransPath;

// One row of the route list: the route's position and its summary in the fourteen cells of the columns.
// User-interface thread only.
class RCTransPath_Summary : public ReportRecord {
public:
    enum Column {
        kIndex = 0,
        kModes,
        kCentres,
        kDuration,
        kSameDay,
        kDeparture,
        kArrival,
        kBase,
        kSurcharge,
        kGoodsFlag,
        kNightFlag,
        kUrgentFlag,
        kDiscount,
        kTotal,
        kColumnCount
    };

    RCTransPath_Summary(int index, const TransPath& route, const CarTypeTable& carTypes);

    int Index() const { return m_index; }
    const RouteSummary& Summary() const { return m_summary; }

private:
    int m_index;
    RouteSummary m_summary;
};
