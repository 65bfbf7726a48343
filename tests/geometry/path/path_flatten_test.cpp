/*
 * Checks how paths become points and how points and other paths are tested against them. The
 * flattening tests pin down the step, the scale, the returned length and the choice between
 * splitting lines and keeping only their ends, first through FlattenInto and then through the
 * calls that build or replace a path. The hit tests cover crossing, enclosing, containment and the
 * nearest segment, with coordinates picked so that the expected distances can be worked out by
 * hand. Several calls also write to the paths they are given, such as the role of an enclosed
 * path, so the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/math/cubic_segment.h"
#include "geometry/path/path_test_support.h"

namespace {

using P = std::pair<double, double>;

// The first corner is repeated as a fifth node and closed is set by hand, so the closing side is a
// real segment of the chain.
PathPtr Square(double x0, double y0, double side) {
    PathPtr path = PolylinePath(
        {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}, {x0, y0}});
    path->closed = 1;
    return path;
}

PathPtr Circle(double cx, double cy, double r) {
    PathPtr path = std::make_unique<BEZIER_PATH>();
    path->AddCircle(BOX_2D{cx - r, cy - r, cx + r, cy + r});
    path->closed = 1;
    return path;
}

TEST(PathFlatten, SquareCornersAndSubdivision) {
    PathPtr square = Square(0, 0, 100);
    std::vector<POINT_2D> out;
    // The result is the length, here the perimeter. With the last argument false the step of 30
    // does not split the straight sides.
    EXPECT_EQ(square->FlattenInto(out, 30, 1, false), 400);
    EXPECT_EQ(CurrentPoints(out), (std::vector<P>{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    out.clear();

    PathPtr side = PolylinePath({{0, 0}, {100, 0}});
    side->FlattenInto(out, 30, 2, true);
    // The step is measured before scaling: samples at 30, 60 and 90 of the 100 long side come out
    // doubled, followed by the end at 200.
    EXPECT_EQ(CurrentPoints(out), (std::vector<P>{{0, 0}, {60, 0}, {120, 0}, {180, 0}, {200, 0}}));
    out.clear();

    // A short side adds nothing; the next side starts from its end.
    PathPtr shortSide = PolylinePath({{0, 0}, {20, 0}, {20, 40}});
    // Both sides count towards the length, 20 + 40 = 60, although the first one is too short to be
    // sampled.
    EXPECT_EQ(shortSide->FlattenInto(out, 30, 1, true), 60);
    EXPECT_EQ(CurrentPoints(out), (std::vector<P>{{0, 0}, {20, 30}, {20, 40}}));
    out.clear();

    // A line within 0.5 in both axes is skipped and not measured.
    PathPtr tiny = PolylinePath({{0, 0}, {0.5, 0.4}, {10, 0}});
    // The skipped point does not become the new start either: measured from 0.5, 0.4 the rest
    // would be about 9.51, not 10.
    EXPECT_DOUBLE_EQ(tiny->FlattenInto(out, 5, 1, false), 10);
    EXPECT_EQ(out.size(), 2u);
    out.clear();

    // A step that is not positive does not subdivide (and does not hang).
    EXPECT_EQ(side->FlattenInto(out, 0, 1, true), 100);
    EXPECT_EQ(out.size(), 2u);
    out.clear();

    BEZIER_PATH empty;
    EXPECT_EQ(empty.FlattenInto(out, 5, 1, true), 0);
    EXPECT_TRUE(out.empty());
}

TEST(PathFlatten, CurveSamplesFollowTheCurve) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.CurveTo(0, 100, 100, 100, 100, 0);
    CUBIC_SEGMENT cubic{{0, 0}, {0, 100}, {100, 100}, {100, 0}, 0};
    const double length = ApproximateCubicLength(cubic);
    std::vector<POINT_2D> out;
    EXPECT_DOUBLE_EQ(path.FlattenInto(out, 10, 1, false), length);
    // floor(L / 10) samples, the last at t = 1 (the end, not repeated).
    EXPECT_EQ(out.size(), 1 + static_cast<size_t>(length / 10));
    EXPECT_EQ(out.back().x, 100);
    // Samples are evenly spaced in t, not in distance, so the first of k lies at t = 1 / k. The
    // test narrows t to float as well, because the results are compared for exact equality.
    const double k = std::floor(length / 10);
    POINT_2D first;
    EvaluateCubicAt(cubic, static_cast<float>(1.0 / k), first);
    EXPECT_EQ(out[1].x, first.x);
    EXPECT_EQ(out[1].y, first.y);
    for (const POINT_2D& n : out) {
        // Every sample lies on the curve's box.
        EXPECT_GE(n.y, -1e-9);
        // With handles at height 100 the curve peaks at t = 0.5, at 0.75 x 100 = 75.
        EXPECT_LE(n.y, 75 + 1e-9);
    }
    out.clear();

    // Shorter than one step: only the end point.
    BEZIER_PATH small;
    small.MoveTo(0, 0);
    small.CurveTo(0, 2, 2, 2, 2, 0);
    small.FlattenInto(out, 10, 1, false);
    EXPECT_EQ(CurrentPoints(out), (std::vector<P>{{0, 0}, {2, 0}}));
    out.clear();
    PathPtr resampled(small.Resample(10, 1, false));
    // FlattenInto gives both ends of this curve, but Resample makes a path of a single node from
    // it.
    EXPECT_EQ(resampled->nodes.size(), 1u);
}

TEST(PathFlatten, StoredWalkAndFlattenInPlace) {
    PathPtr path = PolylinePath({{0, 0}, {10, 0}});
    // Only the stored coordinate moves; x stays 10. An end at 50 in the output therefore shows
    // that the walk reads the stored position.
    path->nodes[1]->storedX = 50;
    std::vector<POINT_2D> out;
    path->FlattenStoredInto(out, 10, 1);
    EXPECT_EQ(CurrentPoints(out), (std::vector<P>{{0, 0}, {50, 0}}));
    out.clear();

    PathPtr circle = Circle(0, 0, 50);
    circle->role = PATH_ROLE_HOLE;
    // Taken before Flatten, because the flattened path must keep the bounds of the curve it came
    // from.
    const BOX_2D curveBox = circle->curveBounds;
    circle->Flatten(5, 1, false);
    // The circumference is about 314, so a step of 5 gives roughly 60 nodes; 40 leaves room for
    // rounding down on each arc.
    EXPECT_GT(circle->nodes.size(), 40u);
    EXPECT_TRUE(ChainIsConsistent(*circle));
    for (const PATH_NODE* n : circle->nodes) {
        EXPECT_NE(n->kind, NODE_CONTROL);
        EXPECT_NEAR(std::hypot(n->x, n->y), 50, 0.1);
    }
    EXPECT_EQ(circle->curveBounds.x0, curveBox.x0);
    EXPECT_EQ(circle->closed, 1);
    EXPECT_EQ(circle->role, PATH_ROLE_HOLE);
    EXPECT_LE(circle->bounds.x1, 50 + 1e-9);
}

TEST(PathFlatten, Resample) {
    PathPtr square = Square(0, 0, 100);
    square->role = PATH_ROLE_OUTER;
    PathPtr plain(square->Resample(30, 1, false));
    EXPECT_EQ(plain->nodes.size(), 5u);
    EXPECT_EQ(plain->closed, 1);
    EXPECT_EQ(plain->role, PATH_ROLE_OUTER);
    PathPtr fine(square->Resample(30, 1, true));
    // Each side of 100 gives samples at 30, 60 and 90 plus its end, four nodes, and the starting
    // node is added once.
    EXPECT_EQ(fine->nodes.size(), 1u + 4 * 4);
    EXPECT_EQ(fine->nodes[1]->x, 30);
    EXPECT_EQ(fine->bounds.x1, 100);

    PathPtr stored = PolylinePath({{0, 0}, {10, 0}});
    stored->nodes[1]->storedX = 25;
    // The stored side is 25 long, so step 10 gives 10, 20 and the end 25, which scale 2 turns into
    // 20, 40 and 50.
    PathPtr fromStored(stored->ResampleStored(10, 2));
    EXPECT_EQ(CurrentPoints(fromStored->nodes),
              (std::vector<P>{{0, 0}, {20, 0}, {40, 0}, {50, 0}}));

    BEZIER_PATH empty;
    // A path without nodes gives null and not an empty path, so callers must check the result.
    EXPECT_EQ(empty.Resample(5, 1, true), nullptr);
    EXPECT_EQ(empty.ResampleStored(5, 1), nullptr);
}

TEST(PathFlatten, LengthOfLinesAndCurves) {
    BEZIER_PATH path;
    path.AppendNode(new PATH_NODE(-50, -50, NODE_CONTROL));  // leading handle skipped
    path.LineTo(0, 0);
    path.LineTo(3, 4);
    path.CurveTo(3, 14, 13, 14, 13, 4);
    CUBIC_SEGMENT cubic{{3, 4}, {3, 14}, {13, 14}, {13, 4}, 0};
    // The measuring starts at 0, 0, the first node that is not a handle: the line to 3, 4 adds 5
    // and the curve adds the rest.
    EXPECT_DOUBLE_EQ(path.GetLength(), 5 + ApproximateCubicLength(cubic));
    BEZIER_PATH empty;
    EXPECT_EQ(empty.GetLength(), 0);
}

// The points without the length are the points with it, on every step,
// for curves both short and long beside the step.
TEST(PathFlatten, PointsWithoutTheLengthAreThePointsWithIt) {
    // The fixed seed makes the same 400 paths on every run of one build, so a failure can be
    // repeated from the path number in its message.
    std::mt19937 rng(209);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 400; ++i) {
        // The exponent runs from -1 to 3, so sizes range from 0.1 to 1000, on both sides of the
        // steps used below.
        const double size = std::pow(10.0, 2 * unit(rng) + 1);
        BEZIER_PATH path;
        path.MoveTo(size * unit(rng), size * unit(rng));
        for (int k = 0; k < 6; ++k) {
            if (k % 3 == 2) {
                path.LineTo(size * unit(rng), size * unit(rng));
            } else {
                path.CurveTo(size * unit(rng), size * unit(rng), size * unit(rng), size * unit(rng),
                             size * unit(rng), size * unit(rng));
            }
        }
        for (const double step : {0.5, 1.0, 5.0}) {
            for (const bool subdivide : {false, true}) {
                std::vector<POINT_2D> withLength, pointsOnly;
                path.FlattenInto(withLength, step, 2.0, subdivide);
                path.FlattenPointsInto(pointsOnly, step, 2.0, subdivide);
                // The sizes must agree before the loop below indexes both vectors, hence ASSERT
                // and not EXPECT.
                ASSERT_EQ(pointsOnly.size(), withLength.size())
                    << "path " << i << ", step " << step;
                for (std::size_t j = 0; j < withLength.size(); ++j) {
                    ASSERT_EQ(pointsOnly[j].x, withLength[j].x) << "path " << i << ", point " << j;
                    ASSERT_EQ(pointsOnly[j].y, withLength[j].y) << "path " << i << ", point " << j;
                }
            }
        }
    }
}

TEST(PathHit, CrossesAndEncloses) {
    PathPtr big = Square(0, 0, 100);
    PathPtr circle = Circle(50, 50, 10);
    // The circle lies wholly inside the square. Crosses looks at the outlines, so being inside is
    // not a crossing.
    EXPECT_FALSE(big->Crosses(*circle));
    PathPtr across = PolylinePath({{-10, 50}, {50, 50}});
    EXPECT_TRUE(big->Crosses(*across));
    PathPtr far = PolylinePath({{500, 500}, {600, 600}});
    EXPECT_FALSE(big->Crosses(*far));
    // Collinear with a side but apart from it: no crossing.
    PathPtr inline_ = PolylinePath({{120, 0}, {150, 0}, {150, -50}, {50, -50}, {50, -20}});
    EXPECT_FALSE(big->Crosses(*inline_));
    // Collinear and overlapping a side: touching counts.
    PathPtr overlap = PolylinePath({{90, 0}, {150, 0}});
    EXPECT_TRUE(big->Crosses(*overlap));

    EXPECT_TRUE(big->EnclosesPath(*circle));
    // EnclosesPath has a side effect: on success it marks the enclosed path as a hole. The role is
    // put back next, and the failing call after it must leave the other path's role alone.
    EXPECT_EQ(circle->role, PATH_ROLE_HOLE);
    circle->role = PATH_ROLE_UNSET;
    EXPECT_FALSE(circle->EnclosesPath(*big));
    EXPECT_EQ(big->role, PATH_ROLE_UNSET);
    // The same square encloses nothing while it is open, even though its nodes still end where
    // they began.
    big->closed = 0;
    EXPECT_FALSE(big->EnclosesPath(*circle));
    big->closed = 1;

    // A box sticking out by up to 20 is tolerated when every point is inside.
    PathPtr inner = Square(10, 10, 80);
    // Only the box is changed, the nodes stay inside. At 115 it sticks out by 15 and passes, at
    // 125 by 25 and fails.
    inner->curveBounds.x1 = 115;
    EXPECT_TRUE(big->EnclosesPath(*inner));
    inner->curveBounds.x1 = 125;
    EXPECT_FALSE(big->EnclosesPath(*inner));
    // Its far corner is at 105, within the 20 allowed for the box, but here the nodes themselves
    // lie outside, which is not tolerated.
    PathPtr poking = Square(10, 10, 95);
    EXPECT_FALSE(big->EnclosesPath(*poking));
}

TEST(PathHit, ContainsPointEvenOdd) {
    PathPtr square = Square(0, 0, 100);
    EXPECT_TRUE(square->ContainsPointPolygon(50, 50));
    EXPECT_FALSE(square->ContainsPointPolygon(150, 50));
    EXPECT_TRUE(square->ContainsPointPolygon(0, 0));  // lower edges belong to it
    EXPECT_FALSE(square->ContainsPointPolygon(100, 50));
    // Handles are polygon vertices too.
    BEZIER_PATH curve;
    curve.MoveTo(0, 0);
    curve.CurveTo(0, 100, 100, 100, 100, 0);
    // The curve only reaches y = 75, so this point is above it and yet inside the polygon that
    // runs through the handles at 100.
    EXPECT_TRUE(curve.ContainsPointPolygon(50, 90));
    BEZIER_PATH empty;
    EXPECT_FALSE(empty.ContainsPointPolygon(0, 0));
}

TEST(PathHit, NearestSegment) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.LineTo(100, 0);
    path.CurveTo(100, 50, 0, 50, 0, 0);
    SEGMENT_HIT hit{};
    double distance = -1;
    ASSERT_TRUE(path.FindNearestSegment(50, -5, &hit, 1, &distance));
    EXPECT_EQ(hit.kind, 0);
    EXPECT_EQ(hit.start, path.nodes[0]);
    EXPECT_EQ(hit.end, path.nodes[1]);
    EXPECT_EQ(hit.x, 50);
    EXPECT_EQ(distance, 5);

    ASSERT_TRUE(path.FindNearestSegment(50, 45, &hit, 1, &distance));
    EXPECT_EQ(hit.kind, 1);
    EXPECT_EQ(hit.handle1, path.nodes[2]);
    EXPECT_EQ(hit.end, path.nodes[4]);
    // The curve peaks at 0.75 x 50 = 37.5, straight below the query point at 45, which leaves a
    // distance of 7.5.
    EXPECT_NEAR(hit.y, 37.5, 1e-9);
    EXPECT_NEAR(distance, 7.5, 1e-9);

    // Within the tolerance the first such segment is answered at once.
    ASSERT_TRUE(path.FindNearestSegment(0, 0, &hit, 1, &distance));
    EXPECT_EQ(hit.kind, 0);
    EXPECT_EQ(distance, 0);
    // Both outputs are optional: a caller that only wants the yes or no may pass null.
    EXPECT_TRUE(path.FindNearestSegment(0, 0, nullptr, 1, nullptr));

    PathPtr lone = PolylinePath({{1, 1}});
    EXPECT_FALSE(lone->FindNearestSegment(0, 0, &hit, 1, &distance));
}

TEST(PathHit, HitTestToleranceZoomAndFlags) {
    PathPtr line = PolylinePath({{0, 0}, {100, 0}});
    SEGMENT_HIT hit{};
    EXPECT_TRUE(line->HitTest(50, 3, 1, &hit, 4, HIT_NONE));
    EXPECT_EQ(hit.end, line->nodes[1]);
    EXPECT_FALSE(line->HitTest(50, 5.5, 1, &hit, 4, HIT_NONE));
    EXPECT_TRUE(line->HitTest(50, 5.5, 0.5, &hit, 4, HIT_NONE));  // 1.4 x tolerance at half zoom
    // At half zoom the reach of 4 becomes 1.4 x 4 = 5.6, so 5.5 hits and 6.1 misses.
    EXPECT_FALSE(line->HitTest(50, 6.1, 0.5, &hit, 4, HIT_NONE));
    // The line's only segment is also its last, so the flag leaves nothing to hit.
    EXPECT_FALSE(line->HitTest(50, 3, 1, &hit, 4, HIT_SKIP_LAST_SEGMENT));

    line->role = PATH_ROLE_HOLE;
    EXPECT_FALSE(line->HitTest(50, 0, 1, &hit, 4, HIT_SKIP_HOLE));
    EXPECT_TRUE(line->HitTest(50, 0, 1, nullptr, 4, HIT_NONE));

    // Both ends coincide, so the segment has no length; it must still be hit as a point, here from
    // 1 away with a tolerance of 2.
    PathPtr dot = PolylinePath({{5, 5}, {5, 5}});
    EXPECT_TRUE(dot->HitTest(6, 5, 1, &hit, 2, HIT_NONE));
}

}  // namespace
