// Coordinate hiding: the exact decimal sums, the offsets' ranges, and hidden
// values that come back bit for bit whatever their size.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>

#include "projectfile/v23/coordinate_hiding.h"

namespace {

// Checks that a coordinate hidden by adding a whole offset comes back exactly. The sum is made on
// the decimal text instead of on doubles, so nothing is rounded away even when value and offset
// differ hugely in size. HideCoordinate writes the sum, RevealCoordinate takes the same offset off
// again, and the offsets come from functions of a seed and an index. Results are compared as bytes
// here because == would take 0.0 and -0.0 for equal.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Besides plain sums the rows cover a change of sign (-12.5 and 1000 give 987.5), a zero without a
// minus sign, and surplus zeros dropped, as 0012.3400 becomes 12.34. Exponents and a leading plus
// are refused.
TEST(CoordinateHiding, DecimalSums) {
    struct Case {
        const char* text;
        std::int64_t whole;
        const char* sum;  // null: the text is refused
    } cases[] = {
        {"0.1", 1000, "1000.1"},
        {"-12.5", 1000, "987.5"},
        {"987.5", -1000, "-12.5"},
        {"1000.1", -1000, "0.1"},
        {"-0.25", 0, "-0.25"},
        {"5", -5, "0"},
        {"-5", 5, "0"},
        {"0.000001", 2047, "2047.000001"},
        {"99.99", 1, "100.99"},
        {"100.5", -101, "-0.5"},
        {".5", 1, "1.5"},
        {"7.", 1, "8"},
        {"0012.3400", 0, "12.34"},
        {"1e5", 1, nullptr},
        {"-", 1, nullptr},
        {".", 1, nullptr},
        {"1.2.3", 1, nullptr},
        {"", 1, nullptr},
        {"+1", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string sum;
        EXPECT_EQ(AddWholeToDecimal(c.text, c.whole, sum), c.sum != nullptr);
        if (c.sum != nullptr) {
            EXPECT_EQ(sum, c.sum);
        }
    }
}

TEST(CoordinateHiding, HiddenValuesComeBackBitForBit) {
    const double values[] = {0.0,     0.1,      -0.1,    1.0 / 3.0,        -12.5,  123456.789,
                             1e-7,    -3e-5,    2.5e6,   -9.87e15,         1e-300, 5e-324,
                             DBL_MAX, -DBL_MAX, DBL_MIN, 4095.999999999999};
    // The last offset, 3070, is the largest path offset and the largest node offset added
    // together.
    const std::uint32_t offsets[] = {0, 1, 7, 1023, 2047 + 1023};
    for (double value : values) {
        for (std::uint32_t offset : offsets) {
            SCOPED_TRACE(testing::Message() << value << " + " << offset);
            const std::string hidden = HideCoordinate(value, offset);
            // The decimal sum refuses exponents, so the hidden text must be written out in full,
            // even for DBL_MAX with its 309 digits.
            EXPECT_EQ(hidden.find_first_of("eE"), std::string::npos) << hidden;
            // 1.0 is not among the values, so a reveal that reported success without storing a
            // result would be noticed.
            double back = 1.0;
            ASSERT_TRUE(RevealCoordinate(hidden, offset, back)) << hidden;
            EXPECT_TRUE(SameBits(back, value)) << hidden << " gave " << back;
        }
    }
}

TEST(CoordinateHiding, OlderTextsAreReadToo) {
    struct Case {
        const char* text;
        std::uint32_t offset;
        double value;
    } cases[] = {
        {"1.5e+06", 6, 1499994.0},  // the six-digit form with an exponent
        {"1030.25", 1030, 0.25},    // the plain form, subtracted exactly
        {"", 3, -3.0},              // no digits at all reads as 0
    };
    // Text with an exponent cannot go through the decimal sum, yet it must be accepted: 1.5e+06
    // less 6 is 1499994.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0.0;
        ASSERT_TRUE(RevealCoordinate(c.text, c.offset, value));
        EXPECT_EQ(value, c.value);
    }
    double value = 42.0;
    // A refused text leaves the output as it was, so the 42 set beforehand must still be there.
    EXPECT_FALSE(RevealCoordinate("abc", 1, value));
    EXPECT_EQ(value, 42.0);
}

TEST(CoordinateHiding, OffsetsStayInRangeAndDependOnEveryInput) {
    for (std::uint32_t emx : {1u, 255u, 32767u, 0xFFFFFFFFu}) {
        for (std::uint32_t s : {1u, 1000u, 32767u}) {
            for (std::uint32_t index : {1u, 2u, 65535u}) {
                const COORDINATE_OFFSETS path = PathHidingOffsets(emx, s, index);
                const COORDINATE_OFFSETS node = NodeHidingOffsets(emx, s, index);
                EXPECT_LE(path.x, 2047u);
                EXPECT_LE(path.y, 2047u);
                EXPECT_LE(node.x, 1023u);
                EXPECT_LE(node.y, 1023u);
            }
        }
    }
    const COORDINATE_OFFSETS base = PathHidingOffsets(5, 9, 1);
    const COORDINATE_OFFSETS otherSeed = PathHidingOffsets(5, 10, 1);
    const COORDINATE_OFFSETS otherPath = PathHidingOffsets(5, 9, 2);
    // One of the two coordinates may happen to agree for different inputs, so a difference in
    // either is enough.
    EXPECT_TRUE(base.x != otherSeed.x || base.y != otherSeed.y);
    EXPECT_TRUE(base.x != otherPath.x || base.y != otherPath.y);
    EXPECT_NE(NodeHidingOffsets(5, 9, 1).x, NodeHidingOffsets(5, 9, 2).x);
    EXPECT_NE(NodeHidingOffsets(5, 9, 1).y, NodeHidingOffsets(5, 10, 1).y);
    for (int k = 0; k < 1000; ++k) EXPECT_NE(NewHidingSeed(), 0u);
}

}  // namespace
