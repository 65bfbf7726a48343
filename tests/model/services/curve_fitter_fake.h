#pragma once
// A recording curve fitter that installs itself for its life, as the pencil
// stroke calls it.
#include <vector>

#include "model/services/curve_fitter.h"
#include "tests/model/services/scoped_model_services.h"

namespace service_fakes {

// Records the points it is asked to fit and answers with a polyline through
// them.
class RecordingFitter : public CQZ_CurveFitter {
public:
    RecordingFitter() : installed_(&MODEL_SERVICES::curveFitter, this) {}

    BEZIER_PATH* FitCubicBezierPath(const std::vector<PATH_NODE*>& nodes,
                                    double fitTolerance) override {
        tolerance = fitTolerance;
        points.clear();
        auto* path = new BEZIER_PATH;
        for (const PATH_NODE* node : nodes) {
            points.push_back(POINT_2D{node->x, node->y});
            if (path->nodes.empty()) {
                path->MoveTo(node->x, node->y);
            } else {
                path->CurveTo(node->x, node->y, node->x, node->y, node->x, node->y);
            }
        }
        return path;
    }

    double tolerance = 0.0;
    std::vector<POINT_2D> points;

private:
    ScopedModelServices installed_;
};

}  // namespace service_fakes
