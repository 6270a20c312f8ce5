#pragma once

#include "LoginInfo.h"

#include <cstdint>
#include <string>

class DBSession;

// The sign-in and registration statements on the common catalog, one function per statement (the customer
// and phone statements registration also runs are the order sides' CustomerStatements). Each runs on
// a session the caller has taken, returns false when the statement cannot be run and shows nothing.
// Thread use: the thread that holds the session.
namespace AccountStatements {

// "EXEC MINI_Login": CustID of the first row as decimal text; `custId` stays as it was without a row.
// `locked`, when given, is set when the service holds the identifier shut after too many failures.
bool MiniLogin(DBSession& common, const std::string& loginId, const std::string& password,
               std::string& custId, bool* locked = nullptr);
// "EXEC CMP_UserLoginCheck": every row in turn into `user`, so the last row wins; `locked` as above.
bool CompanyUserLoginCheck(DBSession& common, const std::string& loginId, const std::string& password,
                           CompanyUserLogin& user, bool* locked = nullptr);

// "EXEC MINI_IsExistMiniID": true in `taken` when the identifier is in use.
bool IsExistMiniId(DBSession& common, const std::string& loginId, bool& taken);
bool UpdateMiniLoginIdAndPassword(DBSession& common, int32_t custId, const std::string& loginId,
                                  const std::string& password);
bool AddCustomerCommission(DBSession& common, const std::string& parentId, const std::string& loginId);
// "EXEC CMP_UserChangePW": a company member's new password.
bool CompanyUserChangePassword(DBSession& common, int32_t userId, const std::string& password);

} // namespace AccountStatements
