// Segments cut through a panel window: what is sent for each pair of inside
// and outside ends.
#include <gtest/gtest.h>

#include <string>

#include "device/devices/cut_clipping.h"

namespace {

// x from 100 to 500; for axis mode 0, y from 0 up to 1000.
const CUT_WINDOW kWindow{1000, 500, 0, 100};

TEST(CutClippingTest, WhatIsSentForEachPairOfEnds) {
    struct CASE {
        const char* name;
        DEVICE_POINT q, p;
        bool outsideBefore, pierce;
        const char* sent;
        bool outsideAfter;
    };
    const CASE cases[] = {
        {"in, in", {200, 100}, {300, 200}, false, false, "PD300,200;", false},
        {"in, in pierced", {200, 100}, {300, 200}, false, true, "PU300,200;PD300,200;", false},
        {"out, in", {0, 100}, {300, 100}, true, false, "PU100,100;PD300,100;", false},
        {"out, in pierced",
         {0, 100},
         {300, 100},
         true,
         true,
         "PU100,100;PD100,100;PU300,100;PD300,100;",
         false},
        {"in, out", {300, 100}, {700, 100}, false, false, "PD500,100;", true},
        {"out, out across", {0, 100}, {700, 300}, true, false, "PU100,129;PD500,243;", true},
        {"out, out across backwards",
         {700, 300},
         {0, 100},
         true,
         false,
         "PU500,243;PD100,129;",
         true},
        {"out, out one edge", {0, 100}, {300, 2000}, true, false, "PU100,733;", false},
        {"out, out missing", {0, 100}, {50, 200}, true, false, "", true},
        // In over the y end: no x edge crossed, so no cut from a guessed point.
        {"out, in over y", {200, 2000}, {200, 500}, true, false, "PU200,500;", false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
        moves.SetPierce(c.pierce);
        bool outside = c.outsideBefore;
        ClipCutSegment(c.q, c.p, kWindow, 0, c.pierce, outside, moves);
        EXPECT_EQ(moves.Text(), c.sent);
        EXPECT_EQ(outside, c.outsideAfter);
    }
}

TEST(CutClippingTest, AxisModeTwoReadsTheWindowTheOtherWayUp) {
    const CUT_WINDOW window{0, 500, 1000, 100};
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    bool outside = false;
    ClipCutSegment({200, 100}, {300, 200}, window, 2, false, outside, moves);
    EXPECT_EQ(moves.Text(), "PD300,200;");
    EXPECT_FALSE(outside);
    ClipCutSegment({200, 100}, {300, 200}, window, 0, false, outside, moves);
    EXPECT_TRUE(outside);  // inside neither y range for the other modes
}

}  // namespace
