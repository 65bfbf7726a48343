/*
 * Copies the node positions into plain points, has FitCurveSegments cut them into lines and
 * cubics, and replays those pieces in order onto a new path.
 */
#include "geometry/fit/curve_fitter.h"
#include "geometry/path/bezier_path.h"

BEZIER_PATH* FitBezierPath(CURVE_FITTER* fitter, const std::vector<PATH_NODE*>& points,
                           double tolerance) {
    std::vector<POINT_2D> input;
    input.reserve(points.size());
    for (const PATH_NODE* node : points) {
        input.push_back(POINT_2D{node->x, node->y});
    }
    std::vector<CURVE_FIT_SEGMENT> segments;
    if (!FitCurveSegments(fitter, input, tolerance, segments)) {
        return nullptr;
    }
    auto* path = new BEZIER_PATH;
    fitter->result = path;
    // Pieces carry no start point, so the path must open at the first input point; a successful
    // fit guarantees there is one.
    path->MoveTo(input.front().x, input.front().y);
    for (const CURVE_FIT_SEGMENT& s : segments) {
        if (s.isCubic) {
            path->CurveTo(s.handle1.x, s.handle1.y, s.handle2.x, s.handle2.y, s.end.x, s.end.y);
        } else {
            path->LineTo(s.end.x, s.end.y);
        }
    }
    fitter->result = nullptr;
    return path;
}
