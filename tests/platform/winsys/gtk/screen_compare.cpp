#include "screen_compare.h"

#include <cstdint>
#include <cstring>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "x_input.h"

using namespace platform;

namespace {

bool SamePixels(GdkPixbuf* shot, cairo_surface_t* expected) {
    cairo_surface_flush(expected);
    const int width = cairo_image_surface_get_width(expected);
    const int height = cairo_image_surface_get_height(expected);
    if (gdk_pixbuf_get_width(shot) != width || gdk_pixbuf_get_height(shot) != height) return false;
    const int stride = cairo_image_surface_get_stride(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    const unsigned char* pixels = gdk_pixbuf_get_pixels(shot);
    const int rowstride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            const unsigned char* p = pixels + y * rowstride + x * channels;
            if (p[0] != ((pixel >> 16) & 0xFF) || p[1] != ((pixel >> 8) & 0xFF) ||
                p[2] != (pixel & 0xFF))
                return false;
        }
    }
    return true;
}

}  // namespace

bool ScreenShowsWindow(HWND window) {
    x_input::Sync();
    RECT rect;
    if (!GetWindowRect(window, &rect)) return false;
    GdkPixbuf* shot = x_input::Screenshot(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    cairo_surface_t* expected = headless::CaptureWindow(window);
    const bool same = shot != nullptr && expected != nullptr && SamePixels(shot, expected);
    if (shot != nullptr) g_object_unref(shot);
    if (expected != nullptr) cairo_surface_destroy(expected);
    return same;
}
