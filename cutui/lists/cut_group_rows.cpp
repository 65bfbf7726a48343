/*
 * Draws a row's thumbnail background and frame before its objects; a surface without a context
 * draws nothing, and an empty object list leaves the framed box blank.
 */
#include "cutui/lists/cut_group_rows.h"

#include "model/document/fitted_drawing.h"
#include "ui/draw/draw_surface.h"

void DrawCutRowThumbnail(DRAW_SURFACE* surface, const platform::RECT& outer,
                         const platform::RECT& inner, const std::vector<CQZ_MivoObject*>& objects) {
    if (surface == nullptr || surface->context == nullptr) return;
    FillDrawSurfaceRect(surface, outer, 0xFFFFFF);
    DrawSurfaceRectFrame(surface, outer, 0x000000);
    if (!objects.empty()) DrawObjectsFitted(objects, surface, inner);
}
