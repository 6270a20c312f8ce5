/*
 * Finds, creates and updates the customers behind an order's sides on the shared common-catalog
 * session, and records favourite destinations and company members. Each public method first
 * normalises the typed values with NormalisedEntry and screens them with LookupTextRefusal. It
 * then runs its CustomerStatements or CompanyStatements calls inside InUnit, so one operation's
 * writes succeed or fail together. WriteEntry and AddEntry group the name and phone writes for one
 * customer. SaveSideCustomer repeats a find-or-create transaction until it has a customer, then
 * loads the side with LoadSideFromCustomer.
 */
#include "CustomerLookup.h"

#include "CompanyStatements.h"
#include "DBSession.h"
#include "FavoriteCustomerAddr.h"
#include "IFClock.h"
#include "LookupText.h"
#include "PhoneText.h"
#include "RouteQuoter.h"
#include "TrimBlanks.h"

namespace {
// A typed entry can be sent only when none of its three fields is refused by LookupTextRefusal.
bool Sendable(const SideEntry& e) {
    return !LookupTextRefusal(e.name) && !LookupTextRefusal(e.mobile) && !LookupTextRefusal(e.fixedLine);
}
} // namespace

// Every public path works on this form, so comparisons with stored values and uniqueness checks
// see trimmed names and phones without separators.
SideEntry NormalisedEntry(const SideEntry& entered) {
    return {TrimBlanks(entered.name), NormalisePhone(entered.mobile), NormalisePhone(entered.fixedLine)};
}

CustomerLookup::CustomerLookup(DBSession& common, const IFClock& clock) : m_common(common), m_clock(clock) {}

// When the calling thread already owns the session, the body joins the running unit and neither
// starts nor finishes one. Otherwise a new unit wraps it, and Finish decides the final result. A
// body that succeeded still yields false when the finish fails.
template <class Fn> bool CustomerLookup::InUnit(bool transaction, Fn&& body) {
    if (m_common.IsOwnedByCurrentThread()) {
        return body();
    }
    DbUnitOfWork unit(m_common, transaction);
    if (!unit) {
        return false;
    }
    bool ok = body();
    ok = unit.Finish(ok);
    return ok;
}

// Invalid phones are skipped, not treated as failures. Each valid one is taken from whoever held
// it, and taking a mobile leaves the customer with only that mobile.
bool CustomerLookup::WriteEntry(int32_t custId, const SideEntry& e, bool includeName) {
    using namespace CustomerStatements;
    if (includeName && !CustomerStatements::RenameCustomer(m_common, custId, e.name)) {
        return false;
    }
    if (IsMobileNumber(e.mobile) && !CustomerStatements::TakeMobile(m_common, custId, e.mobile)) {
        return false;
    }
    return !IsFixedLineNumber(e.fixedLine) ||
           CustomerStatements::TakeFixedLine(m_common, custId, e.fixedLine, m_clock.Now());
}

// Used only for a customer created in the same unit. The name is always written, even when empty,
// while a phone someone already holds stays theirs and is silently not added.
bool CustomerLookup::AddEntry(int32_t custId, const SideEntry& e) {
    bool added = false;
    if (!CustomerStatements::RenameCustomer(m_common, custId, e.name)) {
        return false;
    }
    if (IsMobileNumber(e.mobile) && !CustomerStatements::AddMobileIfFree(m_common, custId, e.mobile, added)) {
        return false;
    }
    return !IsFixedLineNumber(e.fixedLine) ||
           CustomerStatements::AddFixedLineIfFree(m_common, custId, e.fixedLine, m_clock.Now(), added);
}

namespace {
// The phone a customer is looked up by: the mobile, else the fixed line; "" when neither is valid.
std::string LookupPhone(const SideEntry& e) {
    // For example, an invalid mobile with a valid fixed line looks the customer up by the fixed
    // line.
    return IsMobileNumber(e.mobile) ? e.mobile : IsFixedLineNumber(e.fixedLine) ? e.fixedLine : std::string();
}
} // namespace

bool CustomerLookup::FindCustomer(const SideEntry& entered, int32_t& custId) {
    // The ID is reset first, so every false return leaves the caller 0.
    custId = 0;
    const SideEntry e = NormalisedEntry(entered);
    const std::string phone = LookupPhone(e);
    if (e.name.empty() || phone.empty() || !Sendable(e)) {
        return false;
    }
    std::string id = "0";
    // A read-only unit, because nothing is written here.
    if (!InUnit(false, [&] { return CustomerStatements::GetCustId(m_common, e.name, phone, id); })) {
        return false;
    }
    custId = TextToInt(id);
    return true;
}

bool CustomerLookup::SaveSideCustomer(OrderParty& side, const SideEntry& entered) {
    // A side that already has a customer is left untouched, and the typed values are ignored.
    if (TextToInt(side.custId) != 0) {
        return true;
    }
    const SideEntry e = NormalisedEntry(entered);
    const std::string phone = LookupPhone(e);
    if (e.name.empty() || phone.empty() || !Sendable(e)) {
        return false;
    }
    // The look-up and the new customer are one transaction. Two submissions for the same new person meet
    // at the phone's uniqueness: the later one's insert fails, it is rolled back, and the next look-up
    // finds the customer the other one made.
    int32_t custId = 0;
    bool found = false;
    // The InUnit result is not checked. The loop runs until a unit leaves a non-zero custId or the
    // attempts run out, so a unit rolled back after a lost race simply retries.
    for (int attempt = 0; attempt < kCreateAttempts && custId == 0; ++attempt) {
        InUnit(true, [&] {
            std::string id = "0";
            if (!CustomerStatements::GetCustId(m_common, e.name, phone, id)) {
                return false;
            }
            custId = TextToInt(id);
            found = custId != 0;
            if (found) {
                return true;
            }
            // A zero new ID counts as failure before any phone is added.
            const bool made =
                CustomerStatements::AddNewCustomer(m_common, custId) && custId != 0 && AddEntry(custId, e);
            // The phone may have gone to this very person, made by another submission since the look-up:
            // then this new customer is rolled back and that one is taken.
            if (!made || !CustomerStatements::GetCustId(m_common, e.name, phone, id)) {
                custId = 0;
                return false;
            }
            // Returning false rolls back this attempt's customer, but custId keeps the other
            // customer's ID, so the loop stops and that customer is used.
            if (TextToInt(id) != 0 && TextToInt(id) != custId) {
                custId = TextToInt(id);
                found = true;
                return false;
            }
            return true;
        });
    }
    // The customer found by one phone also takes the other phone typed for this order.
    if (custId == 0 || (found && !InUnit(true, [&] { return WriteEntry(custId, e, false); }))) {
        return false;
    }
    side.custId = std::to_string(custId);
    // The ID is already on the side, so a failed load leaves the side with the customer ID but its
    // other fields as they were.
    if (!LoadSideFromCustomer(side, custId)) {
        return false;
    }
    // A number another customer or company holds stays theirs; the order still records it as typed.
    if (side.mobilePhone.empty() && IsMobileNumber(e.mobile)) {
        side.mobilePhone = e.mobile;
    }
    if (side.publicPhone.empty() && IsFixedLineNumber(e.fixedLine)) {
        side.publicPhone = e.fixedLine;
    }
    return true;
}

bool CustomerLookup::LoadSideFromCustomer(OrderParty& side, int32_t custId) {
    QuoteCustomer customer;
    std::string fixedLine;
    std::string companyLine;
    // All reads share one read-only unit. When the company ID is 0, the company phone book is not
    // consulted.
    bool ok = InUnit(false, [&] {
        if (RouteQuoter::LoadCustomer(m_common, custId, customer) != LookupResult::Found ||
            !CustomerStatements::CurrentFixedLine(m_common, custId, fixedLine)) {
            return false;
        }
        const int32_t companyId = TextToInt(customer.company.code);
        return companyId == 0 || CompanyStatements::LatestPublicPhone(m_common, companyId, companyLine);
    });
    if (!ok) {
        return false;
    }
    // Fields are assigned only after every read succeeded, which keeps the side unchanged on
    // failure. A non-empty company number overrides the customer's own fixed line.
    side.custId = customer.custId;
    side.name = customer.name;
    side.mobilePhone = customer.mobile;
    side.publicPhone = companyLine.empty() ? fixedLine : companyLine;
    side.companyId = customer.company.code;
    side.companyName = customer.company.name;
    side.discount = customer.block;
    return true;
}

bool CustomerLookup::TakeFixedLine(int32_t custId, const std::string& phone) {
    const std::string number = NormalisePhone(phone);
    // An empty number after normalising means nothing to take, which counts as success.
    if (number.empty()) {
        return true;
    }
    if (!IsFixedLineNumber(number) || LookupTextRefusal(number)) {
        return false;
    }
    return InUnit(true,
                  [&] { return CustomerStatements::TakeFixedLine(m_common, custId, number, m_clock.Now()); });
}

bool CustomerLookup::TakeMobile(int32_t custId, const std::string& mobile) {
    const std::string number = NormalisePhone(mobile);
    // Unlike the fixed line, an empty mobile is invalid and fails.
    if (!IsMobileNumber(number) || LookupTextRefusal(number)) {
        return false;
    }
    return InUnit(true, [&] { return CustomerStatements::TakeMobile(m_common, custId, number); });
}

bool CustomerLookup::RenameCustomer(int32_t custId, const std::string& name) {
    if (LookupTextRefusal(name)) {
        return false;
    }
    return InUnit(true, [&] { return CustomerStatements::RenameCustomer(m_common, custId, name); });
}

bool CustomerLookup::KeepSideUpToDate(OrderParty& side, const SideEntry& entered) {
    const int32_t custId = TextToInt(side.custId);
    const SideEntry e = NormalisedEntry(entered);
    // With no customer ID there is nothing to write, so the result is true. A refused entry on a
    // real customer is false.
    if (custId == 0 || !Sendable(e)) {
        return custId == 0;
    }
    const int32_t companyId = TextToInt(side.companyId);
    bool ok = InUnit(true, [&] {
        // An emptied name field is not written over the customer's name.
        if (!e.name.empty() && e.name != side.name &&
            !CustomerStatements::RenameCustomer(m_common, custId, e.name)) {
            return false;
        }
        if (e.mobile != side.mobilePhone && IsMobileNumber(e.mobile) &&
            !CustomerStatements::TakeMobile(m_common, custId, e.mobile)) {
            return false;
        }
        // An unchanged or invalid fixed line ends the unit successfully without a write.
        if (e.fixedLine == side.publicPhone || !IsFixedLineNumber(e.fixedLine)) {
            return true;
        }
        return companyId != 0
                   ? CustomerStatements::TakeCompanyFixedLine(m_common, companyId, e.fixedLine, m_clock.Now())
                   : CustomerStatements::TakeFixedLine(m_common, custId, e.fixedLine, m_clock.Now());
    });
    // The side takes the typed phones even when they were invalid and so not written. Only an
    // emptied name keeps the side's old name.
    if (ok) {
        if (!e.name.empty()) {
            side.name = e.name;
        }
        side.mobilePhone = e.mobile;
        side.publicPhone = e.fixedLine;
    }
    return ok;
}

int32_t CustomerLookup::CreateCustomer(const SideEntry& entered) {
    const SideEntry e = NormalisedEntry(entered);
    // Unlike SaveSideCustomer, no name or phone is required, only that no field is refused.
    if (!Sendable(e)) {
        return 0;
    }
    int32_t newId = 0;
    bool ok = InUnit(true, [&] {
        return CustomerStatements::AddNewCustomer(m_common, newId) && newId != 0 && AddEntry(newId, e);
    });
    // A failed unit returns 0 even when an ID was already issued, because that customer was part
    // of the failed unit.
    return ok ? newId : 0;
}

bool CustomerLookup::FindByPhone(const std::string& phone, std::vector<CustomerListRow>& rows) {
    // Cleared first, so the list is empty after a refusal or failure.
    rows.clear();
    const std::string number = NormalisePhone(phone);
    if (LookupTextRefusal(number)) {
        return false;
    }
    return InUnit(false, [&] { return CustomerStatements::CustomersByPhone(m_common, number, rows); });
}

bool CustomerLookup::FindByName(const std::string& name, std::vector<CustomerListRow>& rows) {
    rows.clear();
    const std::string text = TrimBlanks(name);
    if (LookupTextRefusal(text)) {
        return false;
    }
    return InUnit(false, [&] { return CustomerStatements::CustomersByName(m_common, text, rows); });
}

bool CustomerLookup::RecordDestination(const OrderReceipt& order) {
    FavoriteCustomerAddr row;
    row.FromCustID = TextToInt(order.sender.custId);
    row.ToCustID = TextToInt(order.receiver.custId);
    // Both ends must be existing customers. Otherwise nothing is recorded.
    if (row.FromCustID == 0 || row.ToCustID == 0) {
        return false;
    }
    row.DongCode = order.receiver.dongCode;
    row.Jibun_M = TextToInt(order.receiver.jibunMain);
    row.Jibun_S = TextToInt(order.receiver.jibunSub);
    // Any non-zero mountain-lot flag is stored as 1.
    row.IsSAN = order.receiver.san != 0 ? 1 : 0;
    row.ExtraAddr = order.receiver.extraAddr;
    row.LON = order.receiver.lon;
    row.LAT = order.receiver.lat;
    return InUnit(true, [&] { return FavoriteCustomerAddrStatements::Add(m_common, row, 1); });
}

bool CustomerLookup::CompanyGroup(int32_t companyId, int32_t& groupId) {
    groupId = 0;
    return InUnit(false, [&] { return CompanyStatements::CompanyGroup(m_common, companyId, groupId); });
}

bool CustomerLookup::TakeCompanyMember(OrderParty& side, int32_t companyId, int32_t departId,
                                       const std::string& departName, int32_t sectionId,
                                       const std::string& sectionName) {
    std::vector<int32_t> members;
    // Only the first member returned is used. An empty list or a first ID of 0 means there is no
    // member to take.
    if (!InUnit(false, [&] { return CompanyStatements::ValidUsers(m_common, companyId, members); }) ||
        members.empty() || members.front() == 0) {
        return false;
    }
    const int32_t member = members.front();
    // The member is loaded into a copy, so the side changes only when loading succeeds.
    OrderParty taken = side;
    if (!LoadSideFromCustomer(taken, member)) {
        return false;
    }
    taken.departId = departId;
    taken.departName = TrimBlanks(departName);
    taken.sectionId = sectionId;
    taken.sectionName = TrimBlanks(sectionName);
    side = std::move(taken);
    return true;
}
