// The trace dialog's rules between boxes and settings: the resample list,
// Smooth and Detail, the colour count, the remembered mode, the layout of
// each mode and what Restore Settings puts back.
#include "dialogs/trace/trace_dialog_settings.h"

#include <gtest/gtest.h>

namespace {

// Each list position is checked in both directions, so the percent stored for a position also
// selects that position again when the dialog reads its record back.
TEST(TraceDialogSettings, ResampleListPositions) {
    // "x 2.0" stores 150, "x 3.0" 200, "x 4.0" 300.
    const int32_t expected[] = {100, 150, 200, 300};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ResamplePercentAt(i), expected[i]);
        EXPECT_EQ(ResamplePositionOf(expected[i]), i);
    }
    // A position outside 0..3 reads as 100 percent. That covers -1, which is also the value a
    // Win32 list returns when nothing is selected.
    EXPECT_EQ(ResamplePercentAt(-1), 100);
    EXPECT_EQ(ResamplePercentAt(4), 100);
    // The record's default of 1 is on no position, so the first choice of
    // "x 1.0 (None)" still counts as a change.
    TRACE_PARAMS params;
    InitTraceParams(params);
    EXPECT_EQ(ResamplePositionOf(params.resamplePercent), -1);
    EXPECT_NE(ResamplePercentAt(0), params.resamplePercent);
}

// Detail runs against the turd size and the two add up to 100, so a turd size of 30 is Detail 70.
// Smooth scales 0..100 onto an alphaMax of 0..1.333: an alphaMax of 1.0 gives 1.0 / 1.333 * 100 =
// 75.02, shown as 75.
TEST(TraceDialogSettings, SmoothAndDetail) {
    EXPECT_EQ(TurdSizeFromDetail(0), 100);
    EXPECT_EQ(TurdSizeFromDetail(100), 0);
    EXPECT_DOUBLE_EQ(AlphaMaxFromSmooth(100), 1.333);
    EXPECT_DOUBLE_EQ(AlphaMaxFromSmooth(0), 0.0);
    // The defaults read back as Smooth 75 and Detail 98.
    TRACE_PARAMS params;
    InitTraceParams(params);
    EXPECT_EQ(SmoothFromAlphaMax(params.alphaMax), 75);
    EXPECT_EQ(DetailFromTurdSize(params.turdSize), 98);
    EXPECT_EQ(SmoothFromAlphaMax(5.0), 100);  // never above 100
}

// Percent entries run from 0 to 100 and colour counts from 2 to 255, with both ends included. A -1
// fails both checks because it becomes a huge number when compared as unsigned, so no separate
// test for negatives is needed.
TEST(TraceDialogSettings, EntriesCompareUnsigned) {
    struct Case {
        int value;
        bool percent, colorCount;
    } cases[] = {
        {-1, false, false}, {0, true, false},   {1, true, false},   {2, true, true},
        {100, true, true},  {101, false, true}, {255, false, true}, {256, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsPercentEntry(c.value), c.percent);
        EXPECT_EQ(IsColorCountEntry(c.value), c.colorCount);
    }
}

// The keys match exactly and with case, so "C" and an empty preference both fall back to
// monochrome.
TEST(TraceDialogSettings, RememberedMode) {
    EXPECT_EQ(TraceModeFromPreference("m"), TRACE_MODE_MONOCHROME);
    EXPECT_EQ(TraceModeFromPreference("c"), TRACE_MODE_COLOR_LAYERS);
    EXPECT_EQ(TraceModeFromPreference("cs"), TRACE_MODE_SINGLE_COLOR);
    EXPECT_EQ(TraceModeFromPreference(""), TRACE_MODE_MONOCHROME);
    EXPECT_EQ(TraceModeFromPreference("C"), TRACE_MODE_MONOCHROME);
    // The round trip relies on the three modes being numbered 0 to 2. A mode whose key is not read
    // back would return as monochrome here.
    for (int32_t mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(TraceModeFromPreference(TraceModePreference(mode)), mode);
    }
}

TEST(TraceDialogSettings, ModeLayouts) {
    TRACE_PARAMS params;
    InitTraceParams(params);
    // The three fields get values that cannot be confused, so contrastValue shows which one a mode
    // reads: 100 from blackLevel, 12 from maxColors or 7 from colorTolerance.
    params.blackLevel = 100 / 255.0;
    params.maxColors = 12;
    params.colorTolerance = 7.9;

    params.mode = TRACE_MODE_MONOCHROME;
    TRACE_MODE_LAYOUT mono = TraceModeLayout(params);
    EXPECT_EQ(mono.contrastValue, 100);
    EXPECT_EQ(mono.labelStringId, kContrastLabelString);
    EXPECT_EQ(mono.spinMaximum, 255);
    // Joined with && all the flags must be set, while the || in the next check needs all of its
    // flags clear. A failure does not tell which flag was wrong.
    EXPECT_TRUE(mono.showUseAlpha && mono.offerDrawMask && mono.showResetMask);
    EXPECT_FALSE(mono.showPalette || mono.showColorButton);

    params.mode = TRACE_MODE_COLOR_LAYERS;
    TRACE_MODE_LAYOUT colour = TraceModeLayout(params);
    EXPECT_EQ(colour.contrastValue, 12);
    EXPECT_EQ(colour.labelStringId, kMaxColorsLabelString);
    EXPECT_EQ(colour.spinMinimum, 2);
    EXPECT_EQ(colour.spinMaximum, 255);
    EXPECT_TRUE(colour.showPalette);
    EXPECT_FALSE(colour.offerDrawMask || colour.showResetMask || colour.showUseAlpha);

    params.mode = TRACE_MODE_SINGLE_COLOR;
    TRACE_MODE_LAYOUT single = TraceModeLayout(params);
    EXPECT_EQ(single.contrastValue, 7);  // the tolerance truncated
    EXPECT_EQ(single.spinMaximum, 100);
    EXPECT_TRUE(single.showColorButton && single.hidePickReadout && single.offerDrawMask);
    EXPECT_FALSE(single.showPalette || single.showUseAlpha);
}

TEST(TraceDialogSettings, RestoreSettingsBringsBackTheOpeningValues) {
    TRACE_PARAMS snapshot;
    InitTraceParams(snapshot);
    snapshot.blackLevel = 200 / 255.0;
    snapshot.alphaMax = 0.6665;  // Smooth 50
    snapshot.turdSize = 30;      // Detail 70
    TRACE_RESTORED_BOXES boxes = RestoredBoxes(snapshot);
    EXPECT_EQ(boxes.contrastBox, 200);
    EXPECT_EQ(boxes.smooth, 50);
    EXPECT_EQ(boxes.detail, 70);
    EXPECT_EQ(boxes.labelStringId, kContrastLabelString);
    // Restore Settings keeps the contrast box's limits at 0..100 outside
    // Color layers mode.
    EXPECT_EQ(boxes.spinMinimum, 0);
    EXPECT_EQ(boxes.spinMaximum, 100);

    snapshot.mode = TRACE_MODE_COLOR_LAYERS;
    // In Color layers mode the box takes maxColors, and the blackLevel of 200 / 255 still in the
    // snapshot must not show through.
    snapshot.maxColors = 9;
    boxes = RestoredBoxes(snapshot);
    EXPECT_EQ(boxes.contrastBox, 9);
    EXPECT_EQ(boxes.labelStringId, kMaxColorsLabelString);
    EXPECT_EQ(boxes.spinMinimum, 2);
    EXPECT_EQ(boxes.spinMaximum, 255);

    snapshot.mode = TRACE_MODE_MONOCHROME;
    // Levels outside 0..1 are clamped after scaling by 255: 2.0 would be 510 and becomes 255, and
    // -0.5 would be -127.5 and becomes 0.
    snapshot.blackLevel = 2.0;
    EXPECT_EQ(RestoredBoxes(snapshot).contrastBox, 255);
    snapshot.blackLevel = -0.5;
    EXPECT_EQ(RestoredBoxes(snapshot).contrastBox, 0);
}

}  // namespace
