// The eyedropper, gradient and ruler tools on a real mat view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/prefs/preferences.h"
#include "model/document/root.h"
#include "model/document/tool_data.h"
#include "model/render/gradient.h"
#include "tests/tools/tool_fixture.h"
#include "tools/pick/eyedropper_tool.h"
#include "tools/pick/line_tools.h"

namespace tools_test {
namespace {

// Drives the eyedropper, gradient and ruler tools with scripted pointer and key events and checks
// what they leave behind. A test adds its rectangles, chooses a tool with SetTool, replays a
// press, moves and a release, then reads the objects, the tool's own result and the calls and
// steps the workspace recorded. Those records pile up, so the eyedropper and gradient tests that
// loop over cases clear what they compare before a new case starts. The eyedropper's sample option
// is a process-wide preference; the fixture saves it when constructed and puts it back when
// destroyed, so a test may change it freely.
struct PickToolTest : ToolFixture {
    PickToolTest() : savedSample(CQZ_Preferences::Global().dropper_sample) {}
    ~PickToolTest() override { CQZ_Preferences::Global().dropper_sample = savedSample; }
    // Tallies recorded calls by how they begin: rfind with position 0 can match only at the start
    // of the string. A short prefix therefore gathers the longer forms, so "PickFillFrom 2" also
    // counts "PickFillFrom 2 none".
    int Count(const std::string& prefix) {
        return static_cast<int>(
            std::count_if(workspace.calls.begin(), workspace.calls.end(),
                          [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
    std::int32_t savedSample;
};

// The press and release land so that the cursor's tip (16 pixels left, 4
// down) is on the red square.
TEST_F(PickToolTest, EyedropperGivesTheSampledAppearanceAsOneStepByTheSampleOption) {
    struct Case {
        const char* name;
        std::int32_t sample;
        bool fill, stroke;
    };
    const Case cases[] = {{"fill and stroke", 0, true, true},
                          {"fill only", 1, true, false},
                          {"stroke only", 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();  // the selection too: it held the last case's target
        workspace.calls.clear();
        workspace.steps.clear();
        CQZ_Preferences::Global().dropper_sample = c.sample;
        CQZ_MivoObject* red = AddRect(1, 1, 2, 2);
        // Fill and stroke get different colours, so one taken in place of the other would show.
        // The target keeps the colours AddRect gave it, and the one-sided cases need those to
        // differ from red and green.
        red->EditFillColor()->SetRgb(1, 0, 0);
        red->EditStrokeColor()->SetRgb(0, 1, 0);
        CQZ_MivoObject* target = AddRect(3, 1, 4, 2);
        Selection()->Add(target, false, false);
        workspace.SetTool(TOOL_TYPE_DROPPER, false);
        // The tool samples at the pointer plus the tip offset, so the offset is subtracted to
        // bring the tip to (1.5, 1.5), the middle of the red square. With the tip 16 pixels left
        // and 4 down, the pointer goes 16 right and 4 up.
        const int x = ViewX(1.5) - CQZ_MivoToolUI_EyeDropper::kTipOffsetX;
        const int y = ViewY(1.5) - CQZ_MivoToolUI_EyeDropper::kTipOffsetY;
        Press(x, y);
        Release(x, y);
        EXPECT_EQ(tools.eyeDropper->sampled, red);
        // Calls with 1 carry out the pick and are counted exactly; calls with 2 are previews,
        // whose number is left open.
        EXPECT_EQ(Count("PickFillFrom 1"), c.fill ? 1 : 0);
        EXPECT_EQ(Count("PickStrokeFrom 1"), c.stroke ? 1 : 0);
        EXPECT_EQ(Count("PickFillFrom 2") > 0, c.fill);  // the press and moves preview
        EXPECT_EQ(Count("PickStrokeFrom 2") > 0, c.stroke);
        // Taking both fill and stroke makes two picking calls but still has to end as a single
        // undo entry.
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Fill/Stroke"});
        EXPECT_EQ(target->FillColor().IsEqual(red->FillColor()), c.fill);
        EXPECT_EQ(target->StrokeColor().IsEqual(red->StrokeColor()), c.stroke);
    }
}

TEST_F(PickToolTest, EyedropperOverEmptyMatOrWithNothingSelectedMakesNoStep) {
    AddRect(1, 1, 2, 2);
    workspace.SetTool(TOOL_TYPE_DROPPER, false);
    // The square ends at x = 2, so at x = 3.5 the tip is still over empty mat, even 16 pixels to
    // the left.
    Press(ViewX(3.5), ViewY(3));
    Release(ViewX(3.5), ViewY(3));
    EXPECT_EQ(tools.eyeDropper->sampled, nullptr);
    EXPECT_GE(Count("PickFillFrom 2 none"), 2);  // the press and the release
    EXPECT_EQ(Count("PickFillFrom 1"), 0);
    const int x = ViewX(1.5) - CQZ_MivoToolUI_EyeDropper::kTipOffsetX;
    // The y offset is left out here: the tip falls 4 pixels below the middle of the square, which
    // still hits it.
    Press(x, ViewY(1.5));
    Release(x, ViewY(1.5));
    EXPECT_NE(tools.eyeDropper->sampled, nullptr);
    // The pick did find an object and was carried out once; with no selection to receive the
    // colours, no undo step may follow.
    EXPECT_EQ(Count("PickFillFrom 1 object"), 1);
    EXPECT_TRUE(workspace.steps.empty());
}

// Escape ends the drag as a release does: the selected shapes take the line,
// no undo step records it, and the document counts as changed.
TEST_F(PickToolTest, GradientLineIsAppliedByReleaseAndByEscapeWithoutAnUndoStep) {
    struct Case {
        const char* name;
        bool escape;
    };
    const Case cases[] = {{"release", false}, {"Escape", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        workspace.steps.clear();
        CQZ_UndoManager_Mivo* manager = workspace.Manager();
        // Both flags are set to the opposite of what is checked at the end, and anew for each
        // case, so the Escape case cannot pass on what the release case left.
        manager->saved = true;
        manager->openedDirty = false;
        CQZ_MivoObject* shape = AddRect(1, 1, 3, 3);
        CQZ_MivoObject* other = AddRect(4, 1, 5, 2);
        CQZ_MivoGradient gradient;
        shape->SetGradient(&gradient, nullptr);
        other->SetGradient(&gradient, nullptr);
        // A copy, not a reference, so it still holds the old line after the drag.
        const GRADIENT_POINTS before = other->Rare().gradient->geometry.applied;
        Selection()->Add(shape, false, false);
        workspace.SetTool(TOOL_TYPE_GRADIENT, false);
        Press(ViewX(1), ViewY(1));
        Move(ViewX(2), ViewY(3));
        if (c.escape) {
            // The key goes to the window with the focus, so the mat must have it before Escape is
            // sent.
            platform::SetFocus(matWindow);
            KeyDown(platform::VK_ESCAPE);
        }
        Release(ViewX(2), ViewY(3));
        // Pointer positions are whole pixels, so an end of the line can be off by up to about one
        // pixel from the inch value asked for.
        const double pixel = 1.0 / view.zoom;  // internal units
        const GRADIENT_POINTS& line = shape->Rare().gradient->geometry.applied;
        EXPECT_NEAR(line.start.x, 1 * kUnits, pixel);
        EXPECT_NEAR(line.start.y, 1 * kUnits, pixel);
        EXPECT_NEAR(line.end.x, 2 * kUnits, pixel);
        EXPECT_NEAR(line.end.y, 3 * kUnits, pixel);
        // The unselected shape keeps its line.
        EXPECT_EQ(other->Rare().gradient->geometry.applied.end.x, before.end.x);
        EXPECT_EQ(other->Rare().gradient->geometry.applied.end.y, before.end.y);
        EXPECT_TRUE(workspace.steps.empty());
        EXPECT_FALSE(manager->saved);
        EXPECT_TRUE(manager->openedDirty);
        // Escape ended the drag: the release after it changes nothing more.
        EXPECT_EQ(tools.drag.kind, DRAG_NONE);
    }
}

TEST_F(PickToolTest, RulerMeasuresTheDragAndShiftHoldsItTo45Degrees) {
    workspace.SetTool(TOOL_TYPE_RULER, false);
    Drag(ViewX(1), ViewY(1), ViewX(3), ViewY(2));
    CQZ_MivoToolUI_Ruler& ruler = *tools.ruler;
    ASSERT_TRUE(ruler.measured);
    // The ruler reports inches, so the one-pixel tolerance is also divided by kUnits. Elements 0
    // and 1 are the start of the line, 2 and 3 its end.
    const double pixel = 1.0 / view.zoom / kUnits;
    EXPECT_NEAR(ruler.measurement[0], 1, pixel);
    EXPECT_NEAR(ruler.measurement[2], 3, pixel);
    EXPECT_NEAR(ruler.measurement[3], 2, pixel);
    // Every step of the drag reaches the options bar; the last is the line.
    ASSERT_FALSE(workspace.measurements.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(workspace.measurements.back()[i], ruler.measurement[i]);
    // 60 degrees with Shift: measured along 45 degrees, same length.
    Press(ViewX(1), ViewY(1));
    platform::SetFocus(matWindow);
    KeyDown(platform::VK_SHIFT);
    // This point is one inch from the start, at offset (0.5, 0.866). Held to 45 degrees at the
    // same length, the line should end near offset (0.707, 0.707).
    Move(ViewX(1 + std::cos(M_PI / 3)), ViewY(1 + std::sin(M_PI / 3)));
    Release(ViewX(1 + std::cos(M_PI / 3)), ViewY(1 + std::sin(M_PI / 3)));
    // Shift goes up after the release, so the drag ends with the constraint still on.
    KeyUp(platform::VK_SHIFT);
    const double dx = ruler.measurement[2] - ruler.measurement[0];
    const double dy = ruler.measurement[3] - ruler.measurement[1];
    // Start and end are both rounded to pixels, hence twice the tolerance. The direction comes
    // from the constraint and not from the pointer, so the next check can ask for dx and dy to
    // agree almost exactly.
    EXPECT_NEAR(std::hypot(dx, dy), 1.0, 2 * pixel);
    EXPECT_NEAR(dx, dy, 1e-9);
    EXPECT_EQ(workspace.measurements.back()[2], ruler.measurement[2]);
    EXPECT_EQ(workspace.measurements.back()[3], ruler.measurement[3]);
    EXPECT_TRUE(workspace.steps.empty());
}

}  // namespace
}  // namespace tools_test
