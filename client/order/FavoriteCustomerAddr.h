#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DBSession;

// One destination a sending customer has used: the receiver, the neighbourhood with its names, the lot,
// the detailed address, coordinates (1/360000 degree), how often and when it was last used.
// Plain value: any thread.
struct FavoriteCustomerAddr {
    int64_t SID = 0;
    std::string DongCode = "0";
    int32_t FromCustID = 0;
    int32_t ToCustID = 0;
    std::string ToCustName;
    std::string DongName;
    std::string SidoName;
    std::string SiguName;
    int32_t Jibun_M = 0;
    int32_t Jibun_S = 0;
    int32_t IsSAN = 0;
    std::string ExtraAddr;
    double LON = 0.0;
    double LAT = 0.0;
    int32_t RefCount = 0;
    CvOldDateTime LastReferencedTime;
};

// The per-customer destination procedures of the common catalog, one function per statement, on a session
// the caller holds. Texts go in by SqlQuote. False when the statement cannot be run; nothing is shown.
// Thread use: the thread that holds the session.
namespace FavoriteCustomerAddrStatements {

// The sending customer's destinations for one receiver, or all of them without one; in the procedure's
// order (most used first).
bool Get(DBSession& common, int32_t fromCustId, std::optional<int32_t> toCustId,
         std::vector<FavoriteCustomerAddr>& rows);
// Adds the destination (names are looked up by the procedure) or counts it up when the sender already
// has it; `sid` gets its key when the procedure returns one.
bool Add(DBSession& common, const FavoriteCustomerAddr& row, int32_t refCount, int64_t* sid = nullptr);
// Rewrites the destination with row.SID: receiver, neighbourhood, lot, detailed address, coordinates.
bool Update(DBSession& common, const FavoriteCustomerAddr& row);
bool Remove(DBSession& common, int64_t sid);

std::string GetStatement(int32_t fromCustId, std::optional<int32_t> toCustId);
std::string AddStatement(const FavoriteCustomerAddr& row, int32_t refCount);
std::string UpdateStatement(const FavoriteCustomerAddr& row);
std::string RemoveStatement(int64_t sid);

} // namespace FavoriteCustomerAddrStatements
