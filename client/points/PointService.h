#pragma once

#include "PayRequest.h"
#include "PointFormula.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DBSession;

// The points page's short operations on the shared common-catalog session, each its own unit of work:
// rates, points held, payout requests, their history and cancels. Shows nothing: the outcomes carry
// the texts the windows show.
// Thread use: any thread (the session's lock serialises the units of work).
class PointService {
public:
    explicit PointService(DBSession& common) : m_common(common) {}

    // Both rate tables, each in its own unit of work without a transaction; false when either fails.
    bool LoadRates(RateTable& ownRates, RateTable& levelRates);
    // The points the customer holds; nothing when they cannot be read.
    std::optional<int32_t> PointsHeld(int32_t custId);

    struct Outcome {
        bool ok = false;
        std::string_view message; // what the window tells the user
    };
    // Checks the form (reading the points held again just before comparing) and sends the request.
    Outcome RequestPayout(const PayoutForm& form, int32_t custId, const std::string& custName,
                          const std::string& miniId);
    // Reads the request's state again and cancels it only when it is still waiting.
    Outcome CancelRequest(int64_t requestId);

    bool History(const CvOldDateTime& from, const CvOldDateTime& to, int32_t custId,
                 RequestStateFilter filter, std::vector<PayRequestRow>& rows);

private:
    DBSession& m_common;
};
