#pragma once
// A memory device context over a 32-bit top-down DIB section, the usual
// canvas of the GDI tests, and pixel reading.
#include <cairo.h>

#include "platform/winsys/winsys.h"

namespace winsys_test {

using namespace platform;

class Canvas {
public:
    Canvas(int width, int height, int bits = 32, bool topDown = true);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    std::uint8_t* bits() const { return static_cast<std::uint8_t*>(bits_); }
    int stride() const { return stride_; }
    void Fill(COLORREF color);
    COLORREF Pixel(int x, int y) const;
    // A copy of the pixels as a cairo surface (the caller destroys it).
    cairo_surface_t* Snapshot() const;

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
    void* bits_ = nullptr;
    int width_, height_, stride_;
};

}  // namespace winsys_test
