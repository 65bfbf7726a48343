/*
 * Checks the nearest-point search on cubic curves, first against an independent dense search and
 * then on inputs with known answers: points on the curve, ends, ties, a curve shrunk to one point
 * and NaN. The last test takes the search's polynomial helpers one at a time, from counting sign
 * changes to collecting roots.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "curve_oracles.h"
#include "geometry/math/nearest_point.h"

namespace {

double Dist(const POINT_2D& a, const POINT_2D& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(NearestPoint, AgreesWithDenseSearch) {
    // The fixed seed repeats the same cases on each run, so a reported case number can be
    // reproduced.
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> coord(-100, 100);
    for (int i = 0; i < 200; ++i) {
        const CUBIC_SEGMENT c{{coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              0};
        const POINT_2D p{coord(rng), coord(rng)};
        POINT_2D nearest;
        // Starts outside [0, 1], so a call that never writes t fails the range check.
        double t = -1;
        NearestPointOnCubic(c, p, nearest, &t);
        ASSERT_GE(t, 0.0);
        ASSERT_LE(t, 1.0);
        const POINT_2D atT = ReferencePoint(c, t);
        EXPECT_NEAR(nearest.x, atT.x, 1e-9);
        EXPECT_NEAR(nearest.y, atT.y, 1e-9);
        // Distances are compared rather than parameters, since two far apart places on a curve can
        // be equally near.
        EXPECT_NEAR(Dist(p, nearest), ReferenceNearestDistance(c, p), 1e-6) << "case " << i;
    }
}

TEST(NearestPoint, PointsOnTheCurveAndEnds) {
    const CUBIC_SEGMENT arch{{0, 0}, {0, 10}, {10, 10}, {10, 0}, 0};
    for (double s : {0.1, 0.33, 0.5, 0.9}) {
        const POINT_2D on = ReferencePoint(arch, s);
        POINT_2D nearest;
        double t;
        NearestPointOnCubic(arch, on, nearest, &t);
        // On this arch x = 30t^2 - 20t^3 rises all the way from t = 0 to 1, so no point is passed
        // twice and t must come back as s.
        EXPECT_NEAR(t, s, 1e-9);
        EXPECT_NEAR(Dist(nearest, on), 0, 1e-9);
    }

    // Behind the start along its tangent: the start itself.
    POINT_2D nearest;
    double t = -1;
    NearestPointOnCubic(arch, {0, -5}, nearest, &t);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(nearest.x, 0);
    EXPECT_EQ(nearest.y, 0);

    // Both ends equally near: the start wins the tie.
    NearestPointOnCubic(arch, {5, -100}, nearest, &t);
    EXPECT_EQ(t, 0.0);
    NearestPointOnCubic(arch, {10, -5}, nearest, &t);
    EXPECT_EQ(t, 1.0);
    NearestPointOnCubic(arch, {1, 1}, nearest, nullptr);  // t is optional

    const CUBIC_SEGMENT point{{3, 4}, {3, 4}, {3, 4}, {3, 4}, 0};
    NearestPointOnCubic(point, {0, 0}, nearest, &t);
    // Every t gives the same point here, so the tie again goes to the start.
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(nearest.x, 3);

    // Not a number anywhere: an answer, not a hang.
    const POINT_2D nan{std::nan(""), 0};
    NearestPointOnCubic(arch, nan, nearest, &t);
    EXPECT_EQ(t, 0.0);
}

TEST(NearestPoint, PolynomialHelpers) {
    const POINT_2D w[4] = {{0, 0}, {1.0 / 3, -1}, {2.0 / 3, 0}, {1, 1}};
    EXPECT_EQ(CountSignChanges(w, 3), 2);  // zero counts as positive: + - + +

    const POINT_2D line[3] = {{0, -1}, {0.5, 0}, {1, 1}};
    EXPECT_TRUE(IsFlatWithinTolerance(line, 2));
    EXPECT_DOUBLE_EQ(ChordAxisCrossing(line, 2), 0.5);
    const POINT_2D bent[3] = {{0, -1}, {0.5, 1}, {1, 1}};
    // The chord passes through y = 0 at x = 0.5, while the middle control point sits at y = 1.
    EXPECT_FALSE(IsFlatWithinTolerance(bent, 2));

    const POINT_2D cubic[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    POINT_2D left[4], right[4];
    // Halving the y values 0, 10, 10, 0 gives 5, 10, 5, then 7.5, 7.5, then 7.5. The split point
    // ends the left half and starts the right one.
    const POINT_2D mid = SubdivideBezier(cubic, 3, 0.5, left, right);
    EXPECT_EQ(mid.x, 5);
    EXPECT_EQ(mid.y, 7.5);
    EXPECT_EQ(left[0].x, 0);
    EXPECT_EQ(left[3].x, 5);
    EXPECT_EQ(right[0].y, 7.5);
    EXPECT_EQ(right[3].x, 10);

    // The distance polynomial of a point on the curve's apex vanishes there.
    POINT_2D* poly = MakeDistancePolynomial({5, 7.5}, cubic);
    // Even spacing in x makes the x of an axis crossing the curve parameter itself. The array of
    // six points belongs to the caller, who frees it with delete[].
    for (int k = 0; k <= 5; ++k) EXPECT_DOUBLE_EQ(poly[k].x, k / 5.0);
    double roots[5];
    const int n = CollectPolynomialRoots(poly, 5, roots, 0);
    delete[] poly;
    bool found = false;
    for (int i = 0; i < n; ++i) found |= std::fabs(roots[i] - 0.5) < 1e-9;
    EXPECT_TRUE(found);

    // A polynomial with many sign changes at the depth limit stops there.
    const POINT_2D zigzag[6] = {{0, 1}, {0.2, -1}, {0.4, 1}, {0.6, -1}, {0.8, 1}, {1, -1}};
    // Five sign changes would call for more splitting, but at depth 64 one root is reported, the
    // middle of the x range: (0 + 1) / 2.
    EXPECT_EQ(CollectPolynomialRoots(zigzag, 5, roots, 64), 1);
    EXPECT_DOUBLE_EQ(roots[0], 0.5);
}

}  // namespace
