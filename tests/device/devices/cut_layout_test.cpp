// The order of the copies, the number of long-mat panels and the window test.
#include <gtest/gtest.h>

#include <vector>

#include "device/devices/cut_layout.h"

namespace {

TEST(CutLayoutTest, CopiesRunBackAndForthAlongTheCopyAxis) {
    struct CASE {
        std::int32_t axis;
        std::vector<DEVICE_POINT> expected;
    };
    // The second line of copies starts at the far end of the first and runs back, which saves a
    // long return move. An axis that is neither constant still yields all six copies, each at zero
    // offset.
    const CASE cases[] = {
        {COPY_AXIS_Y, {{0, 0}, {0, 50}, {0, 100}, {100, 100}, {100, 50}, {100, 0}}},
        {COPY_AXIS_X, {{0, 0}, {100, 0}, {200, 0}, {200, 50}, {100, 50}, {0, 50}}},
        {0, std::vector<DEVICE_POINT>(6)},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.axis);
        // Three across (columns), two down (rows).
        EXPECT_EQ(CopyOffsets(2, 3, c.axis, {100, 50}), c.expected);
    }
    EXPECT_TRUE(CopyOffsets(0, 3, COPY_AXIS_Y, {100, 50}).empty());
}

TEST(CutLayoutTest, PanelsCoverTheLength) {
    struct CASE {
        double length, step;
        std::int32_t expected;
    };
    // There is always at least one panel, even for no length or a step that is zero, negative or
    // below half a unit. An excess of 0.4 over a full panel adds none, while 0.6 adds one.
    const CASE cases[] = {
        {250, 100, 3}, {200, 100, 2}, {99, 100, 1}, {100.4, 100, 1}, {100.6, 100, 2},
        {0, 100, 1},   {250, 0, 1},   {250, -5, 1}, {250, 0.4, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " / " << c.step);
        EXPECT_EQ(PanelCount(c.length, c.step), c.expected);
    }
}

TEST(CutLayoutTest, IsPointInAreaByAxisMode) {
    // In axis mode 2 this spans x 0 to 100 and y 10 to 50, edges included. The other modes take 50
    // as the lower y end and 10 as the upper, so no point fits.
    const CUT_WINDOW window{10, 100, 50, 0};
    struct CASE {
        std::int32_t x, y, axis;
        bool inside;
    };
    const CASE cases[] = {
        {50, 30, 2, true},   {50, 60, 2, false}, {0, 10, 2, true},   {100, 50, 2, true},
        {101, 30, 2, false}, {-1, 30, 2, false}, {50, 30, 0, false}, {50, 30, 3, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " axis " << c.axis);
        EXPECT_EQ(IsPointInArea(c.x, c.y, window, c.axis), c.inside);
    }
    // Other axis modes read the window with its y ends the other way round.
    const CUT_WINDOW flipped{50, 100, 10, 0};
    EXPECT_TRUE(IsPointInArea(50, 30, flipped, 0));
    EXPECT_FALSE(IsPointInArea(50, 30, flipped, 2));
}

}  // namespace
