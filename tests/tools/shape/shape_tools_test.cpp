// The shape tools on a real mat view driven by scripted pointer and key
// events: the dragged geometry (boxes, squares, centre shapes), the size
// test, the finished shape's appearance and its one undo step, Escape, and
// option changes that rebuild the shape just drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_node.h"
#include "model/object/style_record.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/tools/tool_fixture.h"
#include "tools/base/drag_state.h"
#include "tools/shape/arrow_spiral_tools.h"
#include "tools/shape/box_shape_tools.h"
#include "tools/shape/centre_shape_tools.h"

using namespace tools_test;
using namespace platform;

namespace {

// Coordinates here are inches; the helpers below divide document units by kUnits before they fill
// one.
struct Point {
    double x, y;
};

// The tools read their options from the global preferences, so the fixture saves those it lets
// tests change and puts them back afterwards. Without that, one test's corner count or Shift state
// could decide the result of the next.
struct ShapeToolsTest : ToolFixture {
    ShapeToolsTest() {
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        // The values are matched to the fields of Saved by position alone. A preference added here
        // needs its field at the same place there, and a line in the destructor.
        saved = {prefs.draw_shape_constain, prefs.keep_proportions_by_default,
                 prefs.shape_poly_corners,  prefs.shape_star_pts,
                 prefs.shape_star_radius,   prefs.shape_rrect_radius,
                 prefs.spiralValues[0],     prefs.spiralValues[1],
                 prefs.spiralValues[2],     prefs.spiralFlag};
        // A new-object style unlike the shapes' own defaults.
        style = InitDefaultStyle();
        // The filled style with a blue stroke makes inherited values tell apart from those a tool
        // sets: a finished shape with no fill and a red stroke cannot have got them from here.
        style->fillType = 1;
        style->strokeType = 1;
        style->strokeColor.model = COLOR_MODEL_RGB;
        style->strokeColor.SetRgb(0, 0, 1);
    }
    ~ShapeToolsTest() override {
        FreeDefaultStyle();
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        prefs.draw_shape_constain = saved.constrain;
        prefs.keep_proportions_by_default = saved.keepProportions;
        prefs.shape_poly_corners = saved.corners;
        prefs.shape_star_pts = saved.points;
        prefs.shape_star_radius = saved.ratio;
        prefs.shape_rrect_radius = saved.radius;
        prefs.spiralValues[0] = saved.turns;
        prefs.spiralValues[1] = saved.divergence;
        prefs.spiralValues[2] = saved.inner;
        prefs.spiralFlag = saved.clockwise;
        // Leaves the key up for the next test, whatever state this one ended in.
        KeyUp(VK_SHIFT);
    }
    // The records are cleared after the switch, so whatever selecting the tool logs is gone and
    // the steps a test compares come from its own drag. Preferences and keys a case needs are set
    // around this call, before the drag starts.
    void Choose(std::int32_t id) {
        workspace.SetTool(id, false);
        workspace.calls.clear();
        workspace.steps.clear();
    }
    // A drag between two document points (inches) in three moves.
    void DragInches(double x0, double y0, double x1, double y1) {
        // The points pass through view coordinates on their way to the tool. Expected values are
        // therefore taken from Start() and Last(), not from the inches given here.
        Drag(ViewX(x0), ViewY(y0), ViewX(x1), ViewY(y1));
    }
    // The press and last points of the drag record (inches): where the tool
    // took the pointer.
    Point Start() const { return {tools.drag.startX, tools.drag.startY}; }
    // Still readable after the drag has ended, which the tests rely on when they compare the
    // finished shape.
    Point Last() const { return {tools.drag.lastX, tools.drag.lastY}; }
    // The page's objects on top of the root (the shapes added).
    std::vector<CQZ_MivoObject*> Added() const {
        // Returns a copy in the root's order, so the list a test holds does not follow later
        // changes to the page. The newest shape is at the back.
        return std::vector<CQZ_MivoObject*>(page->root->children.begin(),
                                            page->root->children.end());
    }
    // This is not only set during a drag: a finished shape stays here, while the page also lists
    // it, until the tool is left. ApplyOptions on a tool rebuilds that shape.
    CQZ_MivoObject* InProgress() const { return document->toolData.objectInProgress; }
    // The object's bounds in inches.
    static BOX_2D Inches(CQZ_MivoObject* object) {
        const BOX_2D& b = object->bounds;
        return BOX_2D{b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
    }
    // The anchors of the first path in inches; a closed path's repeated
    // start is left out.
    static std::vector<Point> Vertices(CQZ_MivoObject* object) {
        std::vector<Point> points;
        // An object without an outline gives an empty list, so a test fails on the vertex count
        // instead of reading a path that is not there.
        if (object->outline.paths.empty()) return points;
        const BEZIER_PATH& path = *object->outline.paths.front();
        for (const PATH_NODE* node : path.nodes) {
            if (node->kind == NODE_ANCHOR) points.push_back({node->x / kUnits, node->y / kUnits});
        }
        if (path.closed && points.size() > 1 &&
            std::hypot(points.back().x - points.front().x, points.back().y - points.front().y) <
                1e-9) {
            points.pop_back();
        }
        return points;
    }
    // For a regular polygon the average of the vertices is the centre of its circle, since their
    // offsets cancel out. The middle of the bounds would not do: a pentagon with a vertex pointing
    // right reaches r to the right but only 0.809 r to the left.
    static Point Mean(const std::vector<Point>& points) {
        Point sum{0, 0};
        for (const Point& p : points) {
            sum.x += p.x;
            sum.y += p.y;
        }
        // Dividing by 1 for an empty list gives (0, 0) instead of NaN.
        const double n = points.empty() ? 1.0 : static_cast<double>(points.size());
        return {sum.x / n, sum.y / n};
    }

    // The field order must match the braced list in the constructor, which fills this by position.
    struct Saved {
        bool constrain, keepProportions;
        std::int32_t corners, points;
        double ratio, radius, turns, divergence, inner;
        bool clockwise;
    } saved;
    // Obtained from InitDefaultStyle and given up through FreeDefaultStyle in the destructor;
    // tests must not delete it.
    STYLE_RECORD* style = nullptr;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
};

// The bounds must equal the dragged box whichever corner the drag starts from: (3, 2) to (1, 1)
// gives the same box as (1, 1) to (3, 2). The stroke's width adds nothing to them.
TEST_F(ShapeToolsTest, BoxToolsSpanTheNormalisedDraggedBox) {
    struct Case {
        const char* name;
        std::int32_t tool;
        double x0, y0, x1, y1;
    } cases[] = {
        {"rectangle down-right", TOOL_TYPE_SHAPE_RECT, 1, 1, 3, 2},
        {"rectangle up-left", TOOL_TYPE_SHAPE_RECT, 3, 2, 1, 1},
        {"circle up-right", TOOL_TYPE_SHAPE_CIRCLE, 1, 3, 2.5, 1.5},
        {"triangle down-left", TOOL_TYPE_SHAPE_TRIANGLE, 3, 1, 2, 2.5},
        {"rounded down-right", TOOL_TYPE_SHAPE_ROUNDRECT, 1, 1, 3, 2},
        {"rounded up-left", TOOL_TYPE_SHAPE_ROUNDRECT, 3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        Choose(c.tool);
        DragInches(c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(Added().size(), 1u);
        const Point s = Start(), q = Last();
        const BOX_2D box = Inches(Added().front());
        EXPECT_NEAR(box.x0, std::min(s.x, q.x), 1e-6);
        EXPECT_NEAR(box.y0, std::min(s.y, q.y), 1e-6);
        EXPECT_NEAR(box.x1, std::max(s.x, q.x), 1e-6);
        EXPECT_NEAR(box.y1, std::max(s.y, q.y), 1e-6);
        // The whole list is compared, so a step recorded for each pointer move would fail as
        // surely as a missing one.
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
    }
}

// Shift squares all the shapes listed here, while the preference works for the rectangle, circle
// and rounded rectangle but not for the triangle.
TEST_F(ShapeToolsTest, SquaresGrowFromTheTopLeftCorner) {
    struct Case {
        const char* name;
        std::int32_t tool;
        bool shift, constrain, square;
    } cases[] = {
        {"rectangle with Shift", TOOL_TYPE_SHAPE_RECT, true, false, true},
        {"rectangle free", TOOL_TYPE_SHAPE_RECT, false, false, false},
        {"circle by the preference", TOOL_TYPE_SHAPE_CIRCLE, false, true, true},
        {"rounded by the preference", TOOL_TYPE_SHAPE_ROUNDRECT, false, true, true},
        {"triangle ignores the preference", TOOL_TYPE_SHAPE_TRIANGLE, false, true, false},
        {"triangle with Shift", TOOL_TYPE_SHAPE_TRIANGLE, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        prefs.draw_shape_constain = c.constrain;
        Choose(c.tool);
        // Shift goes down after the tool is chosen and stays down through the release, so it holds
        // for the whole drag.
        if (c.shift) KeyDown(VK_SHIFT);
        // Upwards and to the right: 2 wide, 1 high.
        DragInches(1, 3, 3, 2);
        if (c.shift) KeyUp(VK_SHIFT);
        ASSERT_EQ(Added().size(), 1u);
        const Point s = Start(), q = Last();
        // The square keeps the top-left corner of the dragged box, not the press. The drag from
        // (1, 3) to (3, 2) has its corner at (1, 2) and is 2 wide, so the square reaches down to y
        // = 4, past the press at y = 3.
        const double left = std::min(s.x, q.x), top = std::min(s.y, q.y);
        const double width = std::fabs(q.x - s.x), height = std::fabs(q.y - s.y);
        const BOX_2D box = Inches(Added().front());
        EXPECT_NEAR(box.x0, left, 1e-6);
        EXPECT_NEAR(box.y0, top, 1e-6);
        EXPECT_NEAR(box.x1 - box.x0, width, 1e-6);
        EXPECT_NEAR(box.y1 - box.y0, c.square ? width : height, 1e-6);
    }
}

// The finished look is set by the tools over the current style. The spiral differs only in keeping
// the style's stroke colour, blue here, while its fill and cut type are replaced like the others'.
TEST_F(ShapeToolsTest, FinishedShapesHaveNoFillARedStrokeAndCutType3) {
    struct Case {
        const char* name;
        std::int32_t tool;
        bool red;
    } cases[] = {
        {"rectangle", TOOL_TYPE_SHAPE_RECT, true},
        {"circle", TOOL_TYPE_SHAPE_CIRCLE, true},
        {"triangle", TOOL_TYPE_SHAPE_TRIANGLE, true},
        {"rounded rectangle", TOOL_TYPE_SHAPE_ROUNDRECT, true},
        {"polygon", TOOL_TYPE_SHAPE_POLYGON, true},
        {"star", TOOL_TYPE_SHAPE_STAR, true},
        {"arrow", 24, true},
        {"spiral keeps the style's stroke colour", TOOL_TYPE_SHAPE_SPIRAL, false},
    };
    // Switched on so that the aspect ratio flag checked below can be traced to the preference.
    prefs.keep_proportions_by_default = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        Choose(c.tool);
        DragInches(2, 2, 3, 3);
        ASSERT_EQ(Added().size(), 1u);
        CQZ_MivoObject* shape = Added().front();
        // Starting at -1, a value neither check accepts, shows a getter that leaves its argument
        // untouched.
        int fill = -1, cut = -1;
        CQZ_Color stroke{};
        shape->GetFillType(fill);
        shape->GetCutDrawType(cut);
        shape->GetStrokeColor(stroke);
        EXPECT_EQ(fill, 0);
        EXPECT_EQ(cut, 3);
        EXPECT_DOUBLE_EQ(stroke.red, c.red ? 1.0 : 0.0);
        EXPECT_DOUBLE_EQ(stroke.blue, c.red ? 0.0 : 1.0);
        EXPECT_TRUE(shape->GetKeepAspectRatio());
        EXPECT_TRUE(shape->IsSelected());
        EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
        EXPECT_FALSE(workspace.cursorPositions.empty());
    }
}

// The drag's length is the radius of the circle through the vertices and its direction is that of
// vertex 0. For (0.8, 0.6) the radius is 1 and the direction about 36.9 degrees. No corner count
// is set, so the five vertices come from the preferences as they stand.
TEST_F(ShapeToolsTest, CentreShapesScaleToTheDragAndPointTheFirstVertexAtThePointer) {
    struct Case {
        const char* name;
        double dx, dy;  // inches from the press
    } cases[] = {{"right", 1, 0}, {"down-right", 0.8, 0.6}, {"up", 0, -1.5}, {"left", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        Choose(TOOL_TYPE_SHAPE_POLYGON);
        DragInches(3, 3, 3 + c.dx, 3 + c.dy);
        ASSERT_EQ(Added().size(), 1u);
        CQZ_MivoObject* shape = Added().front();
        const Point s = Start(), q = Last();
        const double r = std::hypot(q.x - s.x, q.y - s.y);
        const std::vector<Point> vertices = Vertices(shape);
        ASSERT_EQ(vertices.size(), 5u);
        const Point centre = Mean(vertices);
        // Circumscribed radius r; the first vertex from the centre towards Q.
        for (const Point& v : vertices)
            EXPECT_NEAR(std::hypot(v.x - centre.x, v.y - centre.y), r, 1e-6);
        EXPECT_NEAR(std::atan2(vertices[0].y - centre.y, vertices[0].x - centre.x),
                    std::atan2(q.y - s.y, q.x - s.x), 1e-6);
        // The bounds' top-left corner lies r left of and above the press.
        const BOX_2D box = Inches(shape);
        // The shape is placed by the top-left corner of its bounds, not by its centre, so the
        // centre generally misses the press. The next test measures by how much.
        EXPECT_NEAR(box.x0, s.x - r, 1e-6);
        EXPECT_NEAR(box.y0, s.y - r, 1e-6);
    }
}

// The offsets follow from the bounds starting r left of and above the press. A pentagon with a
// vertex at 0 degrees reaches cos 144 = -0.80902 to the left and sin 72 = 0.95106 up, so its
// centre lands 0.19098 r left and 0.04894 r above. A triangle reaches 0.5 and 0.86603, which
// leaves 0.5 and 0.13397; an octagon has vertices on both axes and no offset.
TEST_F(ShapeToolsTest, CentreOffsetsOfPolygonsDraggedStraightRight) {
    struct Case {
        std::int32_t corners;
        double left, up;  // the centre's offset from the press, times r
    } cases[] = {{5, 0.19098, 0.04894}, {8, 0, 0}, {3, 0.5, 0.13397}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corners);
        ClearPage();
        prefs.shape_poly_corners = c.corners;
        Choose(TOOL_TYPE_SHAPE_POLYGON);
        DragInches(3, 3, 4.5, 3);
        ASSERT_EQ(Added().size(), 1u);
        const Point s = Start(), q = Last();
        // The table holds only for a level drag: vertex 0 must point along +x, and r is taken from
        // x alone.
        ASSERT_DOUBLE_EQ(q.y, s.y);
        const double r = q.x - s.x;
        const Point centre = Mean(Vertices(Added().front()));
        EXPECT_NEAR((s.x - centre.x) / r, c.left, 1e-5);
        EXPECT_NEAR((s.y - centre.y) / r, c.up, 1e-5);
    }
}

TEST_F(ShapeToolsTest, ClicksAndTinyDragsLeaveNothing) {
    struct Case {
        const char* name;
        std::int32_t tool;
    } cases[] = {
        {"polygon", TOOL_TYPE_SHAPE_POLYGON},
        {"star", TOOL_TYPE_SHAPE_STAR},
        {"rounded rectangle", TOOL_TYPE_SHAPE_ROUNDRECT},
        {"spiral", TOOL_TYPE_SHAPE_SPIRAL},
        {"rectangle", TOOL_TYPE_SHAPE_RECT},
        {"circle", TOOL_TYPE_SHAPE_CIRCLE},
        {"triangle", TOOL_TYPE_SHAPE_TRIANGLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPage();
        Choose(c.tool);
        // A click: press and release on one pixel.
        Press(ViewX(2), ViewY(2));
        Release(ViewX(2), ViewY(2));
        EXPECT_TRUE(Added().empty());
        EXPECT_TRUE(workspace.steps.empty());
        // With nothing kept in progress, a later option change has no shape to rebuild.
        EXPECT_EQ(InProgress(), nullptr);
    }
}

// Escape ends the drag by finishing the shape, not by discarding it: it is added to the page with
// its undo step and the drag record goes back to DRAG_NONE.
TEST_F(ShapeToolsTest, EscapeMidDragAddsTheShapeAsDrawnSoFar) {
    Choose(TOOL_TYPE_SHAPE_STAR);
    Press(ViewX(3), ViewY(3));
    Move(ViewX(3.5), ViewY(3));
    Move(ViewX(4), ViewY(3));
    // Until the drag ends the shape exists only as the object in progress; the page does not list
    // it yet.
    EXPECT_TRUE(Added().empty());
    ASSERT_NE(InProgress(), nullptr);
    // The key events need the mat window to hold the focus.
    SetFocus(matWindow);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    ASSERT_EQ(Added().size(), 1u);
    EXPECT_EQ(Added().front(), InProgress());
    EXPECT_EQ(tools.drag.kind, DRAG_NONE);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});
    // The drag is level, so the difference in x is the whole radius. Last() still holds the final
    // move, since Escape does not wipe it.
    const double r = Last().x - Start().x;
    const BOX_2D box = Inches(Added().front());
    EXPECT_NEAR(box.x0, Start().x - r, 1e-6);
    // The release that follows adds nothing more.
    Release(ViewX(4), ViewY(3));
    // A second object here would mean that the release finished the same drag again.
    EXPECT_EQ(Added().size(), 1u);
}

// ApplyOptions replaces the outline inside the existing object, so pointers to it stay good and
// the page still holds one shape. The pentagon's centre is kept; a newly dragged octagon would get
// its centre from its own bounds instead.
TEST_F(ShapeToolsTest, AnOptionChangeRebuildsTheShapeJustDrawnInPlace) {
    prefs.shape_poly_corners = 5;
    Choose(TOOL_TYPE_SHAPE_POLYGON);
    DragInches(3, 3, 4, 3.5);
    ASSERT_EQ(Added().size(), 1u);
    CQZ_MivoObject* pentagon = Added().front();
    ASSERT_EQ(Vertices(pentagon).size(), 5u);
    const Point centre = Mean(Vertices(pentagon));
    const std::vector<Point> before = Vertices(pentagon);
    const double r = std::hypot(before[0].x - centre.x, before[0].y - centre.y);

    // The new count has to be in the preferences before ApplyOptions is called, because the call
    // carries no value itself.
    prefs.shape_poly_corners = 8;
    tools.shapePolygon->ApplyOptions();
    ASSERT_EQ(Added().size(), 1u);
    EXPECT_EQ(Added().front(), pentagon);
    const std::vector<Point> after = Vertices(pentagon);
    ASSERT_EQ(after.size(), 8u);
    // Same centre, radius and first-vertex direction: the transform stayed.
    const Point octagonCentre = Mean(after);
    EXPECT_NEAR(octagonCentre.x, centre.x, 1e-6);
    EXPECT_NEAR(octagonCentre.y, centre.y, 1e-6);
    EXPECT_NEAR(after[0].x, before[0].x, 1e-6);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-6);
    EXPECT_NEAR(std::hypot(after[3].x - centre.x, after[3].y - centre.y), r, 1e-6);
    EXPECT_EQ(workspace.steps, std::vector<std::string>{"Add shape"});  // no step of its own

    // After leaving the tool and coming back the change affects nothing.
    Choose(TOOL_TYPE_ARROW);
    Choose(TOOL_TYPE_SHAPE_POLYGON);
    // Leaving the tool gives up the shape in progress, but the object stays on the page, so the
    // pentagon pointer can still be read below.
    EXPECT_EQ(InProgress(), nullptr);
    prefs.shape_poly_corners = 3;
    tools.shapePolygon->ApplyOptions();
    EXPECT_EQ(Vertices(pentagon).size(), 8u);
}

// The page is not cleared between the blocks, so shapes pile up and each block takes its own from
// the back of the list.
TEST_F(ShapeToolsTest, OptionChangesOfTheOtherKeptShapes) {
    // Star: the point count; rounded rectangle: the radius; spiral: the turns.
    {
        SCOPED_TRACE("star");
        prefs.shape_star_pts = 5;
        Choose(TOOL_TYPE_SHAPE_STAR);
        DragInches(3, 3, 4, 3);
        CQZ_MivoObject* star = Added().back();
        // Two vertices for each point: 5 points give 10, and 7 give 14 after the change.
        ASSERT_EQ(Vertices(star).size(), 10u);
        prefs.shape_star_pts = 7;
        tools.shapeStar->ApplyOptions();
        EXPECT_EQ(Vertices(star).size(), 14u);
    }
    {
        SCOPED_TRACE("rounded rectangle");
        prefs.shape_rrect_radius = 0.125;
        Choose(TOOL_TYPE_SHAPE_ROUNDRECT);
        DragInches(1, 1, 3, 2);
        CQZ_MivoObject* rounded = Added().back();
        const BOX_2D box = Inches(rounded);
        // The first anchor lies one radius below the top-left corner.
        EXPECT_NEAR(Vertices(rounded).front().y - box.y0, 0.125, 1e-6);
        prefs.shape_rrect_radius = 0.25;
        tools.shapeRectRounded->ApplyOptions();
        EXPECT_NEAR(Vertices(rounded).front().y - box.y0, 0.25, 1e-6);
        // A larger radius moves the anchors along the sides but must leave the box as it was
        // dragged.
        const BOX_2D same = Inches(rounded);
        EXPECT_NEAR(same.x1, box.x1, 1e-6);
        EXPECT_NEAR(same.y1, box.y1, 1e-6);
    }
    {
        SCOPED_TRACE("spiral");
        prefs.spiralValues[0] = 3;
        Choose(TOOL_TYPE_SHAPE_SPIRAL);
        const size_t before = Added().size();
        DragInches(4, 1.5, 5, 1.5);
        ASSERT_EQ(Added().size(), before + 1);
        CQZ_MivoObject* spiral = Added().back();
        // ApplyOptions works on the object in progress, so this must be the new spiral for the
        // rebuild below to reach it.
        ASSERT_EQ(spiral, InProgress());
        const BOX_2D box = Inches(spiral);
        prefs.spiralValues[0] = 1;
        tools.shapeSpiral->ApplyOptions();
        ASSERT_FALSE(spiral->outline.paths.empty());
        // One turn reaches out to the pointer within a single sweep: the
        // spiral still spans about the drag's radius around the press.
        const BOX_2D rebuilt = Inches(spiral);
        // The tolerance is loose because a spiral stops one step short of its radius, and with
        // fewer turns that step is larger.
        EXPECT_NEAR(rebuilt.x1, box.x1, 0.05);
        // 1080 is three turns of 360 steps, the length before the change; a single turn has to
        // come out shorter.
        EXPECT_LT(spiral->outline.paths.front()->nodes.size(), 1080u);
    }
}

// The drag covers 1 across and 3 down. Without Shift the head is 1 wide; with Shift the width
// grows to 3 while the length stays, and the tip remains at the press in both cases.
TEST_F(ShapeToolsTest, ArrowTipStaysAtThePressAndShiftSquaresTheBox) {
    for (bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        ClearPage();
        Choose(24);
        if (shift) KeyDown(VK_SHIFT);
        DragInches(3, 1, 4, 4);
        if (shift) KeyUp(VK_SHIFT);
        ASSERT_EQ(Added().size(), 1u);
        const Point s = Start(), q = Last();
        const std::vector<Point> vertices = Vertices(Added().front());
        ASSERT_EQ(vertices.size(), 7u);
        EXPECT_NEAR(vertices[0].x, s.x, 1e-6);
        EXPECT_NEAR(vertices[0].y, s.y, 1e-6);
        // dx < dy: with Shift the width becomes the height.
        const double width = shift ? q.y - s.y : q.x - s.x;
        // Vertices 1 and 6 are the two outer corners of the head, and vertex 3 is a corner at the
        // shaft's end, level with the pointer.
        EXPECT_NEAR(vertices[1].x - vertices[6].x, width, 1e-6);
        EXPECT_NEAR(vertices[3].y, q.y, 1e-6);
    }
}

}  // namespace
