/*
 * Checks the boxes that objects report and the hit tests and selections that rest on them.
 * Outlines, stored bounds and lasso paths are in internal units, 96 to the inch, while the
 * position, size and point or rectangle calls work in inches, so many expected values are a
 * coordinate divided by 96. The first tests use single shapes, the picking tests share a fixture
 * with a layer, a folder and three shapes, and the last ones edit whole trees. After such an edit
 * the boxes kept by the containers are compared with a union measured again from the leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/document/root.h"
#include "model/object/bounds_rect.h"
#include "model/object/seen_box.h"
#include "model/object/transform_flags.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "object_test_support.h"
#include "tests/model/services/selection_fake.h"

using object_test::ExpectBox;
using object_test::NewRectShape;
using service_fakes::FakeSelection;

namespace {

// A vertical line at x = 96 from y = 0 to y = 96 (internal units).
CQZ_MivoObjectShape* NewVerticalLine() {
    // The outline has no width at all, so its box runs from x = 96 to x = 96. That is the
    // degenerate case the point test has to catch. The caller takes ownership of the raw pointer.
    auto* line = new CQZ_MivoObjectShape;
    line->outline.MoveTo(96, 0, END_PATH_NONE);
    line->outline.LineTo(96, 96);
    line->outline.EndCurrentPath(END_PATH_NONE);
    return line;
}

}  // namespace

// The same box is read back in both units. In inches, left is 96 / 96 = 1, width is (288 - 96) /
// 96 = 2 and height is (240 - 192) / 96 = 0.5. The centre is halfway between opposite edges: x =
// 192 / 96 = 2 and y = 216 / 96 = 2.25. With no stroke or transform involved, bounds and
// outlineBounds agree.
TEST(ObjectBounds, BoundsFollowTheOutline) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 192, 288, 240));
    ExpectBox(shape->bounds, 96, 192, 288, 240);
    ExpectBox(shape->outlineBounds, 96, 192, 288, 240);
    double left = 0, top = 0, width = 0, height = 0, cx = 0, cy = 0;
    shape->GetPosition(left, top);
    shape->GetSize(width, height);
    shape->GetCenter(cx, cy);
    EXPECT_DOUBLE_EQ(left, 1.0);
    EXPECT_DOUBLE_EQ(top, 2.0);
    EXPECT_DOUBLE_EQ(width, 2.0);
    EXPECT_DOUBLE_EQ(height, 0.5);
    EXPECT_DOUBLE_EQ(cx, 2.0);
    EXPECT_DOUBLE_EQ(cy, 2.25);
}

TEST(ObjectBounds, HitTestPointGrowsByToleranceAndCatchesThinObjects) {
    std::unique_ptr<CQZ_MivoObject> box(NewRectShape(96, 96, 192, 192));
    std::unique_ptr<CQZ_MivoObject> line(NewVerticalLine());
    // The box ends at x = 192, so a point at 194 misses with no tolerance and hits with a
    // tolerance of 2. The line's box has no width, yet a point half a unit beside it hits even
    // with zero tolerance, and one a full unit away does not. That slack does not stretch the line
    // past its end: y = 100 misses a line that stops at 96.
    struct Case {
        const char* name;
        CQZ_MivoObject* object;
        double x, y;  // internal units
        double tolerance;
        bool hit;
    } cases[] = {
        {"inside", box.get(), 150, 150, 0, true},
        {"on the edge", box.get(), 192, 150, 0, true},
        {"just outside", box.get(), 194, 150, 0, false},
        {"within the tolerance", box.get(), 194, 150, 2, true},
        {"a line, half a unit off", line.get(), 96.5, 50, 0, true},
        {"a line, a unit off", line.get(), 97, 50, 0, false},
        {"a line, beyond its end", line.get(), 96.5, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The point goes in as inches, hence the division by 96, while the tolerance is passed
        // undivided, once for x and once for y.
        EXPECT_EQ(c.object->HitTestPoint(c.x / 96, c.y / 96, c.tolerance, c.tolerance), c.hit);
    }
}

TEST(ObjectBounds, HitTestRectangleIsStrictOnTheRightAndBottom) {
    // With enclose set, the shape must lie within the rectangle, and equality counts on the left
    // and top but not on the right and bottom. A rectangle from x = 0.5 with width 1.5 ends
    // exactly on the shape's right edge at 2.0, so it does not enclose it.
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 96, 192, 192));  // 1..2 inches
    // A negative size means the rectangle was drawn backwards: starting at 2.5 with width -2.0 it
    // covers 0.5 to 2.5 and encloses the shape. Without enclose, sharing the single corner point
    // (2, 2) is enough, but starting at 2.01 is not.
    struct Case {
        const char* name;
        double x, y, width, height;
        bool enclose;
        bool hit;
    } cases[] = {
        {"left edge on the left side", 1.0, 0.5, 1.5, 2.0, true, true},
        {"right edge on the right side", 0.5, 0.5, 1.5, 2.0, true, false},
        {"bottom edge on the bottom side", 0.5, 0.5, 2.0, 1.5, true, false},
        {"top edge on the top side", 0.5, 1.0, 2.0, 1.5, true, true},
        {"drawn up and to the left", 2.5, 2.5, -2.0, -2.0, true, true},
        {"partly inside, enclosing", 1.5, 1.5, 2.0, 2.0, true, false},
        {"partly inside, overlapping", 1.5, 1.5, 2.0, 2.0, false, true},
        {"touching counts as overlap", 2.0, 2.0, 1.0, 1.0, false, true},
        {"apart", 2.01, 2.0, 1.0, 1.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape->HitTestRectangle(c.x, c.y, c.width, c.height, c.enclose), c.hit);
    }
}

TEST(ObjectBounds, SetSizeScalesMirrorsAndKeepsTheAspect) {
    // With the aspect kept, the side that differs from the current size leads and the other
    // follows. On the 2 x 1 object, asking for 4 x 1 changes the width and gives 4 x 2, and asking
    // for 2 x 2 changes the height and gives 4 x 2 as well. A zero means "leave this side alone",
    // even with the aspect kept: 4 x 0 gives 4 x 1.
    struct Case {
        const char* name;
        bool keepAspect;
        double width, height;  // asked, inches; the object is 2 x 1
        double expectWidth, expectHeight;
        bool mirroredX;
    } cases[] = {
        {"plain", false, 4, 3, 4, 3, false},
        {"negative width mirrors", false, -2, 1, 2, 1, true},
        {"zero width keeps it", false, 0, 2, 2, 2, false},
        {"aspect, new width", true, 4, 1, 4, 2, false},
        {"aspect, new height", true, 2, 2, 4, 2, false},
        {"aspect, zero height", true, 4, 0, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shape for every case, because SetSize changes the transform and a mirror or scale
        // left over from one case would alter the next.
        std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 96, 288, 192));
        shape->SetKeepAspectRatio(c.keepAspect);
        EXPECT_TRUE(shape->SetSize(c.width, c.height));
        EXPECT_NEAR(shape->GetWidth(), c.expectWidth, 1e-9);
        EXPECT_NEAR(shape->GetHeight(), c.expectHeight, 1e-9);
        // GetWidth stays positive after mirroring, so the sign of the x scale in the matrix is
        // what tells a mirrored object from a plain one.
        EXPECT_EQ(shape->transform.Get().m[0][0] < 0, c.mirroredX);
    }
}

TEST(ObjectBounds, PositionSettersMoveTheObject) {
    // The setters change one thing and leave the rest. Moving to (3, 4) inches puts the corner at
    // (288, 384), and the 192 x 96 size carries it to (480, 480). SetLeft and SetTop then place
    // the same box at (48, 24).
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 96, 288, 192));
    EXPECT_TRUE(shape->SetPosition(3.0, 4.0));
    ExpectBox(shape->bounds, 288, 384, 480, 480);
    shape->SetLeft(0.5);
    shape->SetTop(0.25);
    ExpectBox(shape->bounds, 48, 24, 240, 120);
    // The aspect is not kept on this shape, so halving the width from 2 to 1 leaves the height at
    // 1.
    shape->SetWidth(1.0);
    EXPECT_NEAR(shape->GetWidth(), 1.0, 1e-12);
    EXPECT_NEAR(shape->GetHeight(), 1.0, 1e-12);
}

TEST(ObjectBounds, SetRotationTurnsAboutTheCentre) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 96, 288, 192));  // 2 x 1
    // The centre is at (192, 144) and the half sizes are 96 and 48. A quarter turn swaps the half
    // sizes, so x runs over 192 ± 48 = 144 to 240 and y over 144 ± 96 = 48 to 240.
    EXPECT_TRUE(shape->SetRotation(90));
    ExpectBox(shape->bounds, 144, 48, 240, 240, 1e-9);
    // The pivot is given in inches and is still the centre after the turn: 192 / 96 = 2 and 144 /
    // 96 = 1.5.
    double px = 0, py = 0;
    shape->GetPivot(px, py);
    EXPECT_DOUBLE_EQ(px, 2.0);
    EXPECT_DOUBLE_EQ(py, 1.5);

    std::unique_ptr<CQZ_MivoObject> skewed(NewRectShape(96, 96, 288, 192));
    // The type has to be set before SetRotation for the angle to act as a skew. The x axis row
    // then keeps a zero y part, while the y axis row takes sin 45° as its x part.
    skewed->SetRotateType(1);  // skew: only x turns
    skewed->SetRotation(45);
    EXPECT_NEAR(skewed->transform.Get().m[0][1], 0.0, 1e-12);
    EXPECT_NEAR(skewed->transform.Get().m[1][0], std::sin(45 * M_PI / 180), 1e-12);
}

TEST(ObjectBounds, UnionObjectBoundsSkipsEmptyObjects) {
    CQZ_MivoObjectShape empty;
    std::unique_ptr<CQZ_MivoObject> a(NewRectShape(96, 0, 192, 96));
    std::unique_ptr<CQZ_MivoObject> b(NewRectShape(0, 192, 48, 288));
    // Filled with ones so that a call which left it untouched would show. The result comes back in
    // inches: the two shapes reach x = 192 and y = 288 at most, which is 2 and 3.
    BOX_2D out{1, 1, 1, 1};
    EXPECT_TRUE(UnionObjectBounds({&empty, a.get(), b.get()}, out));
    ExpectBox(out, 0, 0, 2, 3);
    // With nothing to measure the call returns false and also resets the box to zeros, so the
    // union from the call before does not linger. An empty list gives false like a list of empty
    // objects.
    EXPECT_FALSE(UnionObjectBounds({&empty}, out));
    ExpectBox(out, 0, 0, 0, 0);
    EXPECT_FALSE(UnionObjectBounds({}, out));
}

TEST(ObjectBounds, ParentsFollowTheLastNonEmptyChild) {
    // The shapes and groups are handed to the tree through AddChild. The root lives on the stack
    // of the test and the tree hangs below it for the whole test.
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    auto* group = new CQZ_MivoObjectGroup;
    root.AddChild(layer);
    layer->AddChild(group);
    CQZ_MivoObject* kept = NewRectShape(10, 10, 20, 20);
    CQZ_MivoObject* cleared = NewRectShape(50, 50, 90, 90);
    group->AddChild(kept);
    group->AddChild(cleared);
    ExpectBox(layer->bounds, 10, 10, 90, 90);
    // The cleared shape was the one that reached out to 90. The update is asked of its sibling,
    // and the walk up from there must measure the group again, leave out the child without an
    // outline, and shrink the group, the layer and the root back to 10 to 20.
    cleared->ClearOutline();
    kept->UpdateParentLayout();
    ExpectBox(group->bounds, 10, 10, 20, 20);
    ExpectBox(layer->bounds, 10, 10, 20, 20);
    ExpectBox(root.bounds, 10, 10, 20, 20);
}

TEST(ObjectBounds, ExtentsOfALeafAreNone) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(0, 0, 10, 10));
    // A leaf has no extents to give, so the call returns false. It must still overwrite the ones
    // with zeros.
    BOX_2D extents{1, 1, 1, 1};
    EXPECT_FALSE(shape->GetExtents(extents));
    ExpectBox(extents, 0, 0, 0, 0);
}

TEST(ObjectBounds, ObjectAgainstObject) {
    std::unique_ptr<CQZ_MivoObject> big(NewRectShape(0, 0, 100, 100));
    std::unique_ptr<CQZ_MivoObject> small(NewRectShape(20, 20, 40, 40));
    // This shape shares the edge x = 100 with the big one. Touching is enough for the bounds to
    // intersect but not for containment.
    std::unique_ptr<CQZ_MivoObject> edge(NewRectShape(100, 0, 150, 50));
    std::unique_ptr<CQZ_MivoObject> apart(NewRectShape(200, 200, 250, 250));
    EXPECT_TRUE(big->IntersectsBoundsOf(edge.get()));  // touching
    EXPECT_FALSE(big->IntersectsBoundsOf(apart.get()));
    EXPECT_FALSE(big->IntersectsBoundsOf(nullptr));
    EXPECT_TRUE(big->ContainsBoundsOf(small.get()));
    EXPECT_FALSE(small->ContainsBoundsOf(big.get()));
    EXPECT_TRUE(big->ContainsObject(small.get()));
    // ContainsObject works on the path roles of the object it is asked about, so the role is
    // looked at after the call: a query must leave the outline as it found it.
    EXPECT_EQ(small->outline.paths[0]->role, PATH_ROLE_UNSET);  // roles restored
    EXPECT_FALSE(big->ContainsObject(edge.get()));
    EXPECT_FALSE(big->ContainsObject(nullptr));
}

TEST(ObjectBounds, LassoAndPathTests) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(100, 100, 200, 200));
    // The three answers differ in what they need. IntersectsPath is true as soon as the two areas
    // meet, even when one lies wholly within the other. IntersectsPathBounds without enclose wants
    // the edges to cross, so a lasso around or inside the shape gives false. With enclose it wants
    // the whole shape inside the lasso.
    struct Case {
        const char* name;
        BOX_2D lasso;
        bool intersects;  // IntersectsPath
        bool crosses;     // IntersectsPathBounds without enclose
        bool encloses;    // IntersectsPathBounds with enclose
    } cases[] = {
        {"around it", {50, 50, 250, 250}, true, false, true},
        {"inside it", {120, 120, 180, 180}, true, false, false},
        {"across a corner", {150, 150, 250, 250}, true, true, false},
        {"beside it", {300, 100, 400, 200}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoPathList lasso;
        lasso.AddRectangle(c.lasso);
        // The path is borrowed from the list, which has to stay alive through the three calls
        // below.
        BEZIER_PATH* path = lasso.paths[0];
        EXPECT_EQ(shape->IntersectsPath(path), c.intersects);
        EXPECT_EQ(shape->IntersectsPathBounds(path, false), c.crosses);
        EXPECT_EQ(shape->IntersectsPathBounds(path, true), c.encloses);
    }
}

// A band straight across the rectangle has no corner inside it, nor the
// rectangle a corner inside the band: only their edges cross.
TEST(ObjectBounds, IntersectsPathSeesEdgesThatCrossWithNoCornerInside) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(100, 100, 200, 200));
    // The first two bands run from 50 to 250, past both sides of the shape at 100 and 200. The
    // third has the same width but ends at y = 40, above the shape's top at 100, so overlapping in
    // x alone must not count.
    struct Case {
        const char* name;
        BOX_2D band;
        bool intersects;
    } cases[] = {
        {"across", {50, 140, 250, 160}, true},
        {"down", {140, 50, 160, 250}, true},
        {"above", {50, 20, 250, 40}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoPathList band;
        band.AddRectangle(c.band);
        EXPECT_EQ(shape->IntersectsPath(band.paths[0]), c.intersects);
    }
}

TEST(ObjectBounds, HitTestOutlineSeesTheHolesOfAnOrdinaryObject) {
    auto* ring = new CQZ_MivoObjectShape;
    std::unique_ptr<CQZ_MivoObject> owned(ring);
    // Two nested rectangles make a rim 24 units wide around a hole. The point at 10 units lies in
    // the rim, and 0.5 inch is 48 units, the middle of the hole.
    ring->outline.AddRectangle(BOX_2D{0, 0, 96, 96});
    ring->outline.AddRectangle(BOX_2D{24, 24, 72, 72});
    EXPECT_TRUE(ring->HitTestOutline(10.0 / 96, 10.0 / 96, LIST_NONE));
    EXPECT_FALSE(ring->HitTestOutline(0.5, 0.5, LIST_NONE));  // in the hole
    ring->style = 2;                                          // blackout: holes are filled
    EXPECT_TRUE(ring->HitTestOutline(0.5, 0.5, LIST_NONE));
}

// A layer with a folder between two shapes: the folder's shape is picked as
// if it were the layer's own child, from the top of the paint order down.
class Picking : public ::testing::Test {
protected:
    // Children added later are painted later, so the order from the back is bottom, the folder's
    // shape, top. The picking tests depend on this order.
    void SetUp() override {
        root.AddChild(layer);
        layer->AddChild(bottom);
        layer->AddChild(folder);
        folder->AddChild(inFolder);
        layer->AddChild(top);
    }

    // In inches the shapes cover x = 0 to 1 (bottom), 0.5 to 1.5 (top) and 2 to 3 (in the folder),
    // all with y = 0 to 1. Bottom and top therefore overlap between 0.5 and 1, and a point at 0.75
    // shows which of them wins.
    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroup* layer = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* bottom = NewRectShape(0, 0, 96, 96);
    CQZ_MivoObjectGroupFolder* folder = new CQZ_MivoObjectGroupFolder;
    CQZ_MivoObject* inFolder = NewRectShape(192, 0, 288, 96);
    CQZ_MivoObject* top = NewRectShape(48, 0, 144, 96);
};

TEST_F(Picking, FindChildAtTakesTheTopmostPickableChild) {
    EXPECT_EQ(layer->FindChildAt(0.75, 0.5, nullptr, 0, 0, PICK_NONE), top);
    EXPECT_EQ(layer->FindChildAt(0.25, 0.5, nullptr, 0, 0, PICK_NONE), bottom);
    EXPECT_EQ(layer->FindChildAt(2.5, 0.5, nullptr, 0, 0, PICK_NONE), inFolder);
    EXPECT_EQ(layer->FindChildAt(5.0, 0.5, nullptr, 0, 0, PICK_NONE), nullptr);

    // A locked or hidden shape does not block the one below it: the search goes on and finds
    // bottom at the same point. FindChildAtAny ignores the lock and still returns top.
    top->locked = true;
    EXPECT_EQ(layer->FindChildAt(0.75, 0.5, nullptr, 0, 0, PICK_NONE), bottom);
    EXPECT_EQ(layer->FindChildAtAny(0.75, 0.5, nullptr, 0, 0, PICK_NONE), top);
    top->locked = false;
    top->visible = false;
    EXPECT_EQ(layer->FindChildAt(0.75, 0.5, nullptr, 0, 0, PICK_NONE), bottom);
    // The shape in the folder is itself still visible here; hiding the folder is enough to take it
    // out of the search. Locking the layer does the same for its direct children.
    folder->visible = false;
    EXPECT_EQ(layer->FindChildAt(2.5, 0.5, nullptr, 0, 0, PICK_NONE), nullptr);
    layer->locked = true;
    EXPECT_EQ(layer->FindChildAt(0.25, 0.5, nullptr, 0, 0, PICK_NONE), nullptr);
}

TEST_F(Picking, FindChildAtAddsToTheSelection) {
    FakeSelection selection;
    // The found object is returned and also reported to the selection, with PICK_TOGGLE passed on
    // as the toggle mark of the add.
    EXPECT_EQ(layer->FindChildAt(2.5, 0.5, &selection, 0, 0, PICK_TOGGLE), inFolder);
    ASSERT_EQ(selection.adds.size(), 1u);
    EXPECT_EQ(selection.adds[0].object, inFolder);
    EXPECT_TRUE(selection.adds[0].toggle);
    // Within the bounds but off the outline of an open line.
    auto* line = new CQZ_MivoObjectShape;
    // The line runs along y = x + 200. The point (0.9, 2.2) inches is (86.4, 211.2) units, inside
    // the line's box, but at that x the line is down at y = 286.4. The plain pick goes by the box
    // and hits, while PICK_TEST_OUTLINE misses.
    line->outline.MoveTo(0, 200, END_PATH_NONE);
    line->outline.LineTo(96, 296);
    line->outline.EndCurrentPath(END_PATH_NONE);
    layer->AddChild(line);
    EXPECT_EQ(layer->FindChildAt(0.9, 2.2, nullptr, 0, 0, PICK_NONE), line);
    EXPECT_EQ(layer->FindChildAt(0.9, 2.2, nullptr, 0, 0, PICK_TEST_OUTLINE), nullptr);
}

TEST_F(Picking, SelectInRectangleCollectsAndMarks) {
    // The arguments are x, y, width and height, so the first rectangle covers x = -0.5 to 2.0. It
    // encloses bottom and top but only touches the folder's shape, which starts at 2. Objects are
    // collected from the top of the paint order down, so top comes first.
    FakeSelection selection;
    EXPECT_EQ(layer->SelectInRectangle(-0.5, -0.5, 2.5, 2.0, &selection, PICK_NONE),
              2);  // bottom, top
    EXPECT_EQ(selection.objects, (std::vector<CQZ_MivoObject*>{top, bottom}));
    EXPECT_TRUE(top->selected && bottom->selected);
    EXPECT_EQ(selection.pruned, (std::vector<CQZ_MivoObject*>{top, bottom}));

    // Already selected objects count again but are not collected twice.
    EXPECT_EQ(layer->SelectInRectangle(-0.5, -0.5, 4.0, 2.0, &selection, PICK_OVERLAP), 3);
    EXPECT_EQ(selection.objects.size(), 3u);
}

TEST_F(Picking, ScratchSelectionCollectsWithoutMarking) {
    // A scratch selection does not go by the selected mark: top is already marked and is collected
    // all the same. The other two must stay unmarked, and nothing is pruned.
    top->selected = true;
    FakeSelection scratch(true);
    EXPECT_EQ(layer->SelectInRectangle(-0.5, -0.5, 4.5, 2.0, &scratch, PICK_NONE), 3);
    EXPECT_EQ(scratch.objects.size(), 3u);
    EXPECT_FALSE(bottom->selected || inFolder->selected);
    EXPECT_TRUE(scratch.pruned.empty());
}

TEST_F(Picking, LockedAndHiddenChildrenCountButAreNotCollected) {
    // The return value counts what the rectangle takes in, while the list holds what was really
    // selected, so the two may differ: here 2 counted and 1 collected.
    bottom->locked = true;
    FakeSelection selection;
    EXPECT_EQ(layer->SelectInRectangle(-0.5, -0.5, 2.5, 2.0, &selection, PICK_NONE), 2);
    EXPECT_EQ(selection.objects, (std::vector<CQZ_MivoObject*>{top}));
}

TEST_F(Picking, EditableAndLineSelections) {
    // The selection may be null, in which case the call just counts. The rectangle reaches x = 3.5
    // and so encloses all three shapes.
    EXPECT_EQ(layer->SelectEditableInRectangle(-0.5, -0.5, 4.0, 4.0, nullptr, PICK_NONE), 3);

    FakeSelection selection;
    // A segment along y = 0.5 inch crosses all three shapes.
    EXPECT_EQ(layer->SelectCrossedByLine(-1, 0.5, 4, 0.5, &selection), 3);
    // Unlike the rectangle calls, the line call takes two end points, and its finds arrive as
    // adds.
    EXPECT_EQ(selection.adds.size(), 3u);
    // A short segment inside one shape only.
    EXPECT_EQ(layer->SelectCrossedByLine(2.2, 0.3, 2.8, 0.6, nullptr), 1);
    // A lasso around the bottom shape: enclosing takes it; overlapping takes
    // only the shape whose outline the lasso crosses.
    CQZ_MivoPathList lasso;
    // The lasso is in internal units. Its right side at x = 100 lies past bottom, which ends at
    // 96, and cuts through top, which runs from 48 to 144. The folder's shape starts at 192 and is
    // out of reach.
    lasso.AddRectangle(BOX_2D{-10, -10, 100, 100});
    FakeSelection enclosed;
    EXPECT_EQ(layer->SelectWithPath(lasso.paths[0], &enclosed, PICK_NONE), 1);
    EXPECT_EQ(enclosed.objects, (std::vector<CQZ_MivoObject*>{bottom}));
    FakeSelection crossed;
    EXPECT_EQ(layer->SelectWithPath(lasso.paths[0], &crossed, PICK_OVERLAP), 1);
    EXPECT_EQ(crossed.objects, (std::vector<CQZ_MivoObject*>{top}));
}

namespace {

// The bounds a container should have: the union of its children's non-empty
// boxes, measured afresh from the leaves up.
void ExpectedBounds(CQZ_MivoObject& object, BOX_2D& outline, BOX_2D& tight) {
    // A leaf ends the recursion, and its own stored boxes are taken as true. What gets checked is
    // therefore how containers derive theirs from them.
    if (object.children.empty()) {
        outline = object.outlineBounds;
        tight = object.bounds;
        return;
    }
    // The two flags tell AddToUnion whether a box has been added yet. Without them the zero start
    // values would count as a point, and every union would stretch to the origin.
    bool any = false, anyTight = false;
    outline = tight = BOX_2D{0, 0, 0, 0};
    for (CQZ_MivoObject* child : object.children) {
        BOX_2D childOutline, childTight;
        ExpectedBounds(*child, childOutline, childTight);
        // An all-zero outline box marks an empty child, such as a group that has lost its last
        // shape. It is left out of both unions together.
        if (childOutline.x0 == 0 && childOutline.y0 == 0 && childOutline.x1 == 0 &&
            childOutline.y1 == 0) {
            continue;
        }
        AddToUnion(outline, childOutline, any);
        AddToUnion(tight, childTight, anyTight);
    }
}

void ExpectTreeBoundsCurrent(CQZ_MivoObject& object) {
    // Children are checked before their container, so the first failure reported is the deepest
    // one, closest to where the bounds went wrong.
    for (CQZ_MivoObject* child : object.children) ExpectTreeBoundsCurrent(*child);
    BOX_2D outline, tight;
    ExpectedBounds(object, outline, tight);
    ExpectBox(object.outlineBounds, outline.x0, outline.y0, outline.x1, outline.y1);
    ExpectBox(object.bounds, tight.x0, tight.y0, tight.x1, tight.y1);
}

}  // namespace

// Ancestors are widened in place and measured again only when the changed
// child's old box lay on their edge: after every kind of edit the whole tree
// must still hold the bounds a fresh measure gives.
TEST(ObjectBounds, AncestorBoundsStayCurrentThroughManyEdits) {
    // Three layers of three groups of four shapes give 36 leaves. Every group has a row of its
    // own, 20 units apart: layer 2, group 1 lies at y = (2 * 3 + 1) * 20 = 140.
    CQZ_MivoObjectRoot root;
    std::vector<CQZ_MivoObject*> leaves;
    for (int l = 0; l < 3; ++l) {
        auto* layer = new CQZ_MivoObjectGroup;
        for (int g = 0; g < 3; ++g) {
            auto* group = new CQZ_MivoObjectGroup;
            for (int s = 0; s < 4; ++s) {
                const double x = s * 20.0, y = (l * 3 + g) * 20.0;
                CQZ_MivoObject* shape = NewRectShape(x, y, x + 10, y + 10);
                group->AddChild(shape);
                leaves.push_back(shape);
            }
            layer->AddChild(group);
        }
        root.AddChild(layer);
    }
    // The fixed seed makes every run take the same edits, so a failing step number can be
    // repeated. The unsigned product wraps by definition, and the shift drops the low bits, which
    // vary least in this kind of generator.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        CQZ_MivoObject* leaf = leaves[next(static_cast<uint32_t>(leaves.size()))];
        // The draw gives 0 to 199, so the move is -100 to 99 internal units, turned into inches: a
        // draw of 148 is 48 units or 0.5 inch. Both moves are drawn before the switch, whichever
        // edit follows.
        const double dx = (static_cast<double>(next(200)) - 100.0) / 96.0;
        const double dy = (static_cast<double>(next(200)) - 100.0) / 96.0;
        switch (next(5)) {
        case 0: leaf->Translate(dx, dy, TRANSFORM_COMMIT); break;
        case 1: leaf->Scale(0.5 + next(3) * 0.5, 1.0, TRANSFORM_COMMIT); break;
        case 2: leaf->Rotate(30.0, 30.0, TRANSFORM_COMMIT); break;
        case 3: {
            // An edit that does not tell the parents, then an edit of a
            // sibling that does: the parent must not trust the first
            // child's old box.
            leaf->Translate(dx, dy, kCommitWithoutParents);
            CQZ_MivoObject* group = leaf->parent;
            // The draw may land on the leaf itself, which is then simply moved a second time, this
            // time with its parents told.
            CQZ_MivoObject* sibling = group->children[next(
                static_cast<uint32_t>(group->children.size()))];
            sibling->Translate(dy / 4, dx / 4, TRANSFORM_COMMIT);
            break;
        }
        default: {
            // Moved to another group and back into the tree.
            CQZ_MivoObject* group = leaves[next(static_cast<uint32_t>(leaves.size()))]->parent;
            // Moving within the same group would be no move, so it is skipped. The leaf has to
            // leave its old parent before it joins the new one. A group emptied this way is not
            // chosen again, since the target is found through a leaf's parent.
            if (group != leaf->parent) {
                leaf->RemoveFromParent();
                group->AddChild(leaf);
            }
            break;
        }
        }
        ExpectTreeBoundsCurrent(root);
        // One wrong box would go on failing in the steps after it, so the loop stops at the first
        // bad step.
        if (HasFailure()) break;
    }
}

// What a parent keeps of a child's box is rounded outwards: it may call a box
// that lay just inside an edge "on the edge" (and measure again), never the
// other way round.
TEST(ObjectBounds, SeenBoxesAreInsideOnlyOffTheEdges) {
    const BOX_2D container{0.0, 0.0, 100.0, 100.0};
    struct Case {
        const char* name;
        BOX_2D box;
        bool inside;
    };
    // Near 100 neighbouring floats are several millionths apart, so 100 - 1e-12 rounds outwards to
    // 100 and counts as on the edge, which costs a second measure but no wrong box. Comparisons
    // with NaN are false, and that too must end as "not inside".
    const Case cases[] = {
        {"well inside", {10.0, 10.0, 90.0, 90.0}, true},
        {"on the left edge", {0.0, 10.0, 90.0, 90.0}, false},
        {"on the right edge", {10.0, 10.0, 100.0, 90.0}, false},
        {"inside the right edge by less than a float tells",
         {10.0, 10.0, 100.0 - 1e-12, 90.0},
         false},
        {"beyond the bottom", {10.0, 10.0, 90.0, 101.0}, false},
        {"not a number", {NAN, 10.0, 90.0, 90.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeenBoxInsideOffEdges(FloatBoxAround(c.box), container), c.inside);
    }
}

// Far from the origin a float cannot tell the children's edges apart: every
// edit must still leave the bounds a fresh measure gives, to the last bit.
TEST(ObjectBounds, AncestorBoundsStayExactWhereFloatsCannotTellEdgesApart) {
    CQZ_MivoObjectRoot root;
    auto* group = new CQZ_MivoObjectGroup;
    const double far = 3.0e6;  // floats are a quarter apart here
    CQZ_MivoObject* a = NewRectShape(far, 0.0, far + 10.0, 10.0);
    // In doubles this shape starts 0.001 inside the left edge of the first one and ends 0.001 past
    // its right edge. As floats the edges of the two cannot be told apart.
    CQZ_MivoObject* b = NewRectShape(far + 0.001, 2.0, far + 10.001, 8.0);
    group->AddChild(a);
    group->AddChild(b);
    root.AddChild(group);
    const double unit = 1.0 / 96.0;  // one internal unit in inches
    struct Step {
        const char* name;
        CQZ_MivoObject* leaf;
        double dx;  // internal units
    };
    // The steps build on each other, so their order matters. The second shape's left edge goes
    // from 0.001 to -0.001 and back, the first shape moves in to 0.0005 and is still the leftmost,
    // and so on, with the group's edges passing between the two.
    const Step steps[] = {
        {"the inner child moves out past the left edge", b, -0.002},
        {"and back inside, just off the edge", b, 0.002},
        {"the edge child moves in by less than a float step", a, 0.0005},
        {"the inner child moves out to the right", b, 0.0004},
        {"the edge child moves back out", a, -0.0005},
        {"the inner child moves in again", b, -0.0001},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.leaf->Translate(step.dx * unit, 0.0, TRANSFORM_COMMIT);
        BOX_2D outline, tight;
        ExpectedBounds(*group, outline, tight);
        // Compared exactly, since a tolerance would hide the very differences of a thousandth of a
        // unit that this test is about.
        EXPECT_TRUE(SameRect(group->outlineBounds, outline));
        EXPECT_TRUE(SameRect(group->bounds, tight));
        ExpectTreeBoundsCurrent(root);
    }
}
