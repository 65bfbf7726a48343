#pragma once
// Measuring what a path operation left: the signed area a path encloses and
// the summed areas and drawn box of an object's outlines, in inches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "model/object/object.h"

namespace outline_measure {

inline constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// The area the path encloses (shoelace over its curve flattened in tenth
// of a unit steps, inches), signed by its turn.
inline double PathArea(const BEZIER_PATH& path) {
    std::vector<POINT_2D> points;
    path.FlattenInto(points, 0.1, 1.0, false);
    double twice = 0.0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        twice += points[i].x * points[i + 1].y - points[i + 1].x * points[i].y;
    }
    if (!points.empty())
        twice += points.back().x * points.front().y - points.front().x * points.back().y;
    return twice / 2.0 / (kUnits * kUnits);
}

// The outlines below and including the object with their summed signed
// areas, made positive for the outer turn of the first path.
struct OUTLINE_MEASURE {
    int shapes = 0;
    int paths = 0;
    double area = 0.0;
    BOX_2D box{1e300, 1e300, -1e300, -1e300};
};

inline void Measure(CQZ_MivoObject* object, OUTLINE_MEASURE& out) {
    for (CQZ_MivoObject* child : object->children) Measure(child, out);
    if (object->outline.paths.empty()) return;
    ++out.shapes;
    double area = 0.0;
    for (BEZIER_PATH* path : object->outline.paths) {
        ++out.paths;
        area += PathArea(*path);
        // The box of the drawn line: a curve's handles may lie beyond it.
        std::vector<POINT_2D> points;
        path->FlattenInto(points, 0.1, 1.0, false);
        for (const POINT_2D& point : points) {
            out.box.x0 = std::min(out.box.x0, point.x / kUnits);
            out.box.y0 = std::min(out.box.y0, point.y / kUnits);
            out.box.x1 = std::max(out.box.x1, point.x / kUnits);
            out.box.y1 = std::max(out.box.y1, point.y / kUnits);
        }
    }
    const double first = PathArea(*object->outline.paths.front());
    out.area += first < 0.0 ? -area : area;
}

// The measured area and box against the expected ones (inches).
inline void ExpectOutline(const OUTLINE_MEASURE& measure, double area, const BOX_2D& box,
                          double areaTolerance, double boxTolerance) {
    EXPECT_NEAR(measure.area, area, areaTolerance);
    EXPECT_NEAR(measure.box.x0, box.x0, boxTolerance);
    EXPECT_NEAR(measure.box.y0, box.y0, boxTolerance);
    EXPECT_NEAR(measure.box.x1, box.x1, boxTolerance);
    EXPECT_NEAR(measure.box.y1, box.y1, boxTolerance);
}

}  // namespace outline_measure
