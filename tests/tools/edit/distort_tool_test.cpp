// The distort tool: its projective map, the convexity of its quadrilateral,
// and on a real mat view the corner drags that make one undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/prefs/preferences.h"
#include "model/document/root.h"
#include "model/document/tool_data.h"
#include "tests/tools/tool_fixture.h"
#include "tools/edit/distort_tool.h"

namespace tools_test {
namespace {

// (x, y) in internal units through the row-vector map, divided by w.
POINT_2D Map(const MATRIX_3X3& m, double x, double y) {
    // An affine map has m[0][2] and m[1][2] at zero, so w is the same constant for each point.
    // Otherwise w varies with position, and that is what makes parallel edges converge.
    const double w = x * m.m[0][2] + y * m.m[1][2] + m.m[2][2];
    return POINT_2D{(x * m.m[0][0] + y * m.m[1][0] + m.m[2][0]) / w,
                    (x * m.m[0][1] + y * m.m[1][1] + m.m[2][1]) / w};
}

TEST(DistortionMatrix, TakesTheReferenceCornersOntoTheQuadrilateral) {
    // Width and height, not a second corner: the rectangle runs from (1, 1) to (3, 2), which gives
    // the four corners spelled out in ref below.
    const double reference[4] = {1, 1, 2, 1};  // x, y, width, height
    struct Case {
        const char* name;
        double corners[8];
        // Holds when C3 = C2 + C4 - C1. The parallelogram gives (3, 1) + (1.5, 2) - (1, 1) = (3.5,
        // 2), its own C3; the trapezoid gives (2, 3) against its C3 of (4, 3) and so needs
        // perspective.
        bool affine;
    };
    const Case cases[] = {
        {"unchanged", {1, 1, 3, 1, 3, 2, 1, 2}, true},
        {"parallelogram", {1, 1, 3, 1, 3.5, 2, 1.5, 2}, true},
        {"trapezoid", {1, 1, 3, 1, 4, 3, 0, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MATRIX_3X3 m{};
        // Fatal on refusal, because Map would then divide by the w of a matrix that is still all
        // zeros.
        ASSERT_TRUE(DistortionMatrix(c.corners, reference, m));
        const double ref[4][2] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
        for (int i = 0; i < 4; ++i) {
            // Corners and reference are passed in inches, but the matrix works on internal units,
            // so both the point going in and the expected result are scaled.
            const POINT_2D p = Map(m, ref[i][0] * kUnits, ref[i][1] * kUnits);
            EXPECT_NEAR(p.x, c.corners[2 * i] * kUnits, 1e-9);
            EXPECT_NEAR(p.y, c.corners[2 * i + 1] * kUnits, 1e-9);
        }
        // Compares two booleans, so it also fails if the trapezoid comes out without perspective
        // terms.
        EXPECT_EQ(std::fabs(m.m[0][2]) < 1e-15 && std::fabs(m.m[1][2]) < 1e-15, c.affine);
    }
}

TEST(DistortionMatrix, RefusesFlatBoundsAndDegenerateQuadrilaterals) {
    const double square[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const double bounds[4] = {0, 0, 1, 1};
    struct Case {
        const char* name;
        double corners[8];
        double reference[4];
    };
    // The first two rows pair a sound square with a flat reference, the last two a sound reference
    // with a degenerate quadrilateral, so each row has one reason to be refused. In the last, C3 -
    // C1 is 0.5 times (1, 0) plus 0.5 times (0, 1), which puts C3 on the diagonal C2-C4.
    const Case cases[] = {
        {"zero width", {0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 0, 1}},
        {"zero height", {0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 1, 0}},
        {"all on a line (det 0)", {0, 0, 1, 0, 2, 0, 3, 0}, {0, 0, 1, 1}},
        // C3 = C2 + C4 - C1 - ... placed so that alpha + beta = 1.
        {"omega 0", {0, 0, 1, 0, 0.5, 0.5, 0, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MATRIX_3X3 m{};
        EXPECT_FALSE(DistortionMatrix(c.corners, c.reference, m));
    }
    MATRIX_3X3 m{};
    // The counterpart to the refusals: the square of the first two rows is accepted once its
    // reference has an area.
    EXPECT_TRUE(DistortionMatrix(square, bounds, m));
}

TEST(DistortionQuad, IsConvexInEitherOrientationOnly) {
    struct Case {
        const char* name;
        double corners[8];
        bool convex;
    };
    // Three corners on a line still count as convex, four do not. The dent has C3 at (0.2, 0.2),
    // inside the triangle of the other corners since 0.2 + 0.2 is less than 1. In the crossed one
    // the edges C1-C2 and C3-C4 meet at (0.5, 0.5).
    const Case cases[] = {
        {"clockwise", {0, 0, 1, 0, 1, 1, 0, 1}, true},
        {"counter-clockwise", {0, 0, 0, 1, 1, 1, 1, 0}, true},
        {"three on a line", {0, 0, 1, 0, 2, 0, 0, 1}, true},
        {"dent", {0, 0, 1, 0, 0.2, 0.2, 0, 1}, false},
        {"crossed", {0, 0, 1, 1, 1, 0, 0, 1}, false},
        {"all on a line", {0, 0, 1, 0, 2, 0, 3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsConvexQuad(c.corners), c.convex);
    }
}

struct DistortToolTest : ToolFixture {
    // Takes page inches and converts them to view coordinates, so the tests do not depend on the
    // zoom. Results that come from a drag are compared within two pixels, values no drag has
    // touched within 1e-9.
    void DragInches(double x0, double y0, double x1, double y1) {
        Drag(ViewX(x0), ViewY(y0), ViewX(x1), ViewY(y1));
    }
    CQZ_MivoToolUI_Distort& Tool() { return *tools.distort; }
};

TEST_F(DistortToolTest, CornerDragsMapTheShapeAndMakeOneStepWhenTheToolIsLeft) {
    CQZ_MivoObject* rect = AddRect(1, 1, 3, 2);
    Selection()->Add(rect, false, false);
    workspace.SetTool(TOOL_TYPE_DISTORT, false);
    // Corner order is C1 top left, C2 top right, C3 bottom right, C4 bottom left, x before y.
    // Index 4 and 5 are therefore C3, which the later tests rely on.
    const double expected[8] = {1, 1, 3, 1, 3, 2, 1, 2};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(Tool().corners[i], expected[i], 1e-9);
    // C3 to C2 + C4 - C1 + (0.5, 0): a parallelogram.
    DragInches(3, 2, 3.5, 2);
    // With this second drag C3 again equals C2 + C4 - C1: (3, 1) + (1.5, 2) - (1, 1) = (3.5, 2).
    DragInches(1, 2, 1.5, 2);  // C4 follows: still a parallelogram
    EXPECT_TRUE(Tool().distortionOpen);
    // The shape is already mapped at this point, but the step waits until the distortion is
    // closed.
    EXPECT_TRUE(workspace.steps.empty());
    // Read back from the selection, so the checks do not depend on the drag having kept the object
    // behind rect.
    CQZ_MivoObject* shape = Selection()->GetObjects().at(0);
    const BOX_2D& box = shape->GetBounds();
    const double pixel = 1.0 / view.zoom;  // internal units
    EXPECT_NEAR(box.x0, 1 * kUnits, 2 * pixel);
    EXPECT_NEAR(box.x1, 3.5 * kUnits, 2 * pixel);
    EXPECT_NEAR(box.y1, 2 * kUnits, 2 * pixel);
    // The bottom edge moved whole: both lower nodes half an inch right.
    int shifted = 0;
    for (const PATH_NODE* node : shape->outline.paths.front()->nodes) {
        if (std::fabs(node->y - 2 * kUnits) < 1e-6) {
            shifted += std::fabs(node->x - 1.5 * kUnits) < 2 * pixel ||
                       std::fabs(node->x - 3.5 * kUnits) < 2 * pixel;
        }
    }
    // At least two, since a path may hold more than one node at a corner, such as a repeated
    // closing node.
    EXPECT_GE(shifted, 2);
    // Changing the tool closes the distortion, and the two drags become a single step.
    workspace.SetTool(TOOL_TYPE_ARROW, false);
    EXPECT_FALSE(Tool().distortionOpen);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Distort"});
}

TEST_F(DistortToolTest, ACornerCannotCrossTheDiagonalOfItsNeighbours) {
    CQZ_MivoObject* rect = AddRect(1, 1, 3, 3);
    Selection()->Add(rect, false, false);
    workspace.SetTool(TOOL_TYPE_DISTORT, false);
    // C2 is (3, 1) and C4 is (1, 3), so points on their diagonal have x + y = 4. The target sums
    // to 1, while C3 starts at 6.
    DragInches(3, 3, 0.5, 0.5);  // C3 far past the diagonal C2-C4
    EXPECT_TRUE(Tool().IsValidQuad());
    // Stopped at or before the diagonal x + y = 4.
    EXPECT_GE(Tool().corners[4] + Tool().corners[5], 4 - 0.05);
    // On the diagonal the projective map does not exist, as the "omega 0" case above shows, and
    // close to it w approaches zero. Finite nodes show that the drag never mapped the shape with
    // such a quadrilateral.
    for (const PATH_NODE* node : Selection()->GetObjects().at(0)->outline.paths.front()->nodes) {
        EXPECT_TRUE(std::isfinite(node->x) && std::isfinite(node->y));
    }
}

TEST_F(DistortToolTest, AFlatSelectionOpensNoDistortion) {
    auto* line = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    // A horizontal line has bounds of zero height, the kind of reference DistortionMatrix refuses.
    path->MoveTo(1 * kUnits, 1 * kUnits);
    path->LineTo(3 * kUnits, 1 * kUnits);
    line->outline.AddPath(path);
    line->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(line, ADD_OBJECT_NONE, nullptr));
    Selection()->Add(line, false, false);
    workspace.SetTool(TOOL_TYPE_DISTORT, false);
    DragInches(3, 1, 3.5, 2);
    EXPECT_FALSE(Tool().distortionOpen);
    for (const PATH_NODE* node : line->outline.paths.front()->nodes) {
        EXPECT_TRUE(std::isfinite(node->x) && std::isfinite(node->y));
        // The drag went down to y = 2, so a node still at y = 1 shows that the line was not
        // mapped.
        EXPECT_NEAR(node->y, 1 * kUnits, 1e-9);
    }
    workspace.SetTool(TOOL_TYPE_ARROW, false);
    EXPECT_TRUE(workspace.steps.empty());
}

// Each arrow key moves the selection by arrow_key_increment as a step
// "Distort" and leaves the quadrilateral where it is. An open distortion
// stays open: the distortion so far is recorded before the nudge, later
// corner drags go on from the nudged shape, and undo walks back through
// the three steps in order.
TEST_F(DistortToolTest, ArrowKeysNudgeAsStepsDistortAndKeepTheDistortionOpen) {
    // In inches, and equal to the size of dx and dy in the cases below.
    CQZ_Preferences::Global().arrow_key_increment = 0.25;
    struct Case {
        platform::UINT key;
        double dx, dy;
    };
    const Case cases[] = {{platform::VK_LEFT, -0.25, 0},
                          {platform::VK_RIGHT, 0.25, 0},
                          {platform::VK_UP, 0, -0.25},
                          {platform::VK_DOWN, 0, 0.25}};
    const double pixel = 1.0 / view.zoom / kUnits;  // inches
    // Looks the leaf up afresh at each call, so no object pointer has to survive an undo or redo.
    // A failed ASSERT leaves only this lambda; the test itself goes on with the next step.
    auto expectBounds = [&](const char* when, double x0, double y0, double x1, double y1) {
        SCOPED_TRACE(when);
        const std::vector<CQZ_MivoObject*> leaves = Leaves();
        ASSERT_EQ(leaves.size(), 1u);
        const BOX_2D& box = leaves[0]->GetBounds();
        EXPECT_NEAR(box.x0 / kUnits, x0, 2 * pixel);
        EXPECT_NEAR(box.y0 / kUnits, y0, 2 * pixel);
        EXPECT_NEAR(box.x1 / kUnits, x1, 2 * pixel);
        EXPECT_NEAR(box.y1 / kUnits, y1, 2 * pixel);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The tool is left first, because closing an open distortion records a step. Clearing the
        // names last drops that one too.
        workspace.SetTool(TOOL_TYPE_ARROW, false);
        ClearPage();
        workspace.steps.clear();
        CQZ_MivoObject* rect = AddRect(1, 1, 3, 2);
        Selection()->Add(rect, false, false);
        workspace.SetTool(TOOL_TYPE_DISTORT, false);

        // Without an open distortion: one step, the corners stay.
        MatKey(c.key);
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Distort"});
        EXPECT_FALSE(Tool().distortionOpen);
        // The shape has moved but C1 has not: the quadrilateral does not follow a nudge.
        EXPECT_NEAR(Tool().corners[0], 1, 1e-9);
        expectBounds("nudged", 1 + c.dx, 1 + c.dy, 3 + c.dx, 2 + c.dy);
        // The opposite key puts the rectangle back under the quadrilateral, so the drag that
        // follows starts from matching positions.
        MatKey(c.key == platform::VK_LEFT    ? platform::VK_RIGHT
               : c.key == platform::VK_RIGHT ? platform::VK_LEFT
               : c.key == platform::VK_UP    ? platform::VK_DOWN
                                             : platform::VK_UP);
        expectBounds("nudged back", 1, 1, 3, 2);
        // Clears only the list of names. The two nudges stay in the undo history, below the three
        // steps that are undone later.
        workspace.steps.clear();

        // C3 from (3, 2) to (3.5, 2.5), then the key.
        DragInches(3, 2, 3.5, 2.5);
        expectBounds("distorted", 1, 1, 3.5, 2.5);
        MatKey(c.key);
        EXPECT_TRUE(Tool().distortionOpen);
        // The drag alone recorded nothing. The key adds two names, first the distortion so far and
        // then the nudge.
        EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Distort", "Distort"}));
        EXPECT_NEAR(Tool().corners[4], 3.5, 2 * pixel);
        EXPECT_NEAR(Tool().corners[5], 2.5, 2 * pixel);
        // Shape and quadrilateral now differ by the nudge: with VK_LEFT the right edge lies at
        // 3.25 while C3 stays at 3.5.
        expectBounds("distorted and nudged", 1 + c.dx, 1 + c.dy, 3.5 + c.dx, 2.5 + c.dy);
        // C3 back onto the reference corner: the shape is the rectangle,
        // nudged.
        DragInches(3.5, 2.5, 3, 2);
        // The nudge survives a return to the reference corners: VK_LEFT gives x from 0.75 to 2.75,
        // not 1 to 3.
        expectBounds("undistorted, nudged", 1 + c.dx, 1 + c.dy, 3 + c.dx, 2 + c.dy);
        workspace.SetTool(TOOL_TYPE_ARROW, false);
        EXPECT_FALSE(Tool().distortionOpen);
        // The third name appears only when the tool is left, for the drag made after the nudge.
        EXPECT_EQ(workspace.steps, (std::vector<std::string>{"Distort", "Distort", "Distort"}));
        expectBounds("closed", 1 + c.dx, 1 + c.dy, 3 + c.dx, 2 + c.dy);

        ASSERT_TRUE(workspace.Manager()->Undo());
        expectBounds("undo the last drag", 1 + c.dx, 1 + c.dy, 3.5 + c.dx, 2.5 + c.dy);
        ASSERT_TRUE(workspace.Manager()->Undo());
        expectBounds("undo the nudge", 1, 1, 3.5, 2.5);
        ASSERT_TRUE(workspace.Manager()->Undo());
        expectBounds("undo the first drag", 1, 1, 3, 2);
        // The first Redo brings back the drag, the second the nudge. With VK_DOWN the shape then
        // spans y from 1.25 to 2.75.
        ASSERT_TRUE(workspace.Manager()->Redo());
        ASSERT_TRUE(workspace.Manager()->Redo());
        expectBounds("redo the nudge", 1 + c.dx, 1 + c.dy, 3.5 + c.dx, 2.5 + c.dy);
        ASSERT_TRUE(workspace.Manager()->Redo());
        expectBounds("redo the last drag", 1 + c.dx, 1 + c.dy, 3 + c.dx, 2 + c.dy);
        // A new case starts from a fresh history.
        workspace.Manager()->Clear();
    }
}

// Escape ends each drag where its last move left it: the band selects what
// it encloses, a corner or the whole quadrilateral stays with the shape
// mapped, and the distortion stays open without a step.
TEST_F(DistortToolTest, EscapeEndsEachDragAsItsLastMoveLeftIt) {
    struct Case {
        const char* name;
        double from[2], to[2];
        bool open;          // a distortion is open afterwards
        double corner3[2];  // C3 afterwards
        const char* calls;  // a call Escape makes, or ""
    };
    // The band starts on empty page and encloses the rectangle from (1, 1) to (2, 2), so C3
    // becomes its corner (2, 2). The move is pressed inside the quadrilateral and goes 0.25 to the
    // right, which takes C3 from 2 to 2.25.
    const Case cases[] = {
        {"band", {0.5, 0.5}, {2.5, 2.5}, false, {2, 2}, ""},
        {"corner", {2, 2}, {2.5, 2.25}, true, {2.5, 2.25}, "UpdatePropertiesPanel"},
        {"move", {1.5, 1.5}, {1.75, 1.5}, true, {2.25, 2}, ""},
    };
    const double pixel = 1.0 / view.zoom / kUnits;  // inches
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspace.SetTool(TOOL_TYPE_ARROW, false);
        ClearPage();
        workspace.steps.clear();
        CQZ_MivoObject* rect = AddRect(1, 1, 2, 2);
        // The band case starts with nothing selected, so the one selected object found later must
        // come from the band.
        if (std::string(c.name) != "band") Selection()->Add(rect, false, false);
        workspace.SetTool(TOOL_TYPE_DISTORT, false);
        // Cleared after the tool change, so that calls made by selecting the tool cannot satisfy
        // the check below.
        workspace.calls.clear();
        Press(ViewX(c.from[0]), ViewY(c.from[1]));
        Move(ViewX(c.to[0]), ViewY(c.to[1]));
        platform::SetFocus(matWindow);
        KeyDown(platform::VK_ESCAPE);
        KeyUp(platform::VK_ESCAPE);
        // The drag has to be over before the button comes up. The release that follows must change
        // nothing, which the checks after it confirm.
        EXPECT_EQ(tools.drag.kind, DRAG_NONE);
        Release(ViewX(c.to[0]), ViewY(c.to[1]));
        EXPECT_EQ(Selection()->GetObjects().size(), 1u);
        EXPECT_EQ(Tool().distortionOpen, c.open);
        EXPECT_NEAR(Tool().corners[4], c.corner3[0], 2 * pixel);
        EXPECT_NEAR(Tool().corners[5], c.corner3[1], 2 * pixel);
        if (c.open) {
            // The shape follows the quadrilateral.
            const BOX_2D& box = Selection()->GetObjects().at(0)->GetBounds();
            // The right edge is the larger x of C2 and C3. In the corner case C2 stays at 2 and C3
            // is at 2.5, in the move case both are at 2.25.
            EXPECT_NEAR(box.x1 / kUnits, std::max(c.corner3[0], Tool().corners[2]), 2 * pixel);
        }
        if (*c.calls != 0) {
            EXPECT_NE(std::find(workspace.calls.begin(), workspace.calls.end(), c.calls),
                      workspace.calls.end());
        }
        EXPECT_TRUE(workspace.steps.empty());
    }
}

TEST_F(DistortToolTest, AClickSelectsAnotherObjectAndABandSelectsWhatItEncloses) {
    CQZ_MivoObject* left = AddRect(1, 1, 2, 2);
    CQZ_MivoObject* right = AddRect(3, 1, 4, 2);
    workspace.SetTool(TOOL_TYPE_DISTORT, false);
    Press(ViewX(1.5), ViewY(1.5));
    Release(ViewX(1.5), ViewY(1.5));
    EXPECT_EQ(Selection()->GetObjects(), std::vector<CQZ_MivoObject*>{left});
    EXPECT_NEAR(Tool().corners[0], 1, 1e-9);
    // Starts outside the quadrilateral around the left rectangle, so it draws a band instead of
    // moving that one, and it encloses only the right rectangle.
    DragInches(2.8, 0.8, 4.2, 2.2);
    EXPECT_EQ(Selection()->GetObjects(), std::vector<CQZ_MivoObject*>{right});
    EXPECT_NEAR(Tool().corners[0], 3, 1e-9);
    // Changing the selection with this tool is not an undo step.
    EXPECT_TRUE(workspace.steps.empty());
}

}  // namespace
}  // namespace tools_test
