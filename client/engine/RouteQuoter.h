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

// Generates, times and prices the candidate routes of a consignment as the order entry does: routes
// between the two ends, the vehicle of the quick legs, the parties' companies and discount blocks copied
// onto each route, every leg timed, priced, and the payer's discounts applied.
// Thread use: one thread at a time (the user-interface thread), like the reference data it reads.
class RouteQuoter {
public:
    RouteQuoter(ReferenceData& reference, CompanyRecordCache& companies);

    std::vector<TransPath> Quote(const QuoteRequest& request);

    // A customer's name, company and discount settings (common catalog, on a session the caller has
    // taken). A company customer's route company counts one unit.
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
