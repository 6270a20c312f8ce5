#pragma once

#include "CInt96.h"
#include "CvOldDateTime.h"
#include "CvOleVariant.h"
#include "PayRequest.h"
#include "PointFormula.h"
#include "ReferralLink.h"

#include <cstdint>
#include <string>
#include <vector>

class DBSession;

// The point and payout statements on the common catalog, one function per statement. Each runs on a
// session the caller has taken, returns false when the statement cannot be run and shows nothing.
// Thread use: the thread that holds the session.
namespace PointStatements {

// " EXEC CCM_GetCustLinkPerTopCustID %d": the customer and his referral tree, in the service's order.
bool CustLinks(DBSession& common, int32_t custId, std::vector<ReferralLink>& links);
// " SELECT Code, Value FROM CCM_CommissionBasisOwn " into `rates` (keys added to what is there).
bool OwnRates(DBSession& common, RateTable& rates);
// " SELECT Level, Value FROM CCM_CommissionBasis ".
bool LevelRates(DBSession& common, RateTable& rates);

// Cost category 1 to 4 of a member between two days (inclusive): the sum and the number of orders.
// A category outside 1 to 4 is refused.
bool MemberCost(DBSession& common, int category, const CvOldDateTime& start, const CvOldDateTime& end,
                int32_t custId, CInt96& totalCost, int32_t& totalCount);

// " EXEC CCM_GetCustomerAccountPoint %d": the points the customer holds (0 without a row).
bool AccountPoint(DBSession& common, int32_t custId, int32_t& points);

// " EXEC CCM_InsertNewPayRequest ...": the service sets the points aside as it records the request and
// refuses a request for more than is held.
bool InsertNewPayRequest(DBSession& common, const PayRequest& request);

// The rows of a history statement made by RequestHistorySql().
bool RequestHistory(DBSession& common, const std::string& sql, std::vector<PayRequestRow>& rows);

// " EXEC CCM_GetPayRequestPayState %I64d"; `found` is false when there is no such request.
bool PayRequestPayState(DBSession& common, int64_t requestId, PayRequestState& state, bool& found);
// " EXEC CCM_SetPayRequestStateToRequestCancel %I64d".
bool SetPayRequestStateToRequestCancel(DBSession& common, int64_t requestId);

// A column holding a won amount (decimal, integer or real) as a 96-bit whole number, truncated.
bool ReadAmount(const CvOleVariant& value, CInt96& out);

} // namespace PointStatements
