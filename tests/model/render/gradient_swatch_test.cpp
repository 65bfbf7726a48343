#include <gtest/gtest.h>

#include "model/render/gradient.h"
#include "model/render/gradient_presets.h"
#include "render_test_support.h"
#include "support/image_compare.h"
#include "ui/draw/draw_surface.h"

namespace {

using render_test::Page;

int Grey(uint32_t pixel) {
    return static_cast<int>(pixel & 0xFF);
}

// Draws each built-in preset as the preset strip does and compares the
// swatch with the expected picture. Anti-aliasing and dithering of the ramps
// may differ by a step or two between cairo builds; a wrong ramp is off by
// far more than 6 in most pixels.
TEST(GradientSwatch, BuiltInPresetsDrawTheirExpectedSwatches) {
    DestroyGradientPresets();
    GRADIENT_PRESETS* presets = CreateGradientPresets();
    ASSERT_NE(presets, nullptr);
    presets->AddBuiltIns();
    const char* expected[] = {"gradient_swatch_bw_linear.png", "gradient_swatch_bw_radial.png"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i]);
        CQZ_MivoGradient* gradient = presets->gradients[i].get();
        Page page(96, 48);
        gradient->DrawSwatch(&page.surface, 8, 8, 88, 40);
        EXPECT_EQ(page.surface.saveDepth, 0);
        const testing_support::PngComparison result =
            testing_support::CompareWithExpectedPng(page.surface.surface, expected[i], 6);
        ASSERT_TRUE(result.loaded);
        EXPECT_LE(result.differing, 10);
        EXPECT_GT(result.inked, 80 * 32 / 2);      // the expected picture holds the swatch
        EXPECT_EQ(page.Pixel(4, 4), 0xFFFFFFFFu);  // nothing outside the rectangle
        EXPECT_EQ(page.Pixel(90, 42), 0xFFFFFFFFu);
    }
    DestroyGradientPresets();
}

TEST(GradientSwatch, RampsRunLeftToRightAndFromTheCentreOut) {
    CQZ_MivoGradient linear;
    Page a(96, 48);
    linear.DrawSwatch(&a.surface, 8, 8, 88, 40);
    EXPECT_LT(Grey(a.Pixel(9, 24)), 8);
    EXPECT_GT(Grey(a.Pixel(86, 24)), 247);
    EXPECT_NEAR(Grey(a.Pixel(48, 10)), 128, 4);
    EXPECT_EQ(a.Pixel(48, 10), a.Pixel(48, 38));  // vertical bands

    CQZ_MivoGradient radial;
    radial.type = GRADIENT_RADIAL;
    Page b(96, 48);
    radial.DrawSwatch(&b.surface, 8, 8, 88, 40);
    EXPECT_LT(Grey(b.Pixel(48, 24)), 8);         // the centre
    EXPECT_NEAR(Grey(b.Pixel(68, 24)), 128, 6);  // half the radius of 40
    EXPECT_EQ(Grey(b.Pixel(9, 9)), 255);         // beyond the outer circle
}

// An elliptical gradient reaches its outer colour at each semi-axis' end,
// and follows a stretch of its object across the other axis; a circular one
// stays round under the same stretch.
TEST(GradientSwatch, EllipsesReachTheirOuterColourAtTheirAxesEnds) {
    struct Case {
        const char* name;
        bool elliptical;
        double stretchY;
        int halfAcross;  // half the drawn radius along y, in pixels
    };
    for (const Case& c : {Case{"ellipse", true, 1.0, 10}, Case{"stretched ellipse", true, 2.0, 20},
                          Case{"stretched circle", false, 2.0, 20}}) {
        SCOPED_TRACE(c.name);
        CQZ_MivoGradient gradient;
        gradient.type = GRADIENT_RADIAL;
        if (c.elliptical)
            gradient.SetImportEllipse(GRADIENT_POINTS{{60, 30}, {60, 30}, {60, 30}, {100, 30},
                                                      {60, 50}});
        else
            gradient.SetImportGeometry(60, 30, 0, 60, 30, 40);
        MATRIX_3X3 stretch = MATRIX_3X3::Identity();
        stretch.m[1][1] = c.stretchY;
        gradient.ApplyMatrix(stretch, GRADIENT_APPLY_COMMIT);
        Page page(120, 120);
        cairo_rectangle(page.surface.context, 0, 0, 120, 120);
        DrawSurfaceGradientFill(&page.surface, &gradient, 1.0, 0);
        const int cy = static_cast<int>(30 * c.stretchY);
        EXPECT_LT(Grey(page.Pixel(60, cy)), 8);
        EXPECT_NEAR(Grey(page.Pixel(80, cy)), 128, 6);  // half the radius of 40 along x
        EXPECT_NEAR(Grey(page.Pixel(60, cy + c.halfAcross)), 128, 6);
    }
}

TEST(GradientSwatch, DrawingKeepsTheGeometryAndMatrices) {
    CQZ_MivoGradient g;
    g.type = GRADIENT_RADIAL;
    g.SetImportGeometry(1, 2, 3, 4, 5, 6);
    g.transform.m[2][0] = 7;
    g.secondMatrix.m[0][1] = 8;
    Page page(20, 20);
    g.DrawSwatch(&page.surface, 0, 0, 20, 20);
    EXPECT_EQ(g.geometry.drawn.radius2.x, 10.0);
    EXPECT_EQ(g.geometry.base.start.y, 2.0);
    EXPECT_EQ(g.transform.m[2][0], 7.0);
    EXPECT_EQ(g.secondMatrix.m[0][1], 8.0);

    draw_test::DrawCanvas empty;
    g.DrawSwatch(&empty.surface, 0, 0, 20, 20);  // no store: nothing drawn
    g.DrawSwatch(nullptr, 0, 0, 20, 20);
    EXPECT_EQ(g.geometry.drawn.radius2.x, 10.0);
}

}  // namespace
