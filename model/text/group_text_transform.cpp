// How a text follows transforms: its own matrix holds the frame, the glyphs
// are shown through it, and their gradients follow every shown change.
#include "model/object/object_matrix.h"
#include "model/object/transform_flags.h"
#include "model/render/gradient.h"
#include "model/text/group_text.h"

void CQZ_MivoObjectGroupText::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    if (!IsIdentityMatrix(matrix)) MarkModified();
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    ApplyMatrixToGlyphs(product, (flags & TRANSFORM_COMMIT) != 0);
    for (CQZ_MivoObject* child : children) {
        if (child->Rare().gradient)
            child->Rare().gradient->ApplyMatrix(matrix, GradientApplyFlags(flags));
    }
}

int CQZ_MivoObjectGroupText::BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) {
    if ((flags & BAKE_INTO_TEXT_FRAME) == 0) return CQZ_MivoObject::BakeTransform(matrix, flags);
    transform = MatrixProduct(transform, matrix);
    return 0;
}

void CQZ_MivoObjectGroupText::RestoreTransformState() {
    for (CQZ_MivoObject* child : children) {
        if (child->Rare().gradient) child->Rare().gradient->RestoreState();
    }
    RestoreSavedValues();
    // A shown but uncommitted change leaves the glyphs elsewhere: show them
    // through the restored frame again.
    SetTransform(Rare().savedTransform, TRANSFORM_COMMIT);
}

void CQZ_MivoObjectGroupText::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS /*flags*/) {
    if (!IsIdentityMatrix(matrix)) MarkModified();
    transform = MatrixProduct(transform, matrix);
    // As the base's Transform ends: what each glyph's gradient shows becomes
    // its resting geometry, so a later shown change starts from there.
    for (CQZ_MivoObject* child : children) {
        if (child->Rare().gradient) child->Rare().gradient->BakeTransform();
    }
}
