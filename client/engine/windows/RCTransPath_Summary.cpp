/*
 * Builds one route-list row by summarising the route once into m_summary and then appending one
 * item per Column. The order of the AddItem calls must follow the Column enum from kIndex to
 * kTotal, since item i is read as column i.
 */
#include "RCTransPath_Summary.h"

#include "NS_RecordItem.h"
#include "TimeFormats.h"
#include "TransPath.h"

using namespace NS_RecordItem;

RCTransPath_Summary::RCTransPath_Summary(int index, const TransPath& route, const CarTypeTable& carTypes)
    : m_index(index), m_summary(RouteSummary::Of(route, carTypes)) {
    const RouteSummary& s = m_summary;
    AddItem<RIInt>(index);
    AddItem<RIText>(std::string_view(RouteSummary::ModeChain(route, carTypes)));
    AddItem<RIText>(std::string_view(RouteSummary::CentresPassed(route)));
    // The duration is the summary's arrival minus its departure.
    AddItem<RIText>(std::string_view(TimeFormats::Duration(s.arrival - s.departure)));
    AddItem<RIYesNo>(s.sameDay ? 1 : 0);
    AddItem<RIText>(std::string_view(TimeFormats::DateAndTime(s.departure)));
    AddItem<RIText>(std::string_view(TimeFormats::DateAndTime(s.arrival)));
    // Money cells take doubles, so the integer totals are converted; the last cell is the
    // summary's own Total().
    AddItem<RICost>(static_cast<double>(s.baseTotal));
    AddItem<RICost>(static_cast<double>(s.surchargeTotal));
    AddItem<RIYesNo>(s.goodsSurcharge ? 1 : 0);
    AddItem<RIYesNo>(s.nightSurcharge ? 1 : 0);
    AddItem<RIYesNo>(s.urgentSurcharge ? 1 : 0);
    AddItem<RICost>(static_cast<double>(s.discountTotal));
    AddItem<RICost>(static_cast<double>(s.Total()));
}
