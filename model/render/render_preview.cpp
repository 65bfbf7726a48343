// CQZ_MivoObject::RenderPreview: the object drawn centred in a pixel
// rectangle with its aspect ratio kept.
#include "model/object/object.h"
#include "model/render/preview_fit.h"
#include "ui/draw/draw_surface.h"

void CQZ_MivoObject::RenderPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                                   RENDER_FLAGS flags, const CQZ_Color* fillArg,
                                   const CQZ_Color* strokeArg) {
    const PREVIEW_FIT fit = FitIntoRect(*this, rectangle);
    if (!BeginFittedDrawing(surface, fit, rectangle)) {
        return;  // an empty rectangle shows nothing
    }
    // The zoom stays at the fitted scale for the caller.
    surface->scale = fit.Scale();
    Render(surface, flags, fillArg, strokeArg);
    EndFittedDrawing(surface);
}
