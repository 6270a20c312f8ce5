#pragma once

#include "TransPath.h"

#include <functional>

// The step the order entry runs between "both regions complete" and route generation: it may ask the
// quick server for road distances between the two ends, and between each end and the centres that serve
// it, so that the legs of the generated routes carry them.
//
// The seam: the order entry window takes an IFRoutePreStep and only ever calls Start, going on to route
// generation from `done(true)`. A step that asks the quick server implements it with its own worker: it
// sends the requests through IFRoadDistances (IFPageFrame::RoadDistances()), lets its worker wait for the
// answers under its own limit, stores the answered distances where route generation reads them (the
// distance cache), and calls `done` on the user-interface thread (a queued call) once it is finished; it
// registers the worker's join with IFPageFrame::JoinBeforeTeardown. Nothing else of the window changes.
// Thread use: the user-interface thread (Start and `done`).
class IFRoutePreStep {
public:
    virtual ~IFRoutePreStep() = default;
    // Prepares routes between the two ends; `done(ok)` is called exactly once, now or later. The window
    // generates routes only when ok is true.
    virtual void Start(const PathPoint& sender, const PathPoint& receiver,
                       std::function<void(bool ok)> done) = 0;
};

// Requests nothing and reports success at once: every leg then has its straight-line distance. What runs
// while there is no quick-server link.
// Thread use: any thread.
class ImmediateRoutePreStep final : public IFRoutePreStep {
public:
    void Start(const PathPoint&, const PathPoint&, std::function<void(bool ok)> done) override { done(true); }
};
