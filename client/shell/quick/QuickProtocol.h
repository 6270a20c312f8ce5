#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The line protocol of the quick-server link: each message is one JSON object on one line of UTF-8 text,
// ended by "\n", with its "kind":
//
//   client -> server
//     {"kind":"signin","key":"1001","extra":""}                               sign in with the user key
//     {"kind":"distance","no":12,"flag":1,"x1":..,"y1":..,"x2":..,"y2":..}    road distance between two
//     points
//     {"kind":"rider","key":"77","value1":5,"value2":1,"stamp":"2026-12-12 10:00:00"}  an order changed
//     {"kind":"ping"}                                                          are you there (any time)
//   server -> client
//     {"kind":"signin","accepted":true}                                       the sign-in's outcome
//     {"kind":"distance","no":12,"value":0,"metres":1834.2}                   the answer to request "no"
//     {"kind":"pong"}                                                          the answer to a ping
//
// Points are in 1/360000 degree as the database keeps them. A line longer than kMaxLineBytes, a line that
// is not such an object, an unknown kind or a field of the wrong type is dropped by the receiver, which
// goes on with the next line.
// Plain functions and value types: any thread.
namespace QuickProtocol {

constexpr std::size_t kMaxLineBytes = 4096;
constexpr std::size_t kMaxTextBytes = 256; // keys, stamps

struct SignIn {
    std::string key;
    std::string extra;
};
struct SignInAnswer {
    bool accepted = false;
};
struct DistanceRequest {
    int32_t requestNo = 0;
    int32_t flag = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct DistanceAnswer {
    int32_t requestNo = 0;
    int32_t value = 0;
    double metres = 0;
};
struct Ping {};
struct Pong {};
struct RiderNotice {
    std::string key;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string stamp;
};

// What a client sends and what a server sends are told apart by who reads them.
using ClientMessage = std::variant<SignIn, DistanceRequest, RiderNotice, Ping>;
using ServerMessage = std::variant<SignInAnswer, DistanceAnswer, Pong>;

// One line, "\n" included. Text that is not valid UTF-8 is sent with U+FFFD in place of the bad bytes.
std::string Encode(const ClientMessage& message);
std::string Encode(const ServerMessage& message);

// A line without its "\n" (a trailing "\r" is allowed). Nullopt with the reason in `error`.
std::optional<ClientMessage> DecodeClient(std::string_view line, std::string& error);
std::optional<ServerMessage> DecodeServer(std::string_view line, std::string& error);

// A line cut to a printable length for logs.
std::string Excerpt(std::string_view line);

} // namespace QuickProtocol
