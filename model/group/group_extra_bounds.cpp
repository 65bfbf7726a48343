// A group's extra bounds: what its children hold, gathered through the
// transforms from the group down.
#include <algorithm>

#include "model/group/group.h"
#include "model/object/object_matrix.h"

namespace {

constexpr double kFar = 99999999.0;

void StartExtraBounds(CQZ_MivoObject& group) {
    double* extraBounds = group.EditRare().extraBounds;
    extraBounds[0] = kFar;
    extraBounds[1] = -kFar;
    extraBounds[2] = kFar;
    extraBounds[3] = -kFar;
}

// Each child updates through the matrix, then its extremes widen the group's.
void GatherFromChildren(CQZ_MivoObject& group, const MATRIX_3X3& matrix) {
    for (CQZ_MivoObject* child : group.children) {
        child->UpdateExtraBounds(matrix);
        double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
        child->GetExtraBounds(minX, maxX, minY, maxY);
        double* extraBounds = group.EditRare().extraBounds;
        extraBounds[0] = std::min(extraBounds[0], minX);
        extraBounds[1] = std::max(extraBounds[1], maxX);
        extraBounds[2] = std::min(extraBounds[2], minY);
        extraBounds[3] = std::max(extraBounds[3], maxY);
    }
}

}  // namespace

void CQZ_MivoObjectGroup::UpdateExtraBounds(const MATRIX_3X3& matrix) {
    StartExtraBounds(*this);
    GatherFromChildren(*this, MatrixProduct(transform, matrix));
}

void CQZ_MivoObjectGroup::UpdateExtraBoundsForOffset(double dx, double dy) {
    // The children are updated; the group's own rectangle is left as it was.
    const MATRIX_3X3 moved = MatrixProduct(extraMatrix, TranslationMatrix(dx, dy));
    for (CQZ_MivoObject* child : children) child->UpdateExtraBounds(moved);
}

void CQZ_MivoObjectGroup::UpdateExtraBoundsForSize(double sx, double sy) {
    StartExtraBounds(*this);
    MATRIX_3X3 ancestors;
    GetAncestorTransform(ancestors);
    extraMatrix = MatrixProduct(MatrixProduct(transform, ancestors), ScalingMatrix(sx, sy));
    GatherFromChildren(*this, extraMatrix);
}
