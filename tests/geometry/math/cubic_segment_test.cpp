/*
 * Checks evaluation, length, splitting and bounds of cubics against dense sampling, against one
 * another and against values worked by hand. Random curves come from generators with fixed seeds,
 * so a failing curve comes up again on the next run. The segment's length field is state that
 * calls share: measuring a curve fills it in, so the tests copy or reset a segment where an
 * earlier length could hide a mistake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "curve_oracles.h"
#include "geometry/math/cubic_segment.h"

namespace {

// Sets length to -1.0, a value no real curve has, so a length written later can be told apart.
CUBIC_SEGMENT Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                    double y3) {
    return CUBIC_SEGMENT{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, -1.0};
}

// Symmetric about x = 5; at t = 0.5 its height is (3 * 10 + 3 * 10) / 8 = 7.5, below the handles
// at 10.
const CUBIC_SEGMENT kArch = Cubic(0, 0, 0, 10, 10, 10, 10, 0);

TEST(CubicSegment, EvaluationFormsAgree) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-100, 100);
    for (int i = 0; i < 50; ++i) {
        CUBIC_SEGMENT c = Cubic(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                                coord(rng), coord(rng), coord(rng));
        const double t = 0.375;  // exact in single precision
        POINT_2D a, b, point, derivative;
        EvaluateCubicAt(c, static_cast<float>(t), a);
        EvaluateCubicFromPoints(b, c.P0, c.P1, c.P2, c.P3, static_cast<float>(t));
        EvaluateCubicWithTangent(c, t, point, derivative, false);
        const POINT_2D ref = ReferencePoint(c, t);
        EXPECT_NEAR(a.x, ref.x, 1e-9);
        // The two single precision forms must agree to the last bit, while the reference only has
        // to be near.
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_NEAR(point.y, ref.y, 1e-9);
        // A central difference over 2e-6 in t stands in for the derivative, hence the wider
        // tolerance of 1e-4.
        const POINT_2D ahead = ReferencePoint(c, t + 1e-6), behind = ReferencePoint(c, t - 1e-6);
        EXPECT_NEAR(derivative.x, (ahead.x - behind.x) / 2e-6, 1e-4);

        POINT_2D reversed, reversedDerivative;
        // With the last argument true the curve is run from P3, so 1 - t = 0.625 reaches the same
        // point and the derivative changes sign.
        EvaluateCubicWithTangent(c, 1 - t, reversed, reversedDerivative, true);
        EXPECT_NEAR(reversed.x, point.x, 1e-9);
        EXPECT_NEAR(reversedDerivative.y, -derivative.y, 1e-9);
    }
    // Single precision t: 0.1 is evaluated at float(0.1).
    POINT_2D p;
    // Evenly spaced control points make x(t) = 3t, so the result shows directly which t was used.
    EvaluateCubicAt(Cubic(0, 0, 1, 0, 2, 0, 3, 0), 0.1f, p);
    EXPECT_EQ(p.x, 3.0 * static_cast<double>(0.1f));
}

TEST(CubicSegment, LengthMatchesDenseSampling) {
    CUBIC_SEGMENT straight = Cubic(0, 0, 1, 1, 2, 2, 3, 3);
    EXPECT_NEAR(ApproximateCubicLength(straight), std::sqrt(18.0), 1e-5);
    // The measured length is also kept in the segment, and measuring again gives the same value.
    EXPECT_EQ(straight.length, ApproximateCubicLength(straight));

    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-200, 200);
    for (int i = 0; i < 30; ++i) {
        CUBIC_SEGMENT c = Cubic(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                                coord(rng), coord(rng), coord(rng));
        const double reference = ReferenceLength(c);
        const double approx = ApproximateCubicLength(c);
        // The reference is itself a sum of chords, a little short of the true arc, so a small
        // relative allowance is needed.
        EXPECT_LE(approx, reference * (1 + 1e-6));  // chords never exceed the arc
        EXPECT_NEAR(approx, reference, reference * 0.01);
    }

    CUBIC_SEGMENT point = Cubic(5, 5, 5, 5, 5, 5, 5, 5);
    EXPECT_EQ(ApproximateCubicLength(point), 0.0);
}

// The bounds hold the sampled length for curves of every size and shape,
// and the settled step count, where there is one, is the sampled one.
TEST(CubicSegment, LengthBoundsHoldTheSampledLength) {
    std::mt19937 rng(209);
    std::uniform_real_distribution<double> unit(-1, 1);
    int settled = 0;
    for (int i = 0; i < 20000; ++i) {
        // Sizes run from 0.001 to 1000, and every other curve sits near 5000, where small shapes
        // lose digits to their large coordinates.
        const double size = std::pow(10.0, 3 * unit(rng));
        const double offset = i % 2 ? 0.0 : 5000.0;
        CUBIC_SEGMENT c{};
        POINT_2D* points[] = {&c.P0, &c.P1, &c.P2, &c.P3};
        for (POINT_2D* p : points) *p = {offset + size * unit(rng), offset + size * unit(rng)};
        if (i % 5 == 0) c.P1 = c.P0;  // a handle on its anchor
        if (i % 7 == 0) c.P3 = c.P0;  // a closed loop
        // Copied before the length is measured, so the step count below cannot draw on a stored
        // result.
        const CUBIC_SEGMENT original = c;
        double lower = 0, upper = 0;
        ASSERT_TRUE(SampledCubicLengthBounds(c, lower, upper));
        const double length = ApproximateCubicLength(c);
        ASSERT_LE(lower, length) << "curve " << i;
        ASSERT_GE(upper, length) << "curve " << i;
        for (const double step : {0.5, 1.0, 5.0, 30.0}) {
            // A negative count means the question was left open and is no error; otherwise it must
            // be the whole steps that fit, as a length of 12.3 with step 5 gives 2.
            const double count = SettledCubicStepCount(original, step);
            if (count < 0) continue;
            ++settled;
            ASSERT_EQ(count, std::floor(length / step)) << "curve " << i << ", step " << step;
        }
    }
    // Most curves are settled without sampling.
    EXPECT_GT(settled, 20000);
}

// The bounds refuse by returning false and the step count by returning -1.0, for a bad curve as
// well as for a step that is zero or not a number.
TEST(CubicSegment, LengthBoundsOfCurvesThatAreNotNumbers) {
    const double nan = std::nan("");
    double lower = 0, upper = 0;
    EXPECT_FALSE(SampledCubicLengthBounds(Cubic(0, 0, nan, 0, 1, 1, 2, 2), lower, upper));
    EXPECT_FALSE(SampledCubicLengthBounds(Cubic(0, 0, 1, 1, 2, 2, INFINITY, 2), lower, upper));
    // Beyond where single precision squares of chords overflow.
    EXPECT_FALSE(SampledCubicLengthBounds(Cubic(0, 0, 1e20, 0, 2e20, 0, 3e20, 0), lower, upper));
    EXPECT_EQ(SettledCubicStepCount(Cubic(0, 0, nan, 0, 1, 1, 2, 2), 1.0), -1.0);
    EXPECT_EQ(SettledCubicStepCount(kArch, 0.0), -1.0);
    EXPECT_EQ(SettledCubicStepCount(kArch, nan), -1.0);
}

TEST(CubicSegment, ParameterAtLength) {
    CUBIC_SEGMENT c = kArch;
    const double total = ApproximateCubicLength(c);
    double t = -1;
    ASSERT_TRUE(CubicParameterAtLength(c, 0.0, t, false));
    EXPECT_EQ(t, 0.0);

    // Half the length of a symmetric curve lands in the middle, from either end.
    ASSERT_TRUE(CubicParameterAtLength(c, total / 2, t, false));
    EXPECT_NEAR(t, 0.5, 1e-3);
    double fromStart, fromEnd;
    ASSERT_TRUE(CubicParameterAtLength(c, 3.7, fromStart, false));
    ASSERT_TRUE(CubicParameterAtLength(c, 3.7, fromEnd, true));
    // The parameter found from the end is counted from P3, not from P0. The arch is its own mirror
    // image, so both walks give the same number; on other curves they would differ.
    EXPECT_NEAR(fromStart, fromEnd, 1e-12);

    // The parameter found sits at the requested arc length.
    ASSERT_TRUE(CubicParameterAtLength(c, 9.0, t, false));
    CUBIC_SEGMENT first, second;
    SplitCubicBezierAt(c, first, second, t);
    // Splitting at t makes the first part the stretch that was walked, so its densely sampled
    // length can be held against the 9.0 asked for.
    EXPECT_NEAR(ReferenceLength(first), 9.0, 0.05);

    // Cleared so that the check on c.length below proves that the failing call filled it in.
    c.length = -1;
    double untouched = 42;
    // The full length already counts as not found: the parameter stays as it was, and only the
    // segment's length is written.
    EXPECT_FALSE(CubicParameterAtLength(c, total, untouched, false));
    EXPECT_EQ(untouched, 42);
    EXPECT_NEAR(c.length, total, 1e-4);  // double t here, single-precision t there
    EXPECT_FALSE(CubicParameterAtLength(c, total + 1, untouched, false));

    // A negative distance yields the start, not a parameter before it.
    for (CUBIC_SEGMENT bad :
         {Cubic(1, 1, 1, 1, 1, 1, 1, 1), kArch, Cubic(0.1, 0.7, 0.1, 0.7, 0.1, 0.7, 0.1, 0.7)}) {
        // Two of these curves are single points with no length to walk; 0.1 and 0.7 have no exact
        // binary form, so evaluating such a point may yield tiny false chords.
        ASSERT_TRUE(CubicParameterAtLength(bad, -1.0, t, false));
        EXPECT_EQ(t, 0.0);
    }
}

TEST(CubicSegment, SplitAtEndsAndMiddle) {
    CUBIC_SEGMENT first, second;
    // A split at 0 collapses the first part onto P0 and leaves the whole curve in the second; a
    // split at 1 does the reverse.
    SplitCubicBezierAt(kArch, first, second, 0.0);
    for (const POINT_2D& p : {first.P0, first.P1, first.P2, first.P3}) {
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_EQ(second.P1.y, 10);
    EXPECT_EQ(second.P3.x, 10);
    SplitCubicBezierAt(kArch, first, second, 1.0);
    EXPECT_EQ(first.P2.x, 10);
    EXPECT_EQ(second.P0.x, 10);
    EXPECT_EQ(second.P1.x, 10);

    SplitCubicBezierAt(kArch, first, second, 0.3);
    // Parameter s of the first part maps to 0.3 * s of the arch and of the second to 0.3 + 0.7 *
    // s, so s = 0.5 compares with 0.15 and 0.65.
    for (double s : {0.0, 0.25, 0.5, 1.0}) {
        const POINT_2D a = ReferencePoint(first, s);
        const POINT_2D b = ReferencePoint(kArch, 0.3 * s);
        EXPECT_NEAR(a.x, b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
        const POINT_2D c = ReferencePoint(second, s);
        const POINT_2D d = ReferencePoint(kArch, 0.3 + 0.7 * s);
        EXPECT_NEAR(c.y, d.y, 1e-12);
    }
}

TEST(CubicSegment, BoundsMatchDenseSampling) {
    BOX_2D box;
    GetCubicBounds(kArch, box);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.x1, 10);
    // The box must follow the curve, whose top is 7.5, and not the handles at 10.
    EXPECT_DOUBLE_EQ(box.y1, 7.5);
    EXPECT_EQ(box.y0, 0);

    // Far beyond the old fixed starting values, the box is still the curve's.
    GetCubicBounds(Cubic(2e7, 3e7, 2e7 + 10, 3e7 + 30, 2e7 + 20, 3e7 - 30, 2e7 + 30, 3e7), box);
    EXPECT_EQ(box.x0, 2e7);
    EXPECT_EQ(box.x1, 2e7 + 30);
    GetCubicBounds(Cubic(-2e7, -2e7, -2e7, -2e7, -2e7, -2e7, -2e7 - 1, -2e7), box);
    EXPECT_EQ(box.x1, -2e7);

    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-500, 500);
    for (int i = 0; i < 100; ++i) {
        CUBIC_SEGMENT c = Cubic(coord(rng), coord(rng), coord(rng), coord(rng), coord(rng),
                                coord(rng), coord(rng), coord(rng));
        GetCubicBounds(c, box);
        const BOX_2D ref = ReferenceBounds(c);
        // Sampling can only under-reach the true extremes.
        EXPECT_LE(box.x0, ref.x0 + 1e-9);
        EXPECT_GE(box.x1, ref.x1 - 1e-9);
        // Near an extreme the curve is almost flat, so samples 1/20000 apart miss it by far less
        // than this tolerance.
        EXPECT_NEAR(box.x0, ref.x0, 1e-3);
        EXPECT_NEAR(box.y0, ref.y0, 1e-3);
        EXPECT_NEAR(box.x1, ref.x1, 1e-3);
        EXPECT_NEAR(box.y1, ref.y1, 1e-3);
    }
}

TEST(CubicSegment, BezierOfLowerDegree) {
    const POINT_2D pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    POINT_2D p;
    // Degree 0 yields the first point whatever t is; degree n reads the first n + 1 points.
    EvaluateBezierOfDegree(p, 0, pts, 0.7);
    EXPECT_EQ(p.x, 0);
    EvaluateBezierOfDegree(p, 1, pts, 0.25);
    EXPECT_EQ(p.x, 2.5);
    // Weights 0.25, 0.5, 0.25 on the first three points give x = 5 + 2.5 = 7.5 and y = 2.5.
    EvaluateBezierOfDegree(p, 2, pts, 0.5);
    EXPECT_EQ(p.x, 7.5);
    EXPECT_EQ(p.y, 2.5);
    EvaluateBezierOfDegree(p, 3, pts, 0.5);
    const CUBIC_SEGMENT c{pts[0], pts[1], pts[2], pts[3], 0};
    EXPECT_NEAR(p.x, ReferencePoint(c, 0.5).x, 1e-12);
    for (int bad : {-1, 4}) {
        // Set to a nonzero point first, so the zeros show that a degree outside 0 to 3 writes the
        // origin instead of leaving the output alone.
        p = POINT_2D{5, 5};
        EvaluateBezierOfDegree(p, bad, pts, 0.5);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

}  // namespace
