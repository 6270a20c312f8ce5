/*
 * Saves, loads and rewrites delivery orders across the receipt tables, with live orders on the
 * work session and finished ones in the history tables on the common session. A new order takes an
 * invoice number first, built from the two parties' region codes, the first leg's start day and a
 * sequence drawn in its own committed unit; its main row is then inserted and its key read back by
 * invoice and stamp. The cash, per-leg and package rows follow as probe-then-insert-or-update
 * upserts, sent in batches. Loading looks for the live row first and falls back to history,
 * reading every table into a fresh record so a failure leaves the caller's copy untouched. Region
 * codes are cached per district in m_regionCodes, and m_lastFailure holds the reason for the last
 * failed invoice or save.
 */
#include "ReceiptStore.h"

#include "AgentDirectory.h"
#include "DBRecordSet.h"
#include "DBSession.h"
#include "DongLookup.h"
#include "FareHistoryWriter.h"
#include "IFClock.h"
#include "IFRiderNotifier.h"
#include "OpenRows.h"
#include "ReceiptSql.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

// Runs one statement whose rows are not needed.
bool Run(DBSession& session, const std::string& sql) {
    // The record set is closed when it goes out of scope, so only the success of Open is reported.
    DBRecordSet rs;
    return rs.Open(&session, sql);
}

// A NULL or unreadable column leaves the value at 0, so callers cannot tell a missing value from a
// stored zero.
int32_t Int(DBRecordSet& rs, std::string_view column) {
    int32_t value = 0;
    rs.GetFieldValue(column, value);
    return value;
}

// The column is first read as 64-bit and, if that fails, as 32-bit. A value that reads neither way
// comes back as 0.
int64_t Int64(DBRecordSet& rs, std::string_view column) {
    int64_t value = 0;
    if (!rs.GetFieldValue(column, value)) {
        value = Int(rs, column);
    }
    return value;
}

double Double(DBRecordSet& rs, std::string_view column) {
    double value = 0.0;
    rs.GetFieldValue(column, value);
    return value;
}

std::string Text(DBRecordSet& rs, std::string_view column) {
    std::string value;
    rs.GetFieldValue(column, value);
    return value;
}

// An unreadable column becomes "0", which the rest of the code treats as "none" (for example a
// payer custId of "0" gives no fare history).
std::string IntText(DBRecordSet& rs, std::string_view column) {
    return std::to_string(Int(rs, column));
}

// A NULL time column reads as an unset time.
CvOldDateTime Time(DBRecordSet& rs, std::string_view column) {
    CvOldDateTime value;
    return rs.GetFieldValue(column, value) ? value : NoTime();
}

// A text made only of blanks, or an empty text, gives an empty string.
std::string Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Per-leg rows of a stored order, gathered before the route is rebuilt from them.
struct LegRows {
    PathPoint from;
    PathPoint to;
    // leg takes the times, costs and distance that are later moved into the rebuilt route; data
    // becomes the order's matching entry in legs.
    PathLeg leg;
    OrderLeg data;
};

} // namespace

ReceiptStore::ReceiptStore(DBSession& work, DBSession& common, const IFClock& clock,
                           const AgentDirectory& agents, FareHistoryWriter* fareHistory,
                           IFRiderNotifier& riders)
    : m_work(work), m_common(common), m_clock(clock), m_agents(agents), m_fareHistory(fareHistory),
      m_riders(riders) {}

CvOldDateTime ReceiptStore::Stamp() const {
    // Whole seconds: the stamp is written as text to the second and the new row is found again by it.
    CvOldDateTime now = m_clock.Now();
    // An invalid time is returned as it is, so the callers' IsTimeSet check rejects it and nothing
    // is written.
    if (now.GetStatus() != CvOldDateTime::valid) {
        return now;
    }
    return CvOldDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(),
                         now.GetSecond());
}

// ---------------------------------------------------------------------------------------------- invoices

std::string ReceiptStore::NormalizeInvoice(std::string_view text) {
    // Dashes are dropped and blanks trimmed, then the text is cut or zero-padded to 12 characters
    // and split 3-3-6. For example, "ABCDEF050042" becomes "ABC-DEF-050042", and "ABC-DEF-0500"
    // becomes "ABC-DEF-050000".
    std::string digits;
    for (char c : text) {
        if (c != '-') {
            digits.push_back(c);
        }
    }
    digits = Trim(digits);
    // resize both pads short text with '0' and truncates text longer than 12 characters.
    digits.resize(12, '0');
    return digits.substr(0, 3) + "-" + digits.substr(3, 3) + "-" + digits.substr(6);
}

bool ReceiptStore::AllocateInvoiceSequence(DBSession& session, std::string_view fromCode,
                                           std::string_view toCode, const CvOldDateTime& date,
                                           int32_t& seqNo) {
    // Both codes must be exactly three characters, or the invoice prefix would not be six
    // characters. On any failure seqNo stays 0.
    seqNo = 0;
    if (fromCode.size() != 3 || toCode.size() != 3) {
        return false;
    }
    DBRecordSet rs;
    if (!OpenRows(rs, session, ReceiptSql::CreateNewInvoice(date, fromCode, toCode))) {
        return false;
    }
    // A result with no row still counts as success with seqNo 0, and MakeInvoiceNumber turns that
    // into a failure.
    if (!rs.IsEOF()) {
        seqNo = Int(rs, "SeqNo");
    }
    return true;
}

std::string ReceiptStore::ReadRegionCode(const std::string& dongCode) {
    // The cache key is the district part of the neighbourhood code, so every neighbourhood of one
    // district shares one look-up. A failed or empty look-up is not cached and is tried again on
    // the next call.
    const std::string district = DongRecord::DistrictCode(Trim(dongCode));
    if (auto known = m_regionCodes.find(district); known != m_regionCodes.end()) {
        return known->second;
    }
    std::string code = DongLookup::GetRegionCode(m_work, Trim(dongCode)).value_or("");
    if (!code.empty()) { // a district's code does not change: it is read once
        m_regionCodes.emplace(district, code);
    }
    return code;
}

std::string ReceiptStore::RegionCodeOf(const std::string& dongCode) {
    if (auto known = m_regionCodes.find(DongRecord::DistrictCode(Trim(dongCode)));
        known != m_regionCodes.end()) {
        return known->second;
    }
    // The cache is checked first so that a known district needs no unit on the work session. If no
    // unit can be taken, the result is an empty code.
    DbUnitOfWork unit(m_work, false);
    return unit ? ReadRegionCode(dongCode) : std::string();
}

std::map<std::string, std::string> ReceiptStore::ReadRegionCodes(const OrderReceipt& order) {
    // Both parties' districts in one unit, sent together.
    std::vector<std::string> dongs;
    std::vector<std::string> statements;
    for (const OrderParty* party : {&order.sender, &order.receiver}) {
        // Only parties that are not centre ends and have a neighbourhood need a region look-up.
        // Centre ends take the agent's short code in PartyCode instead.
        if (!(party->centreCode != "0" && party->isCentreEnd != 0) && party->dongCode != "0") {
            std::string statement =
                DongLookup::RegionCodeStatement(DongRecord::DistrictCode(Trim(party->dongCode)));
            // A district that is already cached is skipped, and so is a second party whose
            // statement repeats the first. When both parties share a district, at most one look-up
            // remains and no batch is sent.
            if (!m_regionCodes.count(DongRecord::DistrictCode(Trim(party->dongCode))) &&
                std::find(statements.begin(), statements.end(), statement) == statements.end()) {
                statements.push_back(std::move(statement));
                dongs.push_back(party->dongCode);
            }
        }
    }
    std::map<std::string, std::string> read; // district -> code, "" when it could not be read
    // With fewer than two look-ups the map stays empty, so PartyCode falls through to RegionCodeOf
    // for each party.
    if (dongs.size() < 2) {
        return read; // one look-up needs no batch
    }
    DbUnitOfWork unit(m_work, false);
    if (!unit) {
        return read;
    }
    m_work.Prefetch(statements);
    for (const std::string& dong : dongs) {
        // Failed look-ups are stored as "" as well, so PartyCode returns the empty code instead of
        // asking again.
        read[DongRecord::DistrictCode(Trim(dong))] = ReadRegionCode(dong);
    }
    return read;
}

std::string ReceiptStore::PartyCode(const OrderParty& party, const std::map<std::string, std::string>& read) {
    // A party at a centre end is coded by the centre's agent record. An unknown centre gives an
    // empty code, and MakeInvoiceNumber fails on it.
    if (party.centreCode != "0" && party.isCentreEnd != 0) {
        const AgentRecord* centre = m_agents.Find(party.centreCode);
        return centre ? centre->shortCode : std::string();
    }
    // What was just asked for counts, also when it failed: it is not asked again.
    if (auto got = read.find(DongRecord::DistrictCode(Trim(party.dongCode))); got != read.end()) {
        return got->second;
    }
    return RegionCodeOf(party.dongCode);
}

std::string ReceiptStore::MakeInvoiceNumber(const OrderReceipt& order) {
    m_lastFailure.clear();
    // Any failure returns kNoInvoice with m_lastFailure set, except a unit that cannot be taken,
    // which leaves m_lastFailure empty.
    if (order.sender.dongCode == "0" || order.receiver.dongCode == "0") {
        m_lastFailure = "the sender or the receiver has no neighbourhood";
        return kNoInvoice;
    }
    const std::map<std::string, std::string> read = ReadRegionCodes(order);
    std::string fromCode = PartyCode(order.sender, read);
    if (fromCode.empty()) {
        m_lastFailure = "the sender's region has no code";
        return kNoInvoice;
    }
    std::string toCode = PartyCode(order.receiver, read);
    if (toCode.empty()) {
        m_lastFailure = "the receiver's region has no code";
        return kNoInvoice;
    }
    // The day part of the invoice comes from the first leg's start time, so a route needs at least
    // two points and a set start time.
    const PathLeg* first = order.route.PointCount() >= 2 ? order.route.Leg(0, 1) : nullptr;
    if (!first || !IsTimeSet(first->rsptFromTime)) {
        m_lastFailure = "the route has no first leg with a start time";
        return kNoInvoice;
    }
    const CvOldDateTime& start = first->rsptFromTime;

    int32_t seqNo = 0;
    {
        // The sequence is drawn and committed in its own unit before the order is written. A later
        // failed save therefore leaves that sequence number used.
        DbUnitOfWork unit(m_work, true);
        if (!unit) {
            return kNoInvoice;
        }
        bool ok = AllocateInvoiceSequence(m_work, fromCode, toCode, start, seqNo);
        if (!ok) {
            unit.Rollback();
            m_lastFailure = "the invoice sequence could not be allocated";
            return kNoInvoice;
        }
        if (!unit.Commit()) {
            m_lastFailure = "the invoice sequence could not be committed";
            return kNoInvoice;
        }
    }
    if (seqNo == 0) {
        m_lastFailure = "the database gave no invoice sequence";
        return kNoInvoice;
    }
    // The invoice holds four digits of sequence: a 10,000th number would repeat an earlier invoice.
    if (seqNo > kLastInvoiceSequence) {
        m_lastFailure = "the invoice numbers of " + fromCode + "-" + toCode + " for day " +
                        std::to_string(start.GetDay()) + " are used up (" +
                        std::to_string(kLastInvoiceSequence) + " orders)";
        return kNoInvoice;
    }
    char number[32];
    // The day in two digits, then the sequence in four. Day 5 with sequence 42 gives "050042", and
    // with codes "ABC" and "DEF" the invoice becomes "ABC-DEF-050042".
    std::snprintf(number, sizeof number, "%02d%04d", start.GetDay(), seqNo);
    return NormalizeInvoice(fromCode + toCode + number);
}

// ------------------------------------------------------------------------------------------------ saving

bool ReceiptStore::UpsertRow(DBSession& session, const std::string& probe, const SqlBuilder& update,
                             const SqlBuilder& insert) {
    // The probe's rows are closed before the write runs on the same session. Only the chosen
    // builder is called, so the other statement is never built.
    DBRecordSet rs;
    if (!OpenRows(rs, session, probe)) {
        return false;
    }
    bool exists = !rs.IsEOF();
    rs.Close();
    return Run(session, exists ? update() : insert());
}

bool ReceiptStore::UpsertRows(DBSession& session, const std::vector<Upsert>& rows) {
    // Every probe first, then every write, each set sent at once: the probes read distinct rows that no
    // write of the set touches.
    std::vector<std::string> probes;
    for (const Upsert& row : rows) {
        probes.push_back(row.probe);
    }
    // Each probe is then opened in the same order it was prefetched, and its answer decides
    // whether that row gets its insert or its update statement.
    session.Prefetch(probes);
    std::vector<std::string> writes;
    for (const Upsert& row : rows) {
        DBRecordSet rs;
        if (!OpenRows(rs, session, row.probe)) {
            return false;
        }
        writes.push_back(rs.IsEOF() ? row.insert() : row.update());
    }
    // If any write fails, the remaining writes are not run and the caller rolls back the whole
    // unit.
    session.Prefetch(writes);
    for (const std::string& write : writes) {
        if (!Run(session, write)) {
            return false;
        }
    }
    return true;
}

bool ReceiptStore::WriteNewOrder(const OrderReceipt& order, const CvOldDateTime& stamp, int64_t& receiptId) {
    namespace Sql = ReceiptSql;
    receiptId = 0;
    // The main row and the look-up of its key travel together (with the transaction's BEGIN).
    m_work.Prefetch({Sql::InsertMain(order, stamp), Sql::SelectNewReceiptId(order.invoice, stamp)});
    // InsertMain and SelectNewReceiptId depend only on order and stamp, so building them again
    // gives the same text as the prefetched pair.
    if (!Run(m_work, Sql::InsertMain(order, stamp))) {
        return false;
    }
    {
        DBRecordSet rs;
        if (!OpenRows(rs, m_work, Sql::SelectNewReceiptId(order.invoice, stamp))) {
            return false;
        }
        // Another order with the same invoice and stamp would make the key ambiguous; writing the other
        // rows under the wrong key would corrupt that order, so the save fails instead.
        if (rs.IsEOF() || rs.GetRecordCount() != 1) {
            return false;
        }
        // A key of 0 counts as no key, and the save fails below.
        receiptId = Int64(rs, "ReceiptID");
    }
    if (receiptId == 0) {
        return false;
    }
    const int64_t id = receiptId;
    // The builders capture order, stamp and id by reference, which stays valid because UpsertRows
    // runs before this function returns. Row order is main cash, each table's legs 1..n, then
    // package: two legs give 1 + 2 + 2 + 2 + 1 = 8 upserts.
    std::vector<Upsert> rows;
    rows.push_back({Sql::ProbeMainCash(id), [&] { return Sql::UpdateMainCash(order, id, stamp); },
                    [&] { return Sql::InsertMainCash(order, id, stamp); }});
    const int32_t n = order.LegCount();
    for (int32_t k = 1; k <= n; ++k) {
        rows.push_back({Sql::ProbeLeg("ReceiptDetail", id, k),
                        [&, k] { return Sql::UpdateDetail(order, id, k, stamp); },
                        [&, k] { return Sql::InsertDetail(order, id, k, stamp); }});
    }
    for (int32_t k = 1; k <= n; ++k) {
        rows.push_back({Sql::ProbeLeg("ReceiptDetailCash", id, k),
                        [&, k] { return Sql::UpdateDetailCash(order, id, k, stamp); },
                        [&, k] { return Sql::InsertDetailCash(order, id, k, stamp); }});
    }
    for (int32_t k = 1; k <= n; ++k) {
        rows.push_back({Sql::ProbeLeg("ReceiptDispatch", id, k),
                        [&, k] { return Sql::UpdateDispatch(order, id, k, stamp); },
                        [&, k] { return Sql::InsertDispatch(order, id, k, stamp); }});
    }
    rows.push_back({Sql::ProbePackage(id), [&] { return Sql::UpdatePackage(order, id, stamp); },
                    [&] { return Sql::InsertPackage(order, id, stamp); }});
    return UpsertRows(m_work, rows);
}

bool ReceiptStore::SaveNewOrder(OrderReceipt& order) {
    m_lastFailure.clear();
    // A record with a receipt key is saved already; repeating the save would insert a second order
    // under a new invoice.
    if (order.receiptId != 0) {
        m_lastFailure = "the order is stored already";
        return false;
    }
    const CvOldDateTime stamp = Stamp();
    if (!IsTimeSet(stamp)) {
        m_lastFailure = "the current time is not known";
        return false;
    }
    // MakeInvoiceNumber has already set m_lastFailure whenever it gives up with a reason.
    std::string invoice = MakeInvoiceNumber(order);
    if (invoice == kNoInvoice) {
        return false;
    }
    // The statements read the invoice from the record; a failed save gives the record back unchanged.
    std::string previousInvoice = std::exchange(order.invoice, invoice);
    int64_t receiptId = 0;
    bool saved = false;
    {
        DbUnitOfWork unit(m_work, true);
        if (!unit) {
            m_lastFailure = "the work session could not be taken";
        } else if (!WriteNewOrder(order, stamp, receiptId)) {
            unit.Rollback();
            m_lastFailure = "a row of the order could not be written";
        } else if (!(saved = unit.Commit())) {
            m_lastFailure = "the order's transaction could not be committed";
        }
    }
    // On every failure path the record keeps its receipt key of 0, so the same record can be saved
    // again, which draws a new invoice.
    if (!saved) {
        order.invoice = std::move(previousInvoice);
        return false;
    }
    // These fields mirror what the inserted row holds: the order's own time and clerk also count
    // as its last modification.
    order.receiptId = receiptId;
    order.historyId = 0;
    order.orderTime = stamp;
    order.lastModifiedTime = stamp;
    order.lastModifiedClerkId = order.orderClerkId;
    order.lastModifiedClerkNo = order.orderClerkNo;
    order.lastModifiedClerkName = order.orderClerkName;

    // The payer's quick-leg fares become his fare history; the save stands whatever these writes do.
    int32_t payer = TextToInt(order.Payer().custId);
    // TextToInt of a "0" or non-numeric custId gives 0, and such a payer gets no fare history.
    // Without a fareHistory writer nothing is submitted.
    if (m_fareHistory && payer != 0) {
        m_fareHistory->SubmitRoute(payer, order.route);
    }
    return true;
}

// ----------------------------------------------------------------------------------------------- loading

bool ReceiptStore::ReadOrder(DBSession& session, bool history, OrderReceipt& o) {
    namespace Sql = ReceiptSql;
    // Only the main row is required. Missing cash or package rows leave those parts as they were
    // in o, and legs without a detail row are dropped.
    const int64_t id = o.receiptId;
    {
        DBRecordSet rs;
        // An order that vanished between finding and reading it (moved to history meanwhile) is not loaded.
        if (!OpenRows(rs, session, Sql::ReadMain(history, id)) || rs.IsEOF()) {
            return false;
        }
        // Columns are read in the table's order, which keeps the look-up by name short.
        OrderParty& f = o.sender;
        OrderParty& t = o.receiver;
        o.invoice = Text(rs, "Invoice");
        // A non-zero IsFromPayBasis means the sender pays (side 0); anything else makes the
        // receiver the payer (side 1).
        o.payerSide = Int(rs, "IsFromPayBasis") != 0 ? 0 : 1;
        o.isReceiptMini = Int(rs, "IsReceiptMini");
        f.custId = IntText(rs, "FromCustID");
        t.custId = IntText(rs, "ToCustID");
        f.name = Text(rs, "FromCustName");
        t.name = Text(rs, "ToCustName");
        o.settleCustName = Text(rs, "SettleCustName");
        f.extraAddr = Text(rs, "FromExtraAddr");
        f.jibunMain = IntText(rs, "FromJibun_M");
        f.jibunSub = IntText(rs, "FromJibun_S");
        f.san = Int(rs, "FromSAN");
        t.extraAddr = Text(rs, "ToExtraAddr");
        t.jibunMain = IntText(rs, "ToJibun_M");
        t.jibunSub = IntText(rs, "ToJibun_S");
        t.san = Int(rs, "ToSAN");
        f.publicPhone = Text(rs, "FromPublicPhone");
        f.mobilePhone = Text(rs, "FromMobilePhone");
        t.publicPhone = Text(rs, "ToPublicPhone");
        t.mobilePhone = Text(rs, "ToMobilePhone");
        o.settlePhone = Text(rs, "SettlePhone");
        f.companyId = IntText(rs, "FromCompanyID");
        t.companyId = IntText(rs, "ToCompanyID");
        f.companyName = Text(rs, "FromCompanyName");
        t.companyName = Text(rs, "ToCompanyName");
        f.departId = Int(rs, "CmpSpecFromDepartId");
        f.departName = Text(rs, "CmpSpecFromDepartName");
        f.sectionId = Int(rs, "CmpSpecFromSectionId");
        f.sectionName = Text(rs, "CmpSpecFromSectionName");
        t.departId = Int(rs, "CmpSpecToDepartId");
        t.departName = Text(rs, "CmpSpecToDepartName");
        t.sectionId = Int(rs, "CmpSpecToSectionId");
        t.sectionName = Text(rs, "CmpSpecToSectionName");
        o.orderTime = Time(rs, "OrderTime");
        o.orderClerkId = IntText(rs, "OrderClerkID");
        o.orderClerkNo = IntText(rs, "OrderClerkNo");
        o.orderClerkName = Text(rs, "OrderClerkName");
        o.lastModifiedTime = Time(rs, "LastModifiedTime");
        o.lastModifiedClerkId = IntText(rs, "LastModifiedClerkID");
        o.lastModifiedClerkNo = IntText(rs, "LastModifiedClerkNo");
        o.lastModifiedClerkName = Text(rs, "LastModifiedClerkName");
        o.commentRider = Text(rs, "CommentRider");
        o.commentAgent = Text(rs, "CommentAgent");
        o.includeBoxGrpId = Int64(rs, "IncludeBoxGrpID");
        o.miniReceiptCustId = IntText(rs, "MiniReceiptCustID");
        o.reservationPickupTime = Time(rs, "ReservationPickupTime");
        o.reservationPickdownTime = Time(rs, "ReservationPickdownTime");
        o.isCancel = Int(rs, "IsCancel");
        o.isAccident = Int(rs, "IsAccident");
        o.isReceiptWeb = Int(rs, "IsReceiptWeb");
    }
    {
        DBRecordSet rs;
        if (!OpenRows(rs, session, Sql::ReadMainCash(history, id))) {
            return false;
        }
        // An order with no cash row keeps o.cash as it is; for a new record this means defaults.
        if (!rs.IsEOF()) {
            OrderCash& c = o.cash;
            c.fromTrustPay = Int(rs, "FromTrustPay");
            c.toTrustPay = Int(rs, "ToTrustPay");
            c.fromTrustPayDate = Time(rs, "FromTrustPayDate");
            c.toTrustPayDate = Time(rs, "ToTrustPayDate");
            c.fromOnlinePay = Int(rs, "FromOnlinePay");
            c.toOnlinePay = Int(rs, "ToOnlinePay");
            c.fromOnlinePayName = Text(rs, "FromOnlinePayName");
            c.toOnlinePayName = Text(rs, "ToOnlinePayName");
            c.fromOnlinePayDate = Time(rs, "FromOnlinePayDate");
            c.toOnlinePayDate = Time(rs, "ToOnlinePayDate");
            c.fastExtraCost = Int(rs, "FastExtraCost");
            c.totalCost = Int(rs, "TotalCost");
            c.nonAcceptCost = Int(rs, "NonAcceptCost");
        }
    }

    std::map<int32_t, LegRows> legs; // by PathOrder
    {
        DBRecordSet rs;
        if (!OpenRows(rs, session, Sql::ReadLegs("ReceiptDetail", history, id))) {
            return false;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The std::map keeps legs sorted by PathOrder whatever order the rows arrive in. A gap
            // in the numbering is simply closed up.
            LegRows& row = legs[Int(rs, "PathOrder")];
            row.from.dongCode = Text(rs, "FromDongCode");
            row.to.dongCode = Text(rs, "ToDongCode");
            row.from.siDo = Text(rs, "FromSiDoName");
            row.from.siGu = Text(rs, "FromSiguName");
            row.from.dongName = Text(rs, "FromDongName");
            row.to.siDo = Text(rs, "ToSiDoName");
            row.to.siGu = Text(rs, "ToSiguName");
            row.to.dongName = Text(rs, "ToDongName");
            row.from.code = IntText(rs, "FromAgentCode");
            row.to.code = IntText(rs, "ToAgentCode");
            row.from.name = Text(rs, "FromAgentName");
            row.to.name = Text(rs, "ToAgentName");
            row.from.type = Int(rs, "FromAgentType");
            row.to.type = Int(rs, "ToAgentType");
            row.leg.rsptFromTime = Time(rs, "RsptFromTime");
            row.leg.rsptToTime = Time(rs, "RsptToTime");
            row.leg.receiptTime = Time(rs, "ReceiptTime");
            row.leg.realFromTime = Time(rs, "RealFromTime");
            row.leg.realToTime = Time(rs, "RealToTime");
            row.leg.handoverTime = Time(rs, "HandoverTime");
            row.data.receiptClerkId = Int(rs, "ReceiptClerkID");
            row.data.handoverClerkId = Int(rs, "HandoverClerkID");
        }
    }
    {
        DBRecordSet rs;
        if (!OpenRows(rs, session, Sql::ReadLegs("ReceiptDetailCash", history, id))) {
            return false;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Cash and dispatch rows are joined to detail rows by PathOrder; one without a detail
            // row has no leg to go to and is ignored.
            auto it = legs.find(Int(rs, "PathOrder"));
            if (it == legs.end()) {
                continue;
            }
            PathLeg& leg = it->second.leg;
            OrderLeg& data = it->second.data;
            data.fromCash = Int(rs, "FromCash");
            data.fromCard = Int(rs, "FromCard");
            data.toCash = Int(rs, "ToCash");
            data.toCard = Int(rs, "ToCard");
            leg.baseCost = Int(rs, "BaseCost");
            leg.extraCostTotal = Int(rs, "ExtraCost");
            leg.discountTotal = Int(rs, "DiscountCost");
            data.isGoodExtra = Int(rs, "IsGoodExtra");
            leg.isNightExtra = Int(rs, "IsNightExtra") != 0;
            data.isFastExtra = Int(rs, "IsFastExtra");
            leg.isCompanyDiscount = Int(rs, "IsCmpGoodDiscount") != 0;
            leg.isRateDiscount = Int(rs, "IsPathDiscount") != 0;
            leg.isLevelDiscount = Int(rs, "IsQuickLevelDiscount") != 0;
            data.paymentType = Int(rs, "PaymentType");
        }
    }
    {
        DBRecordSet rs;
        if (!OpenRows(rs, session, Sql::ReadLegs("ReceiptDispatch", history, id))) {
            return false;
        }
        for (; !rs.IsEOF(); rs.MoveNext()) {
            auto it = legs.find(Int(rs, "PathOrder"));
            if (it == legs.end()) {
                continue;
            }
            LegRows& row = it->second;
            row.from.lon = Double(rs, "FromLon");
            row.from.lat = Double(rs, "FromLat");
            row.to.lon = Double(rs, "ToLon");
            row.to.lat = Double(rs, "ToLat");
            row.leg.distance = Double(rs, "Distance");
            row.data.isAutoDispatch = Int(rs, "IsAutoDispatch");
            row.leg.vehicleType = Int(rs, "RsptTransCarType");
            row.data.acceptRiderNo = Int(rs, "nAcceptRiderNo");
        }
    }
    {
        DBRecordSet rs;
        if (!OpenRows(rs, session, Sql::ReadPackage(history, id))) {
            return false;
        }
        if (!rs.IsEOF()) {
            OrderGoods& g = o.goods;
            g.goodCode = IntText(rs, "GoodCode");
            g.goodCount = Int(rs, "GoodCount");
            g.price = Int(rs, "Price");
            g.weight = Int(rs, "Weight");
            g.width = Int(rs, "Width");
            g.height = Int(rs, "Height");
            g.depth = Int(rs, "Depth");
            g.handlingKind =
                OrderGoods::KindFromFlags(Int(rs, "IsRuin"), Int(rs, "IsDecay"), Int(rs, "IsValuable"));
            g.goodName = Text(rs, "GoodName");
            g.cmpGoodCodeA = IntText(rs, "CmpGoodCodeA");
            g.cmpGoodNameA = Text(rs, "CmpGoodNameA");
            g.cmpGoodSizeA = Int(rs, "CmpGoodSizeA");
            g.cmpGoodCodeB = IntText(rs, "CmpGoodCodeB");
            g.cmpGoodNameB = Text(rs, "CmpGoodNameB");
            g.cmpGoodSizeB = Int(rs, "CmpGoodSizeB");
        }
    }

    // The route again: leg k's "From" side is point k-1, its "To" side point k.
    o.route.Clear();
    o.legs.clear();
    // Only the first detail row's From side becomes a point; every later leg starts where the
    // previous one ended. Rows 1 = A→B and 2 = B→C give the points A, B, C, and each row's From
    // columns after the first are not used.
    for (auto& [pathOrder, row] : legs) {
        if (o.route.PointCount() == 0) {
            o.route.AppendPoint(row.from);
        }
        o.route.AppendPoint(row.to);
        PathLeg& leg = o.route.Legs().back();
        // The new leg's endpoints come from the route, and the read leg takes them over before
        // replacing it, so the move keeps the route's own from and to.
        row.leg.from = leg.from;
        row.leg.to = leg.to;
        leg = std::move(row.leg);
        o.legs.push_back(row.data);
    }
    // With no legs the route stays empty, and the parties keep only what the main row held, with
    // no neighbourhood or coordinates.
    if (o.route.PointCount() >= 2) {
        auto place = [](OrderParty& p, const PathPoint& at) {
            p.dongCode = at.dongCode;
            p.siDo = at.siDo;
            p.siGu = at.siGu;
            p.dongName = at.dongName;
            p.lon = at.lon;
            p.lat = at.lat;
        };
        place(o.sender, o.route.Point(0));
        place(o.receiver, o.route.Point(o.route.PointCount() - 1));
    }
    return true;
}

bool ReceiptStore::LoadOrder(OrderReceipt& order) {
    namespace Sql = ReceiptSql;
    // The record is replaced only on success; any failure leaves it exactly as it was.
    if (order.receiptId == 0) {
        return false;
    }
    const int64_t id = order.receiptId;
    OrderReceipt loaded;
    loaded.receiptId = id;
    {
        // Most orders are live: their rows are asked for together with the look-up that says so.
        DbUnitOfWork unit(m_work, false);
        if (!unit) {
            return false;
        }
        m_work.Prefetch({Sql::FindLive(id), Sql::ReadMain(false, id), Sql::ReadMainCash(false, id),
                         Sql::ReadLegs("ReceiptDetail", false, id),
                         Sql::ReadLegs("ReceiptDetailCash", false, id),
                         Sql::ReadLegs("ReceiptDispatch", false, id), Sql::ReadPackage(false, id)});
        DBRecordSet rs;
        if (!OpenRows(rs, m_work, Sql::FindLive(id))) {
            return false;
        }
        // A live row decides the case. A failed read of a live order returns false without looking
        // in history.
        if (!rs.IsEOF()) {
            rs.Close();
            if (!ReadOrder(m_work, false, loaded)) {
                return false;
            }
            order = std::move(loaded);
            return true;
        }
    }
    // Reached only when no live row was found: the order is then looked up in the history tables
    // on the common session.
    int64_t historyId = 0;
    {
        DbUnitOfWork unit(m_common, false);
        if (!unit) {
            return false;
        }
        m_common.Prefetch({Sql::FindHistory(id), Sql::ReadMain(true, id), Sql::ReadMainCash(true, id),
                           Sql::ReadLegs("ReceiptDetail", true, id),
                           Sql::ReadLegs("ReceiptDetailCash", true, id),
                           Sql::ReadLegs("ReceiptDispatch", true, id), Sql::ReadPackage(true, id)});
        DBRecordSet rs;
        if (!OpenRows(rs, m_common, Sql::FindHistory(id)) || rs.IsEOF()) {
            return false;
        }
        // A history row with HistoryID 0 counts as not found.
        historyId = Int64(rs, "HistoryID");
        if (historyId == 0) {
            return false;
        }
        rs.Close();
        loaded.historyId = historyId;
        if (!ReadOrder(m_common, true, loaded)) {
            return false;
        }
    }
    order = std::move(loaded);
    return true;
}

// ---------------------------------------------------------------------------------------------- changing

std::string ReceiptStore::GetTransferringRiderNo(int64_t receiptId, int32_t pathOrder) {
    // Any failure, a missing row or a blank value all give "0", which NotifyRidersOfChange reads
    // as no rider.
    DbUnitOfWork unit(m_work, false);
    if (!unit) {
        return "0";
    }
    DBRecordSet rs;
    if (!OpenRows(rs, m_work, ReceiptSql::TransferringRiderNo(receiptId, pathOrder)) || rs.IsEOF()) {
        return "0";
    }
    // RiderNo is tried as a number first, then as text, so either column type gives the same
    // result.
    int32_t number = 0;
    if (rs.GetFieldValue("RiderNo", number)) {
        return std::to_string(number);
    }
    std::string text;
    if (rs.GetFieldValue("RiderNo", text)) {
        text = Trim(text);
        return text.empty() ? "0" : text;
    }
    return "0";
}

void ReceiptStore::NotifyRidersOfChange(const OrderReceipt& order) {
    // The riders of the first and the last leg; on a one-leg order that is one rider, told once.
    std::vector<int32_t> pathOrders{1};
    // Three legs give path orders 1 and 3. An order with no legs still asks for leg 1, and an
    // empty answer tells nobody.
    if (order.LegCount() > 1) {
        pathOrders.push_back(order.LegCount());
    }
    for (int32_t pathOrder : pathOrders) {
        std::string rider = GetTransferringRiderNo(order.receiptId, pathOrder);
        if (rider != "0") {
            m_riders.NotifyRiderOfChange(rider, order.receiptId, pathOrder);
        }
    }
}

bool ReceiptStore::ModifyOrderMain(OrderReceipt& order) {
    return RewriteMain(order, nullptr);
}

bool ReceiptStore::ModifyOrderNote(OrderReceipt& order, const std::string& note) {
    return RewriteMain(order, &note);
}

// Both ModifyOrderMain and ModifyOrderNote come here; with a note only the note changes, and
// without one the caller's whole record is written.
bool ReceiptStore::RewriteMain(OrderReceipt& order, const std::string* note) {
    // Each step opens and commits its own unit, so an open transaction on either session makes the
    // call fail instead of nesting.
    if (m_work.IsInTransaction() || m_common.IsInTransaction()) {
        return false;
    }
    if (order.receiptId == 0) {
        return false;
    }
    const CvOldDateTime stamp = Stamp();
    if (!IsTimeSet(stamp)) {
        return false;
    }
    {
        DbUnitOfWork unit(m_work, true);
        if (!unit) {
            return false;
        }
        // The modification entry is committed on the work session before the rewrite and stays
        // even when the rewrite fails, for history orders as well.
        if (!Run(m_work, ReceiptSql::OrderAddToModify(order.receiptId))) {
            unit.Rollback();
            return false;
        }
        if (!unit.Commit()) {
            return false;
        }
    }
    const bool history = order.historyId != 0;
    // A record with a history key is rewritten in the H table on the common session, otherwise in
    // the live table on the work session.
    DBSession& session = history ? m_common : m_work;
    OrderReceipt fresh;
    // With a note, the freshly read copy is written and later replaces the caller's record.
    // Without one, the caller's record is written as it is.
    OrderReceipt& written = note ? fresh : order;
    {
        DbUnitOfWork unit(session, true);
        if (!unit) {
            return false;
        }
        if (note) {
            // The copy the caller holds may be hours old: only the note is taken from it.
            fresh.receiptId = order.receiptId;
            fresh.historyId = order.historyId;
            if (!ReadOrder(session, history, fresh)) {
                unit.Rollback();
                return false;
            }
            fresh.commentRider = *note;
        }
        DBRecordSet rs;
        // No row: the order is not where the record says (moved to history since it was loaded).
        if (!rs.Open(&session,
                     ReceiptSql::UpdateMain(written, ReceiptSql::Table("ReceiptMain", history), stamp)) ||
            rs.GetAffectedCount() == 0) {
            unit.Rollback();
            return false;
        }
        rs.Close();
        if (!unit.Commit()) {
            return false;
        }
    }
    // Only the time is updated in memory; the clerk fields stay as the record held them.
    written.lastModifiedTime = stamp;
    if (note) {
        order = std::move(fresh);
    }
    // Riders are told only about live orders, and only after the commit, so a failed rewrite tells
    // nobody.
    if (!history) {
        NotifyRidersOfChange(order);
    }
    return true;
}
