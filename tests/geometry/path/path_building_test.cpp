/*
 * Checks how a BEZIER_PATH is built, taken apart, reversed, closed and relieved of single nodes. A
 * path keeps its nodes in a vector and also links them to one another, so nearly every edit is
 * followed by ChainIsConsistent. It also carries two boxes, bounds and curveBounds, which the
 * building calls extend as nodes arrive. Expected results are mostly written as the full list of
 * remaining points, which shows both what was removed and what was kept.
 */
#include <gtest/gtest.h>

#include "geometry/path/path_test_support.h"

namespace {

using P = std::pair<double, double>;

TEST(PathBuilding, LinesLinkInOrderAndGrowBothBoxes) {
    PathPtr path = PolylinePath({{1, 2}, {5, -1}, {3, 7}});
    ASSERT_EQ(path->nodes.size(), 3u);
    EXPECT_TRUE(ChainIsConsistent(*path));
    // With lines only, the two boxes must agree.
    for (const BOX_2D& box : {path->bounds, path->curveBounds}) {
        EXPECT_EQ(box.x0, 1);
        EXPECT_EQ(box.y0, -1);
        EXPECT_EQ(box.x1, 5);
        EXPECT_EQ(box.y1, 7);
    }
    EXPECT_EQ(path->nodes[1]->storedX, 5);
    EXPECT_EQ(path->nodes[1]->visible, 1);

    BEZIER_PATH empty;
    empty.LineTo(4, 4);  // on an empty path the box is the point
    EXPECT_EQ(empty.bounds.x0, 4);
    // A curve continues from the last node, and each of these two calls adds two handles and an
    // anchor: 1 + 3 + 3 nodes.
    empty.CurveTo(0, 0, 0, 0, 0, 0);
    empty.QuadTo(1, 1, 2, 2);
    EXPECT_EQ(empty.nodes.size(), 1u + 6u);
    BEZIER_PATH none;
    // Without a node to start from, neither curve call adds anything.
    none.CurveTo(0, 0, 1, 1, 2, 2);
    none.QuadTo(1, 1, 2, 2);
    EXPECT_TRUE(none.nodes.empty());
}

TEST(PathBuilding, CurveBoxesReachOnlyTheCurve) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.CurveTo(0, 10, 10, 10, 10, 0);
    EXPECT_EQ(Kinds(path),
              (std::vector<int>{NODE_ANCHOR, NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR}));
    // Both handles are at y = 10 but the curve peaks at 0.75 * 10 = 7.5, and the boxes follow the
    // curve.
    EXPECT_DOUBLE_EQ(path.bounds.y1, 7.5);
    EXPECT_DOUBLE_EQ(path.curveBounds.y1, 7.5);

    BEZIER_PATH quad;
    quad.MoveTo(0, 0);
    // The quadratic is stored as a cubic, each handle two thirds of the way from an end to the
    // control point: 0 + 2/3 * 3 = 2 and 6 - 2/3 * 3 = 4.
    quad.QuadTo(3, 3, 6, 0);
    EXPECT_DOUBLE_EQ(quad.nodes[1]->x, 2);
    EXPECT_DOUBLE_EQ(quad.nodes[1]->y, 2);
    EXPECT_DOUBLE_EQ(quad.nodes[2]->x, 4);
    EXPECT_DOUBLE_EQ(quad.nodes[2]->y, 2);
}

TEST(PathBuilding, AppendInsertAndStart) {
    BEZIER_PATH path;
    path.AppendNode(new PATH_NODE(5, 5, NODE_ANCHOR));
    EXPECT_EQ(path.bounds.x0, 5);
    path.AppendNode(new PATH_NODE(9, 1, NODE_CONTROL));  // handles count in the node box
    EXPECT_EQ(path.bounds.x1, 9);
    EXPECT_EQ(path.bounds.y0, 1);
    auto* inserted = new PATH_NODE(-3, 5, NODE_ANCHOR);
    // Returns the index at which the node ended up, which can differ from the one asked for.
    EXPECT_EQ(path.InsertNode(1, inserted), 1u);
    EXPECT_EQ(path.nodes[1], inserted);
    EXPECT_TRUE(ChainIsConsistent(path));
    EXPECT_EQ(path.bounds.x0, -3);
    path.InsertNode(0, new PATH_NODE(0, 0, NODE_ANCHOR));
    EXPECT_TRUE(ChainIsConsistent(path));
    // An index past the end appends: four nodes are there already, so the new one gets index 4.
    EXPECT_EQ(path.InsertNode(99, new PATH_NODE(1, 1, NODE_ANCHOR)), 4u);
    EXPECT_TRUE(ChainIsConsistent(path));

    // Both boxes start over from this node; before it, bounds reached down to x = -3.
    path.StartWithNode(new PATH_NODE(50, 60, NODE_ANCHOR));
    EXPECT_EQ(path.bounds.x0, 50);
    EXPECT_EQ(path.curveBounds.y1, 60);
}

TEST(PathBuilding, CircleUsesTheWidthForItsRadius) {
    BEZIER_PATH path;
    // The centre is (5, 2) and the radius half the width, 5, so the circle runs from y = -3 to y =
    // 7, beyond the box's height of 4. Four cubics need 1 + 4 * 3 = 13 nodes; the last repeats the
    // first, yet closed stays 0.
    path.AddCircle(BOX_2D{0, 0, 10, 4});
    ASSERT_EQ(path.nodes.size(), 13u);
    EXPECT_EQ(path.closed, 0);
    EXPECT_EQ(path.nodes[0]->x, 0);
    EXPECT_EQ(path.nodes[0]->y, 2);
    EXPECT_EQ(path.nodes[3]->x, 5);
    EXPECT_EQ(path.nodes[3]->y, -3);
    EXPECT_EQ(path.nodes[6]->x, 10);
    EXPECT_EQ(path.nodes[9]->y, 7);
    EXPECT_DOUBLE_EQ(path.nodes[1]->y, 2 - 5 * 0.5522847498);
    EXPECT_EQ(path.nodes[12]->x, path.nodes[0]->x);
    EXPECT_EQ(path.nodes[12]->y, path.nodes[0]->y);
    EXPECT_NEAR(path.curveBounds.x0, 0, 1e-12);
    EXPECT_NEAR(path.curveBounds.y0, -3, 1e-12);
}

TEST(PathBuilding, RemovingSegments) {
    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.LineTo(1, 0);
    path.CurveTo(1, 1, 2, 1, 2, 0);
    // A cubic goes with both its handles, five nodes to two. The line then takes one node, and a
    // single remaining node is no segment, so the third call refuses.
    EXPECT_TRUE(path.RemoveLastSegment());
    EXPECT_EQ(path.nodes.size(), 2u);
    EXPECT_TRUE(ChainIsConsistent(path));
    EXPECT_TRUE(path.RemoveLastSegment());
    EXPECT_EQ(path.nodes.size(), 1u);
    EXPECT_FALSE(path.RemoveLastSegment());

    BEZIER_PATH lone;
    lone.MoveTo(0, 0);
    lone.AppendNode(new PATH_NODE(1, 1, NODE_CONTROL));
    lone.LineTo(2, 2);
    EXPECT_FALSE(lone.RemoveLastSegment());  // a lone handle before the end
    EXPECT_EQ(lone.nodes.size(), 3u);

    BEZIER_PATH first;
    first.MoveTo(0, 0);
    first.CurveTo(0, 1, 1, 1, 1, 0);
    first.LineTo(2, 0);
    // The start anchor and both handles go, and the cubic's end anchor (1, 0) becomes the new
    // start.
    first.RemoveFirstSegment();
    EXPECT_EQ(CurrentPoints(first.nodes), (std::vector<P>{{1, 0}, {2, 0}}));
    EXPECT_TRUE(ChainIsConsistent(first));
    first.RemoveFirstSegment();  // fewer than four nodes: nothing
    EXPECT_EQ(first.nodes.size(), 2u);

    BEZIER_PATH leading;
    leading.AppendNode(new PATH_NODE(9, 9, NODE_CONTROL));
    leading.AppendNode(new PATH_NODE(8, 8, NODE_CONTROL));
    leading.LineTo(1, 1);
    leading.LineTo(2, 2);
    leading.RemoveLeadingControlNodes();
    EXPECT_EQ(CurrentPoints(leading.nodes), (std::vector<P>{{1, 1}, {2, 2}}));
    EXPECT_TRUE(ChainIsConsistent(leading));

    BEZIER_PATH popped;
    popped.MoveTo(0, 0);
    popped.LineTo(1, 1);
    // PopLastNode detaches the node without deleting it, so the pointer has to be fetched first
    // and the caller deletes it.
    PATH_NODE* last = popped.LastNode();
    popped.PopLastNode();
    EXPECT_EQ(popped.nodes.size(), 1u);
    EXPECT_EQ(popped.nodes[0]->Next(), nullptr);
    delete last;
}

TEST(PathBuilding, MoveNodesAndReverse) {
    PathPtr source = PolylinePath({{0, 0}, {1, 0}});
    PathPtr target = PolylinePath({{5, 5}, {6, 6}, {7, 7}});
    target->activeNode = target->nodes[1];
    source->activeNode = source->nodes[1];
    const BOX_2D targetBox = target->bounds;
    // The source's nodes replace the target's instead of joining them, which is why the target's
    // active node must be cleared too. The target's box is left alone: x1 is still 7 although the
    // new nodes end at x = 1.
    source->MoveNodesTo(*target);
    EXPECT_TRUE(source->nodes.empty());
    EXPECT_EQ(source->activeNode, nullptr);  // no pointer into the target's chain
    EXPECT_EQ(CurrentPoints(target->nodes), (std::vector<P>{{0, 0}, {1, 0}}));
    EXPECT_TRUE(ChainIsConsistent(*target));
    EXPECT_EQ(target->bounds.x1, targetBox.x1);
    EXPECT_EQ(target->activeNode, nullptr);

    BEZIER_PATH path;
    path.MoveTo(0, 0);
    path.CurveTo(1, 1, 2, 1, 3, 0);
    path.LineTo(4, 0);
    // The line now comes first, and the cubic's handles change places along with its anchors so
    // that the curve keeps its shape.
    path.Reverse();
    EXPECT_EQ(CurrentPoints(path.nodes), (std::vector<P>{{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 0}}));
    EXPECT_EQ(Kinds(path), (std::vector<int>{0, 0, 2, 2, 0}));
    EXPECT_TRUE(ChainIsConsistent(path));
}

TEST(PathBuilding, DetectClosed) {
    // Closeness is judged on each axis: (0.4, 0.4) counts as closed though it is about 0.57 away,
    // while (0.5, 0) below does not at a distance of 0.5. The end is not moved onto the start.
    PathPtr near = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0.4, 0.4}});
    EXPECT_TRUE(near->DetectClosed());
    EXPECT_EQ(near->closed, 1);
    EXPECT_EQ(near->nodes.size(), 4u);

    PathPtr apart = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0.5, 0}});
    // A closed flag set earlier does not survive; the call writes its own finding either way.
    apart->closed = 1;
    EXPECT_FALSE(apart->DetectClosed());
    EXPECT_EQ(apart->closed, 0);

    // Trailing repeats of the end collapse onto the first of them.
    PathPtr repeats = PolylinePath({{0, 0}, {10, 0}, {0, 0.05}, {0.05, 0}, {0, 0}});
    EXPECT_TRUE(repeats->DetectClosed());
    EXPECT_EQ(CurrentPoints(repeats->nodes), (std::vector<P>{{0, 0}, {10, 0}, {0, 0.05}}));
    EXPECT_TRUE(ChainIsConsistent(*repeats));
    // Here the node before the end is 0.1 away, too far to count as a repeat, so nothing is
    // dropped.
    PathPtr stop = PolylinePath({{0, 0}, {10, 0}, {0.1, 0}, {0, 0}});
    EXPECT_TRUE(stop->DetectClosed());
    EXPECT_EQ(stop->nodes.size(), 4u);

    // A final cubic whose second handle sits on its start anchor is dropped.
    BEZIER_PATH cubic;
    cubic.MoveTo(0, 0);
    cubic.LineTo(10, 0);
    // The second handle is 0.05 off the anchor (10, 0) on each axis. The call still returns true
    // although (10, 0), the end that remains, is far from the start.
    cubic.CurveTo(5, 5, 10.05, 0.05, 0.2, 0.2);
    EXPECT_TRUE(cubic.DetectClosed());
    EXPECT_EQ(CurrentPoints(cubic.nodes), (std::vector<P>{{0, 0}, {10, 0}}));
    EXPECT_TRUE(ChainIsConsistent(cubic));

    BEZIER_PATH empty;
    EXPECT_FALSE(empty.DetectClosed());
}

TEST(PathBuilding, CloseMovesOrAdds) {
    // The end is 0.005 from the start, near enough to be moved onto it, stored position included.
    // The next path's gap of 0.02 is too wide, so a new anchor is added instead.
    PathPtr close = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0.003, 0.004}});
    close->Close();
    EXPECT_EQ(close->closed, 1);
    ASSERT_EQ(close->nodes.size(), 4u);
    EXPECT_EQ(close->nodes[3]->x, 0);
    EXPECT_EQ(close->nodes[3]->storedY, 0);

    PathPtr open = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0.02, 0}});
    // Makes the stored position differ from the current one, to show that the added anchor copies
    // each from the start separately.
    open->nodes[0]->storedX = 100;
    open->Close();
    ASSERT_EQ(open->nodes.size(), 5u);
    EXPECT_EQ(open->nodes[4]->x, 0);
    EXPECT_EQ(open->nodes[4]->storedX, 100);
    EXPECT_TRUE(ChainIsConsistent(*open));

    PathPtr single = PolylinePath({{1, 1}});
    single->Close();
    EXPECT_EQ(single->closed, 0);
}

TEST(PathBuilding, RemovePathNodeKeepsSegmentsJoined) {
    // line, line: the middle anchor goes, one line remains.
    PathPtr lines = PolylinePath({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(RemovePathNode(*lines, lines->nodes[1]));
    EXPECT_EQ(CurrentPoints(lines->nodes), (std::vector<P>{{0, 0}, {2, 0}}));
    EXPECT_TRUE(ChainIsConsistent(*lines));

    // cubic, cubic: one cubic with the outer handles.
    BEZIER_PATH cubics;
    cubics.MoveTo(0, 0);
    cubics.CurveTo(0, 1, 1, 1, 1, 0);
    cubics.CurveTo(1, -1, 2, -1, 2, 0);
    EXPECT_TRUE(RemovePathNode(cubics, cubics.nodes[3]));
    EXPECT_EQ(CurrentPoints(cubics.nodes), (std::vector<P>{{0, 0}, {0, 1}, {2, -1}, {2, 0}}));
    EXPECT_TRUE(ChainIsConsistent(cubics));

    // line in, cubic out / cubic in, line out: a line.
    BEZIER_PATH mixed;
    mixed.MoveTo(0, 0);
    mixed.LineTo(1, 0);
    mixed.CurveTo(1, 1, 2, 1, 2, 0);
    mixed.LineTo(3, 0);
    // One side has no handles to keep, so the cubic's pair goes too and a line joins the
    // neighbours. The second removal, at index 5, meets the same case from the other side.
    EXPECT_TRUE(RemovePathNode(mixed, mixed.nodes[1]));
    EXPECT_EQ(CurrentPoints(mixed.nodes), (std::vector<P>{{0, 0}, {2, 0}, {3, 0}}));
    mixed.CurveTo(3, 1, 4, 1, 4, 0);
    mixed.LineTo(5, 0);
    EXPECT_TRUE(RemovePathNode(mixed, mixed.nodes[5]));
    EXPECT_EQ(CurrentPoints(mixed.nodes), (std::vector<P>{{0, 0}, {2, 0}, {3, 0}, {5, 0}}));
    EXPECT_TRUE(ChainIsConsistent(mixed));

    // First anchor of a closed path: the last anchor follows the new first.
    PathPtr closed = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    closed->closed = 1;
    // A marker showing that the closing anchor takes over the new first anchor's stored position
    // as well as its current one.
    closed->nodes[1]->storedX = 77;
    EXPECT_TRUE(RemovePathNode(*closed, closed->nodes[0]));
    EXPECT_EQ(CurrentPoints(closed->nodes), (std::vector<P>{{10, 0}, {10, 10}, {10, 0}}));
    EXPECT_EQ(closed->nodes[2]->storedX, 77);

    // First anchor starting a cubic, last anchor ending one.
    BEZIER_PATH ends;
    ends.MoveTo(0, 0);
    ends.CurveTo(0, 1, 1, 1, 1, 0);
    ends.LineTo(2, 0);
    ends.CurveTo(2, 1, 3, 1, 3, 0);
    ends.closed = 1;
    EXPECT_TRUE(RemovePathNode(ends, ends.nodes[0]));
    EXPECT_EQ(ends.nodes.back()->x, 1);  // last takes the new first's position
    // The closing anchor goes with its two handles, leaving (1, 0) and (2, 0). As the path is
    // closed, the first anchor now follows the new last one, so both end at (2, 0).
    EXPECT_TRUE(RemovePathNode(ends, ends.nodes.back()));
    EXPECT_EQ(CurrentPoints(ends.nodes), (std::vector<P>{{2, 0}, {2, 0}}));
    EXPECT_TRUE(ChainIsConsistent(ends));

    PathPtr other = PolylinePath({{5, 5}, {6, 6}});
    PathPtr one = PolylinePath({{0, 0}});
    // Refused: a null node, a node of another path and a path's only node.
    EXPECT_FALSE(RemovePathNode(*lines, nullptr));
    EXPECT_FALSE(RemovePathNode(*lines, other->nodes[0]));
    EXPECT_FALSE(RemovePathNode(*one, one->nodes[0]));
}

}  // namespace
