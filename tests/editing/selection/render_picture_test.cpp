// The selection drawn over a page: outlines in each object's layer colour,
// node markers and Bezier handles on shapes only, compared with an expected
// picture (ZV_WRITE_EXPECTED_IMAGES=1 rewrites it after a reviewed change).
#include <gtest/gtest.h>

#include "model/object/color_values.h"
#include "selection_test_support.h"
#include "support/image_compare.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

using namespace selection_test;

// One pixel per internal unit: inches times 96.
constexpr int kWidth = 320;
constexpr int kHeight = 160;

class RenderPictureTest : public SelectionTest {
public:
    // A group of two squares (drawn without markers), a circle and a
    // triangle (with markers and handles), each in its layer colour.
    void SetUp() override {
        SelectionTest::SetUp();
        group = Contain({Rect(0.1, 0.1, 0.6, 0.6), Rect(0.7, 0.1, 1.2, 0.6)});
        circle = new CountingShape;
        circle->outline.AddCircle(BOX_2D{140, 20, 240, 120})->Close();
        circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
        triangle = new CountingShape;
        triangle->outline.MoveTo(260, 140, END_PATH_NONE);
        triangle->outline.LineTo(300, 60);
        triangle->outline.LineTo(310, 140);
        triangle->outline.EndCurrentPath(END_PATH_CLOSE);
        triangle->ApplyIdentityPathTransform(TRANSFORM_NONE);
        AddLayers(group, circle, triangle);
        group->SetLayerColor(MakeRgbColor(0.8, 0.0, 0.0));
        circle->SetLayerColor(MakeRgbColor(0.0, 0.0, 0.8));
        triangle->SetLayerColor(MakeRgbColor(0.6, 0.0, 0.6));
        for (CQZ_MivoObject* o : Objects{group, circle, triangle}) o->fillType = 0;
    }

    CQZ_MivoObject* group;
    CountingShape* circle;
    CountingShape* triangle;
    // Outlines stroked with the stroke argument, children and node markers.
    const RENDER_FLAGS flags =
        RENDER_STROKE | RENDER_STROKE_COLOR_ARG | RENDER_CHILDREN | RENDER_NODES | RENDER_HAIRLINE;
};

TEST_F(RenderPictureTest, SelectionMatchesTheExpectedPicture) {
    Select({group, circle, triangle});
    // The circle's nodes selected as the node tool does: their handles show.
    Selection().SelectNodesInRect(1.4, 0.0, 1.2, 1.4);
    draw_test::DrawCanvas canvas(kWidth, kHeight);
    FillDrawSurface(&canvas.surface, 0xFFFFFF);
    Selection().Render(&canvas.surface, flags);
    EXPECT_EQ(canvas.surface.saveDepth, 0);
    EXPECT_TRUE(
        testing_support::MatchesExpectedImage(canvas.surface.surface, "selection_render.png"));
}

// The pixels of the area where two pictures differ.
int DifferingPixels(draw_test::DrawCanvas& a, draw_test::DrawCanvas& b,
                    const testing_support::PixelArea& area) {
    int differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            differing += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
        }
    }
    return differing;
}

TEST_F(RenderPictureTest, AGroupListedFirstLeavesTheMarkersOfTheShapesAfterIt) {
    // Drawn after the group, the triangle looks as it does drawn alone.
    Select({group, triangle});
    draw_test::DrawCanvas withGroup(kWidth, kHeight);
    FillDrawSurface(&withGroup.surface, 0xFFFFFF);
    Selection().Render(&withGroup.surface, flags);

    Selection().Clear();
    Select({triangle});
    draw_test::DrawCanvas alone(kWidth, kHeight);
    FillDrawSurface(&alone.surface, 0xFFFFFF);
    Selection().Render(&alone.surface, flags);

    const testing_support::PixelArea right{250, 0, kWidth - 250, kHeight};
    EXPECT_EQ(DifferingPixels(withGroup, alone, right), 0);
    // And the markers are there: drawn without them the triangle differs.
    draw_test::DrawCanvas plain(kWidth, kHeight);
    FillDrawSurface(&plain.surface, 0xFFFFFF);
    Selection().Render(&plain.surface, WithoutFlags(flags, RENDER_NODES));
    EXPECT_GT(DifferingPixels(plain, alone, right), 20);
}

}  // namespace
