/*
 * Builds and copies a four-cornered box whose corner links point straight at nodes of its own
 * outline. SetBoxSize sets the links as it creates the nodes; after the outline has been replaced
 * or copied they have to be found again by position, which RelinkCorners and Clone do. The node
 * order top left, top right, bottom right, bottom left is therefore fixed across these methods.
 */
#include "model/group/hilite_box.h"

#include "model/object/clone_flags.h"
#include "model/object/object_matrix.h"

namespace {

bool IsBlackout(int32_t style) {
    return style == 2 || style == 3;
}

}  // namespace

CQZ_MivoObjectHiliteBox::CQZ_MivoObjectHiliteBox() {
    type = OBJECT_TYPE_HILITE_BOX;
    EditGlyphFields().emScale = HILITE_BOX_EM_SCALE;
}

CQZ_MivoObject* CQZ_MivoObjectHiliteBox::CreateInstance() {
    return new CQZ_MivoObjectHiliteBox;
}

double CQZ_MivoObjectHiliteBox::UpdateEmScale() {
    // The scale is a constant, 96 / 1024 = 0.09375, so an update puts it back instead of computing
    // it.
    EditGlyphFields().emScale = HILITE_BOX_EM_SCALE;
    return GlyphFields().emScale;
}

void CQZ_MivoObjectHiliteBox::CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination) {
    destination = MatrixProduct(source, workMatrices[2]);
}

bool CQZ_MivoObjectHiliteBox::SetBoxSize(double width, double height) {
    Reset();
    topLeft = new PATH_NODE(0.0, 0.0, NODE_ANCHOR);
    topRight = new PATH_NODE(width, 0.0, NODE_ANCHOR);
    bottomRight = new PATH_NODE(width, height, NODE_ANCHOR);
    bottomLeft = new PATH_NODE(0.0, height, NODE_ANCHOR);
    // The path starts with topLeft, so the corners are nodes 0 to 3 in the order
    // RelinkCornersWithStyle reads. A 10 by 20 box gives (0, 0), (10, 0), (10, 20), (0, 20).
    outline.BeginPathWithNode(topLeft, END_PATH_DETECT_CLOSED);
    outline.AddNode(topRight);
    outline.AddNode(bottomRight);
    outline.AddNode(bottomLeft);
    outline.EndCurrentPath(END_PATH_CLOSE);
    return true;
}

void CQZ_MivoObjectHiliteBox::RelinkCorners() {
    RelinkCornersWithStyle(style);
}

void CQZ_MivoObjectHiliteBox::RelinkCornersWithStyle(int32_t styleOfSource) {
    for (BEZIER_PATH* path : GetPathList(PATH_LIST_STYLE)->paths) {
        if (IsBlackout(styleOfSource) && path->role == PATH_ROLE_HOLE) continue;
        if (path->nodes.size() < 4) continue;
        // There is no break, so a later match replaces an earlier one: with paths of 4, 3 and 5
        // nodes, the corners come from the third.
        topLeft = path->nodes[0];
        topRight = path->nodes[1];
        bottomRight = path->nodes[2];
        bottomLeft = path->nodes[3];
    }
}

CQZ_MivoObjectHiliteBox* CQZ_MivoObjectHiliteBox::Clone(CLONE_FLAGS flags,
                                                        COPY_FLAGS /*propertyFlags*/) {
    auto* copy = new CQZ_MivoObjectHiliteBox;
    if ((flags & CLONE_KEEP_ID) != 0) copy->id = id;
    if ((flags & CLONE_OUTLINE) != 0) copy->outline.CopyFrom(&outline, CLONE_NONE);
    // The style is passed in because the copy has not been given this box's style. Copying the
    // corner pointers instead would tie the copy to nodes of this outline.
    copy->RelinkCornersWithStyle(style);
    copy->bounds = bounds;
    copy->outlineBounds = outlineBounds;
    if ((flags & CLONE_OUTLINE) != 0) copy->SetTransform(transform, TRANSFORM_COMMIT);
    return copy;
}
