#pragma once

#include "CvOldDateTime.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class DBSession;
struct ReadsAhead;

// The fare tables. All are filled by the start-up load except the train and bus pair fares, which are read
// one pair at a time on first use.
// Thread use: filled by the loader; read-only afterwards from any thread, except the pair-fare caches,
// which lock themselves.

// The group of a dong-code-keyed table: the group of the code's first two characters (the first character
// when shorter), else the group "0", else none.
std::string DongGroupPrefix(std::string_view dongCode);

// One distance band of the quick base fare (distances in km).
struct QuickBaseBand {
    int32_t sid = 0;
    std::string dongCode;
    double startDist = 0.0;
    double endDist = 0.0;
    double costDist = 0.0;
    int32_t inCityCost = 0;
    int32_t outCityCost = 0;
};

// QBaseCost: distance bands grouped by dong code in read order.
class QuickBaseCostTable {
public:
    bool Load(DBSession& work);
    void Add(QuickBaseBand band);
    void Clear();
    // The band group used for an origin dong code; nullptr when neither its group nor "0" exists.
    const std::vector<QuickBaseBand>* GroupFor(std::string_view dongCode) const;
    // The distance-band fare for an origin and a distance in km; the out-of-city column is used from
    // `outOfCityKm` on. No rounding.
    int32_t Fare(std::string_view dongCode, double km, int32_t outOfCityKm) const;

private:
    std::vector<std::string> m_order;
    std::unordered_map<std::string, std::vector<QuickBaseBand>> m_groups;
};

// TBaseCost or BBaseCost: the fare of a directed centre pair, read on first use and kept (a pair without
// a row is kept as 0 too; a failed read is not kept).
class PairBaseCostTable {
public:
    explicit PairBaseCostTable(std::string table) : m_table(std::move(table)) {}

    // The pair's fare, 0 when it has none. `work` is a work-catalog session (nullptr: cache only).
    int32_t Fare(std::string_view fromCode, std::string_view toCode, DBSession* work);
    void Set(std::string_view fromCode, std::string_view toCode, int32_t cost);
    void Clear();
    size_t CachedPairs() const;

private:
    std::string m_table;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, int32_t> m_fares;
};

struct GoodSizeExtraRow {
    int32_t sid = 0;
    int32_t minTopLine = 0, maxTopLine = 0;
    int32_t minSumLine = 0, maxSumLine = 0;
    int32_t minWeight = 0, maxWeight = 0;
    int32_t extraRate = 0;
    int32_t extraCost = 0;
};

struct GoodPriceExtraRow {
    int32_t sid = 0;
    int32_t minPrice = 0, maxPrice = 0;
    int32_t extraRate = 0;
    int32_t extraCost = 0;
};

// The goods extras of one mode: size rows, price rows and the four CostConfig settings
// (X0 = 210 quick, 230 train, 250 bus; slot 1 = X3, slot 2 = X2, slot 3 = X1, slot 4 = X0).
class GoodExtraCostTable {
public:
    bool Load(DBSession& work, DBSession& common, std::string_view sizeTable, std::string_view priceTable,
              int32_t baseCode);

    std::vector<GoodSizeExtraRow> sizeRows;
    std::vector<GoodPriceExtraRow> priceRows;
    int32_t settingX3 = 0; // fixed extra of goods kind 2
    double settingX2 = 0;  // rate of goods kind 2
    int32_t settingX1 = 0; // fixed extra of goods kind 1
    double settingX0 = 0;  // rate of goods kind 1
};

struct NightExtraRow {
    int32_t sid = 0;
    std::string dongCode; // quick table only
    CvOldDateTime minTime;
    CvOldDateTime maxTime;
    int32_t dayType = 0;
    double extraRate = 0.0;
    int32_t extraCost = 0;
};

// The night extras of one mode. The quick table is grouped by dong code; the train and bus tables apply
// only to the centre pairs of their night-path set.
class NightExtraCostTable {
public:
    bool LoadQuick(DBSession& work);
    bool LoadLong(DBSession& work, std::string_view table, std::string_view pathTable);
    void Add(NightExtraRow row);
    void AddPath(std::string_view fromCode, std::string_view toCode);

    // The first row of the day type whose MinTime <= time of day < MaxTime; for the quick table within the
    // group of `dongCode` (its own code, else the two-character group, else "0"). Train and bus rows
    // carry no dong code and are found with "".
    const NightExtraRow* Find(std::string_view dongCode, int32_t dayType, int32_t secondsOfDay) const;
    bool HasPath(const std::string& pairKey) const { return m_paths.count(pairKey) != 0; }

private:
    std::vector<std::string> m_order;
    std::unordered_map<std::string, std::vector<NightExtraRow>> m_groups; // key "" for train and bus
    std::unordered_set<std::string> m_paths;
};

struct CompanyDiscountRow {
    int32_t sid = 0;
    int32_t compSid = 0;
    std::string productName;
    double quickRate = 0.0;
    int32_t quickCost = 0;
    double ktxRate = 0.0;
    int32_t ktxCost = 0;
    double busRate = 0.0;
    int32_t busCost = 0;
};

// CompanyDiscountItem, keyed by company; a company's first row counts.
class CompanyDiscountTable {
public:
    bool Load(DBSession& common);
    void Add(CompanyDiscountRow row);
    const CompanyDiscountRow* Find(int32_t compSid) const;

private:
    std::vector<CompanyDiscountRow> m_rows;
    std::unordered_map<int32_t, size_t> m_index;
};

struct LevelDiscountRow {
    int32_t sid = 0;
    int32_t qLevel = 0;
    int32_t minCost = 0;
    int32_t maxCost = 0;
    int32_t discountCost = 0;
};

// QLevelDiscountCost: one list per quick discount level 0..10.
class LevelDiscountTable {
public:
    bool Load(DBSession& work);
    void Add(LevelDiscountRow row);
    // The first row of the level with MinCost <= amount < MaxCost; nullptr for none or a level outside
    // 0..10.
    const LevelDiscountRow* Find(int32_t level, int64_t amount) const;

private:
    std::array<std::vector<LevelDiscountRow>, 11> m_levels;
};

// Every fare table, in the order the fare rules reach them.
struct CostTables {
    PairBaseCostTable trainPairFares{"TBaseCost"};
    GoodExtraCostTable trainGoodExtras;
    NightExtraCostTable trainNightExtras;
    PairBaseCostTable busPairFares{"BBaseCost"};
    GoodExtraCostTable busGoodExtras;
    NightExtraCostTable busNightExtras;
    QuickBaseCostTable quickBaseBands;
    GoodExtraCostTable quickGoodExtras;
    NightExtraCostTable quickNightExtras;
    int32_t etcExtraCost = 0; // QEtcExtraCost code 0
    CompanyDiscountTable companyDiscounts;
    LevelDiscountTable levelDiscounts;

    // Loads every table except the on-demand pair fares, in the service's fixed order. False at the first
    // statement that cannot be run.
    bool Load(DBSession& work, DBSession& common);
    // The statements Load runs, by catalog.
    static void AddReads(ReadsAhead& reads);
};
