/*
 * Database operations of the point window on the common catalog session, each in a unit of work of
 * its own: loading the rates, reading the held points, sending and cancelling payout requests and
 * reading the history. The results come back either as flags or as success paired with a message
 * for the window to show.
 */
#include "PointService.h"

#include "DBSession.h"
#include "PointStatements.h"

bool PointService::LoadRates(RateTable& ownRates, RateTable& levelRates) {
    bool ok = false;
    {
        DbUnitOfWork unit(m_common, false);
        // Both tables are read even when the first read fails, each in its own unit, and the
        // result is true only when both succeed.
        ok = unit && PointStatements::OwnRates(m_common, ownRates);
    }
    DbUnitOfWork unit(m_common, false);
    return unit && PointStatements::LevelRates(m_common, levelRates) && ok;
}

std::optional<int32_t> PointService::PointsHeld(int32_t custId) {
    DbUnitOfWork unit(m_common, false);
    int32_t points = 0;
    if (!unit || !PointStatements::AccountPoint(m_common, custId, points)) {
        return std::nullopt;
    }
    return points;
}

PointService::Outcome PointService::RequestPayout(const PayoutForm& form, int32_t custId,
                                                  const std::string& custName, const std::string& miniId) {
    // The held points are read inside the check, and only after the form's own checks have passed.
    if (auto refused = CheckPayout(form, [&] { return PointsHeld(custId); })) {
        return {false, *refused};
    }
    const PayRequest request = BuildPayRequest(form, custId, custName, miniId);
    DbUnitOfWork unit(m_common, false);
    if (!unit || !PointStatements::InsertNewPayRequest(m_common, request)) {
        return {false, PayoutText::kRequestFailed};
    }
    return {true, PayoutText::kRequested};
}

PointService::Outcome PointService::CancelRequest(int64_t requestId) {
    PayRequestState state;
    bool found = false;
    {
        DbUnitOfWork unit(m_common, false);
        // The state is read in one unit and the cancel is written in another; a request that is
        // not found or is no longer waiting fails with the cancel message.
        if (!unit || !PointStatements::PayRequestPayState(m_common, requestId, state, found) || !found ||
            !CanCancel(state)) {
            return {false, PayoutText::kCancelFailed};
        }
    }
    DbUnitOfWork unit(m_common, false);
    if (!unit || !PointStatements::SetPayRequestStateToRequestCancel(m_common, requestId)) {
        return {false, PayoutText::kCancelFailed};
    }
    return {true, PayoutText::kCancelled};
}

bool PointService::History(const CvOldDateTime& from, const CvOldDateTime& to, int32_t custId,
                           RequestStateFilter filter, std::vector<PayRequestRow>& rows) {
    // rows is emptied on every call, so nothing from an earlier call is left in it.
    rows.clear();
    DbUnitOfWork unit(m_common, false);
    return unit &&
           PointStatements::RequestHistory(m_common, RequestHistorySql(from, to, custId, filter), rows);
}
