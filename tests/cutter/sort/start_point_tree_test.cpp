// START_POINT_TREE against a plain scan of the same points: nearest live
// point inside a window with ties to the lowest order, removal, and the
// extreme coordinate inside a region, on points with many exact ties.
#include "cutter/sort/start_point_tree.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// As a box side this leaves that direction open, because every finite coordinate passes the
// comparisons in Inside.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// All four sides are included, so a box of no size still holds a point at exactly that position.
bool Inside(const POINT_2D& p, const BOX_2D& box) {
    return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
}

// The reference: every live point looked at, the first of equal distance kept.
bool ScanNearest(const std::vector<START_POINT_TREE::START_POINT>& points,
                 const std::vector<bool>& live, POINT_2D from, const BOX_2D& window,
                 std::uint32_t& order) {
    bool found = false;
    double best = kUnbounded;
    for (const auto& p : points) {  // in order
        // The flags are looked up by order, not by place in the vector. The two agree here because
        // the test gives the i-th point order i.
        if (!live[p.order] || !Inside(p.point, window)) continue;
        const double d = Distance(from, p.point);
        // The strict comparison keeps the earlier of two equal distances. With orders 12 and 40 at
        // one position, 12 is met first and 40 cannot replace it.
        if (!found || d < best) {
            found = true;
            best = d;
            order = p.order;
        }
    }
    return found;
}

bool ScanExtreme(const std::vector<START_POINT_TREE::START_POINT>& points,
                 const std::vector<bool>& live, const BOX_2D& region, int axis, bool largest,
                 double& value) {
    bool found = false;
    for (const auto& p : points) {
        if (!live[p.order] || !Inside(p.point, region)) continue;
        const double c = axis == 0 ? p.point.x : p.point.y;
        // Until a point is found the old value is not compared, so what the caller put in it has
        // no effect.
        if (!found || (largest ? c > value : c < value)) value = c;
        found = true;
    }
    return found;
}

}  // namespace

TEST(StartPointTree, AgreesWithAScanWhilePointsAreTakenOut) {
    // Points on a coarse integer grid, so equal distances are common and
    // several points share a position.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(0, 40);
        std::vector<START_POINT_TREE::START_POINT> points;
        // 600 points fall on 41 x 41 = 1681 positions, so about a hundred pairs are expected to
        // share one.
        for (std::uint32_t i = 0; i < 600; ++i) {
            points.push_back({POINT_2D{coordinate(random) * 5.0, coordinate(random) * 5.0}, i});
        }
        START_POINT_TREE tree(points);
        std::vector<bool> live(points.size(), true);
        // Corners reach 10 past the grid's 0 to 200 on each side, so some queries start outside it
        // and some windows hold no point.
        std::uniform_int_distribution<int> corner(-10, 210);
        for (int step = 0; step < 700; ++step) {
            const POINT_2D from{corner(random) * 1.0, corner(random) * 1.0};
            double a = corner(random);
            double b = corner(random);
            double c = corner(random);
            double d = corner(random);
            if (a > b) std::swap(a, b);
            if (c > d) std::swap(c, d);
            BOX_2D window{a, c, b, d};
            // Windows are stored as x0, y0, x1, y1. Each seventh step opens all sides, so a live
            // point must then be found while one is left.
            if (step % 7 == 0) window = BOX_2D{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
            std::uint32_t expected = 0;
            std::uint32_t got = 0;
            const bool any = ScanNearest(points, live, from, window, expected);
            ASSERT_EQ(tree.Nearest(from, window, got), any);
            if (any) {
                ASSERT_EQ(got, expected);
                // The tree and the flags must lose the same point, or all later steps would
                // compare different sets. The extremes below are asked right after this removal.
                tree.Remove(got);
                live[got] = false;
            }
            for (const int axis : {0, 1}) {
                for (const bool largest : {false, true}) {
                    // The side away from the wanted extreme is opened. For a window with x from 20
                    // to 60, the largest x is sought from minus infinity to 60: a point at 60
                    // counts, one at 65 does not.
                    BOX_2D region = window;
                    (axis == 0 ? (largest ? region.x0 : region.x1)
                               : (largest ? region.y0 : region.y1)) =
                        largest ? -kUnbounded : kUnbounded;
                    double want = 0.0;
                    double have = 0.0;
                    const bool found = ScanExtreme(points, live, region, axis, largest, want);
                    ASSERT_EQ(tree.Extreme(region, axis, largest, have), found);
                    if (found) {
                        ASSERT_EQ(have, want);
                    }
                }
            }
        }
        std::size_t left = 0;
        for (const bool l : live) left += l ? 1 : 0;
        EXPECT_EQ(tree.Count(), left);
    }
}

TEST(StartPointTree, EmptyTreesAndRepeatedRemovalsAnswerNothing) {
    START_POINT_TREE empty({});
    std::uint32_t order = 7;
    EXPECT_FALSE(empty.Nearest(POINT_2D{0, 0},
                               BOX_2D{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded}, order));
    double value = 0.0;
    EXPECT_FALSE(
        empty.Extreme(BOX_2D{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded}, 0, false, value));
    empty.Remove(3);

    // The single point has order 4, so an order need not be a position in the list.
    START_POINT_TREE one({{POINT_2D{1, 2}, 4}});
    EXPECT_TRUE(one.Nearest(POINT_2D{0, 0}, BOX_2D{1, 2, 1, 2}, order));  // bounds included
    EXPECT_EQ(order, 4u);
    one.Remove(4);
    // Taking out order 4 again, or order 99 that was never there, must leave the count at 0.
    one.Remove(4);
    one.Remove(99);
    EXPECT_EQ(one.Count(), 0u);
    EXPECT_FALSE(one.Nearest(POINT_2D{0, 0},
                             BOX_2D{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded}, order));
}
