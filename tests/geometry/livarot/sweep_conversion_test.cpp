#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "livarot_test_support.h"

using namespace livarot;
using namespace livarot_test;

namespace {

const Contour kSquareCcwOnScreen = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // inside winding +1
const Contour kSquareCwOnScreen = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};   // inside winding -1

int convert(Shape& result, const std::vector<Contour>& contours, FillRule rule) {
    Shape raw;
    buildShape(raw, contours);
    return result.ConvertToShape(&raw, rule);
}

TEST(SweepConversion, SquareUnderBothRulesAndOrientations) {
    struct Case {
        std::vector<Contour> input;
        FillRule rule;
        double area;
    };
    const Case cases[] = {
        {{kSquareCcwOnScreen}, FillRule::OddEven, 100.0},
        {{kSquareCwOnScreen}, FillRule::OddEven, 100.0},
        {{kSquareCcwOnScreen}, FillRule::Positive, 100.0},
        {{kSquareCwOnScreen}, FillRule::Positive, 0.0},
        // Drawn twice the same way: odd-even cancels, positive keeps it once.
        {{kSquareCcwOnScreen, kSquareCcwOnScreen}, FillRule::OddEven, 0.0},
        {{kSquareCcwOnScreen, kSquareCcwOnScreen}, FillRule::Positive, 100.0},
        // Opposite coincident contours merge into weight-0 edges: nothing is left.
        {{kSquareCcwOnScreen, kSquareCwOnScreen}, FillRule::OddEven, 0.0},
        {{kSquareCcwOnScreen, kSquareCwOnScreen}, FillRule::Positive, 0.0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Shape result;
        ASSERT_EQ(convert(result, cases[i].input, cases[i].rule), SHAPE_OK) << i;
        EXPECT_DOUBLE_EQ(filledArea(result), cases[i].area) << i;
        EXPECT_EQ(cleanPolygonFault(result), "") << i;
        EXPECT_EQ(result.edgeCount(), cases[i].area > 0 ? 4 : 0) << i;
        for (int e = 0; e < result.edgeCount(); ++e) {
            const ShapeEdge& ed = result.edges[e];
            const double mx = (result.points[ed.start].x + result.points[ed.end].x) / 2;
            const double my = (result.points[ed.start].y + result.points[ed.end].y) / 2;
            // A point just left of the edge (y down) is inside.
            const double len = std::hypot(ed.dx, ed.dy);
            EXPECT_EQ(windingAt(result, mx + 0.1 * ed.dy / len, my - 0.1 * ed.dx / len), 1) << i;
        }
    }
}

TEST(SweepConversion, BowTieGivesTwoTrianglesUnderOddEvenAndOneLobeUnderPositive) {
    // Crosses itself at (5, 5); the left lobe runs clockwise on screen, the right one not.
    const Contour bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    Shape oddEven;
    ASSERT_EQ(convert(oddEven, {bowTie}, FillRule::OddEven), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(oddEven), "");
    EXPECT_EQ(oddEven.edgeCount(), 6);
    EXPECT_DOUBLE_EQ(filledArea(oddEven), 50.0);
    int crossingDegree = 0;
    for (const ShapePoint& p : oddEven.points) {
        if (p.x == 5.0 && p.y == 5.0) {
            crossingDegree = p.inDegree + p.outDegree;
        }
    }
    EXPECT_EQ(crossingDegree, 4);
    EXPECT_EQ(windingAt(oddEven, 2, 5), 1);
    EXPECT_EQ(windingAt(oddEven, 8, 5), 1);
    EXPECT_EQ(windingAt(oddEven, 5, 2), 0);

    Shape positive;
    ASSERT_EQ(convert(positive, {bowTie}, FillRule::Positive), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(positive), "");
    EXPECT_EQ(positive.edgeCount(), 3);
    EXPECT_DOUBLE_EQ(filledArea(positive), 25.0);
    // (0,0)->(10,10)->(10,0): the right lobe is walked anticlockwise on screen.
    EXPECT_EQ(windingAt(positive, 8, 5), 1);
    EXPECT_EQ(windingAt(positive, 2, 5), 0);
}

TEST(SweepConversion, OverlapAndHole) {
    // Two overlapping squares and a hole through both.
    const Contour a = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Contour b = {{5, 5}, {5, 15}, {15, 15}, {15, 5}};
    const Contour hole = {{4, 4}, {11, 4}, {11, 11}, {4, 11}};
    Shape positive;
    ASSERT_EQ(convert(positive, {a, b, hole}, FillRule::Positive), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(positive), "");
    // Union 175; the hole takes away what only one square covers: 36 + 36 - 2 x 25.
    EXPECT_DOUBLE_EQ(filledArea(positive), 175.0 - 22.0);
    Shape oddEven;
    ASSERT_EQ(convert(oddEven, {a, b}, FillRule::OddEven), SHAPE_OK);
    EXPECT_DOUBLE_EQ(filledArea(oddEven), 150.0);
}

TEST(SweepConversion, UnbalancedOrTinyInput) {
    Shape open;
    open.Reset(0, 0);
    open.AddPoint(0, 0);
    open.AddPoint(10, 0);
    open.AddPoint(10, 10);
    open.AddEdge(0, 1);
    open.AddEdge(1, 2);
    Shape result;
    result.AddPoint(1, 1);
    EXPECT_EQ(result.ConvertToShape(&open, FillRule::OddEven), SHAPE_ERROR_UNBALANCED);
    EXPECT_EQ(result.pointCount(), 0);
    EXPECT_EQ(result.edgeCount(), 0);

    Shape single;
    single.AddPoint(0, 0);
    single.AddPoint(1, 0);
    single.AddEdge(0, 1);
    EXPECT_EQ(result.ConvertToShape(&single, FillRule::OddEven), SHAPE_OK);
    EXPECT_EQ(result.edgeCount(), 0);
}

TEST(SweepConversion, UnusableCoordinatesAreRefused) {
    const double nan = std::nan("");
    for (const Contour& c :
         {Contour{{0, 0}, {nan, 10}, {10, 10}}, Contour{{0, 0}, {1e300, 10}, {10, 10}},
          Contour{{0, 0}, {INFINITY, 10}, {10, 10}}}) {
        Shape result;
        EXPECT_EQ(convert(result, {c}, FillRule::Positive), SHAPE_ERROR_UNBALANCED);
        EXPECT_EQ(result.edgeCount(), 0);
    }
}

TEST(SweepConversion, ZeroLengthEdgesAndGridMergesGiveNoResultEdge) {
    // Two vertices that round to the same grid point, and a duplicated vertex.
    const Contour c = {{0, 0}, {0, 10}, {0.001, 10.001}, {10, 10}, {10, 10}, {10, 0}};
    Shape result;
    ASSERT_EQ(convert(result, {c}, FillRule::Positive), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(result), "");
    EXPECT_EQ(result.edgeCount(), 4);
    EXPECT_DOUBLE_EQ(filledArea(result), 100.0);
}

TEST(SweepConversion, EdgePassingNextToAPointIsRoutedThroughIt) {
    // The tip of the second triangle lies on the first one's slanted edge, off the grid by
    // a fraction of a step; the slanted edge must be split there.
    const Contour big = {{0, 0}, {0, 20}, {20, 20}};
    const Contour touching = {{10.01, 10}, {15, 8}, {15, 12}};
    Shape result;
    ASSERT_EQ(convert(result, {big, touching}, FillRule::Positive), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(result), "");
}

TEST(SweepConversion, HoleBesideASnappedSpikeTakesTheWindingOfItsRegion) {
    // From a circle's outward offset: a notch in the circle leaves a spike into the
    // inside, and the edge before the spike passes a fraction of a step right of the
    // spike's start, so snapping routes it through that point, left of the spike. A hole
    // starting on that grid line must still see winding 1 to its left, not the winding 2
    // of the sliver between the edge and the spike.
    const Contour outer = {{16.608281, 58.114355},
                           {16.550526, 58.231692},
                           {16.081776, 59.231692},
                           {19.1875, 60.6875},
                           {16.099954, 59.193526},
                           {15.631204, 60.162276},
                           {15.144276, 61.200442},
                           {15.1, 80},
                           {140, 80},
                           {140, 40},
                           {16.7, 40}};
    const Contour hole = {{100, 59.1875}, {130, 59.1875}, {130, 70}, {100, 70}};
    Shape result;
    ASSERT_EQ(convert(result, {outer, hole}, FillRule::Positive), SHAPE_OK);
    EXPECT_EQ(cleanPolygonFault(result), "");
    EXPECT_EQ(windingAt(result, 115, 65), 0);
    EXPECT_EQ(windingAt(result, 50, 65), 1);
}

TEST(SweepConversion, CoincidentPiecesMergeIntoOneEdgeOfTheirSummedWeight) {
    // Triangles over one base between two hubs, each drawn one way or the other: the base is
    // drawn once per triangle, and with many triangles both hubs have long edge lists. The
    // base lies level with the apexes below it, or upright with the apexes on both sides.
    struct Case {
        int forward, backward;
        FillRule rule;
    };
    const Case cases[] = {
        {3, 0, FillRule::KeepEdges},  {2, 5, FillRule::KeepEdges},   {20, 3, FillRule::KeepEdges},
        {4, 21, FillRule::KeepEdges}, {12, 12, FillRule::KeepEdges}, {20, 3, FillRule::Positive},
        {3, 20, FillRule::Positive},  {2, 1, FillRule::Positive},    {21, 0, FillRule::OddEven},
        {20, 0, FillRule::OddEven},   {11, 10, FillRule::OddEven},   {1, 2, FillRule::OddEven},
    };
    using Point = std::pair<double, double>;
    for (const bool upright : {false, true}) {
        const Point from{0, 0}, to = upright ? Point{0, 10} : Point{10, 0};
        // Probes just either side of the base's middle.
        const Point sideA = upright ? Point{-0.25, 5} : Point{5, -0.25};
        const Point sideB = upright ? Point{0.25, 5} : Point{5, 0.25};
        for (int k = 0; k < 2 * static_cast<int>(std::size(cases)); ++k) {
            const Case& c = cases[k / 2];
            const bool backwardFirst = k % 2 != 0;
            SCOPED_TRACE(::testing::Message()
                         << (upright ? "upright, " : "level, ") << c.forward << " forward, "
                         << c.backward << " backward" << (backwardFirst ? " first" : "")
                         << ", rule " << static_cast<int>(c.rule));
            Shape raw;
            buildShape(raw, trianglesOverOneBase(c.forward, c.backward, upright, backwardFirst));
            Shape result;
            ASSERT_EQ(result.ConvertToShape(&raw, c.rule), SHAPE_OK);
            int bases = 0, forwardBases = 0;
            for (const ShapeEdge& e : result.edges) {
                const Point a{result.points[e.start].x, result.points[e.start].y};
                const Point b{result.points[e.end].x, result.points[e.end].y};
                if ((a == from && b == to) || (a == to && b == from)) {
                    ++bases;
                    forwardBases += a == from ? 1 : 0;
                }
            }
            if (c.rule == FillRule::KeepEdges) {
                EXPECT_EQ(bases, 1);
                const int net = c.forward - c.backward;
                if (net != 0) {
                    EXPECT_EQ(forwardBases, net > 0 ? 1 : 0);
                }
                continue;
            }
            auto filled = [&](const Point& p) {
                const int w = windingAt(raw, p.first, p.second);
                return c.rule == FillRule::OddEven ? w % 2 != 0 : w > 0;
            };
            EXPECT_EQ(cleanPolygonFault(result), "");
            EXPECT_EQ(bases, filled(sideA) != filled(sideB) ? 1 : 0);
            for (const Point& p : {sideA, sideB}) {
                EXPECT_EQ(windingAt(result, p.first, p.second), filled(p) ? 1 : 0);
            }
        }
    }
}

TEST(SweepConversion, BackDataFollowsResultEdges) {
    Path path;
    path.AddMoveTo(0, 0);
    path.AddLineTo(0, 10);
    path.AddLineTo(10, 10);
    path.AddLineTo(10, 0);
    path.AddClose();
    path.FlattenWithOrigins(0.1);
    Shape raw;
    path.AddEdgesToShape(&raw);
    ASSERT_TRUE(raw.backDataOn);
    Shape result;
    ASSERT_EQ(result.ConvertToShape(&raw, FillRule::Positive), SHAPE_OK);
    ASSERT_TRUE(result.backDataOn);
    ASSERT_EQ(result.edgeCount(), 4);
    for (int e = 0; e < 4; ++e) {
        const EdgeBackData& b = result.backData[e];
        EXPECT_EQ(b.pathIndex, 0);
        EXPECT_GE(b.pieceIndex, 1);
        EXPECT_LE(b.pieceIndex, 4);
        EXPECT_NEAR(std::fabs(b.endParameter - b.startParameter), 1.0, 1e-9);
    }
}

TEST(ShapeToPath, CleanSquareAndTouchingSquares) {
    Shape square;
    ASSERT_EQ(convert(square, {kSquareCcwOnScreen}, FillRule::Positive), SHAPE_OK);
    Path path;
    square.ConvertToPath(&path);
    ASSERT_EQ(path.descriptions.size(), 5u);
    EXPECT_EQ(path.descriptions[0]->kind, PATH_DESCR_MOVETO);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(path.descriptions[i]->kind, PATH_DESCR_LINETO);
    }
    EXPECT_EQ(path.descriptions[4]->kind, PATH_DESCR_CLOSE);
    // The last line ends at the lowest-numbered point, where the trace began.
    EXPECT_EQ(path.descriptions[3]->x, square.points[0].x);
    EXPECT_EQ(path.descriptions[3]->y, square.points[0].y);

    // Two squares touching at a corner (10, 10).
    Shape touching;
    ASSERT_EQ(convert(touching, {kSquareCcwOnScreen, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}},
                      FillRule::Positive),
              SHAPE_OK);
    Path two;
    touching.ConvertToPath(&two);
    int moves = 0, closes = 0;
    for (const PathDescr* d : two.descriptions) {
        moves += d->kind == PATH_DESCR_MOVETO;
        closes += d->kind == PATH_DESCR_CLOSE;
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(closes, 2);
    // The second contour splits off at the shared corner: MoveTo there, four lines, Close.
    EXPECT_EQ(two.descriptions.size(), 11u);

    // Round trip: the path's area equals the shape's.
    Shape back, again;
    two.Flatten(0.1);
    two.AddEdgesToShape(&back);
    ASSERT_EQ(again.ConvertToShape(&back, FillRule::Positive), SHAPE_OK);
    EXPECT_DOUBLE_EQ(filledArea(again), 200.0);

    Path untouched;
    untouched.AddMoveTo(1, 2);
    Shape oneEdge;
    oneEdge.AddPoint(0, 0);
    oneEdge.AddPoint(1, 0);
    oneEdge.AddEdge(0, 1);
    oneEdge.ConvertToPath(&untouched);
    EXPECT_EQ(untouched.descriptions.size(), 1u);
}

TEST(SweepConversion, KeptWorkBuffersChangeNothing) {
    // A sweep reuses the buffers earlier sweeps left (larger, with stale records): its
    // result must be that of a sweep on fresh memory, and the buffers go back on request.
    const Contour bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const Contour big = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};
    auto run = [&](const std::vector<Contour>& input) {
        Shape result;
        EXPECT_EQ(convert(result, input, FillRule::OddEven), SHAPE_OK);
        std::vector<std::array<double, 4>> edges;
        for (const ShapeEdge& e : result.edges) {
            edges.push_back({result.points[e.start].x, result.points[e.start].y,
                             result.points[e.end].x, result.points[e.end].y});
        }
        std::sort(edges.begin(), edges.end());
        return edges;
    };
    ReleaseSweepMemory();
    EXPECT_EQ(SpareSweepMemory(), 0u);
    const auto fresh = run({bowTie});
    EXPECT_GT(SpareSweepMemory(), 0u);
    run({big, bowTie, kSquareCcwOnScreen});
    EXPECT_EQ(run({bowTie}), fresh);
    ReleaseSweepMemory();
    EXPECT_EQ(SpareSweepMemory(), 0u);
}

}  // namespace
