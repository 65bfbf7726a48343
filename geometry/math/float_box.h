#pragma once
// FLOAT_BOX: a box in single precision, for what is kept by the hundred
// thousand (the boxes a parent saw of its children, the sorter entries'
// bounds). Each side is rounded one way, so that the box answers on the safe
// side of the one it was made from: FloatBoxAround holds it, FloatBoxWithin
// lies inside it. Infinite sides stay infinite and a side that is not a
// number stays one, so a box that is not one stays not one.
#include <cfloat>
#include <cmath>

#include "geometry/math/box_2d.h"

struct FLOAT_BOX {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    BOX_2D Box() const { return BOX_2D{x0, y0, x1, y1}; }
};

// The largest float not above the value.
inline float FloatAtOrBelow(double value) {
    if (std::isnan(value)) return NAN;
    if (value > FLT_MAX) return value == INFINITY ? INFINITY : FLT_MAX;
    if (value < -FLT_MAX) return -INFINITY;
    const float near = static_cast<float>(value);
    return near > value ? std::nextafter(near, -INFINITY) : near;
}

// The smallest float not below the value.
inline float FloatAtOrAbove(double value) {
    return -FloatAtOrBelow(-value);
}

// The smallest box of floats that holds the box.
inline FLOAT_BOX FloatBoxAround(const BOX_2D& box) {
    return FLOAT_BOX{FloatAtOrBelow(box.x0), FloatAtOrBelow(box.y0), FloatAtOrAbove(box.x1),
                     FloatAtOrAbove(box.y1)};
}

// The largest box of floats inside the box (turned inside out where the box
// is narrower than a float's step).
inline FLOAT_BOX FloatBoxWithin(const BOX_2D& box) {
    return FLOAT_BOX{FloatAtOrAbove(box.x0), FloatAtOrAbove(box.y0), FloatAtOrBelow(box.x1),
                     FloatAtOrBelow(box.y1)};
}
