/*
 * Loads the small code tables from a database session and answers two one-off clerk queries. Every
 * loader collects rows through EngineQuery::ForEachRow into a local vector and moves it into the
 * member only after the whole read. On failure the classes differ: GoodCatalog and CarTypeTable
 * end up empty, while ProvinceList and BankCodeTable keep what they held before. ClerkLookup
 * stores nothing and runs one statement per call.
 */
#include "CodeTables.h"

#include "EngineQuery.h"
#include "SqlQuote.h"

bool GoodCatalog::Load(DBSession& work) {
    std::vector<GoodRecord> goods;
    bool ok = EngineQuery::ForEachRow(work, kSql, [&](DBRecordSet& rs) {
        GoodRecord g;
        EngineQuery::Int(rs, "GoodCode", g.goodCode);
        EngineQuery::Text(rs, "GoodName", g.goodName);
        EngineQuery::Int(rs, "GoodType", g.goodType);
        EngineQuery::Text(rs, "ShortCode", g.shortCode);
        goods.push_back(std::move(g));
    });
    // A failed read empties the catalog instead of keeping the previous list, so rows from a
    // half-finished read never show.
    m_goods = ok ? std::move(goods) : std::vector<GoodRecord>{};
    return ok;
}

bool CarTypeTable::Load(DBSession& common) {
    std::vector<CarTypeRecord> types;
    bool ok = EngineQuery::ForEachRow(common, kSql, [&](DBRecordSet& rs) {
        CarTypeRecord t;
        EngineQuery::Int(rs, "CarTypeID", t.carTypeId);
        EngineQuery::Text(rs, "CarTypeName", t.carTypeName);
        types.push_back(std::move(t));
    });
    // Same rule as GoodCatalog: a failed read leaves no vehicle types at all.
    m_types = ok ? std::move(types) : std::vector<CarTypeRecord>{};
    return ok;
}

// Linear scan in read order. With duplicate ids, which Add can create, the first record wins.
std::string CarTypeTable::NameOf(int32_t carTypeId) const {
    for (const CarTypeRecord& t : m_types) {
        if (t.carTypeId == carTypeId) {
            return t.carTypeName;
        }
    }
    return {};
}

ProvinceList::ProvinceList() {
    // The default entry exists from construction, so Provinces() is never empty, even before Load
    // or after a failed one.
    m_provinces.push_back({"< 기본 시,도>", "0"});
}

bool ProvinceList::Load(DBSession& work) {
    std::vector<ProvinceRecord> provinces;
    // The default entry is rebuilt first, so after every successful reload it stays at index 0
    // ahead of the SiDo rows.
    provinces.push_back({"< 기본 시,도>", "0"});
    bool ok = EngineQuery::ForEachRow(work, kSql, [&](DBRecordSet& rs) {
        ProvinceRecord p;
        EngineQuery::Text(rs, "SiDo", p.siDo);
        EngineQuery::Text(rs, "DongCode", p.dongCode);
        provinces.push_back(std::move(p));
    });
    // On failure the previous list, with at least its default entry, is kept unchanged.
    if (ok) {
        m_provinces = std::move(provinces);
    }
    return ok;
}

bool BankCodeTable::Load(DBSession& common) {
    std::vector<BankRecord> banks;
    bool ok =
        EngineQuery::ForEachRow(common, "SELECT * FROM CCM_BankCode Order by BankName", [&](DBRecordSet& rs) {
            BankRecord b;
            EngineQuery::Int(rs, "BankCode", b.bankCode);
            EngineQuery::Text(rs, "BankName", b.bankName);
            banks.push_back(std::move(b));
        });
    if (ok) {
        m_banks = std::move(banks);
        // m_loaded is set only on success, so IsLoaded stays false after a failed read.
        m_loaded = true;
    }
    return ok;
}

std::optional<int32_t> ClerkLookup::ClerkNumber(DBSession& common, int32_t clerkId) {
    int32_t number = 0;
    bool first = true;
    bool ok = EngineQuery::ForEachRow(
        common, SqlFormat("SELECT ClerkNo FROM Clerk WHERE SID = %d ", {clerkId}), [&](DBRecordSet& rs) {
            // Only the first row is read and later rows with the same SID are ignored. No row
            // leaves number at 0, which is still returned as a value.
            if (first) {
                EngineQuery::Int(rs, "ClerkNo", number);
                first = false;
            }
        });
    return ok ? std::optional<int32_t>(number) : std::nullopt;
}

std::optional<std::string> ClerkLookup::ClerkName(DBSession& common, int32_t clerkId) {
    std::string name;
    bool first = true;
    bool ok = EngineQuery::ForEachRow(
        common, SqlFormat("SELECT ClerkName_K FROM Clerk WHERE SID = %d ", {clerkId}), [&](DBRecordSet& rs) {
            // As in ClerkNumber: first row only, and no row gives an empty name rather than
            // nullopt.
            if (first) {
                EngineQuery::Text(rs, "ClerkName_K", name);
                first = false;
            }
        });
    return ok ? std::optional<std::string>(name) : std::nullopt;
}
