#pragma once

#include "CvOldDateTime.h"
#include "SettlementEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class DBSession;

// Which orders of the company the list holds: those it sent, those it received, or both (the values
// are the page's own codes).
enum class SettlementDirection : int32_t { Sent = 0, Received = 1, Both = 2 };

// What a settlement list is asked for. Department and section ids of 0 add no condition; the period runs from
// the start day's first moment to the end of the end day. Plain value type: any thread.
struct SettlementFilter {
    int32_t companyId = 0;
    int32_t departmentId = 0;
    int32_t sectionId = 0;
    SettlementDirection direction = SettlementDirection::Both;
    // The companies of the member's group (his own company when he has none): with company id 0 only
    // their orders are listed, none listed gives no rows.
    std::vector<int32_t> groupCompanies;
    CvOldDateTime start;
    CvOldDateTime end;

    // A start later than the end becomes the end (a one-day period); nothing is said about it.
    void CorrectPeriod();
};

// A settlement list as read: the entries in the order the database gave them, and their sums.
// Plain value type: any thread.
struct SettlementList {
    std::vector<SettlementEntry> entries;
    SettlementSums sums;
    bool includeVat = false;
    std::string failure; // why it could not be read (ReadFailure.h); "" when it was
};

// The settlement statements on the common catalog. Each runs on a session the caller has taken (a unit of
// work without a transaction), returns false when it cannot be run and shows nothing.
// Thread use: the thread that holds the session.
namespace SettlementStatements {

// The text of the settlement statement for the filter (the period as it stands, not corrected).
std::string StatementText(const SettlementFilter& filter);

// Whether the company's prices include tax (false for a company that cannot be found). False when the
// setting cannot be read: the amounts would then be wrong.
bool ReadIncludesVat(DBSession& common, int32_t companyId, bool& includeVat);

// Every row of the statement as an entry, with the amounts for `includeVat`. On failure `entries` is empty.
bool CompanyAdjust(DBSession& common, const SettlementFilter& filter, bool includeVat,
                   std::vector<SettlementEntry>& entries);

// The list as the page and the export read it: the company's tax rule, then its entries and their sums.
// The period is corrected first. On failure the list is empty with zero sums.
bool Load(DBSession& common, SettlementFilter filter, SettlementList& list);

} // namespace SettlementStatements
