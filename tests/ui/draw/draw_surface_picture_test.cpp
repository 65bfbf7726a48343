/*
 * Draws one picture from gradients, shapes and text and compares it with a stored reference image,
 * first straight from the store and then from a saved PNG. Rgb and Linear build the colours and
 * gradients for DrawPicture, while the test owns the canvas and chooses its size and kind. Some
 * shapes overlap, so the order of the drawing calls is part of the expected picture, just as the
 * coordinates are.
 */
#include <gtest/gtest.h>

#include "draw_canvas.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

// Channels run from 0 to 1 here, unlike the RGB() macro, which takes 0 to 255.
CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color color{};
    color.model = COLOR_MODEL_RGB;
    color.alpha = 1;
    color.SetRgb(r, g, b);
    return color;
}

DRAW_GRADIENT Linear(double x0, double y0, double x1, double y1) {
    DRAW_GRADIENT gradient;
    gradient.x0 = x0;
    gradient.y0 = y0;
    gradient.x1 = x1;
    gradient.y1 = y1;
    gradient.stops = {{0.0f, Rgb(0.9, 0.1, 0.1), 1.0f},
                      {0.5f, Rgb(1.0, 0.85, 0.0), 1.0f},
                      {1.0f, Rgb(0.1, 0.3, 0.9), 1.0f}};
    return gradient;
}

void DrawPicture(DRAW_SURFACE& s) {
    FillDrawSurface(&s, RGB(255, 255, 255));
    cairo_t* cr = s.context;
    // Gradients: linear across a rectangle, radial in a circle.
    cairo_rectangle(cr, 10, 10, 140, 50);
    // The axis spans the rectangle from x = 10 to 150, so the yellow middle stop falls at x = 80.
    DrawSurfaceGradientFill(&s, Linear(10, 0, 150, 0), 1.0, 0);
    // The zero axis is only a placeholder: both centres move to (210, 35). The r points lie 0 and
    // 40 pixels from that centre, while the circle filled has radius 30.
    DRAW_GRADIENT radial = Linear(0, 0, 0, 0);
    radial.kind = 1;
    radial.x0 = radial.x1 = 210;
    radial.y0 = radial.y1 = 35;
    radial.rx0 = 210;
    radial.ry0 = 35;
    radial.rx1 = 250;
    radial.ry1 = 35;
    cairo_arc(cr, 210, 35, 30, 0, 6.2831853);
    DrawSurfaceGradientFill(&s, radial, 0.8, 0);
    // Shapes.
    DrawSurfaceRoundRect(&s, RECT{10, 70, 90, 110}, 12, RGB(60, 160, 60));
    FillDrawSurfaceRect(&s, RECT{100, 70, 140, 110}, RGB(30, 30, 120));
    // Overlaps the dark blue rectangle from (120, 80) to (140, 110), so the half-opaque red is
    // blended over blue as well as white.
    DrawSurfaceFillRectAlpha(&s, RECT{120, 80, 170, 120}, RGB(220, 0, 0), 0.5);
    DrawSurfaceSunkenBevel(&s, RECT{180, 72, 250, 108});
    SetDrawSurfaceColor(&s, RGB(0, 0, 0));
    cairo_set_line_width(cr, 1);
    DrawSurfaceRectFrame(&s, RECT{260, 70, 310, 110}, RGB(120, 0, 120));
    // Text in rectangles: left, centred, right; an unknown alignment is left.
    CQZ_MeasureDC font;
    font.Init();
    font.SetFontSize(14);
    SetDrawSurfaceFont(&s, &font);
    const int aligns[] = {DRAW_TEXT_LEFT, DRAW_TEXT_CENTER, DRAW_TEXT_RIGHT, 5};
    for (int i = 0; i < 4; ++i) {
        const RECT box{10, 125 + i * 22, 200, 143 + i * 22};
        FillDrawSurfaceRect(&s, RECT{box.left, box.bottom, box.right, box.bottom + 1},
                            RGB(200, 200, 200));
        SetDrawSurfaceColor(&s, RGB(0, 0, 0));
        DrawSurfaceTextInRect(&s, u"Baseline text", box, aligns[i]);
    }
    font.Release();
    // Text through the store's device context.
    SetDrawSurfaceColor(&s, RGB(0, 90, 180));
    DrawSurfaceGdiText(&s, u"GDI text", 220, 150);
}

TEST(DrawSurfacePicture, ShapesGradientsAndAlignedTextMatchTheExpectedPicture) {
    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& s = canvas.surface;
    ASSERT_TRUE(SetupDrawSurface(&s, 320, 220, DRAW_SURFACE_WINDOW));
    ASSERT_NE(GetDrawSurfaceDC(&s), nullptr);
    DrawPicture(s);
    EXPECT_EQ(s.saveDepth, 0);
    // Finishes pending cairo drawing, so that the comparison reads complete pixels.
    cairo_surface_flush(s.surface);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(s.surface, "draw_surface.png"));
    // The same picture saved as a file and read back.
    testing_support::TempDir dir;
    const std::string path = (dir / "surface.png").string();
    ASSERT_TRUE(SaveDrawSurfaceImage(&s, path));
    cairo_surface_t* saved = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_TRUE(testing_support::MatchesExpectedImage(saved, "draw_surface.png"));
    cairo_surface_destroy(saved);
}

}  // namespace
