#include "geometry/fit/curve_fitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Fitter {
    CURVE_FITTER fitter;
    Fitter() { InitCurveFitter(&fitter); }
    ~Fitter() { FreeCurveFitter(&fitter); }
};

std::vector<CURVE_FIT_SEGMENT> Fit(const std::vector<POINT_2D>& points, double tolerance = 0.2) {
    Fitter f;
    std::vector<CURVE_FIT_SEGMENT> out;
    FitCurveSegments(&f.fitter, points, tolerance, out);
    return out;
}

POINT_2D CubicPoint(const POINT_2D& a, const POINT_2D& b, const POINT_2D& c, const POINT_2D& d,
                    double t) {
    const double s = 1.0 - t;
    return {s * s * s * a.x + 3 * s * s * t * b.x + 3 * s * t * t * c.x + t * t * t * d.x,
            s * s * s * a.y + 3 * s * s * t * b.y + 3 * s * t * t * c.y + t * t * t * d.y};
}

// Largest distance from any input point to the fitted outline (sampled finely).
double Deviation(const std::vector<POINT_2D>& points,
                 const std::vector<CURVE_FIT_SEGMENT>& segments) {
    std::vector<POINT_2D> samples{points.front()};
    POINT_2D start = points.front();
    for (const CURVE_FIT_SEGMENT& s : segments) {
        for (int i = 1; i <= 400; ++i) {
            const double t = i / 400.0;
            samples.push_back(s.isCubic ? CubicPoint(start, s.handle1, s.handle2, s.end, t)
                                        : POINT_2D{start.x + (s.end.x - start.x) * t,
                                                   start.y + (s.end.y - start.y) * t});
        }
        start = s.end;
    }
    double worst = 0.0;
    for (const POINT_2D& p : points) {
        double best = 1e300;
        for (const POINT_2D& q : samples) {
            best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

TEST(CurveFitter, TooFewPointsGiveNothing) {
    Fitter f;
    std::vector<CURVE_FIT_SEGMENT> out{CURVE_FIT_SEGMENT{}};
    EXPECT_FALSE(FitCurveSegments(&f.fitter, {}, 0.2, out));
    EXPECT_FALSE(FitCurveSegments(&f.fitter, {{1, 2}}, 0.2, out));
    EXPECT_TRUE(out.empty());
}

TEST(CurveFitter, TwoPointsGiveOneLine) {
    const auto out = Fit({{1, 2}, {7, -3}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].isCubic);
    EXPECT_EQ(out[0].end.x, 7);
    EXPECT_EQ(out[0].end.y, -3);
}

TEST(CurveFitter, CollinearPointsGiveOneLine) {
    std::vector<POINT_2D> points;
    for (int i = 0; i <= 300; ++i) {
        points.push_back({i * 0.5, i * 0.25});
    }
    const auto out = Fit(points);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].isCubic);
    EXPECT_EQ(out[0].end.x, 150);
    EXPECT_EQ(out[0].end.y, 75);
}

TEST(CurveFitter, ThreePointsUseTheirChordsAsHandles) {
    const auto bent = Fit({{0, 0}, {3, 3}, {6, 0}});
    ASSERT_EQ(bent.size(), 1u);
    ASSERT_TRUE(bent[0].isCubic);
    EXPECT_DOUBLE_EQ(bent[0].handle1.x, 1);
    EXPECT_DOUBLE_EQ(bent[0].handle1.y, 1);
    EXPECT_DOUBLE_EQ(bent[0].handle2.x, 5);
    EXPECT_DOUBLE_EQ(bent[0].handle2.y, 1);

    // Handles within 0.01 of the chord make a line.
    const auto flat = Fit({{0, 0}, {3, 0.02}, {6, 0}});
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_FALSE(flat[0].isCubic);
}

TEST(CurveFitter, RepeatedPointsGiveStraightSegments) {
    const std::vector<POINT_2D> points(10, POINT_2D{4, 4});
    const auto out = Fit(points);
    ASSERT_FALSE(out.empty());
    for (const auto& s : out) {
        EXPECT_FALSE(s.isCubic);
        EXPECT_EQ(s.end.x, 4);
    }
}

TEST(CurveFitter, SharpCornerIsNeverSpanned) {
    std::vector<POINT_2D> points;
    for (int i = 0; i <= 100; ++i) {
        points.push_back({double(i), 0});
    }
    for (int i = 1; i <= 100; ++i) {
        points.push_back({100, double(i)});
    }
    const auto out = Fit(points);
    bool endsAtCorner = false;
    for (const auto& s : out) {
        endsAtCorner = endsAtCorner || (s.end.x == 100 && s.end.y == 0);
    }
    EXPECT_TRUE(endsAtCorner);
    EXPECT_LT(Deviation(points, out), 0.5);
}

TEST(CurveFitter, DenseCircleBecomesFewCubicsWithinTolerance) {
    std::vector<POINT_2D> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i <= 1500; ++i) {
        const double a = 2 * pi * i / 1500;
        points.push_back({50 + 40 * std::cos(a), 50 + 40 * std::sin(a)});
    }
    const auto out = Fit(points);
    EXPECT_LT(out.size(), 40u);
    int cubics = 0;
    for (const auto& s : out) {
        cubics += s.isCubic ? 1 : 0;
    }
    EXPECT_GT(cubics, 3);
    EXPECT_EQ(out.back().end.x, points.back().x);
    EXPECT_LT(Deviation(points, out), 0.3);
}

TEST(CurveFitter, GrowsItsBuffersForLongWindows) {
    // A straight run longer than the initial buffers, then a corner whose
    // failed fit refits the long window from scratch.
    std::vector<POINT_2D> points;
    for (int i = 0; i <= 3000; ++i) {
        points.push_back({i * 0.1, 0});
    }
    for (int i = 1; i <= 50; ++i) {
        points.push_back({300, i * 0.1});
    }
    Fitter f;
    EXPECT_EQ(f.fitter.capacity, 2000);
    std::vector<CURVE_FIT_SEGMENT> out;
    ASSERT_TRUE(FitCurveSegments(&f.fitter, points, 0.2, out));
    EXPECT_GT(f.fitter.capacity, 3000);
    EXPECT_EQ(out.front().end.x, 300);
    EXPECT_FALSE(out.front().isCubic);
    EXPECT_LT(Deviation(points, out), 0.5);
}

}  // namespace

#include "geometry/path/bezier_path.h"

namespace {

TEST(CurveFitterPath, BuildsAPathFromNodePositions) {
    CURVE_FITTER fitter;
    InitCurveFitter(&fitter);
    std::vector<PATH_NODE*> nodes{new PATH_NODE(0, 0, NODE_ANCHOR),
                                  new PATH_NODE(3, 3, NODE_ANCHOR),
                                  new PATH_NODE(6, 0, NODE_ANCHOR)};
    BEZIER_PATH* path = FitBezierPath(&fitter, nodes, 0.2);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->nodes.size(), 4u);
    EXPECT_EQ(path->nodes[1]->kind, NODE_CONTROL);
    EXPECT_DOUBLE_EQ(path->nodes[1]->x, 1);
    EXPECT_EQ(path->nodes[3]->x, 6);
    EXPECT_EQ(nodes[1]->x, 3);  // the input is not changed
    delete path;

    std::vector<PATH_NODE*> one{nodes[0]};
    EXPECT_EQ(FitBezierPath(&fitter, one, 0.2), nullptr);
    for (PATH_NODE* n : nodes) {
        delete n;
    }
    FreeCurveFitter(&fitter);
}

}  // namespace

namespace {

// Outlines from damaged files may hold non-finite or enormous coordinates:
// the fitter still walks to the last point.
TEST(CurveFitter, NonFiniteAndHugePointsStillReachTheEnd) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    const std::vector<std::vector<POINT_2D>> inputs = {
        {{0, 0}, {1, nan}, {2, 0}, {3, 1}, {4, 0}, {5, 2}},
        {{0, 0}, {inf, 1}, {2, -inf}, {3, 1}, {4, 0}},
        {{0, 0}, {1e300, 1}, {-1e300, 2}, {3, 1e300}, {4, 0}, {5, 0}, {6, 1}},
    };
    for (const std::vector<POINT_2D>& points : inputs) {
        const std::vector<CURVE_FIT_SEGMENT> out = Fit(points);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back().end.x, points.back().x);
    }
}

}  // namespace
