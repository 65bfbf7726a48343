#include "panels/sidebar/strip_painting.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "foundation/system/memory_bitmap.h"
#include "model/kinds/picture.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"

using namespace platform;

namespace {

void Line(HDC dc, int width, int y, COLORREF color) {
    const RECT r{0, y, width, y + 1};
    HBRUSH brush = CreateSolidBrush(ChromeShade(color));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

}  // namespace

void PaintGroupBand(HDC dc, int width, int top, int height) {
    const RECT band{0, top, width, top + height};
    HBRUSH brush = CreateSolidBrush(ChromeShade(kStripBackground));
    FillRect(dc, &band, brush);
    DeleteObject(brush);
    Line(dc, width, top, 0xE3E3E3);
    Line(dc, width, top + 1, 0xFFFFFF);
    Line(dc, width, top + height - 1, 0x696969);
    Line(dc, width, top + height - 2, 0xA0A0A0);
}

namespace {

// The picture as a premultiplied cairo image (null without pixels).
cairo_surface_t* PictureSurface(const CQZ_Image& picture) {
    if (!picture.HasPixels() || picture.bitsPerPixel == 8 || picture.width > 4096 ||
        picture.height > 4096)
        return nullptr;
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::size_t step = picture.bitsPerPixel / 8u;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = picture.pixels.data() + std::size_t(row) * picture.RowBytes();
        auto* to = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(row) * stride);
        for (int column = 0; column < width; ++column, from += step) {
            const unsigned a = step == 4 ? from[3] : 255u;
            const auto premultiplied = [a](unsigned c) { return (c * a + 127) / 255; };
            to[column] = (a << 24) | (premultiplied(from[0]) << 16) |
                         (premultiplied(from[1]) << 8) | premultiplied(from[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

void PaintStripPicture(CQZ_MemoryBitmap& target, const CQZ_Image& picture, int x, int y) {
    if (target.scale <= 1 || target.surface == nullptr || target.surface->bitmap == nullptr) {
        picture.DrawToBitmap(&target, x, y);
        return;
    }
    cairo_surface_t* store = GetBitmapSurface(target.surface->bitmap);
    cairo_surface_t* source = PictureSurface(picture);
    if (store == nullptr || source == nullptr) {
        if (source != nullptr) cairo_surface_destroy(source);
        return;
    }
    // The store carries the bitmap's display scale, so user space is units.
    cairo_t* cr = cairo_create(store);
    cairo_rectangle(cr, x, y, picture.width, picture.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, x, y);
    // Padded, so that the picture's own border is not faded into what lies
    // outside it.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    cairo_surface_flush(store);
}
