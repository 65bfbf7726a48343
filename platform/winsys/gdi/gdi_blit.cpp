// Copying pixels between device contexts: BitBlt, StretchBlt, PatBlt and
// AlphaBlend.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/internal/gdi_paint.h"

namespace platform {

using namespace winsys;

namespace {

// Bit n of the 8-bit operation code is the result for pattern, source and destination bits that
// spell n in binary, source being the bit worth 2. The source matters when the results for source
// 1 differ from those for source 0, so the code is shifted by 2 and compared under 0x33. SRCCOPY
// has 0xCC: 0x33 against 0x00, so it reads the source. PATCOPY has 0xF0: 0x30 against 0x30, so it
// does not.
bool UsesSource(DWORD rop) {
    const DWORD rop3 = (rop >> 16) & 0xFF;
    return ((rop3 >> 2) & 0x33) != (rop3 & 0x33);
}

// Same test for the pattern bit, worth 4: the upper four results are compared with the lower four.
// PATCOPY (0xF0) gives 0xF against 0x0 and needs the brush; SRCCOPY (0xCC) gives 0xC twice and
// does not.
bool UsesPattern(DWORD rop) {
    const DWORD rop3 = (rop >> 16) & 0xFF;
    return ((rop3 >> 4) & 0x0F) != (rop3 & 0x0F);
}

// A source rectangle in the source's device pixels, which may be mirrored
// (negative width or height), mapped onto a target rectangle.
struct BlitGeometry {
    // Kept as doubles, because a scaled mapping can put edges between pixels; rounding is left to
    // the code that needs whole boxes.
    double x, y, width, height;      // target, device pixels
    double sx, sy, swidth, sheight;  // source, device pixels
};

// The source as a cairo pattern in the target's device coordinates.
cairo_pattern_t* SourcePattern(DeviceContext& target, DeviceContext& source, const BlitGeometry& g,
                               bool smooth, cairo_surface_t** copy) {
    // The box is put in ascending order and rounded outwards, so it covers partly touched pixels
    // of a mirrored source too: sx 10 with swidth -4.5 gives 5 to 10.
    if (source.kind == DeviceContext::Kind::Memory && source.state.bitmap != nullptr) {
        const RECT box{static_cast<LONG>(std::floor(std::min(g.sx, g.sx + g.swidth))),
                       static_cast<LONG>(std::floor(std::min(g.sy, g.sy + g.sheight))),
                       static_cast<LONG>(std::ceil(std::max(g.sx, g.sx + g.swidth))),
                       static_cast<LONG>(std::ceil(std::max(g.sy, g.sy + g.sheight)))};
        source.state.bitmap->PullFromMemory(box);
    }
    // The surface is borrowed from the source context. The caller must destroy the returned
    // pattern and, when it is set, the surface in *copy.
    cairo_surface_t* surface = source.target;
    *copy = nullptr;
    // Contexts can share a surface, for instance a derived one and its base. Drawing straight
    // across would then read pixels that the same draw is overwriting, so the part is read from a
    // separate image.
    if (surface == target.target) {
        // Copying within one surface: take the source part first.
        const int w = std::max(1, static_cast<int>(std::ceil(std::fabs(g.swidth))));
        const int h = std::max(1, static_cast<int>(std::ceil(std::fabs(g.sheight))));
        const double left = source.origin.x + std::min(g.sx, g.sx + g.swidth);
        const double top = source.origin.y + std::min(g.sy, g.sy + g.sheight);
        *copy = CreateImageLike(surface, CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(*copy);
        // Shifts the surface so that the top left corner of the source part lands on pixel (0, 0)
        // of the copy.
        cairo_set_source_surface(cr, surface, -left, -top);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        surface = *copy;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Target device point (X, Y) reads source point
    // origin + s + (X - x) * swidth / width.
    cairo_matrix_t m;
    // Needs a nonzero target width and height. A mirrored source gives a negative scale here.
    const double scaleX = g.swidth / g.width, scaleY = g.sheight / g.height;
    double offsetX = source.origin.x + g.sx, offsetY = source.origin.y + g.sy;
    // The copy begins at the smaller edge of the part, so the surface origin no longer counts. For
    // sx 10 and swidth -4 it holds 6 to 10, and reading starts at offset 4 and runs down to 0.
    if (*copy != nullptr) {
        offsetX = g.sx - std::min(g.sx, g.sx + g.swidth);
        offsetY = g.sy - std::min(g.sy, g.sy + g.sheight);
    }
    // A cairo pattern matrix leads from the drawing's coordinates to the pattern's, hence target
    // to source. With x 20, width 100, sx 5 and swidth 50, the scale is 0.5 and the shift -5, so X
    // 20 reads 5 and X 120 reads 55.
    cairo_matrix_init(&m, scaleX, 0, 0, scaleY, offsetX - g.x * scaleX, offsetY - g.y * scaleY);
    cairo_pattern_set_matrix(pattern, &m);
    // A scale of -1 counts as identity as well: mirroring moves whole pixels, and smoothing would
    // only blur them.
    const bool identity =
        std::fabs(std::fabs(scaleX) - 1) < 1e-9 && std::fabs(std::fabs(scaleY) - 1) < 1e-9;
    cairo_pattern_set_filter(pattern,
                             smooth && !identity ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
    return pattern;
}

// Smallest whole-pixel box around the target, for either sign of the extents: x 1.5 with width 3
// gives 1 to 5.
RECT TargetBox(const BlitGeometry& g) {
    return RECT{static_cast<LONG>(std::floor(std::min(g.x, g.x + g.width))),
                static_cast<LONG>(std::floor(std::min(g.y, g.y + g.height))),
                static_cast<LONG>(std::ceil(std::max(g.x, g.x + g.width))),
                static_cast<LONG>(std::ceil(std::max(g.y, g.y + g.height)))};
}

// The stock DC_BRUSH has no colour of its own; it stands for whatever SetDCBrushColor last stored
// in this context, so the colour is looked up when drawing.
COLORREF BrushColor(const DeviceContext& dc) {
    const BrushObject& brush = *dc.state.brush;
    return brush.handle == GetStockObject(DC_BRUSH) ? dc.state.dcBrushColor
                                                    : brush.Current().lbColor;
}

// Takes the geometry by value because it rewrites it. An empty target counts as success with
// nothing drawn, and leaving early also keeps SourcePattern from dividing by zero.
BOOL Blit(DeviceContext& target, BlitGeometry g, DeviceContext* source, DWORD rop) {
    if (g.width == 0 || g.height == 0) return true;
    // The target rectangle runs left to right, top to bottom; a mirrored one
    // mirrors the source instead.
    if (g.width < 0) {
        // With x 50, width -20, sx 0 and swidth 20 this gives x 30, width 20, sx 20 and swidth
        // -20: device column 50 still matches source 0 and column 30 source 20.
        g.x += g.width;
        g.width = -g.width;
        g.sx += g.swidth;
        g.swidth = -g.swidth;
    }
    if (g.height < 0) {
        g.y += g.height;
        g.height = -g.height;
        g.sy += g.sheight;
        g.sheight = -g.sheight;
    }
    const RECT box = TargetBox(g);
    if (!UsesSource(rop)) {
        // PATCOPY hands over the whole brush object, while the other operations work with a single
        // brush colour.
        if (rop == PATCOPY) {
            FillDeviceRect(target, box, *target.state.brush);
        } else {
            ApplyRasterOp(target, box, nullptr, BrushColor(target), rop);
        }
        return true;
    }
    if (source == nullptr) return false;
    cairo_surface_t* copy = nullptr;
    const bool smooth = target.state.stretchMode == HALFTONE;
    cairo_pattern_t* pattern = SourcePattern(target, *source, g, smooth, &copy);
    if (rop == SRCCOPY) {
        // The scope restores the cairo state when it closes, so the operator set below does not
        // leak into later drawing. SOURCE replaces the target pixels instead of blending over
        // them.
        DrawScope scope(target, box);
        cairo_t* cr = scope.cr();
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, g.x, g.y, g.width, g.height);
        cairo_fill(cr);
    } else {
        ApplyRasterOp(target, box, pattern, UsesPattern(rop) ? BrushColor(target) : 0, rop);
    }
    cairo_pattern_destroy(pattern);
    if (copy != nullptr) cairo_surface_destroy(copy);
    return true;
}

// Maps both edges and subtracts, so an extent takes on the scale and sign of its context's
// mapping. At scale 2 with viewport origin 10, x 5 and width 20 become 20 and 40. Each side uses
// its own context's mapping; without a source its fields stay zero.
BlitGeometry Map(const DeviceContext& target, int x, int y, int width, int height,
                 const DeviceContext* source, int sx, int sy, int sw, int sh) {
    BlitGeometry g{};
    g.x = target.ToDeviceX(x);
    g.y = target.ToDeviceY(y);
    g.width = target.ToDeviceX(x + width) - g.x;
    g.height = target.ToDeviceY(y + height) - g.y;
    if (source != nullptr) {
        g.sx = source->ToDeviceX(sx);
        g.sy = source->ToDeviceY(sy);
        g.swidth = source->ToDeviceX(sx + sw) - g.sx;
        g.sheight = source->ToDeviceY(sy + sh) - g.sy;
    }
    return g;
}

// An ARGB32 view of a 32-bit DIB section's pixels with their alpha, for
// AlphaBlend; null when the bitmap has no alpha to give.
cairo_surface_t* AlphaSource(BitmapObject& bitmap) {
    // Holds a copy of the pixels, which the caller must destroy. Both cairo's ARGB32 and
    // AlphaBlend's source format expect colours already multiplied by alpha, so the bytes go over
    // unchanged.
    if (!bitmap.dib || bitmap.bitsPerPixel != 32) return nullptr;
    const int across = bitmap.width * bitmap.scale, down = bitmap.height * bitmap.scale;
    cairo_surface_t* view = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, across, down);
    cairo_surface_flush(view);
    for (int y = 0; y < down; ++y) {
        const int row = bitmap.topDown ? y : down - 1 - y;
        std::memcpy(cairo_image_surface_get_data(view) + y * cairo_image_surface_get_stride(view),
                    bitmap.bits.get() + static_cast<std::ptrdiff_t>(row) * bitmap.stride,
                    static_cast<std::size_t>(across) * 4);
    }
    // The pixels were written behind cairo's back, so it must be told. The device scale then lets
    // callers address the view in bitmap units rather than in stored pixels.
    cairo_surface_mark_dirty(view);
    cairo_surface_set_device_scale(view, bitmap.scale, bitmap.scale);
    return view;
}

}  // namespace

BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop) {
    auto dc = FindDc(target);
    if (dc == nullptr) return false;
    auto src = source != nullptr ? FindDc(source) : nullptr;
    // A source is demanded only by operations that read it; for the others a null or unknown
    // source handle is accepted.
    if (UsesSource(rop) && src == nullptr) return false;
    return Blit(*dc, Map(*dc, x, y, width, height, src.get(), sourceX, sourceY, width, height),
                src.get(), rop);
}

BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    auto dc = FindDc(target);
    if (dc == nullptr) return false;
    auto src = source != nullptr ? FindDc(source) : nullptr;
    // Negative source extents pass and mirror the picture; zero ones are refused only when the
    // source is read.
    if (UsesSource(rop) && (src == nullptr || sourceWidth == 0 || sourceHeight == 0)) return false;
    return Blit(
        *dc, Map(*dc, x, y, width, height, src.get(), sourceX, sourceY, sourceWidth, sourceHeight),
        src.get(), rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    auto context = FindDc(dc);
    if (context == nullptr || UsesSource(rop)) return false;
    return Blit(*context, Map(*context, x, y, width, height, nullptr, 0, 0, 0, 0), nullptr, rop);
}

BOOL AlphaBlend(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend) {
    auto dc = FindDc(target);
    auto src = FindDc(source);
    // Unlike StretchBlt, negative extents are refused here, so a caller cannot ask for mirroring.
    if (dc == nullptr || src == nullptr || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0 || blend.BlendOp != AC_SRC_OVER) {
        return false;
    }
    BlitGeometry g =
        Map(*dc, x, y, width, height, src.get(), sourceX, sourceY, sourceWidth, sourceHeight);
    cairo_surface_t* alpha = nullptr;
    // Without per-pixel alpha to use, alpha stays null and SourcePattern supplies the picture,
    // leaving the constant alpha as the sole blend factor.
    if ((blend.AlphaFormat & AC_SRC_ALPHA) && src->kind == DeviceContext::Kind::Memory &&
        src->state.bitmap != nullptr) {
        alpha = AlphaSource(*src->state.bitmap);
    }
    cairo_surface_t* copy = nullptr;
    cairo_pattern_t* pattern;
    if (alpha != nullptr) {
        pattern = cairo_pattern_create_for_surface(alpha);
        cairo_matrix_t m;
        const double scaleX = g.swidth / g.width, scaleY = g.sheight / g.height;
        cairo_matrix_init(&m, scaleX, 0, 0, scaleY, g.sx - g.x * scaleX, g.sy - g.y * scaleY);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    } else {
        pattern = SourcePattern(*dc, *src, g, true, &copy);
    }
    {
        // The block closes the scope, and with it the drawing, before the pattern and surfaces are
        // released. Painting covers the entire clip, so the clip is first cut to the target
        // rectangle; a constant alpha of 128 paints at about 0.5.
        const RECT box = TargetBox(g);
        DrawScope scope(*dc, box);
        cairo_t* cr = scope.cr();
        cairo_set_source(cr, pattern);
        cairo_rectangle(cr, g.x, g.y, g.width, g.height);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, blend.SourceConstantAlpha / 255.0);
    }
    cairo_pattern_destroy(pattern);
    if (alpha != nullptr) cairo_surface_destroy(alpha);
    if (copy != nullptr) cairo_surface_destroy(copy);
    return true;
}

}  // namespace platform
