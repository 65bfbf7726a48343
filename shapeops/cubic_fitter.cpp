// The pencil's cubic fitting.
#include "shapeops/cubic_fitter.h"

#include "shapeops/freehand_fit.h"

BEZIER_PATH* CQZ_CubicCurveFitter::FitCubicBezierPath(const std::vector<PATH_NODE*>& points,
                                                      double tolerance) {
    // Starts as null, so the fit is given no earlier path; its return value is the result.
    BEZIER_PATH* path = nullptr;
    return FitFreehandCurve(path, points, tolerance);
}
