/*
 * Builds the SQL text for one owner's favourite-address list, personal or company, and runs it on
 * the common session. Each statement builder picks the company or the personal template by the
 * list kind and fills it through SqlFormat, with add and change sharing one argument order through
 * Write. Load reads the list view while holding a LookupSession. Add, Change, Remove and AddAll
 * hand their statements to RunInTransaction, which opens them in order inside one DbUnitOfWork and
 * commits only after all of them opened. OwnerOfLogin resolves a sign-in identifier to a list,
 * trying company membership before a private customer.
 */
#include "FavoriteAddrBook.h"

#include "DBRecordSet.h"
#include "DBSession.h"
#include "EngineQuery.h"
#include "SqlQuote.h"

#include <optional>

namespace {

// The list templates take only the owner's key. ReadList reads the owner column named by the list
// kind (CompanyID or CustID) to match these two views.
constexpr const char* kPersonalList = "SELECT * FROM V_MN_CustFavoriteAddressList WHERE CustID = %d";
constexpr const char* kCompanyList = "SELECT * FROM V_CMP_FavoriteAddressList WHERE CompanyID = %d";
// Insert and update templates take the same twelve placeholders in the same order, so Write can
// fill all four; a template and Write must change together.
constexpr const char* kPersonalAdd =
    "EXEC MN_CustFavoriteAddr_Insert %d, '%s', '%s', '%s', '%s', '%s', %d, %d, %d, '%s', %f, %f";
constexpr const char* kCompanyAdd =
    "EXEC CMP_FavoriteAddr_Insert %d, '%s', '%s', '%s', '%s', '%s', %d, %d, %d, '%s', %f, %f";
constexpr const char* kPersonalChange =
    "EXEC MN_CustFavoriteAddr_Update %d, '%s', '%s', '%s', '%s', '%s', %d, %d, %d, '%s', %f, %f";
constexpr const char* kCompanyChange =
    "EXEC CMP_FavoriteAddr_Update %d, '%s', '%s', '%s', '%s', '%s', %d, %d, %d, '%s', %f, %f";
// Both look-ups take the sign-in identifier itself; OwnerOfLogin tries them in this order.
constexpr const char* kMemberOfLogin = "SELECT CompanyID FROM V_CMP_UserValidList WHERE LoginID = %s";
constexpr const char* kCustomerOfLogin = "SELECT CustID FROM Customer WHERE MiniID = %s";
constexpr const char* kPersonalRemove = "EXEC MN_CustFavoriteAddr_Remove %d";
constexpr const char* kCompanyRemove = "EXEC CMP_FavoriteAddr_Remove %d";

// Add and change share their arguments after the first one (owner or UniqueID).
std::string Write(const char* sqlTemplate, int32_t first, const FavoriteAddr& e) {
    // The values are positional: the key goes to the first %d, then Alias, DCode, SDName, SGName
    // and DName fill the quoted slots, JibunM, JibunS and SAN the three %d slots, ExtraAddr the
    // last quoted slot, and LON and LAT the two %f slots.
    return SqlFormat(sqlTemplate, {first, e.Alias, e.DCode, e.SDName, e.SGName, e.DName, e.JibunM, e.JibunS,
                                   e.SAN, e.ExtraAddr, e.LON, e.LAT});
}

} // namespace

std::string FavoriteAddrBook::ListStatement(const FavoriteOwner& owner) {
    return SqlFormat(owner.list == FavoriteList::Company ? kCompanyList : kPersonalList, {owner.ownerId});
}

std::string FavoriteAddrBook::AddStatement(const FavoriteOwner& owner, const FavoriteAddr& entry) {
    return Write(owner.list == FavoriteList::Company ? kCompanyAdd : kPersonalAdd, owner.ownerId, entry);
}

std::string FavoriteAddrBook::ChangeStatement(FavoriteList list, const FavoriteAddr& entry) {
    // A change addresses the row by entry.UniqueID, not by the book's owner, so the list kind here
    // only chooses the procedure.
    return Write(list == FavoriteList::Company ? kCompanyChange : kPersonalChange, entry.UniqueID, entry);
}

std::string FavoriteAddrBook::RemoveStatement(FavoriteList list, int32_t uniqueId) {
    return SqlFormat(list == FavoriteList::Company ? kCompanyRemove : kPersonalRemove, {uniqueId});
}

bool FavoriteAddrBook::ReadList(DBSession& common, const std::string& sql, FavoriteList list,
                                std::vector<FavoriteAddr>& out) {
    // Cleared first so a failed read leaves out empty. Rows are gathered in a separate vector and
    // moved in only on success, so a read that fails partway never leaves a partial list.
    out.clear();
    const char* ownerColumn = list == FavoriteList::Company ? "CompanyID" : "CustID";
    std::vector<FavoriteAddr> rows;
    const bool ok = EngineQuery::ForEachRow(common, sql, [&](DBRecordSet& rs) {
        FavoriteAddr e;
        rs.GetFieldValue("UniqueID", e.UniqueID);
        rs.GetFieldValue(ownerColumn, e.OwnerID);
        rs.GetFieldValue("Alias", e.Alias);
        rs.GetFieldValue("DCode", e.DCode);
        rs.GetFieldValue("SDName", e.SDName);
        rs.GetFieldValue("SGName", e.SGName);
        rs.GetFieldValue("DName", e.DName);
        rs.GetFieldValue("JibunM", e.JibunM);
        rs.GetFieldValue("JibunS", e.JibunS);
        rs.GetFieldValue("SAN", e.SAN);
        rs.GetFieldValue("ExtraAddr", e.ExtraAddr);
        EngineQuery::Number(rs, "LON", e.LON);
        EngineQuery::Number(rs, "LAT", e.LAT);
        rows.push_back(std::move(e));
    });
    if (ok) {
        out = std::move(rows);
    }
    return ok;
}

bool FavoriteAddrBook::Load(std::vector<FavoriteAddr>& out) {
    out.clear();
    // If the LookupSession cannot be taken, the && skips ReadList and the call returns false with
    // out already empty.
    LookupSession lookup(m_common);
    return lookup && ReadList(m_common, ListStatement(m_owner), m_owner.list, out);
}

bool FavoriteAddrBook::RunInTransaction(const std::vector<std::string>& statements) {
    // Every statement runs in vector order on the same session inside this one unit; the first one
    // that cannot be opened stops the loop before later ones run.
    DbUnitOfWork unit(m_common, true);
    if (!unit) {
        return false;
    }
    for (const std::string& sql : statements) {
        DBRecordSet rs;
        if (!rs.Open(&m_common, sql)) {
            return false; // the unit rolls back
        }
    }
    return unit.Commit();
}

bool FavoriteAddrBook::Add(const FavoriteAddr& entry) {
    return RunInTransaction({AddStatement(m_owner, entry)});
}

bool FavoriteAddrBook::Change(const FavoriteAddr& entry) {
    return RunInTransaction({ChangeStatement(m_owner.list, entry)});
}

bool FavoriteAddrBook::Remove(int32_t uniqueId) {
    return RunInTransaction({RemoveStatement(m_owner.list, uniqueId)});
}

// With no entries no statement is built, and the result is just that of committing an empty unit.
bool FavoriteAddrBook::AddAll(const std::vector<FavoriteAddr>& entries) {
    std::vector<std::string> statements;
    statements.reserve(entries.size());
    for (const FavoriteAddr& e : entries) {
        // Each entry is added under the book's owner; the entry's own UniqueID and OwnerID play no
        // part in the statement.
        statements.push_back(AddStatement(m_owner, e));
    }
    return RunInTransaction(statements);
}

FavoriteAddrBook::OwnerResult FavoriteAddrBook::OwnerOfLogin(DBSession& common, const std::string& loginId,
                                                             FavoriteOwner& owner) {
    LookupSession lookup(common);
    if (!lookup) {
        return OwnerResult::Failed;
    }
    // Company membership is tried first, so a login that is both a valid company member and a
    // private customer gets the company list.
    const struct {
        const char* sql;
        const char* column;
        FavoriteList list;
    } tries[] = {{kMemberOfLogin, "CompanyID", FavoriteList::Company},
                 {kCustomerOfLogin, "CustID", FavoriteList::Personal}};
    for (const auto& t : tries) {
        std::optional<int32_t> id;
        // Only the first row whose column can be read sets id; later rows are ignored. A query
        // that fails ends the search as Failed instead of falling through to the next try.
        if (!EngineQuery::ForEachRow(common, SqlFormat(t.sql, {loginId}), [&](DBRecordSet& rs) {
                int32_t value = 0;
                if (!id && rs.GetFieldValue(t.column, value)) {
                    id = value;
                }
            })) {
            return OwnerResult::Failed;
        }
        // No row means this try does not apply and the loop moves on; NotFound comes only after
        // both tries found nothing.
        if (id) {
            owner = {t.list, *id};
            return OwnerResult::Found;
        }
    }
    return OwnerResult::NotFound;
}
