/*
 * Checks the questions a list answers about a position: which area or outline lies there, which
 * nodes are near or inside a rectangle, and which segment is closest. Flags narrow each query, and
 * several tests change a node, the owner or the auxiliary path between calls to show that the next
 * answer follows. Where a query can also name the path that holds its result, the tests check it
 * against the paths' own node lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "path_list_support.h"

namespace {

// HitTestPoint, FindNodeAt and QueryNodesInRect take inches, 96 path units each, so the tests
// divide by this. ContainsPoint, HitTest and FindNearestSegment take path units as they are.
constexpr double kInch = 96.0;

TEST(PathListQueries, ContainsPointInRingsAndHoles) {
    CQZ_MivoPathList list;
    list.AddPath(NewSquare(0, 0, 100));
    list.AddPath(NewSquare(25, 25, 50));
    EXPECT_TRUE(list.ContainsPoint(10, 10, LIST_NONE));   // in the ring
    EXPECT_FALSE(list.ContainsPoint(50, 50, LIST_NONE));  // in the hole: two polygon hits
    EXPECT_FALSE(list.ContainsPoint(150, 50, LIST_NONE));
    // Skipping holes makes the inner square disappear.
    EXPECT_TRUE(list.ContainsPoint(50, 50, LIST_SKIP_HOLES));
    // The test never sets this role: the list itself marks the inner square as a hole.
    EXPECT_EQ(list.paths[1]->role, PATH_ROLE_HOLE);
}

TEST(PathListQueries, OpenPathsAreHitOnTheirOutline) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{0, 0}, {100, 0}}, false));
    EXPECT_TRUE(list.ContainsPoint(50, 3, LIST_NONE));
    // The usual reach around an open outline ends somewhere from 3 up to 4.5 units; the wide flag
    // carries it past 4.5.
    EXPECT_FALSE(list.ContainsPoint(50, 4.5, LIST_NONE));
    EXPECT_TRUE(list.ContainsPoint(50, 4.5, LIST_WIDE_OUTLINE));
}

TEST(PathListQueries, UnfilledClosedPathsAreOutlinesWithFlag8) {
    RecordingOwner owner;
    owner.fillType = 0;
    CQZ_MivoPathList list(&owner);
    list.AddPath(NewCircle(50, 50, 40));
    EXPECT_TRUE(list.ContainsPoint(50, 50, LIST_NONE));
    EXPECT_FALSE(list.ContainsPoint(50, 50, LIST_AREAS_WHEN_FILLED));
    // The circle's top is at 50 - 40 = 10, so this point is on the outline's edge zone although
    // the inside no longer counts.
    EXPECT_TRUE(list.ContainsPoint(50, 12, LIST_AREAS_WHEN_FILLED));  // 2 from the outline
    // The list holds no copy of the fill: changing the owner is enough for the next query to treat
    // the circle as an area again.
    owner.fillType = 1;
    EXPECT_TRUE(list.ContainsPoint(50, 50, LIST_AREAS_WHEN_FILLED));
}

TEST(PathListQueries, HitTestPointFindsTheNearestNodeWithinSeven) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{96, 96}, {110, 96}, {300, 300}}, false));
    double distance = -1;
    // The point is at 102, which is 6 from the node at 96 and 8 from the one at 110.
    PATH_NODE* hit = list.HitTestPoint((96 + 6) / kInch, 96 / kInch, NODES_NONE, &distance);
    ASSERT_EQ(hit, list.paths[0]->nodes[0]);
    EXPECT_NEAR(distance, 6, 1e-9);
    EXPECT_EQ(list.HitTestPoint((96 - 8) / kInch, 96 / kInch, NODES_NONE, nullptr), nullptr);
    // Both nodes lie in the square; the nearer one wins.
    EXPECT_EQ(list.HitTestPoint(104 / kInch, 96 / kInch, NODES_NONE, &distance),
              list.paths[0]->nodes[1]);
    EXPECT_NEAR(distance, 6, 1e-9);
}

TEST(PathListQueries, HitTestPointFallsBackOnTheAuxiliaryHandle) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{0, 0}, {10, 0}}, false));
    BEZIER_PATH auxiliary;
    auxiliary.MoveTo(500, 500);
    auxiliary.AppendNode(new PATH_NODE(520, 500, NODE_CONTROL));
    list.auxiliaryPath = &auxiliary;
    double distance = 0;
    // In path units the point is 480, 480, so the handle at 520, 500 is far beyond the seven units
    // that limit the list's own nodes; the fallback does not need it to be near.
    EXPECT_EQ(list.HitTestPoint(5, 5, NODES_NONE, &distance), auxiliary.nodes[1]);
    EXPECT_EQ(list.HitTestPoint(5, 5, POINT_NO_AUXILIARY, nullptr), nullptr);
    EXPECT_EQ(list.HitTestPoint(5, 5, POINT_AUXILIARY_IF_SELECTED, nullptr), nullptr);
    // The flag depends on the selection of a path's last node, so the query that just gave null
    // now gives the handle.
    list.paths[0]->LastNode()->selected = 1;
    EXPECT_EQ(list.HitTestPoint(5, 5, POINT_AUXILIARY_IF_SELECTED, nullptr), auxiliary.nodes[1]);

    // The nearest-segment query takes the handle when it is closer than every path.
    SEGMENT_HIT seg{};
    EXPECT_TRUE(list.FindNearestSegment(521, 500, &seg, 2, LIST_NONE, &distance));
    EXPECT_EQ(seg.kind, 1);
    EXPECT_EQ(seg.x, 520);
    EXPECT_DOUBLE_EQ(distance, 1);
    // The auxiliary path is declared after the list and is destroyed before it, so the pointer is
    // cleared while the path still exists.
    list.auxiliaryPath = nullptr;
}

TEST(PathListQueries, NodeQueriesHonourEligibility) {
    CQZ_MivoPathList list;
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->CurveTo(10, 0, 20, 10, 20, 20);
    path->LineTo(0, 20);
    path->LineTo(0, 0);
    path->closed = 1;
    list.AddPath(path);
    std::vector<PATH_NODE*> found;
    const double all = 100 / kInch;
    // The path has six nodes: the start, three from the curve and two from the lines. Leaving out
    // the first gives 5.
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_NONE), 5);
    EXPECT_EQ(found.front(), path->nodes[1]);  // the first node of a closed path is never returned

    found.clear();
    // Two of the five are handles, which leaves 3. Showing one of them brings the count to 4 in
    // the next query.
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_SKIP_HANDLES),
              3);
    found.clear();
    path->nodes[2]->handleShown = 1;
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_SHOWN_HANDLES),
              4);
    found.clear();
    path->nodes[3]->selected = 1;
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_SKIP_SELECTED),
              4);
    found.clear();
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_SKIP_LAST), 4);
    found.clear();
    // Hiding a node removes it from the answer without any flag.
    path->nodes[1]->visible = 0;
    EXPECT_EQ(list.QueryNodesInRect(-1 / kInch, -1 / kInch, all, all, found, NODES_NONE), 4);
}

// Nodes do not know their paths: each query answers the path of each node
// it finds, the auxiliary path for its handle, and null for no node.
TEST(PathListQueries, NodeQueriesAnswerThePathsOfTheirNodes) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{96, 96}, {200, 96}}, false));
    list.AddPath(NewPolyline({{100, 96}, {300, 300}}, false));
    BEZIER_PATH* first = list.paths[0];
    BEZIER_PATH* second = list.paths[1];

    std::vector<PATH_NODE*> found;
    std::vector<BEZIER_PATH*> paths;
    const double all = 400 / kInch;
    ASSERT_EQ(list.QueryNodesInRect(0, 0, all, all, found, NODES_NONE, &paths), 4);
    // The two vectors run in parallel: paths[i] holds found[i], and a path appears once for each
    // of its nodes found.
    ASSERT_EQ(paths.size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        BEZIER_PATH* holder = paths[i];
        ASSERT_TRUE(holder == first || holder == second);
        EXPECT_NE(std::find(holder->nodes.begin(), holder->nodes.end(), found[i]),
                  holder->nodes.end());
    }

    struct Case {
        double x, y;
        PATH_NODE* node;
        BEZIER_PATH* path;
    };
    // At 99 the first path's node is 3 away and the second's, at 100, only 1, so the later path
    // wins. The last position is near no node and expects null for both.
    for (const Case& c :
         {Case{99, 96, second->nodes[0], second}, Case{96, 96, first->nodes[0], first},
          Case{199, 97, first->nodes[1], first}, Case{150, 150, nullptr, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        BEZIER_PATH* holder = first;  // overwritten, null on a miss
        EXPECT_EQ(list.HitTestPoint(c.x / kInch, c.y / kInch, NODES_NONE, nullptr, &holder),
                  c.node);
        EXPECT_EQ(holder, c.path);
        // FindNodeAt takes the first node within reach, not the nearest.
        holder = first;
        const PATH_NODE* at = list.FindNodeAt(c.x / kInch, c.y / kInch, NODES_NONE, &holder);
        // Worked out from the returned node and not taken from c.path, because the two queries can
        // disagree: at 99, 96 the first path's node is already within reach. It stays null when no
        // node was found.
        BEZIER_PATH* expected = nullptr;
        for (BEZIER_PATH* path : {first, second}) {
            if (std::find(path->nodes.begin(), path->nodes.end(), at) != path->nodes.end()) {
                expected = path;
            }
        }
        EXPECT_EQ(holder, expected);
    }

    BEZIER_PATH auxiliary;
    auxiliary.MoveTo(500, 500);
    auxiliary.AppendNode(new PATH_NODE(520, 500, NODE_CONTROL));
    list.auxiliaryPath = &auxiliary;
    BEZIER_PATH* holder = nullptr;
    EXPECT_EQ(list.HitTestPoint(5, 5, NODES_NONE, nullptr, &holder), auxiliary.nodes[1]);
    EXPECT_EQ(holder, &auxiliary);
    list.auxiliaryPath = nullptr;
}

TEST(PathListQueries, FindNodeAtReachesExactlyThreeUnits) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{96, 96}, {200, 96}}, false));
    // The limit belongs to the reach: 99 is exactly 3 from 96 and is found, 99.01 is not.
    EXPECT_EQ(list.FindNodeAt(99 / kInch, 96 / kInch, NODES_NONE), list.paths[0]->nodes[0]);
    EXPECT_EQ(list.FindNodeAt(99.01 / kInch, 96 / kInch, NODES_NONE), nullptr);
    EXPECT_EQ(list.FindNodeAt(198 / kInch, 98 / kInch, NODES_NONE), list.paths[0]->nodes[1]);
}

TEST(PathListQueries, PicksTheNearestSegmentAcrossPaths) {
    CQZ_MivoPathList list;
    list.AddPath(NewPolyline({{0, 0}, {100, 0}}, false));
    auto* curve = new BEZIER_PATH;
    curve->MoveTo(0, 50);
    curve->CurveTo(30, 40, 70, 40, 100, 50);
    list.AddPath(curve);

    SEGMENT_HIT hit{};
    double distance = 0;
    // The line is 30 away. The curve's middle is at 0.25 x 50 + 0.75 x 40 = 42.5, only 12.5 away,
    // so the second path's segment replaces the first's.
    ASSERT_TRUE(list.FindNearestSegment(50, 30, &hit, 1, LIST_NONE, &distance));
    EXPECT_EQ(hit.kind, 1);
    EXPECT_EQ(hit.start, curve->nodes[0]);
    EXPECT_EQ(hit.end, curve->nodes[3]);
    EXPECT_EQ(hit.path, curve);
    EXPECT_NEAR(hit.y, 42.5, 1e-6);
    EXPECT_NEAR(distance, 12.5, 1e-6);

    // Within the tolerance.
    ASSERT_TRUE(list.FindNearestSegment(50, 0.5, &hit, 1, LIST_NONE, &distance));
    EXPECT_EQ(hit.kind, 0);
    EXPECT_EQ(hit.start, list.paths[0]->nodes[0]);
    EXPECT_EQ(hit.path, list.paths[0]);

    // The curve passes 0.5 from this point, inside the tolerance of 1. From 50, 20 below, both
    // paths are at least 20 away.
    EXPECT_TRUE(list.HitTest(50, 42, 1, &hit, 1, HIT_NONE));
    EXPECT_EQ(hit.start, curve->nodes[0]);
    EXPECT_EQ(hit.path, curve);
    EXPECT_FALSE(list.HitTest(50, 20, 1, &hit, 1, HIT_NONE));

    CQZ_MivoPathList empty;
    // Without paths there is no nearest segment, and the query says so by returning false.
    EXPECT_FALSE(empty.FindNearestSegment(0, 0, &hit, 1, LIST_NONE, &distance));
}

}  // namespace
