/*
 * Drives the canvas settings record through the free functions that change it and checks both the
 * values and changeCount, which tells whether a call counted as a change. Tests may write fields
 * directly to set up a state, because that leaves the count alone; only the functions raise it.
 * The last test turns to the shared store of template work areas, which it empties before and
 * after itself.
 */
#include "model/document/canvas_settings.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/document/template_work_area.h"

namespace {

TEST(CanvasSettings, StartsWithTheDefaults) {
    CANVAS_SETTINGS settings;
    EXPECT_TRUE(settings.variantName.IsEmpty());
    EXPECT_TRUE(settings.sizeName.IsEmpty());
    EXPECT_EQ(settings.width, 1.0);
    EXPECT_EQ(settings.height, 1.0);
    EXPECT_EQ(settings.angle, 0.0);
    EXPECT_EQ(settings.kind, CANVAS_KIND_LINE);
    EXPECT_FALSE(settings.keepProportions);
    EXPECT_TRUE(settings.useFillColor);
    EXPECT_DOUBLE_EQ(settings.fillColor.red, 0.9);
    EXPECT_DOUBLE_EQ(settings.fillColor.green, 0.9);
    EXPECT_DOUBLE_EQ(settings.fillColor.blue, 0.9);
    EXPECT_EQ(settings.fillColor.alpha, 1.0);
    EXPECT_EQ(settings.changeCount, 0);

    // One number and one string are altered first, so the checks show that a used record is reset,
    // not just that a new one has defaults.
    settings.width = 7.0;
    settings.variantName.Assign(u"round");
    InitCanvasSettings(settings);
    EXPECT_EQ(settings.width, 1.0);
    EXPECT_TRUE(settings.variantName.IsEmpty());
}

TEST(CanvasSettings, AngleIsWrappedIntoOneTurn) {
    struct Case {
        double given;
        double stored;
    };
    // -30 gains one turn and becomes 330; 720 loses two and becomes 0. The row -1e-20 covers a
    // rounding edge: adding 360 to it gives exactly 360.0 in a double, which is outside the range,
    // so 0 is expected.
    const Case cases[] = {{-30.0, 330.0}, {720.0, 0.0},  {359.5, 359.5}, {-720.0, 0.0},
                          {360.0, 0.0},   {-1e-20, 0.0}, {45.0, 45.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        CANVAS_SETTINGS settings;
        // No row ends at 10, so each call is a real change and the count is 1 even where the
        // result is 0, the default angle. The setter returns the angle it replaces, hence 10 each
        // time.
        settings.angle = 10.0;
        EXPECT_EQ(SetCanvasAngle(settings, c.given), 10.0);
        EXPECT_NEAR(settings.angle, c.stored, 1e-9);
        EXPECT_EQ(settings.changeCount, 1);
    }
}

TEST(CanvasSettings, TheSameAngleOrNoAngleChangesNothing) {
    CANVAS_SETTINGS settings;
    SetCanvasAngle(settings, 30.0);
    ASSERT_EQ(settings.changeCount, 1);
    // 390 - 360 = 30, the stored angle: the comparison uses the wrapped value, so nothing is
    // counted.
    EXPECT_EQ(SetCanvasAngle(settings, 390.0), 30.0);
    EXPECT_EQ(settings.changeCount, 1);
    SetCanvasAngle(settings, std::numeric_limits<double>::infinity());
    SetCanvasAngle(settings, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(settings.angle, 30.0);
    EXPECT_EQ(settings.changeCount, 1);

    // A huge angle ends up somewhere on the circle, in one step.
    SetCanvasAngle(settings, 1e300);
    EXPECT_GE(settings.angle, 0.0);
    EXPECT_LT(settings.angle, 360.0);
}

TEST(CanvasSettings, KeepProportionsScalesTheOtherExtent) {
    CANVAS_SETTINGS kept;
    kept.width = 2.0;
    kept.height = 3.0;
    kept.keepProportions = true;
    // 4 / 2 doubles the width, so the height goes from 3 to 6. Below, halving the height from 6 to
    // 3 brings the width back from 4 to 2. A call that moves both extents still counts as one
    // change.
    EXPECT_TRUE(SetCanvasWidth(kept, 4.0));
    EXPECT_EQ(kept.width, 4.0);
    EXPECT_EQ(kept.height, 6.0);
    EXPECT_TRUE(SetCanvasHeight(kept, 3.0));
    EXPECT_EQ(kept.width, 2.0);
    EXPECT_EQ(kept.changeCount, 2);

    CANVAS_SETTINGS free;
    free.width = 2.0;
    free.height = 3.0;
    SetCanvasWidth(free, 4.0);
    SetCanvasWidth(free, 4.0);
    EXPECT_EQ(free.height, 3.0);
    EXPECT_EQ(free.changeCount, 1);
    SetCanvasHeight(free, 5.0);
    EXPECT_EQ(free.width, 4.0);
    EXPECT_EQ(free.changeCount, 2);
}

TEST(CanvasSettings, CopyLeavesKeepProportionsAndCountsOneChange) {
    CANVAS_SETTINGS source;
    source.variantName.Assign(u"long");
    source.sizeName.Assign(u"12 x 24");
    source.x = 1.5;
    source.y = 2.5;
    source.width = 12.0;
    source.height = 24.0;
    source.angle = 90.0;
    source.id = 7;
    source.kind = CANVAS_KIND_FILL;
    source.keepProportions = true;
    source.flipHorizontal = true;
    source.flipVertical = true;
    source.useFillColor = false;
    source.fillColor.SetRgb(1.0, 0.0, 0.0);
    // The counts 40 and 3 are far apart so that the expected 4 can only be the target's own count
    // plus one, not a copied one.
    source.changeCount = 40;

    CANVAS_SETTINGS target;
    target.changeCount = 3;
    EXPECT_EQ(&CopyCanvasSettings(target, source), &target);
    EXPECT_TRUE(target.variantName.IsEqual(u"long", true));
    EXPECT_TRUE(target.sizeName.IsEqual(u"12 x 24", true));
    EXPECT_EQ(target.x, 1.5);
    EXPECT_EQ(target.y, 2.5);
    EXPECT_EQ(target.width, 12.0);
    EXPECT_EQ(target.height, 24.0);
    EXPECT_EQ(target.angle, 90.0);
    EXPECT_EQ(target.id, 7);
    EXPECT_EQ(target.kind, CANVAS_KIND_FILL);
    EXPECT_TRUE(target.flipHorizontal);
    EXPECT_TRUE(target.flipVertical);
    EXPECT_FALSE(target.useFillColor);
    EXPECT_TRUE(target.fillColor.IsEqual(source.fillColor));
    EXPECT_FALSE(target.keepProportions);
    EXPECT_EQ(target.changeCount, 4);
}

TEST(TemplateWorkArea, OnlyOneOfKindZero) {
    // An area of kind 0 left in the store would make the first creation below return null.
    TemplateWorkAreas().clear();
    TEMPLATE_WORK_AREA* area = CreateTemplateWorkArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->kind, 0);
    EXPECT_EQ(area->folder.GetFileName(), u"mivotemplate");
    EXPECT_EQ(CreateTemplateWorkArea(), nullptr);
    EXPECT_EQ(TemplateWorkAreas().size(), 1u);
    TemplateWorkAreas().clear();
}

}  // namespace
