// Cut-view lines of stones and pierce points.
#include "model/render/attached_cut_view.h"

#include "model/object/appearance_types.h"
#include "model/render/cairo_outline.h"
#include "model/render/render_flags.h"
#include "model/object/pen_record.h"
#include "ui/draw/draw_surface.h"

namespace {

// At a view zoom of 4, 1 pixel gives 0.25. The division needs no guard, because SetViewZoom stores
// only finite values above 0.
double ViewPixels(double pixels) {
    return pixels / GetViewZoom();
}

}  // namespace

void SetAttachedCutViewLine(DRAW_SURFACE* surface, CQZ_MivoObject& object, RENDER_FLAGS flags,
                            const ATTACHED_CUT_VIEW& widths) {
    cairo_t* cr = surface->context;
    switch (object.cutDrawType) {
    case CUT_DRAW_TYPE_CUT:
        cairo_set_line_width(cr, ViewPixels(1.0));
        SetDrawSurfaceColor(surface, 0x0000FF);
        return;
    case CUT_DRAW_TYPE_DRAW:
        if ((flags & RENDER_NO_PEN_HALO) == 0) {
            const CQZ_Color pen =
                object.Rare().pen ? object.Rare().pen->GetColor() : object.StrokeColor();
            // The wide halo gets a lower miter limit, so its sharp corners turn to bevels sooner
            // and don't shoot out in long spikes.
            cairo_set_miter_limit(cr, 5.0);
            cairo_set_line_width(cr, ViewPixels(widths.haloPixels));
            SetSurfaceSourceRgba(surface, pen.red, pen.green, pen.blue, 0.6);
            // The path has to survive this stroke, since the caller still needs it for the line
            // itself; a plain cairo_stroke would clear it.
            cairo_stroke_preserve(cr);
            // 10 is cairo's default miter limit, not a value read from the context beforehand.
            cairo_set_miter_limit(cr, 10.0);
            cairo_set_line_width(cr, ViewPixels(1.0));
        }
        SetDrawSurfaceColor(surface, 0xFF0000);
        return;
    case CUT_DRAW_TYPE_SCORE:
        cairo_set_line_width(cr, ViewPixels(1.0));
        SetDrawSurfaceColor(surface, 0x00FF00);
        return;
    default:
        if (widths.otherPixels > 0.0) {
            cairo_set_line_width(cr, ViewPixels(widths.otherPixels));
        }
        SetDrawSurfaceColor(surface, 0x00FF00);
        return;
    }
}
