#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_map>

struct PathLeg;
typedef struct pj_ctx PJ_CONTEXT;
typedef struct PJconsts PJ;

// Straight-line distances between two points given in 1/360000 degree, measured on the Korean central-belt
// transverse Mercator plane (Bessel 1841 ellipsoid, origin 38°N 127°00'10.405"E, false easting 200 km,
// false northing 500 km, scale 1). Each computed distance is kept for the rest of the run under its pair
// of coordinates, in either direction.
// Thread use: any thread (the projection and the cache are locked).
class LegDistanceCalculator {
public:
    // A point the projection cannot map (coordinates far outside the country) gives this many km, which
    // the time rules treat as bad coordinates.
    static constexpr double kUnmappableKm = 20000.0;

    LegDistanceCalculator();
    ~LegDistanceCalculator();
    LegDistanceCalculator(const LegDistanceCalculator&) = delete;
    LegDistanceCalculator& operator=(const LegDistanceCalculator&) = delete;

    // Distance in km between two points in 1/360000 degree units.
    double Distance(double lon1, double lat1, double lon2, double lat2);
    // The leg's distance: its stored distance when it is zero or more, else the computed one, which is
    // then stored in the leg. -1 (nothing stored) when an end has no coordinates to compute it from.
    double LegDistance(PathLeg& leg);

    void Remember(double lon1, double lat1, double lon2, double lat2, double km);
    bool Cached(double lon1, double lat1, double lon2, double lat2, double& km) const;
    void Clear();
    size_t CacheSize() const;

private:
    struct Key {
        double lon1, lat1, lon2, lat2;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    static Key MakeKey(double lon1, double lat1, double lon2, double lat2);
    bool Project(double lonUnits, double latUnits, double& x, double& y);

    mutable std::mutex m_mutex;
    PJ_CONTEXT* m_context = nullptr;
    PJ* m_projection = nullptr;
    std::unordered_map<Key, double, KeyHash> m_cache;
};
