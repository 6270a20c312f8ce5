/*
 * Implements route points, legs and the route that holds them. A TransPath keeps its points and
 * legs side by side, with leg i joining points i and i + 1. A leg's kind is worked out from its
 * two ends each time it is asked for and is never stored. Legs get their own copies of the points
 * when they are appended, so later changes made through Point do not reach a leg's from and to.
 */
#include "TransPath.h"

#include "EngineTypes.h"

#include <algorithm>
#include <cmath>

bool PathPoint::SamePoint(const PathPoint& other) const {
    if (this == &other) {
        return true;
    }
    if (code != other.code || name != other.name || type != other.type || useYN != other.useYN ||
        dongCodes.size() != other.dongCodes.size()) {
        return false;
    }
    auto contains = [](const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    // Checking containment both ways compares the dong codes as sets and ignores order. With equal
    // sizes, ["a","a","b"] and ["a","b","b"] also count as the same.
    for (const std::string& d : dongCodes) {
        if (!contains(other.dongCodes, d)) {
            return false;
        }
    }
    for (const std::string& d : other.dongCodes) {
        if (!contains(dongCodes, d)) {
            return false;
        }
    }
    return true;
}

bool PathPoint::HasCoordinates() const {
    // A NaN, an infinite value or a 0 in either coordinate means the place was not located.
    return std::isfinite(lon) && std::isfinite(lat) && lon != 0.0 && lat != 0.0;
}

PathLeg::PathLeg()
    : rsptFromTime(NoTime()), rsptToTime(NoTime()), receiptTime(NoTime()), realFromTime(NoTime()),
      realToTime(NoTime()), handoverTime(NoTime()) {}

PathLeg::PathLeg(PathPoint fromPoint, PathPoint toPoint) : PathLeg() {
    from = std::move(fromPoint);
    to = std::move(toPoint);
}

int32_t PathLeg::KindOf(const PathPoint& from, const PathPoint& to) {
    // A leg that touches a customer address is quick, whatever the other end is.
    if (from.IsCustomer() || to.IsCustomer()) {
        return LegQuick;
    }
    if (from.type == to.type) {
        switch (from.type) {
        case 0:
            return LegQuickTransfer;
        case 1:
            return LegTrain;
        case 2:
            return LegBus;
        default:
            break;
        }
    }
    // Mixed centre types, such as a quick centre (0) and a train centre (1), make a transfer.
    return LegTransfer;
}

int32_t PathLeg::Kind() const {
    return KindOf(from, to);
}

bool PathLeg::Measurable() const {
    // distance starts at −1, so a stored 0 km still counts as stored.
    return distance >= 0.0 || (from.HasCoordinates() && to.HasCoordinates());
}

bool IsLocalDeliveryLeg(const PathLeg& leg) {
    return leg.Kind() == LegQuick;
}

void TransPath::AppendPoint(PathPoint point) {
    m_points.push_back(std::move(point));
    // The first point creates no leg. Each later point adds the leg from the point before it.
    if (m_points.size() >= 2) {
        m_legs.emplace_back(m_points[m_points.size() - 2], m_points.back());
    }
}

void TransPath::Clear() {
    m_points.clear();
    m_legs.clear();
}

PathLeg* TransPath::Leg(size_t i, size_t j) {
    // Only adjacent pairs have legs. For example, Leg(1, 3) and Leg(2, 1) give nullptr.
    return (j == i + 1 && j < m_points.size() && i < m_legs.size()) ? &m_legs[i] : nullptr;
}

const PathLeg* TransPath::Leg(size_t i, size_t j) const {
    return (j == i + 1 && j < m_points.size() && i < m_legs.size()) ? &m_legs[i] : nullptr;
}

int64_t TransPath::TotalQuantity() const {
    int64_t total = 0;
    for (const GoodsItem& g : goods) {
        // Summed in 64 bits so that many 32-bit quantities cannot overflow.
        total += g.quantity;
    }
    return total;
}

void TransPath::SetLocalVehicleType(int32_t vehicleType) {
    for (PathLeg& leg : m_legs) {
        // Legs of every other kind keep their own vehicle type.
        if (IsLocalDeliveryLeg(leg)) {
            leg.vehicleType = vehicleType;
        }
    }
}

int32_t TransPath::LocalVehicleType() const {
    for (const PathLeg& leg : m_legs) {
        if (IsLocalDeliveryLeg(leg)) {
            return leg.vehicleType;
        }
    }
    return 0;
}
