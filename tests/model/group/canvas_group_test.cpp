/*
 * Applies canvas settings to a canvas group that holds one rectangle, and reads back its place,
 * size, angle, fill and stored settings. Settings and the Get calls work in inches, bounds in 1/96
 * inch. Settings describe the end state, so applying them again must not add to what an earlier
 * call did.
 */
#include "model/group/canvas_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/object/object_test_support.h"

using object_test::NewRectShape;

namespace {

struct CanvasGroupTest : ::testing::Test {
    void SetUp() override {
        // One inch square, so reaching 4 x 2 takes a different scale in each direction.
        outline = NewRectShape(0, 0, 96, 96);
        canvas.AddChild(outline);
        settings.x = 1.0;
        settings.y = 0.5;
        settings.width = 4.0;
        settings.height = 2.0;
    }
    CQZ_MivoObjectCanvas canvas;
    CQZ_MivoObject* outline = nullptr;
    CANVAS_SETTINGS settings;
};

TEST_F(CanvasGroupTest, PlacesTheTemplateBySizeAndPosition) {
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    EXPECT_NEAR(canvas.GetLeft(), 1.0, 1e-9);
    EXPECT_NEAR(canvas.GetTop(), 0.5, 1e-9);
    EXPECT_NEAR(canvas.GetWidth(), 4.0, 1e-9);
    EXPECT_NEAR(canvas.GetHeight(), 2.0, 1e-9);
    EXPECT_EQ(canvas.appliedAngle, 0.0);
}

TEST_F(CanvasGroupTest, AppliedTwiceItStaysPut) {
    settings.angle = 30.0;
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    const BOX_2D once = canvas.GetBounds();
    EXPECT_EQ(canvas.appliedAngle, 30.0);
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    object_test::ExpectBox(canvas.GetBounds(), once.x0, once.y0, once.x1, once.y1, 1e-6);
    EXPECT_EQ(canvas.appliedAngle, 30.0);

    // Turned by 30 degrees, not 60: the 4 x 2 inch rectangle then stands
    // 4 sin 30 + 2 cos 30 inches tall.
    const double height = (once.y1 - once.y0) / 96.0;
    // That is 2 + 1.732 = 3.732 inches; at 60 degrees it would be 3.464 + 1 = 4.464.
    EXPECT_NEAR(height, 4.0 * 0.5 + 2.0 * std::cos(30.0 * M_PI / 180.0), 1e-6);

    settings.angle = 0.0;  // turning back to no angle
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    EXPECT_EQ(canvas.appliedAngle, 0.0);
    EXPECT_NEAR(canvas.GetWidth(), 4.0, 1e-6);
    EXPECT_NEAR(canvas.GetHeight(), 2.0, 1e-6);
}

TEST_F(CanvasGroupTest, KeepsTheSettingsButNotTheirProportionFlag) {
    settings.variantName.Assign(u"round");
    settings.keepProportions = true;
    settings.fillColor.SetRgb(0.2, 0.4, 0.6);
    // Set opposite to the incoming flag, so that copying it would show.
    canvas.canvasSettings.keepProportions = false;
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    EXPECT_TRUE(canvas.canvasSettings.variantName.IsEqual(u"round", true));
    EXPECT_FALSE(canvas.canvasSettings.keepProportions);
    EXPECT_TRUE(canvas.GetKeepAspectRatio());  // the group itself takes it
    // Relies on useFillColor being on by default; it is switched off further down.
    EXPECT_EQ(outline->fillType, 1);
    EXPECT_TRUE(outline->FillColor().IsEqual(settings.fillColor));

    settings.useFillColor = false;
    ASSERT_TRUE(canvas.ApplyCanvasSettings(settings));
    EXPECT_EQ(outline->fillType, 0);
}

}  // namespace
