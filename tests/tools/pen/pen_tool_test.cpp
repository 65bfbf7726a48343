// The pen on a real mat view and page, driven by scripted pointer and key
// events: clicks and drags placing anchors, closing, finishing, the edits a
// press makes on the drawing and on other paths, the nudge, the node tool
// pushed with Ctrl, and the undo steps each gesture leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

// Starts each test with the pen chosen through the workspace. The helpers turn view pixels into
// expected path points and read the drawing back from the document or the page, so most checks
// look at what the pen left there.
struct PenToolTest : ToolFixture {
    PenToolTest() {
        // The preference is global to the process, so it is set to a known value before the pen is
        // chosen. With it on, anchors snap to 45 degrees and plain Enter closes the path.
        CQZ_Preferences::Global().draw_bez_constrain = false;
        workspace.SetTool(TOOL_TYPE_DRAW_BEZIER, false);
        workspace.calls.clear();
    }
    // Runs even when a fatal assertion leaves a test midway, so a preference turned on there can't
    // reach the next test.
    ~PenToolTest() override { CQZ_Preferences::Global().draw_bez_constrain = false; }

    CQZ_MivoToolUI_Draw& Pen() { return *tools.pen; }
    // Where a press at the view pixel lands: the pen cursor's hot spot is
    // added (internal units).
    POINT_2D Landing(int x, int y) {
        // The view answers in inches and kUnits scales these to the units of path nodes. Without
        // the hot spot the expected points would be off by the cursor's offset.
        double ix = 0, iy = 0;
        view.ViewToDocument(x + view.hotspotX, y + view.hotspotY, ix, iy);
        return POINT_2D{ix * kUnits, iy * kUnits};
    }
    void Click(int x, int y) {
        // The pointer arrives before the button goes down, so the press doesn't follow a jump from
        // the previous place.
        Move(x, y);
        Press(x, y);
        Release(x, y);
    }
    CQZ_MivoObject* Drawing() { return document->drawingObject; }
    // The only object of the page, or null.
    CQZ_MivoObject* OnlyObject() {
        // Null stands for an empty page and for one with several objects, so a test that needs
        // exactly one also notices a stray second object.
        return page->root->children.size() == 1 ? page->root->children.front() : nullptr;
    }
    // The fatal check on null leaves only this helper, and the calling test goes on. The default
    // tolerance suits points computed the same way on both sides; callers widen it where a point
    // comes from a hit or a rounded pixel.
    static void ExpectAt(const PATH_NODE* node, const POINT_2D& p, double tolerance = 1e-6) {
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->x, p.x, tolerance);
        EXPECT_NEAR(node->y, p.y, tolerance);
    }
};

TEST_F(PenToolTest, ThreeClicksAndShiftEnterGiveAClosedTriangleOneStepPerClick) {
    const int xs[] = {100, 200, 150}, ys[] = {100, 100, 200};
    for (int i = 0; i < 3; ++i) {
        Click(xs[i], ys[i]);
        SCOPED_TRACE(i);
        EXPECT_EQ(workspace.steps.size(), static_cast<std::size_t>(i + 1));
        ASSERT_NE(Drawing(), nullptr);
    }
    EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Draw path", "Draw path", "Draw path"}));
    // Shift must be down when Enter arrives, since Enter alone ends the path open. It is released
    // afterwards so the key state is clean again.
    HoldKey(VK_SHIFT);
    MatKey(VK_RETURN);
    KeyUp(VK_SHIFT);

    EXPECT_EQ(Drawing(), nullptr);
    CQZ_MivoObject* object = OnlyObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name.ToUtf8String(), "<path>");
    EXPECT_TRUE(object->selected);
    BEZIER_PATH* path = FirstPath(object);
    ASSERT_NE(path, nullptr);
    EXPECT_NE(path->closed, 0);
    // Clicks without a drag give straight segments, so no control nodes may appear between the
    // anchors.
    for (const PATH_NODE* node : path->nodes) EXPECT_FALSE(node->IsControl());
    const std::vector<PATH_NODE*> anchors = Anchors(path);
    ASSERT_EQ(anchors.size(), 4u);  // the closing segment returns to the first anchor
    for (int i = 0; i < 3; ++i) ExpectAt(anchors[i], Landing(xs[i], ys[i]));
    ExpectAt(anchors[3], Landing(xs[0], ys[0]));
    // Finishing adds no step of its own.
    EXPECT_EQ(workspace.steps.size(), 3u);
}

TEST_F(PenToolTest, EnterEndsOpenAndASingleAnchorLeavesNothing) {
    struct Case {
        int clicks;
        bool objectLeft;
    } cases[] = {{1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        // The anchors go to x = 100 and, in the second case, x = 180. A lone anchor makes no
        // segment, so Enter removes its object from the page.
        for (int i = 0; i < c.clicks; ++i) Click(100 + 80 * i, 120);
        MatKey(VK_RETURN);
        EXPECT_EQ(Drawing(), nullptr);
        CQZ_MivoObject* object = OnlyObject();
        EXPECT_EQ(object != nullptr, c.objectLeft);
        if (object == nullptr) continue;
        BEZIER_PATH* path = FirstPath(object);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->closed, 0);
        ASSERT_EQ(path->nodes.size(), 2u);  // a straight segment, no handles
        ExpectAt(path->nodes[0], Landing(100, 120));
        ExpectAt(path->nodes[1], Landing(180, 120));
        // Empties the page again, because OnlyObject finds nothing useful once a second object is
        // there.
        page->DeleteObject(object, nullptr, nullptr);
    }
}

TEST_F(PenToolTest, ADraggedPressPullsOutSymmetricHandles) {
    Click(100, 200);
    // 96 pixels at zoom 1: one inch to the right of the second anchor.
    Move(200, 200);
    Press(200, 200);
    // The move halfway must leave no trace: the handle follows the pointer to its last place, 296,
    // and only that place is checked below.
    Move(250, 200);
    Move(296, 200);
    Release(296, 200);
    MatKey(VK_RETURN);
    BEZIER_PATH* path = FirstPath(OnlyObject());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->nodes.size(), 4u);  // first anchor, two handles, second anchor
    const POINT_2D anchor = Landing(200, 200);
    const POINT_2D pulled = Landing(296, 200);
    ExpectAt(path->nodes[3], anchor);
    // The incoming handle mirrors the pulled-out one through the anchor.
    ExpectAt(path->nodes[2], POINT_2D{2 * anchor.x - pulled.x, anchor.y});
    EXPECT_NEAR(pulled.x - anchor.x, 96.0 / view.zoom, 1e-6);
}

TEST_F(PenToolTest, AShortDragCountsAsAClick) {
    Click(100, 200);
    Move(200, 200);
    Press(200, 200);
    // One pixel each way is about 1.41 pixels, or 0.015 inch at 96 pixels to the inch. The press
    // therefore pulls out no handles, and the path has just its two anchors.
    Move(201, 201);  // within 0.02 inch
    Release(201, 201);
    MatKey(VK_RETURN);
    BEZIER_PATH* path = FirstPath(OnlyObject());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->nodes.size(), 2u);
}

TEST_F(PenToolTest, PressOnTheFirstAnchorClosesAndEndsTheDrawing) {
    Click(100, 100);
    Click(200, 100);
    Click(200, 200);
    // Lands on the first anchor again, which closes the path and ends the drawing without a key.
    Click(100, 100);
    EXPECT_EQ(Drawing(), nullptr);
    EXPECT_EQ(view.cursorKind, 11);
    BEZIER_PATH* path = FirstPath(OnlyObject());
    ASSERT_NE(path, nullptr);
    EXPECT_NE(path->closed, 0);
    const std::vector<PATH_NODE*> anchors = Anchors(path);
    ASSERT_EQ(anchors.size(), 4u);
    ExpectAt(anchors.back(), anchors.front()->Position());
    // The closing press is a step of its own, giving four for four clicks, whereas closing with
    // Shift and Enter adds none.
    EXPECT_EQ(workspace.steps.size(), 4u);
}

TEST_F(PenToolTest, PressesOnTheDrawingEditItWithoutPlacingAnAnchor) {
    Click(100, 100);
    Click(200, 100);
    Click(300, 100);
    BEZIER_PATH* path = FirstPath(Drawing());
    ASSERT_NE(path, nullptr);
    // Later counts are relative to this one, so each edit below must add exactly one step.
    const std::size_t before = workspace.steps.size();

    // The last placed anchor becomes a corner (plain) node.
    PATH_NODE* active = path->activeNode;
    ASSERT_NE(active, nullptr);
    // A clicked anchor starts out symmetric even though it has no handles, so the change to a cusp
    // below is a real one.
    ASSERT_EQ(active->nodeType, NODE_SYMMETRIC);
    Click(300, 100);
    EXPECT_EQ(active->nodeType, NODE_CUSP);
    EXPECT_EQ(path->activeNode, active);
    EXPECT_EQ(workspace.steps.size(), before + 1);

    // A press on the middle anchor removes it.
    Click(200, 100);
    EXPECT_EQ(workspace.steps.size(), before + 2);
    // Collected anew after each edit, since an older list would still name the removed node. While
    // drawing, the list also holds the trailing end that follows the pointer.
    std::vector<PATH_NODE*> anchors = Anchors(path);
    // first, last placed, trailing end
    ASSERT_EQ(anchors.size(), 3u);
    ExpectAt(anchors[1], Landing(300, 100));

    // A press on the segment between them inserts a node.
    Click(180, 100);
    EXPECT_EQ(workspace.steps.size(), before + 3);
    anchors = Anchors(path);
    ASSERT_EQ(anchors.size(), 4u);
    // The inserted node is found by hitting the segment, so its place is only expected to within
    // one unit.
    ExpectAt(anchors[1], Landing(180, 100), 1.0);
    EXPECT_EQ(workspace.steps.back(), "Draw path");
}

TEST_F(PenToolTest, ArrowKeysNudgeTheActiveAnchorAsUndoableSteps) {
    Click(100, 100);
    Click(200, 100);
    BEZIER_PATH* path = FirstPath(Drawing());
    ASSERT_NE(path, nullptr);
    PATH_NODE* active = path->activeNode;
    // A copy of the place, because the nudges move the node itself.
    const POINT_2D start = active->Position();
    // A plain arrow moves the anchor by one unit and Shift makes it ten. The offsets add up from
    // case to case: (1, 0), (1, 1), (-9, 1), (-9, -9).
    struct Case {
        UINT key;
        bool shift;
        double dx, dy;
    } cases[] = {{VK_RIGHT, false, 1, 0}, {VK_DOWN, false, 0, 1}, {VK_LEFT, true, -10, 0},
                 {VK_UP, true, 0, -10}};
    POINT_2D expected = start;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t steps = workspace.steps.size();
        if (c.shift) HoldKey(VK_SHIFT);
        MatKey(c.key);
        if (c.shift) KeyUp(VK_SHIFT);
        expected = POINT_2D{expected.x + c.dx, expected.y + c.dy};
        ExpectAt(active, expected);
        EXPECT_EQ(workspace.steps.size(), steps + 1);
    }
    // Undoing the last nudge puts the anchor back where the previous left it.
    ASSERT_TRUE(workspace.Manager()->Undo());
    // Looked up again through the document, so the check doesn't depend on undo keeping the same
    // path and node objects.
    BEZIER_PATH* restored = FirstPath(document->drawingObject);
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->activeNode, nullptr);
    // Only the last nudge, ten units up, is taken back: (-9, -9) becomes (-9, 1).
    ExpectAt(restored->activeNode, POINT_2D{start.x - 9, start.y + 1});
}

TEST_F(PenToolTest, UndoOfTheFirstClickRemovesTheObject) {
    Click(100, 100);
    ASSERT_NE(OnlyObject(), nullptr);
    ASSERT_EQ(workspace.steps, std::vector<std::string>{"Draw path"});
    ASSERT_TRUE(workspace.Manager()->Undo());
    EXPECT_EQ(OnlyObject(), nullptr);
    // The document must also forget the drawing, or it would still point to an object that is no
    // longer on the page.
    EXPECT_EQ(document->drawingObject, nullptr);
}

TEST_F(PenToolTest, IdlePressesEditOtherPaths) {
    // An open path of three anchors along y = 1 inch, x = 1, 2, 3 inches.
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.MoveTo(1 * kUnits, 1 * kUnits, END_PATH_NONE);
    shape->outline.LineTo(2 * kUnits, 1 * kUnits);
    shape->outline.LineTo(3 * kUnits, 1 * kUnits);
    shape->outline.EndCurrentPath(END_PATH_NONE);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
    // The inverse of Landing: the hot spot is taken off because a press adds it again. Rounding to
    // whole pixels can shift the point by up to half a pixel on each axis.
    auto pixelOf = [&](double inchX, double inchY) {
        double vx = 0, vy = 0;
        view.DocumentToView(inchX, inchY, vx, vy);
        return POINT{static_cast<LONG>(std::lround(vx)) - view.hotspotX,
                     static_cast<LONG>(std::lround(vy)) - view.hotspotY};
    };

    // A segment: one "Add node" step, no drawing.
    POINT p = pixelOf(2.5, 1);
    Click(p.x, p.y);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add node"});
    EXPECT_EQ(Drawing(), nullptr);
    // Nothing is being drawn, so no trailing end is counted: the anchors are now at 1, 2, 2.5 and
    // 3 inches.
    EXPECT_EQ(Anchors(FirstPath(shape)).size(), 4u);

    // A middle node: one "Delete nodes" step, no drawing.
    p = pixelOf(2, 1);
    Click(p.x, p.y);
    EXPECT_EQ(workspace.steps.back(), "Delete nodes");
    EXPECT_EQ(Drawing(), nullptr);
    EXPECT_EQ(Anchors(FirstPath(shape)).size(), 3u);

    // The first node: the path is reversed and continued; no new object.
    p = pixelOf(1, 1);
    Click(p.x, p.y);
    // Drawing goes on from a path's last node, so a press on the first one turns the order round
    // to 3, 2.5, 1 and takes up the existing shape.
    EXPECT_EQ(Drawing(), shape);
    EXPECT_EQ(page->root->children.size(), 1u);
    const POINT next = pixelOf(1, 2);
    Click(next.x, next.y);
    MatKey(VK_RETURN);
    const std::vector<PATH_NODE*> anchors = Anchors(FirstPath(shape));
    ASSERT_EQ(anchors.size(), 4u);  // 3, 2.5 and 1 inch, then the new anchor
    EXPECT_NEAR(anchors.front()->x, 3 * kUnits, 1e-6);
    // The new anchor comes from a rounded pixel, hence the wide tolerance; the front one was given
    // exactly.
    EXPECT_NEAR(anchors.back()->y, 2 * kUnits, 1.0);
}

TEST_F(PenToolTest, CtrlPushesTheNodeToolAndItsReleaseRestoresTheTrailingSegment) {
    Click(100, 100);
    Click(200, 100);
    // Pulls the trailing segment away from the last anchor, so that its end has a place of its own
    // to be restored.
    Move(250, 150);
    BEZIER_PATH* path = FirstPath(Drawing());
    ASSERT_NE(path, nullptr);
    const std::size_t nodeCount = path->nodes.size();
    const POINT_2D trailingEnd = path->nodes.back()->Position();
    const PATH_NODE* active = path->activeNode;

    HoldKey(VK_CONTROL);
    EXPECT_EQ(view.currentTool, tools.node.get());
    // The pen keeps its object while the node tool is current; without it the release of Ctrl
    // would have nothing to go back to.
    ASSERT_NE(Pen().ObjectInProgress(), nullptr);
    KeyUp(VK_CONTROL);

    EXPECT_EQ(view.currentTool, tools.pen.get());
    ASSERT_EQ(Drawing(), Pen().ObjectInProgress());
    BEZIER_PATH* after = FirstPath(Drawing());
    // The same path object must come back, with its node count, active node and trailing end
    // unchanged, and with the trailing segment no longer marked hidden.
    ASSERT_EQ(after, path);
    EXPECT_EQ(after->nodes.size(), nodeCount);
    EXPECT_EQ(after->activeNode, active);
    ExpectAt(after->nodes.back(), trailingEnd);
    EXPECT_EQ(after->drawState & kDrawStateTrailingHidden, 0);
    // The drawing goes on from there.
    Click(300, 100);
    // Three clicked anchors and the trailing end.
    EXPECT_EQ(Anchors(FirstPath(Drawing())).size(), 4u);
}

TEST_F(PenToolTest, TheOptionsBarNodeTypeIsOneUndoableStep) {
    Click(100, 100);
    Click(200, 100);
    BEZIER_PATH* path = FirstPath(Drawing());
    PATH_NODE* active = path->activeNode;
    const std::size_t steps = workspace.steps.size();
    // The result tells whether the type changed, and a step is recorded only then.
    EXPECT_TRUE(Pen().SetActiveNodeType(NODE_SMOOTH));
    EXPECT_EQ(active->nodeType, NODE_SMOOTH);
    EXPECT_EQ(workspace.steps.size(), steps + 1);
    // The same type again changes nothing and makes no step.
    EXPECT_FALSE(Pen().SetActiveNodeType(NODE_SMOOTH));
    EXPECT_EQ(workspace.steps.size(), steps + 1);
    ASSERT_TRUE(workspace.Manager()->Undo());
    BEZIER_PATH* restored = FirstPath(document->drawingObject);
    ASSERT_NE(restored, nullptr);
    const std::vector<PATH_NODE*> anchors = Anchors(restored);
    ASSERT_GE(anchors.size(), 2u);
    // Index 1 is the second clicked anchor, which was the active one when its type was set.
    EXPECT_EQ(anchors[1]->nodeType, NODE_SYMMETRIC);
}

TEST_F(PenToolTest, ShiftConstrainsTheNextAnchorTo45Degrees) {
    struct Case {
        bool shift, preference;
    } cases[] = {{true, false}, {false, true}};
    // Shift and the preference are tried one at a time, and each alone must give the same
    // constrained anchor.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        CQZ_Preferences::Global().draw_bez_constrain = c.preference;
        Click(100, 100);
        if (c.shift) HoldKey(VK_SHIFT);
        // 100 pixels right and 10 down: constrained onto the horizontal.
        Click(200, 110);
        if (c.shift) KeyUp(VK_SHIFT);
        CQZ_MivoObject* object = Drawing();
        ASSERT_NE(object, nullptr);
        const std::vector<PATH_NODE*> anchors = Anchors(FirstPath(object));
        ASSERT_GE(anchors.size(), 2u);
        EXPECT_NEAR(anchors[1]->y, anchors[0]->y, 1e-6);
        const POINT_2D a = Landing(100, 100), b = Landing(200, 110);
        // The anchor is turned onto the axis at its full distance, not projected: 100 right and 10
        // down gives about 100.5 pixels along the horizontal, not 100.
        EXPECT_NEAR(anchors[1]->x - anchors[0]->x, std::hypot(b.x - a.x, b.y - a.y), 1e-6);
        // With the preference on, Enter closes the path.
        MatKey(VK_RETURN);
        // Shift is already up here, so the first case ends open and only the preference closes the
        // path.
        EXPECT_EQ(FirstPath(object)->closed != 0, c.preference);
        CQZ_Preferences::Global().draw_bez_constrain = false;
        page->DeleteObject(object, nullptr, nullptr);
    }
}

TEST_F(PenToolTest, TheConstrainedAnchorTakesTheNearestMultipleOf45Degrees) {
    // The direction changes over halfway between multiples, at 22.5 degrees and so on. (100, 30)
    // lies at about 17 degrees and goes to 0, (100, 70) at 35 goes to 45, and (-100, 60) at 149
    // goes to 135.
    struct Case {
        int dx, dy;    // view pixels from the first anchor
        double angle;  // degrees, the view's y downwards
    } cases[] = {{100, 30, 0},    {100, 70, 45},    {30, 100, 90},
                 {-100, 60, 135}, {-100, -10, 180}, {-100, -60, -135}};
    CQZ_Preferences::Global().draw_bez_constrain = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Click(200, 200);
        Click(200 + c.dx, 200 + c.dy);
        CQZ_MivoObject* object = Drawing();
        ASSERT_NE(object, nullptr);
        const std::vector<PATH_NODE*> anchors = Anchors(FirstPath(object));
        ASSERT_GE(anchors.size(), 2u);
        const double dx = anchors[1]->x - anchors[0]->x, dy = anchors[1]->y - anchors[0]->y;
        const double turn = c.angle * std::numbers::pi / 180.0;
        const POINT_2D a = Landing(200, 200), b = Landing(200 + c.dx, 200 + c.dy);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The sign of each part is checked too, so an anchor put on the right line but on the
        // opposite side of the first one fails.
        EXPECT_NEAR(dx, length * std::cos(turn), 1e-6);
        EXPECT_NEAR(dy, length * std::sin(turn), 1e-6);
        MatKey(VK_RETURN);
        // The next case starts again at the same pixel, where a path left behind would be edited
        // instead of a new one begun.
        page->DeleteObject(object, nullptr, nullptr);
    }
}

TEST_F(PenToolTest, SwitchingToAnotherToolEndsTheDrawingOpen) {
    Click(100, 100);
    Click(200, 150);
    // Changing the tool ends the drawing as Enter does with the preference off: the trailing end
    // is dropped and the two clicked anchors stay as an open path.
    workspace.SetTool(TOOL_TYPE_ARROW, false);
    EXPECT_EQ(Drawing(), nullptr);
    BEZIER_PATH* path = FirstPath(OnlyObject());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->closed, 0);
    EXPECT_EQ(path->nodes.size(), 2u);
}

}  // namespace
