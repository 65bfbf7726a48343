// A window on a scaled desktop: its backing store is drawn at the display's
// density while the program keeps counting in window pixels, so a one-pixel
// line is scale x scale store pixels wide and sharp, not a stretched picture.
#include <gtest/gtest.h>

#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// White, a black line along y = 20 from x = 5 to 80, a focus rectangle (a
// raster operation through a mask), an inverted band and a word.
LRESULT PaintSample(HWND hwnd, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    MoveToEx(dc, 5, 20, nullptr);
    LineTo(dc, 80, 20);
    RECT focus{5, 30, 80, 50};
    DrawFocusRect(dc, &focus);
    RECT band{90, 30, 100, 50};
    InvertRect(dc, &band);
    TextOutW(dc, 5, 60, u"Cut 2x", 6);
    EndPaint(hwnd, &paint);
    return 0;
}

class ScaledStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame_ = rec_.Create(WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40, 40, 220, 140,
                             nullptr, 0, 0, u"Scaled window");
        panel_ = rec_.Create(WS_CHILD | WS_VISIBLE, 10, 10, 120, 80, frame_, 1);
        rec_.On(panel_, WM_PAINT, PaintSample);
        headless::PumpMessages();
    }
    void TearDown() override { DestroyWindow(frame_); }

    // Where a client point of the panel lies in a capture of the frame at `scale`.
    POINT StorePoint(int x, int y, int scale) {
        POINT p{x, y};
        MapWindowPoints(panel_, nullptr, &p, 1);
        RECT frame;
        GetWindowRect(frame_, &frame);
        return POINT{(p.x - frame.left) * scale, (p.y - frame.top) * scale};
    }

    Recorder rec_{0, GetSysColorBrush(COLOR_3DFACE)};
    HWND frame_ = nullptr;
    HWND panel_ = nullptr;
};

TEST_F(ScaledStoreTest, DrawsAtTheDensityOfTheDisplay) {
    headless::SetWindowScale(frame_, 2);
    headless::PumpMessages();
    RECT rect;
    GetWindowRect(frame_, &rect);
    EXPECT_EQ(RectWidth(rect), 220);  // the program's coordinates do not change
    cairo_surface_t* picture = headless::CaptureWindow(frame_);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 440);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 280);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "winsys/expected/scaled_store.png"));
    // The line's row of window pixels is two store rows of pen colour, the
    // rows beside it untouched: drawn, not stretched.
    const POINT line = StorePoint(40, 20, 2);
    EXPECT_EQ(PixelOf(picture, line.x, line.y), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, line.x, line.y + 1), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, line.x, line.y - 1), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(picture, line.x, line.y + 2), RGB(255, 255, 255));
    // The inverted band: white became black on every store pixel of it.
    const POINT band = StorePoint(90, 30, 2);
    EXPECT_EQ(PixelOf(picture, band.x, band.y), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, band.x - 1, band.y), RGB(255, 255, 255));
    cairo_surface_destroy(picture);
}

TEST_F(ScaledStoreTest, ReadsBackInWindowPixels) {
    headless::SetWindowScale(frame_, 2);
    headless::PumpMessages();
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {{40, 20, RGB(0, 0, 0)},       {40, 21, RGB(255, 255, 255)},
                          {40, 19, RGB(255, 255, 255)}, {95, 40, RGB(0, 0, 0)},
                          {89, 40, RGB(255, 255, 255)}, {100, 40, RGB(255, 255, 255)}};
    HDC dc = GetDC(panel_);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(GetPixel(dc, c.x, c.y), c.colour);
    }
    // A copy within the store moves whole window pixels: the line one row down.
    BitBlt(dc, 0, 21, 120, 1, dc, 0, 20, SRCCOPY);
    for (const Case& c : {Case{40, 21, RGB(0, 0, 0)}, Case{40, 22, RGB(255, 255, 255)}}) {
        SCOPED_TRACE(testing::Message() << "copied " << c.x << "," << c.y);
        EXPECT_EQ(GetPixel(dc, c.x, c.y), c.colour);
    }
    ReleaseDC(panel_, dc);
}

TEST_F(ScaledStoreTest, BackToOneToOneMatchesTheUnscaledWindow) {
    cairo_surface_t* before = headless::CaptureWindow(frame_);
    headless::SetWindowScale(frame_, 3);
    headless::PumpMessages();
    headless::SetWindowScale(frame_, 1);
    headless::PumpMessages();
    cairo_surface_t* after = headless::CaptureWindow(frame_);
    ASSERT_EQ(cairo_image_surface_get_width(after), cairo_image_surface_get_width(before));
    ASSERT_EQ(cairo_image_surface_get_height(after), cairo_image_surface_get_height(before));
    int differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(before); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(before); ++x) {
            differing +=
                testing_support::PixelAt(after, x, y) != testing_support::PixelAt(before, x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(before);
    cairo_surface_destroy(after);
}

}  // namespace
