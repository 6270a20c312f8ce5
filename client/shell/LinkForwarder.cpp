/*
 * Forwards rider notices and distance requests to the attached targets under one recursive lock,
 * and drops them while none is attached. The answer handler is remembered and handed to each newly
 * attached distance target.
 */
#include "LinkForwarder.h"

void LinkForwarder::Attach(IFRiderNotifier* riders, IFRoadDistances* distances) {
    std::lock_guard lock(m_mutex);
    // The old distance target loses the handler, so its answers stop arriving once it is replaced
    // or detached.
    if (m_distances && m_distances != distances) {
        m_distances->SetAnswerHandler({});
    }
    m_riders = riders;
    m_distances = distances;
    if (m_distances) {
        m_distances->SetAnswerHandler(m_handler);
    }
}

void LinkForwarder::NotifyRiderOfChange(const std::string& riderNo, int64_t receiptId, int32_t pathOrder) {
    std::lock_guard lock(m_mutex);
    if (m_riders) {
        m_riders->NotifyRiderOfChange(riderNo, receiptId, pathOrder);
    }
}

bool LinkForwarder::RequestDistance(int32_t requestNo, double x1, double y1, double x2, double y2) {
    std::lock_guard lock(m_mutex);
    return m_distances && m_distances->RequestDistance(requestNo, x1, y1, x2, y2);
}

void LinkForwarder::SetAnswerHandler(AnswerHandler handler) {
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
    if (m_distances) {
        m_distances->SetAnswerHandler(m_handler);
    }
}
