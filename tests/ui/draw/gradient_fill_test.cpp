#include "ui/draw/gradient_fill.h"

#include <gtest/gtest.h>

#include "support/png_compare.h"

namespace {

// A 10 x 2 image with the whole of it as the current path.
struct Strip {
    DRAW_SURFACE s;
    Strip() {
        InitDrawSurface(&s);
        SetupDrawSurface(&s, 10, 2, DRAW_SURFACE_IMAGE);
        cairo_rectangle(s.context, 0, 0, 10, 2);
    }
    ~Strip() { FreeDrawSurface(&s); }
    uint32_t Pixel(int x, int y) { return testing_support::PixelAt(s.surface, x, y); }
};

DRAW_GRADIENT RedToBlue() {
    DRAW_GRADIENT g;
    g.startX = 0;
    g.endX = 10;
    g.stops = {{0.0, 0x0000FF, 1.0}, {1.0, 0xFF0000, 0.5}};
    return g;
}

TEST(GradientFill, StopsTakeTheirOpacityTimesTheFactor) {
    Strip strip;
    DrawSurfaceGradientFill(&strip.s, RedToBlue(), 0.5, GRADIENT_FILL_PRESERVE);
    EXPECT_TRUE(cairo_has_current_point(strip.s.context));  // the path is kept
    EXPECT_EQ(strip.s.saveDepth, 0);
    // Premultiplied ARGB at the pixel centres (t = 0.05 and 0.95) between red
    // at alpha 0.5 and blue at 0.25; pixman works in 8-bit steps.
    EXPECT_NEAR(strip.Pixel(0, 0) >> 24, 255 * (0.5 * 0.95 + 0.25 * 0.05), 4);
    EXPECT_NEAR((strip.Pixel(0, 0) >> 16) & 0xFF, 255 * 0.5 * 0.95, 4);
    EXPECT_NEAR(strip.Pixel(9, 0) >> 24, 255 * (0.5 * 0.05 + 0.25 * 0.95), 4);
    EXPECT_NEAR(strip.Pixel(9, 0) & 0xFF, 255 * 0.25 * 0.95, 4);
}

TEST(GradientFill, LuminanceFlagMakesAMaskFromTheColours) {
    Strip strip;
    DrawSurfaceGradientFill(&strip.s, RedToBlue(), 1.0, GRADIENT_FILL_LUMINANCE);
    EXPECT_FALSE(cairo_has_current_point(strip.s.context));
    // Alpha is the luminance: red 0.2126, blue 0.0722, at t = 0.05 and 0.95.
    EXPECT_NEAR(strip.Pixel(0, 0) >> 24, 255 * (0.2126 * 0.95 + 0.0722 * 0.05), 4);
    EXPECT_NEAR(strip.Pixel(9, 0) >> 24, 255 * (0.2126 * 0.05 + 0.0722 * 0.95), 4);
    DrawSurfaceGradientFill(nullptr, RedToBlue(), 1.0, 0);  // no surface: nothing
}

}  // namespace
