#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class DBSession;
class SharedSessions;

// One company as the fare rules and the company windows see it. An unknown company reads as the empty
// record (id 0, IncludeVAT 0).
// Plain value type: any thread.
struct CompanyRecord {
    int32_t cmpId = 0;
    std::string compName;
    std::string description;
    CvOldDateTime registDate;
    int32_t agentType = 0;
    int32_t includeVAT = 0; // 1: prices include tax; a company without a CompanyVAT row reads 0
    int32_t isLaterPay = 0; // settles later, on account

    // Marks companies with contract fares, which have their own fixed quick fares. Companies that settle
    // on account are the service's contract customers, so IsLaterPay is the marker.
    int32_t ContractFareMarker() const { return isLaterPay; }

    // Reads the record of `companyId` on a session the caller has taken. False when the statement fails;
    // no row leaves the empty record and is not a failure.
    static bool Read(DBSession& common, int32_t companyId, CompanyRecord& out);
};

// Company records keyed by the company id text, each read on first use on the shared common-catalog
// session, in one unit of work without a transaction, and kept for the rest of the run. A failed read is
// not kept, so the next look-up tries again.
// Thread use: any thread (the cache is locked; reads take the session's own lock).
class CompanyRecordCache {
public:
    explicit CompanyRecordCache(SharedSessions& sessions) : m_sessions(sessions) {}

    // The record of the company (empty for "0", an unknown id or a failed read).
    CompanyRecord Get(const std::string& companyId);
    void Clear();

private:
    SharedSessions& m_sessions;
    std::mutex m_mutex;
    std::map<std::string, CompanyRecord> m_records;
};
