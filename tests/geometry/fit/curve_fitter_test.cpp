/*
 * Fits lists of points with straight lines and cubic curves and checks the count, kind, end points
 * and distance of the resulting segments. A segment holds its handles and its end but no start: it
 * begins where the one before it ended, the first at the first input point, and the measuring
 * helpers walk the list in that way. The fitter owns buffers that grow with the input, so it has
 * to be initialised before use and freed afterwards. Some tests call FitCurveWindow directly to
 * pin down how its error is compared with the tolerance.
 */
#include "geometry/fit/curve_fitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Ties the buffers to a scope, so they are also freed when an ASSERT leaves a test early.
struct Fitter {
    CURVE_FITTER fitter;
    Fitter() { InitCurveFitter(&fitter); }
    ~Fitter() { FreeCurveFitter(&fitter); }
};

// The success flag is not passed on; callers judge by the segments. Each call uses a new fitter,
// so no buffer state carries over from one test to another.
std::vector<CURVE_FIT_SEGMENT> Fit(const std::vector<POINT_2D>& points, double tolerance = 0.2) {
    Fitter f;
    std::vector<CURVE_FIT_SEGMENT> out;
    FitCurveSegments(&f.fitter, points, tolerance, out);
    return out;
}

// The cubic in Bernstein form: t = 0 gives a and t = 1 gives d, while b and c pull the curve
// without lying on it in general.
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
    // The list starts with an entry in it, to show that a refused call empties the output and does
    // not leave old segments behind.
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
        // Steps of 0.5 and 0.25 are exact in binary, so the end point can be compared without a
        // margin.
        points.push_back({i * 0.5, i * 0.25});
    }
    const auto out = Fit(points);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].isCubic);
    EXPECT_EQ(out[0].end.x, 150);
    EXPECT_EQ(out[0].end.y, 75);
}

TEST(CurveFitter, ThreePointsUseTheirChordsAsHandles) {
    // Each handle lies a third of the way along the chord from its end to the middle point: from
    // (0, 0) towards (3, 3) that is (1, 1), and from (6, 0) towards (3, 3) it is (5, 1).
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
    // The chord length is zero throughout, so a division by it would spoil the result. The number
    // of segments is left open.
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
    // A curve across the corner would round it off, so one segment has to end exactly at (100, 0).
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
        // The circle is closed, so the last point equals the first but for rounding, and the
        // outline has to be followed around without the equal ends being taken for a short chord.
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
    // The straight part has 3,001 points, more than the initial capacity of 2,000, so the buffers
    // have to grow while the window is being extended. What they already hold has to survive that.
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
    // The whole straight run comes out as one line up to the corner at x = 300.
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
    // The start, two handles and the end make four nodes, so node 1 is the first handle, at a
    // third of the chord.
    ASSERT_EQ(path->nodes.size(), 4u);
    EXPECT_EQ(path->nodes[1]->kind, NODE_CONTROL);
    EXPECT_DOUBLE_EQ(path->nodes[1]->x, 1);
    EXPECT_EQ(path->nodes[3]->x, 6);
    EXPECT_EQ(nodes[1]->x, 3);  // the input is not changed
    // The path is a new object owned by the caller, separate from the input nodes, which are
    // deleted on their own below.
    delete path;

    std::vector<PATH_NODE*> one{nodes[0]};
    // One node is too few for a segment, and the answer is null instead of an empty path.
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
    // Each list ends in a finite point, because NaN compares unequal even to itself and the last
    // check would then fail. Finishing at all is part of the test, since comparisons with NaN are
    // false and a walk that waits for one to succeed would not advance.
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

namespace {

// A window along the x axis whose interior points sit 0.06 above and below
// it in turn: no cubic follows them, so every interior point keeps a
// distance of about 0.06 from any fit.
struct ZigzagWindow {
    // Builds the arrays that FitCurveWindow takes: coordinates, the length travelled along the
    // points up to each one, and an array for the parameters with one entry for each point. The
    // two end points stay on the axis; between them a step goes from -0.06 to 0.06 or back and
    // adds hypot(1, 0.12), about 1.007, to the length.
    explicit ZigzagWindow(int m) {
        for (int k = 0; k < m; ++k) {
            xs.push_back(k);
            ys.push_back(k == 0 || k == m - 1 ? 0.0 : (k % 2 == 0 ? 0.06 : -0.06));
            chord.push_back(k == 0 ? 0.0
                                   : chord.back() + std::hypot(1.0, ys[k] - ys[k - 1]));
        }
        parameters.resize(xs.size());
    }
    // The window function wants the squared tolerance, so the squaring is done here and the tests
    // can name the plain one.
    bool Fits(double tolerance) {
        FITTED_CUBIC cubic{};
        return FitCurveWindow(xs.data(), ys.data(), chord.data(), static_cast<int32_t>(xs.size()),
                              tolerance * tolerance, parameters.data(), cubic);
    }
    std::vector<double> xs, ys, chord, parameters;
};

// Above 20 points the error is the plain sum of squared distances (about
// 28 x 0.0036 = 0.1 for 30 points), held against the squared tolerance.
TEST(CurveFitterWindow, PlainErrorIsHeldAgainstTheSquaredTolerance) {
    ZigzagWindow window(30);
    EXPECT_FALSE(window.Fits(0.2));   // 0.1 > 0.04 (though below 0.2)
    EXPECT_FALSE(window.Fits(0.3));   // 0.1 > 0.09
    EXPECT_TRUE(window.Fits(0.35));   // 0.1 < 0.1225
}

// Up to 20 points the error is the chord-weighted mean (about 0.0024 here);
// from 21 points on it is the sum (about 0.068).
TEST(CurveFitterWindow, TwentyPointsUseTheWeightedMeanAndTwentyOneTheSum) {
    ZigzagWindow twenty(20);
    // Of the 21 points 19 are interior, and 19 times 0.0036 is about 0.068. That is above 0.04,
    // the square of 0.2, and below 0.0729, the square of 0.27.
    ZigzagWindow twentyOne(21);
    EXPECT_TRUE(twenty.Fits(0.2));
    EXPECT_FALSE(twentyOne.Fits(0.2));
    EXPECT_TRUE(twentyOne.Fits(0.27));  // 0.068 < 0.0729
}

// A window whose inner control points come out within 0.01 of the chord
// gives a line, one farther gives a cubic.
TEST(CurveFitter, HandlesWithinAHundredthOfTheChordGiveALine) {
    struct Case {
        double bulge;
        bool cubic;
    };
    for (const Case c : {Case{0.0070, false}, Case{0.0082, true}}) {
        SCOPED_TRACE(c.bulge);
        // A flat parabola through 40 points: it is a cubic whose handles lie
        // 4/3 of the bulge from the chord (0.0093 and 0.0109).
        std::vector<POINT_2D> points;
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            // The height peaks at the bulge for t = 0.5. As a cubic, 4bt(1-t) equals 3ht(1-t), so
            // the handles have the height h = 4b/3: 0.0070 gives 0.0093 and 0.0082 gives 0.0109,
            // on either side of 0.01. Both bulges are far below the tolerance, so it is the
            // handles that decide between line and cubic.
            points.push_back({t * 20, 4 * c.bulge * t * (1 - t)});
        }
        const auto out = Fit(points);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].isCubic, c.cubic);
    }
}

// The fitted outline sampled into 4,000 chords a cubic, each piece with its
// box, for the distance of a point to it.
struct SampledFit {
    SampledFit(const POINT_2D& first, const std::vector<CURVE_FIT_SEGMENT>& segments) {
        POINT_2D start = first;
        for (const CURVE_FIT_SEGMENT& s : segments) {
            Piece piece;
            // One chord is already exact for a straight segment.
            const int samples = s.isCubic ? 4000 : 1;
            piece.points.push_back(start);
            for (int i = 1; i <= samples; ++i) {
                const double t = static_cast<double>(i) / samples;
                piece.points.push_back(s.isCubic ? CubicPoint(start, s.handle1, s.handle2, s.end, t)
                                                 : s.end);
            }
            piece.x0 = piece.x1 = start.x;
            piece.y0 = piece.y1 = start.y;
            for (const POINT_2D& q : piece.points) {
                piece.x0 = std::min(piece.x0, q.x);
                piece.x1 = std::max(piece.x1, q.x);
                piece.y0 = std::min(piece.y0, q.y);
                piece.y1 = std::max(piece.y1, q.y);
            }
            pieces.push_back(std::move(piece));
            start = s.end;
        }
    }
    // Pieces farther than `reach` in x or y are skipped.
    double DistanceTo(const POINT_2D& p, double reach) const {
        double best = 1e300;
        for (const Piece& piece : pieces) {
            if (p.x < piece.x0 - reach || p.x > piece.x1 + reach || p.y < piece.y0 - reach ||
                p.y > piece.y1 + reach) {
                continue;
            }
            for (size_t i = 1; i < piece.points.size(); ++i) {
                const POINT_2D a = piece.points[i - 1], b = piece.points[i];
                const double dx = b.x - a.x, dy = b.y - a.y;
                const double length2 = dx * dx + dy * dy;
                // Projects the point onto the chord and clamps the foot to its ends. A chord of
                // length zero, as repeated points give, takes u = 0 and is measured to its start,
                // which avoids dividing zero by zero.
                double u = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
                u = std::clamp(u, 0.0, 1.0);
                best = std::min(best, std::hypot(p.x - a.x - u * dx, p.y - a.y - u * dy));
            }
        }
        return best;
    }
    struct Piece {
        double x0, y0, x1, y1;
        std::vector<POINT_2D> points;
    };
    std::vector<Piece> pieces;
};

// Densely sampled curves (as the path smoothing flattens them) come back
// within the tolerance of every sample.
TEST(CurveFitter, EveryDenseSampleLiesWithinTheTolerance) {
    const double pi = std::acos(-1.0);
    struct Case {
        const char* name;
        std::vector<POINT_2D> points;
    };
    std::vector<Case> cases(3);
    cases[0].name = "sine wave";
    for (int i = 0; i <= 4000; ++i) {
        const double x = i * 0.05;
        cases[0].points.push_back({x, 30 * std::sin(x / 15)});
    }
    cases[1].name = "spiral";
    for (int i = 0; i <= 6000; ++i) {
        // The angle runs to 24 radians, nearly four turns, while the radius grows from 5 to 101,
        // so one fit meets both tight and wide bends.
        const double a = i * 0.004;
        cases[1].points.push_back({(5 + 4 * a) * std::cos(a), (5 + 4 * a) * std::sin(a)});
    }
    cases[2].name = "rounded square";
    // One side and the corner after it are built for the unrotated square and turned by a quarter
    // turn each time. Both inner loops stop one step short of their end, because the next loop
    // starts at that point and it would otherwise appear twice. The result has 4 times 900, or
    // 3,600 points.
    for (int side = 0; side < 4; ++side) {
        const double a = side * pi / 2;
        for (int i = 0; i < 600; ++i) {
            const double along = -30 + i * 0.1;
            const double x = 40, y = along;
            cases[2].points.push_back({x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)});
        }
        // The corner: a quarter circle of radius 10 about the rotated (30, 30).
        const double cx = 30 * std::cos(a) - 30 * std::sin(a);
        const double cy = 30 * std::sin(a) + 30 * std::cos(a);
        for (int i = 0; i < 300; ++i) {
            const double b = a + pi / 2 * i / 300.0;
            cases[2].points.push_back({cx + 10 * std::cos(b), cy + 10 * std::sin(b)});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = Fit(c.points);
        // The fit has to use fewer than one segment for 40 samples, for instance under 90 for the
        // 3,600 points of the square.
        EXPECT_LT(out.size(), c.points.size() / 40);
        const SampledFit fit(c.points.front(), out);
        double worst = 0;
        // A reach of 1.0 is well above the limit of 0.2, so skipping distant pieces cannot hide a
        // point that lies too far away.
        for (const POINT_2D& p : c.points) worst = std::max(worst, fit.DistanceTo(p, 1.0));
        EXPECT_LE(worst, 0.2 + 1e-3);
    }
}

}  // namespace
