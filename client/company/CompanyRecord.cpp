/*
 * Looks up one company's row, joined with its tax setting, and keeps each record in a cache keyed
 * by the id text. Get parses the id, checks the map under the mutex, then reads outside the lock
 * on the common session. That read either joins the unit the calling thread already holds or opens
 * its own unit without a transaction. Only successful reads are stored.
 */
#include "CompanyRecord.h"

#include "DBRecordSet.h"
#include "OpenRows.h"
#include "SessionFactory.h"
#include "SqlQuote.h"

#include <cstdlib>

namespace {
constexpr const char* kCompanySql =
    "SELECT C.SID AS CMPID, CompName, Description,  RegistDate, AgentType, IncludeVAT, IsLaterPay FROM "
    "Company "
    "AS C LEFT OUTER Join CompanyVAT AS V ON C.SID = V.CompSID WHERE C.SID = %d";

// Company ids are held as text; at most the first 9 characters count, as everywhere else.
int32_t IdNumber(const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.substr(0, 9).c_str(), nullptr, 10));
}
} // namespace

bool CompanyRecord::Read(DBSession& common, int32_t companyId, CompanyRecord& out) {
    // Reset first, so a failed statement or a missing row both leave `out` as the empty record.
    out = CompanyRecord();
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kCompanySql, {companyId}))) {
        return false;
    }
    if (!rs.IsEOF()) {
        rs.GetFieldValue("CMPID", out.cmpId);
        rs.GetFieldValue("CompName", out.compName);
        rs.GetFieldValue("Description", out.description);
        rs.GetFieldValue("RegistDate", out.registDate);
        rs.GetFieldValue("AgentType", out.agentType);
        rs.GetFieldValue("IncludeVAT", out.includeVAT);
        rs.GetFieldValue("IsLaterPay", out.isLaterPay);
    }
    return true;
}

CompanyRecord CompanyRecordCache::Get(const std::string& companyId) {
    const int32_t id = IdNumber(companyId);
    // Empty text, "0" and text that does not start with digits all parse to 0 here, and return the
    // empty record without touching the database or the cache.
    if (id == 0) {
        return {};
    }
    {
        // The lock covers only the look-up, so other threads are not held up while the database is
        // read.
        std::lock_guard lock(m_mutex);
        if (auto it = m_records.find(companyId); it != m_records.end()) {
            return it->second;
        }
    }
    CompanyRecord record;
    DBSession& common = m_sessions.CommonSession();
    bool ok = false;
    if (common.IsOwnedByCurrentThread()) { // inside the caller's own unit of work
        ok = CompanyRecord::Read(common, id, record);
    } else {
        DbUnitOfWork unit(common, false);
        ok = unit && CompanyRecord::Read(common, id, record);
    }
    if (!ok) {
        return {};
    }
    std::lock_guard lock(m_mutex);
    // If another thread stored the same key meanwhile, emplace keeps that entry and returns it.
    // Keys are the text, so "12" and "012" are separate entries for company 12.
    return m_records.emplace(companyId, record).first->second;
}

void CompanyRecordCache::Clear() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}
