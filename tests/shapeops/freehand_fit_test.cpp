// The freehand stroke's recursive cubic fit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "shapeops/cubic_fitter.h"
#include "shapeops/freehand_fit.h"
#include "tests/shapeops/shapeops_test_support.h"

namespace {

// Each node has its own heap allocation, so the raw pointers in points stay valid while both
// vectors grow. The stroke must outlive any use of them.
struct STROKE {
    std::vector<std::unique_ptr<PATH_NODE>> owned;
    std::vector<PATH_NODE*> points;
    void Add(double x, double y) {
        owned.push_back(std::make_unique<PATH_NODE>(x, y, NODE_ANCHOR));
        points.push_back(owned.back().get());
    }
};

// The fitter reports its path twice, through the reference and as the return value. Both must be
// the same pointer, and it is wrapped once so that it is freed once.
std::unique_ptr<BEZIER_PATH> Fit(const STROKE& stroke, double error) {
    BEZIER_PATH* out = nullptr;
    BEZIER_PATH* path = FitFreehandCurve(out, stroke.points, error);
    EXPECT_EQ(path, out);
    return std::unique_ptr<BEZIER_PATH>(path);
}

int CubicCount(const BEZIER_PATH& path) {
    int controls = 0;
    for (const PATH_NODE* node : path.nodes) controls += node->IsControl();
    return controls / 2;
}

TEST(FreehandFit, NoPointsGiveNothingAndOnePointItsStart) {
    STROKE none;
    // A deliberately non-null start value, never dereferenced, shows that the fitter itself clears
    // the output when there are no points.
    BEZIER_PATH* out = reinterpret_cast<BEZIER_PATH*>(&none);
    EXPECT_EQ(FitFreehandCurve(out, none.points, 20.0), nullptr);
    EXPECT_EQ(out, nullptr);
    STROKE one;
    one.Add(3, 4);
    auto path = Fit(one, 20.0);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->nodes.size(), 1u);
    EXPECT_EQ(path->nodes[0]->x, 3);
    EXPECT_EQ(path->nodes[0]->y, 4);
}

// The chord (30, 40) is 50 units long. A third of it is (10, 13.33) and two thirds are (20,
// 26.67), which is where the handles must lie.
TEST(FreehandFit, TwoPointsGiveOneCubicWithHandlesAThirdAlongTheChord) {
    STROKE stroke;
    stroke.Add(0, 0);
    stroke.Add(30, 40);
    auto path = Fit(stroke, 20.0);
    ASSERT_EQ(path->nodes.size(), 4u);
    EXPECT_NEAR(path->nodes[1]->x, 10, 1e-9);
    EXPECT_NEAR(path->nodes[1]->y, 40.0 / 3, 1e-9);
    EXPECT_NEAR(path->nodes[2]->x, 20, 1e-9);
    EXPECT_NEAR(path->nodes[2]->y, 80.0 / 3, 1e-9);
    EXPECT_EQ(path->nodes[3]->x, 30);
    EXPECT_EQ(path->nodes[3]->y, 40);
}

TEST(FreehandFit, PointsOnALineGiveControlPointsOnThatLine) {
    STROKE stroke;
    // The points satisfy y = x / 2 + 2: i = 4 gives (12, 8). Handles are held to the same equation
    // as anchors, so a fit that bulges off the line fails.
    for (int i = 0; i <= 20; ++i) stroke.Add(i * 3.0, i * 1.5 + 2.0);
    for (double error : {20.0, 0.5}) {
        SCOPED_TRACE(error);
        auto path = Fit(stroke, error);
        ASSERT_GE(path->nodes.size(), 4u);
        for (const PATH_NODE* node : path->nodes) EXPECT_NEAR(node->y, node->x * 0.5 + 2.0, 1e-6);
    }
}

TEST(FreehandFit, SharpCornerSplitsAndEveryPointStaysWithinTheError) {
    // A V whose legs (100 units) are long beside the square root of the
    // error (about 4.5 units).
    STROKE stroke;
    for (int i = 0; i <= 50; ++i) stroke.Add(i * 2.0, i * 2.0 * 1.0);
    // Starts at 1 because the first leg already ends in the corner (100, 100), and a repeated
    // point would have no direction.
    for (int i = 1; i <= 50; ++i) stroke.Add(100 + i * 2.0, 100 - i * 2.0);
    auto path = Fit(stroke, 20.0);
    EXPECT_GE(CubicCount(*path), 2);
    std::vector<POINT_2D> curve;
    path->FlattenInto(curve, 0.05, 1.0, false);
    double worst = 0;
    for (const PATH_NODE* p : stroke.points) {
        worst = std::fmax(worst, shapeops_test::DistanceToPolyline(p->Position(), curve));
    }
    // The error is a squared distance: 20 allows a point to lie about 4.47 units from the curve.
    EXPECT_LE(worst * worst, 20.0);
    // The corner itself is a node of the path.
    bool corner = false;
    for (const PATH_NODE* node : path->nodes) {
        corner |= !node->IsControl() && node->x == 100 && node->y == 100;
    }
    EXPECT_TRUE(corner);
}

// Twelve points have eleven gaps, so eleven cubics mean that no piece spans three points. Negative
// and NaN errors must end in the same full split, not in endless recursion.
TEST(FreehandFit, ErrorZeroSplitsDownToTwoPointPieces) {
    STROKE stroke;
    for (int i = 0; i < 12; ++i) stroke.Add(i * 5.0, 10 * std::sin(i * 0.7));
    for (double error : {0.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(error);
        auto path = Fit(stroke, error);
        EXPECT_EQ(CubicCount(*path), 11);
    }
}

TEST(FreehandFit, SmoothStrokeNeedsFewCubicsWithinTheError) {
    STROKE stroke;
    for (int i = 0; i <= 200; ++i) {
        const double a = i * M_PI / 200;
        stroke.Add(100 * std::cos(a), 100 * std::sin(a));
    }
    CQZ_CubicCurveFitter fitter;
    // With an error of 1.0 the plain and the squared distance limits coincide, so the check below
    // needs no square. Splitting down to point pairs would take 200 cubics here.
    std::unique_ptr<BEZIER_PATH> path(fitter.FitCubicBezierPath(stroke.points, 1.0));
    ASSERT_NE(path, nullptr);
    EXPECT_LE(CubicCount(*path), 8);
    std::vector<POINT_2D> curve;
    path->FlattenInto(curve, 0.05, 1.0, false);
    for (const PATH_NODE* p : stroke.points) {
        EXPECT_LE(shapeops_test::DistanceToPolyline(p->Position(), curve), 1.0);
    }
}

}  // namespace
