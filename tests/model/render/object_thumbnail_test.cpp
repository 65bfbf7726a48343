// The layer list's thumbnail: what it shows of a layer, and when it is
// redrawn.
#include <gtest/gtest.h>

#include <memory>

#include "model/group/group.h"
#include "render_test_support.h"

namespace {

using namespace render_test;
using testing_support::RgbAt;

constexpr int kSide = 26;

std::unique_ptr<CQZ_MivoObjectShape> FilledOnly(double x0, double x1, Rgb fill) {
    auto shape = FilledRect(x0, 0, x1, 100, RgbColour(fill.red, fill.green, fill.blue),
                            RgbColour(0, 0, 0));
    shape->strokeType = 0;
    return shape;
}

bool IsWhite(const Rgb& colour) { return colour == Rgb{255, 255, 255}; }
// Mostly the one channel, as a fill at the display opacity over white is.
bool IsReddish(const Rgb& colour) { return colour.red > 200 && colour.green < 120; }
bool IsBluish(const Rgb& colour) { return colour.blue > 200 && colour.red < 120; }

class ObjectThumbnailTest : public ::testing::Test {
protected:
    // A layer with a red block on the left and a blue one on the right,
    // white between them.
    void AddBlocks() {
        red = FilledOnly(0, 40, {255, 0, 0}).release();
        layer.AddChild(red);
        layer.AddChild(FilledOnly(60, 100, {0, 0, 255}).release());
    }
    CQZ_MivoObjectGroup layer;
    CQZ_MivoObject* red = nullptr;
};

TEST_F(ObjectThumbnailTest, ShowsTheLayersShapesInsideAFrame) {
    AddBlocks();
    DRAW_SURFACE* thumbnail = layer.GetThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    cairo_surface_t* pixels = thumbnail->surface;
    ASSERT_EQ(cairo_image_surface_get_width(pixels), kSide);
    ASSERT_EQ(cairo_image_surface_get_height(pixels), kSide);
    EXPECT_FALSE(layer.thumbnailDirty);
    // The blocks fill the inner square from 2 to 24: red, a white gap, blue.
    EXPECT_TRUE(IsReddish(RgbAt(pixels, 5, 13))) << RgbAt(pixels, 5, 13);
    EXPECT_TRUE(IsWhite(RgbAt(pixels, 13, 13))) << RgbAt(pixels, 13, 13);
    EXPECT_TRUE(IsBluish(RgbAt(pixels, 20, 13))) << RgbAt(pixels, 20, 13);
    // A black frame round the edge, white between it and the drawing.
    EXPECT_EQ(RgbAt(pixels, 0, 13), (Rgb{0, 0, 0}));
    EXPECT_EQ(RgbAt(pixels, 25, 0), (Rgb{0, 0, 0}));
    EXPECT_TRUE(IsWhite(RgbAt(pixels, 1, 13))) << RgbAt(pixels, 1, 13);
}

TEST_F(ObjectThumbnailTest, AnEmptyLayerIsAnEmptyFrame) {
    cairo_surface_t* pixels = layer.GetThumbnail()->surface;
    const int inked = testing_support::CountPixels(
        pixels, {1, 1, kSide - 2, kSide - 2},
        [](std::uint32_t pixel) { return !IsWhite(testing_support::RgbOf(pixel)); });
    EXPECT_EQ(inked, 0);
    EXPECT_EQ(RgbAt(pixels, 13, 0), (Rgb{0, 0, 0}));
}

TEST_F(ObjectThumbnailTest, IsRedrawnOnlyAfterAChange) {
    AddBlocks();
    DRAW_SURFACE* first = layer.GetThumbnail();
    // A mark that a redraw would paint over.
    testing_support::SetPixelAt(first->surface, 13, 13, 0xFF00FF00u);
    EXPECT_EQ(layer.GetThumbnail(), first);
    EXPECT_EQ(RgbAt(first->surface, 13, 13), (Rgb{0, 255, 0}));
    red->MarkModified();  // the notice climbs to the layer
    EXPECT_EQ(layer.GetThumbnail(), first);
    EXPECT_TRUE(IsWhite(RgbAt(first->surface, 13, 13))) << RgbAt(first->surface, 13, 13);
}

TEST_F(ObjectThumbnailTest, AClippingLayerShowsItselfNotItsChildren) {
    // Clipped by its last child, a black strip over the left of the red
    // block, the layer shows the red block where the strip lies.
    AddBlocks();
    auto clip = FilledOnly(0, 100, {0, 0, 0});
    clip->outline.Clear();
    clip->outline.AddRectangle(BOX_2D{0, 0, 30, 100});
    clip->ApplyIdentityPathTransform(TRANSFORM_NONE);
    layer.AddChild(clip.release());
    layer.clipMode = CLIP_MODE_PATH;
    cairo_surface_t* pixels = layer.GetThumbnail()->surface;
    // Opened into its children the strip would be drawn black over the red
    // block and the blue block would show on the right.
    EXPECT_FALSE(IsBluish(RgbAt(pixels, 20, 13))) << RgbAt(pixels, 20, 13);
    EXPECT_TRUE(IsReddish(RgbAt(pixels, 5, 13))) << RgbAt(pixels, 5, 13);
}

}  // namespace
