/*
 * Runs the customer and phone statements of the common catalog. Each is a format string filled by
 * SqlFormat and run through one of four helpers: Run for writes, FirstValue for one column of the
 * first row, Probe for whether any row exists, and ReadList for customer lists. The Take functions
 * first probe whether a number exists anywhere, then move it to the new holder or insert it.
 * AddMobileIfFree and AddFixedLineIfFree insert only when the probe finds nothing.
 */
#include "CustomerStatements.h"

#include "CompanyStatements.h"
#include "DBRecordSet.h"
#include "EngineQuery.h"
#include "SqlQuote.h"

namespace CustomerStatements {
namespace {

constexpr const char* kGetCustId = "EXEC MINI_GetCustID %s, %s";
constexpr const char* kAddNewCustomer = "EXEC AddNewCustomer";
// The newest LastReferenceTime marks the current number. Moving or inserting a number stamps it
// with the given time, so that number becomes current.
constexpr const char* kCurrentFixedLine =
    "SELECT TOP 1 PhoneNo FROM PublicPhone WHERE CustSID = %d Order by LastReferenceTime desc";
constexpr const char* kCustomerName = "SELECT CustName FROM Customer WHERE CustID = %d";
constexpr const char* kRename = "UPDATE Customer SET CustName = %s WHERE CustID = %d";
// Setting CmpSID to 0 also takes the number away from any company that held it.
constexpr const char* kMoveFixedLine =
    "UPDATE PublicPhone SET CustSID = %d, CmpSID = 0, LastReferenceTime = %s WHERE PhoneNo = %s ";
constexpr const char* kInsertFixedLine =
    "INSERT INTO PublicPhone (CustSID, PhoneNo, LastReferenceTime ) VALUES(%d, %s, %s)";
constexpr const char* kProbeMobile = " SELECT SID FROM MobilePhone WHERE MobileNo = %s";
constexpr const char* kMoveMobile = "UPDATE MobilePhone SET CustSID = %d WHERE MobileNo = %s ";
constexpr const char* kInsertMobile = "Insert INTO MobilePhone (CustSID, MobileNo) VALUES( %d, %s )";
// Deletes every mobile of the customer except the given one.
constexpr const char* kDropMobiles = "DELETE FROM MobilePhone WHERE CustSID = %d AND MobileNo != %s ";
constexpr const char* kByPhone = "EXEC GetCustomerListByPhone %s";
constexpr const char* kByName = "EXEC GetCustomerListByName %s";

// Opening the record set is the whole outcome. No rows are read.
bool Run(DBSession& session, const std::string& sql) {
    DBRecordSet rs;
    return rs.Open(&session, sql);
}

// The first row's value of one column; `out` keeps its value without a row.
template <class T> bool FirstValue(DBSession& session, const std::string& sql, const char* column, T& out) {
    // Later rows are visited but ignored. With no row, `out` keeps what the caller preset, so
    // callers set their "none" value first.
    bool first = true;
    return EngineQuery::ForEachRow(session, sql, [&](DBRecordSet& rs) {
        if (first) {
            rs.GetFieldValue(column, out);
            first = false;
        }
    });
}

// `present` is written only when the query ran, so a failure leaves the caller's value.
bool Probe(DBSession& session, const std::string& sql, bool& present) {
    bool any = false;
    if (!EngineQuery::ForEachRow(session, sql, [&](DBRecordSet&) { any = true; })) {
        return false;
    }
    present = any;
    return true;
}

// Columns are read by name into one row each, in the procedure's order.
bool ReadList(DBSession& session, const std::string& sql, std::vector<CustomerListRow>& rows) {
    rows.clear();
    return EngineQuery::ForEachRow(session, sql, [&](DBRecordSet& rs) {
        CustomerListRow row;
        rs.GetFieldValue("CustID", row.CustID);
        rs.GetFieldValue("CustName", row.CustName);
        rs.GetFieldValue("MobileNo", row.MobileNo);
        rs.GetFieldValue("PhoneNo", row.PhoneNo);
        rs.GetFieldValue("CompanySID", row.CompanySID);
        rs.GetFieldValue("CompName", row.CompName);
        rs.GetFieldValue("WebID", row.WebID);
        rows.push_back(std::move(row));
    });
}

} // namespace

bool GetCustId(DBSession& common, const std::string& name, const std::string& phone, std::string& custId) {
    // Preset to "0" so that a failure, or a run with no row (id staying 0), reports no customer.
    custId.assign(1, '0');
    int32_t id = 0;
    if (!FirstValue(common, SqlFormat(kGetCustId, {name, phone}), "CustID", id)) {
        return false;
    }
    custId = std::to_string(id);
    return true;
}

bool AddNewCustomer(DBSession& common, int32_t& newId) {
    // Stays 0 when the procedure returns no row, which callers treat as failure.
    newId = 0;
    return FirstValue(common, kAddNewCustomer, "NewID", newId);
}

bool CurrentFixedLine(DBSession& common, int32_t custId, std::string& phone) {
    phone.clear();
    return FirstValue(common, SqlFormat(kCurrentFixedLine, {custId}), "PhoneNo", phone);
}

bool CustomerName(DBSession& common, int32_t custId, std::string& name) {
    name.clear();
    return FirstValue(common, SqlFormat(kCustomerName, {custId}), "CustName", name);
}

bool RenameCustomer(DBSession& common, int32_t custId, const std::string& name) {
    return Run(common, SqlFormat(kRename, {name, custId}));
}

// The parameter order differs from InsertFixedLine so that the arguments follow the statement's
// placeholders: customer, time, phone.
bool MoveFixedLine(DBSession& common, int32_t custId, const CvOldDateTime& now, const std::string& phone) {
    return Run(common, SqlFormat(kMoveFixedLine, {custId, SqlArg::DateTime(now), phone}));
}

bool InsertFixedLine(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now) {
    return Run(common, SqlFormat(kInsertFixedLine, {custId, phone, SqlArg::DateTime(now)}));
}

bool ProbeMobile(DBSession& common, const std::string& mobile, bool& present) {
    return Probe(common, SqlFormat(kProbeMobile, {mobile}), present);
}

bool MoveMobile(DBSession& common, int32_t custId, const std::string& mobile) {
    return Run(common, SqlFormat(kMoveMobile, {custId, mobile}));
}

bool InsertMobile(DBSession& common, int32_t custId, const std::string& mobile) {
    return Run(common, SqlFormat(kInsertMobile, {custId, mobile}));
}

bool DropOtherMobiles(DBSession& common, int32_t custId, const std::string& mobile) {
    return Run(common, SqlFormat(kDropMobiles, {custId, mobile}));
}

bool CustomersByPhone(DBSession& common, const std::string& phone, std::vector<CustomerListRow>& rows) {
    return ReadList(common, SqlFormat(kByPhone, {phone}), rows);
}

bool CustomersByName(DBSession& common, const std::string& name, std::vector<CustomerListRow>& rows) {
    return ReadList(common, SqlFormat(kByName, {name}), rows);
}

// Looks the number up in the same phone book that TakeFixedLine uses. An existing number is moved
// to the company, and a new one is inserted for it.
bool TakeCompanyFixedLine(DBSession& common, int32_t companyId, const std::string& phone,
                          const CvOldDateTime& now) {
    bool present = false;
    if (!CompanyStatements::FindPublicPhone(common, phone, present)) {
        return false;
    }
    return present ? CompanyStatements::MovePublicPhone(common, companyId, now, phone)
                   : CompanyStatements::InsertPublicPhone(common, companyId, phone, now);
}

bool TakeMobile(DBSession& common, int32_t custId, const std::string& mobile) {
    bool present = false;
    if (!ProbeMobile(common, mobile, present)) {
        return false;
    }
    // For example, a customer holding mobiles A and B takes B: B stays or moves to them, and A is
    // deleted.
    const bool tied = present ? MoveMobile(common, custId, mobile) : InsertMobile(common, custId, mobile);
    return tied && DropOtherMobiles(common, custId, mobile);
}

bool AddMobileIfFree(DBSession& common, int32_t custId, const std::string& mobile, bool& added) {
    bool present = false;
    added = false;
    if (!ProbeMobile(common, mobile, present)) {
        return false;
    }
    added = !present;
    // A number already held is a success with `added` false, and nothing is written.
    return present || InsertMobile(common, custId, mobile);
}

bool AddFixedLineIfFree(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now,
                        bool& added) {
    bool present = false;
    added = false;
    if (!CompanyStatements::FindPublicPhone(common, phone, present)) {
        return false;
    }
    added = !present;
    // Same rule as for mobiles, applied through the company phone-book lookup.
    return present || InsertFixedLine(common, custId, phone, now);
}

bool TakeFixedLine(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now) {
    bool present = false;
    if (!CompanyStatements::FindPublicPhone(common, phone, present)) {
        return false;
    }
    // A held number is moved to the customer, which also clears its company. A new number is
    // inserted for the customer.
    return present ? MoveFixedLine(common, custId, now, phone) : InsertFixedLine(common, custId, phone, now);
}

} // namespace CustomerStatements
