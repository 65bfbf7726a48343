// Text on a drawing surface: with cairo in a rectangle, or through the
// store's device context.
#include <cmath>

#include "platform/core/library_allocations.h"
#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

// Turns a negative lfHeight, GDI's form for a character height, into a size at 96 dpi, rounded:
// -20 at 120 dpi gives 0.5 + 16 = 16.5, cut to 16.
int FontSizeOf(const CQZ_MeasureDC& holder) {
    const int dpiY = holder.dc != nullptr ? GetDeviceCaps(holder.dc, LOGPIXELSY) : 96;
    return static_cast<int>(0.5 - holder.logFont.lfHeight * 96.0 / dpiY);
}

}  // namespace

// Only the face name and the size are carried over; weight and slant are fixed to normal.
void SetDrawSurfaceFont(DRAW_SURFACE* surface, const CQZ_MeasureDC* fontHolder) {
    cairo_t* cr = surface->context;
    if (cr == nullptr || fontHolder == nullptr) return;
    const std::string face = Utf16ToUtf8(fontHolder->logFont.lfFaceName);
    {
        // cairo loses the pattern behind each toy face it makes.
        const UNCHECKED_LIBRARY_ALLOCATIONS cairosOwn;
        cairo_select_font_face(cr, face.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cr, FontSizeOf(*fontHolder));
}

void DrawSurfaceTextInRect(DRAW_SURFACE* surface, const char16_t* text, const RECT& rect,
                           int alignment) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    cairo_save(cr);
    ++surface->saveDepth;
    const std::string utf8 = text != nullptr ? Utf16ToUtf8(text) : std::string();
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    const double width = rect.right - rect.left;
    double x = rect.left;
    // Places the text by its inked width: in a rectangle from 0 to 100, text 40 wide starts at 30
    // when centred and at 60 on the right.
    if (alignment == DRAW_TEXT_CENTER) x = rect.left + (width * 0.5 - extents.width * 0.5);
    if (alignment == DRAW_TEXT_RIGHT) x = rect.left + width - extents.width;
    cairo_move_to(cr, x, rect.bottom);
    cairo_show_text(cr, utf8.c_str());
    // cairo_show_text leaves a current point at the text's end. The stroke clears the path, which
    // a restore would not do.
    cairo_stroke(cr);
    cairo_restore(cr);
    --surface->saveDepth;
}

void DrawSurfaceGdiText(DRAW_SURFACE* surface, const char16_t* text, int x, int y) {
    HDC dc = GetDrawSurfaceDC(surface);
    if (dc == nullptr || text == nullptr) return;
    cairo_surface_flush(surface->surface);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, surface->currentColor.ToColorRef());
    const int height = FontSizeOf(surface->measureDC);
    // The caller's y is a baseline while TextOutW by default takes the top of the text, so it
    // moves up by the font size: y = 50 with size 16 draws from 34.
    TextOutW(dc, x, y - height, text, static_cast<int>(WideLength(text)));
    SetBkMode(dc, previousMode);
    // GDI changed the bits directly, so cairo has to read them again.
    cairo_surface_mark_dirty(surface->surface);
}
