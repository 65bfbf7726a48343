/*
 * Builds a cairo pattern from plain gradient data and fills the context's current path with it.
 * The stops get their final opacity before the pattern becomes the source. A save and restore pair
 * around the fill gives the caller's source back.
 */
#include "ui/draw/gradient_fill.h"

namespace {

// For 0x000000FF, shift 0 gives red 1.0, while shifts 8 and 16 give 0.0.
double Channel(uint32_t colorref, int shift) {
    return static_cast<double>((colorref >> shift) & 0xFFu) / 255.0;
}

cairo_pattern_t* CreatePattern(const DRAW_GRADIENT& gradient) {
    if (gradient.radial) {
        return cairo_pattern_create_radial(gradient.startX, gradient.startY, gradient.startRadius,
                                           gradient.endX, gradient.endY, gradient.endRadius);
    }
    return cairo_pattern_create_linear(gradient.startX, gradient.startY, gradient.endX,
                                       gradient.endY);
}

}  // namespace

void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const DRAW_GRADIENT& gradient,
                             double opacityFactor, uint32_t flags) {
    if (surface == nullptr || surface->context == nullptr) return;
    cairo_t* cr = surface->context;
    cairo_pattern_t* pattern = CreatePattern(gradient);
    for (const DRAW_GRADIENT_STOP& stop : gradient.stops) {
        const double red = Channel(stop.colorref, 0);
        const double green = Channel(stop.colorref, 8);
        const double blue = Channel(stop.colorref, 16);
        // The weights add up to 1, so white gives opacity 1 and pure green 0.7152; the stop's own
        // opacity is then ignored.
        const double opacity = (flags & GRADIENT_FILL_LUMINANCE)
                                   ? 0.2126 * red + 0.7152 * green + 0.0722 * blue
                                   : stop.opacity;
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, red, green, blue,
                                          opacity * opacityFactor);
    }
    cairo_save(cr);
    ++surface->saveDepth;
    cairo_set_source(cr, pattern);
    if (flags & GRADIENT_FILL_PRESERVE) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    // The path is not part of cairo's saved state, so a cleared or preserved path stays that way.
    cairo_restore(cr);
    --surface->saveDepth;
    cairo_pattern_destroy(pattern);
}
