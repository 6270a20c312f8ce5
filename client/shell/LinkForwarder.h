#pragma once

#include "IFRiderNotifier.h"
#include "IFRoadDistances.h"

#include <mutex>

// The rider notices and road-distance requests the frame hands its pages, for as long as the frame
// lives. They go to the quick-server link while one is attached and are dropped otherwise, so the pages
// may keep the reference while the link comes and goes. The answer handler is kept across links.
// Thread use: any thread (Attach/Detach too).
class LinkForwarder final : public IFRiderNotifier, public IFRoadDistances {
public:
    // Both targets may be null; they must stay valid until Detach().
    void Attach(IFRiderNotifier* riders, IFRoadDistances* distances);
    void Detach() { Attach(nullptr, nullptr); }

    void NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) override;
    bool RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) override;
    void SetAnswerHandler(AnswerHandler handler) override;

private:
    std::recursive_mutex m_mutex; // a handler may ask again from inside an answer
    IFRiderNotifier* m_riders = nullptr;
    IFRoadDistances* m_distances = nullptr;
    AnswerHandler m_handler;
};
