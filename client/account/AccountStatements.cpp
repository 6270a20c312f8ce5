/*
 * Runs the common-catalog sign-in and registration procedures, one function per statement. Each
 * function formats its statement with SqlFormat from the constant patterns below, opens it on the
 * caller's session and copies named fields of the returned rows into the caller's outputs. Run
 * serves the statements whose rows nobody reads. ReadLocked is shared by both sign-ins to raise
 * the caller's lock flag.
 */
#include "AccountStatements.h"

#include "DBRecordSet.h"
#include "OpenRows.h"
#include "SqlQuote.h"

namespace AccountStatements {
namespace {

constexpr const char* kMiniLogin = "EXEC MINI_Login %s, %s";
constexpr const char* kCompanyLogin = "EXEC CMP_UserLoginCheck '%s', '%s' ";
constexpr const char* kIsExistMiniId = "EXEC MINI_IsExistMiniID %s";
constexpr const char* kUpdateLogin = "EXEC MINI_UpdateMiniLoginIDNPassword %d, %s, %s";
constexpr const char* kCommission = "EXEC MINI_AddCustomerCommission %s, %s";
constexpr const char* kCompanyChangePw = "EXEC CMP_UserChangePW %d, '%s' ";

// The record set is opened and dropped at once, so the result only says whether the statement ran;
// any rows it returned are ignored.
bool Run(DBSession& session, const std::string& sql) {
    DBRecordSet rs;
    return rs.Open(&session, sql);
}

// The lock flag of the current row; a service without it never locks.
void ReadLocked(DBRecordSet& rs, bool* locked) {
    int32_t flag = 0;
    // Only ever raises the flag and never clears it, so one locked row among several keeps it
    // true; a missing field or 0 leaves it as it was.
    if (locked && rs.GetFieldValue("IsLocked", flag) && flag != 0) {
        *locked = true;
    }
}

} // namespace

bool MiniLogin(DBSession& common, const std::string& loginId, const std::string& password,
               std::string& custId, bool* locked) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kMiniLogin, {loginId, password}))) {
        return false;
    }
    int32_t id = 0;
    // With no row, or a row whose CustID cannot be read, custId keeps the caller's value;
    // LoginService presets it to "0", which it then reads as a failed sign-in.
    if (!rs.IsEOF() && rs.GetFieldValue("CustID", id)) {
        custId = std::to_string(id);
    }
    // The lock flag is read from the first row even when CustID could not be read, so a refused
    // identifier can still report that it is held shut.
    if (!rs.IsEOF()) {
        ReadLocked(rs, locked);
    }
    // True also without any row: an unknown identifier is a statement that ran, and the caller
    // judges by custId.
    return true;
}

bool CompanyUserLoginCheck(DBSession& common, const std::string& loginId, const std::string& password,
                           CompanyUserLogin& user, bool* locked) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kCompanyLogin, {loginId, password}))) {
        return false;
    }
    // Each row is read over the same record, and the lock flag collects over all rows.
    while (!rs.IsEOF()) {
        rs.GetFieldValue("UserID", user.UserID);
        rs.GetFieldValue("LoginID", user.LoginID);
        rs.GetFieldValue("LoginPW", user.LoginPW);
        rs.GetFieldValue("CompanyID", user.CompanyID);
        rs.GetFieldValue("CompanyName", user.CompanyName);
        rs.GetFieldValue("CompanyGroupID", user.CompanyGroupID);
        rs.GetFieldValue("CompanyGroupName", user.CompanyGroupName);
        rs.GetFieldValue("CustomerID", user.CustomerID);
        rs.GetFieldValue("CustomerName", user.CustomerName);
        rs.GetFieldValue("AuthID", user.AuthID);
        ReadLocked(rs, locked);
        rs.MoveNext();
    }
    return true;
}

bool IsExistMiniId(DBSession& common, const std::string& loginId, bool& taken) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kIsExistMiniId, {loginId}))) {
        return false;
    }
    int32_t exists = 0;
    if (rs.IsEOF() || !rs.GetFieldValue("IsExist", exists)) {
        return false; // no answer is no proof that the identifier is free
    }
    // Any non-zero value counts as taken.
    taken = exists != 0;
    return true;
}

bool UpdateMiniLoginIdAndPassword(DBSession& common, int32_t custId, const std::string& loginId,
                                  const std::string& password) {
    // The customer number fills the %d placeholder; the identifier and password fill the two %s
    // placeholders.
    return Run(common, SqlFormat(kUpdateLogin, {custId, loginId, password}));
}

bool AddCustomerCommission(DBSession& common, const std::string& parentId, const std::string& loginId) {
    return Run(common, SqlFormat(kCommission, {parentId, loginId}));
}

bool CompanyUserChangePassword(DBSession& common, int32_t userId, const std::string& password) {
    return Run(common, SqlFormat(kCompanyChangePw, {userId, password}));
}

} // namespace AccountStatements
