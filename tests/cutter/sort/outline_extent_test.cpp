// The boxes of two polylines may only rule out a containment that the point
// tests rule out too: whenever the extent says no, some point of the other
// polyline is outside by the even-odd rule. Polygons on a coarse grid (points
// on vertices and edges), self-crossing ones, far from the origin and tiny.
#include "cutter/sort/outline_extent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/path/bezier_path.h"

namespace {

struct PLACEMENT {
    const char* name;
    double origin;
    double scale;
};

std::vector<POINT_2D> GridPolyline(std::mt19937& random, std::size_t count,
                                   const PLACEMENT& place) {
    std::uniform_int_distribution<int> coordinate(0, 12);
    std::vector<POINT_2D> points;
    for (std::size_t i = 0; i < count; ++i) {
        points.push_back({place.origin + coordinate(random) * place.scale,
                          place.origin + coordinate(random) * place.scale});
    }
    return points;
}

bool AllInside(const std::vector<POINT_2D>& polygon, const std::vector<POINT_2D>& points) {
    for (const POINT_2D& p : points) {
        if (!IsPointInsideEvenOdd(polygon, p.x, p.y)) return false;
    }
    return true;
}

}  // namespace

TEST(OutlineExtent, RulesOutOnlyWhatThePointTestsRuleOut) {
    const PLACEMENT placements[] = {
        {"near the origin", 0.0, 2.5}, {"negative", -40.0, 3.0}, {"far off", 1e9 + 0.25, 0.75},
        {"very far off", 3e14, 16.0},  {"tiny", 0.0, 1e-90},     {"large", 1e140, 1e139},
    };
    for (const PLACEMENT& place : placements) {
        SCOPED_TRACE(place.name);
        std::mt19937 random(5);
        int ruledOut = 0, held = 0;
        for (int round = 0; round < 3000; ++round) {
            const std::vector<POINT_2D> polygon =
                GridPolyline(random, 3 + static_cast<std::size_t>(round % 9), place);
            const std::vector<POINT_2D> points =
                GridPolyline(random, 1 + static_cast<std::size_t>(round % 4), place);
            OUTLINE_EXTENT outer, inner;
            outer.Measure(polygon);
            inner.Measure(points);
            const bool inside = AllInside(polygon, points);
            if (!outer.MayHoldAll(inner)) {
                ++ruledOut;
                EXPECT_FALSE(inside) << "round " << round;
            }
            held += inside;
        }
        // The box settles many rounds, and some polylines do lie inside.
        EXPECT_GT(ruledOut, 1000);
        EXPECT_GT(held, 30);
    }
}

// Points on the box's sides may lie inside: only points beyond it are ruled
// out, and boxes that cannot tell rule out nothing.
TEST(OutlineExtent, PointsOnTheSidesAndBoxesThatCannotTell) {
    const std::vector<POINT_2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct CASE {
        const char* name;
        std::vector<POINT_2D> outline;
        std::vector<POINT_2D> points;
        bool mayHold;
    };
    const CASE cases[] = {
        {"inside", square, {{5, 5}}, true},
        {"on the corners", square, {{0, 0}, {10, 10}}, true},
        {"just beyond the right", square, {{10.001, 5}}, false},
        {"just below", square, {{5, -0.001}}, false},
        {"above", square, {{5, 10.5}}, false},
        {"left", square, {{-1, 5}}, false},
        {"no points", square, {}, true},
        {"no outline", {}, {{50, 50}}, true},
        {"a point that is not a number", square, {{nan, 50}}, true},
        {"an outline point that is not a number", {{0, 0}, {nan, 0}, {10, 10}}, {{50, 50}}, true},
        {"an infinite point", square, {{inf, 5}}, true},
        {"a coordinate too large to cross safely", {{0, 0}, {1e200, 0}, {0, 10}}, {{-5, 5}}, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        OUTLINE_EXTENT outer, inner;
        outer.Measure(c.outline);
        inner.Measure(c.points);
        EXPECT_EQ(outer.MayHoldAll(inner), c.mayHold);
    }
}
