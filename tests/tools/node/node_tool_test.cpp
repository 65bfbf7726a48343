// The node editing tool on a real mat view and page, driven by scripted
// pointer and key events: what a press hits at both zoom ranges, node
// drags, Shift and Alt at the press, segment bends, the node band, nudges,
// deletes, node type changes, and the node tool pushed over the pen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/path/path_list.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/drag_state.h"
#include "tools/node/node_tool.h"
#include "tools/pen/pen_tool.h"

using namespace tools_test;
using namespace platform;

namespace {

// Works out where nodes and curve points fall in view pixels, sends pointer and key events there,
// then reads back the drag state, the path nodes, the node selection and the list of recorded undo
// steps. Shapes are laid out from pixels through Inches, and Pixel takes a node back to the pixel
// to press, so a press lands where the layout put the node. The constructor picks the node tool
// first; the test over the pen switches away and reaches it again through Control. Loops that
// reuse one fixture clear the selection and delete their shape at the end of a pass, or fetch the
// path and its nodes anew.
struct NodeToolTest : ToolFixture {
    NodeToolTest() {
        workspace.SetTool(TOOL_TYPE_ARROW_NODE, false);
        workspace.calls.clear();
    }
    // Document inches of a view pixel, so that nodes made from pixels lie
    // exactly on them.
    POINT_2D Inches(double px, double py) {
        double x = 0, y = 0;
        view.ViewToDocument(px, py, x, y);
        return POINT_2D{x, y};
    }
    // Node coordinates are in path units, so they are divided by kUnits to get the inches the view
    // converts. Rounding to the nearest pixel undoes small floating-point errors; plain truncation
    // could land one pixel short.
    POINT Pixel(const PATH_NODE* node) {
        double vx = 0, vy = 0;
        view.DocumentToView(node->x / kUnits, node->y / kUnits, vx, vy);
        return POINT{static_cast<LONG>(std::lround(vx)), static_cast<LONG>(std::lround(vy))};
    }
    // A selected rectangle with corners on the view pixels.
    CQZ_MivoObject* SelectedRect(int x0, int y0, int x1, int y1) {
        const POINT_2D a = Inches(x0, y0), b = Inches(x1, y1);
        CQZ_MivoObject* rect = AddRect(a.x, a.y, b.x, b.y);
        Selection()->Add(rect, false, false);
        return rect;
    }
    // An open cubic from (x0, y) over a bump of the given height (pixels)
    // to (x1, y), selected; its handles lie straight above its ends.
    CQZ_MivoObject* SelectedArc(int x0, int x1, int y, int height) {
        // View y grows downward, so the top of the bump is y minus height.
        const POINT_2D s = Inches(x0, y), e = Inches(x1, y), top = Inches(x0, y - height);
        auto* shape = new CQZ_MivoObjectShape;
        auto* path = new BEZIER_PATH;
        path->MoveTo(s.x * kUnits, s.y * kUnits);
        // Both handles sit at the full height, but the curve itself reaches only three quarters of
        // it: with a height of 96 pixels the middle of the arc is 72 pixels above its ends.
        path->CurveTo(s.x * kUnits, top.y * kUnits, e.x * kUnits, top.y * kUnits, e.x * kUnits,
                      e.y * kUnits);
        shape->outline.AddPath(path);
        shape->outline.RefreshBounds();
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this helper
        // has to return the shape.
        EXPECT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        Selection()->Add(shape, false, false);
        return shape;
    }
    // Held without the mat hearing of it (the key state alone).
    void HoldKeyQuietly(UINT key) {
        // The focus goes to the parent window first, so the key message is delivered there and not
        // to the mat. HoldKey is used instead where the test wants the ordinary path.
        SetFocus(parent);
        KeyDown(key);
    }
    void ReleaseKeyQuietly(UINT key) {
        SetFocus(parent);
        KeyUp(key);
    }
    // Counts the entries of the shared node selection, which the tests use to see what a press or
    // a band picked up.
    std::size_t SelectedNodes() { return Selection()->nodeSelection.selection.size(); }
    // One unit in view pixels.
    double PixelsPerUnit() const { return view.zoom; }
};

// The distances are chosen to fall just inside or just outside each tolerance. At zoom 1 a
// diagonal of 2 pixels is 2.83 units from the corner and 3 pixels is 4.24, either side of 4. At
// zoom 2 the same diagonals are 1.41 and 2.12 units, either side of 1.9, and 3 or 4 pixels above
// the edge are 1.5 or 2 units.
TEST_F(NodeToolTest, APressHitsANodeASegmentOrNothingByTheZoomsTolerances) {
    enum HIT { NODE, SEGMENT, NOTHING };
    struct Case {
        double zoom;
        int diagonal;  // pixels up and left of the top-left corner (as far from both edges)
        int above;     // pixels above the middle of the top edge
        HIT expected;
    } cases[] = {
        // Zoom 1: nodes within 4 units, segments within 2.
        {1, 2, 0, NODE},
        {1, 3, 0, NOTHING},
        {1, 0, 1, SEGMENT},
        {1, 0, 3, NOTHING},
        // Zoom 2: both within 1.9 units (a pixel is half a unit); 2.1
        // units from the corner is too far for either here.
        {2, 2, 0, NODE},
        {2, 3, 0, NOTHING},
        {2, 0, 3, SEGMENT},
        {2, 0, 4, NOTHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " diagonal " << c.diagonal
                                        << " above " << c.above);
        workspace.SetZoomAt(c.zoom, 2, 2);
        workspace.SetTool(TOOL_TYPE_ARROW_NODE, false);
        ASSERT_DOUBLE_EQ(view.zoom, c.zoom);
        CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
        view.RedrawView(MAT_REDRAW_NONE);
        // A case with a diagonal presses off the corner at (100, 100). The others press at x 200,
        // halfway along the top edge and far from both corners, so only the segment can be hit.
        const int x = c.diagonal != 0 ? 100 - c.diagonal : 200;
        const int y = c.diagonal != 0 ? 100 - c.diagonal : 100 - c.above;
        Move(x, y);
        Press(x, y);
        // The kind is read while the button is still down. With no drag running it counts as
        // DRAG_NONE, whatever value the field holds.
        const std::int32_t kind = tools.drag.dragging ? tools.drag.kind : DRAG_NONE;
        Release(x, y);
        // A miss has to start a node band. A press that starts no drag, or one of another kind,
        // maps to -1, which equals none of the expected values and so fails the case.
        const HIT got = kind == DRAG_NODE         ? NODE
                        : kind == DRAG_NODE_BEND  ? SEGMENT
                        : kind == DRAG_NODE_BAND ? NOTHING
                                                  : HIT(-1);
        EXPECT_EQ(got, c.expected);
        // A press that moved nothing leaves no step.
        EXPECT_TRUE(workspace.steps.empty());
        // The selection is emptied before the rectangle is deleted, and the next case starts with
        // a page that holds only its own rectangle.
        Selection()->Clear();
        page->DeleteObject(rect, nullptr, nullptr);
    }
}

TEST_F(NodeToolTest, DraggingANodeIsOneUndoStepAndEscapeKeepsTheMove) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // The steps of the first pass would otherwise still be in the list, and the exact
        // comparison below would fail in the second.
        workspace.steps.clear();
        CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
        view.RedrawView(MAT_REDRAW_NONE);
        PATH_NODE* corner = Anchors(FirstPath(rect)).front();
        // A copy of the position, since the node itself is changed by the drag.
        const POINT_2D start = corner->Position();
        const POINT p = Pixel(corner);
        Move(p.x, p.y);
        Press(p.x, p.y);
        // Two moves before the release: the offsets are measured from the press, so the node ends
        // 24 and 12 pixels away, not 36 and 18, and both moves share one step.
        Move(p.x + 12, p.y + 6);
        Move(p.x + 24, p.y + 12);
        // Escape comes after the last move and before the release. Both passes check the same end
        // position and the same single step.
        if (escape) MatKey(VK_ESCAPE);
        Release(p.x + 24, p.y + 12);
        EXPECT_NEAR(corner->x, start.x + 24 / PixelsPerUnit(), 1e-6);
        EXPECT_NEAR(corner->y, start.y + 12 / PixelsPerUnit(), 1e-6);
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Move nodes"});
        ASSERT_TRUE(workspace.Manager()->Undo());
        // The snapshot brought the page back (a page of its own): the
        // rectangle is whole again.
        page = document->currentPage;
        ASSERT_EQ(page->root->children.size(), 1u);
        // The node is looked up again through the new page; rect and corner belong to the page
        // from before the undo.
        const PATH_NODE* restored = Anchors(FirstPath(page->root->children.front())).front();
        EXPECT_NEAR(restored->x, start.x, 1e-6);
        EXPECT_NEAR(restored->y, start.y, 1e-6);
        Selection()->Clear();
        page->DeleteObject(page->root->children.front(), nullptr, nullptr);
    }
}

TEST_F(NodeToolTest, ShiftPressOnASelectedNodeDeselectsItAndDragsTheOthers) {
    CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
    view.RedrawView(MAT_REDRAW_NONE);
    const std::vector<PATH_NODE*> corners = Anchors(FirstPath(rect));
    PATH_NODE* a = corners[0];
    PATH_NODE* b = corners[1];
    const POINT pa = Pixel(a), pb = Pixel(b);
    // A plain click on the first corner selects it alone, which gives the Shift presses below a
    // selection to add to.
    Move(pa.x, pa.y);
    Press(pa.x, pa.y);
    Release(pa.x, pa.y);
    HoldKey(VK_SHIFT);
    Move(pb.x, pb.y);
    Press(pb.x, pb.y);
    // Pressed and released without a move, the second corner joins the selection, which makes two.
    Release(pb.x, pb.y);
    EXPECT_EQ(SelectedNodes(), 2u);
    const POINT_2D aStart = a->Position(), bStart = b->Position();
    // The pointer is still on the second corner, so no move is needed first. This press takes that
    // corner out of the selection, and the drag that follows carries the other one.
    Press(pb.x, pb.y);
    Move(pb.x, pb.y + 20);
    Release(pb.x, pb.y + 20);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(SelectedNodes(), 1u);
    EXPECT_EQ(b->selected, 0);
    // The node under the pointer stays where it was, while the first corner goes down by the
    // pointer's 20 pixels, converted to units.
    EXPECT_NEAR(b->y, bStart.y, 1e-6);
    EXPECT_NEAR(a->y, aStart.y + 20 / PixelsPerUnit(), 1e-6);
}

TEST_F(NodeToolTest, AltAtThePressMakesTheDraggedNodesPlain) {
    CQZ_MivoObject* arc = SelectedArc(100, 300, 300, 96);
    BEZIER_PATH* path = FirstPath(arc);
    // The arc's nodes are start, two handles and end, so the last one is an anchor and not a
    // handle.
    PATH_NODE* end = path->nodes.back();
    path->SetNodeType(end, NODE_SYMMETRIC);
    view.RedrawView(MAT_REDRAW_NONE);
    // Both passes use the same arc. The first drag has moved the end by 5 pixels, so the node and
    // its pixel are worked out again, and the type is set back to symmetric before the press.
    for (bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        path = FirstPath(arc);
        end = path->nodes.back();
        path->SetNodeType(end, NODE_SYMMETRIC);
        const POINT p = Pixel(end);
        // The mat gets no Alt key message of its own, so the tool has to find the key from the key
        // state when the press comes.
        if (alt) HoldKeyQuietly(VK_MENU);
        Move(p.x, p.y);
        Press(p.x, p.y);
        // Checked between press and release, because the flags last only as long as the drag:
        // after the release they are back to 0.
        EXPECT_EQ(tools.node->dragModifiers, alt ? kNodeDragAlt : 0u);
        Move(p.x + 5, p.y);
        Release(p.x + 5, p.y);
        if (alt) ReleaseKeyQuietly(VK_MENU);
        EXPECT_EQ(end->nodeType, alt ? NODE_CUSP : NODE_SYMMETRIC);
        EXPECT_EQ(tools.node->dragModifiers, 0u);
    }
}

// At t = 0.5 each handle has a weight of 3 * 0.25 * 0.5 = 0.375. Moving both by 4/3 of the
// pointer's step moves the curve point by 2 * 0.375 * 4/3 = 1 step, so the curve stays under the
// pointer. Near an end, at 0.1 or 0.9, only the handle on that side moves.
TEST_F(NodeToolTest, BendingACubicMovesItsHandlesByThePressedParameter) {
    struct Case {
        double t;
        double firstFactor;   // of the pointer's step; -1: moved, any amount
        double secondFactor;
    } cases[] = {{0.5, 4.0 / 3.0, 4.0 / 3.0}, {0.1, -1, 0}, {0.9, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        CQZ_MivoObject* arc = SelectedArc(100, 292, 300, 128);
        view.RedrawView(MAT_REDRAW_NONE);
        BEZIER_PATH* path = FirstPath(arc);
        PATH_NODE* h1 = path->nodes[1];
        PATH_NODE* h2 = path->nodes[2];
        // Copies again, because the bend changes the handles in place.
        const POINT_2D h1Start = h1->Position(), h2Start = h2->Position();
        const PATH_NODE* s = path->nodes[0];
        const PATH_NODE* e = path->nodes[3];
        const double u = 1 - c.t;
        // The cubic Bezier formula gives the point at t. For the arc from x 100 to 292 with height
        // 128, t = 0.5 falls on pixel (196, 204), with nothing to round.
        const double bx = u * u * u * s->x + 3 * u * u * c.t * h1->x + 3 * u * c.t * c.t * h2->x +
                          c.t * c.t * c.t * e->x;
        const double by = u * u * u * s->y + 3 * u * u * c.t * h1->y + 3 * u * c.t * c.t * h2->y +
                          c.t * c.t * c.t * e->y;
        double vx = 0, vy = 0;
        view.DocumentToView(bx / kUnits, by / kUnits, vx, vy);
        // For t = 0.1 the point is near (105.4, 265.4) and the press is rounded to (105, 265), so
        // the pressed parameter is not exactly 0.1. That case asks only that the handle moved, not
        // by how much.
        const int px = static_cast<int>(std::lround(vx)), py = static_cast<int>(std::lround(vy));
        Move(px, py);
        Press(px, py);
        ASSERT_EQ(tools.drag.kind, DRAG_NODE_BEND);
        const int dx = 12, dy = -24;
        // Half of the step first, then all of it. The handles must follow the whole distance from
        // the press; at zoom 1 the step (12, -24) moves each by (16, -32) when t is 0.5.
        Move(px + dx / 2, py + dy / 2);
        Move(px + dx, py + dy);
        Release(px + dx, py + dy);
        const double sx = dx / PixelsPerUnit(), sy = dy / PixelsPerUnit();
        auto check = [&](const PATH_NODE* handle, const POINT_2D& before, double factor) {
            // A negative factor stands for "moved by more than one unit"; a factor of 0 requires
            // the handle to stay in place within 0.05.
            if (factor < 0) {
                EXPECT_GT(std::hypot(handle->x - before.x, handle->y - before.y), 1.0);
            } else {
                EXPECT_NEAR(handle->x - before.x, factor * sx, 0.05);
                EXPECT_NEAR(handle->y - before.y, factor * sy, 0.05);
            }
        };
        check(h1, h1Start, c.firstFactor);
        check(h2, h2Start, c.secondFactor);
        // Only the last step is compared, because the list grows from case to case and is not
        // cleared here.
        EXPECT_EQ(workspace.steps.back(), "Move segment");
        Selection()->Clear();
        page->DeleteObject(arc, nullptr, nullptr);
    }
}

TEST_F(NodeToolTest, ABandSelectsTheNodesInsideIt) {
    CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
    view.RedrawView(MAT_REDRAW_NONE);
    // Around the two left corners only.
    Move(80, 80);
    // The band starts at (80, 80), outside the rectangle and well clear of its corner, so the
    // press does not take hold of a node. It ends at (150, 220), which encloses the corners at x
    // 100 and leaves out those at x 300.
    Press(80, 80);
    Move(150, 150);
    Move(150, 220);
    Release(150, 220);
    EXPECT_EQ(SelectedNodes(), 2u);
    for (const auto& entry : Selection()->nodeSelection.selection) {
        EXPECT_EQ(entry->object, rect);
        // The band's right side is at pixel 150, converted here to path units to compare it with
        // the anchors.
        EXPECT_LT(entry->anchor->x, Inches(150, 0).x * kUnits);
    }
    // A click on empty space selects nothing and leaves no node selected.
    Move(500, 350);
    Press(500, 350);
    Release(500, 350);
    EXPECT_EQ(SelectedNodes(), 0u);
    EXPECT_TRUE(Selection()->GetObjects().empty());
}

TEST_F(NodeToolTest, ArrowKeysNudgeTheSelectedNodesOneStepEach) {
    CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
    view.RedrawView(MAT_REDRAW_NONE);
    // Without a selected node the key still makes its step.
    MatKey(VK_RIGHT);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Move nodes"});

    PATH_NODE* corner = Anchors(FirstPath(rect)).front();
    const POINT p = Pixel(corner);
    Move(p.x, p.y);
    Press(p.x, p.y);
    Release(p.x, p.y);
    // The node is taken from the selection, so the loop follows the very node that the keys move.
    corner = Selection()->nodeSelection.selection.front()->anchor;
    struct Case {
        UINT key;
        bool shift;
        double dx, dy;  // units
    } cases[] = {{VK_RIGHT, false, 1, 0}, {VK_DOWN, false, 0, 1}, {VK_LEFT, true, -9.6, 0},
                 {VK_UP, true, 0, -9.6}};
    // A plain arrow moves the node by 1 unit and Shift makes it 9.6, with y growing downward. The
    // moves add up over the cases, so each one is measured from the position just before its key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const POINT_2D before = corner->Position();
        const std::size_t steps = workspace.steps.size();
        if (c.shift) HoldKey(VK_SHIFT);
        MatKey(c.key);
        if (c.shift) KeyUp(VK_SHIFT);
        EXPECT_NEAR(corner->x - before.x, c.dx, 1e-6);
        EXPECT_NEAR(corner->y - before.y, c.dy, 1e-6);
        EXPECT_EQ(workspace.steps.size(), steps + 1);
    }
}

TEST_F(NodeToolTest, DeleteRemovesTheSelectedNodesAsOneStep) {
    CQZ_MivoObject* rect = SelectedRect(100, 100, 300, 200);
    view.RedrawView(MAT_REDRAW_NONE);
    // Counted from the path itself, so the test depends only on one anchor going away and not on
    // how many a rectangle has.
    const std::size_t before = Anchors(FirstPath(rect)).size();
    PATH_NODE* corner = Anchors(FirstPath(rect))[1];
    const POINT p = Pixel(corner);
    Move(p.x, p.y);
    Press(p.x, p.y);
    Release(p.x, p.y);
    MatKey(VK_DELETE);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Delete nodes"});
    // The page is read from the document again before its shape is counted, so the check does not
    // lean on pointers from before the delete.
    page = document->currentPage;
    ASSERT_EQ(page->root->children.size(), 1u);
    EXPECT_EQ(Anchors(FirstPath(page->root->children.front())).size(), before - 1);
}

TEST_F(NodeToolTest, SelectedNodesTakeSmoothAndCornerTypes) {
    // Two cubics meeting at a node whose handles are not in line.
    const POINT_2D a = Inches(100, 300), m = Inches(200, 300), b = Inches(300, 300);
    // Only the y of these two points is used, as the heights of the handles; their x of 0 has no
    // meaning.
    const POINT_2D up = Inches(0, 250), down = Inches(0, 340);
    auto* shape = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(a.x * kUnits, a.y * kUnits);
    // The handle before the middle node is 40 units left and 50 pixels up, the one after it 30
    // units right and 40 pixels down. At zoom 1 their cross product is (-40)(40) - (-50)(30) =
    // -100, so they start out of line and the smooth check cannot pass by itself.
    path->CurveTo(a.x * kUnits, up.y * kUnits, m.x * kUnits - 40, up.y * kUnits, m.x * kUnits,
                  m.y * kUnits);
    path->CurveTo(m.x * kUnits + 30, down.y * kUnits, b.x * kUnits, down.y * kUnits, b.x * kUnits,
                  b.y * kUnits);
    shape->outline.AddPath(path);
    shape->outline.RefreshBounds();
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
    Selection()->Add(shape, false, false);
    view.RedrawView(MAT_REDRAW_NONE);

    BEZIER_PATH* own = FirstPath(shape);
    // The order is start, handle, handle, middle, so index 3 is the shared anchor, with a handle
    // on either side at 2 and 4.
    PATH_NODE* middle = own->nodes[3];
    ASSERT_FALSE(middle->IsControl());
    const POINT p = Pixel(middle);
    Move(p.x, p.y);
    Press(p.x, p.y);
    Release(p.x, p.y);
    ASSERT_EQ(SelectedNodes(), 1u);

    EXPECT_EQ(Selection()->nodeSelection.SetSelectedNodeType(NODE_SMOOTH), 1);
    const PATH_NODE* in = middle->Prev();
    const PATH_NODE* out = middle->Next();
    // Smooth: the two handles lie on one line through the node.
    const double cross = (in->x - middle->x) * (out->y - middle->y) -
                         (in->y - middle->y) * (out->x - middle->x);
    EXPECT_NEAR(cross, 0, 1e-6);
    EXPECT_EQ(Selection()->nodeSelection.SetSelectedNodeType(NODE_CORNER), 1);
    EXPECT_EQ(middle->nodeType, NODE_CORNER);
    // The neighbours are still reached through Prev and Next after the change to a corner, but
    // they are no longer visible.
    EXPECT_EQ(middle->Prev()->visible, 0);
    EXPECT_EQ(middle->Next()->visible, 0);
}

TEST_F(NodeToolTest, OverThePenTheNodeToolEditsOnlyThePensPathAsAPathStep) {
    CQZ_MivoObject* other = AddRect(4, 3, 5, 4);
    workspace.SetTool(TOOL_TYPE_DRAW_BEZIER, false);
    auto click = [&](int x, int y) {
        Move(x, y);
        Press(x, y);
        Release(x, y);
    };
    // Two clicks leave a path of the pen still in progress, held in drawingObject.
    click(100, 100);
    click(200, 100);
    CQZ_MivoObject* drawing = document->drawingObject;
    ASSERT_NE(drawing, nullptr);
    // Counted after the pen's clicks, so the check at the end sees only what the node tool adds.
    const std::size_t steps = workspace.steps.size();
    PATH_NODE* first = FirstPath(drawing)->nodes.front();
    const POINT_2D start = first->Position();

    // Holding Control puts the node tool over the pen, and letting it go brings the pen back.
    HoldKey(VK_CONTROL);
    ASSERT_EQ(view.currentTool, tools.node.get());
    // The other rectangle's corner is not searched over the pen.
    const POINT corner = Pixel(Anchors(FirstPath(other)).front());
    Move(corner.x, corner.y);
    Press(corner.x, corner.y);
    EXPECT_NE(tools.drag.kind, DRAG_NODE);
    Release(corner.x, corner.y);
    // Control is held again and the current tool checked again after the miss, so the drag below
    // is known to start in the node tool.
    HoldKey(VK_CONTROL);
    ASSERT_EQ(view.currentTool, tools.node.get());

    const POINT p = Pixel(first);
    Move(p.x, p.y);
    Press(p.x, p.y);
    // Set to the pen's object while its node is being edited, and null again once Control is up.
    EXPECT_EQ(document->nodeEditObject, drawing);
    Move(p.x, p.y + 30);
    Release(p.x, p.y + 30);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(view.currentTool, tools.pen.get());
    EXPECT_EQ(document->nodeEditObject, nullptr);
    EXPECT_NEAR(FirstPath(drawing)->nodes.front()->y, start.y + 30 / PixelsPerUnit(), 1e-6);
    // One step more in all: the press that missed left none, and the drag left one.
    EXPECT_EQ(workspace.steps.size(), steps + 1);
    EXPECT_EQ(workspace.steps.back(), "Move nodes");

    // Its undo hands the path back: the node returns and drawing goes on.
    ASSERT_TRUE(workspace.Manager()->Undo());
    // The same object is still being drawn after the undo, unlike a node drag on a finished shape,
    // where the undo brings a page of its own.
    EXPECT_EQ(document->drawingObject, drawing);
    EXPECT_NEAR(FirstPath(drawing)->nodes.front()->y, start.y, 1e-6);
}

}  // namespace
