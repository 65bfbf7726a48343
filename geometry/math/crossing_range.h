#pragma once
// The coordinates a crossing test can work with: inside these sizes a
// crossing's product of differences can neither overflow nor lose its
// precision to underflow.
#include <cmath>

#include "geometry/math/point_2d.h"

inline bool IsCrossingSafe(double c) {
    constexpr double kLargestCoordinate = 1e150;
    constexpr double kSmallestCoordinate = 1e-100;
    const double size = std::fabs(c);
    return c == 0.0 || (size >= kSmallestCoordinate && size < kLargestCoordinate);
}

inline bool IsCrossingSafe(const POINT_2D& p) {
    return IsCrossingSafe(p.x) && IsCrossingSafe(p.y);
}
