// Shapes, clipping and gradients on a drawing surface.
#include <cmath>

#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

// Red sits in the lowest byte: 0x000080FF gives red 1.0, green 128 / 255 and blue 0. The colour
// stays the context's source until another is set.
void SourceColor(cairo_t* cr, uint32_t colorref, double alpha = 1.0) {
    cairo_set_source_rgba(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                          ((colorref >> 16) & 0xFF) / 255.0, alpha);
}

// Strokes the points as one open line with the caller's source and line width. The stroke also
// empties the path, so the next call starts afresh.
void Polyline(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
        first = false;
    }
    cairo_stroke(cr);
}

// The colour as source and the rectangle as path; null without a context.
cairo_t* RectInColour(DRAW_SURFACE* surface, const RECT& rect, uint32_t colorref) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return nullptr;
    SourceColor(cr, colorref);
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return cr;
}

}  // namespace

// The rectangle joins any path already on the context and is filled with it; the fill then clears
// the path. Right and bottom are edges, so 10 to 15 covers 5 units.
void FillDrawSurfaceRect(DRAW_SURFACE* surface, const RECT& rect, uint32_t colorref) {
    if (cairo_t* cr = RectInColour(surface, rect, colorref)) cairo_fill(cr);
}

void FillDrawSurfaceRectD(DRAW_SURFACE* surface, const double rect[4], uint32_t colorref) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    SourceColor(cr, colorref);
    cairo_rectangle(cr, rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);
    cairo_fill(cr);
}

void DrawSurfaceFillRectAlpha(DRAW_SURFACE* surface, const RECT& rect, uint32_t colorref,
                              double alpha) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    // The pair keeps the alpha colour and the operator from reaching later drawing. It closes
    // within this function, so saveDepth need not count it.
    cairo_save(cr);
    SourceColor(cr, colorref, alpha);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The line is centred on the rectangle's edges, so half its width falls outside. The width is
// whatever the context has at the time.
void DrawSurfaceRectFrame(DRAW_SURFACE* surface, const RECT& rect, uint32_t colorref) {
    if (cairo_t* cr = RectInColour(surface, rect, colorref)) cairo_stroke(cr);
}

// Each corner is a curve with both control points on the corner itself, which is tighter than a
// circle: for r = 8 its middle lies 1 unit in from each side, where an arc would lie about 2.3.
// The radius is not limited here; above half the shorter side the edges would cross.
void DrawSurfaceRoundRect(DRAW_SURFACE* surface, const RECT& rect, double r, uint32_t colorref) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    SourceColor(cr, colorref);
    // Starting on the square corner does not spoil the rounding: the path ends at L + r on the
    // same top edge, so closing it adds no area.
    cairo_move_to(cr, L, T);
    cairo_line_to(cr, R - r, T);
    cairo_curve_to(cr, R, T, R, T, R, T + r);
    cairo_line_to(cr, R, B - r);
    cairo_curve_to(cr, R, B, R, B, R - r, B);
    cairo_line_to(cr, L + r, B);
    cairo_curve_to(cr, L, B, L, B, L, B - r);
    cairo_line_to(cr, L, T + r);
    cairo_curve_to(cr, L, T, L, T, L + r, T);
    cairo_fill(cr);
}

void DrawSurfaceSunkenBevel(DRAW_SURFACE* surface, const RECT& rect) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    const double L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const double grey = 130.0 / 255.0, light = 195.0 / 255.0;
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, grey, grey, grey);
    Polyline(cr, {{R, T}, {L, T}, {L, B}});
    cairo_set_source_rgb(cr, 0, 0, 0);
    Polyline(cr, {{R, T + 1.5}, {L + 1.5, T + 1.5}, {L + 1.5, B - 1.5}});
    cairo_set_source_rgb(cr, 1, 1, 1);
    Polyline(cr, {{L, B}, {R, B}, {R, T}});
    cairo_set_source_rgb(cr, light, light, light);
    Polyline(cr, {{L + 1.5, B - 1.5}, {R - 1.5, B - 1.5}, {R - 1.5, T + 1.5}});
}

// On true the save is still open and saveDepth stays raised by one. On false nothing was saved, so
// there is nothing to restore.
bool BeginDrawSurfaceClip(DRAW_SURFACE* surface, bool keepPath) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return false;
    cairo_save(cr);
    ++surface->saveDepth;
    if (keepPath) {
        // The new clip is the overlap of the old one and the path. Preserving the path lets the
        // caller still fill or stroke the same shape.
        cairo_clip_preserve(cr);
    } else {
        cairo_clip(cr);
    }
    return true;
}

// Fills the path the caller has already built; this function adds none.
void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const DRAW_GRADIENT& gradient, double opacity,
                             uint32_t flags) {
    cairo_t* cr = surface->context;
    if (cr == nullptr) return;
    cairo_pattern_t* pattern;
    if (gradient.kind == 1) {
        // A radius is the distance from a centre to its rim point: centre (10, 10) and rim (13,
        // 14) give 5.
        const double inner = std::hypot(gradient.rx0 - gradient.x0, gradient.ry0 - gradient.y0);
        const double outer = std::hypot(gradient.rx1 - gradient.x1, gradient.ry1 - gradient.y1);
        pattern = cairo_pattern_create_radial(gradient.x0, gradient.y0, inner, gradient.x1,
                                              gradient.y1, outer);
        // The gradient's matrix leads from its frame to user space, but a cairo pattern matrix
        // goes from user space to the pattern, so it is inverted first. Linear gradients do not
        // use it.
        const double* m = gradient.matrix;
        cairo_matrix_t toUser;
        cairo_matrix_init(&toUser, m[0], m[1], m[2], m[3], m[4], m[5]);
        // A flat frame leaves the circles as they are.
        if (cairo_matrix_invert(&toUser) == CAIRO_STATUS_SUCCESS)
            cairo_pattern_set_matrix(pattern, &toUser);
    } else {
        pattern = cairo_pattern_create_linear(gradient.x0, gradient.y0, gradient.x1, gradient.y1);
    }
    for (const DRAW_GRADIENT_STOP& stop : gradient.stops) {
        CQZ_Color color = stop.color;
        const uint32_t colorref = color.ToColorRef();
        double alpha = stop.alpha;
        if (flags & DRAW_GRADIENT_LUMINANCE_ALPHA) {
            // The weights add up to 1: white with components of 1 keeps its alpha, black becomes
            // fully transparent.
            alpha *= 0.2126 * color.red + 0.7152 * color.green + 0.0722 * color.blue;
        }
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, (colorref & 0xFF) / 255.0,
                                          ((colorref >> 8) & 0xFF) / 255.0,
                                          ((colorref >> 16) & 0xFF) / 255.0, alpha * opacity);
    }
    cairo_save(cr);
    ++surface->saveDepth;
    cairo_set_source(cr, pattern);
    if (flags & DRAW_GRADIENT_KEEP_PATH) {
        cairo_fill_preserve(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
    --surface->saveDepth;
    // The context held a reference of its own until the restore; this gives up the one from
    // creation, without which the pattern would leak.
    cairo_pattern_destroy(pattern);
}
