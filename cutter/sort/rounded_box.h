#pragma once
// ROUNDED_BOX: a box in single precision, for what every one of a large
// job's sorter entries keeps. Each side is rounded one way, so that the box
// answers on the safe side of the one it was made from: Outward holds it,
// Inward lies inside it. Infinite sides stay infinite and a side that is not
// a number stays one, so a box that is not one stays not one.
#include <cfloat>
#include <cmath>

#include "geometry/math/box_2d.h"

struct ROUNDED_BOX {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    BOX_2D Box() const { return BOX_2D{x0, y0, x1, y1}; }
};

// The nearest float not above the value (down) or not below it (up).
inline float RoundFloatDown(double value) {
    if (std::isnan(value)) return NAN;
    if (value > FLT_MAX) return value == INFINITY ? INFINITY : FLT_MAX;
    if (value < -FLT_MAX) return -INFINITY;
    const float near = static_cast<float>(value);
    return near > value ? std::nextafter(near, -INFINITY) : near;
}

inline float RoundFloatUp(double value) {
    if (std::isnan(value)) return NAN;
    if (value < -FLT_MAX) return value == -INFINITY ? -INFINITY : -FLT_MAX;
    if (value > FLT_MAX) return INFINITY;
    const float near = static_cast<float>(value);
    return near < value ? std::nextafter(near, INFINITY) : near;
}

// The smallest box of floats that holds the box.
inline ROUNDED_BOX RoundBoxOutward(const BOX_2D& box) {
    return ROUNDED_BOX{RoundFloatDown(box.x0), RoundFloatDown(box.y0), RoundFloatUp(box.x1),
                       RoundFloatUp(box.y1)};
}

// The largest box of floats inside the box (turned inside out where the box
// is narrower than a float's step).
inline ROUNDED_BOX RoundBoxInward(const BOX_2D& box) {
    return ROUNDED_BOX{RoundFloatUp(box.x0), RoundFloatUp(box.y0), RoundFloatDown(box.x1),
                       RoundFloatDown(box.y1)};
}
