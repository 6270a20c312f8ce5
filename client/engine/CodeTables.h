#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DBSession;

// The small code tables of the service, each kept in read order.
// Thread use: filled once (by the loader, or on first use by the thread that needs it); read-only
// afterwards from any thread.

struct GoodRecord {
    int32_t goodCode = 0;
    std::string goodName;
    int32_t goodType = 0;
    std::string shortCode;
};

// Goods: "SELECT * FROM Good Order by GoodType, GoodName" (work catalog).
class GoodCatalog {
public:
    static constexpr const char* kSql = "SELECT * FROM Good Order by GoodType, GoodName";
    bool Load(DBSession& work);
    const std::vector<GoodRecord>& Goods() const { return m_goods; }

private:
    std::vector<GoodRecord> m_goods;
};

struct CarTypeRecord {
    int32_t carTypeId = 0;
    std::string carTypeName;
};

// Vehicle types: "SELECT * FROM TransCarType Order by CarTypeID" (common catalog).
class CarTypeTable {
public:
    static constexpr const char* kSql = "SELECT * FROM TransCarType Order by CarTypeID";
    bool Load(DBSession& common);
    void Add(CarTypeRecord record) { m_types.push_back(std::move(record)); }
    const std::vector<CarTypeRecord>& Types() const { return m_types; }
    // The name of a vehicle type; "" when unknown.
    std::string NameOf(int32_t carTypeId) const;

private:
    std::vector<CarTypeRecord> m_types;
};

struct ProvinceRecord {
    std::string siDo;
    std::string dongCode;
};

// Provinces for the address look-ups: a default entry "< 기본 시,도>" followed by "SELECT * FROM SiDo"
// (work catalog, on a session of its own).
class ProvinceList {
public:
    static constexpr const char* kSql = "SELECT * FROM SiDo";
    ProvinceList();
    bool Load(DBSession& work);
    const std::vector<ProvinceRecord>& Provinces() const { return m_provinces; }

private:
    std::vector<ProvinceRecord> m_provinces;
};

struct BankRecord {
    int32_t bankCode = 0;
    std::string bankName;
};

// Banks for the points pages: "SELECT * FROM CCM_BankCode Order by BankName" (common catalog), loaded when
// first needed.
class BankCodeTable {
public:
    bool Load(DBSession& common);
    bool IsLoaded() const { return m_loaded; }
    const std::vector<BankRecord>& Banks() const { return m_banks; }

private:
    std::vector<BankRecord> m_banks;
    bool m_loaded = false;
};

// Clerk number and name of a clerk id (common catalog, on demand). Nullopt when the statement fails;
// no row gives 0 or "".
class ClerkLookup {
public:
    static std::optional<int32_t> ClerkNumber(DBSession& common, int32_t clerkId);
    static std::optional<std::string> ClerkName(DBSession& common, int32_t clerkId);
};
