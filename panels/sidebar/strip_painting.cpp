/*
 * Draws the side bar's group bands with plain GDI fills, and its pictures either through the
 * picture's own bitmap drawing or, on a scaled bitmap, through cairo on the surface that belongs
 * to it.
 */
#include "panels/sidebar/strip_painting.h"

#include <cairo.h>

#include "foundation/system/memory_bitmap.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_surface.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"

using namespace platform;

namespace {

void Line(HDC dc, int width, int y, COLORREF color) {
    // A rectangle's bottom edge is exclusive, so y to y + 1 fills a single row.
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
    // For a band at top 10 with height 6 the light rows are 10 and 11, the mid grey one is 14 and
    // the dark one 15.
    Line(dc, width, top + height - 1, 0x696969);
    Line(dc, width, top + height - 2, 0xA0A0A0);
}

void PaintStripPicture(CQZ_MemoryBitmap& target, const CQZ_Image& picture, int x, int y) {
    if (target.scale <= 1 || target.surface == nullptr || target.surface->bitmap == nullptr) {
        picture.DrawToBitmap(&target, x, y);
        return;
    }
    cairo_surface_t* store = GetBitmapSurface(target.surface->bitmap);
    if (store == nullptr || !picture.HasPixels()) return;
    cairo_surface_t* source = NewPictureSurface(picture);
    // Cairo reports failure through a surface in an error state and not through null, so the
    // failed one is destroyed too.
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(source);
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
    // The flush completes pending cairo drawing before other code reads the bitmap's pixels
    // directly.
    cairo_surface_flush(store);
}
