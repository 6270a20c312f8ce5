#include "IFPageFrame.h"

#include "FrameServices.h"
#include "OrderReceipt.h"
#include "QuickRoutePreStep.h"
#include "ReferenceData.h"

#include <QMetaObject>

void IFPageFrame::ClearOrder() {
    Services().order = OrderReceipt();
    emit orderReplaced();
}

std::shared_ptr<IFRoutePreStep> IFPageFrame::MakeRoutePreStep(QObject* context) {
    ReferenceData& reference = Services().reference;
    auto step = std::make_shared<QuickRoutePreStep>(
        RoadDistances(), reference.distances,
        [&reference](const PathPoint& end) { return reference.ServingCentrePoints(end.dongCode); },
        // The worker is joined before any page goes, and a stopped worker posts nothing; a call still
        // queued when `context` is destroyed is dropped by Qt.
        [context](std::function<void()> call) {
            QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
        });
    JoinBeforeTeardown([weak = std::weak_ptr<QuickRoutePreStep>(step)] {
        if (const auto held = weak.lock()) {
            held->Stop();
        }
    });
    return step;
}
