#pragma once
// Polygons for the nesting tests: nest polygons from point lists and back.
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/nesting/nest_polygon.h"

namespace nest_tests {

inline std::unique_ptr<NEST_POLYGON> PolygonOf(const std::vector<POINT_2D>& points,
                                               double offsetX = 0.0, double offsetY = 0.0) {
    auto polygon = std::make_unique<NEST_POLYGON>();
    for (const POINT_2D& p : points) polygon->AppendPoint(p.x, p.y);
    polygon->RefreshBounds();
    polygon->offsetX = offsetX;
    polygon->offsetY = offsetY;
    return polygon;
}

// An axis-parallel square from (x, y) of the side, first point at (x, y).
inline std::vector<POINT_2D> Square(double x, double y, double side) {
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

inline std::vector<POINT_2D> PointsOf(const NEST_POLYGON& polygon) {
    std::vector<POINT_2D> out;
    for (const NEST_POINT_REF& p : polygon.Points()) out.push_back(POINT_2D{p->x, p->y});
    return out;
}

}  // namespace nest_tests
