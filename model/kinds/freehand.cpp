// The pencil and lasso strokes: points simplified into a fitted curve or a
// closed polygon.
#include "model/kinds/freehand.h"

#include "geometry/math/line_measures.h"
#include "geometry/units.h"
#include "model/services/curve_fitter.h"
#include "model/services/model_services.h"

namespace {

constexpr double kSimplifyTolerance = 1.0;  // internal units

// The shape that takes the path, with its positions and bounds settled.
CQZ_MivoObjectShape* ShapeWithPath(BEZIER_PATH* path) {
    auto* shape = new CQZ_MivoObjectShape;
    if (path != nullptr) {
        shape->outline.AddPath(path);
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

}  // namespace

void CQZ_MivoObjectShapeFreehand::AddPoint(double x, double y) {
    points.push_back(POINT_2D{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH});
}

BEZIER_PATH* CQZ_MivoObjectShapeFreehand::BuildSimplifiedPolyline() const {
    if (points.empty()) {
        return nullptr;
    }
    // The simplifier works on a list of point pointers; these borrow ours.
    POINT_LIST all;
    all.reserve(points.size());
    for (const POINT_2D& point : points) {
        all.push_back(const_cast<POINT_2D*>(&point));
    }
    POINT_LIST kept;
    SimplifyPolyline(kept, all, kSimplifyTolerance);
    auto* path = new BEZIER_PATH;
    path->MoveTo(kept.front()->x, kept.front()->y);
    for (size_t i = 1; i < kept.size(); ++i) {
        path->LineTo(kept[i]->x, kept[i]->y);
    }
    return path;
}

CQZ_MivoObjectShape* CQZ_MivoObjectShapeFreehand::BuildResult() {
    std::unique_ptr<BEZIER_PATH> polyline(BuildSimplifiedPolyline());
    if (!polyline) {
        return nullptr;  // the tools always add the mouse-down point first
    }
    BEZIER_PATH* fitted = nullptr;
    if (CQZ_CurveFitter* fitter = ModelServices().curveFitter) {
        fitted = fitter->FitCubicBezierPath(polyline->nodes, fittingTolerance);
    }
    return ShapeWithPath(fitted != nullptr ? fitted : polyline.release());
}

CQZ_MivoObjectShape* CQZ_MivoObjectShapeFreehandLasso::BuildResult() {
    BEZIER_PATH* path = BuildSimplifiedPolyline();
    if (path != nullptr) {
        path->Close();
    }
    return ShapeWithPath(path);
}
