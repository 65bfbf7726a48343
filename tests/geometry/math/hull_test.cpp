#include "geometry/math/concave_hull.h"
#include "geometry/math/convex_hull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "support/decimal_comma_locale.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

struct OwnedList {
    POINT_LIST list;
    explicit OwnedList(const Pts& pts = {}) {
        for (auto [x, y] : pts) AppendNewPoint(list, x, y);
    }
    ~OwnedList() { DestroyPointerVector(list); }
    Pts Values() const {
        Pts v;
        for (const POINT_2D* p : list) v.emplace_back(p->x, p->y);
        return v;
    }
};

// Signed area of a closed polygon (first point repeated at the end).
double Area(const Pts& p) {
    double a = 0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        a += p[i].first * p[i + 1].second - p[i + 1].first * p[i].second;
    return a / 2;
}

bool ProperlyCross(std::pair<double, double> a, std::pair<double, double> b,
                   std::pair<double, double> c, std::pair<double, double> d) {
    auto side = [](auto p, auto q, auto r) {
        return (q.first - p.first) * (r.second - p.second) -
               (q.second - p.second) * (r.first - p.first);
    };
    double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const Pts& p) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
        for (size_t j = i + 2; j + 1 < p.size(); ++j)
            if (ProperlyCross(p[i], p[i + 1], p[j], p[j + 1])) return false;
    return true;
}

}  // namespace

TEST(IntegerConvexHull, TruncatesAndWindsPositively) {
    struct Case {
        Pts in, want;
    };
    std::vector<Case> cases = {
        {{{0.9, 0.9}, {10.2, 0.1}, {5.7, 8.99}, {5, 3}}, {{0, 0}, {10, 0}, {5, 8}, {0, 0}}},
        {{{0, 0}, {5, 0}, {10, 0}}, {{0, 0}, {10, 0}, {0, 0}}},
        {{{-0.5, 2.7}, {10, 0}, {5, -8.9}}, {{0, 2}, {5, -8}, {10, 0}, {0, 2}}},
        // Far-off coordinates whose products leave the 32-bit range.
        {{{0, 0}, {3e6, 0}, {3e6, 3e6}, {0, 3e6}, {1e6, 1e6}},
         {{0, 0}, {3e6, 0}, {3e6, 3e6}, {0, 3e6}, {0, 0}}},
    };
    for (const Case& c : cases) {
        OwnedList in(c.in), out;
        ASSERT_TRUE(ComputeIntegerConvexHull(in.list, out.list));
        EXPECT_EQ(out.Values(), c.want);
    }
}

TEST(IntegerConvexHull, NeedsThreePoints) {
    OwnedList in({{0, 0}, {1, 1}}), out({{7, 7}});
    EXPECT_FALSE(ComputeIntegerConvexHull(in.list, out.list));
    EXPECT_EQ(out.Values(), (Pts{{7, 7}}));
}

TEST(ConvexHull, SmallCasesAndInputReversal) {
    struct Case {
        Pts in, want;
    };
    std::vector<Case> cases = {
        {{{2, 3}}, {{2, 3}}},
        {{{1, 1}, {4, 2}}, {{4, 2}, {1, 1}, {4, 2}}},
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{{0, 0}, {1, 0}, {2, 0}, {2, 2}},
         {{2, 2}, {0, 0}, {2, 0}, {2, 2}}},  // collinear point dropped
    };
    for (const Case& c : cases) {
        OwnedList in(c.in), out;
        ComputeConvexHull(in.list, out.list);
        EXPECT_EQ(out.Values(), c.want);
        Pts reversed(c.in.rbegin(), c.in.rend());
        EXPECT_EQ(in.Values(), reversed);
    }
}

TEST(ConvexHull, EnclosesARandomCloud) {
    Pts cloud;
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % 1000 / 10.0;
    };
    for (int i = 0; i < 300; ++i) cloud.emplace_back(next(), next());
    std::sort(cloud.begin(), cloud.end());
    OwnedList in(cloud), out;
    ComputeConvexHull(in.list, out.list);
    Pts hull = out.Values();
    ASSERT_GE(hull.size(), 4u);
    EXPECT_EQ(hull.front(), cloud.back());
    EXPECT_EQ(hull.front(), hull.back());
    for (size_t i = 0; i + 1 < hull.size(); ++i) {
        auto a = hull[i], b = hull[i + 1];
        for (auto p : cloud) {
            double cross = (b.first - a.first) * (p.second - a.second) -
                           (b.second - a.second) * (p.first - a.first);
            EXPECT_GE(cross, 0) << "point outside hull edge " << i;
        }
    }
}

TEST(ConcaveHull, DegenerateClouds) {
    auto params = DefaultConcaveHullParams();
    EXPECT_DOUBLE_EQ(params.maxConcaveAngleCos, 6.123233995736766e-17);
    EXPECT_EQ(params.searchBoxFraction, 0.6);
    {
        OwnedList in({{0, 0}, {10, 0}, {5, 8}}), out;
        EXPECT_TRUE(ComputeConcaveHull(params, in.list, 1, out.list));
        EXPECT_EQ(out.Values(), (Pts{{10, 0}, {5, 8}, {0, 0}, {10, 0}}));
    }
    {
        OwnedList in({{3, 4}}), out({{1, 1}, {2, 2}});
        EXPECT_TRUE(ComputeConcaveHull(params, in.list, 1, out.list));
        EXPECT_EQ(out.Values(), (Pts{{3, 4}}));
    }
    {
        // Duplicates are released from the caller's list, which ends reversed.
        OwnedList in({{5, 5}, {0, 0}, {5, 5}, {9, 1}, {0, 0}}), out;
        EXPECT_TRUE(ComputeConcaveHull(params, in.list, 1, out.list));
        EXPECT_EQ(in.Values(), (Pts{{9, 1}, {5, 5}, {0, 0}}));
    }
}

TEST(ConcaveHull, EdgeKeysUseSixDecimals) {
    // The same keys in a decimal-comma locale: the comma separates numbers.
    const testing_support::DecimalCommaLocale userLocale;
    EXPECT_EQ(ConcaveEdgeKey({1.0000001, 2}, {3, 4}), ConcaveEdgeKey({1.0000002, 2}, {3, 4}));
    EXPECT_EQ(ConcaveEdgeKey({1, 2}, {3, 4}), "1.000000,2.000000,3.000000,4.000000");
    EXPECT_NE(ConcaveEdgeKey({1.00001, 2}, {3, 4}), ConcaveEdgeKey({1, 2}, {3, 4}));
}

TEST(ConcaveHull, SegmentsCrossOnTheWholeNumberGrid) {
    EXPECT_TRUE(SegmentsCross({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {10, 0}, {0, 5}, {10, 5}));
    // 0.9 truncates to 0: the segments now only touch at their ends' grid.
    EXPECT_FALSE(SegmentsCross({0, 0}, {0.9, 0.9}, {0, 0.9}, {0.9, 0}));
    OwnedList square({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    EXPECT_TRUE(SegmentCrossesPolyline({5, 5}, {15, 5}, square.list));
    EXPECT_FALSE(
        SegmentCrossesPolyline({10, 0}, {5, 5}, square.list));  // edges at the start are skipped
    EXPECT_TRUE(std::isnan(CosineAtVertex({1, 1}, {1, 1}, {2, 2})));
    EXPECT_DOUBLE_EQ(CosineAtVertex({0, 0}, {1, 0}, {0, 3}), 0.0);
}

TEST(ConcaveHull, DigsTheOpeningOfACOnlyWhenLongEnough) {
    // A thick ring from 30 to 330 degrees: the convex hull closes the opening
    // with a chord of length 10; the outer arc's edges are short.
    Pts cloud;
    for (int deg = 30; deg <= 330; deg += 10) {
        for (double r : {7.0, 8.5, 10.0}) {
            double a = deg * M_PI / 180;
            cloud.emplace_back(20 + r * std::cos(a), 20 + r * std::sin(a));
        }
    }
    auto params = DefaultConcaveHullParams();
    OwnedList convexIn(cloud), convex;
    std::sort(convexIn.list.begin(), convexIn.list.end(),
              [](auto* a, auto* b) { return a->x != b->x ? a->x < b->x : a->y < b->y; });
    ComputeConvexHull(convexIn.list, convex.list);

    OwnedList wide(cloud), wideOut;
    ComputeConcaveHull(params, wide.list, 11, wideOut.list);
    EXPECT_EQ(wideOut.Values(), convex.Values());

    OwnedList tight(cloud), tightOut;
    ComputeConcaveHull(params, tight.list, 9, tightOut.list);
    Pts dug = tightOut.Values();
    EXPECT_GT(dug.size(), convex.list.size());
    EXPECT_LT(Area(dug), Area(convex.Values()) - 5);
    EXPECT_EQ(dug.front(), dug.back());
    EXPECT_TRUE(IsSimple(dug));
    // Only inner-ring points near the opening were pulled in.
    for (auto [x, y] : dug) {
        double r = std::hypot(x - 20, y - 20);
        if (r < 9.9) {
            EXPECT_GT(x, 20.0);
        }
    }
}

TEST(ConcaveHull, DenseCloudWithNoCandidateEnds) {
    // More than two points per unit of area: the cell size is 0 and the box of
    // the long bottom edge cannot grow, while no inner point lies in front of it.
    Pts cloud = {{0, 0}, {10, 0}, {-5, 1}};
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) cloud.emplace_back(-3.5 + i * 0.1, 0.72 + j * 0.01);
    OwnedList in(cloud), out;
    EXPECT_TRUE(ComputeConcaveHull(DefaultConcaveHullParams(), in.list, 1, out.list));
    Pts hull = out.Values();
    EXPECT_EQ(hull.front(), (std::pair<double, double>{10, 0}));
    EXPECT_EQ(hull.back(), hull.front());
    EXPECT_TRUE(IsSimple(hull));
}

TEST(ConcaveHull, NonFinitePointsAreDropped) {
    OwnedList in({{0, 0}, {NAN, 1}, {10, 0}, {5, INFINITY}, {5, 8}}), out;
    EXPECT_TRUE(ComputeConcaveHull(DefaultConcaveHullParams(), in.list, 1, out.list));
    EXPECT_EQ(out.Values(), (Pts{{10, 0}, {5, 8}, {0, 0}, {10, 0}}));
}

TEST(ConcaveHull, ExhaustedSearchSkipsTheEdgeLaterOn) {
    // The only inner point lies beyond b, so it is never admissible for a -> b.
    // The box covers it long before it reaches the largest box; the edge must
    // still be remembered as searched, as the full search would have done.
    OwnedList hull({{0, 0}, {100, 0}});
    OwnedList inner({{120, 5}});
    POINT_GRID grid;
    grid.Build(inner.list, 1);
    EDGE_SKIP_SET skip;
    DigConcaveEdges(DefaultConcaveHullParams(), hull.list, 1, 1000, 1000, grid, skip);
    EXPECT_EQ(hull.Values(), (Pts{{0, 0}, {100, 0}}));
    EXPECT_EQ(skip.count(ConcaveEdgeKey({0, 0}, {100, 0})), 1u);
    ASSERT_NE(grid.FindCell(120, 5), nullptr);
    EXPECT_EQ(grid.FindCell(120, 5)->size(), 1u);
    EXPECT_EQ(grid.FindCell(5, 120), nullptr);
}

TEST(ConcaveHull, EqualAnglesKeepTheFirstCandidate) {
    // Mirror images across the edge make equal angles at both ends.
    OwnedList hull({{0, 0}, {10, 0}}), candidates({{5, -3}, {5, 3}});
    const POINT_2D* mid = FindConcaveMidPoint(DefaultConcaveHullParams(), {0, 0}, {10, 0},
                                              candidates.list, hull.list);
    EXPECT_EQ(mid, candidates.list[0]);
}
