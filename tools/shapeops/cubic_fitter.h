#pragma once
// CQZ_CubicCurveFitter: the cubic fitting the pencil stroke smooths its line
// with (the object model's CQZ_CurveFitter), on the geometry library's curve
// fitter. The tolerance is the bound on the squared distance of the points
// from the fitted curve. The main window installs it in the model services
// at start-up (ModelServices().curveFitter).
#include "geometry/fit/curve_fitter.h"
#include "model/services/curve_fitter.h"

class CQZ_CubicCurveFitter : public CQZ_CurveFitter {
public:
    CQZ_CubicCurveFitter() { InitCurveFitter(&fitter); }
    ~CQZ_CubicCurveFitter() override { FreeCurveFitter(&fitter); }
    CQZ_CubicCurveFitter(const CQZ_CubicCurveFitter&) = delete;
    CQZ_CubicCurveFitter& operator=(const CQZ_CubicCurveFitter&) = delete;

    // A negative or non-finite tolerance counts as 0.
    BEZIER_PATH* FitCubicBezierPath(const std::vector<PATH_NODE*>& points,
                                    double tolerance) override;

private:
    CURVE_FITTER fitter;
};
