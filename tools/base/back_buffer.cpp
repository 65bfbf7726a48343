// The tools' steps on the mat view's surfaces.
#include "tools/base/back_buffer.h"

#include <cairo.h>

#include "foundation/system/color.h"
#include "matview/view/mat_view.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"

namespace {

// Stroke only, one pixel wide, in the highlight colour, children included.
constexpr RENDER_FLAGS kHighlightFlags = RENDER_STROKE | RENDER_CHILDREN | RENDER_STROKE_COLOR_ARG |
                                         RENDER_HAIRLINE | RENDER_GREY_STROKE;

}  // namespace

void RestoreBackBuffer(CQZ_MivoControlMatUI& view) {
    cairo_t* target = view.screenSurface.context;
    if (target == nullptr || view.editSurface.surface == nullptr) return;
    cairo_surface_flush(view.editSurface.surface);
    cairo_save(target);
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(target, view.editSurface.surface, 0, 0);
    cairo_paint(target);
    cairo_restore(target);
    // The back buffer holds the page alone; the rulers lie over its edges.
    view.DrawRulerMarks(false);
}

void DrawHighlightedObject(CQZ_MivoControlMatUI& view, CQZ_MivoObject* object) {
    if (object == nullptr || view.screenSurface.context == nullptr) return;
    CQZ_Color blue{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    blue.SetRgb(0, 0, 1);
    cairo_save(view.screenSurface.context);
    view.ApplyViewTransform(&view.screenSurface);
    object->Render(&view.screenSurface, kHighlightFlags, nullptr, &blue);
    cairo_restore(view.screenSurface.context);
}

void ShowObjectImage(CQZ_MivoControlMatUI& view, CQZ_MivoObject* highlighted) {
    RestoreBackBuffer(view);
    DrawHighlightedObject(view, highlighted);
    view.DrawOverlay(&view.screenSurface);
    view.Present();
}
