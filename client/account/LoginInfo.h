#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>

// A company member's sign-in record, as the company sign-in procedure returns it. All zero and empty for
// a private customer.
// Plain value type: any thread.
struct CompanyUserLogin {
    int32_t UserID = 0;
    int32_t CompanyGroupID = 0;
    int32_t CompanyID = 0;
    int32_t CustomerID = 0;
    int32_t AuthID = 0;
    std::string LoginID;
    std::string LoginPW;
    std::string CompanyName;
    std::string CompanyGroupName;
    std::string CustomerName;

    bool operator==(const CompanyUserLogin&) const = default;
};

// The signed-in user. The application owns one and hands it to the windows that need it; it is filled
// once by the sign-in or the registration and lives until the program exits (the department and section
// are chosen later).
// Plain value type: written on the user-interface thread; other threads only read it after sign-in.
struct LoginInfo {
    std::string loginId;
    std::string custName;
    std::string custId = "0"; // decimal text of CustID (private) or CustomerID (company member)
    CvOldDateTime loginTime;  // server time at sign-in
    CompanyUserLogin companyUser;
    int32_t departmentId = 0;
    std::string departmentName;
    int32_t sectionId = 0;
    std::string sectionName;

    // The only test of membership the program uses: the company user's UserID is not 0.
    bool IsCompanyMember() const { return companyUser.UserID != 0; }
    // A member must choose an ordering department and section before the first order.
    bool NeedsDepartSection() const { return IsCompanyMember() && (departmentId == 0 || sectionId == 0); }
};
