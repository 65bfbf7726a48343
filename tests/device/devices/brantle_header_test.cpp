// The job header the Brantle cutter reads before the text of a cut.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "device/devices/brantle_header.h"

namespace {

// Each size is sent as two bytes, high byte first: width in bytes 5 and 6, height in 7 and 8.
// 12000 thousandths become 1200 hundredths, which is 0x04B0. The last byte is the sum of the
// fifteen before it, cut to eight bits: the first case adds up to 0x20B and so ends in 0x0B.
TEST(BrantleHeaderTest, MatSizesInHundredthsWithTheirChecksum) {
    struct CASE {
        double width, height;
        BRANTLE_HEADER expected;
    };
    const CASE cases[] = {
        // 12 x 12 inches.
        {12000,
         12000,
         {0x1B, 0x2A, 0x12, 0x0C, 0x40, 0x04, 0xB0, 0x04, 0xB0, 0, 0, 0, 0, 0, 0, 0x0B}},
        // 12 x 24 inches.
        {12000,
         24000,
         {0x1B, 0x2A, 0x12, 0x0C, 0x40, 0x04, 0xB0, 0x09, 0x60, 0, 0, 0, 0, 0, 0, 0xC0}},
        // Thousandths round half up to hundredths: 8505 → 851, 8504 → 850.
        {8505,
         8504,
         {0x1B, 0x2A, 0x12, 0x0C, 0x40, 0x03, 0x53, 0x03, 0x52, 0, 0, 0, 0, 0, 0, 0x4E}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(BuildBrantleHeader(c.width, c.height), c.expected);
    }
}

TEST(BrantleHeaderTest, HostileSizesAreHeldAtTheFieldsEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct CASE {
        double width, height;
        std::uint8_t w0, w1, h0, h1;
    };
    // A negative size or NaN becomes 0. 655360 is 65536 hundredths, one more than two bytes hold,
    // and must stay at 0xFFFF instead of wrapping round to 0.
    const CASE cases[] = {
        {-500, nan, 0, 0, 0, 0},
        {1e12, 655360, 0xFF, 0xFF, 0xFF, 0xFF},
        {std::numeric_limits<double>::infinity(), 0, 0xFF, 0xFF, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const BRANTLE_HEADER header = BuildBrantleHeader(c.width, c.height);
        EXPECT_EQ(header[5], c.w0);
        EXPECT_EQ(header[6], c.w1);
        EXPECT_EQ(header[7], c.h0);
        EXPECT_EQ(header[8], c.h1);
        // The checksum has to match the bytes really sent, so it is summed again here from the
        // clamped header.
        unsigned sum = 0;
        for (int i = 0; i < 15; ++i) sum += header[i];
        EXPECT_EQ(header[15], sum & 0xFF);
    }
}

}  // namespace
