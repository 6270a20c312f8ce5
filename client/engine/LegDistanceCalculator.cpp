/*
 * Converts pairs of points in 1/360000 degree units to kilometres by projecting both ends with
 * PROJ onto one transverse Mercator plane and taking the plane distance. Every result, including
 * the unmappable one, is cached under a key that is the same for both directions. The cache and
 * the projection are used only under m_mutex, so calls from several threads take turns.
 */
#include "LegDistanceCalculator.h"

#include "TransPath.h"

#include <proj.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {
// Korean central belt on Bessel 1841; 127°00'10.405" is 127 + 10.405 / 3600 degrees.
constexpr const char* kCentralBelt = "+proj=tmerc +lat_0=38 +lon_0=127.00289027777778 +k=1 +x_0=200000 "
                                     "+y_0=500000 +a=6377397.155 +rf=299.1528128 +units=m +no_defs";
// 45000000 units are 125 degrees.
constexpr double kUnitsPerDegree = 360000.0;
} // namespace

LegDistanceCalculator::LegDistanceCalculator() {
    m_context = proj_context_create();
    if (m_context) {
        // Logging is silenced; a failed transform is seen through proj_errno instead.
        proj_log_level(m_context, PJ_LOG_NONE);
        // When creation fails m_projection stays null, Project then fails and every distance
        // between distinct points becomes kUnmappableKm.
        m_projection = proj_create(m_context, kCentralBelt);
    }
}

LegDistanceCalculator::~LegDistanceCalculator() {
    if (m_projection) {
        proj_destroy(m_projection);
    }
    if (m_context) {
        proj_context_destroy(m_context);
    }
}

bool LegDistanceCalculator::Key::operator==(const Key& other) const {
    return std::tie(lon1, lat1, lon2, lat2) == std::tie(other.lon1, other.lat1, other.lon2, other.lat2);
}

size_t LegDistanceCalculator::KeyHash::operator()(const Key& key) const {
    std::hash<double> h;
    size_t seed = h(key.lon1);
    for (double v : {key.lat1, key.lon2, key.lat2}) {
        // Mixes each further coordinate's hash into the seed so that the order of the four values
        // matters.
        seed ^= h(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    }
    return seed;
}

// One key for both directions: the smaller point first.
LegDistanceCalculator::Key LegDistanceCalculator::MakeKey(double lon1, double lat1, double lon2,
                                                          double lat2) {
    // Orders by longitude, then latitude: the points (2,1) and (1,5) give the key (1,5,2,1)
    // whichever is passed first.
    if (std::tie(lon2, lat2) < std::tie(lon1, lat1)) {
        return {lon2, lat2, lon1, lat1};
    }
    return {lon1, lat1, lon2, lat2};
}

bool LegDistanceCalculator::Project(double lonUnits, double latUnits, double& x, double& y) {
    if (!m_projection) {
        return false;
    }
    PJ_COORD in =
        proj_coord(proj_torad(lonUnits / kUnitsPerDegree), proj_torad(latUnits / kUnitsPerDegree), 0, 0);
    // Reset first so that an error left by an earlier call is not read as this one's.
    proj_errno_reset(m_projection);
    PJ_COORD out = proj_trans(m_projection, PJ_FWD, in);
    if (proj_errno(m_projection) != 0 || !std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
        return false;
    }
    x = out.xy.x;
    y = out.xy.y;
    return true;
}

double LegDistanceCalculator::Distance(double lon1, double lat1, double lon2, double lat2) {
    const Key key = MakeKey(lon1, lat1, lon2, lat2);
    // The lock covers the projection as well as the cache, since the PROJ objects are shared.
    std::lock_guard lock(m_mutex);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        return it->second;
    }
    double km = 0.0;
    // Identical points give 0 without projecting.
    if (lon1 != lon2 || lat1 != lat2) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (Project(lon1, lat1, x1, y1) && Project(lon2, lat2, x2, y2)) {
            // The plane coordinates are metres, so a difference of 3000 m and 4000 m gives 5 km.
            km = std::hypot(x2 - x1, y2 - y1) / 1000.0;
        } else {
            km = kUnmappableKm;
        }
    }
    // Unmappable results are cached too, so a bad pair is not projected again.
    m_cache.emplace(key, km);
    return km;
}

double LegDistanceCalculator::LegDistance(PathLeg& leg) {
    // A negative stored distance means none has been computed yet.
    if (leg.distance >= 0.0) {
        return leg.distance;
    }
    if (!leg.Measurable()) {
        return -1.0;
    }
    leg.distance = Distance(leg.from.lon, leg.from.lat, leg.to.lon, leg.to.lat);
    return leg.distance;
}

void LegDistanceCalculator::Remember(double lon1, double lat1, double lon2, double lat2, double km) {
    std::lock_guard lock(m_mutex);
    // Unlike Distance, this overwrites an entry that is already cached.
    m_cache[MakeKey(lon1, lat1, lon2, lat2)] = km;
}

bool LegDistanceCalculator::Cached(double lon1, double lat1, double lon2, double lat2, double& km) const {
    std::lock_guard lock(m_mutex);
    auto it = m_cache.find(MakeKey(lon1, lat1, lon2, lat2));
    if (it == m_cache.end()) {
        return false;
    }
    km = it->second;
    return true;
}

void LegDistanceCalculator::Clear() {
    std::lock_guard lock(m_mutex);
    m_cache.clear();
}

size_t LegDistanceCalculator::CacheSize() const {
    std::lock_guard lock(m_mutex);
    return m_cache.size();
}
