#include "importexport/svg/svg_dash_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Whether the pattern draws at `at` along a path (from the path's start).
bool Draws(const std::vector<double>& lengths, double at) {
    double period = 0;
    for (double length : lengths) period += length;
    double s = std::fmod(at, period);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (s < lengths[i]) return i % 2 == 0;
        s -= lengths[i];
    }
    return false;
}

// Along three periods, the turned pattern draws where the first draws from
// the offset on, but for a seam's length or two each period (the seam that
// joins a split dash, the sliver dash that leads a gap).
TEST(SvgDashOffset, TurnedPatternsDrawWhereTheOffsetPatternDraws) {
    struct Case {
        const char* name;
        std::vector<double> lengths;
        double offset;
        std::size_t count;  // of the turned lengths
    };
    const Case cases[] = {
        {"inside a dash", {20, 4}, 7, 4},
        {"negative, inside a dash", {20, 4}, -5, 4},
        {"at a gap's start", {10, 10}, 10, 4},
        {"inside a gap", {10, 6, 3, 5}, 12.5, 6},
        {"at a dash's start", {10, 6, 3, 5}, 16, 4},
        {"more than a period", {8, 2}, 53, 4},
        {"negative, many periods", {5, 5, 1, 9}, -137, 6},
    };
    constexpr double kStep = 0.001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> turned = FoldSvgDashOffset(c.lengths, c.offset, true, 10);
        EXPECT_EQ(turned.size(), c.count);
        double period = 0, turnedPeriod = 0;
        for (double length : c.lengths) period += length;
        for (double length : turned) {
            EXPECT_GT(length, 0);
            turnedPeriod += length;
        }
        EXPECT_NEAR(turnedPeriod, period, 1e-9) << "the period keeps its length";
        int differing = 0, samples = 0;
        for (double at = kStep / 2; at < 3 * period; at += kStep, ++samples) {
            const double original = std::fmod(std::fmod(at + c.offset, period) + period, period);
            if (Draws(turned, at) != Draws(c.lengths, original)) ++differing;
        }
        EXPECT_GE(samples, 30000);
        EXPECT_LE(differing * kStep, 3 * 2 * kSvgDashSeam + 2 * kStep);
    }
}

TEST(SvgDashOffset, PatternsThatCannotBeTurnedStayAsTheyWere) {
    struct Case {
        const char* name;
        std::vector<double> lengths;
        double offset;
        bool buttCaps;
        int maxCount;
    };
    const Case cases[] = {
        {"no offset", {10, 5}, 0, true, 10},
        {"whole periods", {10, 5}, -45, true, 10},
        // A cap would draw the sliver dash a gap then starts with.
        {"round caps inside a gap", {10, 10}, 15, false, 10},
        {"too many lengths", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2.5, true, 10},
        {"a dash too short for a seam", {0.015, 5}, 0.01, true, 10},
        {"an odd list", {10, 5, 3}, 2, true, 10},
        {"not a number", {10, 5}, std::nan(""), true, 10},
        {"a negative length", {10, -5}, 2, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FoldSvgDashOffset(c.lengths, c.offset, c.buttCaps, c.maxCount), c.lengths);
    }
    // A dash split by the seam keeps its caps' shape: round caps are fine there.
    EXPECT_EQ(FoldSvgDashOffset({20, 4}, 7, false, 10).size(), 4u);
}

}  // namespace
