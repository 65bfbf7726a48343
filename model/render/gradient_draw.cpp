// Drawing a gradient: the fill of a path and the preset swatches.
#include "model/render/gradient.h"
#include "ui/draw/gradient_fill.h"

void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const CQZ_MivoGradient* gradient,
                             double opacityFactor, uint32_t flags) {
    if (gradient == nullptr) return;
    const GRADIENT_POINTS& drawn = gradient->geometry.drawn;
    DRAW_GRADIENT data;
    data.radial = gradient->type == GRADIENT_RADIAL;
    data.startX = drawn.start.x;
    data.startY = drawn.start.y;
    data.endX = drawn.end.x;
    data.endY = drawn.end.y;
    data.startRadius = Distance(drawn.start, drawn.radius1);
    data.endRadius = Distance(drawn.end, drawn.radius2);
    data.stops.reserve(gradient->stops.size());
    for (const auto& stop : gradient->stops) {
        CQZ_Color color = stop->color;
        data.stops.push_back(DRAW_GRADIENT_STOP{stop->offset, color.ToColorRef(), stop->opacity});
    }
    DrawSurfaceGradientFill(surface, data, opacityFactor, flags);
}

void CQZ_MivoGradient::DrawSwatch(DRAW_SURFACE* surface, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom) {
    if (surface == nullptr || surface->context == nullptr) return;
    const GRADIENT_GEOMETRY keptGeometry = geometry;
    const MATRIX_3X3 keptTransform = transform;
    const MATRIX_3X3 keptSecond = secondMatrix;
    secondMatrix = MATRIX_3X3::Identity();
    FitToPixelRect(left, top, right, bottom);
    cairo_rectangle(surface->context, left, top, static_cast<double>(right) - left,
                    static_cast<double>(bottom) - top);
    DrawSurfaceGradientFill(surface, this, 1.0, 0);
    geometry = keptGeometry;
    transform = keptTransform;
    secondMatrix = keptSecond;
}
