#pragma once

#include "CvOldDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

// One stop of a route: a service centre, or a customer address (code "0", type 3).
// Plain value type: any thread.
struct PathPoint {
    std::string code = "0"; // centre code, "0" for a customer address
    std::string name;       // centre name or the customer's label
    int32_t type = 3;       // transport mode: 0 quick, 1 train, 2 bus centre, 3 customer address
    int32_t useYN = 0;      // the centre's in-use value (0 for a customer address)
    std::string dongCode = "0";
    std::string siDo;
    std::string siGu;
    std::string dongName;
    double lon = 0.0; // 1/360000 degree, as stored
    double lat = 0.0;
    std::vector<std::string> dongCodes; // a serving centre: the dong codes it was found for

    bool IsCustomer() const { return code == "0"; }
    // False when the place was never located: a stored 0 (or no number) in either coordinate. No leg is
    // measured from such a point.
    bool HasCoordinates() const;
    // The same object, or the same code, name, type and in-use value with the same set of dong codes.
    bool SamePoint(const PathPoint& other) const;
};

// Leg kinds, derived from the two ends.
enum LegKind : int32_t { LegQuick = 0, LegQuickTransfer = 1, LegTransfer = 2, LegTrain = 3, LegBus = 4 };

// The move between two consecutive points of a route, with its distance, fares and time estimates.
// Plain value type: any thread.
struct PathLeg {
    PathPoint from;
    PathPoint to;
    int32_t vehicleType = 1; // 1 motorbike, 2 van, 3 one-ton truck (quick legs)
    double distance = -1.0;  // km; -1 until computed

    // Fares (won).
    int32_t baseCost = 0;
    bool isContractFare = false; // the base fare is a company's contract fare, no price for anyone else
    int32_t goodExtraCost = 0;
    int32_t nightExtraCost = 0;
    bool isNightExtra = false;
    int32_t extraCostTotal = 0;
    int32_t discountTotal = 0;
    bool isCompanyDiscount = false;
    bool isRateDiscount = false;
    bool isLevelDiscount = false;
    double quickDiscountRate = 0.0; // the payer's rates copied onto the leg (percent)
    double trainDiscountRate = 0.0;
    double busDiscountRate = 0.0;

    // Times: the estimate of departure and arrival, and the service's own records of the leg (unset for
    // a new order).
    CvOldDateTime rsptFromTime;
    CvOldDateTime rsptToTime;
    CvOldDateTime receiptTime;
    CvOldDateTime realFromTime;
    CvOldDateTime realToTime;
    CvOldDateTime handoverTime;

    PathLeg();
    PathLeg(PathPoint fromPoint, PathPoint toPoint);

    // 0 when either end is a customer address; otherwise 1 for two quick centres, 3 for two train
    // centres, 4 for two bus centres, and 2 (transfer) for any other pair of types.
    int32_t Kind() const;
    static int32_t KindOf(const PathPoint& from, const PathPoint& to);
    // A stored distance, or two located ends to compute it from.
    bool Measurable() const;
};

// Local delivery legs: the pick-up and delivery legs between a customer address and a centre or another
// address (kind 0). They carry the vehicle chosen for the order (the order entry's vehicle buttons), are
// priced from the quick fare tables, and theirs are the fares the fare history remembers.
bool IsLocalDeliveryLeg(const PathLeg& leg);

// A goods item of the order: sides and weight, count, declared price, and the goods kind (1 or 2 select
// the kind-dependent extras).
struct GoodsItem {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t weight = 0;
    int32_t quantity = 0;
    int32_t price = 0;
    int32_t kind = 0;
};

// The discount settings of a party's customer record.
struct CustomerDiscountBlock {
    std::string custId = "0";
    int32_t quickDiscountLevel = 0; // 0..10
    int32_t qDiscountRate = 0;      // percent
    int32_t kDiscountRate = 0;
    int32_t bDiscountRate = 0;
};

// A party's company on a route: code "0" for none. `units` multiplies the receiver company's per-unit
// discount on bus legs (the order entry sets 1 for a company, so that discount applies once).
struct RouteCompany {
    std::string code = "0";
    int32_t units = 0;
    std::string name;
};

// One candidate route: points, the legs between consecutive points, the order's goods, the parties'
// companies and discount blocks, and the times the estimates start from.
// Plain value type: any thread; an object shared between threads needs the caller's lock.
class TransPath {
public:
    // Appends a point; from the second point on, a leg with default values joins it to the previous one.
    void AppendPoint(PathPoint point);
    void Clear();

    size_t PointCount() const { return m_points.size(); }
    const PathPoint& Point(size_t index) const { return m_points.at(index); }
    PathPoint& Point(size_t index) { return m_points.at(index); }
    const std::vector<PathPoint>& Points() const { return m_points; }
    // The leg between points i and j, or nullptr unless j == i + 1 and both exist.
    PathLeg* Leg(size_t i, size_t j);
    const PathLeg* Leg(size_t i, size_t j) const;
    std::vector<PathLeg>& Legs() { return m_legs; }
    const std::vector<PathLeg>& Legs() const { return m_legs; }

    // The total quantity of all goods items.
    int64_t TotalQuantity() const;
    // The vehicle (1 motorbike, 2 van, 3 one-ton truck) of every local delivery leg.
    void SetLocalVehicleType(int32_t vehicleType);
    // The vehicle of the first local delivery leg; 0 when the route has none.
    int32_t LocalVehicleType() const;

    std::vector<GoodsItem> goods;
    RouteCompany senderCompany;
    RouteCompany receiverCompany;
    CustomerDiscountBlock senderBlock;
    CustomerDiscountBlock receiverBlock;
    int32_t urgentExtraCost = 0; // no window sets it
    CvOldDateTime startTime;     // the moment of ordering

private:
    std::vector<PathPoint> m_points;
    std::vector<PathLeg> m_legs;
};
