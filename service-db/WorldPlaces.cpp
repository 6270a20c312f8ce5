/*
 * Parses the embedded place list into provinces and districts with generated neighbourhood codes
 * and coordinates, and looks districts and neighbourhoods up by code. Each line that is neither
 * empty nor starts with # is split on whitespace. "P code name lon lat" adds a province, "D code
 * name region lon lat neighbourhoods…" adds a district under the latest province, and any other
 * line throws. BuiltIn parses once on first use and keeps the result for the life of the program.
 */
#include "WorldPlaces.h"

#include "ServiceDbFiles.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {
// The whole text must be the number, so "12.5x" fails. stod's own exceptions end in the same
// logic_error, which quotes the line.
double ParseNumber(const std::string& text, const std::string& line) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used == text.size()) {
            return v;
        }
    } catch (const std::exception&) {
    }
    throw std::logic_error("places: bad number in: " + line);
}
} // namespace

void SpreadAround(double lon, double lat, size_t index, double& outLon, double& outLat) {
    // The golden angle in radians, with a radius that grows as the square root of the index,
    // spreads the points evenly. Index 0 sits 0.004 degrees due east of the centre. The longitude
    // offset is divided by the cosine of the latitude so that east-west and north-south distances
    // match.
    const double golden = 2.399963229728653;
    double radius = 0.004 + 0.0032 * std::sqrt(static_cast<double>(index));
    double angle = golden * static_cast<double>(index);
    outLon = lon + radius * std::cos(angle) / std::cos(lat * 3.14159265358979 / 180.0);
    outLat = lat + radius * std::sin(angle);
}

WorldPlaces WorldPlaces::Parse(std::string_view text) {
    WorldPlaces places;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        // Province codes are padded with eight zeros to ten digits.
        if (w[0] == "P" && w.size() == 5) {
            places.provinces.push_back(
                {w[1] + "00000000", w[2], ParseNumber(w[3], line), ParseNumber(w[4], line)});
        } else if (w[0] == "D" && w.size() >= 6 && !places.provinces.empty()) {
            WorldDistrict d;
            d.code = w[1] + "00000";
            d.province = places.provinces.back().name;
            d.name = w[2];
            for (char& c : d.name) {
                if (c == '_') {
                    c = ' ';
                }
            }
            d.regionCode = w[3];
            d.lon = ParseNumber(w[4], line);
            d.lat = ParseNumber(w[5], line);
            for (size_t i = 6; i < w.size(); ++i) {
                WorldNeighbourhood n;
                char code[40];
                // A neighbourhood code is the district's five digits, a three-digit serial from
                // 101 and "00", so the third neighbourhood of 11110 gets 1111010300.
                std::snprintf(code, sizeof code, "%s%03zu00", w[1].c_str(), 101 + (i - 6));
                n.code = code;
                n.name = w[i];
                SpreadAround(d.lon, d.lat, i - 6, n.lon, n.lat);
                d.neighbourhoods.push_back(n);
            }
            places.districts.push_back(std::move(d));
        } else {
            throw std::logic_error("places: bad line: " + line);
        }
    }
    return places;
}

const WorldPlaces& WorldPlaces::BuiltIn() {
    static const WorldPlaces places = Parse(ServiceDbFileText("demo/places.txt"));
    return places;
}

// A linear scan that returns the first district whose code starts with code5, or nullptr.
const WorldDistrict* WorldPlaces::District(std::string_view code5) const {
    for (const WorldDistrict& d : districts) {
        if (std::string_view(d.code).substr(0, 5) == code5) {
            return &d;
        }
    }
    return nullptr;
}

// Needs an exact name match within that one district.
const WorldNeighbourhood* WorldPlaces::Find(std::string_view code5, std::string_view name) const {
    const WorldDistrict* d = District(code5);
    if (!d) {
        return nullptr;
    }
    for (const WorldNeighbourhood& n : d->neighbourhoods) {
        if (n.name == name) {
            return &n;
        }
    }
    return nullptr;
}
