#pragma once
// CQZ_CubicCurveFitter: the cubic fitting the pencil stroke smooths its line
// with (the object model's CQZ_CurveFitter), on FitFreehandCurve. The
// tolerance bounds the squared distance of the points from the fitted curve.
// The main window installs it in the model services at start-up
// (ModelServices().curveFitter).
#include "model/services/curve_fitter.h"

class CQZ_CubicCurveFitter : public CQZ_CurveFitter {
public:
    // A negative or non-finite tolerance counts as 0.
    BEZIER_PATH* FitCubicBezierPath(const std::vector<PATH_NODE*>& points,
                                    double tolerance) override;
};
