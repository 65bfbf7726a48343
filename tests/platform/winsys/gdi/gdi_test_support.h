#pragma once
// A memory device context over a DIB section (32-bit top-down unless told),
// the usual canvas of the GDI tests, and pixel reading. Header-only, so that
// tests of the window system and the libraries above it can draw on it too.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_regions.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/gdi/screen_device.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "support/image_compare.h"

namespace winsys_test {

using namespace platform;

class Canvas {
public:
    Canvas(int width, int height, int bits = 32, bool topDown = true)
        : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biBitCount = static_cast<WORD>(bits);
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        stride_ = ((width * bits + 31) / 32) * 4;
    }
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    std::uint8_t* bits() const { return static_cast<std::uint8_t*>(bits_); }
    int stride() const { return stride_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Fill(COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
    // A copy of the pixels as a cairo surface (the caller destroys it).
    cairo_surface_t* Snapshot() const {
        return testing_support::ImageCopy(GetBitmapSurface(bitmap_), CAIRO_FORMAT_RGB24);
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    void* bits_ = nullptr;
    int width_, height_, stride_;
};

// A strip of square pictures of `size` pixels, one per colour, as image
// lists take them; the caller deletes it.
inline HBITMAP ColourStrip(const std::vector<COLORREF>& colours, int size) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP strip = CreateCompatibleBitmap(dc, size * static_cast<int>(colours.size()), size);
    HGDIOBJ old = SelectObject(dc, strip);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const RECT cell{static_cast<LONG>(i) * size, 0, static_cast<LONG>(i + 1) * size, size};
        HBRUSH brush = CreateSolidBrush(colours[i]);
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return strip;
}

}  // namespace winsys_test
