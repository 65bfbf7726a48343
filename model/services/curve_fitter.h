#pragma once
// The cubic curve fitting of the shape operations, which the pencil stroke
// uses to smooth what the user drew. The shape operations install it at
// start-up; without one the pencil keeps its simplified polyline.
#include <vector>

#include "geometry/path/bezier_path.h"

class CQZ_CurveFitter {
public:
    virtual ~CQZ_CurveFitter() = default;
    // A new path owned by the caller, starting at the first point and made of
    // cubics fitted through the points' current positions within the
    // tolerance; null when no path results.
    virtual BEZIER_PATH* FitCubicBezierPath(const std::vector<PATH_NODE*>& points,
                                            double tolerance) = 0;
};
