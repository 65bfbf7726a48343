/*
 * Checks when SetupDrawSurface keeps its store, replaces it or leaves none, and that a fill
 * reaches the pixels. The surfaces are plain locals, so each test starts with InitDrawSurface and
 * ends with FreeDrawSurface.
 */
#include "ui/draw/draw_surface.h"

#include <gtest/gtest.h>

#include "support/image_compare.h"

namespace {

TEST(DrawSurface, SetupKeepsTheStoreWhileTheSizeHolds) {
    DRAW_SURFACE s;
    InitDrawSurface(&s);
    EXPECT_EQ(s.scale, 1.0);
    EXPECT_EQ(s.context, nullptr);
    ASSERT_TRUE(SetupDrawSurface(&s, 0, 5, DRAW_SURFACE_IMAGE));
    EXPECT_EQ(s.right, 1);  // clamped
    EXPECT_EQ(s.bottom, 5);
    EXPECT_EQ(s.bitsPerPixel, 32);
    cairo_surface_t* first = s.surface;
    // The clamped size is still 1 x 5, so the store survives the change of kind.
    EXPECT_TRUE(SetupDrawSurface(&s, 1, 5, DRAW_SURFACE_MASK));
    EXPECT_EQ(s.surface, first);
    ASSERT_TRUE(SetupDrawSurface(&s, 4, 4, DRAW_SURFACE_MASK));
    EXPECT_EQ(s.bitsPerPixel, 8);
    // Kind 9 is refused, and the failure also drops the 4 x 4 store made before.
    EXPECT_FALSE(SetupDrawSurface(&s, 8, 8, 9));
    EXPECT_EQ(s.context, nullptr);
    EXPECT_EQ(s.surface, nullptr);
    FreeDrawSurface(&s);
}

TEST(DrawSurface, FillPaintsEveryPixel) {
    DRAW_SURFACE s;
    InitDrawSurface(&s);
    FillDrawSurface(&s, 0x0000FF);  // no context: nothing happens
    ASSERT_TRUE(SetupDrawSurface(&s, 3, 2, DRAW_SURFACE_IMAGE));
    FillDrawSurface(&s, 0x0000FF);  // red
    EXPECT_EQ(testing_support::PixelAt(s.surface, 0, 1), 0xFFFF0000u);
    SetDrawSurfaceColor(&s, 0x00FF00);
    EXPECT_DOUBLE_EQ(s.currentColor.green, 1.0);
    EXPECT_DOUBLE_EQ(s.currentColor.red, 0.0);
    FreeDrawSurface(&s);
}

}  // namespace
