/*
 * Builds and runs the settlement list's query on the common catalog. Load corrects a copy of the
 * filter's period and reads whether the company's prices include tax. It then runs a SELECT on the
 * V_CMP_CompanyAdjust view, built from fixed templates chosen by direction, and turns each row
 * into an entry whose amounts follow that tax setting; the sums come last. If either read fails,
 * the list is left empty and marked refused.
 */
#include "SettlementStatements.h"

#include "CompanyRecord.h"
#include "DBRecordSet.h"
#include "OpenRows.h"
#include "ReadFailure.h"
#include "SqlIdList.h"
#include "SqlQuote.h"

namespace SettlementStatements {
namespace {

constexpr const char* kSelect = " SELECT * FROM V_CMP_CompanyAdjust WHERE ";
// Half-open: the second bound is the day after the end, so the whole end day counts.
constexpr const char* kPeriod = " ( FirstRsptFromTime >= %s AND FirstRsptFromTime < %s ) ";

// The conditions by direction, in the order of SettlementDirection (sent, received, both).
constexpr const char* kCompany[] = {
    " AND ( FromCompanyID = %d AND IsFromTrustPay = 1 ) ",
    " AND ( ToCompanyID = %d AND IsToTrustPay = 1 ) ",
    " AND ( (FromCompanyID = %d AND IsFromTrustPay = 1 ) OR (ToCompanyID = %d AND IsToTrustPay = 1 ) ) ",
};
constexpr const char* kCompanies[] = {
    " AND ( FromCompanyID IN (%s) AND IsFromTrustPay = 1 ) ",
    " AND ( ToCompanyID IN (%s) AND IsToTrustPay = 1 ) ",
    " AND ( (FromCompanyID IN (%s) AND IsFromTrustPay = 1 ) OR (ToCompanyID IN (%s) AND IsToTrustPay = 1 ) "
    ") ",
};
constexpr const char* kDepartment[] = {
    " AND ( CmpSpecFromDepartId = %d ) ",
    " AND ( CmpSpecToDepartId = %d ) ",
    " AND ( CmpSpecFromDepartId = %d OR CmpSpecToDepartId = %d ) ",
};
constexpr const char* kSection[] = {
    " AND ( CmpSpecFromSectionId = %d ) ",
    " AND ( CmpSpecToSectionId = %d ) ",
    " AND ( CmpSpecFromSectionId = %d OR CmpSpecToSectionId = %d ) ",
};

// A day's first moment as the statement writes it.
std::string DayStart(const CvOldDateTime& day) {
    std::string text(1, '\'');
    text += day.Format("%Y-%m-%d");
    text += " 00:00:00'";
    return text;
}

// Both fills the third template with the id twice; Sent picks the first, and any other direction
// the second.
std::string Condition(const char* const (&templates)[3], SettlementDirection direction, int32_t id) {
    if (direction == SettlementDirection::Both) {
        return SqlFormat(templates[2], {id, id});
    }
    return SqlFormat(templates[direction == SettlementDirection::Sent ? 0 : 1], {id});
}

} // namespace

std::string StatementText(const SettlementFilter& filter) {
    // Times of day are dropped so the bounds fall at midnight.
    const CvOldDateTime start(filter.start.GetYear(), filter.start.GetMonth(), filter.start.GetDay(), 0, 0,
                              0);
    const CvOldDateTime endDay(filter.end.GetYear(), filter.end.GetMonth(), filter.end.GetDay(), 0, 0, 0);
    // With start and end on the same day, the period is that day's 24 hours.
    const CvOldDateTime dayAfter = endDay + CvOldDateTimeSpan(1, 0, 0, 0);
    std::string sql = std::string(kSelect) + SqlFormat(kPeriod, {SqlArg::Fragment(DayStart(start)),
                                                                 SqlArg::Fragment(DayStart(dayAfter))});
    // A single company takes precedence over the group list; department and section then narrow
    // either.
    if (filter.companyId != 0) {
        sql += Condition(kCompany, filter.direction, filter.companyId);
    } else if (filter.groupCompanies.empty()) {
        // No company and no group: the statement then matches no row.
        sql += " AND ( 1 = 0 ) ";
    } else {
        const SqlArg ids = SqlArg::Fragment(SqlIdList(filter.groupCompanies));
        sql += filter.direction == SettlementDirection::Both
                   ? SqlFormat(kCompanies[2], {ids, ids})
                   : SqlFormat(kCompanies[filter.direction == SettlementDirection::Sent ? 0 : 1], {ids});
    }
    // Zero means no department condition; the direction applies as for the company, so Sent
    // matches the from-department.
    if (filter.departmentId != 0) {
        sql += Condition(kDepartment, filter.direction, filter.departmentId);
    }
    if (filter.sectionId != 0) {
        sql += Condition(kSection, filter.direction, filter.sectionId);
    }
    return sql;
}

bool ReadIncludesVat(DBSession& common, int32_t companyId, bool& includeVat) {
    CompanyRecord record;
    const bool ok = CompanyRecord::Read(common, companyId, record);
    // A failed read leaves includeVat false as well as returning false.
    includeVat = ok && record.includeVAT == 1;
    return ok;
}

bool CompanyAdjust(DBSession& common, const SettlementFilter& filter, bool includeVat,
                   std::vector<SettlementEntry>& entries) {
    entries.clear();
    DBRecordSet rs;
    if (!OpenRows(rs, common, StatementText(filter))) {
        return false;
    }
    // A count of 0 or less reserves nothing; rows are still read until EOF.
    if (rs.GetRecordCount() > 0) {
        entries.reserve(static_cast<size_t>(rs.GetRecordCount()));
    }
    while (!rs.IsEOF()) {
        SettlementEntry& entry = entries.emplace_back();
        int32_t cost = 0;
        rs.GetFieldValue("ReceiptID", entry.receiptId);
        rs.GetFieldValue("OrderTime", entry.orderTime);
        rs.GetFieldValue("Invoice", entry.invoice);
        rs.GetFieldValue("FromLocName", entry.fromLocName);
        rs.GetFieldValue("ToLocName", entry.toLocName);
        rs.GetFieldValue("CommentRider", entry.commentRider);
        rs.GetFieldValue("CmpSpecFromDepartName", entry.fromDepartName);
        rs.GetFieldValue("CmpSpecToDepartName", entry.toDepartName);
        rs.GetFieldValue("CmpSpecFromSectionName", entry.fromSectionName);
        rs.GetFieldValue("CmpSpecToSectionName", entry.toSectionName);
        rs.GetFieldValue("OrderTotalCost", cost);
        entry.SetAmounts(cost, includeVat);
        rs.MoveNext();
    }
    return true;
}

bool Load(DBSession& common, SettlementFilter filter, SettlementList& list) {
    list = SettlementList();
    // The filter is taken by value, so the caller's period is not changed.
    filter.CorrectPeriod();
    // The tax setting is read first, since every entry's amounts depend on it; a failed read skips
    // the query.
    if (!ReadIncludesVat(common, filter.companyId, list.includeVat) ||
        !CompanyAdjust(common, filter, list.includeVat, list.entries)) {
        // Drops any entries read before a failure, so a refused list is always empty.
        list = SettlementList();
        list.failure = ReadFailure::kRefused;
        return false;
    }
    list.sums = SettlementSums::Of(list.entries);
    return true;
}

} // namespace SettlementStatements

void SettlementFilter::CorrectPeriod() {
    // The pickers give days; a time of day on either side must not count.
    const auto day = [](const CvOldDateTime& t) {
        // year × 10000 + month × 100 + day orders days as the calendar does and ignores the time.
        return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay();
    };
    if (day(start) > day(end)) {
        // A reversed period becomes the end day alone.
        start = end;
    }
}
