/*
 * Builds small graphs by hand and checks the edits, orderings and path conversion of Shape, then
 * the node tree, event queue and crossing test that the sweep runs on. A shared walker follows the
 * incidence lists after edits and sorts, because a wrong link there would otherwise surface only
 * in a later traversal. Within a test the steps build on each other: edge and point numbers refer
 * to the state left by the removals, swaps and sorts before them, so inserting a step can shift
 * the numbers expected later.
 */
#include <cmath>
#include <iterator>
#include <gtest/gtest.h>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "geometry/livarot/sweep_structures.h"

using namespace livarot;

namespace {

// Every incidence list holds exactly the point's edges, once, with consistent links.
void expectConsistent(const Shape& s) {
    // Two slots per edge: 2e for the visit from its start, 2e + 1 for the visit from its end. An
    // edge belongs to two lists, so each slot must end at exactly 1.
    std::vector<int> seen(s.edgeCount() * 2, 0);
    for (int p = 0; p < s.pointCount(); ++p) {
        int count = 0, prev = -1;
        for (int e = s.points[p].firstEdge; e >= 0; e = s.NextAt(p, e)) {
            ASSERT_TRUE(s.edges[e].start == p || s.edges[e].end == p);
            EXPECT_EQ(s.PrevAt(p, e), prev);
            seen[e * 2 + (s.edges[e].start == p ? 0 : 1)]++;
            prev = e;
            // A list holds an edge at most once, so a longer walk means the links form a cycle;
            // the assertion leaves the helper instead of looping forever.
            ASSERT_LE(++count, s.edgeCount());
        }
        // For a point without edges the walk never runs and prev stays -1, so lastEdge has to be
        // -1 too.
        EXPECT_EQ(s.points[p].lastEdge, prev);
        EXPECT_EQ(count, s.points[p].inDegree + s.points[p].outDegree);
    }
    for (int v : seen) {
        EXPECT_EQ(v, 1);
    }
}

TEST(ShapeGraph, AddRemoveSwapAndReverse) {
    Shape s;
    EXPECT_EQ(s.graphKind, SHAPE_GRAPH_POLYGON);
    for (int i = 0; i < 4; ++i) {
        s.AddPoint(i, i * i);
    }
    // Refused edges, a loop on one point or an end out of range, return -1 and add nothing. The
    // first accepted edge turns the graph kind from polygon to raw.
    EXPECT_EQ(s.AddEdge(3, 3), -1);
    EXPECT_EQ(s.AddEdge(-1, 2), -1);
    EXPECT_EQ(s.edgeCount(), 0);
    EXPECT_EQ(s.AddEdge(0, 1), 0);
    EXPECT_EQ(s.graphKind, SHAPE_GRAPH_RAW);
    s.AddEdge(1, 2);
    s.AddEdge(2, 0);
    s.AddEdge(0, 3);
    // Point 0 has two edges leaving and one arriving, and point 3 has one arriving and none
    // leaving. Dropping 0 -> 3 leaves the closed triangle.
    EXPECT_FALSE(s.IsBalanced());
    s.RemoveEdge(3);
    EXPECT_TRUE(s.IsBalanced());
    expectConsistent(s);

    // The last edge moves into the freed slot: edge 2 becomes edge 0, so an edge number kept
    // across a removal may name another edge.
    s.RemoveEdge(0);
    s.RemoveEdge(7);  // out of range: ignored
    ASSERT_EQ(s.edgeCount(), 2);
    EXPECT_EQ(s.edges[0].start, 2);  // the former edge 2
    EXPECT_EQ(s.edges[0].end, 0);
    EXPECT_EQ(s.points[0].firstEdge, 0);
    expectConsistent(s);

    s.SetEdgeGeometry(true);
    s.SetEdgeWinding(true);
    s.SetBackData(true);
    s.edgeWinding[1].leftWinding = 3;
    s.backData[1].startParameter = 0.25;
    s.edgeGeometry[1].rdx = 2.0;
    s.edgeGeometry[1].rdy = -1.0;
    // A copy, not a reference, since the edge is reversed in place. Reversing negates the
    // direction and swaps the left and right windings and the two parameters, so a second reversal
    // must restore everything.
    const ShapeEdge before = s.edges[1];
    s.ReverseEdge(1);
    EXPECT_EQ(s.edgeGeometry[1].rdx, -2.0);
    EXPECT_EQ(s.edgeGeometry[1].rdy, 1.0);
    EXPECT_EQ(s.edgeWinding[1].rightWinding, 3);
    EXPECT_EQ(s.backData[1].endParameter, 0.25);
    s.ReverseEdge(1);
    EXPECT_EQ(s.edges[1].start, before.start);
    EXPECT_EQ(s.edges[1].dx, before.dx);
    EXPECT_EQ(s.edgeGeometry[1].rdx, 2.0);
    EXPECT_EQ(s.edgeGeometry[1].rdy, -1.0);
    EXPECT_EQ(s.edgeWinding[1].leftWinding, 3);
    expectConsistent(s);

    // Edge 0 joins the two swapped points, the case where both of its ends must be renumbered at
    // once.
    const int in2 = s.points[2].inDegree, out2 = s.points[2].outDegree;
    s.SwapPoints(0, 2);
    EXPECT_EQ(s.points[0].x, 2);
    EXPECT_EQ(s.points[0].inDegree, in2);
    EXPECT_EQ(s.points[0].outDegree, out2);
    EXPECT_EQ(s.edges[0].start, 0);  // the edge 2 -> 0 now runs 0 -> 2
    EXPECT_EQ(s.edges[0].end, 2);
    expectConsistent(s);
}

TEST(ShapeGraph, GridRoundingTruncatesTowardZero) {
    EXPECT_EQ(RoundToGrid(0.49 / 32), 0.0);
    EXPECT_EQ(RoundToGrid(1.5 / 32), 2.0 / 32);
    // The nearest grid step would be -2. The values fit adding half a step and then truncating:
    // -1.7 + 0.5 = -1.2 gives -1, and 1.5 + 0.5 gives 2.
    EXPECT_EQ(RoundToGrid(-1.7 / 32), -1.0 / 32);
    EXPECT_EQ(RoundToGrid(10.0), 10.0);
    EXPECT_TRUE(std::isnan(RoundToGrid(std::nan(""))));
}

TEST(ShapeOrdering, AngularOrderAndPointSorts) {
    Shape s;
    s.AddPoint(0, 0);
    s.AddPoint(-1, 0);
    s.AddPoint(0, 1);
    s.AddPoint(1, 0);
    s.AddPoint(0, -1);
    for (int i = 1; i <= 4; ++i) {
        s.AddEdge(0, i);  // left, down, right, up
    }
    s.SortEdges();
    std::vector<int> order;
    for (int e = s.points[0].firstEdge; e >= 0; e = s.NextAt(0, e)) {
        order.push_back(s.edges[e].end);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));  // up, right, down, left
    expectConsistent(s);
    EXPECT_FALSE(s.edgesChanged);

    EXPECT_EQ(CompareEdgeDirections(1, -1, 1, -0.5, true, true), 1);
    EXPECT_EQ(CompareEdgeDirections(1, 0, 1, 0, true, false), -1);  // arriving one first
    // Only direction counts, not length: (1, 0) and (2, 0) tie.
    EXPECT_EQ(CompareEdgeDirections(1, 0, 2, 0, true, true), 0);

    s.EnableSweepData();
    s.ComputeRoundedPoints();
    // Three points share y = 0, so x decides among them: the order becomes (0, -1), (-1, 0), (0,
    // 0), (1, 0), (0, 1).
    s.SortPoints();
    for (int i = 1; i < s.pointCount(); ++i) {
        const auto& a = s.pointData[i - 1];
        const auto& b = s.pointData[i];
        EXPECT_TRUE(a.roundedY < b.roundedY ||
                    (a.roundedY == b.roundedY && a.roundedX <= b.roundedX));
    }
    expectConsistent(s);

    Shape t;
    t.SetPointData(true);
    t.AddPoint(5, 5);
    t.AddPoint(5, 5);
    // The points coincide, so only oldIndex can order them; 2 must come before 9.
    t.pointData[0].oldIndex = 9;
    t.pointData[1].oldIndex = 2;
    t.SortPointRange(0, 1);
    EXPECT_EQ(t.pointData[0].oldIndex, 2);
}

TEST(ShapeOrdering, PointSortsEndWithUnorderedKeys) {
    // A coordinate that is not a number used to leave the partition without
    // progress; the sort must end and keep the graph consistent.
    Shape s;
    s.SetPointData(true);
    // Comparisons with NaN are false both ways, so no order is defined here and none is asserted.
    const double ys[] = {std::nan(""), 1, std::nan(""), std::nan(""), std::nan("")};
    for (int i = 0; i < 5; ++i) {
        s.AddPoint(0, ys[i]);
        s.pointData[i].oldIndex = i;
    }
    // A closed ring of five edges, which stays balanced only if the edges follow their points
    // through both sorts.
    for (int i = 0; i < 5; ++i) {
        s.AddEdge(i, (i + 1) % 5);
    }
    s.SortPointRange(0, 4);
    s.ComputeRoundedPoints();
    s.SortPoints();
    expectConsistent(s);
    EXPECT_TRUE(s.IsBalanced());
}

TEST(ShapeToPath, ContourOrderAndDirectionOnAHandBuiltGraph) {
    // Two separate squares, the second one's points numbered first.
    Shape s;
    const double pts[][2] = {{20, 0}, {30, 0}, {30, 10}, {20, 10},
                             {0, 0},  {10, 0}, {10, 10}, {0, 10}};
    for (const auto& p : pts) {
        s.AddPoint(p[0], p[1]);
    }
    // Edges are added for the second square first, yet the expected path starts with the square
    // holding point 0: contours follow point numbers, not edge numbers.
    for (int base : {4, 0}) {
        for (int i = 0; i < 4; ++i) {
            s.AddEdge(base + i, base + (i + 1) % 4);
        }
    }
    Path path;
    path.AddMoveTo(99, 99);  // replaced
    s.ConvertToPath(&path);
    // p0 -> p1 -> p2 -> p3 -> p0 is written MoveTo(p1), LineTo(p2), LineTo(p3), LineTo(p0), Close.
    const struct {
        int kind;
        double x, y;
    } expected[] = {
        {PATH_DESCR_MOVETO, 30, 0},  {PATH_DESCR_LINETO, 30, 10}, {PATH_DESCR_LINETO, 20, 10},
        {PATH_DESCR_LINETO, 20, 0},  {PATH_DESCR_CLOSE, 0, 0},    {PATH_DESCR_MOVETO, 10, 0},
        {PATH_DESCR_LINETO, 10, 10}, {PATH_DESCR_LINETO, 0, 10},  {PATH_DESCR_LINETO, 0, 0},
        {PATH_DESCR_CLOSE, 0, 0},
    };
    ASSERT_EQ(path.descriptions.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(path.descriptions[i]->kind, expected[i].kind) << i;
        // A close has no position of its own to check; its zeros in the table are fillers.
        if (expected[i].kind != PATH_DESCR_CLOSE) {
            EXPECT_EQ(path.descriptions[i]->x, expected[i].x) << i;
            EXPECT_EQ(path.descriptions[i]->y, expected[i].y) << i;
        }
    }
    EXPECT_FALSE(s.edgeWindingOn);
    EXPECT_FALSE(s.edgeGeometryOn);

    // A raw graph with a dead end still ends: the open branch is closed and the
    // trace backs up through its parents.
    Shape raw;
    for (const auto& p : pts) {
        raw.AddPoint(p[0], p[1]);
    }
    raw.AddEdge(0, 1);
    raw.AddEdge(1, 2);
    raw.AddEdge(1, 3);
    raw.AddEdge(3, 0);
    Path rawPath;
    raw.ConvertToPath(&rawPath);
    int lines = 0;
    for (const PathDescr* d : rawPath.descriptions) {
        lines += d->kind == PATH_DESCR_LINETO;
    }
    EXPECT_EQ(lines, 3);
}

TEST(SweepStructures, EventQueueOrder) {
    Shape s;
    s.EnableSweepData();
    for (int i = 0; i < 6; ++i) {
        s.AddPoint(i, i);
    }
    for (int i = 0; i < 5; ++i) {
        s.AddEdge(i, i + 1);
    }
    SweepTreeList tree(5);
    SweepEventQueue queue(5);
    std::vector<int> nodes;
    for (int i = 0; i < 5; ++i) {
        nodes.push_back(tree.AddNode(&s, i, 0));
    }
    const double ys[] = {3, 1, 1, 2};
    const double xs[] = {0, 5, 2, 0};
    for (int i = 0; i < 4; ++i) {
        // Event i pairs neighbouring nodes, so each inner node takes part in two events, one on
        // either side.
        queue.Push(tree, nodes[i], nodes[i + 1], xs[i], ys[i]);
    }
    // Each event counts one end of each of its two edges; counting both ends would give 4 here.
    EXPECT_EQ(s.pointData[2].pending, 2);
    std::vector<std::pair<double, double>> popped;
    while (queue.count > 0) {
        const int top = queue.Top();
        // The position is read before Remove, while the event still holds its slot.
        popped.emplace_back(queue.store[top].y, queue.store[top].x);
        queue.Remove(tree, top);
    }
    // Pairs are (y, x): lower y comes first, and the tie at y = 1 goes to x = 2 before x = 5.
    EXPECT_EQ(popped, (std::vector<std::pair<double, double>>{{1, 2}, {1, 5}, {2, 0}, {3, 0}}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.pointData[i].pending, 0);
    }
    EXPECT_EQ(tree[nodes[1]].leftEvent, -1);
}

TEST(SweepStructures, CrossingTests) {
    Shape s;
    s.EnableSweepData();
    // Two edges leaving (0,0) and converging: a crossing at their shared upper end.
    s.AddPoint(0, 0);    // 0
    s.AddPoint(4, 10);   // 1
    s.AddPoint(-4, 10);  // 2
    s.AddEdge(0, 1);
    s.AddEdge(0, 2);
    // A proper crossing: (10,0)-(20,10) and (20,0)-(10,10) cross at (15, 5).
    s.AddPoint(10, 0);   // 3
    s.AddPoint(20, 0);   // 4
    s.AddPoint(20, 10);  // 5
    s.AddPoint(10, 10);  // 6
    s.AddEdge(3, 5);
    s.AddEdge(4, 6);
    // Parallel edges.
    s.AddPoint(30, 0);
    s.AddPoint(30, 10);
    s.AddPoint(31, 0);
    s.AddPoint(31, 10);
    s.AddEdge(7, 8);
    s.AddEdge(9, 10);
    // Run after the last point and edge are added, so that the derived data covers all of them.
    s.ComputeRoundedPoints();
    s.ComputeEdgeGeometry();
    SweepTreeList tree(6);
    int n[6];
    for (int i = 0; i < 6; ++i) {
        n[i] = tree.AddNode(&s, i, 0);
    }
    double x, y, lp, rp;
    // The first node is taken as the left edge. Edge 0 heads right and edge 1 left, so in this
    // order they cross at the shared point, reported with -1 instead of a parameter along the
    // edge. Swapped, they only diverge.
    ASSERT_TRUE(TestEdgeIntersection(tree, n[0], n[1], x, y, lp, rp));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(lp, -1);
    EXPECT_FALSE(TestEdgeIntersection(tree, n[1], n[0], x, y, lp, rp));
    ASSERT_TRUE(TestEdgeIntersection(tree, n[2], n[3], x, y, lp, rp));
    EXPECT_DOUBLE_EQ(x, 15);
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_DOUBLE_EQ(lp, 0.5);
    EXPECT_FALSE(TestEdgeIntersection(tree, n[4], n[5], x, y, lp, rp));
    // The lines would meet at x = 31, y = 77.5, far past both edges, which end at y = 10.
    EXPECT_FALSE(TestEdgeIntersection(tree, n[0], n[5], x, y, lp, rp));
}

}  // namespace
