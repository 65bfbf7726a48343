// The selection tool on a real mat view and page, driven by scripted
// pointer and key events: the eight handles in basic and advanced grip
// mode, rotation with its Shift snap, the Alt duplicate, nudges, clicks,
// the rubber band, Escape and the undo steps each gesture leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "foundation/text/wide_string.h"
#include "platform/text/utf.h"
#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/drag_state.h"
#include "tools/select/arrow_tool.h"
#include "tools/select/selection_handles.h"

using namespace tools_test;
using namespace platform;

namespace {

// Which edges of the selection follow the pointer's offset.
struct EDGES {
    // Left and right take the horizontal offset, top and bottom the vertical one. With the 24 by
    // 12 pixel drag below, all four set turn the box 2, 1, 3, 2 into 2.25, 1.125, 3.25, 2.125,
    // while right alone gives 2, 1, 3.25, 2.
    bool left, top, right, bottom;
};

// Sets up the arrow tool and offers three kinds of helper: those that turn inches or handles into
// view pixels for the pointer, those that send keys either past the mat or to it, and those that
// read bounds back in inches. Tests place objects in inches and press in pixels; at zoom 1 an inch
// is 96 pixels.
struct ArrowToolTest : ToolFixture {
    ArrowToolTest() {
        // These preferences are process-wide and several tests change grip_mode, so the values the
        // tests count on are set again before each one: basic grips, nudges of 0.1 inch and a 45
        // degree snap.
        CQZ_Preferences::Global().grip_mode = 0;
        CQZ_Preferences::Global().arrow_key_increment = 0.1;
        CQZ_Preferences::Global().angle_constrain = 45;
        workspace.SetTool(TOOL_TYPE_ARROW, false);
        // Choosing the tool may itself be recorded. Dropping the calls made so far lets a test
        // claim that no SetTool call happened.
        workspace.calls.clear();
    }
    CQZ_MivoToolUI_Arrow& Arrow() { return *tools.arrow; }
    // Selects exactly these objects, as a click would.
    void SelectOnly(std::initializer_list<CQZ_MivoObject*> objects) {
        Selection()->Clear();
        for (CQZ_MivoObject* object : objects) Selection()->Add(object, false, false);
        view.RedrawView(MAT_REDRAW_NONE);
    }
    // The selection frame in view pixels.
    void Frame(double& left, double& top, double& width, double& height) {
        const BOX_2D box = SelectionInches();
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Both corners are converted and the size is their difference, so zoom is included and the
        // position of the page in the view cancels out.
        view.DocumentToView(box.x0, box.y0, x0, y0);
        view.DocumentToView(box.x1, box.y1, x1, y1);
        left = x0, top = y0, width = x1 - x0, height = y1 - y0;
    }
    // The middle of a handle's box, or of the part of its rotation zone
    // outside the box.
    POINT HandlePoint(std::int32_t handle, std::int32_t gripMode, bool zone = false) {
        double l = 0, t = 0, w = 0, h = 0;
        Frame(l, t, w, h);
        // The box comes from the handle layout function itself, so the tests follow a change of
        // handle size or placement without new numbers.
        const HANDLE_BOX handleBox = SelectionHandleBox(handle, l, t, w, h, gripMode);
        HANDLE_BOX box = handleBox;
        if (zone) {
            const HANDLE_BOX z = SelectionRotationZone(handle, l, t, w, h);
            // Where the zone sticks out past the box, that axis is narrowed to the strip outside
            // it: a box starting at 50 with a zone starting at 41 gives 41 to 49, middle 45. An
            // axis without such a strip keeps the box's own span. If the zone sticks out on two
            // opposite sides, the later test wins, so right beats left and bottom beats top.
            if (z.left < handleBox.left) box.left = z.left, box.right = handleBox.left - 1;
            if (z.right > handleBox.right) box.left = handleBox.right + 1, box.right = z.right;
            if (z.top < handleBox.top) box.top = z.top, box.bottom = handleBox.top - 1;
            if (z.bottom > handleBox.bottom) box.top = handleBox.bottom + 1, box.bottom = z.bottom;
        }
        return POINT{static_cast<LONG>(std::lround((box.left + box.right) / 2)),
                     static_cast<LONG>(std::lround((box.top + box.bottom) / 2))};
    }
    POINT At(double x, double y) { return POINT{ViewX(x), ViewY(y)}; }
    // Changes the key's state while the focus is on the parent window, so the key message is not
    // sent to the mat. A tool can then learn of the key only by looking at its state during a
    // later pointer event. The queue is emptied before returning, so the key is dealt with before
    // that event.
    void HoldKeyQuietly(UINT key) {
        SetFocus(parent);
        headless::KeyDown(key);
        headless::PumpMessages();
    }
    // Has to follow each HoldKeyQuietly, or the key would still count as held in the next case. It
    // leaves the focus on the parent too.
    void ReleaseKeyQuietly(UINT key) {
        SetFocus(parent);
        headless::KeyUp(key);
        headless::PumpMessages();
    }
    // The counterpart of the quiet helpers: the mat has the focus and receives the key itself, as
    // Escape, Tab and the arrow keys need.
    void MatKey(UINT key) {
        SetFocus(matWindow);
        KeyDown(key);
        KeyUp(key);
    }
    // Object bounds are in internal units; dividing by kUnits makes them comparable with the
    // inches passed to AddRect.
    static BOX_2D Inches(CQZ_MivoObject* object) {
        const BOX_2D& b = object->GetBounds();
        return BOX_2D{b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
    }
    // The tolerance is far below a pixel, which is about 0.0104 inch at zoom 1. It can be this
    // tight because the expected values are built from whole-pixel offsets: 24 pixels are exactly
    // 0.25 inch.
    static void ExpectBox(const BOX_2D& got, double x0, double y0, double x1, double y1) {
        EXPECT_NEAR(got.x0, x0, 1e-6);
        EXPECT_NEAR(got.y0, y0, 1e-6);
        EXPECT_NEAR(got.x1, x1, 1e-6);
        EXPECT_NEAR(got.y1, y1, 1e-6);
    }
};

TEST_F(ArrowToolTest, HandleDragsGiveTheExpectedBounds) {
    // 24 and 12 pixels at zoom 1: a quarter and an eighth of an inch.
    const int dx = 24, dy = 12;
    const double ix = dx / 96.0, iy = dy / 96.0;
    struct Case {
        std::int32_t gripMode;
        std::int32_t handle;
        EDGES moving;  // the edges that follow the pointer (a move: both of an axis)
        // The undo text belongs to the grip and not to what the drag does. In grip mode 1 the
        // top-right handle resizes the top and right edges, yet its step reads "Rotate object". In
        // mode 0 that handle and the bottom-left one do rotate, so they are left to the next test.
        const char* step;
    } cases[] = {
        {0, MAT_GRIP_TOP_LEFT, {true, true, true, true}, "Move object"},
        {0, MAT_GRIP_TOP_MIDDLE, {false, true, false, true}, "Move object"},
        {0, MAT_GRIP_MIDDLE_RIGHT, {false, false, true, false}, "Scale object"},
        {0, MAT_GRIP_BOTTOM_RIGHT, {false, false, true, true}, "Scale object"},
        {0, MAT_GRIP_BOTTOM_MIDDLE, {false, false, false, true}, "Scale object"},
        {0, MAT_GRIP_MIDDLE_LEFT, {true, false, true, false}, "Move object"},
        {1, MAT_GRIP_TOP_LEFT, {true, true, false, false}, "Move object"},
        {1, MAT_GRIP_TOP_MIDDLE, {false, true, false, false}, "Move object"},
        {1, MAT_GRIP_TOP_RIGHT, {false, true, true, false}, "Rotate object"},
        {1, MAT_GRIP_MIDDLE_RIGHT, {false, false, true, false}, "Scale object"},
        {1, MAT_GRIP_BOTTOM_RIGHT, {false, false, true, true}, "Scale object"},
        {1, MAT_GRIP_BOTTOM_MIDDLE, {false, false, false, true}, "Scale object"},
        {1, MAT_GRIP_BOTTOM_LEFT, {true, false, false, true}, "Rotate object"},
        {1, MAT_GRIP_MIDDLE_LEFT, {true, false, false, false}, "Move object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grip mode " + std::to_string(c.gripMode) + " handle " +
                     std::to_string(c.handle));
        CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
        CQZ_Preferences::Global().grip_mode = c.gripMode;
        SelectOnly({shape});
        // Called after the preference has changed, so that the tool works in the grip mode of this
        // case; the check of handleMode below depends on it.
        Arrow().ApplyOptions();
        workspace.steps.clear();
        const BOX_2D before = SelectionInches();
        const POINT p = HandlePoint(c.handle, c.gripMode);
        // The press lands in the middle of the handle's box, which need not lie on the selection's
        // edge. The expected bounds therefore add the pointer's offset and do not use its
        // position.
        Drag(p.x, p.y, p.x + dx, p.y + dy);
        ExpectBox(SelectionInches(), before.x0 + (c.moving.left ? ix : 0),
                  before.y0 + (c.moving.top ? iy : 0), before.x1 + (c.moving.right ? ix : 0),
                  before.y1 + (c.moving.bottom ? iy : 0));
        EXPECT_EQ(workspace.steps, std::vector<std::string>{c.step});
        // A finished drag must leave no trace in the view, the selection or the object, or the
        // next gesture would start in the middle of the last one.
        EXPECT_EQ(view.dragMode, 0);
        EXPECT_FALSE(Selection()->transformInProgress);
        EXPECT_EQ(shape->editState, 0) << "out of the drag's display state";
        EXPECT_EQ(Arrow().handleMode, c.gripMode);
        // With the shape gone, the next case again works on a page with a single object.
        page->DeleteObject(shape, nullptr, nullptr);
    }
}

TEST_F(ArrowToolTest, BasicRotateGripsTurnTheSelectionAboutItsCentre) {
    for (std::int32_t handle : {MAT_GRIP_TOP_RIGHT, MAT_GRIP_BOTTOM_LEFT}) {
        SCOPED_TRACE(handle);
        CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
        SelectOnly({shape});
        workspace.steps.clear();
        const POINT p = HandlePoint(handle, 0);
        Drag(p.x, p.y, p.x + 30, p.y + 40);
        const BOX_2D after = SelectionInches();
        // A unit square turned by an angle between 0 and 90 degrees is cos + sin wide, so 10
        // degrees already give about 1.16. The test needs no exact angle; the fixed middle shows
        // what the square turned about.
        EXPECT_GT(after.x1 - after.x0, 1.01) << "a turned square is wider than it was";
        EXPECT_NEAR((after.x0 + after.x1) / 2, 2.5, 1e-6);
        EXPECT_NEAR((after.y0 + after.y1) / 2, 1.5, 1e-6);
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Rotate object"});
        page->DeleteObject(shape, nullptr, nullptr);
    }
}

TEST_F(ArrowToolTest, ShiftSnapsTheRotationTowardsZero) {
    struct Case {
        double turn;  // degrees the pointer turns against its press angle
        bool shift;
        // The angle expected with Shift, a multiple of the 45 degree constraint: 50 becomes 45,
        // 100 becomes 90 and -50 becomes -45. Without Shift it is not used.
        double snapped;
    } cases[] = {{50, true, 45}, {-50, true, -45}, {100, true, 90}, {50, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.turn) + (c.shift ? " with Shift" : ""));
        CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
        SelectOnly({shape});
        const POINT p = HandlePoint(MAT_GRIP_TOP_RIGHT, 0);
        double cx = 0, cy = 0;
        view.DocumentToView(2.5, 1.5, cx, cy);
        const double start = std::atan2(p.y - cy, p.x - cx);
        const double radius = std::hypot(p.x - cx, p.y - cy);
        // View y grows downwards, so atan2 angles grow clockwise on screen. Subtracting the turn
        // makes a positive one counterclockwise, and keeping the radius moves the pointer on a
        // circle about the centre.
        const double to = start - c.turn * std::numbers::pi / 180;
        const int x1 = static_cast<int>(std::lround(cx + radius * std::cos(to)));
        const int y1 = static_cast<int>(std::lround(cy + radius * std::sin(to)));
        // The angle the pointer's whole-pixel position makes.
        const double actual = (start - std::atan2(y1 - cy, x1 - cx)) * 180 / std::numbers::pi;
        Press(p.x, p.y);
        // Shift goes down after the press, so the press is still a plain one on the handle and
        // only the rotation sees the key.
        if (c.shift) HoldKeyQuietly(VK_SHIFT);
        Move(x1, y1);
        const double angle = c.shift ? c.snapped : actual;
        char text[64];
        // The text counts the other way round, from 0 up to 360: a turn of 45 gives 1035 mod 360 =
        // 315, one of -45 gives 45. The added 720 keeps the value positive for negative and large
        // angles, as fmod would keep a minus sign.
        std::snprintf(text, sizeof text, "Rotate (%.2f)", std::fmod(360 - angle + 720, 360));
        // Read before the release, while the rotation is still in progress.
        EXPECT_EQ(Utf16ToUtf8(workspace.rotationText), text);
        Release(x1, y1);
        if (c.shift) ReleaseKeyQuietly(VK_SHIFT);
        page->DeleteObject(shape, nullptr, nullptr);
    }
}

TEST_F(ArrowToolTest, AdvancedRotationZonesTurnOrSkewAndTheHandlesScaleAgainAfterwards) {
    CQZ_Preferences::Global().grip_mode = 1;
    struct Case {
        std::int32_t handle;
        bool turns;  // rotate (corners) or skew (edges)
    } cases[] = {{MAT_GRIP_TOP_LEFT, true},
                 {MAT_GRIP_TOP_MIDDLE, false},
                 {MAT_GRIP_BOTTOM_RIGHT, true},
                 {MAT_GRIP_MIDDLE_LEFT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
        SelectOnly({shape});
        Arrow().ApplyOptions();
        workspace.steps.clear();
        // Aims at the strip outside the handle's box, since a press inside the box would scale.
        const POINT p = HandlePoint(c.handle, 1, true);
        Press(p.x, p.y);
        // The press in the zone switches the tool to rotating for this one gesture, and the
        // release switches it back.
        EXPECT_EQ(Arrow().handleMode, HANDLE_MODE_ROTATE);
        // The offset has a part along both axes, so a skew has something to follow whichever edge
        // was grabbed.
        Move(p.x + 20, p.y + 35);
        Release(p.x + 20, p.y + 35);
        EXPECT_EQ(Arrow().handleMode, HANDLE_MODE_SCALE);
        EXPECT_EQ(workspace.steps.size(), 1u);
        const BOX_2D after = SelectionInches();
        EXPECT_NEAR((after.x0 + after.x1) / 2, 2.5, 1e-6) << "about the centre";
        EXPECT_NEAR((after.y0 + after.y1) / 2, 1.5, 1e-6);
        const bool wider = after.x1 - after.x0 > 1.01;
        const bool higher = after.y1 - after.y0 > 1.01;
        if (c.turns) {
            EXPECT_TRUE(wider && higher);
        } else {
            // Comparing the two flags for inequality asks that exactly one side grew: a skew
            // widens the bounds along one axis and leaves the other at 1 inch, where a turn
            // enlarges both.
            EXPECT_NE(wider, higher) << "a skew keeps one side";
        }
        page->DeleteObject(shape, nullptr, nullptr);
    }
}

TEST_F(ArrowToolTest, AltAtTheReleaseLeavesTheObjectAndPastesAMovedCopy) {
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    const POINT p = At(2.5, 1.5);
    Press(p.x, p.y);
    Move(p.x + 48, p.y);
    Move(p.x + 96, p.y + 48);
    // Alt goes down after the last move, so the choice between moving and copying can only be made
    // at the release.
    HoldKeyQuietly(VK_MENU);
    Release(p.x + 96, p.y + 48);
    ReleaseKeyQuietly(VK_MENU);
    // The single step is the paste. The move shown during the drag leaves no step of its own, and
    // the original is back at its old place.
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Paste"});
    ASSERT_EQ(page->root->children.size(), 2u);
    ExpectBox(Inches(shape), 2, 1, 3, 2);
    ASSERT_EQ(Selection()->GetObjects().size(), 1u);
    EXPECT_NE(Selection()->GetObjects()[0], shape) << "the copy is selected";
    // 96 pixels right and 48 down are 1 and 0.5 inch, so the copy of 2, 1, 3, 2 lies at 3, 1.5, 4,
    // 2.5.
    ExpectBox(SelectionInches(), 3, 1.5, 4, 2.5);
}

TEST_F(ArrowToolTest, AltAtTheReleaseOfAOneAxisGripMovesWithoutCopying) {
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    SelectOnly({shape});
    // In basic mode the top-middle grip moves the selection vertically. Unlike a drag on the
    // object itself, it ignores Alt: the page keeps one child and the step is a plain move by 24
    // pixels, or 0.25 inch.
    const POINT p = HandlePoint(MAT_GRIP_TOP_MIDDLE, 0);
    Press(p.x, p.y);
    Move(p.x, p.y + 24);
    HoldKeyQuietly(VK_MENU);
    Release(p.x, p.y + 24);
    ReleaseKeyQuietly(VK_MENU);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Move object"});
    EXPECT_EQ(page->root->children.size(), 1u);
    ExpectBox(SelectionInches(), 2, 1.25, 3, 2.25);
}

TEST_F(ArrowToolTest, EachNudgeIsOneMoveStep) {
    struct Case {
        // The distances equal the arrow_key_increment of 0.1 inch set by the fixture. Left and
        // right cancel out, as do up and down, so the shape ends where it began.
        UINT key;
        double dx, dy;
    } cases[] = {{VK_LEFT, -0.1, 0}, {VK_RIGHT, 0.1, 0}, {VK_UP, 0, -0.1}, {VK_DOWN, 0, 0.1}};
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    SelectOnly({shape});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each key, so the comparison with a one-entry list shows that a nudge is not
        // merged with the one before it.
        workspace.steps.clear();
        const BOX_2D before = SelectionInches();
        MatKey(c.key);
        ExpectBox(SelectionInches(), before.x0 + c.dx, before.y0 + c.dy, before.x1 + c.dx,
                  before.y1 + c.dy);
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Move object"});
    }
    // The last nudge undoes on its own.
    const BOX_2D moved = Inches(shape);
    // The last nudge took the top edge from 0.9 to 1.0, so one undo has to give 0.9; x must not
    // change. Had the nudges been joined into one step, y would return to 1.
    ASSERT_TRUE(workspace.Manager()->Undo());
    // Fetched from the page again and not through shape, as an undo may put another object in its
    // place.
    CQZ_MivoObject* restored = page->root->children.at(0);
    EXPECT_NEAR(Inches(restored).y0, moved.y0 - 0.1, 1e-6);
    EXPECT_NEAR(Inches(restored).x0, moved.x0, 1e-6);
}

TEST_F(ArrowToolTest, ANudgeWithNothingSelectedAddsNoStep) {
    AddRect(2, 1, 3, 2);
    // The rectangle stays on the page, so there is something a faulty nudge could move, but it
    // must not be selected.
    page->ClearSelection();
    MatKey(VK_RIGHT);
    EXPECT_TRUE(workspace.steps.empty());
}

TEST_F(ArrowToolTest, GesturesThatChangeNothingLeaveNoUndoStep) {
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    const POINT p = At(2.5, 1.5);
    struct Case {
        const char* name;
        int dx, dy;
        bool moveAway, escape;
    } cases[] = {{"a click on the object", 0, 0, false, false},
                 {"Escape after a move", 40, 20, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.steps.clear();
        Press(p.x, p.y);
        // The first move goes somewhere other than the final point, so a real drag is running by
        // the time Escape arrives.
        if (c.moveAway) Move(p.x + 30, p.y + 10);
        Move(p.x + c.dx, p.y + c.dy);
        if (c.escape) MatKey(VK_ESCAPE);
        // After Escape this release comes 40 pixels right and 20 down from the press. It must not
        // bring the cancelled move back.
        Release(p.x + c.dx, p.y + c.dy);
        EXPECT_TRUE(workspace.steps.empty());
        ExpectBox(Inches(shape), 2, 1, 3, 2);
        EXPECT_EQ(view.dragMode, 0);
        EXPECT_FALSE(Selection()->transformInProgress);
    }
}

TEST_F(ArrowToolTest, ClicksSelectAndShiftAdds) {
    CQZ_MivoObject* a = AddRect(1, 1, 2, 2);
    CQZ_MivoObject* b = AddRect(3, 1, 4, 2);
    struct Case {
        const char* name;
        double x, y;
        bool shift;
        // In the order of selection, since the test compares the lists as they are. The cases
        // build on each other: the third adds a to the b left by the second, giving b, a. They
        // cannot be reordered or run alone.
        std::vector<CQZ_MivoObject*> selected;
    } cases[] = {
        {"a click selects", 1.5, 1.5, false, {a}},
        {"a click on another replaces", 3.5, 1.5, false, {b}},
        {"Shift-click adds", 1.5, 1.5, true, {b, a}},
        {"Shift-click on a selected one keeps it", 1.5, 1.5, true, {b, a}},
        {"Shift-click on empty space clears", 5, 3, true, {}},
        {"a click on empty space leaves nothing", 5, 3, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT p = At(c.x, c.y);
        // Here Shift is held before the press, unlike in the drag tests, because a click has no
        // later moment at which it could count.
        if (c.shift) HoldKeyQuietly(VK_SHIFT);
        Press(p.x, p.y);
        Release(p.x, p.y);
        if (c.shift) ReleaseKeyQuietly(VK_SHIFT);
        EXPECT_EQ(Selection()->GetObjects(), c.selected);
    }
    EXPECT_TRUE(workspace.steps.empty());
}

TEST_F(ArrowToolTest, TheRubberBandSelectsEnclosedOrWithShiftTouchedObjects) {
    CQZ_MivoObject* inside = AddRect(1, 1, 2, 2);
    CQZ_MivoObject* across = AddRect(2.5, 1, 3.5, 2);
    struct Case {
        const char* name;
        bool shift, escape;
        std::vector<CQZ_MivoObject*> selected;
    } cases[] = {
        {"enclosed only", false, false, {inside}},
        {"Shift: touched too", true, false, {inside, across}},
        {"Escape selects like a release", false, true, {inside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->ClearSelection();
        // The band runs from (0.5, 0.5) to (3, 2.5). It encloses the first rectangle and cuts the
        // second, which spans x from 2.5 to 3.5.
        const POINT a = At(0.5, 0.5), b = At(3, 2.5);
        Press(a.x, a.y);
        Move((a.x + b.x) / 2, (a.y + b.y) / 2);
        Move(b.x, b.y);
        // Shift is pressed once the band has its full size, so what counts is its state when the
        // drag ends and not when it began.
        if (c.shift) HoldKeyQuietly(VK_SHIFT);
        if (c.escape) MatKey(VK_ESCAPE);
        Release(b.x, b.y);
        if (c.shift) ReleaseKeyQuietly(VK_SHIFT);
        std::vector<CQZ_MivoObject*> got = Selection()->GetObjects();
        std::vector<CQZ_MivoObject*> want = c.selected;
        // Which object the band picks first is not under test, so both lists are sorted by address
        // before they are compared.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(view.dragMode, 0);
    }
}

TEST_F(ArrowToolTest, SpaceMovesTheRubberBand) {
    const POINT a = At(0.5, 0.5), b = At(1.5, 1.0), c = At(2.5, 2.0);
    Press(a.x, a.y);
    Move(b.x, b.y);
    // The band is 1 inch wide and 0.5 high at this point. While Space is held, the next move must
    // shift both its corners by the same amount instead of stretching it.
    const double width = tools.drag.lastX - tools.drag.startX;
    const double height = tools.drag.lastY - tools.drag.startY;
    HoldKeyQuietly(VK_SPACE);
    Move(c.x, c.y);
    ReleaseKeyQuietly(VK_SPACE);
    EXPECT_NEAR(tools.drag.lastX - tools.drag.startX, width, 1e-9);
    EXPECT_NEAR(tools.drag.lastY - tools.drag.startY, height, 1e-9);
    // The pointer went 1 inch to the right, from 1.5 to 2.5, so the start corner goes from 0.5 to
    // 1.5. The values are read before the release, while the drag still holds the band.
    EXPECT_NEAR(tools.drag.startX, 1.5, 1e-6);
    Release(c.x, c.y);
}

TEST_F(ArrowToolTest, HandlesWinOverObjectsUnderThem) {
    CQZ_Preferences::Global().grip_mode = 1;
    CQZ_MivoObject* selected = AddRect(2, 1, 3, 2);
    CQZ_MivoObject* other = AddRect(2.9, 0.5, 4, 1.5);  // covers the top-right corner
    SelectOnly({selected});
    Arrow().ApplyOptions();
    const POINT p = HandlePoint(MAT_GRIP_TOP_RIGHT, 1);
    // 24 pixels to the right with no vertical part: the right edge goes from 3 to 3.25 and the top
    // stays. Had the press reached the other rectangle, that one would have been selected and
    // moved.
    Drag(p.x, p.y, p.x + 24, p.y);
    EXPECT_EQ(Selection()->GetObjects(), std::vector<CQZ_MivoObject*>{selected});
    ExpectBox(SelectionInches(), 2, 1, 3.25, 2);
    ExpectBox(Inches(other), 2.9, 0.5, 4, 1.5);
}

TEST_F(ArrowToolTest, AResizeStopsAtTheSmallestSize) {
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    SelectOnly({shape});
    const POINT p = HandlePoint(MAT_GRIP_MIDDLE_RIGHT, 0);
    // The shape is 96 pixels wide, so 200 pixels to the left would give a width of about -1.08
    // inches. The width stops at 0.005 instead, and the selection does not flip over to the other
    // side.
    Drag(p.x, p.y, p.x - 200, p.y);
    const BOX_2D after = SelectionInches();
    EXPECT_NEAR(after.x1 - after.x0, 0.005, 1e-6);
    EXPECT_NEAR(after.x0, 2, 1e-6) << "the left edge stays";
}

TEST_F(ArrowToolTest, TheSizeGripOfAMissingSideTakesThePressWithoutADrag) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        std::int32_t handle;
    } cases[] = {
        {"right middle of a vertical line", 2, 1, 2, 2, MAT_GRIP_MIDDLE_RIGHT},
        {"bottom middle of a horizontal line", 2, 1, 3, 1, MAT_GRIP_BOTTOM_MIDDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two equal coordinates make a box without width or without height, so the grip for that
        // side has no length to scale.
        CQZ_MivoObject* line = AddRect(c.x0, c.y0, c.x1, c.y1);
        SelectOnly({line});
        workspace.steps.clear();
        const POINT p = HandlePoint(c.handle, 0);
        Press(p.x, p.y);
        // Checked between press and move, since a drag that began and was then dropped could look
        // the same after the release.
        EXPECT_EQ(view.dragMode, 0) << "no drag begins";
        EXPECT_EQ(tools.drag.kind, DRAG_NONE);
        Move(p.x + 30, p.y + 30);
        Release(p.x + 30, p.y + 30);
        ExpectBox(Inches(line), c.x0, c.y0, c.x1, c.y1);
        // The grip must take the press although it does nothing with it. If the press fell through
        // to the empty mat, the line would lose its selection and a rubber band could start.
        EXPECT_EQ(Selection()->GetObjects(), std::vector<CQZ_MivoObject*>{line});
        EXPECT_TRUE(workspace.steps.empty());
        page->DeleteObject(line, nullptr, nullptr);
    }
}

TEST_F(ArrowToolTest, HoverSetsTheCursorAndRemembersTheObject) {
    CQZ_Preferences::Global().grip_mode = 1;
    CQZ_MivoObject* shape = AddRect(2, 1, 3, 2);
    SelectOnly({shape});
    Arrow().ApplyOptions();
    struct Case {
        const char* name;
        // The points are worked out once, when the table is built, so the selection and the grip
        // mode must be in place before it.
        POINT at;
        std::int32_t cursor;
    } cases[] = {
        {"over the object", At(2.5, 1.5), 14},
        {"over nothing", At(5, 3), 1},
        {"over a corner handle", HandlePoint(MAT_GRIP_TOP_LEFT, 1), 17},
        {"over its rotation zone", HandlePoint(MAT_GRIP_TOP_LEFT, 1, true), 28},
        {"over an edge handle", HandlePoint(MAT_GRIP_MIDDLE_RIGHT, 1), 16},
        {"over a bottom-left zone", HandlePoint(MAT_GRIP_BOTTOM_LEFT, 1, true), 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Move(c.at.x, c.at.y);
        EXPECT_EQ(view.cursorKind, c.cursor);
        // The cursor number also tells the cases apart. On handles and zones the hovered object is
        // left unchecked.
        if (c.cursor == 14) {
            EXPECT_EQ(Arrow().hoveredObject, shape);
        } else if (c.cursor == 1) {
            EXPECT_EQ(Arrow().hoveredObject, nullptr);
        }
    }
}

TEST_F(ArrowToolTest, TabStepsThroughTheObjects) {
    MatKey(VK_TAB);
    HoldKeyQuietly(VK_SHIFT);
    // Holding Shift moved the focus to the parent, and Tab has to reach the mat.
    SetFocus(matWindow);
    KeyDown(VK_TAB);
    KeyUp(VK_TAB);
    ReleaseKeyQuietly(VK_SHIFT);
    std::vector<std::string> next;
    // Other calls may be recorded in between, so the requests are filtered out first and then
    // compared in order: 1 for Tab, -1 for Shift and Tab.
    for (const std::string& call : workspace.calls) {
        if (call.rfind("SelectNextObject", 0) == 0) next.push_back(call);
    }
    EXPECT_EQ(next, (std::vector<std::string>{"SelectNextObject 1", "SelectNextObject -1"}));
}

TEST_F(ArrowToolTest, DoubleClickOnAShapeChoosesNoTool) {
    AddRect(2, 1, 3, 2);
    EXPECT_FALSE(view.OnLButtonDblClk(ViewX(2.5), ViewY(1.5), 0));
    EXPECT_EQ(view.toolType, TOOL_TYPE_ARROW);
    // The fixture dropped the call that chose the arrow tool, so a SetTool call found here would
    // come from the double click.
    for (const std::string& call : workspace.calls) {
        EXPECT_NE(call.rfind("SetTool", 0), 0u) << call;
    }
}

// Stands in for a text tool: notes the double clicks it receives.
class DoubleClickNote : public CQZ_MivoToolUI {
public:
    bool OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t) override {
        // Kept exactly as received, so that the test can compare them with the point it clicked.
        clicks.push_back({x, y});
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> clicks;
};

TEST_F(ArrowToolTest, DoubleClickOnATextHandsItToTheToolOfItsKind) {
    DoubleClickNote straight, vertical, onPath, arched;
    // The view holds plain pointers to these locals, so they must be taken out again before the
    // test ends.
    view.textTool = &straight;
    view.textVertTool = &vertical;
    view.textPathTool = &onPath;
    view.textArchTool = &arched;
    struct Case {
        std::int32_t kind;
        std::int32_t tool;
        DoubleClickNote* receiver;
    } cases[] = {{TEXT_KIND_VERTICAL, TOOL_TYPE_TEXT_VERT, &vertical},
                 {TEXT_KIND_STRAIGHT, TOOL_TYPE_TEXT, &straight},
                 {TEXT_KIND_PATH, TOOL_TYPE_TEXT_PATH, &onPath},
                 {TEXT_KIND_ARCH, TOOL_TYPE_TEXT_ARCH, &arched}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The double click of the case before left a text tool active, while the hand-over starts
        // from the arrow tool.
        workspace.SetTool(TOOL_TYPE_ARROW, false);
        auto* text = new CQZ_MivoObjectGroupText;
        text->textKind = c.kind;
        auto* glyph = new CQZ_MivoObjectGlyph;
        // A glyph with a single rectangle as its outline gives the text an area to click on
        // without needing a font.
        glyph->outline.AddRectangle(BOX_2D{2 * kUnits, 1 * kUnits, 3 * kUnits, 2 * kUnits});
        glyph->ApplyIdentityPathTransform(TRANSFORM_NONE);
        ASSERT_TRUE(text->AddChild(glyph));
        ASSERT_TRUE(page->AddObject(text, ADD_OBJECT_NONE, nullptr));
        SelectOnly({text});
        const BOX_2D box = Inches(text);
        ASSERT_LT(box.x0, box.x1) << "the text has an extent";
        const POINT p = At((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
        // The view answers false even though the receiving tool returned true.
        EXPECT_FALSE(view.OnLButtonDblClk(p.x, p.y, 0));
        EXPECT_EQ(view.toolType, c.tool);
        EXPECT_EQ(document->toolData.toolType, c.tool);
        // The text tool's cursor carries its own hot-spot offset.
        ASSERT_EQ(c.receiver->clicks.size(), 1u);
        // The view adds the hot spot of the new cursor before passing the click on: with a hot
        // spot of 5, a click at 240 would arrive as 245. The hot spot must therefore be the one in
        // force after the tool change.
        EXPECT_EQ(c.receiver->clicks[0].first, p.x + view.hotspotX);
        EXPECT_EQ(c.receiver->clicks[0].second, p.y + view.hotspotY);
        page->DeleteObject(text, nullptr, nullptr);
    }
    workspace.SetTool(TOOL_TYPE_ARROW, false);
    // The note objects are destroyed when the test returns, so the view must not keep pointing at
    // them. The arrow tool is chosen first, so that none of them is active at that moment.
    view.textTool = view.textVertTool = view.textPathTool = view.textArchTool = nullptr;
}

// Needs no view or page, as the hit test works on the frame's numbers alone. The points lie close
// to the limits: in advanced mode 8 pixels left of the corner is still in its zone and 12 is not,
// and at the top edge 7 pixels outside hits the zone while 4 inside hits nothing. Basic boxes lie
// outside the frame, so (70, 70) hits the top-left one and (101, 101) does not.
TEST(SelectionHandles, BoxesAndZonesFollowTheGripMode) {
    // A frame at (100, 100), 60 x 40 pixels.
    struct Case {
        const char* name;
        std::int32_t gripMode;
        double x, y;
        std::int32_t handle;
        bool zone;
    } cases[] = {
        {"advanced corner box edge", 1, 103, 103, MAT_GRIP_TOP_LEFT, false},
        {"advanced corner zone", 1, 92, 95, MAT_GRIP_TOP_LEFT, true},
        {"beyond the zone", 1, 88, 95, MAT_GRIP_NONE, false},
        {"advanced edge zone outward only", 1, 130, 93, MAT_GRIP_TOP_MIDDLE, true},
        {"advanced edge not inward", 1, 130, 104, MAT_GRIP_NONE, false},
        {"advanced right middle", 1, 163, 120, MAT_GRIP_MIDDLE_RIGHT, false},
        {"basic corner outside the frame", 0, 70, 70, MAT_GRIP_TOP_LEFT, false},
        {"basic corner not inside the frame", 0, 101, 101, MAT_GRIP_NONE, false},
        {"basic bottom middle", 0, 145, 171, MAT_GRIP_BOTTOM_MIDDLE, false},
        {"basic has no zones", 0, 100, 66, MAT_GRIP_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false for each case, so a zone reported earlier cannot carry over into a miss,
        // where it has to be false as well.
        bool zone = false;
        EXPECT_EQ(HitTestSelectionHandles(100, 100, 60, 40, c.gripMode, c.x, c.y, zone), c.handle);
        EXPECT_EQ(zone, c.zone);
    }
}

}  // namespace
