// The pan, zoom and zoom-out tools on a real mat view driven by scripted
// pointer and key events: the zoom steps and their limits, the zoom band,
// panning one to one with the pointer, and the temporary tools the keys
// push over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/drag_state.h"
#include "tools/view/hand_tool.h"
#include "tools/view/zoom_tool.h"

using namespace tools_test;
using namespace platform;

namespace {

// Scripted presses, moves and keys are played on a real mat view, and the resulting zoom, scroll
// and active tool are compared with values worked out from the gesture. A test sets a known zoom
// or scroll where it matters, picks the base tool with Choose, plays the gesture and then reads
// the document, view, workspace and drag state. Points that a zoom will be judged by are taken
// with DocumentAt before the release, because the zoom changes the mapping. Keys either go to the
// focused mat window, where they can push temporary tools, or are held quietly, so that a tool can
// just find them down.
struct ViewToolsTest : ToolFixture {
    // Makes the tool the base tool, as the palette does.
    void Choose(std::int32_t id) {
        workspace.SetTool(id, false);
        // Whatever was recorded while setting the tool is dropped, so that later checks on
        // zoomRequests count the gesture alone.
        workspace.calls.clear();
        workspace.zoomRequests.clear();
    }
    // The document point under a view pixel.
    std::pair<double, double> DocumentAt(int x, int y) const {
        double dx = 0, dy = 0;
        view.ViewToDocument(x, y, dx, dy);
        return {dx, dy};
    }
    // Keys held with the focus away from the mat, so that only the key state
    // changes and no tool hears of them.
    void HoldKeyQuietly(platform::UINT key) {
        // The queue is pumped while the parent still has the focus, so the key message is used up
        // there and cannot turn up at the mat later in the test.
        platform::SetFocus(parent);
        platform::headless::KeyDown(key);
        platform::headless::PumpMessages();
    }
    void ReleaseKeyQuietly(platform::UINT key) {
        platform::SetFocus(parent);
        platform::headless::KeyUp(key);
        platform::headless::PumpMessages();
    }
};

TEST_F(ViewToolsTest, ZoomClickStepsAboutThePoint) {
    struct Case {
        const char* name;
        double start;
        bool alt;
        double factor;
    } cases[] = {
        {"click zooms in", 1.0, false, kZoomInStep},
        {"from 2", 2.0, false, kZoomInStep},
        {"Alt held zooms out", 1.0, true, kZoomOutStep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its own zoom behind, so both the document and the view go back to
        // the starting value before the click.
        document->viewZoom = c.start;
        view.ZoomAt(c.start, 6, 6);
        Choose(TOOL_TYPE_ZOOM);
        const int px = 250, py = 180;
        const auto point = DocumentAt(px, py);
        // Alt stays down across press and release, so the result does not depend on which of the
        // two looks at it. It is held quietly because a routed key could push another tool.
        if (c.alt) HoldKeyQuietly(VK_MENU);
        Press(px, py);
        Release(px, py);
        if (c.alt) ReleaseKeyQuietly(VK_MENU);
        EXPECT_DOUBLE_EQ(document->viewZoom, c.start * c.factor);
        EXPECT_DOUBLE_EQ(view.zoom, document->viewZoom);
        // The clicked point is now in the middle of the view.
        double vx = 0, vy = 0;
        // The point saved before the click is mapped back with the new zoom and scroll. One pixel
        // of slack allows for scrolling in whole pixels.
        view.DocumentToView(point.first, point.second, vx, vy);
        EXPECT_NEAR(vx, view.clientWidth / 2.0, 1.0);
        EXPECT_NEAR(vy, view.clientHeight / 2.0, 1.0);
        EXPECT_EQ(view.dragMode, 0);
        EXPECT_FALSE(workspace.cursorPositions.empty()) << "the pointer position is shown";
    }
}

TEST_F(ViewToolsTest, ZoomBandBeginsBeyondTenPixels) {
    // The limit applies to either axis alone: (11, 3) is a band although its height is well under
    // the limit, and (4, -11) shows that the distance counts without its sign. Exactly 10 is still
    // a click.
    struct Case {
        const char* name;
        int dx, dy;
        bool band;
    } cases[] = {
        {"10 pixels right is a click", 10, 0, false},
        {"10 pixels down is a click", 0, 10, false},
        {"11 pixels right is a band", 11, 3, true},
        {"11 pixels up is a band", 4, -11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->viewZoom = 1.0;
        view.ZoomAt(1.0, 4, 4);
        Choose(TOOL_TYPE_ZOOM);
        const int x0 = 280, y0 = 190;
        Press(x0, y0);
        Move(x0 + c.dx, y0 + c.dy);
        // This has to be read while the button is down, since the release ends the drag.
        EXPECT_EQ(tools.drag.bandActive, c.band);
        const auto a = DocumentAt(x0, y0);
        const auto b = DocumentAt(x0 + c.dx, y0 + c.dy);
        Release(x0 + c.dx, y0 + c.dy);
        if (c.band) {
            // Dragging up makes the second document y smaller than the first, so the sides are
            // taken without sign. kUnits turns document lengths into the internal units that the
            // zoom is worked out from.
            const double w = std::fabs(b.first - a.first) * kUnits;
            const double h = std::fabs(b.second - a.second) * kUnits;
            // The smaller ratio wins so that the whole band stays visible. For a band of 100 by
            // 100 units in a client area of 600 by 400 the ratios are 6 and 4; a zoom of 6 would
            // make the band 600 pixels tall.
            const double fit = std::min(view.clientWidth / w, view.clientHeight / h);
            // The band's rectangle is kept in whole internal units.
            EXPECT_NEAR(document->viewZoom, fit, fit * 0.1);
            EXPECT_DOUBLE_EQ(view.zoom, document->viewZoom);
        } else {
            EXPECT_DOUBLE_EQ(document->viewZoom, kZoomInStep);
        }
    }
}

TEST_F(ViewToolsTest, ZoomBandFitsTheBandIntoTheViewAroundItsCentre) {
    Choose(TOOL_TYPE_ZOOM);
    const int x0 = 200, y0 = 150, x1 = 300, y1 = 250;
    const auto a = DocumentAt(x0, y0);
    const auto b = DocumentAt(x1, y1);
    Drag(x0, y0, x1, y1);
    // The drag runs right and down, so both differences are positive and need no absolute value.
    const double fit = std::min(view.clientWidth / ((b.first - a.first) * kUnits),
                                view.clientHeight / ((b.second - a.second) * kUnits));
    EXPECT_NEAR(document->viewZoom, fit, 0.05);
    double vx = 0, vy = 0;
    // The fit alone would also pass with the band off to one side, so its centre is checked
    // separately.
    view.DocumentToView((a.first + b.first) / 2, (a.second + b.second) / 2, vx, vy);
    EXPECT_NEAR(vx, view.clientWidth / 2.0, 2.0);
    EXPECT_NEAR(vy, view.clientHeight / 2.0, 2.0);
    EXPECT_EQ(view.dragMode, 0);
    EXPECT_EQ(view.captureMode, 0);
}

TEST_F(ViewToolsTest, EscapeDropsTheZoomBandWithoutZooming) {
    Choose(TOOL_TYPE_ZOOM);
    Press(200, 150);
    Move(260, 220);
    ASSERT_TRUE(tools.drag.bandActive);
    // Here the mat must have the focus, because Escape has to arrive as a key message and not just
    // as key state.
    SetFocus(matWindow);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(view.dragMode, 0);
    EXPECT_EQ(tools.drag.kind, DRAG_NONE);
    // The button is still down after Escape, so its release arrives with no drag left. It must
    // count neither as the end of a band nor as a click.
    Release(260, 220);
    EXPECT_DOUBLE_EQ(document->viewZoom, 1.0);
    // An unchanged zoom could also come from a refused request; the empty list shows that none was
    // made.
    EXPECT_TRUE(workspace.zoomRequests.empty());
}

TEST_F(ViewToolsTest, SpaceMovesTheBandOnlyOverTheBaseZoomTool) {
    Choose(TOOL_TYPE_ZOOM);
    Press(200, 150);
    Move(240, 190);
    const double width = tools.drag.lastX - tools.drag.startX;
    // Held quietly, Space leaves the zoom tool in place. Sent to the focused mat it would push the
    // hand tool, as the table in ModifierKeysPushTemporaryTools shows.
    HoldKeyQuietly(VK_SPACE);
    Move(270, 200);
    ReleaseKeyQuietly(VK_SPACE);
    EXPECT_NEAR(tools.drag.lastX - tools.drag.startX, width, 1e-9) << "the band moved whole";
    // The pointer went from (240, 190) to (270, 200) with Space down, a shift of (30, 10). The
    // start corner at (200, 150) must have moved by the same amount, to (230, 160).
    const auto start = DocumentAt(230, 160);
    EXPECT_NEAR(tools.drag.startX, start.first, 1e-9);
    EXPECT_NEAR(tools.drag.startY, start.second, 1e-9);
    Release(270, 200);
}

TEST_F(ViewToolsTest, ZoomOutStepsDownToTheFloor) {
    struct Case {
        // One step from 1.0 gives 0.8. From 0.22 it would give 0.176, which is under the floor, so
        // the floor is used; starting on the floor changes nothing.
        double start, expected;
    } cases[] = {{1.0, 0.8}, {0.22, kZoomOutFloor}, {kZoomOutFloor, kZoomOutFloor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        document->viewZoom = c.start;
        view.ZoomAt(c.start, 3, 3);
        Choose(TOOL_TYPE_ZOOM_OUT);
        Press(200, 200);
        Release(200, 200);
        // This checks the rule and the next line the literal table, so a changed kZoomOutStep
        // fails there even though the rule still holds.
        EXPECT_NEAR(document->viewZoom, std::max(c.start * kZoomOutStep, kZoomOutFloor), 1e-12);
        EXPECT_NEAR(document->viewZoom, c.expected, 1e-12);
        EXPECT_DOUBLE_EQ(view.zoom, document->viewZoom);
    }
}

TEST_F(ViewToolsTest, TheWorkspaceRefusesAZoomOutsideItsRange) {
    document->viewZoom = 90;
    view.ZoomAt(90, 3, 3);
    Choose(TOOL_TYPE_ZOOM);
    Press(200, 200);
    Release(200, 200);
    // The tool does ask for the larger zoom, and it is the workspace that turns it down. That is
    // why one request is recorded while the document's zoom stays at 90.
    ASSERT_EQ(workspace.zoomRequests.size(), 1u);
    EXPECT_DOUBLE_EQ(workspace.zoomRequests[0], 90 * kZoomInStep);
    EXPECT_DOUBLE_EQ(document->viewZoom, 90);
}

TEST_F(ViewToolsTest, PanningMovesTheDesignWithThePointer) {
    struct Case {
        const char* name;
        int scrollX, scrollY;
        int dx, dy;
    } cases[] = {
        {"left and up", 200, 200, -40, -25},
        {"right and down", 200, 200, 30, 45},
        {"past the top left end", 10, 5, 60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetScrollPosition(c.scrollX, c.scrollY);
        Choose(TOOL_TYPE_HAND);
        const int x0 = 300, y0 = 200;
        Press(x0, y0);
        EXPECT_EQ(view.dragMode, DRAG_PAN);
        // The stop halfway catches offsets being added twice. For "left and up", adding the full
        // distance from the press at both moves would scroll by 20 + 40 = 60 instead of 40.
        Move(x0 + c.dx / 2, y0 + c.dy / 2);
        Move(x0 + c.dx, y0 + c.dy);
        Release(x0 + c.dx, y0 + c.dy);
        // Scroll runs against the pointer: 200 - (-40) = 240 for the first case. In the last one
        // 10 - 60 = -50 is held at 0.
        EXPECT_EQ(view.scrollX, std::max(c.scrollX - c.dx, 0));
        EXPECT_EQ(view.scrollY, std::max(c.scrollY - c.dy, 0));
        EXPECT_EQ(view.dragMode, 0);
        EXPECT_EQ(view.captureMode, 0);
    }
}

TEST_F(ViewToolsTest, ModifierKeysPushTemporaryTools) {
    struct Case {
        const char* name;
        std::int32_t base;
        std::vector<platform::UINT> keys;  // pressed in order (Space first when listed)
        std::int32_t pushed;
    } cases[] = {
        {"Ctrl over the zoom tool", TOOL_TYPE_ZOOM, {VK_CONTROL}, TOOL_TYPE_ARROW},
        {"Shift over the zoom tool", TOOL_TYPE_ZOOM, {VK_SHIFT}, TOOL_TYPE_ZOOM_OUT},
        {"Ctrl over the hand tool", TOOL_TYPE_HAND, {VK_CONTROL}, TOOL_TYPE_ARROW},
        {"Space over the selection tool", TOOL_TYPE_ARROW, {VK_SPACE}, TOOL_TYPE_HAND},
        {"Space then Ctrl over the selection tool",
         TOOL_TYPE_ARROW,
         {VK_SPACE, VK_CONTROL},
         TOOL_TYPE_ZOOM},
        {"Space over the zoom tool", TOOL_TYPE_ZOOM, {VK_SPACE}, TOOL_TYPE_HAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.base);
        platform::SetFocus(matWindow);
        for (platform::UINT key : c.keys) KeyDown(key);
        // The tool type, the tool object and the document's own tool data have to change together,
        // so all three are compared.
        EXPECT_EQ(view.toolType, c.pushed);
        EXPECT_EQ(view.currentTool, view.GetToolByType(c.pushed));
        EXPECT_EQ(document->toolData.toolType, c.pushed);
        // Keys come up in the reverse order of pressing, so Ctrl is released before Space. The
        // base tool is checked once all of them are up.
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key) KeyUp(*key);
        EXPECT_EQ(view.toolType, c.base) << "a key release falls back to the base tool";
        EXPECT_EQ(view.currentTool, view.GetToolByType(c.base));
        // A stack holding just the base tool shows that no pushed tool was left behind to surface
        // later.
        EXPECT_EQ(view.toolStack, std::vector<std::int32_t>{c.base});
    }
}

// Alt alone reaches the window as a system key, which the mat view's window
// does not route; its modifier operation is driven directly here.
TEST_F(ViewToolsTest, AltOverTheZoomToolPushesTheZoomOutTool) {
    Choose(TOOL_TYPE_ZOOM);
    // The key state is set first so that it agrees with the key passed to HandleKey.
    HoldKeyQuietly(VK_MENU);
    EXPECT_TRUE(view.HandleKey(VK_MENU));
    EXPECT_EQ(view.currentTool, view.zoomOutTool);
    EXPECT_EQ(document->toolData.toolType, TOOL_TYPE_ZOOM_OUT);
    ReleaseKeyQuietly(VK_MENU);
    // The quiet release went to the parent, so the view heard no key up and the fallback has to be
    // called by hand.
    view.RestoreBaseTool();
    EXPECT_EQ(view.currentTool, view.zoomTool);
}

TEST_F(ViewToolsTest, SpaceDragOverTheSelectionToolPansAndFallsBackAtTheRelease) {
    host.SetScrollPosition(150, 150);
    Choose(TOOL_TYPE_ARROW);
    platform::SetFocus(matWindow);
    KeyDown(VK_SPACE);
    ASSERT_EQ(view.currentTool, view.handTool);
    Press(300, 200);
    Move(280, 190);
    Release(280, 190);
    // The pointer moved by (-20, -10), so the scroll grows from (150, 150) to (170, 160).
    EXPECT_EQ(view.scrollX, 170);
    EXPECT_EQ(view.scrollY, 160);
    EXPECT_EQ(view.currentTool, view.arrowTool) << "the release falls back at once";
    // Space has not been released since the pan, so its next repeat pushes the hand tool again;
    // the key up then ends that second push.
    KeyDown(VK_SPACE);  // the key's repeat
    EXPECT_EQ(view.currentTool, view.handTool);
    KeyUp(VK_SPACE);
    EXPECT_EQ(view.currentTool, view.arrowTool);
}

}  // namespace
