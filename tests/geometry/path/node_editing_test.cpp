/*
 * Checks the three ways of reshaping a path by its nodes: setting an anchor's type, moving a
 * handle and dragging a point of a segment. Most type tests use two cubics joined at (30, 0), so
 * that the joint has a handle on either side, and compare the handles' new places with hand-worked
 * positions. The drag tests fill in a SEGMENT_HIT themselves, then call Begin, Drag and, for
 * curves in a list, ReleaseCurve. Paths added to a list are left to it, while paths built on their
 * own are deleted by the test.
 */
#include "geometry/path/node_editing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/point_2d.h"
#include "path_list_support.h"

namespace {

// Path units to the inch. SEGMENT_DRAG takes pointer positions in inches while nodes are in path
// units, so the tests divide by this going in and multiply coming out.
constexpr double kInch = 96.0;

// Also requires the stored coordinates to equal the current ones exactly, so an edit that moves
// only x and y fails here.
void ExpectAt(const PATH_NODE* node, double x, double y) {
    EXPECT_NEAR(node->x, x, 1e-9);
    EXPECT_NEAR(node->y, y, 1e-9);
    EXPECT_EQ(node->storedX, node->x);
    EXPECT_EQ(node->storedY, node->y);
}

// Two cubics meeting at (30, 0): 0,0 -> 30,0 -> 90,0.
BEZIER_PATH* TwoCubics(double inX, double inY, double outX, double outY) {
    // Anchors land at indices 0, 3 and 6. The joint is nodes[3], with its incoming handle at
    // nodes[2] and its outgoing one at nodes[4]; the tests below rely on these indices.
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->CurveTo(10, 10, inX, inY, 30, 0);
    path->CurveTo(outX, outY, 80, 10, 90, 0);
    return path;
}

TEST(NodeTypes, RefusesHandlesShortPathsStrangersAndUnknownTypes) {
    CQZ_MivoPathList list;
    list.AddPath(TwoCubics(25, 0, 40, 3));
    BEZIER_PATH& path = *list.paths[0];
    EXPECT_FALSE(path.SetNodeType(path.nodes[1], NODE_SMOOTH));
    // A type outside the four leaves the node as it was.
    const std::uint32_t typeBefore = path.nodes[3]->nodeType;
    for (int unknown : {-1, 4, 255}) {
        EXPECT_FALSE(path.SetNodeType(path.nodes[3], unknown));
        EXPECT_EQ(path.nodes[3]->nodeType, typeBefore);
    }
    // The stranger has the joint's exact position, so it can be refused only because it is not one
    // of the path's own nodes.
    PATH_NODE stranger(30, 0, NODE_ANCHOR);
    EXPECT_FALSE(path.SetNodeType(&stranger, NODE_SMOOTH));
    // Two nodes are too few: even a valid type on the path's own anchor is refused.
    BEZIER_PATH shortPath;
    shortPath.MoveTo(0, 0);
    shortPath.LineTo(1, 1);
    EXPECT_FALSE(shortPath.SetNodeType(shortPath.nodes[0], NODE_CUSP));
}

TEST(NodeTypes, CornerThenSmoothAndSymmetricPlaceHandlesOnTheChord) {
    for (int type : {NODE_SMOOTH, NODE_SYMMETRIC}) {
        // Declared before the list, so that it is destroyed after the list that points to it.
        RecordingOwner owner;
        CQZ_MivoPathList list(&owner);
        list.AddPath(TwoCubics(20, 5, 40, 5));
        BEZIER_PATH& path = *list.paths[0];
        PATH_NODE* node = path.nodes[3];
        // A corner pulls both handles onto the anchor and hides them. That leaves them without a
        // direction, which is why the next conversion has to take one from the neighbouring
        // anchors.
        ASSERT_TRUE(path.SetNodeType(node, NODE_CORNER));
        ExpectAt(path.nodes[2], 30, 0);
        ExpectAt(path.nodes[4], 30, 0);
        EXPECT_EQ(path.nodes[2]->visible, 0);
        EXPECT_EQ(path.nodes[4]->visible, 0);
        EXPECT_EQ(node->nodeType, NODE_CORNER);
        EXPECT_EQ(owner.updateBounds, 1);  // the list refreshed its boxes

        ASSERT_TRUE(path.SetNodeType(node, type));
        // The chord runs from (0, 0) to (90, 0); each handle goes a third of the
        // way to its neighbour (symmetric: both with the incoming length).
        ExpectAt(path.nodes[2], 20, 0);
        // Incoming: 30 - 30 / 3 = 20. Outgoing for smooth: 30 + 60 / 3 = 50; for symmetric the
        // incoming length of 10 is used again, giving 40.
        ExpectAt(path.nodes[4], type == NODE_SMOOTH ? 50 : 40, 0);
        EXPECT_EQ(path.nodes[2]->visible, 1);
        EXPECT_EQ(path.nodes[4]->visible, 1);
        EXPECT_EQ(path.nodes.size(), 7u);
    }
}

TEST(NodeTypes, SymmetricMirrorsAndSmoothTurnsTheOutgoingHandle) {
    BEZIER_PATH* symmetric = TwoCubics(25, 0, 40, 3);  // incoming handle of length 5
    ASSERT_TRUE(symmetric->SetNodeType(symmetric->nodes[3], NODE_SYMMETRIC));
    // The incoming handle is 5 to the left of the anchor, so its mirror image is 5 to the right;
    // the old outgoing handle at (40, 3) has no say.
    ExpectAt(symmetric->nodes[4], 35, 0);
    delete symmetric;

    BEZIER_PATH* smooth = TwoCubics(27, 4, 40, 3);
    ASSERT_TRUE(smooth->SetNodeType(smooth->nodes[3], NODE_SMOOTH));
    const PATH_NODE* out = smooth->nodes[4];
    EXPECT_NEAR(std::hypot(out->x - 30, out->y), std::hypot(10, 3), 1e-9);  // length kept
    // Collinear with the incoming handle through the node, on the other side.
    EXPECT_NEAR((out->x - 30) * 4 - out->y * (-3), 0, 1e-9);
    // The zero cross product above would also accept a handle on the same side as the incoming one
    // at (-3, 4) from the node; this rules that out.
    EXPECT_GT(out->x, 30);
    delete smooth;
}

TEST(NodeTypes, CuspTurnsStraightSidesIntoCubics) {
    BEZIER_PATH* path = NewPolyline({{0, 0}, {40, 0}, {40, 40}}, false);
    // The sides have no handles yet, so each gains a pair, a quarter of its length in from either
    // end: 10 and 30 on a side of 40. Three nodes become seven.
    ASSERT_TRUE(path->SetNodeType(path->nodes[1], NODE_CUSP));
    ASSERT_EQ(path->nodes.size(), 7u);
    const int kinds[] = {NODE_ANCHOR,  NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR,
                         NODE_CONTROL, NODE_CONTROL, NODE_ANCHOR};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(path->nodes[i]->kind, kinds[i]);
        // The nodes are linked to each other as well as held in the vector, and inserting handles
        // must keep both in the same order.
        EXPECT_EQ(path->nodes[i]->Prev(), i > 0 ? path->nodes[i - 1] : nullptr);
    }
    ExpectAt(path->nodes[1], 10, 0);
    ExpectAt(path->nodes[2], 30, 0);
    ExpectAt(path->nodes[4], 40, 10);
    ExpectAt(path->nodes[5], 40, 30);
    delete path;
}

TEST(NodeTypes, CuspOnTheOpenStartKeepsTheFirstHandle) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->CurveTo(5, 5, 10, 5, 15, 0);
    path->CurveTo(20, -5, 25, -5, 30, 0);
    // The first segment is already a cubic, so there is nothing to insert and its handle stays
    // where it was drawn.
    ASSERT_TRUE(path->SetNodeType(path->nodes[0], NODE_CUSP));
    ExpectAt(path->nodes[1], 5, 5);
    EXPECT_EQ(path->nodes[0]->nodeType, NODE_CUSP);
    delete path;
}

// The ends of an open path are converted on their own side only: the segment
// at the far end of the path keeps its shape.
TEST(NodeTypes, OpenPathEndsLeaveTheFarEndAlone) {
    for (int type : {NODE_CORNER, NODE_SMOOTH, NODE_SYMMETRIC}) {
        BEZIER_PATH* path = TwoCubics(25, 5, 40, 5);
        ASSERT_TRUE(path->SetNodeType(path->nodes[0], type)) << type;
        ASSERT_EQ(path->nodes.size(), 7u);
        // An open start has no incoming handle to align with, so smooth and symmetric leave the
        // outgoing one at (10, 10). Only a corner moves it, onto the anchor at (0, 0).
        ExpectAt(path->nodes[1], type == NODE_CORNER ? 0 : 10, type == NODE_CORNER ? 0 : 10);
        ExpectAt(path->nodes[5], 80, 10);  // the last cubic is untouched
        EXPECT_EQ(path->nodes[0]->nodeType, type);
        EXPECT_EQ(path->nodes[6]->nodeType, NODE_CUSP);
        delete path;
    }

    BEZIER_PATH* polyline = NewPolyline({{0, 0}, {40, 0}, {40, 40}}, false);
    ASSERT_TRUE(polyline->SetNodeType(polyline->nodes[2], NODE_CUSP));
    ASSERT_EQ(polyline->nodes.size(), 5u);  // only the incoming line became a cubic
    ExpectAt(polyline->nodes[2], 40, 10);
    ExpectAt(polyline->nodes[3], 40, 30);
    EXPECT_EQ(polyline->nodes[1]->Next(), polyline->nodes[2]);
    delete polyline;
}

TEST(NodeTypes, SmoothOnTheFirstNodeOfAClosedPathTreatsTheEndsAsOneJoint) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->CurveTo(10, 10, 20, 10, 30, 0);
    path->CurveTo(20, -10, -5, -10, 0, 0);
    path->closed = 1;
    // The first and last anchors share (0, 0), so the joint's incoming handle is nodes[5], at the
    // far end of the vector, and both anchors must get the type.
    ASSERT_TRUE(path->SetNodeType(path->nodes[0], NODE_SMOOTH));
    EXPECT_EQ(path->nodes.front()->nodeType, NODE_SMOOTH);
    EXPECT_EQ(path->nodes.back()->nodeType, NODE_SMOOTH);
    // The outgoing handle turns away from the incoming one (-5, -10) and keeps
    // its length.
    const PATH_NODE* out = path->nodes[1];
    EXPECT_NEAR(std::hypot(out->x, out->y), std::hypot(10, 10), 1e-9);
    // The outgoing handle must point along (5, 10), opposite (-5, -10). With its length of about
    // 14.14 it ends near (6.32, 12.65).
    EXPECT_NEAR(out->x * 10 - out->y * 5, 0, 1e-9);
    EXPECT_GT(out->x, 0);
    delete path;
}

TEST(NodeTypes, MovePathHandleDragsThePartner) {
    BEZIER_PATH* path = TwoCubics(25, 0, 40, 0);
    PATH_NODE* anchor = path->nodes[3];
    anchor->nodeType = NODE_SYMMETRIC;
    // Symmetric mirrors direction and length through (30, 0): the handle goes 6 to one side, so
    // its partner goes 6 to the other.
    MovePathHandle(*path, path->nodes[2], 30, -6);
    ExpectAt(path->nodes[2], 30, -6);
    ExpectAt(path->nodes[4], 30, 6);

    anchor->nodeType = NODE_SMOOTH;
    // The offset (3, 4) has length 5 and direction (0.6, 0.8). The partner goes the opposite way
    // at its own length, to (26.4, -4.8).
    MovePathHandle(*path, path->nodes[4], 33, 4);  // partner keeps its length 6
    ExpectAt(path->nodes[2], 30 - 6 * 0.6, -6 * 0.8);

    anchor->nodeType = NODE_CUSP;
    // A cusp's handles are independent, so the partner stays where the smooth move left it.
    MovePathHandle(*path, path->nodes[4], 50, 50);
    ExpectAt(path->nodes[2], 30 - 6 * 0.6, -6 * 0.8);
    MovePathHandle(*path, anchor, 1, 1);  // anchors are ignored
    ExpectAt(anchor, 30, 0);
    delete path;
}

// Evaluates the cubic given by the first four nodes with the Bernstein weights, independently of
// the code under test. The path must begin with a cubic, as nothing here checks the node count or
// kinds.
POINT_2D PointAt(const BEZIER_PATH& path, double t) {
    const PATH_NODE* p[4] = {path.nodes[0], path.nodes[1], path.nodes[2], path.nodes[3]};
    const double s = 1 - t;
    const double b[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
    POINT_2D q{0, 0};
    for (int i = 0; i < 4; ++i) {
        q.x += b[i] * p[i]->x;
        q.y += b[i] * p[i]->y;
    }
    return q;
}

TEST(SegmentDrag, TheGrabbedPointFollowsThePointer) {
    struct Case {
        double t;
        bool firstMoves;
        bool secondMoves;
    };
    // Close to an end only the handle on that side moves; further in, both share the displacement.
    // The grabbed point must follow the pointer exactly either way.
    for (const Case c : {Case{0.1, true, false}, Case{0.3, true, true}, Case{0.5, true, true},
                         Case{0.7, true, true}, Case{0.9, false, true}}) {
        CQZ_MivoPathList list;
        auto* path = new BEZIER_PATH;
        path->MoveTo(0, 0);
        path->CurveTo(0, 100, 100, 100, 100, 0);
        list.AddPath(path);
        const POINT_2D grabbed = PointAt(*path, c.t);
        SEGMENT_DRAG drag;
        // The leading 1 goes with a segment that has handles; the straight segment further down
        // passes 0 and null handles. Then come the two end anchors, the two handles and, last, the
        // path.
        drag.hit = SEGMENT_HIT{
            1, path->nodes[0], path->nodes[3], path->nodes[1], path->nodes[2], 0, 0, path};
        drag.Begin(grabbed.x / kInch, grabbed.y / kInch);
        ASSERT_NE(drag.capturedCurve, nullptr);
        EXPECT_NEAR(drag.t, c.t, 1e-6);

        const double dx = 0.25, dy = -0.125;  // inches
        // On a curve each call measures from Begin, not from the call before. The second call
        // therefore gives a shift of 0.25 inch, or 24 units, in x; adding the two up would give
        // 36.
        drag.Drag((grabbed.x / kInch) + dx / 2, grabbed.y / kInch);
        drag.Drag((grabbed.x / kInch) + dx,
                  (grabbed.y / kInch) + dy);  // whole displacement since Begin
        const POINT_2D moved = PointAt(*path, drag.t);
        EXPECT_NEAR(moved.x, grabbed.x + dx * kInch, 1e-6) << c.t;
        EXPECT_NEAR(moved.y, grabbed.y + dy * kInch, 1e-6) << c.t;
        EXPECT_EQ(path->nodes[1]->x != 0 || path->nodes[1]->y != 100, c.firstMoves) << c.t;
        EXPECT_EQ(path->nodes[2]->x != 100 || path->nodes[2]->y != 100, c.secondMoves) << c.t;
        if (c.t == 0.5) {
            // At t = 0.5 both handles weigh 3/8, so each moves by the same amount, 24 / 0.75 = 32
            // units in x.
            EXPECT_NEAR(path->nodes[1]->x - 0, path->nodes[2]->x - 100, 1e-9);  // equally weighted
        }
        EXPECT_DOUBLE_EQ(list.bounds.x1, path->bounds.x1);
        drag.ReleaseCurve();
        EXPECT_EQ(drag.capturedCurve, nullptr);
    }
}

TEST(SegmentDrag, GrabsAtTheEndsStayFinite) {
    for (double end : {0.0, 1.0}) {
        auto* path = new BEZIER_PATH;
        path->MoveTo(0, 0);
        path->CurveTo(0, 100, 100, 100, 100, 0);
        SEGMENT_DRAG drag;
        drag.hit = SEGMENT_HIT{
            1, path->nodes[0], path->nodes[3], path->nodes[1], path->nodes[2], 0, 0, path};
        // At t = 0 and t = 1 both handle weights are zero, so no handle movement can shift the
        // grabbed point, and dividing by the weights would give infinities or NaN in the nodes and
        // the box.
        drag.Begin(path->nodes[end == 0.0 ? 0 : 3]->x / kInch, 0);
        EXPECT_NEAR(drag.t, end, 1e-9);
        drag.Drag(drag.lastX + 0.1, 0.1);
        for (const PATH_NODE* n : path->nodes) {
            EXPECT_TRUE(std::isfinite(n->x) && std::isfinite(n->y));
        }
        EXPECT_TRUE(std::isfinite(path->bounds.x0) && std::isfinite(path->bounds.x1));
        delete path;
    }
}

TEST(SegmentDrag, StraightSegmentsMoveAndClosedPathsStayClosed) {
    CQZ_MivoPathList list;
    list.AddPath(NewSquare(0, 0, 96));
    BEZIER_PATH& path = *list.paths[0];
    SEGMENT_DRAG drag;
    drag.hit = SEGMENT_HIT{0, path.nodes[0], path.nodes[1], nullptr, nullptr, 48, 0, &path};
    drag.Begin(0.5, 0);
    EXPECT_EQ(drag.capturedCurve, nullptr);
    drag.Drag(0.5, 0.25);
    // A straight segment moves by the step since the previous call: 0.25 + 0.25 inch is 48 units.
    // Measuring each call from Begin and adding would give 72.
    drag.Drag(0.5, 0.5);  // incremental
    ExpectAt(path.nodes[0], 0, 48);
    ExpectAt(path.nodes[1], 96, 48);
    // A closed path repeats its first anchor at the end, so moving one without the other would
    // open the square.
    ExpectAt(path.nodes[4], 0, 48);  // the closing anchor follows the first
    EXPECT_DOUBLE_EQ(list.bounds.y0, 48);
}

}  // namespace
