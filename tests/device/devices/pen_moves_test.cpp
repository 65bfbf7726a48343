// Pen moves of the HPGL-family devices: texts, the clamp of negative
// coordinates, dropped repeats, bounds and the pen-up after a cut.
#include <gtest/gtest.h>

#include <string>

#include "device/devices/pen_moves.h"

namespace {

TEST(PenMovesTest, NegativeCoordinatesAreClampedUnlessAllowed) {
    struct CASE {
        HPGL_DIALECT dialect;
        bool allowNegative;
        const char* expected;
    };
    const CASE cases[] = {
        {HPGL_DIALECT_PLAIN, false, "U0,10 D3,0 "},
        {HPGL_DIALECT_PLAIN, true, "U-5,10 D3,-4 "},
        {HPGL_DIALECT_BRANTLE, false, "PU0,10;PD3,0;"},
        {HPGL_DIALECT_BRANTLE, true, "PU-5,10;PD3,-4;"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        CQZ_HpglPenMoves moves(c.dialect);
        // The clamp is a matter of the device's settings and not of the dialect, so both dialects
        // are run with it on and off. They differ only in the text: U and D with a space after
        // each move, or PU and PD with a semicolon.
        moves.SetAllowNegative(c.allowNegative);
        moves.MoveTo(-5, 10);
        moves.LineTo(3, -4);
        EXPECT_EQ(moves.Text(), c.expected);
    }
}

// The numbers of the move texts at the ends of their range.
TEST(PenMovesTest, MoveTextsHoldEveryCoordinate) {
    struct CASE {
        HPGL_DIALECT dialect;
        std::int32_t x, y;
        const char* expected;
    };
    // The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an
    // int literal. With its sign it takes 11 characters, the longest a coordinate can be.
    const CASE cases[] = {
        {HPGL_DIALECT_PLAIN, 0, 0, "U0,0 D0,0 "},
        {HPGL_DIALECT_PLAIN, 2147483647, -2147483647 - 1,
         "U2147483647,-2147483648 D2147483647,-2147483648 "},
        {HPGL_DIALECT_BRANTLE, -1, 1000000, "PU-1,1000000;PD-1,1000000;"},
        {HPGL_DIALECT_BRANTLE, -2147483647 - 1, 2147483647,
         "PU-2147483648,2147483647;PD-2147483648,2147483647;"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        CQZ_HpglPenMoves moves(c.dialect);
        moves.SetAllowNegative(true);
        // In pierce mode a LineTo to the point the pen is already at is still sent, so both texts
        // can be checked with the same coordinates.
        moves.SetPierce(true);
        moves.MoveTo(c.x, c.y);
        moves.LineTo(c.x, c.y);
        EXPECT_EQ(moves.Text(), c.expected);
    }
}

// Negatives are not allowed here, which is the state of a new object. LineTo(-7, 8) sends 0,8 and
// records that as the last cut point, while the head stays at -7,8 as asked. MoveTo differs: it
// records the clamped 0,8 as the head too.
TEST(PenMovesTest, LineToKeepsTheAskedHeadButSendsTheClampedPoint) {
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.LineTo(-7, 8);
    EXPECT_EQ(moves.Head(), (DEVICE_POINT{-7, 8}));
    EXPECT_EQ(moves.LastPenDown(), (DEVICE_POINT{0, 8}));
    EXPECT_EQ(moves.LastPenUp(),
              (DEVICE_POINT{CQZ_HpglPenMoves::kNoPoint, CQZ_HpglPenMoves::kNoPoint}));
    moves.MoveTo(-7, 8);
    EXPECT_EQ(moves.Head(), (DEVICE_POINT{0, 8}));
}

TEST(PenMovesTest, ARepeatedCutPointIsDroppedOutsidePiercing) {
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.MoveTo(1, 1);
    EXPECT_TRUE(moves.LineTo(5, 5));
    // False means that nothing was sent: the text and the count of pen-down moves stay as the
    // first LineTo left them.
    EXPECT_FALSE(moves.LineTo(5, 5));
    EXPECT_EQ(moves.Text(), "PU1,1;PD5,5;");
    EXPECT_EQ(moves.PenDownCount(), 1);
    moves.SetPierce(true);
    EXPECT_TRUE(moves.LineTo(5, 5));
    EXPECT_EQ(moves.Text(), "PU1,1;PD5,5;PD5,5;");
    EXPECT_EQ(moves.PenDownCount(), 2);
    // With piercing on, PenUp returns false even though the last move was a cut.
    EXPECT_FALSE(moves.PenUp());
}

TEST(PenMovesTest, EmittedBoundsHoldEveryPointAndTheOrigin) {
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.SetAllowNegative(true);
    moves.MoveTo(100, 200);
    moves.LineTo(-30, 400);
    moves.LineTo(250, 150);
    // The order is lowest x, highest x, lowest y, highest y. The lowest y is 0 although no point
    // lies below 150, because the origin counts as a point.
    const std::int32_t* b = moves.EmittedBounds();
    EXPECT_EQ(b[0], -30);
    EXPECT_EQ(b[1], 250);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 400);
    moves.Reset();
    // Reset takes the highest x from 250 back to 0, so bounds of one cut do not reach into the
    // next.
    EXPECT_EQ(moves.EmittedBounds()[1], 0);
}

// After a pen-up there is no cut point: lifting "at the last cut" must send
// nothing, above all not a move to the marker where negatives are allowed.
TEST(PenMovesTest, PenUpAtLastCutNeedsACutPoint) {
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.SetAllowNegative(true);
    EXPECT_FALSE(moves.PenUpAtLastCut());
    moves.MoveTo(10, 20);
    // A pen-up move alone does not count as a cut, so there is still no point to lift at.
    EXPECT_FALSE(moves.PenUpAtLastCut());
    EXPECT_EQ(moves.Text(), "PU10,20;");
    moves.LineTo(30, 40);
    EXPECT_TRUE(moves.PenUpAtLastCut());
    EXPECT_EQ(moves.Text(), "PU10,20;PD30,40;PU30,40;");
    EXPECT_EQ(moves.Text().find("-999999"), std::string::npos);
}

}  // namespace
