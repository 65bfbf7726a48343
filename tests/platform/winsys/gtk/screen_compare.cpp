/*
 * Compares a window's pixels on the X screen with its backing store, exact in red, green and blue.
 * ScreenShowsWindow grabs the window's rectangle from the root window, captures the store and
 * passes both to SamePixels. A window 100 wide at scale 2 needs a store 200 wide, or the answer is
 * false before any pixel is read.
 */
#include "screen_compare.h"

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "x_input.h"

using namespace platform;

namespace {

bool SamePixels(GdkPixbuf* shot, cairo_surface_t* expected) {
    const int width = cairo_image_surface_get_width(expected);
    const int height = cairo_image_surface_get_height(expected);
    if (gdk_pixbuf_get_width(shot) != width || gdk_pixbuf_get_height(shot) != height) return false;
    const unsigned char* pixels = gdk_pixbuf_get_pixels(shot);
    // Rows may be padded and pixels may carry alpha, so both steps come from the pixbuf.
    const int rowstride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + y * rowstride + x * channels;
            if (testing_support::RgbAt(expected, x, y) != testing_support::Rgb{p[0], p[1], p[2]})
                return false;
        }
    }
    return true;
}

}  // namespace

bool ScreenShowsWindow(HWND window) {
    // Waits until the server has handled the requests sent so far, so that the screenshot can show
    // their effect.
    x_input::Sync();
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    GdkPixbuf* shot = x_input::Screenshot(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    cairo_surface_t* expected = headless::CaptureWindow(window);
    // The backing store is drawn at the display's density, not stretched to it.
    const bool same =
        shot != nullptr && expected != nullptr &&
        cairo_image_surface_get_width(expected) == RectWidth(rect) * x_input::Scale() &&
        SamePixels(shot, expected);
    if (shot != nullptr) g_object_unref(shot);
    if (expected != nullptr) cairo_surface_destroy(expected);
    return same;
}
