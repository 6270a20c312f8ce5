#pragma once

#include "TransPath.h"

#include <vector>

class ReferenceData;

// Builds the candidate routes between the two ends of a consignment: the direct quick route (when an end
// is a customer address), then, for every serving centre of the sender end and every one of the receiver
// end, each centre chain joining them.
// Thread use: one thread at a time (the user-interface thread), like the reference data it reads.
class RouteGenerator {
public:
    explicit RouteGenerator(ReferenceData& reference) : m_reference(reference) {}

    // Empties `result` and fills it in candidate order. An end with code "0" is a customer address; any
    // other end is a centre. A leg is measured between the coordinates of its points, so no route is
    // offered through a point without them: nothing when an end has none, and no chain through such a
    // centre.
    void Generate(const PathPoint& sender, const PathPoint& receiver, const std::vector<GoodsItem>& goods,
                  std::vector<TransPath>& result);

private:
    std::vector<PathPoint> Candidates(const PathPoint& end);

    ReferenceData& m_reference;
};
