#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CvOldDateTime;
class DBSession;

// What an address page holds for its side's customer, as typed.
struct SideEntry {
    std::string name;
    std::string mobile;
    std::string fixedLine;
};

// One row of the customer lists by phone and by name.
// Plain value: any thread.
struct CustomerListRow {
    int32_t CustID = 0;
    std::string CustName;
    std::string MobileNo;
    std::string PhoneNo;
    int32_t CompanySID = 0;
    std::string CompName;
    std::string WebID;
};

// The customer and phone statements of the common catalog, one function per statement. Each runs on a
// session the caller has taken, returns false when the statement cannot be run and shows nothing. Phone
// numbers must already be normalised (no "-"). Registration and the order sides share these; the company
// statements (a customer's company, valid members, a company's phone book) are CompanyStatements.
// Thread use: the thread that holds the session.
namespace CustomerStatements {

// "EXEC MINI_GetCustID": the customer of that name holding that phone, "0" for none.
bool GetCustId(DBSession& common, const std::string& name, const std::string& phone, std::string& custId);
// "EXEC AddNewCustomer": the new customer's number in `newId` (0 when no row came back).
bool AddNewCustomer(DBSession& common, int32_t& newId);
// The customer's current fixed-line number (latest LastReferenceTime); "" when there is none.
bool CurrentFixedLine(DBSession& common, int32_t custId, std::string& phone);
// The customer's name; "" for an unknown customer.
bool CustomerName(DBSession& common, int32_t custId, std::string& name);
bool RenameCustomer(DBSession& common, int32_t custId, const std::string& name);

bool MoveFixedLine(DBSession& common, int32_t custId, const CvOldDateTime& now, const std::string& phone);
bool InsertFixedLine(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now);

bool ProbeMobile(DBSession& common, const std::string& mobile, bool& present);
bool MoveMobile(DBSession& common, int32_t custId, const std::string& mobile);
bool InsertMobile(DBSession& common, int32_t custId, const std::string& mobile);
bool DropOtherMobiles(DBSession& common, int32_t custId, const std::string& mobile);

// "EXEC GetCustomerListByPhone" / "EXEC GetCustomerListByName", rows in the procedure's order.
bool CustomersByPhone(DBSession& common, const std::string& phone, std::vector<CustomerListRow>& rows);
bool CustomersByName(DBSession& common, const std::string& name, std::vector<CustomerListRow>& rows);

// Ties the fixed-line number to the company (CmpSID), taking it from any customer or company that held it.
bool TakeCompanyFixedLine(DBSession& common, int32_t companyId, const std::string& phone,
                          const CvOldDateTime& now);

// Ties the mobile number to the customer (moving it from whoever had it) and drops the customer's other
// mobile numbers, so that the customer has exactly one.
bool TakeMobile(DBSession& common, int32_t custId, const std::string& mobile);
// Gives the customer the number only when nobody holds it yet (`added` false when someone does); a number
// inserted meanwhile by another session makes the insert fail on the number's uniqueness.
bool AddMobileIfFree(DBSession& common, int32_t custId, const std::string& mobile, bool& added);
bool AddFixedLineIfFree(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now,
                        bool& added);

// Ties the fixed-line number to the customer, taking it from any customer or company that held it.
bool TakeFixedLine(DBSession& common, int32_t custId, const std::string& phone, const CvOldDateTime& now);

} // namespace CustomerStatements
