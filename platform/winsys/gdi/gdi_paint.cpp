/*
 * Turns brushes and pens into cairo sources and combines pixels by raster operations, for drawing
 * on a device context. The source functions set up a cairo context and answer whether there is
 * anything to paint, so a caller must stop when they answer false. Colours of the DC brush and DC
 * pen come from the context's state, not from the object. Raster operations beyond plain copying
 * have their pixels computed in memory: the target is read into an image, changed there and
 * painted back through a DrawScope.
 */
#include "platform/winsys/gdi/internal/gdi_paint.h"

#include <algorithm>
#include <cmath>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"

namespace platform::winsys {

namespace {

// Compares handles, not contents: another white brush is not the DC brush even if it looks the
// same.
bool IsStock(const GdiObject& object, int index) {
    return object.handle == GetStockObject(index);
}

// An 8 x 8 tile of a hatch: lines in the brush colour on the background
// colour (transparent with TRANSPARENT background mode).
cairo_pattern_t* HatchPattern(const DeviceContext& dc, const BrushObject& brush) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(tile);
    // Without this fill the tile stays fully transparent, as a new cairo image is, and the target
    // shows between the lines.
    if (dc.state.backgroundMode == OPAQUE) {
        SetSourceColor(cr, dc.state.backgroundColor);
        cairo_paint(cr);
    }
    SetSourceColor(cr, brush.brush.lbColor);
    // Antialiasing would blur the one-pixel lines into their neighbours.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    const int hatch = static_cast<int>(brush.brush.lbHatch);
    if (hatch == HS_HORIZONTAL || hatch == HS_CROSS) {
        // A line of width 1 centred on 3.5 covers exactly pixel row 3. At 3 it would straddle two
        // rows.
        cairo_move_to(cr, 0, 3.5);
        cairo_line_to(cr, 8, 3.5);
    }
    if (hatch == HS_VERTICAL || hatch == HS_CROSS) {
        cairo_move_to(cr, 3.5, 0);
        cairo_line_to(cr, 3.5, 8);
    }
    cairo_stroke(cr);
    // Diagonals are set pixel by pixel. They run from corner to corner, so they join up with the
    // neighbouring tiles when repeated.
    for (int i = 0; i < 8; ++i) {
        if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS) cairo_rectangle(cr, i, i, 1, 1);
        if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS) cairo_rectangle(cr, 7 - i, i, 1, 1);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    // The pattern keeps its own reference to the tile.
    cairo_surface_destroy(tile);
    return pattern;
}

// A tile repeated from the context's brush origin; takes the pattern over.
void SetTiledSource(cairo_t* cr, const DeviceContext& dc, cairo_pattern_t* pattern) {
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // A pattern matrix maps from the drawing to the tile, hence the minus signs: with the origin
    // at (3, 2), the point (3, 2) reads tile pixel (0, 0).
    cairo_matrix_init_translate(&m, -dc.state.brushOrigin.x, -dc.state.brushOrigin.y);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    // The context holds its own reference now, so this ends the one handed in.
    cairo_pattern_destroy(pattern);
}

// Applies a raster operation to 32 bits at once. Bit number P*4 + S*2 + D of the code says whether
// that combination of pattern, source and destination bits gives 1. For 0x5A, bits 1, 3, 4 and 6
// are set, which are the cases where P and D differ: P xor D.
std::uint32_t Ternary(std::uint32_t rop3, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t result = 0;
    for (std::uint32_t index = 0; index < 8; ++index) {
        if (!((rop3 >> index) & 1)) continue;
        const std::uint32_t pm = (index & 4) ? p : ~p;
        const std::uint32_t sm = (index & 2) ? s : ~s;
        const std::uint32_t dm = (index & 1) ? d : ~d;
        result |= pm & sm & dm;
    }
    return result;
}

// COLORREF has red in the lowest byte, cairo's pixels have blue there: pure red 0x0000FF becomes
// 0xFF0000.
std::uint32_t Rgb(COLORREF color) {
    return (std::uint32_t{GetRValue(color)} << 16) | (std::uint32_t{GetGValue(color)} << 8) |
           GetBValue(color);
}

}  // namespace

// False means that nothing is to be painted and no source was set, so a caller that went on would
// paint with whatever source was there before.
bool SetBrushSource(cairo_t* cr, const DeviceContext& dc, const BrushObject& brush) {
    switch (brush.brush.lbStyle) {
    case BS_NULL: return false;
    case BS_HATCHED: SetTiledSource(cr, dc, HatchPattern(dc, brush)); return true;
    case BS_PATTERN:
        if (brush.pattern == nullptr) return false;
        SetTiledSource(cr, dc, cairo_pattern_create_for_surface(brush.pattern->surface));
        return true;
    default:
        // Current() matters for system colour brushes, whose stored colour may be out of date.
        SetSourceColor(cr,
                       IsStock(brush, DC_BRUSH) ? dc.state.dcBrushColor : brush.Current().lbColor);
        return true;
    }
}

COLORREF PenColor(const DeviceContext& dc, const PenObject& pen) {
    return IsStock(pen, DC_PEN) ? dc.state.dcPenColor : pen.pen.lopnColor;
}

double PenDeviceWidth(const DeviceContext& dc, const PenObject& pen) {
    // A mirrored context has a negative scale, hence fabs. Width 3 at scale 0.5 gives 1.5, rounded
    // to 2; width 0 gives the minimum of 1.
    const double width = pen.pen.lopnWidth.x * std::fabs(dc.ScaleX());
    return std::max(1.0, std::round(width));
}

bool SetPenSource(cairo_t* cr, const DeviceContext& dc, const PenObject& pen) {
    if (pen.pen.lopnStyle == PS_NULL) return false;
    SetSourceColor(cr, PenColor(dc, pen));
    const double width = PenDeviceWidth(dc, pen);
    cairo_set_line_width(cr, width);
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    // Styled lines exist for thin pens only, as on the platform.
    if (width <= 1) {
        switch (pen.pen.lopnStyle) {
        case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
        case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
        case PS_DASHDOT: cairo_set_dash(cr, dashDot, 4, 0); break;
        case PS_DASHDOTDOT: cairo_set_dash(cr, dashDotDot, 6, 0); break;
        default: break;
        }
    }
    return true;
}

// The rectangle is in device pixels already. An empty one or a null brush leaves the target
// unpainted.
void FillDeviceRect(DeviceContext& dc, const RECT& device, const BrushObject& brush) {
    if (IsRectEmpty(&device)) return;
    DrawScope scope(dc, device);
    cairo_t* cr = scope.cr();
    if (!SetBrushSource(cr, dc, brush)) return;
    cairo_rectangle(cr, device.left, device.top, RectWidth(device), RectHeight(device));
    cairo_fill(cr);
}

// Gives the three-operand code in which the pen takes the part of the pattern. ApplyRasterOp reads
// only bits 16 to 23, so 0x00A50065 acts as 0xA5. Modes not listed are drawn as a plain copy of
// the pen.
DWORD RopForRop2(int rop2) {
    switch (rop2) {
    case R2_BLACK: return BLACKNESS;
    case R2_WHITE: return WHITENESS;
    case R2_NOT: return DSTINVERT;
    case R2_XORPEN: return PATINVERT;
    case R2_NOTXORPEN: return 0x00A50065;  // PDxn
    case R2_NOP: return 0x00AA0029;  // D
    default: return PATCOPY;
    }
}

// Makes an image of the given size in device pixels at the store's density, rounding up so that no
// part is lost: width 5 at scale 1.5 gives 8 pixels. The caller destroys it.
cairo_surface_t* CreateImageLike(cairo_surface_t* like, cairo_format_t format, int width,
                                 int height) {
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(like, &scaleX, &scaleY);
    cairo_surface_t* image =
        cairo_image_surface_create(format, static_cast<int>(std::ceil(width * scaleX)),
                                   static_cast<int>(std::ceil(height * scaleY)));
    cairo_surface_set_device_scale(image, scaleX, scaleY);
    return image;
}

void ApplyRasterOp(DeviceContext& dc, const RECT& device, cairo_pattern_t* source, COLORREF pattern,
                   DWORD rop, cairo_surface_t* mask) {
    RECT r;
    const RECT all{0, 0, dc.width, dc.height};
    // Clipping to the context first keeps the images small; a rectangle wholly outside ends here.
    if (!IntersectRect(&r, &device, &all)) return;
    const int w = RectWidth(r), h = RectHeight(r);
    DrawScope scope(dc, r);
    cairo_t* cr = scope.cr();
    // What lies on the target now.
    cairo_surface_t* target = CreateImageLike(dc.target, CAIRO_FORMAT_RGB24, w, h);
    cairo_t* copy = cairo_create(target);
    // The shift brings the rectangle's corner to (0, 0) of the copy. The context's origin is added
    // because dc.target is addressed here directly.
    cairo_set_source_surface(copy, dc.target, -(dc.origin.x + r.left), -(dc.origin.y + r.top));
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_surface_t* sourcePixels = nullptr;
    if (source != nullptr) {
        sourcePixels = CreateImageLike(dc.target, CAIRO_FORMAT_RGB24, w, h);
        cairo_t* s = cairo_create(sourcePixels);
        // The source pattern is laid out in device coordinates and needs the same shift to line up
        // with the copy.
        cairo_translate(s, -r.left, -r.top);
        cairo_set_source(s, source);
        cairo_set_operator(s, CAIRO_OPERATOR_SOURCE);
        cairo_paint(s);
        cairo_destroy(s);
        cairo_surface_flush(sourcePixels);
    }
    // Cairo may still hold drawing back, so it is flushed before the bytes are read directly.
    // After the loop, cairo_surface_mark_dirty tells cairo that they changed.
    cairo_surface_flush(target);
    const std::uint32_t rop3 = (rop >> 16) & 0xFF;
    const std::uint32_t p = Rgb(pattern);
    // Every pixel of the store, which may be more than the device pixels.
    const int pixelWidth = cairo_image_surface_get_width(target);
    const int pixelHeight = cairo_image_surface_get_height(target);
    for (int y = 0; y < pixelHeight; ++y) {
        auto* d = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target) +
                                                   y * cairo_image_surface_get_stride(target));
        const auto* s = sourcePixels == nullptr
                            ? nullptr
                            : reinterpret_cast<const std::uint32_t*>(
                                  cairo_image_surface_get_data(sourcePixels) +
                                  y * cairo_image_surface_get_stride(sourcePixels));
        for (int x = 0; x < pixelWidth; ++x) {
            // Without a source its bits count as 0, which makes no difference to operations that
            // use only pattern and destination.
            const std::uint32_t value = Ternary(rop3, p, s != nullptr ? s[x] : 0, d[x]);
            // The top byte holds no colour, yet the operation worked on it too, so it is set to a
            // fixed value.
            d[x] = 0xFF000000u | (value & 0x00FFFFFFu);
        }
    }
    cairo_surface_mark_dirty(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, target, r.left, r.top);
    if (mask != nullptr) {
        // A mask coarser than the store keeps its hard edges.
        cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(mask);
        cairo_pattern_set_filter(maskPattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t at;
        cairo_matrix_init_translate(&at, -r.left, -r.top);
        cairo_pattern_set_matrix(maskPattern, &at);
        // Where the mask is transparent the target keeps its pixels, even with the SOURCE
        // operator.
        cairo_mask(cr, maskPattern);
        cairo_pattern_destroy(maskPattern);
    } else {
        cairo_rectangle(cr, r.left, r.top, w, h);
        cairo_fill(cr);
    }
    cairo_surface_destroy(target);
    if (sourcePixels != nullptr) cairo_surface_destroy(sourcePixels);
}

}  // namespace platform::winsys
