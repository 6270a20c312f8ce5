#pragma once

#include "FareCalculator.h"
#include "RouteGenerator.h"
#include "TimeEstimator.h"
#include "TransPath.h"

#include <cstdint>
#include <string>
#include <vector>

class CompanyRecordCache;
class DBSession;
class ReferenceData;

// What the order entry copies from a party's customer record onto every route.
struct QuoteCustomer {
    std::string custId = "0";
    std::string name;
    std::string mobile;
    CustomerDiscountBlock block;
    RouteCompany company;
};

// One consignment to quote.
struct QuoteRequest {
    PathPoint sender;
    PathPoint receiver;
    CvOldDateTime orderTime; // the moment of ordering
    std::vector<GoodsItem> goods;
    int32_t vehicleType = 1; // of the quick legs
    PayerSide payer = PayerSide::Sender;
    QuoteCustomer senderCustomer;
    QuoteCustomer receiverCustomer;
};

enum class LookupResult { Found, NotFound, Failed };

// Why a consignment gets no route at all although both of its ends exist.
enum class QuoteRefusal {
    None,
    SenderWithoutCoordinates, // the place was never located, so no leg can be measured from it
    ReceiverWithoutCoordinates,
};

// Generates, times and prices the candidate routes of a consignment as the order entry does: routes
// between the two ends, the vehicle of the quick legs, the parties' companies and discount blocks copied
// onto each route, every leg timed, priced, and the payer's discounts applied.
// Thread use: one thread at a time (the user-interface thread), like the reference data it reads.
class RouteQuoter {
public:
    RouteQuoter(ReferenceData& reference, CompanyRecordCache& companies);

    // The candidate routes in generation order, each priced by Reprice for the order time and payer; a
    // route that Reprice refuses is left out. An end without coordinates gets no route, and `refusal`
    // (when given) says which end; it is None otherwise, also when no route joins the two ends.
    std::vector<TransPath> Quote(const QuoteRequest& request, QuoteRefusal* refusal = nullptr);

    // Re-times and re-prices an existing route for a new moment of ordering and payer, by the very steps
    // Quote prices a fresh candidate with, so that order entry, fare preview and submission never drift
    // from the quote: the start time becomes `moment`, every leg is estimated again from it, priced, the
    // payer's discounts are applied, and every leg is given its distance (a stored distance is kept).
    // Points, vehicles, goods, companies and discount blocks stay as the route has them. False, with the
    // route untouched, when a leg has neither a stored distance nor located ends (it cannot be measured,
    // so it is never priced).
    // A route whose fares would not fit the order's stored amounts (32-bit won: a leg's fare parts and the
    // total) is refused as well, `tooDear` (when given) set, rather than priced at a clamped amount.
    bool Reprice(TransPath& route, const CvOldDateTime& moment, PayerSide payer, bool* tooDear = nullptr);

    // Every leg's fare parts and the route's total (base + extras total − discounts) are below the 32-bit
    // limit, at which the fare steps stop counting.
    static bool FitsStoredAmounts(const TransPath& route);

    // A customer's name, mobile number, company and discount settings (common catalog, on a session the
    // caller has taken). A company customer's route company counts one unit.
    static LookupResult LoadCustomer(DBSession& common, int32_t custId, QuoteCustomer& out);
    // A customer address at a neighbourhood: its dong code, names and coordinates (work catalog).
    static LookupResult LoadDongPoint(DBSession& work, const std::string& dongCode, PathPoint& out);

    RouteGenerator& Generator() { return m_generator; }
    TimeEstimator& Estimator() { return m_estimator; }
    FareCalculator& Fares() { return m_fares; }

private:
    ReferenceData& m_reference;
    RouteGenerator m_generator;
    TimeEstimator m_estimator;
    FareCalculator m_fares;
};
