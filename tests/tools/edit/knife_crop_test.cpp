// The knife and crop tools on a real mat view: what a cut or a crop leaves
// of the design, and the one undo step "Knife" (or none).
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/prefs/preferences.h"
#include "model/document/root.h"
#include "model/document/tool_data.h"
#include "tests/tools/shape_measures.h"
#include "tests/tools/tool_fixture.h"
#include "tools/edit/crop_tool.h"
#include "tools/base/line_constraint.h"
#include "tools/edit/knife_tool.h"

namespace tools_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Crop tests depend on a global preference, so the fixture saves it, turns it off for a known
// start and puts it back. The destructor also runs after a failed ASSERT, so a changed value does
// not leak into other tests.
struct EditToolTest : ToolFixture {
    EditToolTest() : savedCropSelection(CQZ_Preferences::Global().crop_selection) {
        CQZ_Preferences::Global().crop_selection = false;
    }
    ~EditToolTest() override { CQZ_Preferences::Global().crop_selection = savedCropSelection; }
    CQZ_MivoObject* AddCircle(double cx, double cy, double r) {
        auto* shape = new CQZ_MivoObjectShape;
        auto* path = new BEZIER_PATH;
        // Centre and radius are in inches, the box in internal units.
        path->AddCircle(
            BOX_2D{(cx - r) * kUnits, (cy - r) * kUnits, (cx + r) * kUnits, (cy + r) * kUnits});
        path->Close();
        shape->outline.AddPath(path);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        return shape;
    }
    void DragInches(double x0, double y0, double x1, double y1) {
        Drag(ViewX(x0), ViewY(y0), ViewX(x1), ViewY(y1));
    }
    bool savedCropSelection;
};

TEST(KnifeConstraint, HoldsTheLineToTheNearest45Degrees) {
    struct Case {
        double degrees, expected;
    };
    // The turning point lies halfway between two directions, at 22.5 degrees: 10 falls back to 0
    // and 30 goes up to 45. -120 is 15 degrees from -135 but 30 from -90.
    const Case cases[] = {{10, 0}, {30, 45}, {-30, -45}, {100, 90}, {170, 180}, {-120, -135}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // The line starts at (1, 1) and not at the origin, so a result that ignored the start
        // point would fail.
        double x = 1 + 2 * std::cos(c.degrees * kPi / 180),
               y = 1 + 2 * std::sin(c.degrees * kPi / 180);
        ConstrainTo45Degrees(1, 1, x, y);
        // The end point is changed in place; only its direction may change, not its distance from
        // the start.
        EXPECT_NEAR(std::hypot(x - 1, y - 1), 2.0, 1e-9);
        const double angle = std::atan2(y - 1, x - 1) * 180 / kPi;
        // The remainder makes 180 and -180 the same direction, and for the 170 degree case atan2
        // may return either.
        EXPECT_NEAR(std::remainder(angle - c.expected, 360.0), 0.0, 1e-9);
    }
}

TEST_F(EditToolTest, KnifeThroughACircleLeavesTwoOpenArcsAsOneStep) {
    AddCircle(3, 3, 1);
    workspace.SetTool(TOOL_TYPE_CUT, false);
    // The circle spans x from 2 to 4, so the line enters and leaves it through the centre.
    DragInches(1, 3, 5, 3);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Knife"});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 2u);
    double tops = 0, bottoms = 0;
    for (CQZ_MivoObject* arc : leaves) {
        ASSERT_EQ(arc->outline.paths.size(), 1u);
        const BEZIER_PATH& path = *arc->outline.paths.front();
        EXPECT_FALSE(path.closed);
        // Both ends on the cut line, a whole diameter apart; the arc keeps curves.
        const PATH_NODE* first = path.FirstAnchorNode();
        const PATH_NODE* last = path.LastAnchorNode();
        const double pixel = 1.0 / view.zoom;  // internal units
        EXPECT_NEAR(first->y / kUnits, 3.0, pixel);
        EXPECT_NEAR(last->y / kUnits, 3.0, pixel);
        // The ends of each arc are the two crossings, (2, 3) and (4, 3).
        EXPECT_NEAR(std::fabs(first->x - last->x) / kUnits, 2.0, 0.02);
        // Without control nodes the arc would have been flattened to straight segments.
        EXPECT_TRUE(std::any_of(path.nodes.begin(), path.nodes.end(),
                                [](const PATH_NODE* n) { return n->IsControl(); }));
        const BOX_2D& box = arc->GetBounds();
        // Half of a circle of radius 1 is 1 inch high. The upper half starts at y = 2 and the
        // lower at y = 3, so 2.5 tells them apart.
        EXPECT_NEAR((box.y1 - box.y0) / kUnits, 1.0, 0.02);
        (box.y0 / kUnits < 2.5 ? tops : bottoms) += 1;
    }
    // One of each rules out two copies of the same half.
    EXPECT_EQ(tops, 1);
    EXPECT_EQ(bottoms, 1);
    EXPECT_TRUE(Selection()->GetObjects().empty());
    // One Undo gives the circle back.
    ASSERT_TRUE(workspace.Manager()->Undo());
    ASSERT_EQ(Leaves().size(), 1u);
    EXPECT_TRUE(Leaves()[0]->outline.paths.front()->closed);
    // With radius 1 the area is pi, so the restored circle has its full size as well as its closed
    // path.
    EXPECT_NEAR(AreaInches(*Leaves()[0]), kPi, 0.01);
}

TEST_F(EditToolTest, KnifeMissingEveryOutlineChangesNothingAndMakesNoStep) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
    };
    // Outside every box; inside the ring's box but through its hole only.
    const Case cases[] = {{"clear of all", 7, 7, 9, 9}, {"inside the circle", 2.8, 3, 3.2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the circle of the previous case, so that the leaves can be compared with the new
        // one alone.
        for (CQZ_MivoObject* leaf : Leaves()) leaf->parent->RemoveChild(leaf, true, nullptr);
        CQZ_MivoObject* circle = AddCircle(3, 3, 1);
        workspace.SetTool(TOOL_TYPE_CUT, false);
        // The second line runs from 2.8 to 3.2 through the centre and ends 0.8 inch short of the
        // outline on both sides.
        DragInches(c.x0, c.y0, c.x1, c.y1);
        EXPECT_TRUE(workspace.steps.empty());
        // Compares pointers: the very same object must remain, not an equal replacement.
        EXPECT_EQ(Leaves(), std::vector<CQZ_MivoObject*>{circle});
        EXPECT_TRUE(Selection()->GetObjects().empty());
    }
}

TEST_F(EditToolTest, CropKeepsTheInsideAsOneKnifeStepAndRemovesWhatLiesOutside) {
    CQZ_MivoObject* inside = AddRect(2.5, 2.5, 3, 3);
    AddRect(1, 1, 4, 4);  // half in
    AddRect(8, 8, 9, 9);  // wholly outside
    workspace.SetTool(TOOL_TYPE_CROP, false);
    DragInches(2, 2, 6, 6);
    // The drag only sets up the rectangle. Nothing is cropped until Return, which also uses the
    // rectangle up.
    EXPECT_TRUE(tools.crop->hasRectangle);
    MatKey(platform::VK_RETURN);
    EXPECT_FALSE(tools.crop->hasRectangle);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Knife"});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 2u);
    // An object wholly inside keeps its identity. The clipped one is found by elimination, so it
    // may be a new object.
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), inside), leaves.end());
    CQZ_MivoObject* clipped = leaves[0] == inside ? leaves[1] : leaves[0];
    const BOX_2D& box = clipped->GetBounds();
    const double pixel = 1.0 / view.zoom / kUnits;
    // The piece is the overlap of 1 to 4 with 2 to 6. Its left and top edges come from the drag
    // and are good to a pixel; the right and bottom are the rectangle's own and must be exact.
    EXPECT_NEAR(box.x0 / kUnits, 2, pixel);
    EXPECT_NEAR(box.y0 / kUnits, 2, pixel);
    EXPECT_NEAR(box.x1 / kUnits, 4, 1e-6);
    EXPECT_NEAR(box.y1 / kUnits, 4, 1e-6);
}

TEST_F(EditToolTest, CropOverNothingRemovesNothing) {
    AddRect(1, 1, 2, 2);
    AddRect(3, 3, 4, 4);
    workspace.SetTool(TOOL_TYPE_CROP, false);
    // Both rectangles lie outside the crop. Objects outside are normally removed, but a crop that
    // meets nothing leaves the page as it is.
    DragInches(6, 6, 8, 8);
    MatKey(platform::VK_RETURN);
    EXPECT_EQ(Leaves().size(), 2u);
    EXPECT_TRUE(workspace.steps.empty());
}

TEST_F(EditToolTest, CropSelectionOnlyLeavesUnselectedObjectsAlone) {
    // Set after the fixture has turned it off; the fixture's destructor restores the earlier
    // value.
    CQZ_Preferences::Global().crop_selection = true;
    CQZ_MivoObject* selected = AddRect(1, 1, 4, 4);
    // Wholly outside the crop, at the same place as the object that the unrestricted crop above
    // removes.
    CQZ_MivoObject* other = AddRect(8, 8, 9, 9);
    Selection()->Add(selected, false, false);
    workspace.SetTool(TOOL_TYPE_CROP, false);
    DragInches(2, 2, 6, 6);
    MatKey(platform::VK_RETURN);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Knife"});
    const std::vector<CQZ_MivoObject*> leaves = Leaves();
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), other), leaves.end());
    EXPECT_NEAR(AreaInches(*other), 1.0, 1e-6);
}

TEST_F(EditToolTest, CropRectangleNeedsMoreThanFivePixelsAndEscapeDropsIt) {
    AddRect(1, 1, 4, 4);
    workspace.SetTool(TOOL_TYPE_CROP, false);
    // The offset of 4 is added after the conversion, so it is in view pixels, the unit of the
    // limit, whatever the zoom.
    Drag(ViewX(2), ViewY(2), ViewX(2) + 4, ViewY(2) + 4);
    EXPECT_FALSE(tools.crop->hasRectangle);
    DragInches(2, 2, 3, 3);
    EXPECT_TRUE(tools.crop->hasRectangle);
    MatKey(platform::VK_ESCAPE);
    EXPECT_FALSE(tools.crop->hasRectangle);
    // With the rectangle dropped, Return has nothing to apply: no step, and the area stays 3 times
    // 3.
    MatKey(platform::VK_RETURN);
    EXPECT_TRUE(workspace.steps.empty());
    ASSERT_EQ(Leaves().size(), 1u);
    EXPECT_NEAR(AreaInches(*Leaves()[0]), 9.0, 1e-6);
}

TEST_F(EditToolTest, CropHandlesResizeMoveAndStayNormalised) {
    workspace.SetTool(TOOL_TYPE_CROP, false);
    DragInches(1, 1, 2, 2);
    // A reference to the live tool, so its fields show the result of each drag.
    CQZ_MivoToolUI_Crop& crop = *tools.crop;
    const double pixel = 1.0 / view.zoom / kUnits;
    // The top-left handle dragged past the bottom-right corner flips, and
    // the moves after the flip go on moving the same edges.
    DragInches(crop.x0, crop.y0, 2.5, 2.75);
    // The fixed corner (2, 2) is now the smaller one and becomes x0, y0, while the pointer's
    // position becomes x1, y1.
    EXPECT_NEAR(crop.x0, 2, 2 * pixel);
    EXPECT_NEAR(crop.y0, 2, 2 * pixel);
    EXPECT_NEAR(crop.x1, 2.5, 2 * pixel);
    EXPECT_NEAR(crop.y1, 2.75, 2 * pixel);
    // A press inside moves it whole.
    const double width = crop.x1 - crop.x0;
    DragInches(2.25, 2.25, 1.25, 2.25);
    // Both edges move by the same amount, so the width holds far more closely than the position,
    // which is only good to a pixel.
    EXPECT_NEAR(crop.x1 - crop.x0, width, 1e-9);
    EXPECT_NEAR(crop.x0, 1, 2 * pixel);
    // A press outside it does nothing.
    const double before[4] = {crop.x0, crop.y0, crop.x1, crop.y1};
    DragInches(3.5, 3.5, 3.8, 3.8);
    // Exact equality, because a press outside must not write to the rectangle at all.
    EXPECT_EQ(crop.x0, before[0]);
    EXPECT_EQ(crop.y1, before[3]);
    EXPECT_TRUE(crop.hasRectangle);
    // Hovering a handle marks it; leaving it clears the mark.
    Move(ViewX(crop.x1), ViewY(crop.y1));
    // The handle at x1, y1 has number 5; 0 means that none is hovered.
    EXPECT_EQ(crop.hoveredHandle, 5);
    Move(ViewX(3.5), ViewY(0.5));
    EXPECT_EQ(crop.hoveredHandle, 0);
}

}  // namespace
}  // namespace tools_test
