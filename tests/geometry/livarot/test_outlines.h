#pragma once
// Simple outlines built as engine paths, shared by the tests and benchmarks.
#include "geometry/livarot/path.h"

namespace test_outlines {

inline void AddRectangle(livarot::Path& path, double x0, double y0, double x1, double y1) {
    path.AddMoveTo(x0, y0);
    path.AddLineTo(x1, y0);
    path.AddLineTo(x1, y1);
    path.AddLineTo(x0, y1);
    path.AddClose();
}

// The circle of radius r around (cx, cy) as four cubics.
inline void AddCircle(livarot::Path& path, double cx, double cy, double r) {
    const double k = 0.5522847498 * r * 3;
    path.AddMoveTo(cx + r, cy);
    path.AddCubicTo(cx, cy + r, 0, k, -k, 0);
    path.AddCubicTo(cx - r, cy, -k, 0, 0, -k);
    path.AddCubicTo(cx, cy - r, 0, -k, k, 0);
    path.AddCubicTo(cx + r, cy, k, 0, 0, k);
    path.AddClose();
}

}  // namespace test_outlines
