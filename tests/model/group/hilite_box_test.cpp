/*
 * Checks a box whose four corner pointers refer to nodes of its own outline. SetBoxSize builds the
 * outline and links the corners, transforms move the nodes and so the corners with them, and Clone
 * and RelinkCorners have to set the links again because the nodes they should name are different
 * ones. The last test covers the em scale, the matrix copy and the creation of a new instance.
 */
#include "model/group/hilite_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/object/clone_flags.h"
#include "model/object/object_matrix.h"

namespace {

void ExpectNode(const PATH_NODE* node, double x, double y) {
    // A failed ASSERT leaves just this helper, in time to keep a null corner from being read
    // below.
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->x, x, 1e-9);
    EXPECT_NEAR(node->y, y, 1e-9);
}

TEST(HiliteBoxTest, SetBoxSizeMakesAClosedCellWithItsCorners) {
    CQZ_MivoObjectHiliteBox box;
    EXPECT_EQ(box.type, OBJECT_TYPE_HILITE_BOX);
    // An old path and an old scale are put in first, to show that SetBoxSize discards both: one
    // path and an identity matrix remain.
    box.outline.AddRectangle(BOX_2D{50, 50, 60, 60});
    box.transform = ScalingMatrix(3, 3);
    EXPECT_TRUE(box.SetBoxSize(10, 20));

    ASSERT_EQ(box.outline.paths.size(), 1u);
    const BEZIER_PATH& path = *box.outline.paths[0];
    EXPECT_TRUE(path.closed);
    // The corners run top left, top right, bottom right, bottom left, and a fifth node repeats the
    // first to close the cell.
    const double expected[5][2] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}, {0, 0}};
    ASSERT_EQ(path.nodes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectNode(path.nodes[i], expected[i][0], expected[i][1]);
        EXPECT_EQ(path.nodes[i]->storedX, path.nodes[i]->x);
        EXPECT_EQ(path.nodes[i]->storedY, path.nodes[i]->y);
    }
    // The corners are links into the path, not copies, so replacing the path makes them stale
    // until they are linked again.
    EXPECT_EQ(box.topLeft, path.nodes[0]);
    EXPECT_EQ(box.topRight, path.nodes[1]);
    EXPECT_EQ(box.bottomRight, path.nodes[2]);
    EXPECT_EQ(box.bottomLeft, path.nodes[3]);
    EXPECT_EQ(box.bounds.x0, 0);
    EXPECT_EQ(box.bounds.y0, 0);
    EXPECT_EQ(box.bounds.x1, 10);
    EXPECT_EQ(box.bounds.y1, 20);
    EXPECT_TRUE(IsIdentityMatrix(box.transform));  // the old transform went with the reset
}

TEST(HiliteBoxTest, CornersFollowTheTransform) {
    CQZ_MivoObjectHiliteBox box;
    box.SetBoxSize(10, 20);
    // A quarter turn: x' = -y, y' = x.
    const MATRIX_3X3 quarter{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    // Points multiply from the left as rows, so x' = x * m[0][0] + y * m[1][0] + m[2][0]. The
    // corner (10, 20) therefore goes to (-20, 10).
    box.SetTransform(quarter, TRANSFORM_COMMIT);
    ExpectNode(box.topLeft, 0, 0);
    ExpectNode(box.bottomLeft, -20, 0);
    ExpectNode(box.topRight, 0, 10);
    ExpectNode(box.bottomRight, -20, 10);
}

TEST(HiliteBoxTest, CloneCopiesOutlineAndTransformOnlyWhenAsked) {
    CQZ_MivoObjectHiliteBox box;
    box.SetBoxSize(10, 20);
    box.SetTransform(TranslationMatrix(5, 7), TRANSFORM_COMMIT);

    // Without the outline flag the clone has no path, so its corners must be null. The bounds
    // still come across, 0 + 5 and 20 + 7, but the matrix does not, and the id is a new one.
    std::unique_ptr<CQZ_MivoObjectHiliteBox> bare(box.Clone(CLONE_BARE, COPY_NONE));
    EXPECT_TRUE(bare->outline.paths.empty());
    EXPECT_EQ(bare->topLeft, nullptr);
    EXPECT_EQ(bare->bottomRight, nullptr);
    EXPECT_EQ(bare->bounds.x0, 5);
    EXPECT_EQ(bare->bounds.y1, 27);
    EXPECT_TRUE(IsIdentityMatrix(bare->transform));
    EXPECT_NE(bare->id, box.id);

    std::unique_ptr<CQZ_MivoObjectHiliteBox> full(
        box.Clone(CLONE_OUTLINE | CLONE_KEEP_ID, COPY_NONE));
    EXPECT_EQ(full->id, box.id);
    ASSERT_EQ(full->outline.paths.size(), 1u);
    // The links must name the clone's own nodes; pointing at the source's would leave them
    // dangling once the source is gone.
    EXPECT_EQ(full->topLeft, full->outline.paths[0]->nodes[0]);
    EXPECT_EQ(full->bottomLeft, full->outline.paths[0]->nodes[3]);
    // The nodes already include the shift, (10 + 5, 20 + 7), and the matrix that records it is
    // copied beside them.
    ExpectNode(full->bottomRight, 15, 27);
    EXPECT_EQ(full->transform.Get().m[2][0], 5);
    EXPECT_EQ(full->transform.Get().m[2][1], 7);
}

TEST(HiliteBoxTest, RelinkCornersTakesTheLastPathOfFourNodes) {
    CQZ_MivoObjectHiliteBox box;
    box.SetBoxSize(10, 20);
    PATH_NODE* const oldTopLeft = box.topLeft;

    // Three nodes are not a cell: the links stay.
    BEZIER_PATH* triangle = new BEZIER_PATH;
    triangle->MoveTo(0, 0);
    triangle->LineTo(5, 0);
    triangle->LineTo(5, 5);
    box.outline.AddPath(triangle);
    box.RelinkCorners();
    EXPECT_EQ(box.topLeft, oldTopLeft);

    box.outline.AddRectangle(BOX_2D{100, 100, 130, 140});
    box.RelinkCorners();
    const BEZIER_PATH& last = *box.outline.paths.back();
    EXPECT_EQ(box.topLeft, last.nodes[0]);
    EXPECT_EQ(box.topRight, last.nodes[1]);
    EXPECT_EQ(box.bottomRight, last.nodes[2]);
    EXPECT_EQ(box.bottomLeft, last.nodes[3]);

    // A blackout box skips holes.
    box.style = 2;
    box.outline.paths.back()->role = PATH_ROLE_HOLE;
    // The search goes back from the end: the last path is now a hole, the triangle before it has
    // too few nodes, so the first path is taken.
    box.RelinkCorners();
    EXPECT_EQ(box.topLeft, box.outline.paths[0]->nodes[0]);
}

TEST(HiliteBoxTest, EmScaleAndMatrixCopy) {
    CQZ_MivoObjectHiliteBox box;
    EXPECT_EQ(box.GlyphFields().emScale, 0.09375);
    // A wrong value is written on purpose: UpdateEmScale has to work the scale out again and store
    // it as well as return it.
    box.EditGlyphFields().emScale = 5;
    EXPECT_EQ(box.UpdateEmScale(), 0.09375);
    EXPECT_EQ(box.GlyphFields().emScale, 0.09375);

    box.workMatrices[2] = ScalingMatrix(2, 3);
    MATRIX_3X3 out;
    // The passed shift is applied first and the work matrix at index 2 after it, so (1, 1) is
    // scaled to (2, 3). In the other order the shift would stay (1, 1).
    box.CopyMatrix(TranslationMatrix(1, 1), out);
    EXPECT_EQ(out.m[0][0], 2);
    EXPECT_EQ(out.m[1][1], 3);
    EXPECT_EQ(out.m[2][0], 2);
    EXPECT_EQ(out.m[2][1], 3);

    std::unique_ptr<CQZ_MivoObject> made(box.CreateInstance());
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectHiliteBox*>(made.get()), nullptr);
}

}  // namespace
