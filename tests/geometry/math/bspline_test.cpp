/*
 * Exercises the B-spline routines on small planar curves: creation, copying, knot search,
 * evaluation, knot insertion, splitting, resizing and conversion to Bezier segments. Curves are
 * built from literal knots and control points, run through an operation, then compared with
 * hand-worked numbers or with a second way of computing the same point. Zero means success and
 * each refusal has its own negative code, which the tests pin. Splines and evaluations hold arrays
 * that the test has to release after a successful call.
 */
#include "geometry/math/bspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

// A 2D spline of the given degree from knots and control points.
BSPLINE MakeSpline(size_t deg, std::initializer_list<float> knots,
                   std::initializer_list<float> ctrl) {
    // The knot list must hold control points + deg + 1 values: 8 coordinates make 4 points, so
    // degree 3 takes 8 knots. The caller releases the returned spline.
    BSPLINE s;
    EXPECT_EQ(CreateBSpline(deg, 2, ctrl.size() / 2, &s), 0);
    EXPECT_EQ(s.nKnots, knots.size());
    size_t i = 0;
    for (float k : knots) s.knots[i++] = k;
    i = 0;
    for (float c : ctrl) s.ctrl[i++] = c;
    return s;
}

std::vector<float> Eval(const BSPLINE& s, float u) {
    BSPLINE_EVALUATION e;
    EXPECT_EQ(EvaluateBSpline(&s, u, &e), 0) << "u=" << u;
    // The point is copied out before the release, since e.result belongs to the evaluation.
    std::vector<float> p(e.result, e.result + e.dim);
    ReleaseBSplineEvaluation(&e);
    return p;
}

// de Casteljau on one Bezier segment of the converted spline.
std::vector<float> BezierPoint(const BSPLINE& s, size_t segment, float t) {
    // Segments do not overlap in the array, as the shared end point is stored twice. For a cubic,
    // segment 1 starts at point 4, which is float 8.
    std::vector<float> pts(s.ctrl + segment * s.order * 2, s.ctrl + (segment + 1) * s.order * 2);
    // Each pass leaves one point fewer, so a cubic needs three. Working in place is fine because
    // point i + 1 is read before the pass overwrites it.
    for (size_t r = 1; r < s.order; ++r)
        for (size_t i = 0; i + r < s.order; ++i)
            for (int c = 0; c < 2; ++c)
                pts[i * 2 + c] = (1 - t) * pts[i * 2 + c] + t * pts[(i + 1) * 2 + c];
    return {pts[0], pts[1]};
}

}  // namespace

TEST(BSpline, CreateChecksArgumentsAndErrorTexts) {
    struct Case {
        size_t deg, dim, nCtrl;
        int code;
        const char* text;
    };
    // Degree 3 needs at least 4 control points: 3 are refused and 4 give order 4 with 4 + 4 = 8
    // knots.
    for (const Case& c :
         {Case{3, 0, 5, -3, "dim == 0"}, Case{3, 2, 3, -4, "deg >= number of control points"},
          Case{3, 2, 4, 0, nullptr}}) {
        BSPLINE s;
        EXPECT_EQ(CreateBSpline(c.deg, c.dim, c.nCtrl, &s), c.code);
        if (c.code < 0) {
            EXPECT_STREQ(GetBSplineErrorText(c.code), c.text);
            EXPECT_EQ(s.ctrl, nullptr);
            EXPECT_EQ(s.nKnots, 0u);
        } else {
            EXPECT_EQ(s.order, 4u);
            EXPECT_EQ(s.nKnots, 8u);
            ReleaseBSpline(&s);
        }
    }
    // Codes without a text of their own, here -8 and the positive 1, share one fallback, compared
    // letter for letter.
    EXPECT_STREQ(GetBSplineErrorText(-8), "unkown error");
    EXPECT_STREQ(GetBSplineErrorText(1), "unkown error");
    EXPECT_STREQ(GetBSplineErrorText(-7), "input == output");

    // Counts that would overflow the allocation size are refused.
    BSPLINE s;
    // Dimension and degree are acceptable here, so the size alone can cause the refusal: SIZE_MAX
    // / 2 times 8 coordinates does not fit in size_t.
    EXPECT_EQ(CreateBSpline(3, SIZE_MAX / 2, 8, &s), -1);
    EXPECT_EQ(s.ctrl, nullptr);
}

TEST(BSpline, CopyOntoItselfIsRefused) {
    BSPLINE a = MakeSpline(1, {0, 0, 1, 1}, {0, 0, 1, 1});
    EXPECT_EQ(CopyBSpline(&a, &a), -7);
    BSPLINE b;
    ASSERT_EQ(CopyBSpline(&a, &b), 0);
    EXPECT_EQ(b.ctrl[2], 1.0f);
    // The copy has its own control array, which is why both splines are released.
    EXPECT_NE(b.ctrl, a.ctrl);
    ReleaseBSpline(&a);
    ReleaseBSpline(&b);
}

TEST(BSpline, KnotSpanErrors) {
    BSPLINE s = MakeSpline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 2, 3, 2, 4, 0});
    size_t k = 0, m = 0;
    EXPECT_EQ(FindKnotSpan(&s, -0.5f, &k, &m), -5);
    m = 0;
    EXPECT_EQ(FindKnotSpan(&s, 1.5f, &k, &m), -5);
    m = 0;
    // k is the index of the last knot not above u and m counts the knots equal to u. For 0.25 that
    // is the fourth zero, index 3, with no match; for 1.0 it is index 7 with four matches.
    ASSERT_EQ(FindKnotSpan(&s, 0.25f, &k, &m), 0);
    EXPECT_EQ(k, 3u);
    EXPECT_EQ(m, 0u);
    m = 0;
    ASSERT_EQ(FindKnotSpan(&s, 1.0f, &k, &m), 0);
    EXPECT_EQ(k, 7u);
    EXPECT_EQ(m, 4u);
    BSPLINE_EVALUATION e;
    EXPECT_EQ(EvaluateBSpline(&s, -1.0f, &e), -5);
    EXPECT_EQ(e.points, nullptr);
    ReleaseBSpline(&s);

    // A knot repeated more often than the order.
    BSPLINE t = MakeSpline(1, {0, 0.5f, 0.5f, 0.5f, 1}, {0, 0, 1, 1, 2, 0});
    m = 0;
    // Degree 1 means order 2, and 0.5 occurs three times.
    EXPECT_EQ(FindKnotSpan(&t, 0.5f, &k, &m), -6);
    ReleaseBSpline(&t);
}

TEST(BSpline, NearlyEqualKnots) {
    // Zero against any other value has a relative difference of 1, so an absolute limit has to
    // apply there; it lies between 5e-8 and 1e-6.
    EXPECT_TRUE(FloatsNearlyEqual(0.0f, 5e-8f));
    EXPECT_TRUE(FloatsNearlyEqual(1000.0f, 1000.005f));  // relative 5e-6
    EXPECT_FALSE(FloatsNearlyEqual(1.0f, 1.0001f));
    EXPECT_FALSE(FloatsNearlyEqual(0.0f, 1e-6f));
    // A knot within the tolerance counts as the knot itself.
    BSPLINE s = MakeSpline(3, {0, 0, 0, 0, 0.5f, 1, 1, 1, 1}, {0, 0, 1, 2, 2, 3, 3, 1, 4, 0});
    BSPLINE_EVALUATION e;
    ASSERT_EQ(EvaluateBSpline(&s, 0.5000001f, &e), 0);
    // The parameter snaps to the stored knot. That knot occurs once, so h = 3 - 1 = 2 rounds of
    // interpolation remain, and the triangle of points holds 3 + 2 + 1 = 6.
    EXPECT_EQ(e.u, 0.5f);
    EXPECT_EQ(e.s, 1u);
    EXPECT_EQ(e.h, 2u);
    EXPECT_EQ(e.nPoints, 6u);
    ReleaseBSplineEvaluation(&e);
    ReleaseBSpline(&s);
}

TEST(BSpline, ClampedSingleSegmentIsItsControlPolygon) {
    BSPLINE s = MakeSpline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 2, 3, 2, 4, 0});
    BSPLINE b;
    ASSERT_EQ(ConvertBSplineToBezierSegments(&s, &b), 0);
    ASSERT_EQ(b.nCtrl, 4u);
    // With both end knots at full multiplicity the spline is already one Bezier segment, so the
    // points must come through bit for bit.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(b.ctrl[i], s.ctrl[i]);
    // Ends of the domain evaluate to the end control points.
    EXPECT_EQ(Eval(s, 0.0f), (std::vector<float>{0, 0}));
    EXPECT_EQ(Eval(s, 1.0f), (std::vector<float>{4, 0}));
    auto mid = Eval(s, 0.5f);
    // At the middle the cubic weights are 1, 3, 3, 1 over 8, which gives the point (2, 1.5).
    EXPECT_FLOAT_EQ(mid[0], (0 + 3 * 1 + 3 * 3 + 4) / 8.0f);
    EXPECT_FLOAT_EQ(mid[1], (0 + 3 * 2 + 3 * 2 + 0) / 8.0f);
    ReleaseBSpline(&s);
    ReleaseBSpline(&b);
}

TEST(BSpline, ConversionKeepsTheCurve) {
    struct Case {
        size_t deg;
        std::vector<float> knots, ctrl;
        size_t segments;
    };
    // The segment count is the number of non-empty knot spans inside the domain. Uniform cubic
    // knots 0 to 7 have the domain 3 to 4, hence one; the doubled 0.5 in the third case adds no
    // span, leaving four.
    std::vector<Case> cases = {
        {3, {0, 0, 0, 0, 0.5f, 1, 1, 1, 1}, {0, 0, 1, 2, 2, 3, 3, 1, 4, 0}, 2},
        // Unclamped uniform: both ends are split off and trimmed.
        {3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 6, 0, 6, 6, 0, 6}, 1},
        {3,
         {0, 0, 0, 0, 0.2f, 0.5f, 0.5f, 0.9f, 1, 1, 1, 1},
         {0, 0, 1, 3, 2, 5, 4, 4, 5, 1, 7, 2, 8, 0, 9, 1},
         4},
        {2, {0, 0, 0, 1, 2, 3, 3, 3}, {0, 0, 1, 1, 2, 0, 3, 1, 4, 0}, 3},
    };
    for (const Case& c : cases) {
        BSPLINE s;
        ASSERT_EQ(CreateBSpline(c.deg, 2, c.ctrl.size() / 2, &s), 0);
        std::copy(c.knots.begin(), c.knots.end(), s.knots);
        std::copy(c.ctrl.begin(), c.ctrl.end(), s.ctrl);
        BSPLINE b;
        ASSERT_EQ(ConvertBSplineToBezierSegments(&s, &b), 0);
        ASSERT_EQ(b.nCtrl, c.segments * b.order);
        // Distinct knots of the result bound the segments.
        std::vector<float> bounds;
        // Exact comparison is intended: a repeated knot that differed in its last bit would add a
        // bound and fail the count below.
        for (size_t i = 0; i < b.nKnots; ++i)
            if (bounds.empty() || bounds.back() != b.knots[i]) bounds.push_back(b.knots[i]);
        ASSERT_EQ(bounds.size(), c.segments + 1);
        for (size_t seg = 0; seg < c.segments; ++seg) {
            if (seg > 0) {  // neighbours share their end point
                EXPECT_EQ(b.ctrl[(seg * b.order - 1) * 2], b.ctrl[seg * b.order * 2]);
                EXPECT_EQ(b.ctrl[(seg * b.order - 1) * 2 + 1], b.ctrl[seg * b.order * 2 + 1]);
            }
            for (float t : {0.0f, 0.25f, 0.5f, 0.8f}) {
                // Maps the segment's own 0 to 1 onto its knot interval: in the first case segment
                // 1 covers 0.5 to 1, so t = 0.25 becomes u = 0.625.
                float u = bounds[seg] + t * (bounds[seg + 1] - bounds[seg]);
                auto want = Eval(s, u);
                auto got = BezierPoint(b, seg, t);
                EXPECT_NEAR(got[0], want[0], 1e-4)
                    << "deg " << c.deg << " seg " << seg << " t " << t;
                EXPECT_NEAR(got[1], want[1], 1e-4);
            }
        }
        ReleaseBSpline(&s);
        ReleaseBSpline(&b);
    }
}

TEST(BSpline, UniformSegmentEndsLieInsideControlPolygon) {
    BSPLINE s = MakeSpline(3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 6, 0, 6, 6, 0, 6});
    ASSERT_EQ(ConvertBSplineToBezierSegments(&s, &s), 0);  // in place
    ASSERT_EQ(s.nCtrl, 4u);
    // Uniform cubic B-spline: the segment starts at (P0 + 4 P1 + P2) / 6.
    EXPECT_NEAR(s.ctrl[0], (0 + 24 + 6) / 6.0f, 1e-5);
    EXPECT_NEAR(s.ctrl[1], (0 + 0 + 6) / 6.0f, 1e-5);
    // The end mirrors the start formula one point further on: (P1 + 4 P2 + P3) / 6 = (5, 5).
    EXPECT_NEAR(s.ctrl[6], (6 + 24 + 0) / 6.0f, 1e-5);
    EXPECT_NEAR(s.ctrl[7], (0 + 24 + 6) / 6.0f, 1e-5);
    // Trimming leaves just the domain, with 3 and 4 as the end knots.
    EXPECT_EQ(s.knots[0], 3.0f);
    EXPECT_EQ(s.knots[7], 4.0f);
    ReleaseBSpline(&s);
}

TEST(BSpline, InsertAndResize) {
    BSPLINE s = MakeSpline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 2, 3, 2, 4, 0});
    BSPLINE_EVALUATION e;
    // InsertKnots takes this evaluation as input, so it stays alive until both insertions below
    // are done.
    ASSERT_EQ(EvaluateBSpline(&s, 0.3f, &e), 0);
    BSPLINE t;
    EXPECT_EQ(InsertKnots(&s, &e, 5, &t), -6);  // 0 + 5 > order
    EXPECT_EQ(t.ctrl, nullptr);
    ASSERT_EQ(InsertKnots(&s, &e, 2, &t), 0);
    EXPECT_EQ(t.nCtrl, 6u);
    EXPECT_EQ(t.knots[4], 0.3f);
    EXPECT_EQ(t.knots[5], 0.3f);
    EXPECT_EQ(t.knots[6], 1.0f);
    // Inserting knots adds control points but must not move the curve, including at the new knot
    // itself.
    for (float u : {0.0f, 0.1f, 0.3f, 0.7f, 1.0f}) {
        auto a = Eval(s, u), b = Eval(t, u);
        EXPECT_NEAR(a[0], b[0], 1e-5);
        EXPECT_NEAR(a[1], b[1], 1e-5);
    }
    ReleaseBSplineEvaluation(&e);

    // Split in place: the knot gets full multiplicity, k its last occurrence.
    size_t k = 0;
    // 0.3 already occurs twice, so two more copies reach the order of 4: points grow from 6 to 8
    // and the copies occupy indices 4 to 7.
    ASSERT_EQ(SplitBSplineAt(&t, 0.3f, &t, &k), 0);
    EXPECT_EQ(k, 7u);
    EXPECT_EQ(t.nCtrl, 8u);
    EXPECT_EQ(SplitBSplineAt(&t, 2.0f, &t, &k), -5);
    EXPECT_EQ(k, 0u);
    EXPECT_EQ(t.nCtrl, 8u);

    // Resizing: front removal drops leading entries, front growth leaves a gap.
    BSPLINE r;
    // A negative count removes that many points and knots, and false selects the front. Two planar
    // points are four floats, so the old ctrl[4] comes first.
    ASSERT_EQ(ResizeBSpline(&t, -2, false, &r), 0);
    EXPECT_EQ(r.nCtrl, 6u);
    EXPECT_EQ(r.ctrl[0], t.ctrl[4]);
    EXPECT_EQ(r.knots[0], t.knots[2]);
    ReleaseBSpline(&r);
    ASSERT_EQ(ResizeBSpline(&t, 1, false, &r), 0);
    EXPECT_EQ(r.ctrl[2], t.ctrl[0]);
    EXPECT_EQ(r.knots[1], t.knots[0]);
    ReleaseBSpline(&r);
    // Removing 5 of 8 points would leave 3, too few for degree 3.
    EXPECT_EQ(ResizeBSpline(&t, -5, true, &r), -4);
    EXPECT_EQ(r.ctrl, nullptr);
    // PTRDIFF_MIN has no positive counterpart in its type, so a plain negation would overflow; it
    // must end in an error code instead.
    EXPECT_EQ(ResizeBSpline(&t, PTRDIFF_MIN, true, &t), -2);
    EXPECT_EQ(t.nCtrl, 8u);  // unchanged after a failure in place
    ReleaseBSpline(&t);
    ReleaseBSpline(&s);
}

TEST(BSpline, DecreasingKnotsAreRefused) {
    // The counts fit, 7 points and 11 knots, so the step from 0.8 down to 0.2 is what gets
    // refused. Creation cannot catch it because the knots are filled in afterwards.
    BSPLINE s = MakeSpline(3, {0, 0, 0, 0, 0.8f, 0.2f, 0.6f, 1, 1, 1, 1},
                           {0, 0, 1, 1, 2, 0, 3, 1, 4, 0, 5, 1, 6, 0});
    BSPLINE b;
    EXPECT_EQ(ConvertBSplineToBezierSegments(&s, &b), -5);
    ReleaseBSpline(&s);
}
