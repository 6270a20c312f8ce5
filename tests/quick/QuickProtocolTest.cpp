/*
 * Tests the message encoder, the two decoders and the line splitter on their own, with no network.
 * Encode ends each message with a newline, which Strip removes before decoding, so each round trip
 * checks that DecodeClient or DecodeServer gives back the fields Encode wrote. Malformed lines
 * must be refused with a non-empty reason. A seeded fuzz loop mutates valid lines to show that the
 * decoders and QuickLineBuffer only ever refuse or decode.
 */
#include "QuickProtocol.h"
#include "QuickLineBuffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace QuickProtocol;

namespace {
// Fails the expectation if Encode did not end the message with a newline, then removes that one
// byte.
std::string Strip(std::string line) {
    EXPECT_EQ(line.back(), '\n');
    line.pop_back();
    return line;
}
} // namespace

TEST(QuickProtocolTest, EveryMessageComesBackAsSent) {
    std::string error;
    const auto signIn = DecodeClient(Strip(Encode(ClientMessage{SignIn{"1001", ""}})), error);
    ASSERT_TRUE(signIn) << error;
    EXPECT_EQ(std::get<SignIn>(*signIn).key, "1001");

    // The fields follow the order requestNo, flag, x1, y1, x2, y2. A fractional x1 and a negative
    // x2 must survive the round trip.
    const auto request = DecodeClient(
        Strip(Encode(ClientMessage{DistanceRequest{1000001, 1, 45720000.5, 13500000, -1, 0}})), error);
    ASSERT_TRUE(request) << error;
    const auto& r = std::get<DistanceRequest>(*request);
    EXPECT_EQ(r.requestNo, 1000001);
    EXPECT_EQ(r.flag, 1);
    EXPECT_DOUBLE_EQ(r.x1, 45720000.5);
    EXPECT_DOUBLE_EQ(r.x2, -1);

    // The appended carriage return shows that a line ending in CRLF still decodes.
    const auto notice = DecodeClient(
        Strip(Encode(ClientMessage{RiderNotice{"77", -5, 2, "2026-12-12 10:00:00"}})) + "\r", error);
    ASSERT_TRUE(notice) << error;
    EXPECT_EQ(std::get<RiderNotice>(*notice).value1, -5);
    EXPECT_EQ(std::get<RiderNotice>(*notice).stamp, "2026-12-12 10:00:00");

    const auto answer = DecodeServer(Strip(Encode(ServerMessage{DistanceAnswer{12, 1, 1834.25}})), error);
    ASSERT_TRUE(answer) << error;
    EXPECT_EQ(std::get<DistanceAnswer>(*answer).requestNo, 12);
    EXPECT_DOUBLE_EQ(std::get<DistanceAnswer>(*answer).metres, 1834.25);

    // A false flag must come back as false, not be dropped as a missing field.
    const auto refused = DecodeServer(Strip(Encode(ServerMessage{SignInAnswer{false}})), error);
    ASSERT_TRUE(refused) << error;
    EXPECT_FALSE(std::get<SignInAnswer>(*refused).accepted);
}

TEST(QuickProtocolTest, KoreanTextStaysWholeAndBadBytesAreReplaced) {
    std::string error;
    const auto good = DecodeClient(Strip(Encode(ClientMessage{SignIn{"기사", "가람"}})), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(std::get<SignIn>(*good).extra, "가람");
    // The encoder replaces the invalid byte with the UTF-8 replacement character, so the line it
    // writes is valid and decodes. A raw invalid byte in a line is refused (see the list below).
    const auto bad = DecodeClient(Strip(Encode(ClientMessage{SignIn{std::string("a\xff", 2), ""}})), error);
    ASSERT_TRUE(bad) << error;
    EXPECT_EQ(std::get<SignIn>(*bad).key, "a\xEF\xBF\xBD");
}

TEST(QuickProtocolTest, BadLinesAreRefusedWithAReason) {
    // Each line is refused for its own reason: empty, not JSON, an array, a non-string or missing
    // kind, an unknown kind, a wrongly typed or missing field, a fractional number, numbers beyond
    // 32 and 64 bits, a coordinate given as text, an over-long key, an invalid UTF-8 byte, and a
    // line padded past kMaxLineBytes.
    const std::vector<std::string> lines = {
        "",
        "garbage",
        "[1,2]",
        "{\"kind\":1}",
        "{\"no\":1}",
        "{\"kind\":\"launch\"}",
        "{\"kind\":\"signin\",\"key\":5,\"extra\":\"\"}",
        "{\"kind\":\"signin\",\"key\":\"1\"}",
        "{\"kind\":\"distance\",\"no\":1.5,\"flag\":1,\"x1\":1,\"y1\":1,\"x2\":1,\"y2\":1}",
        "{\"kind\":\"distance\",\"no\":4294967296,\"flag\":1,\"x1\":1,\"y1\":1,\"x2\":1,\"y2\":1}",
        "{\"kind\":\"distance\",\"no\":18446744073709551615,\"flag\":1,\"x1\":1,\"y1\":1,\"x2\":1,\"y2\":1}",
        "{\"kind\":\"distance\",\"no\":1,\"flag\":1,\"x1\":\"1\",\"y1\":1,\"x2\":1,\"y2\":1}",
        "{\"kind\":\"rider\",\"key\":\"" + std::string(300, '7') +
            "\",\"value1\":1,\"value2\":1,\"stamp\":\"\"}",
        "{\"kind\":\"signin\",\"key\":\"\xff\",\"extra\":\"\"}",
        "{\"kind\":\"signin\",\"key\":\"1\",\"extra\":\"\"}" + std::string(kMaxLineBytes, ' '),
    };
    for (const std::string& line : lines) {
        std::string error;
        EXPECT_FALSE(DecodeClient(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
    std::string error;
    // The server decoder refuses a boolean sent as a number. It knows only server kinds, so the
    // client-only "rider" kind is reported as unknown.
    EXPECT_FALSE(DecodeServer("{\"kind\":\"signin\",\"accepted\":1}", error));
    EXPECT_FALSE(
        DecodeServer("{\"kind\":\"rider\",\"key\":\"1\",\"value1\":1,\"value2\":1,\"stamp\":\"\"}", error));
    EXPECT_NE(error.find("unknown kind"), std::string::npos);
}

TEST(QuickLineBufferTest, LinesAcrossChunksAndOverlongLinesDroppedWhole) {
    // Limit of 10 bytes. Trace: "ab" then "c\n" gives "abc". A line of exactly 10 bytes is kept.
    // "012345678" plus "9X" plus "YZ" is 13 bytes before its newline, so it is dropped whole, the
    // drop callback gets 13, and "ok" still follows.
    QuickLineBuffer buffer(10);
    std::vector<std::string> lines;
    std::vector<std::size_t> dropped;
    auto feed = [&](std::string_view bytes) {
        buffer.Feed(
            bytes, [&](std::string_view line) { lines.emplace_back(line); },
            [&](std::size_t n) { dropped.push_back(n); });
    };
    feed("ab");
    feed("c\nd\n\n");
    feed("0123456789");  // exactly the limit: kept
    feed("\n012345678"); // then one too long across chunks
    feed("9X");
    feed("YZ\nok\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"abc", "d", "", "0123456789", "ok"}));
    EXPECT_EQ(dropped, (std::vector<std::size_t>{13}));
    // Every fed byte ended in a newline, so nothing is left half-read.
    EXPECT_EQ(buffer.Pending(), 0u);
}

// Random and mutated lines never crash the decoders, and a valid line after them still decodes.
TEST(QuickProtocolFuzzTest, RandomLinesAreRefusedOrDecoded) {
    // A fixed seed makes every run mutate the same way, so a failure can be repeated.
    std::mt19937 random(20261212);
    const std::vector<std::string> seeds = {
        Strip(Encode(ClientMessage{SignIn{"1001", ""}})),
        Strip(Encode(ClientMessage{DistanceRequest{7, 1, 45720000, 13500000, 45750000, 13510000}})),
        Strip(Encode(ClientMessage{RiderNotice{"77", 5, 1, "2026-12-12 10:00:00"}})),
        Strip(Encode(ServerMessage{DistanceAnswer{7, 1, 123.5}})),
    };
    QuickLineBuffer buffer;
    std::size_t decoded = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string line = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits && !line.empty(); ++e) {
            const std::size_t at = random() % line.size();
            // Mutations: overwrite one byte, erase up to 8 bytes, insert 1 to 4 copies of a random
            // byte, or truncate. Truncating to empty ends the edits for that line early.
            switch (random() % 4) {
            case 0:
                line[at] = static_cast<char>(random() % 256);
                break;
            case 1:
                line.erase(at, 1 + random() % 8);
                break;
            case 2:
                line.insert(at, std::string(1 + random() % 4, static_cast<char>(random() % 256)));
                break;
            default:
                line = line.substr(0, at);
                break;
            }
        }
        std::string error;
        decoded += DecodeClient(line, error).has_value();
        decoded += DecodeServer(line, error).has_value();
        // The splitter is fed the same lines with their results ignored; only that it survives
        // them is tested.
        buffer.Feed(
            line + "\n", [](std::string_view) {}, [](std::size_t) {});
    }
    std::string error;
    // The decoders keep no state, so a valid line decodes after thousands of bad ones.
    EXPECT_TRUE(DecodeClient(seeds[0], error)) << error;
    // The count adds up both decoders over 20000 lines. Staying below 20000 shows that the
    // mutations get many lines refused.
    EXPECT_LT(decoded, 20000u);
}
