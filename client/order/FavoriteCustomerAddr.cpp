/*
 * Builds and runs the per-customer destination procedures on a session the caller already holds.
 * Each statement function fills one template through SqlFormat, and each runner executes the
 * matching statement. Get gathers the returned rows separately and hands them over only when the
 * whole statement ran. Add reads the new key from the first returned row when a pointer is given.
 * Update and Remove only open their statement and report whether that worked.
 */
#include "FavoriteCustomerAddr.h"

#include "DBRecordSet.h"
#include "EngineQuery.h"
#include "SqlQuote.h"

namespace FavoriteCustomerAddrStatements {
namespace {

// With a receiver the procedure is asked for that one pair; without one the second argument is
// NULL, for all of the sender's destinations.
constexpr const char* kGetOne = "EXEC GetFavoriteCustomerAddr %d, %d";
constexpr const char* kGetAll = "EXEC GetFavoriteCustomerAddr %d, NULL";
// Add takes sender, receiver and reference count before the address; Update takes the 64-bit SID
// (%I64d) in place of the sender and has no count.
constexpr const char* kAdd = "EXEC AddFavoriteCustomerAddr %d, %d, %d, %s, %d, %d, %d, %s, %f, %f";
constexpr const char* kUpdate = "EXEC UpdateFavoriteCustomerAddr %I64d, %d, %s, %d, %d, %d, %s, %f, %f";
constexpr const char* kRemove = "EXEC RemoveFavoriteCustomerAddr %I64d";

} // namespace

std::string GetStatement(int32_t fromCustId, std::optional<int32_t> toCustId) {
    return toCustId ? SqlFormat(kGetOne, {fromCustId, *toCustId}) : SqlFormat(kGetAll, {fromCustId});
}

std::string AddStatement(const FavoriteCustomerAddr& r, int32_t refCount) {
    return SqlFormat(kAdd, {r.FromCustID, r.ToCustID, refCount, r.DongCode, r.Jibun_M, r.Jibun_S, r.IsSAN,
                            r.ExtraAddr, r.LON, r.LAT});
}

std::string UpdateStatement(const FavoriteCustomerAddr& r) {
    return SqlFormat(
        kUpdate, {r.SID, r.ToCustID, r.DongCode, r.Jibun_M, r.Jibun_S, r.IsSAN, r.ExtraAddr, r.LON, r.LAT});
}

std::string RemoveStatement(int64_t sid) {
    return SqlFormat(kRemove, {sid});
}

bool Get(DBSession& common, int32_t fromCustId, std::optional<int32_t> toCustId,
         std::vector<FavoriteCustomerAddr>& rows) {
    // rows is emptied first and filled only on success, so a failure leaves it empty, never
    // partial.
    rows.clear();
    std::vector<FavoriteCustomerAddr> found;
    const bool ok = EngineQuery::ForEachRow(common, GetStatement(fromCustId, toCustId), [&](DBRecordSet& rs) {
        FavoriteCustomerAddr r;
        rs.GetFieldValue("SID", r.SID);
        rs.GetFieldValue("DongCode", r.DongCode);
        rs.GetFieldValue("FromCustID", r.FromCustID);
        rs.GetFieldValue("ToCustID", r.ToCustID);
        rs.GetFieldValue("ToCustName", r.ToCustName);
        rs.GetFieldValue("DongName", r.DongName);
        rs.GetFieldValue("SidoName", r.SidoName);
        rs.GetFieldValue("SiguName", r.SiguName);
        rs.GetFieldValue("Jibun_M", r.Jibun_M);
        rs.GetFieldValue("Jibun_S", r.Jibun_S);
        rs.GetFieldValue("IsSAN", r.IsSAN);
        rs.GetFieldValue("ExtraAddr", r.ExtraAddr);
        EngineQuery::Number(rs, "LON", r.LON);
        EngineQuery::Number(rs, "LAT", r.LAT);
        rs.GetFieldValue("RefCount", r.RefCount);
        rs.GetFieldValue("LastReferencedTime", r.LastReferencedTime);
        found.push_back(std::move(r));
    });
    if (ok) {
        rows = std::move(found);
    }
    return ok;
}

bool Add(DBSession& common, const FavoriteCustomerAddr& row, int32_t refCount, int64_t* sid) {
    // Only the first row's SID is read. If no row comes back, *sid keeps whatever value it had, so
    // a caller must preset it to tell whether a key arrived.
    bool first = true;
    return EngineQuery::ForEachRow(common, AddStatement(row, refCount), [&](DBRecordSet& rs) {
        if (first && sid) {
            rs.GetFieldValue("SID", *sid);
        }
        first = false;
    });
}

bool Update(DBSession& common, const FavoriteCustomerAddr& row) {
    DBRecordSet rs;
    return rs.Open(&common, UpdateStatement(row));
}

bool Remove(DBSession& common, int64_t sid) {
    DBRecordSet rs;
    return rs.Open(&common, RemoveStatement(sid));
}

} // namespace FavoriteCustomerAddrStatements
