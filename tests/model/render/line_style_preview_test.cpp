// The sample line of a line style: where its dashes fall in a row.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "model/render/line_style_preview.h"

namespace {

DASH_PATTERN Pattern(std::initializer_list<double> lengths, bool normalise) {
    DASH_PATTERN pattern;
    int i = 0;
    for (double length : lengths) pattern.lengths[i++] = length;
    if (normalise) pattern.Normalize();
    else pattern.count = i;
    return pattern;
}

std::vector<std::pair<double, double>> Dashes(const DASH_PATTERN& pattern, int right) {
    std::vector<std::pair<double, double>> dashes;
    for (const LINE_STYLE_SEGMENT& s : LineStylePreviewSegments(pattern, 0, 0, right, 20)) {
        EXPECT_EQ(s.y, 10.0);
        dashes.push_back({s.x0, s.x1});
    }
    return dashes;
}

using Spans = std::vector<std::pair<double, double>>;

TEST(LineStylePreviewTest, DashesFallWhereTheLengthsSay) {
    struct CASE {
        const char* name;
        DASH_PATTERN pattern;
        int right;
        Spans dashes;
    };
    const CASE cases[] = {
        // Solid: one line from 4 to right - 4.
        {"solid", Pattern({0, 5}, true), 100, {{4, 96}}},
        // 5 and 3 in 100 pixels: dashes of 5 every 8 from x = 4; the last
        // one starts before 96 and may pass it.
        {"5 3", Pattern({5, 3}, true), 100,
         {{4, 9}, {12, 17}, {20, 25}, {28, 33}, {36, 41}, {44, 49}, {52, 57}, {60, 65},
          {68, 73}, {76, 81}, {84, 89}, {92, 97}}},
        // Three lengths used as they stand: dash 4, gap 2, dash 1, then the
        // next cycle starts with a gap of 4 (the phase runs on).
        {"odd count", Pattern({4, 2, 1}, false), 40,
         {{4, 8}, {10, 11}, {15, 17}, {18, 22}, {24, 25}, {29, 31}, {32, 36}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dashes(c.pattern, c.right), c.dashes);
    }
}

TEST(LineStylePreviewTest, HostileLengthsStillEnd) {
    DASH_PATTERN pattern;
    pattern.count = 2;
    pattern.lengths[0] = -1;
    pattern.lengths[1] = 0.25;
    // Lengths below a pixel still move on by one.
    EXPECT_EQ(LineStylePreviewSegments(pattern, 0, 0, 20, 10).size(), 6u);
    pattern.count = 99;  // past the array: only the ten lengths count
    EXPECT_FALSE(LineStylePreviewSegments(pattern, 0, 0, 20, 10).empty());
}

}  // namespace
