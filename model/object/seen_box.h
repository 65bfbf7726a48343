#pragma once
// What a parent saw of a child's box when it last measured it, kept as floats
// rounded outwards. The box only answers whether it lay strictly inside the
// parent's boxes; a box a little larger than the exact one can only answer no
// where the exact one says yes, which costs a re-measure and never a wrong
// union.
#include <cfloat>
#include <cmath>

#include "geometry/math/box_2d.h"

struct SEEN_BOX {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// The largest float not above the value (the lowest float for one below it,
// and a NaN stays a NaN, which no comparison calls inside).
inline float FloatAtOrBelow(double value) {
    if (std::isnan(value)) return NAN;
    if (value < -static_cast<double>(FLT_MAX)) return -INFINITY;
    if (value > static_cast<double>(FLT_MAX)) return FLT_MAX;
    float f = static_cast<float>(value);
    if (static_cast<double>(f) > value) f = std::nextafter(f, -INFINITY);
    return f;
}

// The smallest float not below the value.
inline float FloatAtOrAbove(double value) {
    return -FloatAtOrBelow(-value);
}

inline SEEN_BOX SeenBoxAround(const BOX_2D& box) {
    return SEEN_BOX{FloatAtOrBelow(box.x0), FloatAtOrBelow(box.y0), FloatAtOrAbove(box.x1),
                    FloatAtOrAbove(box.y1)};
}

// Strictly inside: no edge of the box reaches an edge of the container's.
inline bool SeenBoxInsideOffEdges(const SEEN_BOX& box, const BOX_2D& container) {
    return box.x0 > container.x0 && box.y0 > container.y0 && box.x1 < container.x1 &&
           box.y1 < container.y1;
}
