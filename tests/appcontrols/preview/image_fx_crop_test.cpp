// The image-effect preview's crop editing: handles dragged past each other
// give a normalised rectangle, a moved rectangle stops at the pictures'
// edge with its size, a shaky click changes nothing, and outside crop mode
// a click picks a point.
#include <gtest/gtest.h>

#include <vector>

#include "appcontrols/preview/image_fx_preview.h"
#include "shapeops/effects/image_fx.h"
#include "support/image_compare.h"

namespace {

class CropOwner : public CQZ_MivoImageFxPreviewOwner {
public:
    int CropMode() override { return mode; }
    platform::RECT& CropRect() override { return crop; }
    void MarkModified() override { ++modified; }
    int mode = 1;
    platform::RECT crop{48, 24, 144, 72};
    int modified = 0;
};

class ImageFxCropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two by one inch of pictures: 192 x 96 content units.
        effect.sourceBounds = BOX_2D{0.0, 0.0, 2.0, 1.0};
        preview.clientWidth = 212;
        preview.clientHeight = 116;
        preview.SetEffect(&effect);
        preview.owner = &owner;
        preview.zoom = 1.0;
        preview.Render();
    }
    // The client pixel of a content point at zoom 1 without scrolling.
    static int Pixel(double content) { return static_cast<int>(content + 10); }
    void Drag(double fromX, double fromY, std::vector<std::pair<double, double>> path) {
        preview.OnMouseDown(Pixel(fromX), Pixel(fromY));
        for (const auto& [x, y] : path) preview.OnMouseMove(Pixel(x), Pixel(y));
        const auto& [x, y] = path.back();
        preview.OnMouseUp(Pixel(x), Pixel(y));
    }

    CQZ_MivoImageFxGrayscale effect;
    CropOwner owner;
    CQZ_MivoControlImageFxPreview preview;
};

TEST_F(ImageFxCropTest, HandlesAreHitWithinHalfAHandleInTheirOrder) {
    struct CASE {
        double x, y;
        int handle;
    };
    const CASE cases[] = {{48, 24, 3},  {96, 24, 4}, {144, 24, 5}, {144, 48, 6},
                          {144, 72, 7}, {96, 72, 8}, {48, 72, 9},  {48, 48, 10},
                          {52, 28, 3},  {53, 24, 0}, {96, 48, 0},  {0, 0, 0}};
    for (const CASE& c : cases) EXPECT_EQ(preview.HitTestCropHandle(c.x, c.y), c.handle) << c.x;
    preview.zoom = 2.0;
    EXPECT_EQ(preview.HitTestCropHandle(50, 26), 3);
    EXPECT_EQ(preview.HitTestCropHandle(51, 24), 0);
}

TEST_F(ImageFxCropTest, ALeftHandleDraggedPastTheRightEdgeGivesANormalisedRectangle) {
    Drag(48, 48, {{100, 48}, {500, 48}});
    EXPECT_EQ(owner.crop.left, 144);
    EXPECT_EQ(owner.crop.right, 192);
    EXPECT_EQ(owner.crop.top, 24);
    EXPECT_EQ(owner.crop.bottom, 72);
    EXPECT_EQ(owner.modified, 1);
    EXPECT_EQ(preview.dragState, 0);
    // The top left corner dragged below and right of the bottom right.
    owner.crop = platform::RECT{48, 24, 144, 72};
    Drag(48, 24, {{160, 90}});
    EXPECT_EQ(owner.crop.left, 144);
    EXPECT_EQ(owner.crop.top, 72);
    EXPECT_EQ(owner.crop.right, 160);
    EXPECT_EQ(owner.crop.bottom, 90);
}

TEST_F(ImageFxCropTest, AMovedRectangleStopsAtTheEdgeWithItsSize) {
    Drag(96, 48, {{110, 50}, {400, 60}, {500, 300}});
    EXPECT_EQ(owner.crop.right, 192);
    EXPECT_EQ(owner.crop.left, 96);
    EXPECT_EQ(owner.crop.bottom, 96);
    EXPECT_EQ(owner.crop.top, 48);
    Drag(150, 70, {{100, 50}, {-300, -300}});
    EXPECT_EQ(owner.crop.left, 0);
    EXPECT_EQ(owner.crop.top, 0);
    EXPECT_EQ(owner.crop.right, 96);
    EXPECT_EQ(owner.crop.bottom, 48);
}

TEST_F(ImageFxCropTest, AShakyClickChangesNothingAndWithoutCropModeAClickPicks) {
    Drag(48, 48, {{51, 50}, {50, 45}});
    EXPECT_EQ(owner.modified, 0);
    EXPECT_EQ(owner.crop.left, 48);
    // A press outside the rectangle and its handles starts nothing.
    Drag(10, 10, {{60, 60}});
    EXPECT_EQ(owner.modified, 0);
    EXPECT_EQ(owner.crop.right, 144);

    static std::vector<CQZ_Point<double>> picked;
    picked.clear();
    preview.pointPicked.AddHandler(+[](CQZ_Point<double> point) { picked.push_back(point); });
    owner.mode = 0;
    preview.toolMode = IMAGE_FX_TOOL_PICK;
    preview.OnMouseDown(Pixel(96), Pixel(48));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_NEAR(picked[0].x, 1.0, 1e-9);
    EXPECT_NEAR(picked[0].y, 0.5, 1e-9);
}

TEST_F(ImageFxCropTest, OutsidePickModeADragPansWithinTheBarsRanges) {
    owner.mode = 0;
    preview.Zoom(IMAGE_FX_ZOOM_IN, 1.0);  // zoom 2: 424 x 232 pixels in 212 x 116
    ASSERT_DOUBLE_EQ(preview.zoom, 2.0);
    // Within the slop nothing moves.
    preview.OnMouseDown(100, 50);
    preview.OnMouseMove(96, 53);
    EXPECT_EQ(preview.scrollX, 0);
    EXPECT_FALSE(preview.panned);
    preview.OnMouseMove(60, 40);
    EXPECT_EQ(preview.scrollX, 40);
    EXPECT_EQ(preview.scrollY, 10);
    preview.OnMouseMove(-400, -400);
    preview.OnMouseUp(-400, -400);
    EXPECT_EQ(preview.scrollX, 424 - 212);
    EXPECT_EQ(preview.scrollY, 232 - 116);
    EXPECT_TRUE(preview.panned);
    EXPECT_EQ(preview.dragState, 0);
}

TEST_F(ImageFxCropTest, TheCropOverlayDimsTheSurroundAndMarksTheHandles) {
    cairo_surface_t* s = preview.surface.surface;
    ASSERT_NE(s, nullptr);
    // Outside the rectangle: white dimmed to about 160; inside: white.
    EXPECT_NEAR(testing_support::RgbAt(s, Pixel(20), Pixel(50)).red, 160, 3);
    EXPECT_EQ(testing_support::RgbAt(s, Pixel(96), Pixel(40)).red, 255);
    EXPECT_EQ(testing_support::RgbAt(s, Pixel(48), Pixel(24)).red, 17);
}

}  // namespace
