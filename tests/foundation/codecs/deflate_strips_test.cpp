// Strips deflated apart and joined: the stream inflates, with its check,
// to the bytes given, whatever the content (stored, fixed and dynamic
// blocks end at every bit position), the strip count and the level.
#include "foundation/codecs/deflate_strips.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The buffer has 16 bytes to spare, so a stream that inflates to a little more than was packed
// gives a longer result instead of a lost tail. uncompress() takes length as the room available
// and sets it to the bytes produced. It also verifies the Adler-32 at the end, so status covers
// the check value as well as the data.
Bytes Inflated(const Bytes& packed, std::size_t expected, int& status) {
    Bytes out(expected + 16);
    uLongf length = uLongf(out.size());
    status = uncompress(out.data(), &length, packed.data(), uLong(packed.size()));
    out.resize(length);
    return out;
}

TEST(DeflateStrips, JoinedStripsInflateToTheBytesGiven) {
    struct Content {
        const char* name;
        Bytes (*make)(std::size_t);
    };
    const Content contents[] = {
        {"noise (stored blocks)",
         [](std::size_t n) {
             // A fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(3);
             Bytes b(n);
             for (auto& v : b) v = std::uint8_t(random());
             return b;
         }},
        {"zeros", [](std::size_t n) { return Bytes(n, 0); }},
        {"gradient rows with few colours",
         [](std::size_t n) {
             std::mt19937 random(5);
             Bytes b(n);
             // The slope repeats every 997 bytes but a row has 1001, so it shifts by 4 from row to
             // row. Values stay within 0 to 144: 996 / 7 is 142, plus at most 2.
             for (std::size_t i = 0; i < n; ++i)
                 b[i] = std::uint8_t((i % 997) / 7 + (random() % 16 == 0 ? random() % 3 : 0));
             return b;
         }},
    };
    // 300 units split evenly into 1, 2 or 3 strips, but 7 strips leave 6 units over and 8 leave 4,
    // so uneven splits are covered too.
    constexpr std::size_t kUnit = 1001;
    for (const Content& content : contents) {
        const Bytes data = content.make(kUnit * 300);
        for (const unsigned strips : {1u, 2u, 3u, 7u, 8u}) {
            for (const int level : {1, 6, 10}) {
                SCOPED_TRACE(std::string(content.name) + ", " + std::to_string(strips) +
                             " strips, level " + std::to_string(level));
                Bytes packed = {0xAB};  // what came before stays
                ASSERT_TRUE(
                    PackZlibInStrips(data.data(), data.size(), kUnit, level, strips, packed));
                ASSERT_EQ(packed[0], 0xAB);
                // The leading byte has to go before inflating, because uncompress() expects the
                // zlib header at the first byte.
                packed.erase(packed.begin());
                int status = Z_OK;
                const Bytes back = Inflated(packed, data.size(), status);
                EXPECT_EQ(status, Z_OK);
                EXPECT_TRUE(back == data);
            }
        }
    }
}

TEST(DeflateStrips, UnsoundRequestsFailAndLeaveTheOutput) {
    const Bytes data(100, 7);
    struct Case {
        const char* name;
        const std::uint8_t* data;
        std::size_t size, unit;
        unsigned strips;
    };
    // Each case breaks one requirement and keeps the others: 100 bytes in units of 7, for
    // instance, leave 2 over.
    const Case cases[] = {
        {"no data", nullptr, 100, 10, 2},
        {"empty", data.data(), 0, 10, 2},
        {"size not whole units", data.data(), 100, 7, 2},
        {"no strips", data.data(), 100, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out = {1, 2, 3};
        EXPECT_FALSE(PackZlibInStrips(c.data, c.size, c.unit, 9, c.strips, out));
        EXPECT_EQ(out, (Bytes{1, 2, 3}));
    }
}

}  // namespace
