#pragma once

#include "TransPath.h"

#include <cstdint>
#include <string>
#include <vector>

class CompanyRecordCache;
class GoodExtraCostTable;
class ReferenceData;

// Which party's discounts apply: the payer's.
enum class PayerSide { Sender = 0, Receiver = 1 };

// Prices the legs of a route (base fare by leg kind, goods extra, night extra) and applies the payer's
// discounts (company, rate, level). Amounts are whole won. A table or procedure that cannot be read gives 0
// for what it would have supplied; pricing never stops a route from being offered.
// Thread use: one thread at a time (the user-interface thread), like the reference data it reads.
class FareCalculator {
public:
    FareCalculator(ReferenceData& reference, CompanyRecordCache& companies)
        : m_reference(reference), m_companies(companies) {}

    // Base fare, goods extra and night extra of every leg in point order. The legs' times must have been
    // estimated first (the night extra reads the departure).
    void PriceRoute(TransPath& route);
    // Clears the legs' discounts, then applies the company, rate and level discounts of the payer.
    void DiscountRoute(TransPath& route, PayerSide payer);
    // Sends the quick legs' fare procedures of every route ahead on the shared sessions, which the caller
    // holds (see DBSession::Prefetch); pricing the routes then takes their results without waiting.
    void PrefetchQuickFares(const std::vector<TransPath>& routes);

    // The parts, for callers and tests that need one of them.
    int32_t BaseFare(TransPath& route, PathLeg& leg);
    // The quick base fare; marks the leg when it is the company's contract fare.
    int32_t QuickBaseFare(const TransPath& route, PathLeg& leg);
    // The fare procedures of a quick leg, in the order they are asked (company empty when none applies).
    struct QuickFareStatements {
        std::string company;
        std::string history;
        std::string customer;
    };
    QuickFareStatements QuickFareSql(const TransPath& route, const PathLeg& leg);
    int32_t GoodsExtra(const TransPath& route, const PathLeg& leg) const;
    int32_t NightExtra(const TransPath& route, const PathLeg& leg) const;

    // The company whose fixed quick fares apply: the first party with a contract-fare company, else the
    // first party with any company; "0" for none.
    std::string CompanyFareKey(const TransPath& route);

private:
    struct ItemExtra {
        int64_t fixed = 0; // won, rounded down to the unit
        int64_t rate = 0;  // percent
    };
    ItemExtra ItemGoodsExtra(const GoodExtraCostTable& table, const GoodsItem& item) const;
    int64_t Unit() const;

    ReferenceData& m_reference;
    CompanyRecordCache& m_companies;
};
