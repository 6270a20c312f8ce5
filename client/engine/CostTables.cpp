/*
 * Loads the fare tables from the work and common catalogs and answers fare lookups on them. Each
 * table's loader resets itself, reads rows through EngineQuery::ForEachRow and returns to empty on
 * a failed read. CostTables::Load chains the loaders in a fixed order and stops at the first
 * failure. AddReads lists the same statements in the same order, built by the shared helpers so
 * their text matches. Dong-code tables group rows by code and fall back to the two-character
 * prefix and then "0". Train and bus pair fares are read one pair at a time and cached under a
 * mutex.
 */
#include "CostTables.h"

#include "EngineQuery.h"
#include "EngineTypes.h"
#include "ReadsAhead.h"
#include "SqlQuote.h"

#include <cmath>
#include <limits>

namespace {
// Truncation toward zero that stays defined for any input: values beyond ±1e15 are held there.
int64_t Trunc(double value) {
    // NaN maps to 0, since converting NaN to an integer is undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping before the cast keeps the value inside int64_t. For example, 1e20 becomes
    // 1000000000000000.
    constexpr double kLimit = 1e15;
    if (value > kLimit) {
        return static_cast<int64_t>(kLimit);
    }
    if (value < -kLimit) {
        return -static_cast<int64_t>(kLimit);
    }
    return static_cast<int64_t>(std::trunc(value));
}

// Saturates the 64-bit fare sum. For example, 3000000000 becomes 2147483647.
int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// The statements of the loaders below, shared with CostTables::AddReads.
std::string ConfigSql(int32_t code) {
    return SqlFormat("SELECT Value FROM CostConfig WHERE CFGCode = %d ", {code});
}
std::string GoodsTableSql(std::string_view table) {
    // The table name is inserted as a raw fragment, not a quoted value, because it is an
    // identifier. In this file only literal table names reach it.
    return SqlFormat("SELECT * FROM %s", {SqlArg::Fragment(table)});
}
std::string NightTableSql(std::string_view table) {
    // Kept apart from GoodsTableSql because its text ends in a space. Load and AddReads both build
    // it here, so the two stay identical.
    return SqlFormat("SELECT * FROM %s ", {SqlArg::Fragment(table)});
}
std::string EtcSql() {
    return SqlFormat("SELECT Value FROM QEtcExtraCost WHERE CFGCode = %d", {0});
}
std::string LevelSql(int32_t level) {
    return SqlFormat("SELECT * FROM QLevelDiscountCost WHERE QLevel = %d ", {level});
}
constexpr const char* kQuickBaseSql = "SELECT * FROM QBaseCost";
constexpr const char* kQuickNightSql = "SELECT * FROM QNightExtraCost ";
constexpr const char* kCompanyDiscountSql = "SELECT * FROM CompanyDiscountItem ";

bool ReadConfigInt(DBSession& common, int32_t code, int32_t& out) {
    // Each row overwrites value, so with several rows the last one counts and no row gives 0. out
    // is left untouched when the statement fails.
    int32_t value = 0;
    bool ok = EngineQuery::ForEachRow(common, ConfigSql(code), [&](DBRecordSet& rs) {
        value = 0;
        EngineQuery::Int(rs, "Value", value);
    });
    if (ok) {
        out = value;
    }
    return ok;
}

bool ReadConfigNumber(DBSession& common, int32_t code, double& out) {
    double value = 0.0;
    bool ok = EngineQuery::ForEachRow(common, ConfigSql(code), [&](DBRecordSet& rs) {
        value = 0.0;
        EngineQuery::Number(rs, "Value", value);
    });
    if (ok) {
        out = value;
    }
    return ok;
}
} // namespace

std::string DongGroupPrefix(std::string_view dongCode) {
    // The first two characters, or the whole code when it is shorter. "11010" gives "11", and ""
    // gives "".
    return std::string(dongCode.substr(0, 2));
}

// ---- QuickBaseCostTable ----

bool QuickBaseCostTable::Load(DBSession& work) {
    // Clearing first stops a reload from appending to old groups.
    Clear();
    bool ok = EngineQuery::ForEachRow(work, kQuickBaseSql, [&](DBRecordSet& rs) {
        QuickBaseBand b;
        EngineQuery::Int(rs, "SID", b.sid);
        EngineQuery::Text(rs, "DongCode", b.dongCode);
        EngineQuery::Number(rs, "StartDist", b.startDist);
        EngineQuery::Number(rs, "EndDist", b.endDist);
        EngineQuery::Number(rs, "CostDist", b.costDist);
        EngineQuery::Int(rs, "InCityCost", b.inCityCost);
        EngineQuery::Int(rs, "OutCityCost", b.outCityCost);
        Add(std::move(b));
    });
    if (!ok) {
        Clear();
    }
    return ok;
}

void QuickBaseCostTable::Add(QuickBaseBand band) {
    // try_emplace creates a group only for a new code, and m_order records the codes in first-seen
    // order, which the unordered map does not keep.
    auto [it, added] = m_groups.try_emplace(band.dongCode);
    if (added) {
        m_order.push_back(band.dongCode);
    }
    it->second.push_back(std::move(band));
}

void QuickBaseCostTable::Clear() {
    m_order.clear();
    m_groups.clear();
}

const std::vector<QuickBaseBand>* QuickBaseCostTable::GroupFor(std::string_view dongCode) const {
    // The lookup uses the two-character prefix, not the full code: "11010" looks in group "11",
    // then in "0".
    if (auto it = m_groups.find(DongGroupPrefix(dongCode)); it != m_groups.end()) {
        return &it->second;
    }
    if (auto it = m_groups.find("0"); it != m_groups.end()) {
        return &it->second;
    }
    return nullptr;
}

int32_t QuickBaseCostTable::Fare(std::string_view dongCode, double km, int32_t outOfCityKm) const {
    const std::vector<QuickBaseBand>* group = GroupFor(dongCode);
    if (!group) {
        return 0;
    }
    // Written as !(km < limit), so exactly outOfCityKm already counts as out of city. With a limit
    // of 30, km 30 uses outCityCost.
    const bool outOfCity = !(km < outOfCityKm);
    int64_t total = 0;
    // Bands are summed in read order, and a band starting beyond km adds nothing.
    for (const QuickBaseBand& band : *group) {
        const int64_t cost = outOfCity ? band.outCityCost : band.inCityCost;
        const double s = band.startDist;
        const double e = band.endDist;
        const double k = band.costDist;
        if (s > km) {
            continue;
        }
        if (e <= km) { // the band is wholly passed
            // A band wholly passed charges whole costDist units. For s=0, e=5, k=2: trunc(2.5)=2,
            // so 2*cost. A zero unit charges cost once.
            total += k == 0.0 ? cost : Trunc((e - s) / k) * cost;
            continue;
        }
        // Reached only by a band with s <= 0 < e, which charges one cost at distance zero.
        if (km == 0.0) { // the band holding the distance
            total += cost;
            continue;
        }
        // The unit length in tenths of a kilometre: k=0.5 gives 5.
        const int64_t step = Trunc(k * 10.0);
        if (step == 0) {
            // A unit shorter than 0.1 km truncates to step 0 and charges twice the cost instead of
            // dividing.
            total += 2 * cost;
            continue;
        }
        // Tenths of a kilometre from the band's start, in whole steps rounded up.
        const uint32_t span = static_cast<uint32_t>(Trunc(-10.0 * s) - Trunc(-10.0 * km));
        // Example: s=5, km=7.23, k=0.5 gives span -50-(-72)=22 and unit 5. 22/5 is 4 with
        // remainder 2, so 5 units, or 5*cost.
        const uint32_t unit = static_cast<uint32_t>(step);
        total += static_cast<int64_t>(span / unit + (span % unit != 0 ? 1u : 0u)) * cost;
    }
    // The int64 total saturates to the int32 range before it is returned.
    return ClampToInt32(total);
}

// ---- PairBaseCostTable ----

int32_t PairBaseCostTable::Fare(std::string_view fromCode, std::string_view toCode, DBSession* work) {
    const std::string key = PairKey(fromCode, toCode);
    {
        // The lock covers only the cache probe and is released during the database read. Two
        // threads may therefore read the same pair, and the first stored value is kept.
        std::lock_guard lock(m_mutex);
        if (auto it = m_fares.find(key); it != m_fares.end()) {
            return it->second;
        }
    }
    // A null session means cache only: an unknown pair gives 0 and nothing is stored.
    if (!work) {
        return 0;
    }
    LookupSession lookup(*work);
    // When the LookupSession tests false, the pair gives 0 and nothing is stored.
    if (!lookup) {
        return 0;
    }
    int32_t cost = 0;
    bool first = true;
    // The table name is joined into the format text, while both codes go in as numbers through
    // CodeNumber.
    const std::string sql =
        SqlFormat("SELECT Cost FROM " + m_table + " WHERE FromAgentCode = %d AND ToAgentCode = %d ",
                  {CodeNumber(fromCode), CodeNumber(toCode)});
    bool ok = EngineQuery::ForEachRow(lookup.Session(), sql, [&](DBRecordSet& rs) {
        // Only the first row counts. A pair without a row keeps cost 0, and that 0 is cached.
        if (first) {
            EngineQuery::Int(rs, "Cost", cost);
            first = false;
        }
    });
    // A failed read is not cached, so the next call queries again.
    if (!ok) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    // emplace does not overwrite a value that another thread or Set stored meanwhile, and returns
    // whatever is stored.
    return m_fares.emplace(key, cost).first->second;
}

void PairBaseCostTable::Set(std::string_view fromCode, std::string_view toCode, int32_t cost) {
    std::lock_guard lock(m_mutex);
    // Unlike Fare, Set overwrites any cached value.
    m_fares[PairKey(fromCode, toCode)] = cost;
}

void PairBaseCostTable::Clear() {
    std::lock_guard lock(m_mutex);
    m_fares.clear();
}

size_t PairBaseCostTable::CachedPairs() const {
    std::lock_guard lock(m_mutex);
    return m_fares.size();
}

// ---- GoodExtraCostTable ----

bool GoodExtraCostTable::Load(DBSession& work, DBSession& common, std::string_view sizeTable,
                              std::string_view priceTable, int32_t baseCode) {
    *this = GoodExtraCostTable();
    // The table is reset first, and the && chain stops at the first failed read. Settings are read
    // from baseCode+3 down to baseCode; for 230 that is 233→X3, 232→X2, 231→X1, 230→X0, the order
    // AddReads lists.
    bool ok = EngineQuery::ForEachRow(work, GoodsTableSql(sizeTable),
                                      [&](DBRecordSet& rs) {
                                          GoodSizeExtraRow r;
                                          EngineQuery::Int(rs, "SID", r.sid);
                                          EngineQuery::Int(rs, "MinTopLine", r.minTopLine);
                                          EngineQuery::Int(rs, "MaxTopLine", r.maxTopLine);
                                          EngineQuery::Int(rs, "MinSumLine", r.minSumLine);
                                          EngineQuery::Int(rs, "MaxSumLine", r.maxSumLine);
                                          EngineQuery::Int(rs, "MinWeight", r.minWeight);
                                          EngineQuery::Int(rs, "MaxWeight", r.maxWeight);
                                          EngineQuery::Int(rs, "ExtraRate", r.extraRate);
                                          EngineQuery::Int(rs, "ExtraCost", r.extraCost);
                                          sizeRows.push_back(r);
                                      }) &&
              EngineQuery::ForEachRow(work, GoodsTableSql(priceTable),
                                      [&](DBRecordSet& rs) {
                                          GoodPriceExtraRow r;
                                          EngineQuery::Int(rs, "SID", r.sid);
                                          EngineQuery::Int(rs, "MinPrice", r.minPrice);
                                          EngineQuery::Int(rs, "MaxPrice", r.maxPrice);
                                          EngineQuery::Int(rs, "ExtraRate", r.extraRate);
                                          EngineQuery::Int(rs, "ExtraCost", r.extraCost);
                                          priceRows.push_back(r);
                                      }) &&
              ReadConfigInt(common, baseCode + 3, settingX3) &&
              ReadConfigNumber(common, baseCode + 2, settingX2) &&
              ReadConfigInt(common, baseCode + 1, settingX1) && ReadConfigNumber(common, baseCode, settingX0);
    // A failure discards rows read before it, so the table ends empty rather than partial.
    if (!ok) {
        *this = GoodExtraCostTable();
    }
    return ok;
}

// ---- NightExtraCostTable ----

namespace {
// Train and bus rows are read without a dong code, so their dongCode stays "" and they all fall
// into group "".
void ReadNightRow(DBRecordSet& rs, NightExtraRow& r, bool withDong) {
    EngineQuery::Int(rs, "SID", r.sid);
    if (withDong) {
        EngineQuery::Text(rs, "DongCode", r.dongCode);
    }
    EngineQuery::Time(rs, "MinTime", r.minTime);
    EngineQuery::Time(rs, "MaxTime", r.maxTime);
    EngineQuery::Int(rs, "DayType", r.dayType);
    EngineQuery::Number(rs, "ExtraRate", r.extraRate);
    EngineQuery::Int(rs, "ExtraCost", r.extraCost);
}
} // namespace

bool NightExtraCostTable::LoadQuick(DBSession& work) {
    *this = NightExtraCostTable();
    // Quick rows are grouped under their own DongCode.
    bool ok = EngineQuery::ForEachRow(work, kQuickNightSql, [&](DBRecordSet& rs) {
        NightExtraRow r;
        ReadNightRow(rs, r, true);
        Add(std::move(r));
    });
    if (!ok) {
        *this = NightExtraCostTable();
    }
    return ok;
}

bool NightExtraCostTable::LoadLong(DBSession& work, std::string_view table, std::string_view pathTable) {
    *this = NightExtraCostTable();
    bool ok = EngineQuery::ForEachRow(work, NightTableSql(table),
                                      [&](DBRecordSet& rs) {
                                          NightExtraRow r;
                                          ReadNightRow(rs, r, false);
                                          Add(std::move(r));
                                      }) &&
              EngineQuery::ForEachRow(work, NightTableSql(pathTable), [&](DBRecordSet& rs) {
                  std::string from;
                  std::string to;
                  EngineQuery::Code(rs, "FromAgentCode", from);
                  EngineQuery::Code(rs, "ToAgentCode", to);
                  AddPath(from, to);
              });
    if (!ok) {
        *this = NightExtraCostTable();
    }
    return ok;
}

void NightExtraCostTable::Add(NightExtraRow row) {
    // Grouped as in QuickBaseCostTable::Add, with m_order keeping the first-seen order of codes.
    auto [it, added] = m_groups.try_emplace(row.dongCode);
    if (added) {
        m_order.push_back(row.dongCode);
    }
    it->second.push_back(std::move(row));
}

void NightExtraCostTable::AddPath(std::string_view fromCode, std::string_view toCode) {
    // A set, so a duplicate pair is stored once.
    m_paths.insert(PairKey(fromCode, toCode));
}

const NightExtraRow* NightExtraCostTable::Find(std::string_view dongCode, int32_t dayType,
                                               int32_t secondsOfDay) const {
    const std::vector<NightExtraRow>* rows = nullptr;
    // Tries the full code, then the two-character prefix, then "0". The first group that exists is
    // used even if no row in it matches, with no further fallback. For train and bus, "" finds
    // group "" at once.
    for (const std::string& key : {std::string(dongCode), DongGroupPrefix(dongCode), std::string("0")}) {
        if (auto it = m_groups.find(key); it != m_groups.end()) {
            rows = &it->second;
            break;
        }
    }
    // A negative time of day finds nothing.
    if (!rows || secondsOfDay < 0) {
        return nullptr;
    }
    for (const NightExtraRow& r : *rows) {
        // Rows of another day type, or with an invalid MinTime or MaxTime, are skipped.
        if (r.dayType != dayType || r.minTime.GetStatus() != CvOldDateTime::valid ||
            r.maxTime.GetStatus() != CvOldDateTime::valid) {
            continue;
        }
        // The interval is half-open: a time equal to MaxTime falls outside. A row whose MinTime is
        // not earlier than MaxTime never matches.
        if (SecondsOfDay(r.minTime) <= secondsOfDay && secondsOfDay < SecondsOfDay(r.maxTime)) {
            return &r;
        }
    }
    return nullptr;
}

// ---- CompanyDiscountTable ----

bool CompanyDiscountTable::Load(DBSession& common) {
    // Both the rows and the index are cleared, so Find never points into old rows.
    m_rows.clear();
    m_index.clear();
    bool ok = EngineQuery::ForEachRow(common, kCompanyDiscountSql, [&](DBRecordSet& rs) {
        CompanyDiscountRow r;
        EngineQuery::Int(rs, "SID", r.sid);
        EngineQuery::Int(rs, "CompSID", r.compSid);
        EngineQuery::Text(rs, "ProductName", r.productName);
        EngineQuery::Number(rs, "QuickRate", r.quickRate);
        EngineQuery::Int(rs, "QuickCost", r.quickCost);
        EngineQuery::Number(rs, "KTXRate", r.ktxRate);
        EngineQuery::Int(rs, "KTXCost", r.ktxCost);
        EngineQuery::Number(rs, "BUSRate", r.busRate);
        EngineQuery::Int(rs, "BUSCost", r.busCost);
        Add(std::move(r));
    });
    if (!ok) {
        m_rows.clear();
        m_index.clear();
    }
    return ok;
}

void CompanyDiscountTable::Add(CompanyDiscountRow row) {
    // try_emplace keeps the index of a company's first row. Later rows are stored but Find never
    // returns them.
    m_index.try_emplace(row.compSid, m_rows.size());
    m_rows.push_back(std::move(row));
}

const CompanyDiscountRow* CompanyDiscountTable::Find(int32_t compSid) const {
    auto it = m_index.find(compSid);
    // The stored index stays valid because m_rows is only appended to between clears.
    return it == m_index.end() ? nullptr : &m_rows[it->second];
}

// ---- LevelDiscountTable ----

bool LevelDiscountTable::Load(DBSession& work) {
    // All eleven level lists are emptied.
    m_levels = {};
    // One statement per level 0..10, and rows are filed under the loop's level, not their QLevel
    // column.
    for (int32_t level = 0; level <= 10; ++level) {
        bool ok = EngineQuery::ForEachRow(work, LevelSql(level), [&](DBRecordSet& rs) {
            LevelDiscountRow r;
            EngineQuery::Int(rs, "SID", r.sid);
            EngineQuery::Int(rs, "QLevel", r.qLevel);
            EngineQuery::Int(rs, "MinCost", r.minCost);
            EngineQuery::Int(rs, "MaxCost", r.maxCost);
            EngineQuery::Int(rs, "DiscountCost", r.discountCost);
            m_levels[static_cast<size_t>(level)].push_back(r);
        });
        // A failure at any level discards the levels already read.
        if (!ok) {
            m_levels = {};
            return false;
        }
    }
    return true;
}

void LevelDiscountTable::Add(LevelDiscountRow row) {
    // Add files by the row's own qLevel and drops levels outside 0..10.
    if (row.qLevel >= 0 && row.qLevel <= 10) {
        m_levels[static_cast<size_t>(row.qLevel)].push_back(row);
    }
}

const LevelDiscountRow* LevelDiscountTable::Find(int32_t level, int64_t amount) const {
    if (level < 0 || level > 10) {
        return nullptr;
    }
    for (const LevelDiscountRow& r : m_levels[static_cast<size_t>(level)]) {
        // The range is half-open, and the first match in read order wins.
        if (r.minCost <= amount && amount < r.maxCost) {
            return &r;
        }
    }
    return nullptr;
}

// ---- CostTables ----

bool CostTables::Load(DBSession& work, DBSession& common) {
    // The order must match AddReads. The || chain stops at the first failure, and tables already
    // loaded keep their contents.
    if (!trainGoodExtras.Load(work, common, "TGoodExtraCost", "TGoodPriceExtraCost", 230) ||
        !trainNightExtras.LoadLong(work, "TNightExtraCost", "TNightExtraPath") ||
        !busGoodExtras.Load(work, common, "BGoodExtraCost", "BGoodPriceExtraCost", 250) ||
        !busNightExtras.LoadLong(work, "BNightExtraCost", "BNightExtraPath") || !quickBaseBands.Load(work) ||
        !quickGoodExtras.Load(work, common, "QGoodExtraCost", "QGoodPriceExtraCost", 210) ||
        !quickNightExtras.LoadQuick(work)) {
        return false;
    }
    int32_t etc = 0;
    // The last row counts and no row gives 0. etcExtraCost changes only when the read succeeds.
    if (!EngineQuery::ForEachRow(work, EtcSql(), [&](DBRecordSet& rs) {
            etc = 0;
            EngineQuery::Int(rs, "Value", etc);
        })) {
        return false;
    }
    etcExtraCost = etc;
    // Company and level discounts come last, in AddReads's order.
    return companyDiscounts.Load(common) && levelDiscounts.Load(work);
}

// Must stay in step with Load: the same statements in the same order per catalog, so a change to
// one needs the other. Pair fares are absent because they are read on demand.
void CostTables::AddReads(ReadsAhead& reads) {
    // Load's order on each catalog.
    auto goods = [&](std::string_view sizeTable, std::string_view priceTable, int32_t baseCode) {
        reads.work.push_back(GoodsTableSql(sizeTable));
        reads.work.push_back(GoodsTableSql(priceTable));
        // Slots 3 down to 0, matching Load's X3, X2, X1, X0 reads.
        for (int32_t slot = 3; slot >= 0; --slot) {
            reads.common.push_back(ConfigSql(baseCode + slot));
        }
    };
    auto night = [&](std::string_view table, std::string_view pathTable) {
        reads.work.push_back(NightTableSql(table));
        reads.work.push_back(NightTableSql(pathTable));
    };
    goods("TGoodExtraCost", "TGoodPriceExtraCost", 230);
    night("TNightExtraCost", "TNightExtraPath");
    goods("BGoodExtraCost", "BGoodPriceExtraCost", 250);
    night("BNightExtraCost", "BNightExtraPath");
    reads.work.emplace_back(kQuickBaseSql);
    goods("QGoodExtraCost", "QGoodPriceExtraCost", 210);
    reads.work.emplace_back(kQuickNightSql);
    reads.work.push_back(EtcSql());
    reads.common.emplace_back(kCompanyDiscountSql);
    // Eleven statements, one per discount level, as in LevelDiscountTable::Load.
    for (int32_t level = 0; level <= 10; ++level) {
        reads.work.push_back(LevelSql(level));
    }
}
