#pragma once

#include "OrderReceipt.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class AgentDirectory;
class DBSession;
class FareHistoryWriter;
class IFClock;
class IFRiderNotifier;

// Stores orders in the six receipt tables and reads them back: a new order with its invoice number, the
// load of a live or finished order, and the rewrite of an order's main row. Live tables and the invoice
// procedure are on the work session, the history tables on the common session. A new order is written in
// one transaction: it is stored with all its rows or not at all. No operation shows a message.
// Thread use: one thread at a time per store (the sessions' locks serialise whole units of work between
// stores that share sessions); the fare-history writes it starts run on their own threads.
class ReceiptStore {
public:
    // `clock` gives the service's current time (the server clock in the client): it stamps saves and changes.
    // `fareHistory` may be null (nothing is recorded then). Every collaborator must outlive the store.
    ReceiptStore(DBSession& work, DBSession& common, const IFClock& clock, const AgentDirectory& agents,
                 FareHistoryWriter* fareHistory, IFRiderNotifier& riders);

    // Writes a complete new order (ReceiptID 0). On success the order carries its invoice, ReceiptID and
    // save stamp; on failure it is left as it was, no row of it remains and LastFailure() says why.
    bool SaveNewOrder(OrderReceipt& order);
    // Why the last SaveNewOrder or MakeInvoiceNumber failed (a diagnostic, not a message for the user).
    const std::string& LastFailure() const { return m_lastFailure; }
    // The invoice number holds four digits of a code pair's daily sequence.
    static constexpr int32_t kLastInvoiceSequence = 9999;
    // Reads the order with order.receiptId from the live tables, or from the history tables when it has
    // been moved there (HistoryID set). On failure the record is left as it was.
    bool LoadOrder(OrderReceipt& order);
    // Rewrites the stored main row of the order from the record and tells the riders of its first and last
    // legs (live orders only). Fails when the row is not where the record says (live or history).
    bool ModifyOrderMain(OrderReceipt& order);
    // Changes only the note: the order is read again in the transaction that stores it, so changes made
    // since `order` was loaded are kept. On success `order` is that fresh copy with the new note; on
    // failure it is left as it was.
    bool ModifyOrderNote(OrderReceipt& order, const std::string& note);

    // The invoice number for a new order, allocated by the database; kNoInvoice when none can be had
    // (also when the code pair's sequence for the day is past kLastInvoiceSequence).
    std::string MakeInvoiceNumber(const OrderReceipt& order);
    // "SELPUS070042" (dashes ignored, padded with 0 or cut to 12 characters) as "SEL-PUS-070042".
    static std::string NormalizeInvoice(std::string_view text);
    // The next sequence number of a code pair on a day, on a session the caller has taken. Both codes must
    // be exactly three characters, else it fails without a statement. `seqNo` is 0 when no row came back.
    static bool AllocateInvoiceSequence(DBSession& session, std::string_view fromCode,
                                        std::string_view toCode, const CvOldDateTime& date, int32_t& seqNo);
    // The rider who has taken a leg, "0" when none has or when it cannot be read.
    std::string GetTransferringRiderNo(int64_t receiptId, int32_t pathOrder);

    // The table's probe decides: any row -> its UPDATE form, no row -> its INSERT form. A failing probe
    // fails the write. Runs on a session the caller has taken.
    using SqlBuilder = std::function<std::string()>;
    static bool UpsertRow(DBSession& session, const std::string& probe, const SqlBuilder& update,
                          const SqlBuilder& insert);
    // Several such rows of distinct keys: every probe, then every write, each set sent at once.
    struct Upsert {
        std::string probe;
        SqlBuilder update;
        SqlBuilder insert;
    };
    static bool UpsertRows(DBSession& session, const std::vector<Upsert>& rows);

private:
    bool WriteNewOrder(const OrderReceipt& order, const CvOldDateTime& stamp, int64_t& receiptId);
    std::string PartyCode(const OrderParty& party, const std::map<std::string, std::string>& read);
    std::string RegionCodeOf(const std::string& dongCode);
    std::string ReadRegionCode(const std::string& dongCode); // on the work session the caller has taken
    std::map<std::string, std::string> ReadRegionCodes(const OrderReceipt& order);
    bool ReadOrder(DBSession& session, bool history, OrderReceipt& out);
    void NotifyRidersOfChange(const OrderReceipt& order);
    bool RewriteMain(OrderReceipt& order, const std::string* note);
    CvOldDateTime Stamp() const;

    DBSession& m_work;
    DBSession& m_common;
    const IFClock& m_clock;
    const AgentDirectory& m_agents;
    FareHistoryWriter* m_fareHistory;
    IFRiderNotifier& m_riders;
    std::string m_lastFailure;
    std::map<std::string, std::string> m_regionCodes; // district code -> region code
};
