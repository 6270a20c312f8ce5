#pragma once

#include "CvOldDateTime.h"
#include "OrderListEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DBSession;
class SessionFactory;

// The order state list: which orders of a period a customer or a company member sees, the date check that
// comes first, the statement for each mode, and the rules for the texts of its cells and footer.
// Pure functions and plain values: any thread. The reads take the session they are given (the list query
// opens a common-catalog session of its own, so it may run on a worker thread).
namespace OrderListQuery {

// The date check of a query.
enum class DateCheck { Ok, StartAfterEnd, TooLong };
constexpr int kMaxDays = 60;
// Whole days from start to end: the span rounded to the second, then truncated.
int32_t DaysBetween(const CvOldDateTime& start, const CvOldDateTime& end);
DateCheck CheckDates(const CvOldDateTime& start, const CvOldDateTime& end);
// The notice of a failed check: main instruction and content ("" for Ok).
std::string DateCheckInstruction(DateCheck check);
std::string DateCheckContent(DateCheck check);

// The radio buttons of personal mode; the first checked one in this order decides.
enum class PersonalFilter { Sent, Received, Others, All, None };

// What a query asks for. In company mode the three ids limit the rows when not 0 ("all" entries); in
// personal mode the filter and the customer's id do.
struct Criteria {
    CvOldDateTime start;
    CvOldDateTime end; // only the dates count: the whole of both days is asked for
    bool companyMode = false;
    int32_t companyId = 0;
    int32_t departmentId = 0;
    int32_t sectionId = 0;
    // The companies of the member's group (his own company when he has none). With company id 0
    // ("기업전체") only their orders are listed; none listed gives no rows.
    std::vector<int32_t> groupCompanies;
    PersonalFilter filter = PersonalFilter::All;
    int32_t customerId = 0;
};

// The signed-in customer's id as the statement takes it: at most the first 9 characters of the id text
// read as a decimal number, 0 when that gives none.
int32_t CustomerIdOf(std::string_view custIdText);

// The statement for a query.
std::string BuildSql(const Criteria& criteria);

// Runs `sql` on a session the caller has not taken (a unit of work of its own) and appends one entry per
// row to `out`. False when the unit cannot be taken or the statement fails (`out` then keeps what it had).
bool ReadEntries(DBSession& session, const std::string& sql, std::vector<OrderListEntry>& out);
// Opens a session of its own on the common catalog, reads the list and closes it. A session that cannot be
// opened or a failing statement gives false, an empty list and the reason (ReadFailure.h) in `failure`.
bool Query(const SessionFactory& factory, const Criteria& criteria, std::vector<OrderListEntry>& out,
           std::string* failure = nullptr);

// Texts of the cells. A stored name may hold the two characters '\' 'n' as line separators: the pieces
// trimmed, empty ones dropped, joined with line breaks.
std::string MultiLineName(std::string_view name);
// "%Y-%m-%d %02d:%02d"; "" for the zero date.
std::string OrderTimeText(const CvOldDateTime& orderTime);
// The invoice; "" for the placeholder of an order without an invoice.
std::string InvoiceText(std::string_view invoice);

// The page's order: newest order time first, then sender, sender's mobile phone, receiver and receiver's
// mobile phone, each ascending (equal entries keep their order).
void SortAsShown(std::vector<OrderListEntry>& entries);

// The footer: the number of entries and the sum of their total costs.
struct Totals {
    int32_t count = 0;
    int64_t totalCost = 0;
};
Totals TotalsOf(const std::vector<OrderListEntry>& entries);
// "%d 건" and "%d 개".
std::string CountText(int32_t count);
std::string ResultCountText(int32_t count);

// The columns of an export of the list (the shown columns' captions, in grid order) and the fields of one
// entry in that order, as the grid shows them (names on one line, blanks between their pieces).
std::vector<std::string> ExportHeader();
std::vector<std::string> ExportFields(const OrderListEntry& entry);

} // namespace OrderListQuery
