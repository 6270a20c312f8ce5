/*
 * Prices and discounts the legs of a TransPath. Quick base fares come from up to three stored
 * procedures tried in a fixed order, then from distance bands. Train and bus fares come from pair
 * tables scaled by the route's quantity. PriceRoute sets each leg's base fare, then derives the
 * goods and night extras from that base. DiscountRoute then subtracts, in order, company
 * discounts, the payer's rate discounts and a level discount, all based on base plus extras. Money
 * is computed in int64 and clamped back to int32, and percentages are rounded to whole numbers
 * before use.
 */
#include "FareCalculator.h"

#include "CompanyRecord.h"
#include "EngineQuery.h"
#include "EngineTypes.h"
#include "FareRounding.h"
#include "ReferenceData.h"
#include "SqlQuote.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Saturates instead of wrapping when an int64 amount does not fit in an int32.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// ⌊a / b⌋ for b > 0, also for negative a.
int64_t FloorDiv(int64_t a, int64_t b) {
    // Rounds toward minus infinity: -7 / 2 gives -4, not -3. Percent shares of negative amounts
    // therefore round down consistently.
    int64_t q = a / b;
    if ((a % b != 0) && (a < 0)) {
        --q;
    }
    return q;
}

// A percentage given as a number, rounded to a whole percent (half away from zero).
int64_t WholePercent(double rate) {
    if (!std::isfinite(rate)) {
        return 0;
    }
    // Clamping to ±1e9 before llround keeps the conversion within range. 12.5 becomes 13, and
    // -12.5 becomes -13.
    return static_cast<int64_t>(std::llround(std::clamp(rate, -1e9, 1e9)));
}

// The first row of a fare procedure's result, 0 when it fails or returns nothing.
int32_t ProcedureCost(DBSession* session, const std::string& sql, const char* column) {
    // A missing session, a session that cannot be taken, a failed statement and an unreadable
    // column all give 0. Callers treat 0 as "no answer from this procedure".
    if (!session) {
        return 0;
    }
    LookupSession lookup(*session);
    if (!lookup) {
        return 0;
    }
    int32_t cost = 0;
    bool first = true;
    if (!EngineQuery::ForEachRow(lookup.Session(), sql, [&](DBRecordSet& rs) {
            if (first) {
                EngineQuery::Int(rs, column, cost);
                first = false;
            }
        })) {
        return 0;
    }
    return cost;
}
} // namespace

int64_t FareCalculator::Unit() const {
    return m_reference.config.RoundingUnit();
}

// Prefers a party whose company has a nonzero contract-fare marker, checking the sender first.
// Without one it takes the sender's code if set, or else the receiver's, which may itself be "0".
std::string FareCalculator::CompanyFareKey(const TransPath& route) {
    const std::string& sender = route.senderCompany.code;
    const std::string& receiver = route.receiverCompany.code;
    if (sender != "0" && m_companies.Get(sender).ContractFareMarker() != 0) {
        return sender;
    }
    if (receiver != "0" && m_companies.Get(receiver).ContractFareMarker() != 0) {
        return receiver;
    }
    if (sender != "0") {
        return sender;
    }
    return receiver;
}

// Leg codes are trimmed and read as numbers before formatting. PrefetchQuickFares and
// QuickBaseFare both build their SQL here, so the prefetched statements match the ones run later,
// character for character.
FareCalculator::QuickFareStatements FareCalculator::QuickFareSql(const TransPath& route, const PathLeg& leg) {
    const std::string fromDong = Trimmed(leg.from.dongCode);
    const std::string toDong = Trimmed(leg.to.dongCode);
    const int32_t fromCode = CodeNumber(leg.from.code);
    const int32_t toCode = CodeNumber(leg.to.code);
    QuickFareStatements sql;
    const std::string company = CompanyFareKey(route);
    if (company != "0") {
        // Only built when some company code applies. An empty company statement tells the callers
        // to skip the contract-fare step.
        sql.company = SqlFormat("EXEC GetCompanyFixedQBaseCost %d, %s, %s, %d, %d, %d",
                                {CodeNumber(company), fromDong, toDong, fromCode, toCode, leg.vehicleType});
    }
    // Customer 0 asks for the last fare recorded by anyone on this route and vehicle type.
    sql.history = SqlFormat("EXEC GetCustQHistoryBaseCost %d, %s, %s, %d, %d, %d",
                            {0, fromDong, toDong, fromCode, toCode, leg.vehicleType});
    sql.customer = SqlFormat("EXEC GetCustomerFixedQBaseCost %s, %s, %d, %d, %d",
                             {fromDong, toDong, fromCode, toCode, leg.vehicleType});
    return sql;
}

void FareCalculator::PrefetchQuickFares(const std::vector<TransPath>& routes) {
    DBSession* work = m_reference.WorkLookup();
    DBSession* common = m_reference.CommonLookup();
    // Without both sessions nothing is prefetched, and QuickBaseFare later runs each procedure on
    // demand.
    if (!work || !common) {
        return;
    }
    // Every quick leg's procedures, whether or not an earlier one will answer: each session waits once.
    std::vector<std::string> onWork;
    std::vector<std::string> onCommon;
    for (const TransPath& route : routes) {
        for (const PathLeg& leg : route.Legs()) {
            if (leg.Kind() != LegQuick) {
                continue;
            }
            QuickFareStatements sql = QuickFareSql(route, leg);
            if (!sql.company.empty()) {
                // The company and customer procedures run on the work session, and the history
                // procedure on the common session, matching QuickBaseFare.
                onWork.push_back(std::move(sql.company));
            }
            onCommon.push_back(std::move(sql.history));
            onWork.push_back(std::move(sql.customer));
        }
    }
    work->Prefetch(onWork);
    common->Prefetch(onCommon);
}

int32_t FareCalculator::QuickBaseFare(const TransPath& route, PathLeg& leg) {
    DBSession* work = m_reference.WorkLookup();
    DBSession* common = m_reference.CommonLookup();
    const QuickFareStatements sql = QuickFareSql(route, leg);

    // Only a nonzero answer from the company procedure marks the leg as a contract fare. Every
    // later source leaves the flag false.
    leg.isContractFare = false;
    if (!sql.company.empty()) {
        const int32_t fare = ProcedureCost(work, sql.company, "QuickCost");
        if (fare != 0) {
            leg.isContractFare = true;
            return fare;
        }
    }
    // Anyone's last fare on the route (customer 0). The fare-history writer never records a contract fare,
    // so no company's contract fare comes back here as another customer's price.
    int32_t fare = ProcedureCost(common, sql.history, "QBaseCost");
    if (fare != 0) {
        return fare;
    }
    // Tried only when both the contract fare and the history fare came back 0.
    fare = ProcedureCost(work, sql.customer, "QuickCost");
    if (fare != 0) {
        return fare;
    }
    const double km = m_reference.distances.LegDistance(leg);
    if (km < 0) { // not measurable: no fare rather than one for an invented distance
        return 0;
    }
    // The band table takes the origin dong and the measured distance in km, plus the configured
    // out-of-city distance.
    return m_reference.costs.quickBaseBands.Fare(leg.from.dongCode, km,
                                                 m_reference.config.OutOfCityDistanceKm());
}

int32_t FareCalculator::BaseFare(TransPath& route, PathLeg& leg) {
    switch (leg.Kind()) {
    case LegQuick:
        return QuickBaseFare(route, leg);
    case LegTrain:
    case LegBus: {
        PairBaseCostTable& table =
            leg.Kind() == LegTrain ? m_reference.costs.trainPairFares : m_reference.costs.busPairFares;
        // The pair is tried from origin to destination, then in reverse when that gives 0. The
        // fare is then multiplied by the route's total quantity: 3000 for 4 units gives 12000.
        int64_t fare = table.Fare(leg.from.code, leg.to.code, m_reference.WorkLookup());
        if (fare == 0) {
            fare = table.Fare(leg.to.code, leg.from.code, m_reference.WorkLookup());
        }
        return Clamp32(fare * route.TotalQuantity());
    }
    default:
        return 0;
    }
}

FareCalculator::ItemExtra FareCalculator::ItemGoodsExtra(const GoodExtraCostTable& table,
                                                         const GoodsItem& item) const {
    // Three measures are matched separately: the longest side, the sum of the sides (30, 40 and 50
    // give 50 and 120) and the weight.
    const int64_t top = std::max({item.width, item.height, item.depth});
    const int64_t sum = static_cast<int64_t>(item.width) + item.height + item.depth;
    const int64_t weight = item.weight;
    auto within = [](int64_t value, int32_t min, int32_t max) {
        // The minimum is inclusive, the maximum exclusive, and a maximum of 0 means no upper
        // bound.
        return min <= value && (max == 0 || value < max);
    };

    const GoodSizeExtraRow* byTop = nullptr;
    const GoodSizeExtraRow* bySum = nullptr;
    const GoodSizeExtraRow* byWeight = nullptr;
    for (const GoodSizeExtraRow& row : table.sizeRows) {
        // Each measure keeps the first row in table order that matches it.
        if (!byTop && within(top, row.minTopLine, row.maxTopLine)) {
            byTop = &row;
        }
        if (!bySum && within(sum, row.minSumLine, row.maxSumLine)) {
            bySum = &row;
        }
        if (!byWeight && within(weight, row.minWeight, row.maxWeight)) {
            byWeight = &row;
        }
    }
    const GoodSizeExtraRow* size = nullptr;
    for (const GoodSizeExtraRow* row : {byTop, bySum, byWeight}) {
        // The matched row with the largest extraCost wins. On a tie, the earlier measure is kept,
        // in the order longest side, sum, then weight.
        if (row && (!size || row->extraCost > size->extraCost)) {
            size = row;
        }
    }
    const GoodPriceExtraRow* price = nullptr;
    // A price row applies only when the item has a positive price. The first matching price row is
    // used.
    if (!table.priceRows.empty() && item.price > 0) {
        for (const GoodPriceExtraRow& row : table.priceRows) {
            if (within(item.price, row.minPrice, row.maxPrice)) {
                price = &row;
                break;
            }
        }
    }
    int64_t fixed = (size ? size->extraCost : 0) + (price ? price->extraCost : 0);
    double rate = (size ? size->extraRate : 0) + (price ? price->extraRate : 0);
    // Kinds 1 and 2 add their own fixed amounts and rates from the table's settings. Other kinds
    // add nothing.
    if (item.kind == 2) {
        fixed += table.settingX3;
        rate += table.settingX2;
    } else if (item.kind == 1) {
        fixed += table.settingX1;
        rate += table.settingX0;
    }
    // The fixed part is rounded down to the fare unit, and the combined rate is rounded to a whole
    // percent.
    return {FareRounding::Down(fixed, Unit()), WholePercent(rate)};
}

int32_t FareCalculator::GoodsExtra(const TransPath& route, const PathLeg& leg) const {
    const int32_t kind = leg.Kind();
    const CostTables& costs = m_reference.costs;
    const int64_t base = leg.baseCost;
    // A quick leg takes the largest single item's extra, not a sum. For example, 10% of a 12000
    // base is 1200 before rounding to the unit, and the item's fixed part is added to that.
    if (kind == LegQuick) {
        int64_t largest = 0;
        for (const GoodsItem& item : route.goods) {
            const ItemExtra extra = ItemGoodsExtra(costs.quickGoodExtras, item);
            largest = std::max(largest,
                               FareRounding::Nearest(FloorDiv(extra.rate * base, 100), Unit()) + extra.fixed);
        }
        return Clamp32(largest);
    }
    if (kind != LegTrain && kind != LegBus) {
        return 0;
    }
    const int64_t quantity = route.TotalQuantity();
    if (quantity <= 0) {
        return 0;
    }
    const GoodExtraCostTable& table = kind == LegTrain ? costs.trainGoodExtras : costs.busGoodExtras;
    // Train and bus extras use the base per unit: a 9000 base over 3 units gives 3000. Each item's
    // extra is then multiplied by that item's own quantity and summed.
    const int64_t perUnit = FloorDiv(base, quantity);
    int64_t total = 0;
    for (const GoodsItem& item : route.goods) {
        const ItemExtra extra = ItemGoodsExtra(table, item);
        total += (FareRounding::Nearest(FloorDiv(extra.rate * perUnit, 100), Unit()) + extra.fixed) *
                 item.quantity;
    }
    return Clamp32(total);
}

int32_t FareCalculator::NightExtra(const TransPath& route, const PathLeg& leg) const {
    const CvOldDateTime& departure = leg.rsptFromTime;
    // The leg's departure time decides the day type and second of day. A departure that is not
    // valid gives no night extra.
    const int32_t seconds = departure.GetStatus() == CvOldDateTime::valid ? SecondsOfDay(departure) : -1;
    if (seconds < 0) {
        return 0;
    }
    const int32_t dayType = m_reference.DayTypeOf(departure);
    const int32_t kind = leg.Kind();
    const CostTables& costs = m_reference.costs;
    const int64_t base = leg.baseCost;
    if (kind == LegQuick) {
        const NightExtraRow* row = costs.quickNightExtras.Find(leg.from.dongCode, dayType, seconds);
        if (!row) {
            return 0;
        }
        // The rate part is rounded to the nearest unit and the fixed part rounded down to it. Both
        // are computed from this leg's base fare.
        return Clamp32(FareRounding::Nearest(FloorDiv(WholePercent(row->extraRate) * base, 100), Unit()) +
                       FareRounding::Down(row->extraCost, Unit()));
    }
    if (kind != LegTrain && kind != LegBus) {
        return 0;
    }
    const NightExtraCostTable& table = kind == LegTrain ? costs.trainNightExtras : costs.busNightExtras;
    const int64_t quantity = route.TotalQuantity();
    // The pair key is directional, so only the from-to pair listed in the table qualifies. The row
    // is then found without a dong code.
    if (quantity <= 0 || !table.HasPath(PairKey(leg.from.code, leg.to.code))) {
        return 0;
    }
    const NightExtraRow* row = table.Find("", dayType, seconds);
    if (!row) {
        return 0;
    }
    const int64_t perUnit = FloorDiv(base, quantity);
    const int64_t each =
        FareRounding::Nearest(FloorDiv(WholePercent(row->extraRate) * perUnit, 100), Unit()) + row->extraCost;
    int64_t total = 0;
    for (const GoodsItem& item : route.goods) {
        total += each * item.quantity;
    }
    return Clamp32(total);
}

void FareCalculator::PriceRoute(TransPath& route) {
    // Every leg is cleared before any leg is priced, so no value from an earlier pricing run is
    // read.
    for (PathLeg& leg : route.Legs()) {
        leg.baseCost = 0;
        leg.isContractFare = false;
        leg.extraCostTotal = 0;
    }
    for (PathLeg& leg : route.Legs()) {
        // The base fare must be set first, because GoodsExtra and NightExtra both derive from
        // leg.baseCost.
        leg.baseCost = BaseFare(route, leg);
        leg.goodExtraCost = GoodsExtra(route, leg);
        leg.extraCostTotal =
            Clamp32(std::llabs(static_cast<int64_t>(leg.extraCostTotal) + leg.goodExtraCost));
        leg.nightExtraCost = NightExtra(route, leg);
        // Only quick legs are flagged, even when a train or bus leg has a night extra.
        leg.isNightExtra = leg.Kind() == LegQuick && leg.nightExtraCost > 0;
        leg.extraCostTotal =
            Clamp32(std::llabs(static_cast<int64_t>(leg.extraCostTotal) + leg.nightExtraCost));
    }
}

void FareCalculator::DiscountRoute(TransPath& route, PayerSide payer) {
    // All discount fields are reset first, so a repeat call does not stack discounts.
    for (PathLeg& leg : route.Legs()) {
        leg.discountTotal = 0;
        leg.quickDiscountRate = leg.trainDiscountRate = leg.busDiscountRate = 0.0;
        leg.isCompanyDiscount = leg.isRateDiscount = leg.isLevelDiscount = false;
    }
    const int64_t unit = Unit();
    const CostTables& costs = m_reference.costs;
    auto amountOf = [](const PathLeg& leg) {
        // Every discount below is based on the base fare plus the extras.
        return static_cast<int64_t>(leg.baseCost) + leg.extraCostTotal;
    };

    // Company discounts: the sender's company, then the receiver's.
    for (PathLeg& leg : route.Legs()) {
        const int32_t kind = leg.Kind();
        if (kind != LegQuick && kind != LegTrain && kind != LegBus) {
            continue;
        }
        const int64_t amount = amountOf(leg);
        int64_t discount = 0;
        for (int side = 0; side < 2; ++side) {
            const RouteCompany& company = side == 0 ? route.senderCompany : route.receiverCompany;
            // A side without a company, or whose company has no discount row, adds nothing.
            if (company.code == "0") {
                continue;
            }
            const CompanyDiscountRow* row = costs.companyDiscounts.Find(CodeNumber(company.code));
            if (!row) {
                continue;
            }
            int64_t part = 0;
            if (kind == LegQuick) {
                part = FareRounding::Nearest(FloorDiv(WholePercent(row->quickRate) * amount, 100), unit) +
                       row->quickCost;
            } else {
                if (route.goods.empty() || route.goods.front().quantity == 0) {
                    continue;
                }
                // Train and bus discounts divide by the first goods item's quantity only, using
                // truncating division. A route without goods, or whose first item has quantity 0,
                // gets no company discount on these legs.
                const int64_t perUnit = amount / route.goods.front().quantity;
                const bool train = kind == LegTrain;
                part = FareRounding::Nearest(
                           FloorDiv(WholePercent(train ? row->ktxRate : row->busRate) * perUnit, 100), unit) +
                       (train ? row->ktxCost : row->busCost);
                // Only the receiver's bus discount is multiplied by the receiver company's unit
                // count.
                if (side == 1 && kind == LegBus) {
                    part *= route.receiverCompany.units;
                }
            }
            // Parts count only on legs with a positive base fare. The flag is set only by a
            // positive part.
            if (leg.baseCost > 0) {
                discount += part;
                if (part > 0) {
                    leg.isCompanyDiscount = true;
                }
            }
        }
        leg.discountTotal = Clamp32(leg.discountTotal + discount);
    }

    // Rate discounts of the payer.
    const CustomerDiscountBlock& block = payer == PayerSide::Sender ? route.senderBlock : route.receiverBlock;
    for (PathLeg& leg : route.Legs()) {
        // The payer's rates are copied onto every leg, even on kinds that get no rate discount.
        leg.quickDiscountRate = block.qDiscountRate;
        leg.trainDiscountRate = block.kDiscountRate;
        leg.busDiscountRate = block.bDiscountRate;
        const int64_t amount = amountOf(leg);
        int64_t discount = 0;
        switch (leg.Kind()) {
        case LegQuick:
            // Quick and bus discounts round up to the unit, while the train discount rounds to the
            // nearest unit.
            discount = FareRounding::Up(FloorDiv(amount * block.qDiscountRate, 100), unit);
            break;
        case LegTrain:
            discount = FareRounding::Nearest(FloorDiv(amount * block.kDiscountRate, 100), unit);
            break;
        case LegBus:
            discount = FareRounding::Up(FloorDiv(amount * block.bDiscountRate, 100), unit);
            break;
        default:
            break;
        }
        if (discount > 0) {
            leg.discountTotal = Clamp32(leg.discountTotal + discount);
            leg.isRateDiscount = true;
        }
    }

    // Level discount of the payer, on the quick legs together.
    const int32_t level = block.quickDiscountLevel;
    if (level > 0) {
        // The level is looked up with the route's urgent extra plus every quick leg's amount. The
        // discount found is then added in full to each quick leg, not divided among them.
        int64_t quickAmount = route.urgentExtraCost;
        for (const PathLeg& leg : route.Legs()) {
            if (leg.Kind() == LegQuick) {
                quickAmount += amountOf(leg);
            }
        }
        const LevelDiscountRow* row = costs.levelDiscounts.Find(level, quickAmount);
        const int32_t discount = row ? row->discountCost : 0;
        for (PathLeg& leg : route.Legs()) {
            if (leg.Kind() == LegQuick) {
                leg.discountTotal = Clamp32(static_cast<int64_t>(leg.discountTotal) + discount);
                // Set on each quick leg only when the level row gives a positive discount.
                leg.isLevelDiscount = discount > 0;
            }
        }
    }
}
