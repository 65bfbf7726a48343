/*
 * These tests follow a matrix from the call that applies it to an object's nodes, its bounds and
 * its parent's bounds. A node has a stored position and a shown one: committing keeps the matrix
 * in the object's transform and recomputes the shown positions, while baking writes it into the
 * stored ones and resets the transform. Points are row vectors, so a move sits in m[2][0] and
 * m[2][1]. Translate, SetPivot and the mirror calls take inches, at 96 units each, whereas
 * matrices and bounds are in units. The change counter is global, so a test zeroes it just before
 * the step it measures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/object/object_counters.h"
#include "model/object/object_matrix.h"
#include "model/render/gradient.h"
#include "object_test_support.h"

using object_test::ExpectBox;
using object_test::NewRectShape;

namespace {

// For a rectangle from AddRectangle this is the corner (x0, y0), which the tests rely on when they
// check stored values. The at() calls throw if the object has no path or node.
PATH_NODE& FirstNode(CQZ_MivoObject& object) {
    return *object.outline.paths.at(0)->nodes.at(0);
}

// With row vectors this takes (x, y) to (-y, x), for example (1, 0) to (0, 1).
MATRIX_3X3 QuarterTurn() {
    return MATRIX_3X3{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
}

}  // namespace

// The box 100..200 goes to 200..400. Scaling about its own centre would give 50..250 instead.
TEST(ObjectTransform, ScaleIsAboutTheInternalOrigin) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(100, 100, 200, 200));
    shape->Scale(2, 2, TRANSFORM_COMMIT);
    ExpectBox(shape->bounds, 200, 200, 400, 400);
    EXPECT_EQ(FirstNode(*shape).storedX, 100.0);  // the stored outline never moves
    EXPECT_EQ(shape->transform.Get().m[0][0], 2.0);
}

TEST(ObjectTransform, ScaleSignsAndZero) {
    struct Case {
        const char* name;
        double sx, sy;
        BOX_2D expected;
    } cases[] = {
        {"mirror x", -1, 1, {-200, 100, -100, 200}},
        {"mirror y", 1, -1, {100, -200, 200, -100}},
        {"both", -0.5, -0.5, {-100, -100, -50, -50}},
        {"flatten to a line", 0, 1, {0, 100, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(100, 100, 200, 200));
        shape->Scale(c.sx, c.sy, TRANSFORM_COMMIT);
        ExpectBox(shape->bounds, c.expected.x0, c.expected.y0, c.expected.x1, c.expected.y1);
    }
}

// The pivot of one inch is the point (96, 96). The first node lies 96 above it and ends up 96 to
// its left, at (0, 96); the second lies 96 to the right and ends up 96 above, at (96, 0). That is
// the opposite sense to QuarterTurn.
TEST(ObjectTransform, RotateTurnsAboutThePivot) {
    std::unique_ptr<CQZ_MivoObject> shape(new CQZ_MivoObjectShape);
    shape->outline.MoveTo(96, 0, END_PATH_NONE);
    shape->outline.LineTo(192, 96);
    shape->outline.EndCurrentPath(END_PATH_NONE);
    shape->SetPivot(1, 1);
    shape->Rotate(90, 90, TRANSFORM_COMMIT);
    const std::vector<PATH_NODE*>& nodes = shape->outline.paths[0]->nodes;
    EXPECT_NEAR(nodes[0]->x, 0, 1e-9);
    EXPECT_NEAR(nodes[0]->y, 96, 1e-9);
    EXPECT_NEAR(nodes[1]->x, 96, 1e-9);
    EXPECT_NEAR(nodes[1]->y, 0, 1e-9);

    SetChangeCounter(0);
    shape->Rotate(0, 0, TRANSFORM_NONE);
    EXPECT_EQ(GetChangeCounter(), 0u);
}

TEST(ObjectTransform, MirrorAboutAnAxisAndInPlace) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(96, 96, 144, 192));  // 1..1.5 in
    // The axis at 2 inches takes the edges 1 and 1.5 to 4 - 1 = 3 and 4 - 1.5 = 2.5.
    shape->MirrorHorizontal(true, 2.0);
    EXPECT_NEAR(shape->GetLeft(), 2.5, 1e-12);
    EXPECT_NEAR(shape->GetLeft() + shape->GetWidth(), 3.0, 1e-12);
    EXPECT_LT(shape->transform.Get().m[0][0], 0.0);

    std::unique_ptr<CQZ_MivoObject> other(NewRectShape(96, 96, 144, 192));
    // With false the object is mirrored about its own middle. Its box does not change, so the sign
    // in the matrix and the first node's place are what prove the mirroring.
    other->MirrorVertical(false, 0.0);
    ExpectBox(other->bounds, 96, 96, 144, 192, 1e-9);
    EXPECT_LT(other->transform.Get().m[1][1], 0.0);
    // The mirrored outline: the node stored at the top now shows at the bottom.
    EXPECT_NEAR(FirstNode(*other).y, 192, 1e-9);
}

TEST(ObjectTransform, TranslateByNothingSendsNoNotice) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shape = NewRectShape(0, 0, 10, 10);
    group.AddChild(shape);
    // Changed behind the object's back: a zero move still recomputes.
    FirstNode(*shape).storedX = -10;
    SetChangeCounter(0);
    shape->Translate(0, 0, TRANSFORM_NONE);
    EXPECT_EQ(GetChangeCounter(), 0u);
    ExpectBox(shape->bounds, -10, 0, 10, 10);
    ExpectBox(group.bounds, -10, 0, 10, 10);

    // In units this is a move by 96 and 48, so -10..10 becomes 86..106 and 0..10 becomes 48..58.
    // The stored -10 set above still counts, as the shown outline is computed from the stored one.
    shape->Translate(1, 0.5, TRANSFORM_COMMIT);
    EXPECT_GT(GetChangeCounter(), 0u);
    ExpectBox(shape->bounds, 86, 48, 106, 58);
    ExpectBox(group.bounds, 86, 48, 106, 58);
}

// Without the commit flag the matrix reaches the shown nodes and the bounds but not the object's
// transform, so the next recompute drops it.
TEST(ObjectTransform, UncommittedPreviewDisappears) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(0, 0, 10, 10));
    shape->ApplyTransform(TranslationMatrix(50, 0), TRANSFORM_NONE);
    ExpectBox(shape->bounds, 50, 0, 60, 10);
    EXPECT_TRUE(IsIdentityMatrix(shape->transform));
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ExpectBox(shape->bounds, 0, 0, 10, 10);
}

// With TRANSFORM_NO_PARENT_UPDATE the group's box is stale until UpdateLayout runs on the child;
// whoever passes the flag has to arrange for that.
TEST(ObjectTransform, NoParentUpdateLeavesTheParentAlone) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shape = NewRectShape(0, 0, 10, 10);
    group.AddChild(shape);
    shape->ApplyTransform(TranslationMatrix(50, 0), TRANSFORM_COMMIT | TRANSFORM_NO_PARENT_UPDATE);
    ExpectBox(group.bounds, 0, 0, 10, 10);
    shape->UpdateLayout();
    ExpectBox(group.bounds, 50, 0, 60, 10);
}

TEST(ObjectTransform, BakingKeepsTheLookAndResetsTheTransform) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(0, 0, 10, 10));
    // Unlike ApplyTransform, Transform stores the matrix in the object even with TRANSFORM_NONE.
    shape->Transform(TranslationMatrix(5, 5), TRANSFORM_NONE);
    ExpectBox(shape->bounds, 5, 5, 15, 15);
    EXPECT_EQ(shape->transform.Get().m[2][0], 5.0);
    shape->ApplyIdentityTransform(TRANSFORM_BAKE);
    EXPECT_TRUE(IsIdentityMatrix(shape->transform));
    EXPECT_EQ(FirstNode(*shape).storedX, 5.0);
    ExpectBox(shape->bounds, 5, 5, 15, 15);

    shape->ApplyTransform(ScalingMatrix(2, 2), TRANSFORM_COMMIT);
    // The bake must reset this matrix without letting it into the outline: the stored 5 becomes 5
    // x 2 = 10, whereas a quarter turn on top would have made it -10.
    shape->workMatrices[1] = QuarterTurn();
    EXPECT_EQ(shape->BakeTransform(MATRIX_3X3::Identity(), BAKE_OWN_OUTLINE), 0);
    EXPECT_TRUE(IsIdentityMatrix(shape->transform));
    EXPECT_TRUE(IsIdentityMatrix(shape->workMatrices[1]));
    EXPECT_EQ(FirstNode(*shape).storedX, 10.0);
}

TEST(ObjectTransform, SaveAndRestoreAroundAnInteractiveEdit) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shape = NewRectShape(0, 0, 10, 10);
    group.AddChild(shape);
    shape->strokeWidth = 2.0;
    // Saved on the group but restored on the child below, so saving has to reach the children. The
    // state covers the stroke width as well as the transform.
    group.SaveTransformState();
    shape->Translate(1, 0, TRANSFORM_COMMIT);
    shape->strokeWidth = 5.0;
    ExpectBox(shape->bounds, 96, 0, 106, 10);

    shape->RestoreTransformState();
    EXPECT_TRUE(IsIdentityMatrix(shape->transform));
    EXPECT_EQ(shape->strokeWidth, 2.0);
    ExpectBox(shape->bounds, 0, 0, 10, 10);
    ExpectBox(group.bounds, 0, 0, 10, 10);
}

// The third column gives the weight each point is divided by. At x = 10 it is 2, so (10, 10) goes
// to (5, 5), while (0, 10) has weight 1 and stays; the box therefore becomes 5 wide and remains 10
// high. The stored nodes and the transform are not touched.
TEST(ObjectTransform, TransformPathsIsProjective) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shape = NewRectShape(0, 0, 10, 10);
    group.AddChild(shape);
    // w = 1 + x / 10: the right side is halved.
    const MATRIX_3X3 perspective{{{1, 0, 0.1}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_TRUE(shape->TransformPaths(perspective, TRANSFORM_NONE));
    ExpectBox(shape->bounds, 0, 0, 5, 10);
    ExpectBox(group.bounds, 0, 0, 5, 10);
    EXPECT_EQ(FirstNode(*shape).storedX, 0.0);
    EXPECT_TRUE(IsIdentityMatrix(shape->transform));
}

// A refusal must leave the whole object as it was, even though some nodes would map well: in the
// first case those at x = 10 have weight 1. The second case overflows because 10 x 1e308 is beyond
// the range of a double. In the third even x = 0 fails, as NaN times 0 is NaN.
TEST(ObjectTransform, TransformPathsRefusesAZeroWeight) {
    struct Case {
        const char* name;
        MATRIX_3X3 matrix;
    } cases[] = {
        // w = x / 10: zero at the nodes on x = 0.
        {"zero weight", {{{1, 0, 0.1}, {0, 1, 0}, {0, 0, 0}}}},
        {"overflow", {{{1e308, 0, 0}, {0, 1, 0}, {0, 0, 1e-10}}}},
        {"not a number",
         {{{std::numeric_limits<double>::quiet_NaN(), 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(0, 0, 10, 10));
        SetChangeCounter(0);
        EXPECT_FALSE(shape->TransformPaths(c.matrix, TRANSFORM_SAVE_NODES));
        EXPECT_EQ(GetChangeCounter(), 0u);
        ExpectBox(shape->bounds, 0, 0, 10, 10);
        for (const PATH_NODE* node : shape->outline.paths[0]->nodes) {
            EXPECT_TRUE(std::isfinite(node->x) && std::isfinite(node->storedX));
        }
    }
}

TEST(ObjectTransform, GroupTransformsReachTheLeaves) {
    CQZ_MivoObjectRoot root;
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* leaf = NewRectShape(0, 0, 10, 10);
    root.AddChild(group);
    group->AddChild(leaf);
    // Written straight to the field, so the leaf's shown outline does not know of the move yet;
    // FlattenGroupTransform brings it in further down.
    group->transform = TranslationMatrix(100, 0);

    MATRIX_3X3 toPage;
    leaf->GetAncestorTransform(toPage);
    EXPECT_EQ(toPage.m[2][0], 100.0);
    leaf->transform = ScalingMatrix(2, 2);
    // The page transform maps x to 2x + 100. The chain built below multiplies the other way round
    // and maps x to 2(x + 100) = 2x + 200, so the two must not be swapped.
    leaf->GetPageTransform(toPage);
    EXPECT_EQ(toPage.m[0][0], 2.0);
    EXPECT_EQ(toPage.m[2][0], 100.0);  // scaled first, then moved
    MATRIX_3X3 chain = MATRIX_3X3::Identity();
    AppendTransformChain(leaf, chain);
    EXPECT_EQ(chain.m[2][0], 200.0);  // moved first, then scaled

    // The top object is the one directly below the root, not the root itself, and that object has
    // no top ancestor of its own.
    EXPECT_EQ(CQZ_MivoObject::FindTopObject(leaf), group);
    EXPECT_EQ(leaf->GetTopAncestor(), group);
    EXPECT_EQ(group->GetTopAncestor(), nullptr);

    EXPECT_EQ(leaf->FlattenGroupTransform(), OBJECT_TYPE_SHAPE);  // not a group: nothing
    // Flattening moves the group's matrix into the leaf, whose edge at 10 then shows at 10 x 2 +
    // 100 = 120.
    EXPECT_EQ(group->FlattenGroupTransform(), 0);
    EXPECT_TRUE(IsIdentityMatrix(group->transform));
    EXPECT_EQ(leaf->transform.Get().m[0][0], 2.0);
    EXPECT_EQ(leaf->transform.Get().m[2][0], 100.0);
    ExpectBox(leaf->bounds, 100, 0, 120, 20);
}

TEST(ObjectTransform, RefreshBoundsFromChildrenSkipsEmptyChildren) {
    CQZ_MivoObjectGroup group;
    group.AddChild(new CQZ_MivoObjectShape);
    group.AddChild(new CQZ_MivoObjectShape);
    group.bounds = BOX_2D{1, 2, 3, 4};
    group.outlineBounds = BOX_2D{1, 2, 3, 4};
    // With no child that has an extent, the old boxes must be replaced by empty ones rather than
    // kept.
    group.RefreshBoundsFromChildren();
    ExpectBox(group.bounds, 0, 0, 0, 0);
    ExpectBox(group.outlineBounds, 0, 0, 0, 0);
}

TEST(ObjectTransform, OffsetStoredOutlineFlips) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* shape = NewRectShape(10, 10, 20, 30);
    group.AddChild(shape);
    // The offset is subtracted first and y is then flipped within the height of 100: x 10..20
    // becomes 0..10 and y 10..30 becomes 70..90.
    group.OffsetStoredOutline(10, 0, 100, true);
    ExpectBox(shape->bounds, 0, 70, 10, 90);
    EXPECT_EQ(FirstNode(*shape).storedY, 90.0);
}

TEST(ObjectTransform, PointListsTakeTheTransform) {
    CQZ_MivoObjectShape shape;
    shape.transform = TranslationMatrix(5, -5);
    BEZIER_PATH path;
    path.MoveTo(1, 2);
    const std::uint64_t revision = path.Revision();
    std::vector<BEZIER_PATH*> paths{&path, nullptr};
    // Both the shown and the stored positions are moved, and a null entry in the list is passed
    // over.
    shape.TransformPointLists(paths);
    EXPECT_EQ(path.nodes[0]->x, 6.0);
    EXPECT_EQ(path.nodes[0]->storedY, -3.0);
    EXPECT_NE(path.Revision(), revision);  // the moved path is marked
}

// The fill gradient follows the object: shown and committed moves, baking,
// and the save/restore pair of an interactive edit.
TEST(ObjectTransform, TheGradientFollowsMovesBakingAndRestore) {
    std::unique_ptr<CQZ_MivoObject> shape(NewRectShape(0, 0, 10, 10));
    shape->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    shape->Rare().gradient->SetEndPoints(0, 0, 10, 0);  // inches
    // This reference is used after the restore below, so saving and restoring have to keep the
    // same gradient object.
    CQZ_MivoGradient& gradient = *shape->Rare().gradient;

    shape->SaveTransformState();
    shape->Translate(1, 0, TRANSFORM_COMMIT);  // one inch: 96 units
    EXPECT_EQ(gradient.geometry.drawn.start.x, 96.0);
    EXPECT_EQ(gradient.geometry.applied.end.x, 1056.0);

    shape->RestoreTransformState();
    EXPECT_EQ(gradient.geometry.drawn.start.x, 0.0);
    EXPECT_EQ(gradient.geometry.drawn.end.x, 960.0);

    // Baking puts the one inch move into the gradient's base points, 96 units, and resets the
    // gradient's own matrix; otherwise the move would count twice.
    shape->Translate(0, 1, TRANSFORM_COMMIT);
    shape->Transform(MATRIX_3X3::Identity(), TRANSFORM_BAKE);
    EXPECT_TRUE(IsIdentityMatrix(gradient.transform));
    EXPECT_EQ(gradient.geometry.base.start.y, 96.0);
}
