// Drawing surfaces made at a display scale: the store holds scale x scale
// pixels for each surface pixel, cairo and the store's device context draw
// at that density, and a copy onto a window shown at the same scale keeps
// every store pixel: a half-pixel line stays one dark display pixel instead
// of a grey pixel stretched to two.
#include <gtest/gtest.h>

#include "draw_canvas.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "support/plain_window.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

using testing_support::PixelAt;

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

std::uint32_t Rgb(cairo_surface_t* surface, int x, int y) {
    return PixelAt(surface, x, y) & 0xFFFFFFu;
}

// White, a black line half a pixel wide from x = 10 to 10.5 (cairo), and a
// black pixel-wide column at x = 20 (the store's device context).
void DrawSample(DRAW_SURFACE* s) {
    FillDrawSurface(s, RGB(255, 255, 255));
    cairo_t* cr = s->context;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 10, 0, 0.5, s->bottom);
    cairo_fill(cr);
    cairo_surface_flush(s->surface);
    HDC dc = GetDrawSurfaceDC(s);
    ASSERT_NE(dc, nullptr);
    const RECT column{20, 0, 21, s->bottom};
    FillRect(dc, &column, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    cairo_surface_mark_dirty(s->surface);
}

TEST(ScaledDrawSurfaceTest, StoreHoldsScaleTimesThePixelsAndIsKeptOnlyAtItsScale) {
    for (std::uint32_t kind : {DRAW_SURFACE_IMAGE, DRAW_SURFACE_WINDOW, DRAW_SURFACE_MASK}) {
        SCOPED_TRACE(kind);
        draw_test::DrawCanvas canvas;
        DRAW_SURFACE& s = canvas.surface;
        ASSERT_TRUE(SetupScaledDrawSurface(&s, 40, 30, kind, 2));
        EXPECT_EQ(s.right, 40);
        EXPECT_EQ(s.bottom, 30);
        EXPECT_EQ(s.pixelScale, 2);
        EXPECT_EQ(cairo_image_surface_get_width(s.surface), 80);
        EXPECT_EQ(cairo_image_surface_get_height(s.surface), 60);
        double sx = 0, sy = 0;
        cairo_surface_get_device_scale(s.surface, &sx, &sy);
        EXPECT_EQ(sx, 2.0);
        EXPECT_EQ(sy, 2.0);
        // The same size and scale keep the store, as a plain set-up at the
        // same size does; another scale makes a new one.
        cairo_surface_t* store = s.surface;
        ASSERT_TRUE(SetupScaledDrawSurface(&s, 40, 30, kind, 2));
        EXPECT_EQ(s.surface, store);
        ASSERT_TRUE(SetupDrawSurface(&s, 40, 30, kind));
        EXPECT_EQ(s.surface, store);
        ASSERT_TRUE(SetupScaledDrawSurface(&s, 40, 30, kind, 1));
        EXPECT_EQ(s.pixelScale, 1);
        EXPECT_EQ(cairo_image_surface_get_width(s.surface), 40);
    }
    // Out-of-range scales are held to what a display can have.
    draw_test::DrawCanvas canvas;
    ASSERT_TRUE(SetupScaledDrawSurface(&canvas.surface, 4, 4, DRAW_SURFACE_IMAGE, 0));
    EXPECT_EQ(canvas.surface.pixelScale, 1);
    ASSERT_TRUE(SetupScaledDrawSurface(&canvas.surface, 4, 4, DRAW_SURFACE_IMAGE, 40));
    EXPECT_EQ(canvas.surface.pixelScale, 8);
}

// Cairo and GDI both draw at the store's density.
TEST(ScaledDrawSurfaceTest, DrawingLandsOnStorePixels) {
    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& s = canvas.surface;
    ASSERT_TRUE(SetupScaledDrawSurface(&s, 40, 30, DRAW_SURFACE_WINDOW, 2));
    DrawSample(&s);
    struct {
        int x;
        std::uint32_t colour;
    } const columns[] = {{19, kWhite}, {20, kBlack}, {21, kWhite},
                         {39, kWhite}, {40, kBlack}, {41, kBlack}, {42, kWhite}};
    for (const auto& [x, colour] : columns) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Rgb(s.surface, x, 15), colour);
    }
}

class ScaledWindowTest : public ::testing::Test {
protected:
    static constexpr const char16_t* kClass = u"ScaledDrawSurfaceTestWindow";
    void SetUp() override {
        frame_ = testing_support::CreatePlainWindow(
            kClass, 30, 30, 120, 80, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_NE(frame_, nullptr);
        panel_ = CreateWindowExW(0, kClass, u"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40, frame_,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(panel_, nullptr);
        headless::SetWindowScale(frame_, 2);
        headless::PumpMessages();
    }
    void TearDown() override {
        if (frame_ != nullptr) DestroyWindow(frame_);
    }

    // The surface copied onto the panel's client area, and the frame's
    // picture at the display's density.
    cairo_surface_t* ShowOnPanel(DRAW_SURFACE* s) {
        HDC dc = GetDC(panel_);
        BlitDrawSurface(s, 0, 0, dc, 0, 0, s->right, s->bottom);
        ReleaseDC(panel_, dc);
        return headless::CaptureWindow(frame_);
    }

    HWND frame_ = nullptr;
    HWND panel_ = nullptr;
};

TEST_F(ScaledWindowTest, WindowsTellTheirTopLevelScale) {
    EXPECT_EQ(GetWindowPixelScale(frame_), 2);
    EXPECT_EQ(GetWindowPixelScale(panel_), 2);
    EXPECT_EQ(GetWindowPixelScale(nullptr), 1);
    headless::SetWindowScale(frame_, 1);
    EXPECT_EQ(GetWindowPixelScale(panel_), 1);
}

// The half-pixel line is one black display pixel between white ones; a
// surface made at one pixel a pixel would show it as two grey ones.
TEST_F(ScaledWindowTest, ACopyToTheWindowKeepsEveryStorePixel) {
    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& s = canvas.surface;
    ASSERT_TRUE(SetupScaledDrawSurface(&s, 40, 30, DRAW_SURFACE_WINDOW, GetWindowPixelScale(panel_)));
    DrawSample(&s);
    // An image surface copied in between keeps the detail as well.
    draw_test::DrawCanvas copy;
    ASSERT_TRUE(SetupScaledDrawSurface(&copy.surface, 40, 30, DRAW_SURFACE_WINDOW, 2));
    DrawSurfaceImageAt(&s, 0, 0, 0, 0, 40, 30, &copy.surface);
    cairo_surface_t* picture = ShowOnPanel(&copy.surface);
    ASSERT_NE(picture, nullptr);
    // The panel's client origin at the display's density.
    const int left = 2 * 10, top = 2 * 10;
    struct {
        int x;
        std::uint32_t colour;
    } const columns[] = {{19, kWhite}, {20, kBlack}, {21, kWhite}, {40, kBlack}, {42, kWhite}};
    for (const auto& [x, colour] : columns) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Rgb(picture, left + x, top + 20), colour);
    }
    cairo_surface_destroy(picture);
}

}  // namespace
