#pragma once

#include <string>
#include <string_view>
#include <vector>

// The provinces, districts and neighbourhoods of the built-in place list (demo/places.txt), with the
// codes and coordinates the service database stores (coordinates in 1/360000 degree).
// Plain data: any thread.
struct WorldNeighbourhood {
    std::string code; // 10 digits
    std::string name;
    double lon = 0;
    double lat = 0;
};

struct WorldDistrict {
    std::string code; // 10 digits: five and 00000
    std::string province;
    std::string name;
    std::string regionCode;
    double lon = 0;
    double lat = 0;
    std::vector<WorldNeighbourhood> neighbourhoods;
};

struct WorldProvince {
    std::string code; // 10 digits: two and 00000000
    std::string name;
    double lon = 0;
    double lat = 0;
};

struct WorldPlaces {
    std::vector<WorldProvince> provinces;
    std::vector<WorldDistrict> districts;

    // The built-in list; throws std::logic_error when the embedded file is malformed.
    static const WorldPlaces& BuiltIn();
    static WorldPlaces Parse(std::string_view text);

    const WorldDistrict* District(std::string_view code5) const;
    // The neighbourhood of that name in the district (5-digit code), or nullptr.
    const WorldNeighbourhood* Find(std::string_view code5, std::string_view name) const;
};

// Degrees as the database keeps them (1/360000 degree).
inline double ToDbUnits(double degrees) {
    return degrees * 360000.0;
}

// The place of the i-th neighbourhood around a district centre, in degrees: a sunflower spiral that keeps
// neighbours a few hundred metres apart.
void SpreadAround(double lon, double lat, size_t index, double& outLon, double& outLat);
