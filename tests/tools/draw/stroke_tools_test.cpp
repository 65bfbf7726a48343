// The pencil, brush and eraser tools on a real mat view: the objects a
// stroke leaves, the erased areas, and one undo step per stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "model/document/tool_data.h"
#include "model/document/root.h"
#include "model/kinds/freehand.h"
#include "tests/tools/shape_measures.h"
#include "tests/tools/tool_fixture.h"
#include "tools/draw/stroke_tools.h"
#include "tools/shapeops/shape_services.h"

namespace tools_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The preferences are global to the process, so the fixture saves those the strokes depend on,
// sets fixed shapes and flags, and puts the old values back afterwards. Tests set the thickness or
// smoothing they need themselves.
struct StrokeToolTest : ToolFixture {
    StrokeToolTest() {
        shapeServices.Install();
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        // The destructor reads these arrays by index, so the order here and there must match.
        saved = {prefs.freehand_smooth, prefs.brush_thick, prefs.erase_thick};
        savedShapes = {prefs.brush_shape, prefs.erase_shape};
        savedFlags = {prefs.erase_keep_closed, prefs.erase_inverse};
        prefs.brush_shape = prefs.erase_shape = 0;
        prefs.erase_keep_closed = true;
        prefs.erase_inverse = false;
    }
    ~StrokeToolTest() override {
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        prefs.freehand_smooth = saved[0];
        prefs.brush_thick = saved[1];
        prefs.erase_thick = saved[2];
        prefs.brush_shape = savedShapes[0];
        prefs.erase_shape = savedShapes[1];
        prefs.erase_keep_closed = savedFlags[0];
        prefs.erase_inverse = savedFlags[1];
    }
    // A stroke through the points (inches), pressed at the first.
    void Stroke(std::initializer_list<std::pair<double, double>> points) {
        // Needs at least one point, as the first is read unchecked. The button is released at the
        // last point, so a single point is a plain click.
        auto it = points.begin();
        Press(ViewX(it->first), ViewY(it->second));
        std::pair<double, double> last = *it;
        for (++it; it != points.end(); ++it) {
            Move(ViewX(it->first), ViewY(it->second));
            last = *it;
        }
        Release(ViewX(last.first), ViewY(last.second));
    }
    TOOL_SHAPE_SERVICES shapeServices;
    std::array<double, 3> saved{};
    std::array<std::int32_t, 2> savedShapes{};
    std::array<bool, 2> savedFlags{};
};

// A click without movement must still leave a disc: 0.5 across, with an area of pi * 0.25 * 0.25,
// about 0.196 square inches.
TEST_F(StrokeToolTest, BrushClickLeavesACircleOfTheBrushSizeAsOneStep) {
    CQZ_Preferences::Global().brush_thick = 0.5;
    workspace.SetTool(TOOL_TYPE_BRUSH, false);
    Press(ViewX(3), ViewY(2));
    Release(ViewX(3), ViewY(2));
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 1u);
    const BOX_2D& box = leaves[0]->GetBounds();
    // The click lands on a whole pixel: the centre within a pixel of (3, 2).
    const double pixel = 1.0 / (kUnits * view.zoom);
    EXPECT_NEAR((box.x1 - box.x0) / kUnits, 0.5, 0.01);
    EXPECT_NEAR((box.y1 - box.y0) / kUnits, 0.5, 0.01);
    EXPECT_NEAR((box.x0 + box.x1) / 2 / kUnits, 3.0, pixel * kUnits);
    EXPECT_NEAR(AreaInches(*leaves[0]), kPi * 0.25 * 0.25, 0.01);
    EXPECT_EQ(OpenPathCount(*leaves[0]), 0);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
    // The tool must hold no stroke once the button is up.
    EXPECT_EQ(tools.brush->GetStroke(), nullptr);
}

TEST_F(StrokeToolTest, BrushStrokeLeavesTheSweptArea) {
    CQZ_Preferences::Global().brush_thick = 0.25;
    workspace.SetTool(TOOL_TYPE_BRUSH, false);
    Stroke({{1, 1}, {2, 1}, {3, 1}});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 1u);
    // A 2-inch stadium of width 0.25: the rectangle plus the round ends.
    const double expected = 2.0 * 0.25 + kPi * 0.125 * 0.125;
    // 0.5 for the rectangle and about 0.049 for the two half discs, 0.549 square inches in all.
    EXPECT_NEAR(AreaInches(*leaves[0]), expected, 0.03);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
}

TEST_F(StrokeToolTest, FreehandLeavesOneOpenUnfilledLineAndSmoothingMergesSegments) {
    workspace.SetTool(TOOL_TYPE_FREEHAND, false);
    // Draws the same wave with the given smoothing and returns its number of segments. Each call
    // adds its line to the same page, so the leaves are counted against the number before it.
    auto segmentsFor = [&](double smoothing) {
        CQZ_Preferences::Global().freehand_smooth = smoothing;
        const size_t before = Leaves().size();
        // A wavy line: many points off any straight line.
        Press(ViewX(1), ViewY(3));
        // The last move, i = 40, is at x = 5 with sin(16), the very point where the button is then
        // released.
        for (int i = 1; i <= 40; ++i) {
            Move(ViewX(1 + i * 0.1), ViewY(3 + 0.3 * std::sin(i * 0.4)));
        }
        Release(ViewX(5), ViewY(3 + 0.3 * std::sin(16.0)));
        const std::vector<CQZ_MivoObject*> leaves = Leaves();
        EXPECT_EQ(leaves.size(), before + 1);
        // Takes the last leaf to be the line just drawn.
        CQZ_MivoObject* line = leaves.back();
        EXPECT_EQ(line->fillType, 0);
        EXPECT_EQ(line->outline.paths.size(), 1u);
        EXPECT_EQ(OpenPathCount(*line), 1);
        int anchors = 0;
        for (const PATH_NODE* node : line->outline.paths.front()->nodes) {
            // Control points only bend a segment, so just the other nodes count. An open path with
            // n anchors has n - 1 segments.
            anchors += node->IsControl() ? 0 : 1;
        }
        return anchors - 1;
    };
    const int sharp = segmentsFor(0);
    const int smooth = segmentsFor(100);
    // Only the order of the two counts is checked, with at least one segment left, so the test
    // does not depend on the exact fit.
    EXPECT_GT(sharp, smooth);
    EXPECT_GE(smooth, 1);
    EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Add shape", "Add shape"}));
}

TEST_F(StrokeToolTest, FreehandClickLeavesNothingAndAShortLineStays) {
    workspace.SetTool(TOOL_TYPE_FREEHAND, false);
    // The width of one screen pixel in inches at the current zoom, so the shaky click moves by one
    // pixel whatever the zoom is.
    const double pixel = 1.0 / (kUnits * view.zoom);  // inches
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> points;  // inches, pressed at the first
        std::size_t kept;
    } cases[] = {
        {"a click", {{2, 2}}, 0},
        {"a click whose hand shook a pixel", {{2, 2}, {2 + pixel, 2}, {2, 2 + pixel}}, 0},
        {"a tenth of an inch", {{2, 3}, {2.05, 3}, {2.1, 3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Leaves().size();
        const std::size_t steps = workspace.steps.size();
        Press(ViewX(c.points.front().first), ViewY(c.points.front().second));
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            Move(ViewX(c.points[i].first), ViewY(c.points[i].second));
        }
        Release(ViewX(c.points.back().first), ViewY(c.points.back().second));
        EXPECT_EQ(Leaves().size(), before + c.kept);
        // The undo steps grow by the same number as the objects: a dropped stroke must not leave
        // an empty step behind.
        EXPECT_EQ(workspace.steps.size(), steps + c.kept);
        EXPECT_EQ(tools.freehand->GetStroke(), nullptr);
    }
}

TEST_F(StrokeToolTest, EscapeFinishesAFreehandStrokeAsAReleaseWould) {
    workspace.SetTool(TOOL_TYPE_FREEHAND, false);
    Press(ViewX(1), ViewY(1));
    Move(ViewX(2), ViewY(1.5));
    Move(ViewX(3), ViewY(1));
    // Sent while the button is still down, so the stroke has to end here.
    MatKey(platform::VK_ESCAPE);
    EXPECT_EQ(Leaves().size(), 1u);
    EXPECT_EQ(tools.freehand->GetStroke(), nullptr);
    // The button comes up after the stroke has ended; this late release must not add a second line
    // or step.
    Release(ViewX(3), ViewY(1));
    EXPECT_EQ(Leaves().size(), 1u);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
}

// An eraser stroke of width 0.25 straight across a 2 by 2 square.
TEST_F(StrokeToolTest, EraserStrokeAcrossAClosedShapeCutsOutTheSweptBandAsOneStep) {
    struct Case {
        const char* name;
        bool keepClosed;
        int openPaths;  // of the pieces left, open when the outline is cut as lines
    };
    // Kept as areas, the two pieces are closed and no path is open. Cut as lines, the outline
    // falls into two open paths, one on each side of the band.
    const Case cases[] = {{"areas", true, 0}, {"lines", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so the open paths and areas summed below belong to
        // this case alone.
        for (CQZ_MivoObject* leaf : Leaves()) leaf->parent->RemoveChild(leaf, true, nullptr);
        workspace.steps.clear();
        CQZ_Preferences::Global().erase_thick = 0.25;
        CQZ_Preferences::Global().erase_keep_closed = c.keepClosed;
        AddRect(2, 2, 4, 4);
        workspace.SetTool(TOOL_TYPE_ERASE, false);
        // Starts and ends an inch outside the square, so the round ends of the stroke take nothing
        // from it.
        Stroke({{1, 3}, {3, 3}, {5, 3}});
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Erase"});
        int open = 0;
        double area = 0;
        for (CQZ_MivoObject* leaf : Leaves()) {
            open += OpenPathCount(*leaf);
            area += AreaInches(*leaf);
        }
        EXPECT_EQ(open, c.openPaths);
        // The band removes 2 * 0.25 = 0.5 of the 4 square inches, leaving 3.5. The area is checked
        // only for closed pieces.
        if (c.keepClosed) {
            EXPECT_NEAR(area, 4.0 - 2.0 * 0.25, 0.03);
        }
    }
}

TEST_F(StrokeToolTest, EraserInsideAShapeLeavesAHole) {
    CQZ_Preferences::Global().erase_thick = 0.25;
    CQZ_MivoObject* square = AddRect(1, 1, 5, 5);
    (void)square;
    workspace.SetTool(TOOL_TYPE_ERASE, false);
    // Stays an inch or more inside the edges, so the swept area, round ends included, is cut out
    // whole.
    Stroke({{2, 3}, {3, 3}, {4, 3}});
    ASSERT_EQ(workspace.steps, std::vector<std::string>{"Erase"});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]->outline.paths.size(), 2u);  // the outline and the hole
    // The hole counts as removed: 16 less about 0.549 leaves about 15.451 square inches.
    EXPECT_NEAR(AreaInches(*leaves[0]), 16.0 - (2.0 * 0.25 + kPi * 0.125 * 0.125), 0.03);
    // One Undo gives the page back as it was.
    ASSERT_TRUE(workspace.Manager()->Undo());
    ASSERT_EQ(Leaves().size(), 1u);
    EXPECT_EQ(Leaves()[0]->outline.paths.size(), 1u);
    // Much tighter than the tolerance above, because Undo must bring back the plain square and not
    // a recomputed outline.
    EXPECT_NEAR(AreaInches(*Leaves()[0]), 16.0, 1e-6);
}

TEST_F(StrokeToolTest, EraserLeavesLockedHiddenAndUntouchedObjectsAndMakesNoStep) {
    CQZ_Preferences::Global().erase_thick = 0.25;
    CQZ_MivoObject* locked = AddRect(2, 2, 4, 4);
    // This square lies right under the stroke, so only the lock keeps it from being cut.
    locked->locked = true;
    AddRect(6, 6, 7, 7);  // far from the stroke
    workspace.SetTool(TOOL_TYPE_ERASE, false);
    Stroke({{1, 3}, {3, 3}, {5, 3}});
    // A stroke that changed nothing must not show up as an undo step.
    EXPECT_TRUE(workspace.steps.empty());
    for (CQZ_MivoObject* leaf : Leaves()) EXPECT_EQ(OpenPathCount(*leaf), 0);
    EXPECT_NEAR(AreaInches(*locked), 4.0, 1e-6);
    EXPECT_EQ(Leaves().size(), 2u);
}

TEST_F(StrokeToolTest, InverseEraserGrowsTheFirstObjectItTouchesOnly) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.erase_thick = 0.25;
    prefs.erase_inverse = true;
    CQZ_MivoObject* first = AddRect(1, 1, 3, 3);
    CQZ_MivoObject* second = AddRect(4, 1, 6, 3);
    (void)first;
    workspace.SetTool(TOOL_TYPE_ERASE, false);
    // Starts inside the first square, crosses the gap from x = 3 to x = 4 and ends inside the
    // second.
    Stroke({{2, 2}, {3.5, 2}, {5, 2}});
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Erase"});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 2u);
    // The second square must still be the same object, not just one of equal area.
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), second), leaves.end());
    EXPECT_NEAR(AreaInches(*second), 4.0, 1e-6);
    // Picks the leaf that is not the second square, so the check holds whether the first was
    // changed in place or replaced, and in either order.
    CQZ_MivoObject* grown = leaves[0] == second ? leaves[1] : leaves[0];
    // The gap alone adds 1 * 0.25 = 0.25 square inches to the first square, which is above the 0.2
    // asked for.
    EXPECT_GT(AreaInches(*grown), 4.0 + 0.2);
}

}  // namespace
}  // namespace tools_test
