#pragma once

#include "CustomerStatements.h"
#include "OrderReceipt.h"

#include <cstdint>
#include <string>
#include <vector>

class DBSession;
class IFClock;

// Finding, creating and loading the customers of order sides, and keeping their name and phone numbers up
// to date, on the shared common-catalog session. Each operation is one unit of work on the session (joined
// when the calling thread already holds it); the writes of one operation commit together.
// Thread use: one thread at a time (the user-interface thread).
class CustomerLookup {
public:
    CustomerLookup(DBSession& common, const IFClock& clock);

    // The side's customer: kept when the side has a customer ID; otherwise the customer of that name and
    // phone (mobile first, else the fixed line), or a new customer with the typed name and phones (found or
    // made in one transaction, so that concurrent orders for one new person make one customer). The side
    // is then reloaded from the customer; a typed phone the customer does not hold stays on the side. False
    // when the name is empty, neither phone is valid, or a statement fails.
    bool SaveSideCustomer(OrderParty& side, const SideEntry& entered);
    // The customer that SaveSideCustomer would find for the typed name and phone, without making one: 0
    // when there is none. False when the entry cannot be looked up or the statement fails.
    bool FindCustomer(const SideEntry& entered, int32_t& custId);
    // Fills the side from the customer: ID, name, mobile, current fixed-line number (a company customer's
    // company number when the company has one), company ID and name, discount settings. False, with the
    // side unchanged, when there is no such customer or a statement fails.
    bool LoadSideFromCustomer(OrderParty& side, int32_t custId);

    // An empty phone does nothing; the number moves to this customer, leaving any company.
    bool TakeFixedLine(int32_t custId, const std::string& phone);
    // Only a valid mobile number is taken; the customer then has exactly one.
    bool TakeMobile(int32_t custId, const std::string& mobile);
    bool RenameCustomer(int32_t custId, const std::string& name);

    // A page copies its fields into a side that has a customer ID: a changed name is written, a changed
    // mobile or fixed-line number taken (a company side's fixed line for the company). The side then holds
    // the typed values. True when there is nothing to write.
    bool KeepSideUpToDate(OrderParty& side, const SideEntry& entered);

    // A new customer with the typed name and the typed phones that nobody holds yet (numbers of other
    // customers or companies stay theirs), in one transaction; its number, or 0 on failure.
    int32_t CreateCustomer(const SideEntry& entered);
    // The customers holding the phone (normalised first), or whose name contains the text (trimmed).
    // False for a refused text (LookupTextRefusal) or a failed statement; the list is then empty.
    bool FindByPhone(const std::string& phone, std::vector<CustomerListRow>& rows);
    bool FindByName(const std::string& name, std::vector<CustomerListRow>& rows);

    // The stored order's receiver and address become (or count up) a destination of the sending customer,
    // for the receiver's side to pick next time. False when it could not be recorded.
    bool RecordDestination(const OrderReceipt& order);

    // The company group of a company (0 for an unknown company). False when the statement fails.
    bool CompanyGroup(int32_t companyId, int32_t& groupId);

    // The company selector's choice: the company's first valid member becomes the side's customer, and the
    // department and section (ids 0 when typed freely) are stored in the side.
    bool TakeCompanyMember(OrderParty& side, int32_t companyId, int32_t departId,
                           const std::string& departName, int32_t sectionId, const std::string& sectionName);

private:
    template <class Fn> bool InUnit(bool transaction, Fn&& body);
    bool WriteEntry(int32_t custId, const SideEntry& normalised, bool includeName);
    bool AddEntry(int32_t custId, const SideEntry& normalised);

    // Tries of the find-or-create of a new side's customer (a concurrent one may win the phone).
    static constexpr int kCreateAttempts = 4;

    DBSession& m_common;
    const IFClock& m_clock;
};

// The typed values as they are used: name trimmed, phones normalised.
SideEntry NormalisedEntry(const SideEntry& entered);
