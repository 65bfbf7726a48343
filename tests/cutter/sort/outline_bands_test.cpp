// The banded even-odd test (and an outline attached without bands) must
// answer as the whole-outline test does for every point: on vertices, on
// level edges, on band borders, outside the outline's height, and for
// coordinates that are not numbers.
#include "cutter/sort/outline_bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/path/bezier_path.h"

namespace {

// Points on a coarse grid, so that many share a y with vertices and edges.
std::vector<POINT_2D> RandomPolygon(std::mt19937& random, std::size_t count) {
    std::uniform_int_distribution<int> coordinate(0, 40);
    std::vector<POINT_2D> polygon;
    for (std::size_t i = 0; i < count; ++i) {
        polygon.push_back({coordinate(random) * 2.5, coordinate(random) * 2.5});
    }
    return polygon;
}

std::vector<POINT_2D> Star(std::size_t points, double cx, double cy, double outer, double inner) {
    std::vector<POINT_2D> polygon;
    for (std::size_t i = 0; i < 2 * points; ++i) {
        const double angle = static_cast<double>(i) * M_PI / static_cast<double>(points);
        const double r = i % 2 == 0 ? outer : inner;
        polygon.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return polygon;
}

// Built bands, an outline attached without them, and bands built over an
// outline attached first (as an outline that answered a few points does).
void ExpectSameAnswers(const std::vector<POINT_2D>& polygon, const std::vector<POINT_2D>& probes) {
    OUTLINE_BANDS bands;
    bands.Build(polygon);
    OUTLINE_BANDS attached;
    attached.Attach(polygon);
    OUTLINE_BANDS upgraded;
    upgraded.Attach(polygon);
    upgraded.Build(polygon);
    for (const POINT_2D& p : probes) {
        const bool expected = IsPointInsideEvenOdd(polygon, p.x, p.y);
        ASSERT_EQ(bands.Inside(p.x, p.y), expected)
            << "at " << p.x << ", " << p.y << " of " << polygon.size() << " points";
        ASSERT_EQ(attached.Inside(p.x, p.y), expected) << "attached, at " << p.x << ", " << p.y;
        ASSERT_EQ(upgraded.Inside(p.x, p.y), expected) << "upgraded, at " << p.x << ", " << p.y;
    }
}

// The polygon's vertices, points on the grid and between, and random points.
std::vector<POINT_2D> Probes(std::mt19937& random, const std::vector<POINT_2D>& polygon) {
    std::vector<POINT_2D> probes(polygon.begin(), polygon.end());
    for (int x = -2; x <= 42; ++x) {
        for (int y = -2; y <= 42; ++y) probes.push_back({x * 2.5, y * 2.5});
    }
    std::uniform_real_distribution<double> anywhere(-10.0, 110.0);
    for (int i = 0; i < 2000; ++i) probes.push_back({anywhere(random), anywhere(random)});
    return probes;
}

TEST(OutlineBands, AnswerAsTheWholeOutlineOnRandomPolygons) {
    std::mt19937 random(20261219);
    for (const std::size_t count : {3u, 15u, 16u, 17u, 40u, 200u, 700u}) {
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(count);
            const std::vector<POINT_2D> polygon = RandomPolygon(random, count);
            ExpectSameAnswers(polygon, Probes(random, polygon));
        }
    }
}

TEST(OutlineBands, AnswerAsTheWholeOutlineOnStarsAndLevelOutlines) {
    std::mt19937 random(7);
    const std::vector<std::vector<POINT_2D>> polygons = {
        Star(12, 50, 50, 45, 10),
        Star(400, 50, 50, 50, 49.5),
        // Level: every edge has the same y, none can flip.
        std::vector<POINT_2D>(40, POINT_2D{30.0, 25.0}),
        // A thin sliver whose height is far below a band's usual size.
        {{0, 50},
         {10, 50 + 1e-12},
         {20, 50},
         {30, 50 + 1e-12},
         {40, 50},
         {50, 50 + 1e-12},
         {60, 50},
         {70, 50 + 1e-12},
         {80, 50},
         {90, 50 + 1e-12},
         {100, 50},
         {90, 50 - 1e-12},
         {80, 50},
         {70, 50 - 1e-12},
         {60, 50},
         {50, 50 - 1e-12},
         {40, 50},
         {30, 50 - 1e-12}},
    };
    for (const std::vector<POINT_2D>& polygon : polygons) {
        std::vector<POINT_2D> probes = Probes(random, polygon);
        for (double x = 0; x <= 100; x += 5) {
            for (const double dy : {-1e-12, -5e-13, 0.0, 5e-13, 1e-12})
                probes.push_back({x, 50 + dy});
        }
        ExpectSameAnswers(polygon, probes);
    }
}

TEST(OutlineBands, CoordinatesThatAreNotNumbersAnswerAsTheWholeOutline) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<POINT_2D> withNan = Star(10, 50, 50, 40, 20);
    withNan[3] = {nan, 50};
    withNan[7] = {40, nan};
    std::vector<POINT_2D> withInfinity = Star(10, 50, 50, 40, 20);
    withInfinity[5].y = inf;
    const std::vector<POINT_2D> probes = {{50, 50},   {nan, 50}, {50, nan},  {inf, 50},
                                          {-inf, 50}, {50, inf}, {50, -inf}, {12, 52},
                                          {85, 50},   {50, 85},  {45, 48},   {70, 30}};
    for (const auto& polygon : {withNan, withInfinity, Star(10, 50, 50, 40, 20)}) {
        ExpectSameAnswers(polygon, probes);
    }
}

TEST(OutlineBands, AnEmptyOutlineHoldsNothing) {
    const std::vector<POINT_2D> empty;
    OUTLINE_BANDS bands;
    bands.Build(empty);
    EXPECT_FALSE(bands.Inside(0, 0));
}

}  // namespace
