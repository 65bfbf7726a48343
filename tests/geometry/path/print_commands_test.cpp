/*
 * Checks the recorder that turns path calls into two parallel lists, points and their kinds, along
 * with a command count, the current point and a colour. Reset and Begin empty the lists and the
 * count, and Reset keeps the colour.
 */
#include "geometry/path/print_commands.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintCommands, RecordsPointsKindsAndCommands) {
    CQZ_MivoPrintCommands rec;
    EXPECT_EQ(rec.colour.alpha, 1.0);
    EXPECT_EQ(rec.colour.red, 0.0);
    EXPECT_EQ(rec.colour.model, COLOR_MODEL_RGB);

    rec.MoveTo(1, 2);
    rec.LineTo(3, 4);
    // The first pair repeats the current point 3,4 and is not recorded again, so the curve adds
    // three points of kind 4 but counts as one command.
    rec.CurveTo(3, 4, 5, 6, 7, 8, 9, 10);
    const std::vector<PRINT_POINT> expected{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    ASSERT_EQ(rec.points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rec.points[i].x, expected[i].x);
        EXPECT_EQ(rec.points[i].y, expected[i].y);
    }
    EXPECT_EQ(rec.kinds, (std::vector<uint8_t>{6, 2, 4, 4, 4}));
    EXPECT_EQ(rec.commandCount, 3);
    EXPECT_EQ(rec.x, 9);
    EXPECT_EQ(rec.y, 10);
}

TEST(PrintCommands, BeginPathTakesTheColourAndResetKeepsIt) {
    CQZ_MivoPrintCommands rec;
    CQZ_Color c{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, COLOR_MODEL_CMYK};
    rec.BeginPath(100, c);
    // Asking for 100 points must leave room for at least 120.
    EXPECT_GE(rec.points.capacity(), 120u);
    EXPECT_TRUE(rec.colour.IsEqual(c));
    EXPECT_EQ(rec.colour.model, COLOR_MODEL_CMYK);
    EXPECT_EQ(rec.colour.red, 0.1);
    rec.MoveTo(1, 1);
    rec.LineTo(2, 2);
    rec.Reset();
    EXPECT_TRUE(rec.points.empty());
    EXPECT_TRUE(rec.kinds.empty());
    EXPECT_EQ(rec.commandCount, 0);
    EXPECT_TRUE(rec.colour.IsEqual(c));

    // Gives Begin something to discard.
    rec.MoveTo(5, 5);
    EXPECT_TRUE(rec.Begin());
    EXPECT_TRUE(rec.points.empty());
    EXPECT_EQ(rec.commandCount, 0);
    EXPECT_TRUE(rec.End());
}

}  // namespace
