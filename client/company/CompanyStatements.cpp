/*
 * Holds the SQL text of each company statement and runs it on the caller's session, copying result
 * rows into the output parameters. Each function with an output clears or zeroes it first, so a
 * failed statement or an empty result leaves it empty. Reads open rows through OpenRows and walk
 * them with MoveNext until EOF. Writes go through Run, which reports only whether the statement
 * opened. Departments and sections share one path: SqlOf picks a table of procedure texts and
 * column names by OrgUnit, so the two kinds differ only in those strings.
 */
#include "CompanyStatements.h"

#include "DBRecordSet.h"
#include "OpenRows.h"
#include "SqlQuote.h"

namespace CompanyStatements {
namespace {

// The same LIKE pattern fills both placeholders, so a row matches when either column contains the
// text.
constexpr const char* kSearch =
    "SELECT SID, CompName, PermitNo From Company  WHERE CompName LIKE %s OR PermitNo LIKE %s ";
constexpr const char* kCustomerCompany = "SELECT CompanySID FROM Customer WHERE CustID = %d";
constexpr const char* kPermitNo = "SELECT PermitNo From Company WHERE SID = %d";
constexpr const char* kMoveCustomer = "EXEC MoveCustomerToCompanyCustomer %d, %d ";
constexpr const char* kValidUsers = "SELECT CustomerID FROM V_CMP_UserValidList WHERE CompanyID = %d ";
constexpr const char* kPhones = "SELECT SID, PhoneNo FROM PublicPhone WHERE CmpSID = %d";
// Ordering by LastReferenceTime descending and taking TOP 1 yields the most recently referenced
// number; a company with no numbers yields no row.
constexpr const char* kLatestPhone =
    "SELECT TOP 1 PhoneNo FROM PublicPhone WHERE CmpSID = %d Order by LastReferenceTime desc";
constexpr const char* kFindPhone = "SELECT PhoneNo FROM PublicPhone WHERE PhoneNo = %s";
// Hands the number to the company and clears the customer owner, stamping the time of the move.
constexpr const char* kMovePhone =
    "UPDATE PublicPhone SET CmpSID = %d, CustSID = 0, LastReferenceTime = %s WHERE PhoneNo = %s ";
constexpr const char* kInsertPhone =
    "INSERT INTO PublicPhone (CmpSID, PhoneNo, LastReferenceTime) VALUES(%d, %s, %s)";
// Both owners are zeroed and the row is kept.
constexpr const char* kReleasePhone = "UPDATE PublicPhone SET CmpSID = 0, CustSID = 0 WHERE SID = %d";

// The procedures of departments and sections, and the columns their rows come in.
struct OrgUnitSql {
    // The placeholders take arguments in the order the functions below pass them: list (parent);
    // addNew and isExist (parent, quoted name, 1/0 flag); reName (id, quoted name); remove (id).
    const char* list;
    const char* addNew;
    const char* isExist;
    const char* reName;
    const char* remove;
    const char* idColumn; // list and existence rows
    const char* nameColumn;
    const char* addedId; // the row of an addition
    const char* addedName;
};

// The department addition row names its columns DepartID/DepartName, unlike the list rows'
// DepartmentID/DepartmentName. Sections use the same names for both.
constexpr OrgUnitSql kDepartmentSql{"EXEC CMP_DepartmentList %d",
                                    "EXEC CMP_DepartmentAddNew %d, '%s', %d",
                                    "EXEC CMP_DepartmentIsExist %d, '%s', %d",
                                    "EXEC CMP_DepartmentModifyReName %d, '%s' ",
                                    "EXEC CMP_DepartmentRemove %d",
                                    "DepartmentID",
                                    "DepartmentName",
                                    "DepartID",
                                    "DepartName"};
constexpr OrgUnitSql kSectionSql{"EXEC CMP_SectionList %d",
                                 "EXEC CMP_SectionAddNew %d, '%s', %d",
                                 "EXEC CMP_SectionIsExist %d, '%s', %d",
                                 "EXEC CMP_SectionModifyReName %d, '%s' ",
                                 "EXEC CMP_SectionRemove %d",
                                 "SectionID",
                                 "SectionName",
                                 "SectionID",
                                 "SectionName"};

// Any kind other than Department selects the section statements.
const OrgUnitSql& SqlOf(OrgUnit kind) {
    return kind == OrgUnit::Department ? kDepartmentSql : kSectionSql;
}

// The recordset is opened and dropped; any rows the statement returns are ignored and only the
// success of Open is reported.
bool Run(DBSession& session, const std::string& sql) {
    DBRecordSet rs;
    return rs.Open(&session, sql);
}

} // namespace

bool SearchCompanies(DBSession& common, const std::string& text, std::vector<CompanySearchRow>& rows) {
    rows.clear();
    // '%' + the text with its quotes doubled + '%', as one quoted literal.
    const std::string pattern = SqlQuote("%" + text + "%");
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kSearch, {SqlArg::Fragment(pattern), SqlArg::Fragment(pattern)}))) {
        return false;
    }
    // Rows are collected in the order the database returns them; the search statement sets no
    // order.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CompanySearchRow row;
        rs.GetFieldValue("SID", row.sid);
        rs.GetFieldValue("CompName", row.compName);
        rs.GetFieldValue("PermitNo", row.permitNo);
        rows.push_back(std::move(row));
    }
    return true;
}

bool CustomerCompany(DBSession& common, int32_t custId, int32_t& companyId) {
    companyId = 0;
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kCustomerCompany, {custId}))) {
        return false;
    }
    // No row for the customer is not a failure: companyId stays 0 and the call returns true.
    if (!rs.IsEOF()) {
        rs.GetFieldValue("CompanySID", companyId);
    }
    return true;
}

bool CompanyGroup(DBSession& common, int32_t companyId, int32_t& groupId) {
    groupId = 0;
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat("SELECT CmpGrpID FROM Company WHERE SID = %d", {companyId}))) {
        return false;
    }
    if (!rs.IsEOF()) {
        rs.GetFieldValue("CmpGrpID", groupId);
    }
    return true;
}

bool PermitNo(DBSession& common, int32_t companyId, std::string& permitNo) {
    permitNo.clear();
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kPermitNo, {companyId}))) {
        return false;
    }
    if (!rs.IsEOF()) {
        rs.GetFieldValue("PermitNo", permitNo);
    }
    return true;
}

bool MoveCustomerToCompany(DBSession& common, int32_t custId, int32_t companyId) {
    // The customer id goes first, then the company, matching the procedure's argument order.
    return Run(common, SqlFormat(kMoveCustomer, {custId, companyId}));
}

bool ValidUsers(DBSession& common, int32_t companyId, std::vector<int32_t>& custIds) {
    custIds.clear();
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kValidUsers, {companyId}))) {
        return false;
    }
    // One id per row; the view decides which members count as valid.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        int32_t id = 0;
        rs.GetFieldValue("CustomerID", id);
        custIds.push_back(id);
    }
    return true;
}

bool PublicPhones(DBSession& common, int32_t companyId, std::vector<PublicPhoneRow>& rows) {
    rows.clear();
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kPhones, {companyId}))) {
        return false;
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        PublicPhoneRow row;
        rs.GetFieldValue("SID", row.sid);
        rs.GetFieldValue("PhoneNo", row.phoneNo);
        rows.push_back(std::move(row));
    }
    return true;
}

bool LatestPublicPhone(DBSession& common, int32_t companyId, std::string& phoneNo) {
    phoneNo.clear();
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kLatestPhone, {companyId}))) {
        return false;
    }
    if (!rs.IsEOF()) {
        rs.GetFieldValue("PhoneNo", phoneNo);
    }
    return true;
}

bool FindPublicPhone(DBSession& common, const std::string& phoneNo, bool& found) {
    found = false;
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kFindPhone, {phoneNo}))) {
        return false;
    }
    // Only whether a row came back matters; the number itself is not read.
    found = !rs.IsEOF();
    return true;
}

bool MovePublicPhone(DBSession& common, int32_t companyId, const CvOldDateTime& now,
                     const std::string& phoneNo) {
    // The arguments follow the statement's placeholder order: company, time, number.
    // InsertPublicPhone takes number then time for the same reason.
    return Run(common, SqlFormat(kMovePhone, {companyId, SqlArg::DateTime(now), phoneNo}));
}

bool InsertPublicPhone(DBSession& common, int32_t companyId, const std::string& phoneNo,
                       const CvOldDateTime& now) {
    return Run(common, SqlFormat(kInsertPhone, {companyId, phoneNo, SqlArg::DateTime(now)}));
}

bool ReleasePublicPhone(DBSession& common, int32_t sid) {
    return Run(common, SqlFormat(kReleasePhone, {sid}));
}

bool OrgUnitList(DBSession& common, OrgUnit kind, int32_t parentId, std::vector<ListEntry>& rows) {
    rows.clear();
    const OrgUnitSql& sql = SqlOf(kind);
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(sql.list, {parentId}))) {
        return false;
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ListEntry row;
        // The id and name come from the list columns, which differ from the addition columns for
        // departments.
        rs.GetFieldValue(sql.idColumn, row.id);
        rs.GetFieldValue(sql.nameColumn, row.name);
        rows.push_back(std::move(row));
    }
    return true;
}

bool OrgUnitAddNew(DBSession& common, OrgUnit kind, int32_t parentId, const std::string& name, bool reuse,
                   ListEntry& added) {
    added = ListEntry();
    const OrgUnitSql& sql = SqlOf(kind);
    DBRecordSet rs;
    // `reuse` becomes 1 or 0. A procedure that opens but returns no row is a failure;
    // short-circuiting means IsEOF is only asked of an opened set.
    if (!OpenRows(rs, common, SqlFormat(sql.addNew, {parentId, name, reuse ? 1 : 0})) || rs.IsEOF()) {
        return false;
    }
    rs.GetFieldValue(sql.addedId, added.id);
    rs.GetFieldValue(sql.addedName, added.name);
    // A returned row with id 0 also counts as failure, even though `added` then holds whatever
    // name the row carried.
    return added.id != 0;
}

bool OrgUnitIsExist(DBSession& common, OrgUnit kind, int32_t parentId, const std::string& name,
                    bool formerlyUsed, bool& exists) {
    exists = false;
    DBRecordSet rs;
    // `formerlyUsed` becomes 1 or 0, so one procedure answers for either the formerly used or the
    // current ones.
    if (!OpenRows(rs, common, SqlFormat(SqlOf(kind).isExist, {parentId, name, formerlyUsed ? 1 : 0}))) {
        return false;
    }
    exists = !rs.IsEOF();
    return true;
}

bool OrgUnitReName(DBSession& common, OrgUnit kind, int32_t id, const std::string& name) {
    return Run(common, SqlFormat(SqlOf(kind).reName, {id, name}));
}

bool OrgUnitRemove(DBSession& common, OrgUnit kind, int32_t id) {
    return Run(common, SqlFormat(SqlOf(kind).remove, {id}));
}

} // namespace CompanyStatements
