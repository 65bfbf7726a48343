// CQZ_MivoObject::RenderPreview: the object drawn centred in a pixel
// rectangle with its aspect ratio kept.
#include <cmath>

#include "geometry/units.h"
#include "model/object/object.h"
#include "model/render/preview_fit.h"

void CQZ_MivoObject::RenderPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                   uint32_t flags, const CQZ_Color* fillArg,
                                   const CQZ_Color* strokeArg) {
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    const PREVIEW_FIT fit = FitIntoRect(*this, rectangle);
    const double w = fit.width, px = fit.left, py = fit.top;
    const double rw = fit.rectWidth, rh = fit.rectHeight, fw = fit.fitWidth, fh = fit.fitHeight;
    const double s = fw / w;  // device pixels per internal unit
    // A zero or non-finite scale would leave the context in cairo's error
    // state for good: an empty rectangle shows nothing.
    if (!(s > 0.0) || !std::isfinite(s)) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_save(cr);
    ++surface->saveDepth;
    cairo_scale(cr, s, s);
    surface->scale = s;
    cairo_translate(cr, -(kUnits * px - (rw - fw) * 0.5 * kUnits / s),
                    -(kUnits * py - (rh - fh) * 0.5 * kUnits / s));
    cairo_translate(cr, rectangle.left / s, rectangle.top / s);
    cairo_set_line_width(cr, 1.0 / s);
    Render(surface, flags, fillArg, strokeArg);
    cairo_restore(cr);
    --surface->saveDepth;
}
