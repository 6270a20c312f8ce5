/*
 * Runs each point and payout statement on a session the caller holds. The statement texts are
 * formatted with SqlFormat and opened through OpenRows or DBRecordSet::Open, and their rows are
 * read column by column into the caller's structures. Functions that read rows return false only
 * when the statement cannot be opened; a column that fails to read leaves its field at the default
 * instead of failing the call. ReadAmount turns whichever variant type a money column arrives in
 * into a CInt96, and MemberCost uses it for TotalCost. The two rate readers share one loop that
 * fills a RateTable keyed by an integer column.
 */
#include "PointStatements.h"

#include "DBRecordSet.h"
#include "OpenRows.h"
#include "SqlQuote.h"

#include <cmath>

namespace PointStatements {
namespace {

constexpr const char* kCustLinks = " EXEC CCM_GetCustLinkPerTopCustID %d";
constexpr const char* kOwnRates = " SELECT Code, Value FROM CCM_CommissionBasisOwn ";
constexpr const char* kLevelRates = " SELECT Level, Value FROM CCM_CommissionBasis ";
// Indexed by category minus one, so category 1 runs the first statement and category 4 the last;
// MemberCost refuses any other category before indexing.
constexpr const char* kCosts[4] = {" EXEC CCM_GetCustTotalQuickCost %s, %s, %d",
                                   " EXEC CCM_GetCustTotalQuickCostNotMiniReceipt %s, %s, %d",
                                   " EXEC CCM_GetCustTrustTotalQuickCost %s, %s, %d",
                                   " EXEC CCM_GetCustTrustTotalQuickCostNotMiniReceipt %s, %s, %d"};
constexpr const char* kAccountPoint = " EXEC CCM_GetCustomerAccountPoint %d";
constexpr const char* kInsertRequest = " EXEC CCM_InsertNewPayRequest %d, %s, %s, %d, %d, %d, %s, %s, %s";
constexpr const char* kPayState = " EXEC CCM_GetPayRequestPayState %I64d";
constexpr const char* kCancel = " EXEC CCM_SetPayRequestStateToRequestCancel %I64d";

// Shared by OwnRates and LevelRates. A row is kept only when both its key column and Value read. A
// key seen twice keeps the later row's value, and keys already in `rates` that no row names stay
// as they were.
bool Rates(DBSession& common, const char* sql, const char* keyColumn, RateTable& rates) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, sql)) {
        return false;
    }
    for (; !rs.IsEOF(); rs.MoveNext()) {
        int32_t key = 0;
        double value = 0.0;
        if (rs.GetFieldValue(keyColumn, key) && rs.GetFieldValue("Value", value)) {
            rates[key] = value;
        }
    }
    return true;
}

} // namespace

bool ReadAmount(const CvOleVariant& value, CInt96& out) {
    switch (value.Type()) {
    case VT_I2:
    case VT_I4:
    case VT_I8:
        out = CInt96(value.AsInt64());
        return true;
    case VT_R4:
    case VT_R8: {
        // Truncates first, then rejects infinities, NaN and magnitudes at or above 9.2e18 so the
        // cast to int64_t stays in range; 1234.9 becomes 1234.
        const double d = std::trunc(value.AsDouble());
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) {
            return false;
        }
        out = CInt96(static_cast<int64_t>(d));
        return true;
    }
    case VT_DECIMAL: {
        const CvDecimal& dec = value.AsDecimal();
        const CInt96 two32(int64_t{1} << 32);
        // Rebuilds the unscaled 96-bit value as hi32 times 2^64 plus lo64, then divides by ten
        // once per scale digit; lo64 12345 with scale 2 gives 123, the fraction dropped.
        CInt96 magnitude = CInt96(dec.hi32) * two32 * two32 + CInt96(dec.lo64);
        for (int i = 0; i < dec.scale; ++i) {
            magnitude /= 10;
        }
        out = (dec.sign & CvDecimal::Negative) ? -magnitude : magnitude;
        return true;
    }
    case VT_CY: {
        const CvOleCurrency& cy = value.AsCurrency();
        if (cy.GetStatus() != CvOleCurrency::valid) {
            return false;
        }
        // Currency holds ten-thousandths, so a stored 1234567 gives 123.
        out = CInt96(cy.GetValue()) / 10000;
        return true;
    }
    // Every other variant type, strings included, is refused.
    default:
        return false;
    }
}

bool CustLinks(DBSession& common, int32_t custId, std::vector<ReferralLink>& links) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kCustLinks, {custId}))) {
        return false;
    }
    // Each row is appended even when some of its columns fail to read, and links already in the
    // vector are kept.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ReferralLink l;
        rs.GetFieldValue("Level", l.Level);
        rs.GetFieldValue("PCustID", l.PCustID);
        rs.GetFieldValue("PMiniID", l.PMiniID);
        rs.GetFieldValue("PMobileNo", l.PMobileNo);
        rs.GetFieldValue("PCustName", l.PCustName);
        rs.GetFieldValue("PRegistDate", l.PRegistDate);
        rs.GetFieldValue("CCustID", l.CCustID);
        rs.GetFieldValue("CMiniID", l.CMiniID);
        rs.GetFieldValue("CMobileNo", l.CMobileNo);
        rs.GetFieldValue("CCustName", l.CCustName);
        rs.GetFieldValue("CRegistDate", l.CRegistDate);
        links.push_back(std::move(l));
    }
    return true;
}

bool OwnRates(DBSession& common, RateTable& rates) {
    return Rates(common, kOwnRates, "Code", rates);
}

bool LevelRates(DBSession& common, RateTable& rates) {
    return Rates(common, kLevelRates, "Level", rates);
}

bool MemberCost(DBSession& common, int category, const CvOldDateTime& start, const CvOldDateTime& end,
                int32_t custId, CInt96& totalCost, int32_t& totalCount) {
    if (category < 1 || category > 4) {
        return false;
    }
    DBRecordSet rs;
    const std::string sql = SqlFormat(kCosts[category - 1], {SqlArg::Date(start), SqlArg::Date(end), custId});
    if (!OpenRows(rs, common, sql)) {
        return false;
    }
    // The totals are reset before any row is read, so a statement that returns no row reports 0
    // and 0 with success.
    totalCost = CInt96();
    totalCount = 0;
    if (!rs.IsEOF()) {
        CvOleVariant cost;
        // A null TotalCost leaves the sum at 0; only a present value of a type ReadAmount refuses
        // fails the call.
        if (rs.GetFieldValue("TotalCost", cost) && !cost.IsNull() && !ReadAmount(cost, totalCost)) {
            return false;
        }
        rs.GetFieldValue("TotalCount", totalCount);
    }
    return true;
}

bool AccountPoint(DBSession& common, int32_t custId, int32_t& points) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kAccountPoint, {custId}))) {
        return false;
    }
    points = 0;
    if (!rs.IsEOF()) {
        rs.GetFieldValue("AccountPoint", points);
    }
    return true;
}

bool InsertNewPayRequest(DBSession& common, const PayRequest& r) {
    DBRecordSet rs;
    // Success means only that the statement opened; no row it returns is read.
    return rs.Open(&common, SqlFormat(kInsertRequest, {r.custId, r.custName, r.miniId, r.payType, r.points,
                                                       r.bank, r.accountNo, r.accountHolder, r.payLinkId}));
}

bool RequestHistory(DBSession& common, const std::string& sql, std::vector<PayRequestRow>& rows) {
    DBRecordSet rs;
    if (!OpenRows(rs, common, sql)) {
        return false;
    }
    // Rows are appended to `rows` without clearing it first.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        PayRequestRow r;
        rs.GetFieldValue("RequestID", r.RequestID);
        rs.GetFieldValue("RequestCustID", r.RequestCustID);
        rs.GetFieldValue("RequestCustName", r.RequestCustName);
        rs.GetFieldValue("RequestCustMiniID", r.RequestCustMiniID);
        rs.GetFieldValue("RequestTime", r.RequestTime);
        rs.GetFieldValue("IsRequestCancel", r.IsRequestCancel);
        rs.GetFieldValue("RequestCancel", r.RequestCancel);
        rs.GetFieldValue("IsPayed", r.IsPayed);
        rs.GetFieldValue("PayClerkNo", r.PayClerkNo);
        rs.GetFieldValue("PayClerkName", r.PayClerkName);
        rs.GetFieldValue("PayTime", r.PayTime);
        rs.GetFieldValue("IsDenied", r.IsDenied);
        rs.GetFieldValue("DenyTime", r.DenyTime);
        rs.GetFieldValue("DenyDesc", r.DenyDesc);
        rs.GetFieldValue("PayState", r.PayState);
        rs.GetFieldValue("PayStateName", r.PayStateName);
        rs.GetFieldValue("PayTypeName", r.PayTypeName);
        rs.GetFieldValue("PayPoint", r.PayPoint);
        rs.GetFieldValue("PayAccount", r.PayAccount);
        rs.GetFieldValue("BankName", r.BankName);
        rs.GetFieldValue("BankAccountNo", r.BankAccountNo);
        rs.GetFieldValue("BankAccountName", r.BankAccountName);
        rs.GetFieldValue("PayLinkID1", r.PayLinkID1);
        rows.push_back(std::move(r));
    }
    return true;
}

bool PayRequestPayState(DBSession& common, int64_t requestId, PayRequestState& state, bool& found) {
    // Cleared first, so found is also false on the failure path.
    found = false;
    DBRecordSet rs;
    if (!OpenRows(rs, common, SqlFormat(kPayState, {requestId}))) {
        return false;
    }
    if (!rs.IsEOF()) {
        // True only when all four columns read; a row missing any of them still reports success
        // with found false, and the state may be partly filled.
        found = rs.GetFieldValue("IsRequestCancel", state.IsRequestCancel) &&
                rs.GetFieldValue("IsPayed", state.IsPayed) && rs.GetFieldValue("IsDenied", state.IsDenied) &&
                rs.GetFieldValue("PayState", state.PayState);
    }
    return true;
}

bool SetPayRequestStateToRequestCancel(DBSession& common, int64_t requestId) {
    DBRecordSet rs;
    // Like InsertNewPayRequest, this reports only whether the statement opened.
    return rs.Open(&common, SqlFormat(kCancel, {requestId}));
}

} // namespace PointStatements
