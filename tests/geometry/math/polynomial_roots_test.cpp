/*
 * Checks the quadratic and cubic root solvers and, built on the same mathematics, the crossing of
 * a cubic curve with a line segment. The solvers are tested on equations with known roots. The
 * crossings are compared with a slow search by sampling and bisection on random curves, then
 * checked on one straight curve and one arch whose crossings can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "curve_oracles.h"
#include "geometry/math/polynomial_roots.h"

namespace {

TEST(PolynomialRoots, QuadraticInUnitInterval) {
    struct Case {
        double a, b, c;
        std::vector<double> roots;
    };
    // Coefficients run from the highest power down, a t^2 + b t + c, the reverse of the order
    // SolveCubic takes. For {2, -3, 1} the discriminant is 9 - 8 = 1, giving (3 + 1) / 4 = 1 and
    // (3 - 1) / 4 = 0.5, in that order.
    const Case cases[] = {
        {1, -1, 0.25, {0.5}},                // double root reported once
        {0, 2, -1, {0.5}},                   // linear
        {0, 0, 1, {}},                       // no equation at all
        {1, 0, 1, {}},                       // negative discriminant
        {1, -1, 0, {1.0, 0.0}},              // both ends accepted, larger root first
        {1, -1.5000001, 0.50000005, {0.5}},  // the other root, 1.0000001, lies outside
        {2, -3, 1, {1.0, 0.5}},
        {1, -5, 6, {}},  // roots 2 and 3, outside
    };
    for (const Case& c : cases) {
        std::vector<double> roots{-9};  // appended to, not cleared
        const int n = SolveQuadraticInUnitInterval(c.a, c.b, c.c, roots);
        // The count must match before the loop below may index both lists.
        ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c;
        ASSERT_EQ(roots.size(), c.roots.size() + 1);
        EXPECT_EQ(roots[0], -9);
        for (size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(roots[i + 1], c.roots[i], 1e-12);
        }
    }
}

TEST(PolynomialRoots, TrimAndCubic) {
    std::vector<double> c{1, 2, 1e-9, -1e-8};
    TrimPolynomial(c);
    // Only the near-zero coefficients at the high end go, judged by magnitude, so -1e-8 is dropped
    // as well.
    EXPECT_EQ(c, (std::vector<double>{1, 2}));
    std::vector<double> tiny{1e-9};
    TrimPolynomial(tiny);
    EXPECT_TRUE(tiny.empty());

    std::vector<double> roots{7};
    // Constant term first: t^3 - 6t^2 + 11t - 6 = (t - 1)(t - 2)(t - 3). Unlike the quadratic
    // solver this one replaces the list, so the 7 is gone. The roots come as largest, smallest,
    // middle, not sorted.
    ASSERT_EQ(SolveCubic({-6, 11, -6, 1}, roots), 3);
    EXPECT_NEAR(roots[0], 3, 1e-9);
    EXPECT_NEAR(roots[1], 1, 1e-9);
    EXPECT_NEAR(roots[2], 2, 1e-9);

    for (const std::vector<double>& bad :
         {std::vector<double>{1, 2, 3}, std::vector<double>{1, 2, 3, 4, 5},
          std::vector<double>{1, 2, 3, 0}}) {
        roots = {7};
        // Anything but four coefficients with a non-zero leading one is refused, and the list is
        // still emptied.
        EXPECT_EQ(SolveCubic(bad, roots), 0);
        EXPECT_TRUE(roots.empty());
    }

    // One real root: t^3 + t - 2 = (t - 1)(t^2 + t + 2).
    ASSERT_EQ(SolveCubic({-2, 1, 0, 1}, roots), 1);
    EXPECT_NEAR(roots[0], 1, 1e-9);
    // Double root: (t - 1)^2 (t + 2) = t^3 - 3t + 2.
    ASSERT_EQ(SolveCubic({2, -3, 0, 1}, roots), 2);
    // The tolerance is wider because a double root is sensitive: a rounding error e in the
    // coefficients can move it by about the square root of e.
    EXPECT_NEAR(roots[0], -2, 1e-6);
    EXPECT_NEAR(roots[1], 1, 1e-6);
}

// Brute force: sample the signed line function along the curve, bisect every
// sign change, keep those whose point lies within the segment's box.
std::vector<double> BruteForceCrossings(const CUBIC_SEGMENT& c, const POINT_2D& p,
                                        const POINT_2D& q) {
    // Zero on the whole line through p and q, with opposite signs on its two sides. For p = (5, 0)
    // and q = (5, 10) it is 50 - 10x, which vanishes at x = 5.
    auto f = [&](double t) {
        const POINT_2D b = ReferencePoint(c, t);
        return (p.y - q.y) * b.x + (q.x - p.x) * b.y + (p.x * q.y - q.x * p.y);
    };
    std::vector<double> out;
    const int samples = 20000;
    for (int i = 0; i < samples; ++i) {
        double lo = static_cast<double>(i) / samples, hi = static_cast<double>(i + 1) / samples;
        if ((f(lo) < 0) == (f(hi) < 0)) continue;
        // Each pass keeps the half where the sign changes. Eighty halvings of a 1/20000 step go
        // past the precision of a double.
        for (int k = 0; k < 80; ++k) {
            const double mid = (lo + hi) / 2;
            if ((f(lo) < 0) == (f(mid) < 0))
                lo = mid;
            else
                hi = mid;
        }
        const double t = (lo + hi) / 2;
        const POINT_2D b = ReferencePoint(c, t);
        // The point is already on the line, so lying in the box means lying between p and q. The
        // small margin matters for upright or level segments, whose box has no width or height.
        if (b.x >= std::min(p.x, q.x) - 1e-9 && b.x <= std::max(p.x, q.x) + 1e-9 &&
            b.y >= std::min(p.y, q.y) - 1e-9 && b.y <= std::max(p.y, q.y) + 1e-9) {
            out.push_back(t);
        }
    }
    // The parameters are in ascending order because the samples are scanned from 0 to 1. The
    // caller relies on this.
    return out;
}

TEST(PolynomialRoots, CurveSegmentIntersectionAgainstBruteForce) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> coord(-100, 100);
    int compared = 0;
    for (int i = 0; i < 300; ++i) {
        const CUBIC_SEGMENT c{{coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              {coord(rng), coord(rng)},
                              0};
        const POINT_2D p{coord(rng), coord(rng)};
        const POINT_2D q{coord(rng), coord(rng)};
        std::vector<POINT_2D> points;
        std::vector<double> params;
        const int n = IntersectCubicWithSegment(c.P0, c.P1, c.P2, c.P3, p, q, points, params);
        std::vector<double> expected = BruteForceCrossings(c, p, q);
        // Crossings within a hair of the segment's ends may fall either way.
        bool nearEnd = false;
        for (double t : expected) {
            const POINT_2D b = ReferencePoint(c, t);
            nearEnd |=
                std::hypot(b.x - p.x, b.y - p.y) < 1e-6 || std::hypot(b.x - q.x, b.y - q.y) < 1e-6;
        }
        if (nearEnd) continue;
        ++compared;
        ASSERT_EQ(n, static_cast<int>(expected.size())) << "case " << i;
        ASSERT_EQ(params.size(), points.size());
        // A sorted copy is matched with the brute-force list. The original order is kept because
        // params[k] belongs to points[k], which the last loop checks.
        std::vector<double> found = params;
        std::sort(found.begin(), found.end());
        for (size_t k = 0; k < found.size(); ++k) {
            EXPECT_NEAR(found[k], expected[k], 1e-6);
        }
        for (size_t k = 0; k < points.size(); ++k) {
            const POINT_2D b = ReferencePoint(c, params[k]);
            EXPECT_NEAR(points[k].x, b.x, 1e-9);
        }
    }
    // Guards against the skip above quietly leaving too few cases compared.
    EXPECT_GT(compared, 250);
}

TEST(PolynomialRoots, IntersectionEdgeCases) {
    // Both lists start with a stale entry to show that the call clears them even when it finds
    // nothing.
    std::vector<POINT_2D> points{{1, 1}};
    std::vector<double> params{0.5};
    const CUBIC_SEGMENT line{{0, 0}, {1, 0}, {2, 0}, {3, 0}, 0};
    // Along a straight curve: no crossing; output lists are cleared.
    EXPECT_EQ(IntersectCubicWithSegment(line.P0, line.P1, line.P2, line.P3, {-1, 0}, {4, 0}, points,
                                        params),
              0);
    EXPECT_TRUE(points.empty());
    EXPECT_TRUE(params.empty());
    // Zero-length segment.
    const CUBIC_SEGMENT arch{{0, 0}, {0, 10}, {10, 10}, {10, 0}, 0};
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {5, 7.5}, {5, 7.5},
                                        points, params),
              0);
    // Vertical segment through the apex; a shorter one misses it.
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {5, 0}, {5, 10}, points,
                                        params),
              1);
    // The line is x = 5, and 30t^2 - 20t^3 = 5 at t = 0.5, where y = 7.5. The next segment ends at
    // y = 7, just short of it.
    EXPECT_NEAR(params[0], 0.5, 1e-12);
    EXPECT_NEAR(points[0].y, 7.5, 1e-12);
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {5, 0}, {5, 7}, points,
                                        params),
              0);
    // Horizontal segment: two crossings, one when the segment covers only one.
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {-1, 5}, {11, 5},
                                        points, params),
              2);
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {-1, 5}, {5, 5}, points,
                                        params),
              1);
    // The arch's height is 30t(1 - t), with no cubic term, so a level segment leads to a
    // quadratic. Height 5 is reached at t = 0.211 and 0.789, where x is about 1.15 and 8.85; a
    // segment ending at x = 5 covers only the first.
    EXPECT_LT(points[0].x, 5);
    // End points of the curve count (t = 0 and t = 1).
    EXPECT_EQ(IntersectCubicWithSegment(arch.P0, arch.P1, arch.P2, arch.P3, {-1, 0}, {11, 0},
                                        points, params),
              2);
}

}  // namespace
