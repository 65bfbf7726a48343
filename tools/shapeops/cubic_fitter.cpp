// The pencil's cubic fitting.
#include "tools/shapeops/cubic_fitter.h"

#include <cmath>

// Passes the library fitter a plain distance, the root of the squared tolerance: 4 becomes 2, and
// NaN becomes 0.
BEZIER_PATH* CQZ_CubicCurveFitter::FitCubicBezierPath(const std::vector<PATH_NODE*>& points,
                                                      double tolerance) {
    const double squared = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0;
    return FitBezierPath(&fitter, points, std::sqrt(squared));
}
