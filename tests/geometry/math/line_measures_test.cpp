/*
 * Checks distances, angles, crossings, convexity and polyline simplification, mostly on small
 * shapes whose answers can be worked by hand. Point lists hold raw pointers, so each test that
 * builds one also destroys it. Simplified lists borrow the pointers of their input: they are
 * compared by address, must not outlive the input and are not destroyed themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/math/line_measures.h"

namespace {

// The caller owns the points in the returned list and has to release them with
// DestroyPointerVector.
POINT_LIST Points(const std::vector<std::pair<double, double>>& coords) {
    POINT_LIST list;
    for (auto [x, y] : coords) AppendNewPoint(list, x, y);
    return list;
}

TEST(LineMeasures, Distances) {
    // With both line points equal, the answer is the horizontal distance |5 - 2| = 3, as for the
    // vertical line below, and not the distance to the point, about 6.7.
    EXPECT_EQ(DistancePointToLine({5, 9}, {2, 3}, {2, 3}), 3);
    EXPECT_EQ(DistancePointToLine({5, 9}, {2, 0}, {2, 10}), 3);
    EXPECT_DOUBLE_EQ(DistancePointToLine({0, 1}, {0, 0}, {1, 1}), std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(DistancePointToLine({10, 0}, {0, 0}, {1, 0}), 0);  // the line, not the segment

    POINT_2D closest{};
    // The segment form does measure to the point when both ends coincide: offsets 3 and 4 give 5.
    EXPECT_EQ(DistancePointToSegment({5, 7}, {2, 3}, {2, 3}, &closest), 5);
    EXPECT_EQ(closest.x, 2);
    EXPECT_EQ(closest.y, 3);
    struct Case {
        POINT_2D p;
        double distance;
        POINT_2D closest;
    };
    // The foot of the perpendicular falls before the start, past the end and inside; in the first
    // two cases the nearer end is the closest point.
    for (const Case& c :
         {Case{{-3, 4}, 5, {0, 0}}, Case{{13, -4}, 5, {10, 0}}, Case{{4, 2}, 2, {4, 0}}}) {
        EXPECT_DOUBLE_EQ(DistancePointToSegment(c.p, {0, 0}, {10, 0}, &closest), c.distance);
        EXPECT_EQ(closest.x, c.closest.x);
        EXPECT_EQ(closest.y, c.closest.y);
    }
    EXPECT_DOUBLE_EQ(DistancePointToSegment({4, 2}, {0, 0}, {10, 0}, nullptr), 2);

    POINT_2D moved;
    // The direction (3, 4) has length 5, so moving 10 adds (6, 8) to (1, 1).
    OffsetPointAlongLine({0, 0}, {3, 4}, {1, 1}, 10, moved);
    EXPECT_DOUBLE_EQ(moved.x, 7);
    EXPECT_DOUBLE_EQ(moved.y, 9);
    // Equal line points give no direction, so the point comes back unmoved.
    OffsetPointAlongLine({2, 2}, {2, 2}, {1, 1}, 10, moved);
    EXPECT_EQ(moved.x, 1);
    EXPECT_EQ(moved.y, 1);
}

TEST(LineMeasures, AngleIsNotNormalised) {
    EXPECT_DOUBLE_EQ(AngleBetweenLines(0, 0, 0, 1, 0, 0, -1, 0), 90);
    // The directions are at -90 and 180 degrees, and their plain difference of 270 is kept rather
    // than folded to -90.
    EXPECT_DOUBLE_EQ(AngleBetweenLines(0, 0, 0, -1, 0, 0, -1, 0), 270);
}

TEST(LineMeasures, SegmentIntersection) {
    double x = -7, y = -7;
    // The answer is 1 for a crossing, 0 when the lines meet outside a segment, -1 for parallel
    // lines and 2 for segments on one line, even if these do not overlap.
    EXPECT_EQ(IntersectLineSegments(0, 0, 2, 2, 0, 2, 2, 0, x, y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    x = y = -7;
    EXPECT_EQ(IntersectLineSegments(0, 0, 1, 0, 2, 0, 3, 0, x, y), 2);
    EXPECT_EQ(IntersectLineSegments(0, 0, 1, 0, 0, 1, 1, 1, x, y), -1);
    // The lines would meet at (1.5, 1.5), past the first segment's end at (1, 1).
    EXPECT_EQ(IntersectLineSegments(0, 0, 1, 1, 3, 0, 2, 1, x, y), 0);
    EXPECT_EQ(x, -7);  // nothing written unless they cross
    EXPECT_EQ(IntersectLineSegments(0, 0, 1, 1, 5, 5, 5, 5, x, y), 2);  // zero-length segment
    EXPECT_EQ(IntersectLineSegments(0, 0, 2, 0, 2, 0, 2, 5, x, y), 1);  // touching at an end
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);

    // The point form answers the same and also writes only on a crossing.
    POINT_2D crossing{-7, -7};
    EXPECT_EQ(IntersectLineSegments({0, 0}, {1, 1}, {3, 0}, {2, 1}, crossing), 0);
    EXPECT_EQ(crossing, (POINT_2D{-7, -7}));
    EXPECT_EQ(IntersectLineSegments({0, 0}, {4, 2}, {0, 2}, {4, 0}, crossing), 1);
    EXPECT_EQ(crossing, (POINT_2D{2, 1}));
}

TEST(LineMeasures, Convexity) {
    struct Case {
        std::vector<std::pair<double, double>> points;
        POLYGON_CONVEXITY expected;
    };
    // Positive means counterclockwise with y pointing up. Repeated neighbours and a repeated
    // closing point do not change the class, while doubling back along a straight line makes it
    // not convex.
    const Case cases[] = {
        {{}, POLYGON_EMPTY},
        {{{1, 1}}, POLYGON_CONVEX_DEGENERATE},
        {{{1, 1}, {2, 2}}, POLYGON_CONVEX_DEGENERATE},
        {{{1, 1}, {1, 1}, {1, 1}}, POLYGON_CONVEX_DEGENERATE},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, POLYGON_CONVEX_POSITIVE},
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, POLYGON_CONVEX_NEGATIVE},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, POLYGON_CONVEX_POSITIVE},
        {{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, POLYGON_CONVEX_POSITIVE},
        {{{0, 0}, {2, 1}, {0, 2}, {1, 1}}, POLYGON_NOT_CONVEX},
        {{{0, 0}, {1, 0}, {2, 0}}, POLYGON_CONVEX_DEGENERATE},
        {{{0, 0}, {2, 0}, {1, 0}, {3, 0}}, POLYGON_NOT_CONVEX_DEGENERATE},
        // A star: every turn the same way, but it winds twice.
        {{{0, 0}, {2, 1}, {-1, 1}, {1, 0}, {0.5, 2}}, POLYGON_NOT_CONVEX},
    };
    for (const Case& c : cases) {
        POINT_LIST list = Points(c.points);
        EXPECT_EQ(ClassifyPolygonConvexity(list), c.expected) << c.points.size() << " points";
        DestroyPointerVector(list);
    }
}

TEST(LineMeasures, SimplifySharesTheInputPoints) {
    POINT_LIST input = Points({{0, 0}, {1, 0.5}, {2, 0}});
    POINT_LIST out;
    // The middle point lies 0.5 off the chord, so a tolerance of 1 drops it and 0.25 keeps it.
    SimplifyPolyline(out, input, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], input[0]);
    EXPECT_EQ(out[1], input[2]);
    // The same output list is used again, and equality shows that the earlier result was replaced,
    // not added to.
    SimplifyPolyline(out, input, 0.25);
    EXPECT_EQ(out, input);
    // Collinear points with a negative tolerance: the ends, not endless splits.
    POINT_LIST line = Points({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    SimplifyPolyline(out, line, -1);
    EXPECT_EQ(out, (POINT_LIST{line[0], line[3]}));
    DestroyPointerVector(line);
    DestroyPointerVector(input);

    // Against a recursive reference on a long zigzag.
    POINT_LIST zigzag;
    for (int i = 0; i < 2000; ++i)
        AppendNewPoint(zigzag, i, (i % 7) * 0.3 + std::sin(i * 0.01) * 50);
    std::function<POINT_LIST(size_t, size_t)> reference = [&](size_t a, size_t b) -> POINT_LIST {
        if (b - a < 2) return POINT_LIST(zigzag.begin() + a, zigzag.begin() + b + 1);
        double max = 0;
        size_t index = a;
        for (size_t i = a + 1; i < b; ++i) {
            const double d = DistancePointToLine(*zigzag[i], *zigzag[a], *zigzag[b]);
            // A strict comparison keeps the first of equally distant points, which decides where
            // the range is split.
            if (d > max) {
                max = d;
                index = i;
            }
        }
        // A point exactly at the tolerance is dropped too; only a greater distance splits the
        // range.
        if (!(1.0 < max)) return POINT_LIST{zigzag[a], zigzag[b]};
        POINT_LIST left = reference(a, index), right = reference(index, b);
        // The split point ends the left part and starts the right one, so one of the two is
        // removed before joining.
        left.pop_back();
        left.insert(left.end(), right.begin(), right.end());
        return left;
    };
    SimplifyPolyline(out, zigzag, 1.0);
    EXPECT_EQ(out, reference(0, zigzag.size() - 1));
    EXPECT_LT(out.size(), zigzag.size());
    DestroyPointerVector(zigzag);
}

}  // namespace
