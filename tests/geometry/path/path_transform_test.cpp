/*
 * Checks how moves and matrices change a path's shown and stored positions and its two boxes, one
 * around all nodes with their handles and one around the curve itself. Most cases start from the
 * same mixed path, whose handles reach beyond its curve, so the two boxes cannot be confused.
 */
#include <gtest/gtest.h>

#include "geometry/path/path_test_support.h"

namespace {

BEZIER_PATH* Mixed() {
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(10, 0);
    path->CurveTo(10, 20, 20, 20, 20, 0);
    path->LineTo(30, 5);
    return path;
}

TEST(PathTransform, RecomputeBoundsSeparatesHandlesFromCurve) {
    PathPtr path(Mixed());
    // Wrong boxes are set first, so the values below can only come from the recomputation.
    path->bounds = path->curveBounds = BOX_2D{-9, -9, -9, -9};
    path->RecomputeBounds();
    EXPECT_EQ(path->bounds.y1, 20);  // handles
    // At the middle of the cubic each handle weighs 3/8, so the top is 2 * 3/8 * 20 = 15, below
    // the handles at 20.
    EXPECT_DOUBLE_EQ(path->curveBounds.y1, 15);
    EXPECT_EQ(path->curveBounds.x1, 30);
    BOX_2D box;
    path->GetCurveBounds(box);
    EXPECT_DOUBLE_EQ(box.y1, 15);

    BEZIER_PATH empty;
    empty.bounds = BOX_2D{1, 1, 1, 1};
    empty.RecomputeBounds();
    EXPECT_EQ(empty.bounds.x1, 0);
    EXPECT_EQ(empty.curveBounds.x0, 0);
    // The box still holds 15 from above, so the 0 shows that it was overwritten.
    empty.GetStoredCurveBounds(box);
    EXPECT_EQ(box.y1, 0);
}

TEST(PathTransform, TranslateAndShiftAndFlip) {
    PathPtr path(Mixed());
    path->Translate(5, -5);
    EXPECT_EQ(path->nodes[1]->x, 15);
    EXPECT_EQ(path->nodes[1]->storedY, -5);
    EXPECT_EQ(path->bounds.x0, 5);
    EXPECT_DOUBLE_EQ(path->curveBounds.y1, 10);

    PathPtr flip = PolylinePath({{0, 30}, {10, 40}});
    // The flip maps y to 100 - y: 30 becomes 70 and 40 becomes 60, so the second point now gives
    // the lower edge of the box.
    flip->ShiftAndFlip(0, 0, 100, true);
    EXPECT_EQ(flip->nodes[0]->storedY, 70);
    EXPECT_EQ(flip->nodes[0]->y, 70);
    EXPECT_EQ(flip->bounds.y0, 60);
    EXPECT_EQ(flip->curveBounds.y1, 70);
    // The shift is subtracted: 10,60 less 10,60 lands on 0,0.
    flip->ShiftAndFlip(10, 60, 0, false);
    EXPECT_EQ(flip->nodes[1]->x, 0);
    EXPECT_EQ(flip->nodes[1]->y, 0);
}

TEST(PathTransform, ApplyMatrixKeepsStoredAndCleansNearZero) {
    PathPtr path(Mixed());
    path->ApplyMatrix(MATRIX_3X3::Identity());
    for (const PATH_NODE* n : path->nodes) {
        EXPECT_EQ(n->x, n->storedX);
        EXPECT_EQ(n->y, n->storedY);
    }

    PathPtr square = PolylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    MATRIX_3X3 rotate = MATRIX_3X3::Identity();
    rotate.Rotate(90);
    square->ApplyMatrix(rotate);
    EXPECT_EQ(square->nodes[1]->x, 0.0);  // cos 90 * 10 would be 6e-16
    EXPECT_EQ(square->nodes[1]->y, -10);
    EXPECT_EQ(square->nodes[1]->storedX, 10);  // the object-space outline stays
    EXPECT_EQ(square->bounds.x1, 10);
    EXPECT_EQ(square->bounds.y0, -10);

    PathPtr baked(Mixed());
    MATRIX_3X3 move = MATRIX_3X3::Identity();
    move.Scale(2, 2);
    // The scale acts first: 10 * 2 + 1 = 21, where the other order would give 22. The curve's top
    // becomes 15 * 2 + 1 = 31 and the handles' 41.
    move.Translate(1, 1);
    baked->BakeMatrix(move);
    EXPECT_EQ(baked->nodes[1]->x, 21);
    EXPECT_EQ(baked->nodes[1]->storedX, 21);
    EXPECT_DOUBLE_EQ(baked->curveBounds.y1, 31);
    EXPECT_EQ(baked->bounds.y1, 41);

    BEZIER_PATH empty;
    // Without nodes the old box is dropped, not transformed.
    empty.bounds = BOX_2D{1, 2, 3, 4};
    empty.BakeMatrix(move);
    EXPECT_EQ(empty.bounds.y1, 0);
}

TEST(PathTransform, ProjectiveMapsStoredPositions) {
    PathPtr path(Mixed());
    MATRIX_3X3 first = MATRIX_3X3::Identity();
    first.m[0][2] = 0.01;
    MATRIX_3X3 second = MATRIX_3X3::Identity();
    second.m[1][2] = 0.02;
    second.m[2][0] = 3;
    path->ApplyProjectiveMatrix(first);
    // Starts from the stored positions again, not from the first call's result, where 30,5 had
    // already become 30 / 1.3 in x. That is why it must equal the direct path.
    path->ApplyProjectiveMatrix(second);
    PathPtr direct(Mixed());
    direct->ApplyProjectiveMatrix(second);
    EXPECT_EQ(path->bounds.x1, direct->bounds.x1);
    EXPECT_EQ(path->curveBounds.y1, direct->curveBounds.y1);
    // (30, 5) under the second: w = 1.1, x = 33 / 1.1.
    EXPECT_DOUBLE_EQ(path->nodes.back()->x, 33 / 1.1);
    EXPECT_EQ(path->nodes.back()->storedX, 30);
}

}  // namespace
