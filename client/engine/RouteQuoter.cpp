/*
 * Turns a quote request into priced candidate routes. Quote refuses an end without coordinates and
 * has RouteGenerator build the routes. It stamps each route with the vehicle type and each side's
 * company and discount block. It then holds both shared sessions while pricing, prefetching quick
 * fares when both are open, and drops every route Reprice rejects. Reprice estimates, prices and
 * discounts a copy, and keeps it only when every leg is measurable and every amount fits the
 * stored range. LoadCustomer and LoadDongPoint read a customer row and a neighbourhood into the
 * request's types.
 */
#include "RouteQuoter.h"

#include "DongLookup.h"
#include "EngineQuery.h"
#include "EngineTypes.h"
#include "ReferenceData.h"
#include "SqlQuote.h"

#include <limits>
#include <optional>

namespace {
// The outer joins still give a row for a customer without a mobile number or company; %d takes the
// customer id.
constexpr const char* kCustomerSql =
    "SELECT  CustID\t,CustName\t,M.MobileNo \t,CompanySID, CMP.CompName, "
    "QuickDiscountLevel\t,QDiscountRate\t,"
    "KDiscountRate \t,BDiscountRate FROM Customer AS C  LEFT OUTER JOIN MobilePhone AS M ON CustID = CustSID "
    " "
    "LEFT OUTER JOIN Company AS CMP\tON CompanySID = CMP.SID  WHERE CustID = %d ";
} // namespace

RouteQuoter::RouteQuoter(ReferenceData& reference, CompanyRecordCache& companies)
    : m_reference(reference), m_generator(reference), m_estimator(reference), m_fares(reference, companies) {}

std::vector<TransPath> RouteQuoter::Quote(const QuoteRequest& request, QuoteRefusal* refusal) {
    // The sender is checked first, so when both ends lack coordinates the refusal names the
    // sender.
    const QuoteRefusal why = !request.sender.HasCoordinates()     ? QuoteRefusal::SenderWithoutCoordinates
                             : !request.receiver.HasCoordinates() ? QuoteRefusal::ReceiverWithoutCoordinates
                                                                  : QuoteRefusal::None;
    // The refusal is written even when it is None, so the caller never reads a stale value.
    if (refusal) {
        *refusal = why;
    }
    std::vector<TransPath> routes;
    if (why != QuoteRefusal::None) {
        return routes;
    }
    m_generator.Generate(request.sender, request.receiver, request.goods, routes);
    for (TransPath& route : routes) {
        route.SetLocalVehicleType(request.vehicleType);
        route.senderCompany = request.senderCustomer.company;
        route.receiverCompany = request.receiverCustomer.company;
        route.senderBlock = request.senderCustomer.block;
        route.receiverBlock = request.receiverCustomer.block;
    }
    // The shared sessions are held for the pricing, so that the fare procedures sent ahead are taken.
    std::optional<LookupSession> work;
    std::optional<LookupSession> common;
    // Without both shared sessions nothing is prefetched, but every route is still priced below.
    if (m_reference.WorkLookup() && m_reference.CommonLookup()) {
        work.emplace(*m_reference.WorkLookup());
        common.emplace(*m_reference.CommonLookup());
        if (*work && *common) {
            m_fares.PrefetchQuickFares(routes);
        }
    }
    // A route that cannot be priced is not offered.
    std::erase_if(routes,
                  [&](TransPath& route) { return !Reprice(route, request.orderTime, request.payer); });
    return routes;
}

bool RouteQuoter::Reprice(TransPath& route, const CvOldDateTime& moment, PayerSide payer, bool* tooDear) {
    if (tooDear) {
        *tooDear = false;
    }
    // An unmeasurable leg rejects the route before any estimate or fare is worked out, and
    // `tooDear` stays false.
    for (const PathLeg& leg : route.Legs()) {
        if (!leg.Measurable()) {
            return false;
        }
    }
    // The work is done on a copy, so a rejected route is returned to the caller unchanged.
    TransPath priced = route;
    priced.startTime = moment;
    // Times are estimated first, then fares, then the payer's discount on those fares.
    m_estimator.EstimateRoute(priced);
    m_fares.PriceRoute(priced);
    m_fares.DiscountRoute(priced, payer);
    if (!FitsStoredAmounts(priced)) {
        if (tooDear) {
            *tooDear = true;
        }
        return false;
    }
    // Every leg carries its distance, as the dispatch rows of an order store it.
    for (PathLeg& leg : priced.Legs()) {
        m_reference.distances.LegDistance(leg);
    }
    route = std::move(priced);
    return true;
}

bool RouteQuoter::FitsStoredAmounts(const TransPath& route) {
    // Every part and the total must lie strictly inside plus or minus INT32_MAX. Sums are taken in
    // int64 so they cannot overflow here. For example, base 2,000,000,000 plus extra 200,000,000
    // gives 2,200,000,000, above 2,147,483,647, so the route is refused although each part fits.
    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t total = route.urgentExtraCost;
    for (const PathLeg& leg : route.Legs()) {
        for (int64_t part : {int64_t{leg.baseCost}, int64_t{leg.goodExtraCost}, int64_t{leg.nightExtraCost},
                             int64_t{leg.extraCostTotal}, int64_t{leg.discountTotal}}) {
            if (part >= kLimit || part <= -kLimit) {
                return false;
            }
        }
        // The urgent extra cost enters only through this total, which starts from it.
        total += int64_t{leg.baseCost} + leg.extraCostTotal - leg.discountTotal;
    }
    return total < kLimit && total > -kLimit;
}

LookupResult RouteQuoter::LoadCustomer(DBSession& common, int32_t custId, QuoteCustomer& out) {
    bool found = false;
    QuoteCustomer customer;
    bool ok = EngineQuery::ForEachRow(common, SqlFormat(kCustomerSql, {custId}), [&](DBRecordSet& rs) {
        // Only the first row is kept, so extra rows from the joins, such as a second mobile
        // number, are ignored.
        if (found) {
            return;
        }
        found = true;
        EngineQuery::Code(rs, "CustID", customer.custId);
        EngineQuery::Text(rs, "CustName", customer.name);
        EngineQuery::Text(rs, "MobileNo", customer.mobile);
        int32_t companyId = 0;
        EngineQuery::Int(rs, "CompanySID", companyId);
        // The company code is the id as text, "0" without a company, and units is 1 only when
        // there is one.
        customer.company.code = std::to_string(companyId);
        customer.company.units = companyId != 0 ? 1 : 0;
        EngineQuery::Text(rs, "CompName", customer.company.name);
        EngineQuery::Int(rs, "QuickDiscountLevel", customer.block.quickDiscountLevel);
        EngineQuery::Int(rs, "QDiscountRate", customer.block.qDiscountRate);
        EngineQuery::Int(rs, "KDiscountRate", customer.block.kDiscountRate);
        EngineQuery::Int(rs, "BDiscountRate", customer.block.bDiscountRate);
        customer.block.custId = customer.custId;
    });
    // A query that cannot run gives Failed and no row gives NotFound; in both cases `out` is left
    // untouched.
    if (!ok) {
        return LookupResult::Failed;
    }
    if (!found) {
        return LookupResult::NotFound;
    }
    out = std::move(customer);
    return LookupResult::Found;
}

LookupResult RouteQuoter::LoadDongPoint(DBSession& work, const std::string& dongCode, PathPoint& out) {
    DongRecord dong;
    switch (DongLookup::LoadDong(work, dongCode, dong)) {
    case DongLookup::Result::Failed:
        return LookupResult::Failed;
    case DongLookup::Result::NotFound:
        return LookupResult::NotFound;
    case DongLookup::Result::Found:
        break;
    }
    PathPoint point;
    point.dongCode = std::move(dong.DongCode);
    point.siDo = std::move(dong.SiDo);
    point.siGu = std::move(dong.SiGu);
    point.dongName = std::move(dong.DongName);
    point.lon = dong.lon;
    point.lat = dong.lat;
    // Code "0" marks the point as a customer address, the way RouteGenerator tells ends apart.
    point.code = std::string(1, '0');
    point.type = ModeCustomer;
    point.name = std::string(ModeLabel(ModeCustomer));
    out = std::move(point);
    return LookupResult::Found;
}
