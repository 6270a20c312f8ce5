/*
 * Turns the order state page's search into one SQL statement, runs it on a session of its own, and
 * turns each row into the texts of the grid, its footer and a CSV export. A query goes CheckDates
 * first, then BuildSql and Query, which calls ReadEntries. The caller then uses the cell helpers
 * (MultiLineName, OrderTimeText, InvoiceText) per entry and TotalsOf for the footer. ExportFields
 * reuses the same cell helpers, so an export shows what the grid shows.
 */
#include "OrderListQuery.h"

#include "DBRecordSet.h"
#include "DBSession.h"
#include "OpenRows.h"
#include "OrderReceipt.h"
#include "ReadFailure.h"
#include "SessionFactory.h"
#include "SqlIdList.h"
#include "SqlQuote.h"
#include "TrimBlanks.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

namespace OrderListQuery {

// The span keeps the time of day of both values, so an end 60 days and 23 hours after the start
// still counts 60 whole days.
int32_t DaysBetween(const CvOldDateTime& start, const CvOldDateTime& end) {
    return (end - start).GetDays();
}

// The order check comes first, so a reversed range is reported as such and is never measured. With
// a start at midnight, an end 60 days later gives 60, which passes kMaxDays; 61 days gives
// TooLong.
DateCheck CheckDates(const CvOldDateTime& start, const CvOldDateTime& end) {
    if (start > end) {
        return DateCheck::StartAfterEnd;
    }
    if (DaysBetween(start, end) > kMaxDays) {
        return DateCheck::TooLong;
    }
    return DateCheck::Ok;
}

// Ok leaves the switch and returns an empty text, so callers show a notice only after checking the
// result is not Ok.
std::string DateCheckInstruction(DateCheck check) {
    switch (check) {
    case DateCheck::StartAfterEnd:
        return "검색일자 범위 오류";
    case DateCheck::TooLong:
        return "검색일자 제한";
    case DateCheck::Ok:
        break;
    }
    return {};
}

std::string DateCheckContent(DateCheck check) {
    switch (check) {
    case DateCheck::StartAfterEnd:
        return "검색 시작일자는 검색 종료일자보다 이전이어야 합니다.";
    case DateCheck::TooLong:
        // This sentence states the limit in words, so changing kMaxDays also means changing this
        // text.
        return "검색 시작일자와 검색 종료일까지 60일 이내만 검색가능합니다.";
    case DateCheck::Ok:
        break;
    }
    return {};
}

int32_t CustomerIdOf(std::string_view custIdText) {
    return TextToInt(custIdText);
}

namespace {
// '<day> <time>' as the statement writes it (appended piece by piece: GCC 12 warns on "'" + string).
std::string QuotedMoment(const CvOldDateTime& day, std::string_view time) {
    // The quote is built character by character into one string; the day is formatted alone, so
    // the caller adds the time part.
    std::string text(1, '\'');
    text += day.Format("%Y-%m-%d");
    text += time;
    text += '\'';
    return text;
}
} // namespace

// Both bounds cover whole days: the start day from 00:00:00 and the end day through 23:59:59,
// whatever time the pickers hold. Company mode returns early, so the personal filter and customer
// id never reach a company statement, and company ids never reach a personal one.
std::string BuildSql(const Criteria& c) {
    std::string sql = SqlFormat(
        " SELECT * FROM prc3_QuickWork.MINI_GetOrderList  WHERE (ReceiptTime >= %s AND ReceiptTime <= %s) ",
        {SqlArg::Fragment(QuotedMoment(c.start, " 00:00:00")),
         SqlArg::Fragment(QuotedMoment(c.end, " 23:59:59"))});
    if (c.companyMode) {
        // A chosen company wins over the group list, and it matches on either side of the order.
        if (c.companyId != 0) {
            sql += SqlFormat(" AND (FromCompanyID = %d OR ToCompanyID = %d) ", {c.companyId, c.companyId});
        } else if (c.groupCompanies.empty()) {
            // An empty group gets a condition that is always false, so the result is no rows
            // rather than every company's orders.
            sql += " AND (1 = 0) ";
        } else {
            // The same id list is used for both the sender's and the receiver's company, so one
            // formatted text feeds both placeholders.
            const std::string ids = SqlIdList(c.groupCompanies);
            sql += SqlFormat(" AND (FromCompanyID IN (%s) OR ToCompanyID IN (%s)) ",
                             {SqlArg::Fragment(ids), SqlArg::Fragment(ids)});
        }
        // A department or section id of 0 adds no condition, and each one narrows whatever the
        // company condition already allows.
        if (c.departmentId != 0) {
            sql += SqlFormat(" AND (CmpSpecFromDepartId = %d OR CmpSpecToDepartId = %d) ",
                             {c.departmentId, c.departmentId});
        }
        if (c.sectionId != 0) {
            sql += SqlFormat(" AND (CmpSpecFromSectionId = %d OR CmpSpecToSectionId = %d) ",
                             {c.sectionId, c.sectionId});
        }
        return sql;
    }
    const int32_t id = c.customerId;
    switch (c.filter) {
    case PersonalFilter::Sent:
        sql += SqlFormat(" AND (FromCustID = %d) ", {id});
        break;
    case PersonalFilter::Received:
        sql += SqlFormat(" AND (ToCustID = %d) ", {id});
        break;
    case PersonalFilter::Others:
        // "Others" means orders this customer placed in which he is neither the sender nor the
        // receiver.
        sql += SqlFormat(" AND (OrderCustID = %d AND FromCustID <> %d AND ToCustID <> %d) ", {id, id, id});
        break;
    case PersonalFilter::All:
        sql += SqlFormat(" AND ((FromCustID = %d) OR (ToCustID = %d) OR (OrderCustID = %d)) ", {id, id, id});
        break;
    // With no filter only the period limits the rows.
    case PersonalFilter::None:
        break;
    }
    return sql;
}

bool ReadEntries(DBSession& session, const std::string& sql, std::vector<OrderListEntry>& out) {
    // Nothing is read unless the unit of work could be taken. Returning here leaves `out`
    // untouched.
    DbUnitOfWork unit(session, false);
    if (!unit) {
        return false;
    }
    DBRecordSet rs;
    if (!OpenRows(rs, session, sql)) {
        return false;
    }
    // Rows are collected apart from `out` and moved in only at the end, so `out` gains either
    // every row or none.
    std::vector<OrderListEntry> read;
    // The record count is used only as a reserve hint when it is positive.
    if (rs.GetRecordCount() > 0) {
        read.reserve(static_cast<size_t>(rs.GetRecordCount()));
    }
    while (!rs.IsEOF()) {
        OrderListEntry& e = read.emplace_back();
        rs.GetFieldValue("ReceiptID", e.receiptId);
        rs.GetFieldValue("Invoice", e.invoice);
        rs.GetFieldValue("FromCustName", e.fromCustName);
        rs.GetFieldValue("FromMobilePhone", e.fromMobilePhone);
        rs.GetFieldValue("ToCustName", e.toCustName);
        rs.GetFieldValue("ToMobilePhone", e.toMobilePhone);
        rs.GetFieldValue("TotalCost", e.totalCost);
        rs.GetFieldValue("FromLocName", e.fromLocName);
        rs.GetFieldValue("ToLocName", e.toLocName);
        // An order time that cannot be read becomes the zero date, which OrderTimeText shows as an
        // empty cell.
        if (!rs.GetFieldValue("OrderTime", e.orderTime)) {
            e.orderTime = CvOldDateTime();
        }
        rs.MoveNext();
    }
    out.insert(out.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}

bool Query(const SessionFactory& factory, const Criteria& criteria, std::vector<OrderListEntry>& out,
           std::string* failure) {
    // The list is emptied first, so any failure below hands back an empty list.
    out.clear();
    std::unique_ptr<DBSession> session = factory.OpenPrivate(Catalog::KCommon);
    // The statement is built and read only when a session opened. It is closed whether or not the
    // read succeeded.
    const bool ok = session && ReadEntries(*session, BuildSql(criteria), out);
    if (session) {
        session->Close();
    }
    if (!ok && failure != nullptr) {
        *failure = session ? ReadFailure::kRefused : ReadFailure::kNoSession;
    }
    return ok;
}

std::string MultiLineName(std::string_view name) {
    std::string text;
    size_t from = 0;
    // The condition lets the loop run once with an empty tail, so a trailing separator yields an
    // empty piece that is dropped. For example, "Kim \nLee\n" (written with a literal backslash-n)
    // gives "Kim", then a newline, then "Lee".
    while (from <= name.size()) {
        size_t at = name.find("\\n", from);
        const size_t end = at == std::string_view::npos ? name.size() : at;
        const std::string piece = TrimBlanks(name.substr(from, end - from));
        if (!piece.empty()) {
            if (!text.empty()) {
                text += '\n';
            }
            text += piece;
        }
        if (at == std::string_view::npos) {
            break;
        }
        // The skip is two characters because the separator is the backslash plus 'n'.
        from = at + 2;
    }
    return text;
}

std::string OrderTimeText(const CvOldDateTime& orderTime) {
    // The zero date and invalid values both give "", so missing times sort and show as blanks.
    if (orderTime == CvOldDateTime() || orderTime.GetStatus() != CvOldDateTime::valid) {
        return {};
    }
    // "HH:MM" needs six bytes with its terminator, which fits the buffer.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", orderTime.GetHour(), orderTime.GetMinute());
    return orderTime.Format("%Y-%m-%d") + " " + clock;
}

std::string InvoiceText(std::string_view invoice) {
    return invoice == kNoInvoice ? std::string() : std::string(invoice);
}

void SortAsShown(std::vector<OrderListEntry>& entries) {
    // The comparison uses the shown text, which sorts newest first because year-month-day text
    // orders like time. Blank times sort last, and orders in the same minute fall through to the
    // name and phone keys.
    std::stable_sort(entries.begin(), entries.end(), [](const OrderListEntry& a, const OrderListEntry& b) {
        const std::string at = OrderTimeText(a.orderTime);
        const std::string bt = OrderTimeText(b.orderTime);
        if (at != bt) {
            return at > bt;
        }
        // The senders' and receivers' names and phones are compared as stored, before the display
        // clean-up.
        return std::tie(a.fromCustName, a.fromMobilePhone, a.toCustName, a.toMobilePhone) <
               std::tie(b.fromCustName, b.fromMobilePhone, b.toCustName, b.toMobilePhone);
    });
}

Totals TotalsOf(const std::vector<OrderListEntry>& entries) {
    Totals totals;
    totals.count = static_cast<int32_t>(entries.size());
    for (const OrderListEntry& e : entries) {
        // The sum is 64-bit, so many large fares add up without narrowing to the 32-bit count
        // type.
        totals.totalCost += e.totalCost;
    }
    return totals;
}

std::string CountText(int32_t count) {
    return std::to_string(count) + " 건";
}

std::string ResultCountText(int32_t count) {
    return std::to_string(count) + " 개";
}

std::vector<std::string> ExportHeader() {
    return {"주문시각", "송장", "보낸고객", "받는고객", "출발지", "도착지", "총요금"};
}

namespace {

// Uses the grid's cleaned pieces but joins them with blanks, so one CSV field holds no line
// breaks.
std::string OneLine(std::string_view name) {
    std::string text = MultiLineName(name);
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

// The fields follow ExportHeader's seven captions in the same order, so a column added to one
// needs the same place in the other.
std::vector<std::string> ExportFields(const OrderListEntry& e) {
    return {OrderTimeText(e.orderTime), InvoiceText(e.invoice), OneLine(e.fromCustName),
            OneLine(e.toCustName),      e.fromLocName,          e.toLocName,
            std::to_string(e.totalCost)};
}

} // namespace OrderListQuery
