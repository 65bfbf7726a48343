// The sorter entries' boxes in floats: rounded outwards a box holds the one
// it was made from, rounded inwards it lies inside it, each side one float
// step at most from the exact one; infinite sides and sides that are not
// numbers keep what they mean.
#include "cutter/sort/rounded_box.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(RoundedBox, EachSideGoesToTheNearestFloatOnItsSide) {
    const double values[] = {0.0,     1.0,        -1.0, 1000.1, -1000.1, 0.1,   1e-300,
                             -1e-300, 123456.789, 3e38, -3e38,  1e300,   -1e300};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const float down = RoundFloatDown(value);
        const float up = RoundFloatUp(value);
        EXPECT_LE(down, value);
        EXPECT_GE(up, value);
        // No float lies between the rounded side and the value.
        EXPECT_GT(std::nextafter(down, INFINITY), value);
        EXPECT_LT(std::nextafter(up, -INFINITY), value);
    }
    EXPECT_EQ(RoundFloatDown(1e300), FLT_MAX);
    EXPECT_EQ(RoundFloatUp(1e300), INFINITY);
    EXPECT_EQ(RoundFloatDown(-1e300), -INFINITY);
    EXPECT_EQ(RoundFloatUp(-1e300), -FLT_MAX);
    // Exact floats stay as they are.
    EXPECT_EQ(RoundFloatDown(0.5), 0.5f);
    EXPECT_EQ(RoundFloatUp(-96.0), -96.0f);
}

TEST(RoundedBox, OutwardHoldsTheBoxAndInwardLiesInsideIt) {
    const BOX_2D boxes[] = {
        {1000.1, -2000.3, 1200.7, 0.1},
        {-1e-7, -1e-7, 1e-7, 1e-7},
        {99999.99, 99999.99, 100000.01, 100000.01},
    };
    for (const BOX_2D& box : boxes) {
        SCOPED_TRACE(box.x0);
        EXPECT_TRUE(BoxHolds(RoundBoxOutward(box).Box(), box));
        const BOX_2D inward = RoundBoxInward(box).Box();
        EXPECT_TRUE(IsProperBox(inward));
        EXPECT_TRUE(BoxHolds(box, inward));
    }
    // Narrower than a float's step: inwards there is no box left, and a box
    // that is not one holds nothing nor lies anywhere.
    EXPECT_FALSE(IsProperBox(RoundBoxInward({1000.1, 0.0, 1000.1, 1.0}).Box()));
}

TEST(RoundedBox, BoxesThatAreNotBoxesStayNotBoxes) {
    const BOX_2D unsettled{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const ROUNDED_BOX& rounded : {RoundBoxOutward(unsettled), RoundBoxInward(unsettled)}) {
        const BOX_2D box = rounded.Box();
        EXPECT_EQ(box.x0, INFINITY);
        EXPECT_EQ(box.y0, INFINITY);
        EXPECT_EQ(box.x1, -INFINITY);
        EXPECT_EQ(box.y1, -INFINITY);
    }
    const BOX_2D notANumber{NAN, 0.0, 1.0, 1.0};
    EXPECT_FALSE(IsProperBox(RoundBoxOutward(notANumber).Box()));
    EXPECT_FALSE(IsProperBox(RoundBoxInward(notANumber).Box()));
}
