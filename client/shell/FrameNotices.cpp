/*
 * Builds the frame's corner notices: two fixed ones with their own sizes and durations, and one
 * that carries the quick-server link's own texts at the default size.
 */
#include "FrameNotices.h"

namespace FrameNotices {

FrameNotice RouteComputation() {
    return {"알림", "경로 생성", "경로를 계산합니다. 잠시만 기다려 주십시오", 329, 74, 3000};
}

FrameNotice OrderAccepted() {
    return {"알림",
            "주문 접수 완료",
            "주문이 접수 되었습니다. 접수현황에서 해당 송장을 확인하실 수 있습니다.",
            400,
            74,
            2000};
}

FrameNotice QuickLink(std::string kind, std::string subject, std::string message) {
    return {std::move(kind), std::move(subject), std::move(message), 400, 74, 2000};
}

} // namespace FrameNotices
