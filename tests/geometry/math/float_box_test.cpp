// Boxes in floats: rounded outwards a box holds the one it was made from,
// rounded inwards it lies inside it, each side on the nearest float on its
// side; zeros keep their sign, infinite sides and sides that are not numbers
// keep what they mean.
#include "geometry/math/float_box.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

TEST(FloatBox, EachSideGoesToTheNearestFloatOnItsSide) {
    const double values[] = {0.0,          -0.0,     1.0,      -1.0,    1000.1,     -1000.1,
                             0.1,          1.0 / 3,  1e-300,   -1e-300, 123456.789, 16777217.0,
                             3.0e6 + .001, 3e38,     -3e38,    1e39,    -1e39,      1e300,
                             -1e300,       INFINITY, -INFINITY};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const float down = FloatAtOrBelow(value);
        const float up = FloatAtOrAbove(value);
        EXPECT_LE(down, value);
        EXPECT_GE(up, value);
        if (value == 0.0) {
            EXPECT_EQ(std::signbit(down), std::signbit(value));
            EXPECT_EQ(std::signbit(up), std::signbit(value));
        } else if (std::isfinite(value)) {
            // No float lies between the rounded side and the value.
            EXPECT_GT(std::nextafter(down, INFINITY), value);
            EXPECT_LT(std::nextafter(up, -INFINITY), value);
        }
    }
    EXPECT_EQ(FloatAtOrBelow(1e300), FLT_MAX);
    EXPECT_EQ(FloatAtOrAbove(1e300), INFINITY);
    EXPECT_EQ(FloatAtOrBelow(-1e300), -INFINITY);
    EXPECT_EQ(FloatAtOrAbove(-1e300), -FLT_MAX);
    EXPECT_EQ(FloatAtOrBelow(INFINITY), INFINITY);
    EXPECT_EQ(FloatAtOrAbove(-INFINITY), -INFINITY);
    EXPECT_TRUE(std::isnan(FloatAtOrBelow(NAN)));
    EXPECT_TRUE(std::isnan(FloatAtOrAbove(NAN)));
    // Exact floats stay as they are.
    EXPECT_EQ(FloatAtOrBelow(0.5), 0.5f);
    EXPECT_EQ(FloatAtOrAbove(-96.0), -96.0f);
}

TEST(FloatBox, AroundHoldsTheBoxAndWithinLiesInsideIt) {
    const BOX_2D boxes[] = {
        {1000.1, -2000.3, 1200.7, 0.1},
        {-1e-7, -1e-7, 1e-7, 1e-7},
        {99999.99, 99999.99, 100000.01, 100000.01},
    };
    for (const BOX_2D& box : boxes) {
        SCOPED_TRACE(box.x0);
        EXPECT_TRUE(BoxHolds(FloatBoxAround(box).Box(), box));
        const BOX_2D within = FloatBoxWithin(box).Box();
        EXPECT_TRUE(IsProperBox(within));
        EXPECT_TRUE(BoxHolds(box, within));
    }
    // Narrower than a float's step: inwards there is no box left, and a box
    // that is not one holds nothing nor lies anywhere.
    EXPECT_FALSE(IsProperBox(FloatBoxWithin({1000.1, 0.0, 1000.1, 1.0}).Box()));
}

TEST(FloatBox, BoxesThatAreNotBoxesStayNotBoxes) {
    const BOX_2D unsettled{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const FLOAT_BOX& rounded : {FloatBoxAround(unsettled), FloatBoxWithin(unsettled)}) {
        const BOX_2D box = rounded.Box();
        EXPECT_EQ(box.x0, INFINITY);
        EXPECT_EQ(box.y0, INFINITY);
        EXPECT_EQ(box.x1, -INFINITY);
        EXPECT_EQ(box.y1, -INFINITY);
    }
    const BOX_2D notANumber{NAN, 0.0, 1.0, 1.0};
    EXPECT_FALSE(IsProperBox(FloatBoxAround(notANumber).Box()));
    EXPECT_FALSE(IsProperBox(FloatBoxWithin(notANumber).Box()));
}
