/*
 * Builds design shapes from coordinates in inches, scaled to 96 units per inch, and returns each
 * to the caller as its sole owner.
 */
#pragma once
// Circles and rectangles (inches) as design shapes for the cut tests.
#include <memory>

#include "geometry/math/box_2d.h"
#include "model/kinds/shape.h"

inline std::unique_ptr<CQZ_MivoObjectShape> MakeShape(double x0, double y0, double x1, double y1,
                                                      bool ellipse) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    const BOX_2D box{x0 * 96, y0 * 96, x1 * 96, y1 * 96};
    if (ellipse) {
        shape->outline.AddEllipse(box);
    } else {
        shape->outline.AddRectangle(box);
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

inline std::unique_ptr<CQZ_MivoObjectShape> MakeCircle(double cx, double cy, double r) {
    // Centre 2, 3 with radius 1 gives the corners 1, 2 and 3, 4.
    return MakeShape(cx - r, cy - r, cx + r, cy + r, true);
}
