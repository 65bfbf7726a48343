// Drawing a gradient: the fill of a path and the preset swatches.
#include "model/render/gradient.h"

#include <algorithm>

#include "ui/draw/draw_surface.h"

// Translates the gradient into the drawing layer's DRAW_GRADIENT and passes it to the overload
// that takes one. Only the drawn set is read, so a transform in progress shows at once.
void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const CQZ_MivoGradient* gradient,
                             double opacityFactor, uint32_t flags) {
    if (gradient == nullptr) return;
    const GRADIENT_POINTS& drawn = gradient->geometry.drawn;
    DRAW_GRADIENT data;
    // Any type other than radial is drawn as linear.
    data.kind = gradient->type == GRADIENT_RADIAL ? 1 : 0;
    data.x0 = drawn.start.x;
    data.y0 = drawn.start.y;
    data.x1 = drawn.end.x;
    data.y1 = drawn.end.y;
    data.rx0 = drawn.radius1.x;
    data.ry0 = drawn.radius1.y;
    data.rx1 = drawn.radius2.x;
    data.ry1 = drawn.radius2.y;
    if (gradient->type == GRADIENT_RADIAL && gradient->elliptical) {
        // The circles of the ellipse's frame, which the matrix stretches.
        const RADIAL_GRADIENT_FRAME frame = RadialGradientFrame(drawn, true);
        // Each circle is passed as its centre and one rim point. Only the distance between them
        // carries the radius, so the rim point can simply lie to the right: centre 0.2 with radius
        // 0.1 gives 0.3.
        data.x0 = frame.innerX;
        data.y0 = frame.innerY;
        data.rx0 = frame.innerX + frame.innerRadius;
        data.ry0 = frame.innerY;
        data.x1 = frame.outerX;
        data.y1 = frame.outerY;
        data.rx1 = frame.outerX + frame.outerRadius;
        data.ry1 = frame.outerY;
        // Needed with the frame's circles, which are in frame units: the outer radius is 1 unless
        // the ellipse was too flat.
        std::copy(frame.matrix, frame.matrix + 6, data.matrix);
    }
    data.stops.reserve(gradient->stops.size());
    for (const auto& stop : gradient->stops) {
        data.stops.push_back(DRAW_GRADIENT_STOP{stop->offset, stop->color, stop->opacity});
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
    // Sets drawn equal to the fitted base, which is the set the fill below reads.
    FitToPixelRect(left, top, right, bottom);
    // Subtracted as doubles, so far-apart edges cannot overflow.
    cairo_rectangle(surface->context, left, top, static_cast<double>(right) - left,
                    static_cast<double>(bottom) - top);
    DrawSurfaceGradientFill(surface, this, 1.0, 0);
    geometry = keptGeometry;
    transform = keptTransform;
    secondMatrix = keptSecond;
}
