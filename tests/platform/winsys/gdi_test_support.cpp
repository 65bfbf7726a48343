/*
 * Implements a canvas that GDI draws on through a device context, while tests read the same pixels
 * by GetPixel, through the raw bits or from a cairo copy.
 */
#include "gdi_test_support.h"

namespace winsys_test {

Canvas::Canvas(int width, int height, int bits, bool topDown) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = topDown ? -height : height;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
    stride_ = ((width * bits + 31) / 32) * 4;
}

Canvas::~Canvas() {
    // The bitmap must be out of the context before it is deleted.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Canvas::Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

COLORREF Canvas::Pixel(int x, int y) const {
    return GetPixel(dc_, x, y);
}

cairo_surface_t* Canvas::Snapshot() const {
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, GetBitmapSurface(bitmap_), 0, 0);
    // SOURCE replaces the copy's pixels instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

}  // namespace winsys_test
