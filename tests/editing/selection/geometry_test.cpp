// The selection's bounds and the moves, aligns, distributes, resizes,
// rotations and mirrors, with the numbers they must give (inches).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "selection_test_support.h"

namespace {

using namespace selection_test;

class GeometryTest : public SelectionTest {
public:
    // Three rectangles 1, 2 and 1 inch wide and 1, 2 and 3 inches high.
    void SetUp() override {
        SelectionTest::SetUp();
        a = Rect(0, 0, 1, 1);
        b = Rect(3, 1, 5, 3);
        c = Rect(7, 2, 8, 5);
        AddLayers(a, b, c);
    }

    CountingShape *a, *b, *c;
};

TEST_F(GeometryTest, BoundsSkipEmptyObjectsEvenFirst) {
    CQZ_MivoObject* empty = new CountingShape;  // no outline: all-zero bounds
    AddLayers(empty);
    BOX_2D box{1, 2, 3, 4};
    Selection().GetBounds(box, SELECTION_BOUNDS_ALL);
    ExpectBox(box, BOX_2D{0, 0, 0, 0});  // nothing selected

    Selection().Add(empty, false, true);
    box = BOX_2D{1, 2, 3, 4};
    Selection().GetBounds(box, SELECTION_BOUNDS_ALL);
    ExpectBox(box, BOX_2D{0, 0, 0, 0});  // only empty boxes

    Select({b, a});
    Selection().GetBounds(box, SELECTION_BOUNDS_ALL);
    ExpectBox(box, BOX_2D{0, 0, 5 * kUnits, 3 * kUnits});
    Selection().GetBounds(box, SELECTION_BOUNDS_FIRST_ONLY);
    ExpectBox(box, BOX_2D{3 * kUnits, 1 * kUnits, 5 * kUnits, 3 * kUnits});

    double x, y, w, h;
    Selection().GetPosition(x, y);
    Selection().GetSize(w, h);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(w, 5.0);
    EXPECT_EQ(h, 3.0);
    Selection().GetCenter(x, y);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(y, 1.5);
}

TEST_F(GeometryTest, MovesKeepTheShapeOfTheSelection) {
    struct Case {
        const char* name;
        void (*move)(SELECTION_SET&);
        double dx, dy;
    } cases[] = {
        {"MoveTo", [](SELECTION_SET& s) { s.MoveTo(10.0, -2.5); }, 7.0, -3.5},
        {"SetX", [](SELECTION_SET& s) { s.SetX(4.0); }, 1.0, 0.0},
        {"SetY", [](SELECTION_SET& s) { s.SetY(0.25); }, 0.0, -0.75},
        {"NudgeLeft", [](SELECTION_SET& s) { s.NudgeLeft(0.5); }, -0.5, 0.0},
        {"NudgeRight", [](SELECTION_SET& s) { s.NudgeRight(0.5); }, 0.5, 0.0},
        {"NudgeUp", [](SELECTION_SET& s) { s.NudgeUp(0.5); }, 0.0, -0.5},
        {"NudgeDown", [](SELECTION_SET& s) { s.NudgeDown(0.5); }, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select({b, this->c});
        c.move(Selection());
        ExpectBox(InchBounds(b), BOX_2D{3 + c.dx, 1 + c.dy, 5 + c.dx, 3 + c.dy});
        ExpectBox(InchBounds(this->c), BOX_2D{7 + c.dx, 2 + c.dy, 8 + c.dx, 5 + c.dy});
        ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1});
        // The page root's bounds follow.
        ExpectBox(InchBounds(Root()), BOX_2D{std::min(0.0, 3 + c.dx), std::min(0.0, 1 + c.dy),
                                             std::max(1.0, 8 + c.dx), std::max(1.0, 5 + c.dy)});
    }
}

TEST_F(GeometryTest, AlignsPlaceEachObjectInTheRectangle) {
    const BOX_2D rect{1, 1, 11, 7};
    struct Case {
        const char* name;
        void (SELECTION_SET::*align)(const BOX_2D&);
        double ax, ay, bx, by, cx, cy;  // new top-lefts of a, b, c
    } cases[] = {
        {"AlignLeft", &SELECTION_SET::AlignLeft, 1, 0, 1, 1, 1, 2},
        {"AlignCenterX", &SELECTION_SET::AlignCenterX, 5.5, 0, 5, 1, 5.5, 2},
        {"AlignRight", &SELECTION_SET::AlignRight, 10, 0, 9, 1, 10, 2},
        {"AlignTop", &SELECTION_SET::AlignTop, 0, 1, 3, 1, 7, 1},
        {"AlignCenterY", &SELECTION_SET::AlignCenterY, 0, 3.5, 3, 3, 7, 2.5},
        {"AlignBottom", &SELECTION_SET::AlignBottom, 0, 6, 3, 5, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select({a, b, this->c});
        (Selection().*c.align)(rect);
        EXPECT_NEAR(InchBounds(a).x0, c.ax, 1e-9);
        EXPECT_NEAR(InchBounds(a).y0, c.ay, 1e-9);
        EXPECT_NEAR(InchBounds(b).x0, c.bx, 1e-9);
        EXPECT_NEAR(InchBounds(b).y0, c.by, 1e-9);
        EXPECT_NEAR(InchBounds(this->c).x0, c.cx, 1e-9);
        EXPECT_NEAR(InchBounds(this->c).y0, c.cy, 1e-9);
        // Sizes stay; every object refreshes its attachments keeping the stones.
        EXPECT_NEAR(b->GetWidth(), 2.0, 1e-9);
        EXPECT_EQ(b->rebuildFlags, std::vector<REBUILD_FLAGS>{REBUILD_STONES_MOVE_ONLY});
        EXPECT_EQ(a->bakes, 1);
    }
}

TEST_F(GeometryTest, DistributesSpreadThreeObjects) {
    // Listed out of order: the distributes sort by the left (top) edge.
    const BOX_2D rect{0, 0, 6, 9};
    struct Case {
        const char* name;
        void (SELECTION_SET::*distribute)(const BOX_2D&, DISTRIBUTE_FLAGS);
        double a, b, c;  // new lefts (X) or tops (Y)
    } cases[] = {
        // Step (6 - 1 - 0) / 2 = 2.5.
        {"DistributeLeft", &SELECTION_SET::DistributeLeft, 0, 2.5, 5},
        // Right edges 1, 3.5, 6.
        {"DistributeRight", &SELECTION_SET::DistributeRight, 0, 1.5, 5},
        // Centres 0.5, 3, 5.5.
        {"DistributeCenterX", &SELECTION_SET::DistributeCenterX, 0, 2, 5},
        // Gaps (6 - 4) / 2 = 1.
        {"DistributeGapsX", &SELECTION_SET::DistributeGapsX, 0, 2, 5},
        // Heights 1, 2, 3 in 9: step (9 - 3) / 2 = 3.
        {"DistributeTop", &SELECTION_SET::DistributeTop, 0, 3, 6},
        // Bottoms 1, 5, 9.
        {"DistributeBottom", &SELECTION_SET::DistributeBottom, 0, 3, 6},
        // Centres 0.5, 4, 7.5 (step (9 - 1.5 - 0.5) / 2 = 3.5).
        {"DistributeCenterY", &SELECTION_SET::DistributeCenterY, 0, 3, 6},
        // Gaps (9 - 6) / 2 = 1.5.
        {"DistributeGapsY", &SELECTION_SET::DistributeGapsY, 0, 2.5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select({this->c, a, b});
        (Selection().*c.distribute)(rect, DISTRIBUTE_ALL);
        const bool alongX = std::string(c.name).back() == 'X' ||
                            std::string(c.name) == "DistributeLeft" ||
                            std::string(c.name) == "DistributeRight";
        auto start = [&](CQZ_MivoObject* o) {
            return alongX ? InchBounds(o).x0 : InchBounds(o).y0;
        };
        auto other = [&](CQZ_MivoObject* o) {
            return alongX ? InchBounds(o).y0 : InchBounds(o).x0;
        };
        EXPECT_NEAR(start(a), c.a, 1e-9);
        EXPECT_NEAR(start(b), c.b, 1e-9);
        EXPECT_NEAR(start(this->c), c.c, 1e-9);
        // The other coordinate stays.
        EXPECT_NEAR(other(b), alongX ? 1.0 : 3.0, 1e-9);
        EXPECT_EQ(b->rebuildFlags, std::vector<REBUILD_FLAGS>{REBUILD_NONE});
    }
}

TEST_F(GeometryTest, DistributeLeavingTheFirstOutSpreadsTheOthersOverTheFrame) {
    // Three selected objects: the first is the frame and stays, the other
    // two go to its edges (three objects are enough, as for the others).
    Select({a, b, c});
    Selection().transformInProgress = true;  // distributes bake all the same
    Selection().DistributeLeft(BOX_2D{0, 0, 20, 20}, DISTRIBUTE_KEEP_FIRST);
    ExpectBox(InchBounds(b), BOX_2D{0, 1, 2, 3});
    ExpectBox(InchBounds(c), BOX_2D{19, 2, 20, 5});
    ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1});
    EXPECT_EQ(a->bakes, 1);
    EXPECT_EQ(b->rebuildFlags, std::vector<REBUILD_FLAGS>{REBUILD_NONE});

    CountingShape* d = Rect(10, 0, 11, 1);
    AddLayers(d);
    Selection().Add(d, false, false);
    // a stays; b, d, c spread from 0 to 20 by their left edges.
    Selection().DistributeLeft(BOX_2D{0, 0, 20, 20}, DISTRIBUTE_KEEP_FIRST);
    EXPECT_NEAR(InchBounds(b).x0, 0.0, 1e-9);
    EXPECT_NEAR(InchBounds(d).x0, 9.5, 1e-9);
    EXPECT_NEAR(InchBounds(c).x0, 19.0, 1e-9);
    ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1});

    // Two selected objects leave one to spread: nothing moves.
    Reselect({a, b});
    Selection().DistributeLeft(BOX_2D{5, 0, 20, 20}, DISTRIBUTE_KEEP_FIRST);
    EXPECT_NEAR(InchBounds(b).x0, 0.0, 1e-9);
}

TEST_F(GeometryTest, ResizeScalesAboutTheOriginByTheRequestedSize) {
    // The selection of b and c spans 3..8 by 1..5: 5 wide, 4 high.
    struct Case {
        const char* name;
        double width, height;
        bool keep, stroke;
        double sx, sy;
        double strokeWidth;
    } cases[] = {
        {"free", 10, 2, false, false, 2, 0.5, 1.0},
        {"keep, new width", 10, 99, true, false, 2, 2, 1.0},
        {"keep, width unchanged", 5, 6, true, false, 1.5, 1.5, 1.0},
        {"stroke scaled by the mean", 10, 2, false, true, 2, 0.5, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Select({b, this->c});
        EXPECT_TRUE(Selection().Resize(c.width, c.height, c.keep, c.stroke));
        ExpectBox(InchBounds(b), BOX_2D{3 * c.sx, 1 * c.sy, 5 * c.sx, 3 * c.sy});
        ExpectBox(InchBounds(this->c), BOX_2D{7 * c.sx, 2 * c.sy, 8 * c.sx, 5 * c.sy});
        EXPECT_DOUBLE_EQ(b->strokeWidth, c.strokeWidth);
    }
}

TEST_F(GeometryTest, ResizeOfAVerticalLineScalesOnlyItsHeight) {
    CountingShape* line = new CountingShape;
    line->outline.MoveTo(2 * kUnits, 1 * kUnits, END_PATH_NONE);
    line->outline.LineTo(2 * kUnits, 3 * kUnits);
    line->outline.EndCurrentPath(END_PATH_NONE);
    line->ApplyIdentityPathTransform(TRANSFORM_NONE);
    AddLayers(line);
    Select({line});
    EXPECT_TRUE(Selection().Resize(0.0, 4.0, true, false));
    ExpectBox(InchBounds(line), BOX_2D{2, 2, 2, 6});
    EXPECT_TRUE(Selection().SetHeight(2.0, true, false));
    ExpectBox(InchBounds(line), BOX_2D{2, 1, 2, 3});
    EXPECT_TRUE(Selection().SetWidth(5.0, false, false));  // no width to scale from
    ExpectBox(InchBounds(line), BOX_2D{2, 1, 2, 3});
}

TEST_F(GeometryTest, RotationTurnsEachObjectAboutItsPivot) {
    Select({a, b});
    // About the selection's centre (2.5, 1.5) a quarter turn maps an offset
    // (dx, dy) from the pivot to (dy, -dx): x' = x cos + y sin,
    // y' = -x sin + y cos.
    double x, y;
    Selection().GetCenter(x, y);
    Selection().SetPivot(x, y);
    EXPECT_TRUE(Selection().Rotate(90.0));
    ExpectBox(InchBounds(a), BOX_2D{1, 3, 2, 4}, 1e-9);
    ExpectBox(InchBounds(b), BOX_2D{2, -1, 4, 1}, 1e-9);
    // Without a new pivot each keeps the one it holds: a turns back in place.
    EXPECT_TRUE(Selection().Rotate(-90.0));
    ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1}, 1e-9);
    // A skew turns each axis by its own angle: with 0 and 45 degrees about
    // the top-left (7, 2), x' = dx and y' = -dx sin 45 + dy cos 45, so the
    // 1 by 3 rectangle stays 1 wide and spans 3 cos 45 + sin 45 in height,
    // from -sin 45 above the pivot.
    Selection().Clear();
    Select({c});
    c->SetPivot(7, 2);
    EXPECT_TRUE(Selection().Skew(0.0, 45.0));
    const double s45 = std::sqrt(0.5);
    ExpectBox(InchBounds(c), BOX_2D{7, 2 - s45, 8, 2 + 3 * s45}, 1e-9);
}

TEST_F(GeometryTest, FlipsMirrorAboutTheAxis) {
    Select({b});
    Selection().FlipHorizontal(6.0);
    ExpectBox(InchBounds(b), BOX_2D{7, 1, 9, 3});
    Selection().FlipVertical(0.0);
    ExpectBox(InchBounds(b), BOX_2D{7, -3, 9, -1});
}

TEST_F(GeometryTest, ADragMovesWithoutBakingAndCanBeUndone) {
    Select({a, b});
    Selection().BeginTransform();
    EXPECT_TRUE(Selection().transformInProgress);
    Selection().MoveTo(4.0, 4.0);
    Selection().Resize(10.0, 6.0, false, true);
    EXPECT_EQ(a->bakes, 0);
    Selection().RestoreTransform();
    ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1});
    ExpectBox(InchBounds(b), BOX_2D{3, 1, 5, 3});
    EXPECT_DOUBLE_EQ(b->strokeWidth, 1.0);
    EXPECT_TRUE(Selection().transformInProgress);
    // Nudges bake even during a drag.
    Selection().NudgeRight(1.0);
    EXPECT_EQ(a->bakes, 1);
}

TEST_F(GeometryTest, OwnersAreBakedOnceEach) {
    CountingShape* inner1 = Rect(0, 3, 1, 4);
    CountingShape* inner2 = Rect(2, 3, 3, 4);
    CQZ_MivoObject* layer = Contain({inner1, inner2});
    AddLayers(layer);
    SELECTION_SET scratch(nullptr);  // lists objects inside a layer
    scratch.Add(inner1, false, false);
    scratch.Add(inner2, false, false);
    scratch.Add(a, false, false);
    scratch.BakeParentTransforms(TRANSFORM_NONE);
    EXPECT_EQ(a->bakes, 1);
    EXPECT_EQ(inner1->bakes, 0);  // its layer is baked instead
    scratch.MoveTo(1.0, 1.0);
    ExpectBox(InchBounds(inner1), BOX_2D{1, 4, 2, 5});
    ExpectBox(InchBounds(layer), BOX_2D{1, 4, 4, 5});
}

TEST_F(GeometryTest, AnEmptySetAndASetOfLockedObjectsChangeNothing) {
    for (CountingShape* shape : {a, b, c}) shape->SetLocked(true);
    Select({a, b, c});
    ASSERT_TRUE(Selection().objects.empty());
    SELECTION_SET& s = Selection();
    EXPECT_TRUE(s.MoveTo(5, 5));
    s.NudgeDown(1);
    s.AlignLeft(BOX_2D{9, 9, 10, 10});
    s.DistributeGapsX(BOX_2D{0, 0, 30, 30}, DISTRIBUTE_ALL);
    EXPECT_TRUE(s.Resize(3, 3, true, true));
    EXPECT_TRUE(s.Rotate(30));
    s.FlipHorizontal(4);
    s.BeginTransform();
    s.RestoreTransform();
    double x = 1, y = 1;
    s.GetSize(x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    ExpectBox(InchBounds(a), BOX_2D{0, 0, 1, 1});
    ExpectBox(InchBounds(b), BOX_2D{3, 1, 5, 3});
    ExpectBox(InchBounds(c), BOX_2D{7, 2, 8, 5});
    EXPECT_EQ(a->bakes, 0);
}

}  // namespace
