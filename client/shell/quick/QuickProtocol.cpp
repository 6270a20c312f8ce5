/*
 * Turns the quick-server messages into single JSON lines and back. Encoding visits the message
 * variant and builds an object whose "kind" names the alternative. Decoding goes through Parse,
 * which checks the line and reads "kind", then through field readers that each fill one member or
 * set `error` and return false. The decoders chain the readers with &&, so the first bad field
 * stops the read and its reason is the one left in `error`.
 */
#include "QuickProtocol.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace QuickProtocol {
namespace {

using Json = nlohmann::json;

// dump(-1) writes compact output with no line breaks, and control characters inside strings come
// out escaped, so the "\n" added here is the only one and a receiver cutting at "\n" sees one
// message per line.
std::string Line(const Json& object) {
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Field readers: false (with the reason) when the field is missing or of the wrong type or range.
bool Text(const Json& object, const char* name, std::string& out, std::string& error) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) {
        error = std::string("field \"") + name + "\" is not a text";
        return false;
    }
    // The length is checked on the copied value: a key of exactly 256 bytes passes, and one of 257
    // bytes fails with "too long".
    out = it->get<std::string>();
    if (out.size() > kMaxTextBytes) {
        error = std::string("field \"") + name + "\" is too long";
        return false;
    }
    return true;
}

bool Int32(const Json& object, const char* name, int32_t& out, std::string& error) {
    const auto it = object.find(name);
    if (it != object.end() && it->is_number_integer()) {
        // Unsigned values are clamped to 2^40 before the cast so a value beyond the int64 range
        // cannot wrap into a negative one that would pass the range check; 2^64-1 becomes 2^40 and
        // is refused, as is 4294967296 unchanged.
        const auto wide =
            it->is_number_unsigned()
                ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(1) << 40))
                : it->get<int64_t>();
        // Both limits are inclusive, so -2147483648 and 2147483647 are accepted. A missing field,
        // a float such as 3.0 and a value out of range all end in the same message below.
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(wide);
            return true;
        }
    }
    error = std::string("field \"") + name + "\" is not a 32-bit integer";
    return false;
}

bool Number(const Json& object, const char* name, double& out, std::string& error) {
    const auto it = object.find(name);
    // is_number also admits integers, so "x1":5 reads as 5.0.
    if (it == object.end() || !it->is_number()) {
        error = std::string("field \"") + name + "\" is not a number";
        return false;
    }
    out = it->get<double>();
    // Refuses NaN and infinities, so callers only see finite coordinates and distances.
    if (!std::isfinite(out)) {
        error = std::string("field \"") + name + "\" is not finite";
        return false;
    }
    return true;
}

bool Flag(const Json& object, const char* name, bool& out, std::string& error) {
    const auto it = object.find(name);
    // Only JSON true or false pass; 0, 1 or "true" are refused.
    if (it == object.end() || !it->is_boolean()) {
        error = std::string("field \"") + name + "\" is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// The object of a line and its kind; nullopt with the reason.
std::optional<std::pair<Json, std::string>> Parse(std::string_view line, std::string& error) {
    // The "\r" of a CRLF sender is cut before the length check, so a 4096-byte body followed by
    // "\r" still fits.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > kMaxLineBytes) {
        error = "line too long";
        return std::nullopt;
    }
    // The null callback and `false` turn off exceptions: malformed text gives a discarded value
    // instead of throwing, and it is refused next together with arrays, numbers and other
    // non-objects.
    Json object = Json::parse(line.begin(), line.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    std::string kind;
    // "kind" obeys the same rules as any text field, so a missing or non-text kind, or one over
    // 256 bytes, fails the line with Text's reason.
    if (!Text(object, "kind", kind, error)) {
        return std::nullopt;
    }
    return std::make_pair(std::move(object), std::move(kind));
}

} // namespace

std::string Encode(const ClientMessage& message) {
    return std::visit(
        [](const auto& m) -> std::string {
            using T = std::decay_t<decltype(m)>;
            // if constexpr picks one branch per alternative at compile time; the final else serves
            // the one left over, RiderNotice here and DistanceAnswer in the server encoder.
            if constexpr (std::is_same_v<T, SignIn>) {
                return Line({{"kind", "signin"}, {"key", m.key}, {"extra", m.extra}});
            } else if constexpr (std::is_same_v<T, DistanceRequest>) {
                return Line({{"kind", "distance"},
                             {"no", m.requestNo},
                             {"flag", m.flag},
                             {"x1", m.x1},
                             {"y1", m.y1},
                             {"x2", m.x2},
                             {"y2", m.y2}});
            } else if constexpr (std::is_same_v<T, Ping>) {
                return Line({{"kind", "ping"}});
            } else {
                return Line({{"kind", "rider"},
                             {"key", m.key},
                             {"value1", m.value1},
                             {"value2", m.value2},
                             {"stamp", m.stamp}});
            }
        },
        message);
}

std::string Encode(const ServerMessage& message) {
    return std::visit(
        [](const auto& m) -> std::string {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, SignInAnswer>) {
                return Line({{"kind", "signin"}, {"accepted", m.accepted}});
            } else if constexpr (std::is_same_v<T, Pong>) {
                return Line({{"kind", "pong"}});
            } else {
                return Line(
                    {{"kind", "distance"}, {"no", m.requestNo}, {"value", m.value}, {"metres", m.metres}});
            }
        },
        message);
}

std::optional<ClientMessage> DecodeClient(std::string_view line, std::string& error) {
    auto parsed = Parse(line, error);
    if (!parsed) {
        return std::nullopt;
    }
    // The kinds "signin" and "distance" mean different messages in each direction; which decoder
    // is called decides the type. Members other than the ones read are ignored in every kind.
    const auto& [object, kind] = *parsed;
    if (kind == "signin") {
        SignIn m;
        if (Text(object, "key", m.key, error) && Text(object, "extra", m.extra, error)) {
            return m;
        }
    } else if (kind == "distance") {
        DistanceRequest m;
        if (Int32(object, "no", m.requestNo, error) && Int32(object, "flag", m.flag, error) &&
            Number(object, "x1", m.x1, error) && Number(object, "y1", m.y1, error) &&
            Number(object, "x2", m.x2, error) && Number(object, "y2", m.y2, error)) {
            return m;
        }
    } else if (kind == "rider") {
        RiderNotice m;
        if (Text(object, "key", m.key, error) && Int32(object, "value1", m.value1, error) &&
            Int32(object, "value2", m.value2, error) && Text(object, "stamp", m.stamp, error)) {
            return m;
        }
    } else if (kind == "ping") {
        return Ping{};
    } else {
        // The kind goes through Excerpt so the error text stays short and printable.
        error = "unknown kind \"" + Excerpt(kind) + "\"";
    }
    return std::nullopt;
}

std::optional<ServerMessage> DecodeServer(std::string_view line, std::string& error) {
    auto parsed = Parse(line, error);
    if (!parsed) {
        return std::nullopt;
    }
    const auto& [object, kind] = *parsed;
    if (kind == "signin") {
        SignInAnswer m;
        if (Flag(object, "accepted", m.accepted, error)) {
            return m;
        }
    } else if (kind == "distance") {
        DistanceAnswer m;
        if (Int32(object, "no", m.requestNo, error) && Int32(object, "value", m.value, error) &&
            Number(object, "metres", m.metres, error)) {
            return m;
        }
    } else if (kind == "pong") {
        return Pong{};
    } else {
        error = "unknown kind \"" + Excerpt(kind) + "\"";
    }
    return std::nullopt;
}

// Keeps at most the first 80 bytes, replacing control bytes (below 0x20, and 0x7f) with '?' and
// marking a cut with "..."; "a\tb" gives "a?b", and a 100-byte line gives 80 bytes plus "...".
// Bytes 0x80 and above pass unchanged.
std::string Excerpt(std::string_view line) {
    constexpr std::size_t kShown = 80;
    std::string out;
    for (const char c : line.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (line.size() > kShown) {
        out += "...";
    }
    return out;
}

} // namespace QuickProtocol
