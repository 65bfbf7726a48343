// The orbit's predicates: a table of segment, point and polygon cases with
// the answers the no-fit polygon relies on, and the distances a polygon can
// slide before it touches another.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shapeops/nesting/nest_predicates.h"
#include "tests/shapeops/nesting/nest_test_support.h"

namespace nest_tests {
namespace {

TEST(NestPredicates, OnSegmentIsTrueOnlyStrictlyInsideTheSegment) {
    struct CASE {
        const char* name;
        POINT_2D a, b, p;
        bool want;
    };
    const CASE cases[] = {
        {"middle of a diagonal", {0, 0}, {10, 10}, {5, 5}, true},
        {"start point", {0, 0}, {10, 10}, {0, 0}, false},
        {"end point", {0, 0}, {10, 10}, {10, 10}, false},
        {"on the line beyond the end", {0, 0}, {10, 10}, {12, 12}, false},
        {"on the line before the start", {0, 0}, {10, 10}, {-1, -1}, false},
        {"beside the line", {0, 0}, {10, 10}, {5, 5.001}, false},
        {"inside a vertical segment", {3, 0}, {3, 8}, {3, 4}, true},
        {"end of a vertical segment", {3, 0}, {3, 8}, {3, 8}, false},
        {"beyond a vertical segment", {3, 0}, {3, 8}, {3, 9}, false},
        {"inside a horizontal segment", {0, 2}, {6, 2}, {5.5, 2}, true},
        {"within tolerance of an end", {0, 2}, {6, 2}, {6 - 1e-10, 2}, false},
        {"inside a segment given backwards", {6, 2}, {0, 2}, {1, 2}, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnSegment(c.a, c.b, c.p), c.want);
    }
}

TEST(NestPredicates, LineIntersectFindsCrossingsWithinBothSegmentsOnly) {
    struct CASE {
        const char* name;
        POINT_2D a, b, e, f;
        std::optional<POINT_2D> want;
    };
    const CASE cases[] = {
        {"an X", {0, 0}, {10, 10}, {0, 10}, {10, 0}, POINT_2D{5, 5}},
        {"a T at an end", {0, 0}, {10, 0}, {5, 0}, {5, 5}, POINT_2D{5, 0}},
        {"lines that cross beyond a segment", {0, 0}, {1, 1}, {0, 10}, {10, 0}, std::nullopt},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt},
        {"a vertical and a horizontal", {2, -5}, {2, 5}, {-5, 1}, {5, 1}, POINT_2D{2, 1}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<POINT_2D> got = LineIntersect(c.a, c.b, c.e, c.f);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_NEAR(got->x, c.want->x, 1e-12);
            EXPECT_NEAR(got->y, c.want->y, 1e-12);
        }
    }
}

TEST(NestPredicates, PointInPolygonAnswersInsideOutsideAndBoundary) {
    // An L shape, moved by its offset.
    const auto l = PolygonOf({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 100, 200);
    struct CASE {
        const char* name;
        POINT_2D p;
        int want;
    };
    const CASE cases[] = {
        {"inside the foot", {108, 202}, 1},
        {"inside the leg", {102, 208}, 1},
        {"in the notch", {108, 208}, 0},
        {"far away", {50, 50}, 0},
        {"a vertex", {110, 204}, -1},
        {"on an edge", {107, 204}, -1},
        {"on the closing edge", {100, 205}, -1},
        {"where it would be without the offset", {8, 2}, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointInPolygon(c.p, *l), c.want);
    }
    EXPECT_EQ(PointInPolygon({1, 1}, *PolygonOf({{0, 0}, {5, 5}})), -1);
}

TEST(NestPredicates, PolygonsIntersectOnlyWhenBoundariesCross) {
    struct CASE {
        const char* name;
        std::vector<POINT_2D> b;
        double dx, dy;  // B's offset
        bool want;
    };
    // A is the square (0, 0)-(10, 10); rings are open, so each is closed
    // first as the orbit does.
    const CASE cases[] = {
        {"overlapping corner", Square(0, 0, 10), 5, 5, true},
        {"side by side, touching", Square(0, 0, 10), 10, 0, false},
        {"corner to corner", Square(0, 0, 10), 10, 10, false},
        {"far apart", Square(0, 0, 10), 30, 0, false},
        {"a cross through", {{-5, 4}, {15, 4}, {15, 6}, {-5, 6}}, 0, 0, true},
        {"a smaller square touching inside", Square(0, 0, 4), 0, 3, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = PolygonOf(Square(0, 0, 10));
        auto b = PolygonOf(c.b, c.dx, c.dy);
        CloseNestRing(a->Points());
        CloseNestRing(b->Points());
        EXPECT_EQ(PolygonsIntersect(*a, *b), c.want);
    }
    EXPECT_FALSE(PolygonsIntersect(*PolygonOf({{5, 5}}), *PolygonOf(Square(0, 0, 10))));
}

TEST(NestPredicates, PointAndSegmentDistances) {
    // Along (0, 1): the point (5, 0) meets the segment (0, 10)-(10, 10) after
    // 10; with y down this is the distance measured against the normal.
    const POINT_2D down{0, 1};
    std::optional<double> d = PointDistance({5, 0}, {0, 10}, {10, 10}, down);
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(std::fabs(*d), 10.0, 1e-12);
    // Beyond the segment's end (finite): none; the infinite line answers.
    EXPECT_FALSE(PointDistance({15, 0}, {0, 10}, {10, 10}, down).has_value());
    EXPECT_TRUE(PointDistance({15, 0}, {0, 10}, {10, 10}, down, true).has_value());
    // At the segment's end, exactly: none.
    EXPECT_FALSE(PointDistance({10, 0}, {0, 10}, {10, 10}, down).has_value());

    EXPECT_NEAR(NormalizeVector({3, 4}).x, 0.6, 1e-15);
    EXPECT_NEAR(NormalizeVector({3, 4}).y, 0.8, 1e-15);

    // Two segments that share only an end point in the sliding direction:
    // they would merely touch.
    EXPECT_FALSE(SegmentDistance({0, 0}, {0, 10}, {0, 10}, {0, 20}, {1, 0}).has_value());
    // Facing segments: e-f at x 7 moving left meets a-b at x 0 after 7.
    std::optional<double> gap = SegmentDistance({0, 0}, {0, 10}, {7, 2}, {7, 12}, {-1, 0});
    ASSERT_TRUE(gap.has_value());
    EXPECT_NEAR(*gap, 7.0, 1e-12);
    // Moving away it never meets.
    std::optional<double> away = SegmentDistance({0, 0}, {0, 10}, {7, 2}, {7, 12}, {1, 0});
    EXPECT_TRUE(!away.has_value() || *away < 0.0);
}

TEST(NestPredicates, SlideDistanceIsTheGapBetweenTwoSquares) {
    struct CASE {
        const char* name;
        POINT_2D bAt;  // B's offset; A is the square (0, 0)-(10, 10)
        POINT_2D direction;
        std::optional<double> want;
    };
    const CASE cases[] = {
        {"from the right, moving left", {25, 0}, {-1, 0}, 15.0},
        {"from the right, moving left, half overlapping in y", {25, 5}, {-3, 0}, 15.0},
        {"from below, moving up", {0, 14}, {0, -1}, 4.0},
        {"moving away", {25, 0}, {1, 0}, std::nullopt},
        {"passing by", {25, 20}, {-1, 0}, std::nullopt},
        {"touching already", {10, 0}, {-1, 0}, 0.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = PolygonOf(Square(0, 0, 10));
        auto b = PolygonOf(Square(0, 0, 10), c.bAt.x, c.bAt.y);
        const std::optional<double> got = PolygonSlideDistance(*a, *b, c.direction);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << (got ? *got : -1.0);
        if (got) {
            EXPECT_NEAR(*got, *c.want, 1e-9);
        }
        // The rings stay closed.
        EXPECT_EQ(a->Points().back(), a->Points().front());
    }
}

TEST(NestPredicates, ProjectionDistanceAndStartPoints) {
    auto a = PolygonOf(Square(0, 0, 10));
    auto b = PolygonOf(Square(0, 0, 4), 20, 3);
    // Moving left, B's near side reaches A after 10, its far side after 14:
    // the largest of the points' distances.
    std::optional<double> d = PolygonProjectionDistance(*a, *b, {-1, 0});
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, 14.0, 1e-9);

    // Inside a square bin a smaller square finds a start that lies inside
    // without crossing; outside it finds one that does not overlap.
    for (bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "inside" : "outside");
        auto bin = PolygonOf(Square(0, 0, 10));
        auto part = PolygonOf(Square(0, 0, 4));
        const std::optional<POINT_2D> start = SearchStartPoint(*bin, *part, inside, nullptr);
        ASSERT_TRUE(start.has_value());
        auto placed = PolygonOf(Square(0, 0, 4), start->x, start->y);
        CloseNestRing(bin->Points());
        CloseNestRing(placed->Points());
        EXPECT_FALSE(PolygonsIntersect(*bin, *placed));
        const POINT_2D centre{start->x + 2, start->y + 2};
        EXPECT_EQ(PointInPolygon(centre, *bin), inside ? 1 : 0);
        // The tried vertex of the bin stays marked.
        EXPECT_TRUE(bin->Points().front()->marked);
    }
    // A start that is a point of a no-fit polygon found before is passed over.
    std::optional<POINT_2D> first =
        SearchStartPoint(*PolygonOf(Square(0, 0, 10)), *PolygonOf(Square(0, 0, 4)), false, nullptr);
    ASSERT_TRUE(first.has_value());
    std::vector<std::unique_ptr<NEST_POLYGON>> found;
    found.push_back(PolygonOf({{-50, -50}, *first, {50, 50}}));
    std::optional<POINT_2D> next =
        SearchStartPoint(*PolygonOf(Square(0, 0, 10)), *PolygonOf(Square(0, 0, 4)), false, &found);
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(next->x == first->x && next->y == first->y);

    // A part larger than the bin has no inside start.
    auto bin = PolygonOf(Square(0, 0, 10));
    auto big = PolygonOf(Square(0, 0, 30));
    EXPECT_FALSE(SearchStartPoint(*bin, *big, true, nullptr).has_value());
}

}  // namespace
}  // namespace nest_tests
