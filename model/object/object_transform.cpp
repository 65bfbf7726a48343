// Transforms: the object keeps one matrix, and the current node positions of
// its outline are the stored ones mapped by it (or by it and a pending
// change that is shown but not committed).
#include "model/render/gradient.h"
#include <cmath>

#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/object.h"
#include "model/object/object_matrix.h"

namespace {

// Points are row vectors here: x becomes x * m[0][0] + y * m[1][0] + m[2][0], so MatrixProduct(a,
// b) applies a first and then b. Translate(), Rotate() and Scale() build a matrix in internal
// units and pass it to ApplyTransform(), which shows the outline at the product with the object's
// own matrix and stores that product only on a commit. The bounds are then copied, and the parents
// follow unless a flag holds them back. Baking goes the other way: the shown nodes become the
// stored ones and the matrix returns to identity.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The projective form divides by each node's weight; a weight of 0 (or a
// result out of range) would put a node at infinity.
bool ProjectsToFinitePoints(const CQZ_MivoPathList& list, const MATRIX_3X3& matrix) {
    const double(&m)[3][3] = matrix.m;
    for (const BEZIER_PATH* path : list.paths) {
        for (const PATH_NODE* node : path->nodes) {
            const double x = node->storedX;
            const double y = node->storedY;
            // In an affine matrix the third column is 0, 0, 1 and the weight is 1. With m[0][2] =
            // -0.5, m[1][2] = 0 and m[2][2] = 1, a node at x = 2 has weight 0 and the whole matrix
            // is refused.
            const double w = m[0][2] * x + m[1][2] * y + m[2][2];
            if (w == 0.0 || !std::isfinite((m[0][0] * x + m[1][0] * y + m[2][0]) / w) ||
                !std::isfinite((m[0][1] * x + m[1][1] * y + m[2][1]) / w)) {
                return false;
            }
        }
    }
    return true;
}

// A negative size mirrors in place; about an axis the object is then moved
// to its reflection across the line at `axis` (inches).
void MirrorAcross(CQZ_MivoObject& object, bool leftToRight, bool aboutAxis, double axis) {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    object.GetPosition(left, top);
    object.GetSize(width, height);
    double& start = leftToRight ? left : top;
    const double extent = leftToRight ? width : height;
    if (aboutAxis) {
        // With left 1, width 2 and the axis at 5, the object spans 1 to 3 and the new left is 5 -
        // 3 + 5 = 7, so it then spans 7 to 9.
        start = axis - (extent + start) + axis;
    }
    // Scaling is about the coordinate origin and carries the object away, so the position read
    // above is set only after this call. The negative size gives a factor of -1.
    object.SetSize(leftToRight ? -width : width, leftToRight ? height : -height);
    object.SetPosition(left, top);
    object.MarkModified();
}

}  // namespace

void CQZ_MivoObject::MirrorHorizontal(bool aboutAxis, double axisX) {
    MirrorAcross(*this, true, aboutAxis, axisX);
}

void CQZ_MivoObject::MirrorVertical(bool aboutAxis, double axisY) {
    MirrorAcross(*this, false, aboutAxis, axisY);
}

void CQZ_MivoObject::ApplyIdentityToTop(TRANSFORM_FLAGS flags) {
    FindTopObject(this)->ApplyIdentityTransform(flags);
}

// The identity moves nothing, but the flags still act: with TRANSFORM_BAKE the object's present
// matrix goes into its stored nodes.
void CQZ_MivoObject::ApplyIdentityTransform(TRANSFORM_FLAGS flags) {
    Transform(MATRIX_3X3::Identity(), flags);
}

void CQZ_MivoObject::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    if (!IsIdentityMatrix(matrix)) {
        MarkModified();
    }
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    const bool outlinesToo = (flags & TRANSFORM_MATRIX_ONLY) == 0;
    // Without TRANSFORM_BAKE the product is stored whether or not TRANSFORM_COMMIT is given,
    // unlike in ShowTransformed().
    if ((flags & TRANSFORM_BAKE) == 0) {
        if (outlinesToo) {
            ShowOutlinesAt(product);
        }
        transform = product;
    } else {
        if (outlinesToo) {
            // The nodes must be mapped by the product before they are saved, and the matrix reset
            // only after that; otherwise the change would be lost or count twice.
            outline.ApplyMatrix(product);
            outline.SaveNodePositions();
        }
        if (Rare().styleObject) Rare().styleObject->outline.SaveNodePositions();
        transform = MATRIX_3X3::Identity();
        workMatrices.Reset();
        CopyBoundsFrom(*GetPathList(PATH_LIST_STYLE));
    }
    if (CQZ_MivoGradient* gradient = Rare().gradient.get()) gradient->BakeTransform();
}

// Replaces the matrix where ApplyTransform() multiplies onto it. Without TRANSFORM_COMMIT the
// outline is shown at the given matrix while the stored one stays, and TRANSFORM_MATRIX_ONLY
// leaves nodes and bounds as they are.
void CQZ_MivoObject::SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    if ((flags & TRANSFORM_COMMIT) != 0) {
        transform = matrix;
    }
    if ((flags & TRANSFORM_MATRIX_ONLY) != 0) {
        return;
    }
    outline.ApplyMatrix(matrix);
    if (Rare().styleObject) {
        Rare().styleObject->ApplyTransform(matrix, TRANSFORM_NONE);
    }
    if ((flags & TRANSFORM_NO_PARENT_UPDATE) != 0) {
        // The caller carries the bounds up once its edits are done.
        CopyBoundsFrom(*GetPathList(PATH_LIST_STYLE));
        return;
    }
    SetBoundsFrom(GetPathList(PATH_LIST_STYLE));
}

void CQZ_MivoObject::Translate(double dx, double dy, TRANSFORM_FLAGS flags) {
    if (dx != 0.0 || dy != 0.0) {
        MarkModified();
    }
    ApplyTransform(TranslationMatrix(dx * kUnits, dy * kUnits), flags);
}

void CQZ_MivoObject::Rotate(double degreesX, double degreesY, TRANSFORM_FLAGS flags) {
    if (degreesX != 0.0 || degreesY != 0.0) {
        MarkModified();
    }
    const double ax = degreesX * kRadiansPerDegree;
    const double ay = degreesY * kRadiansPerDegree;
    // The pivot is kept in inches and has to be brought to internal units like the matrix it goes
    // into.
    const double px = GlyphFields().pivot.x * kUnits;
    const double py = GlyphFields().pivot.y * kUnits;
    // With equal angles a rotation; with different ones each axis turns by
    // its own angle, a skew.
    const MATRIX_3X3 turn{
        {{std::cos(ax), -std::sin(ay), 0.0}, {std::sin(ax), std::cos(ay), 0.0}, {0.0, 0.0, 1.0}}};
    // Moves the pivot to the origin, turns, and moves it back. For 90 degrees on both axes about
    // (2, 0), the point (3, 0) becomes (1, 0), then (0, -1), then (2, -1): as y grows from top to
    // bottom, a positive angle turns counterclockwise.
    const MATRIX_3X3 aboutPivot =
        MatrixProduct(MatrixProduct(TranslationMatrix(-px, -py), turn), TranslationMatrix(px, py));
    ApplyTransform(aboutPivot, flags);
}

// Scales about the coordinate origin, so the object moves as well: a left edge at 1 scaled by 2
// lands at 2.
void CQZ_MivoObject::Scale(double sx, double sy, TRANSFORM_FLAGS flags) {
    if (sx != 1.0 || sy != 1.0) {
        MarkModified();
    }
    ApplyTransform(ScalingMatrix(sx, sy), flags);
}

void CQZ_MivoObject::ApplyIdentityPathTransform(TRANSFORM_FLAGS flags) {
    ApplyTransform(MATRIX_3X3::Identity(), flags);
}

bool CQZ_MivoObject::TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    CQZ_MivoPathList* effective = GetPathList(PATH_LIST_STYLE);
    // The check runs before anything is touched, so on false the object is unchanged.
    if (!ProjectsToFinitePoints(*effective, matrix)) {
        return false;
    }
    MarkModified();
    effective->ApplyProjectiveMatrix(matrix);
    // The matrix goes into the nodes and not into transform. Unless the positions are saved, the
    // next mapping from the stored nodes drops the change.
    if ((flags & TRANSFORM_SAVE_NODES) != 0) {
        effective->SaveNodePositions();
    }
    CopyBoundsFrom(*effective);
    UpdateParentLayout();
    return true;
}

void CQZ_MivoObject::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // Both boxes are copied now because ShowTransformed() overwrites them, and the comparison
    // below needs the old ones.
    const BOX_2D oldOutline = outlineBounds;
    const BOX_2D oldBounds = bounds;
    ShowTransformed(matrix, flags);
    if (Rare().rhinestoneObject) {
        Rare().rhinestoneObject->ApplyTransform(matrix, flags);
    }
    // An identity transform of each of many like children (as importers
    // apply one to everything they make) would otherwise measure all of
    // them again each time one touches the parent's edge.
    const bool unchanged = SameRect(oldOutline, outlineBounds) && SameRect(oldBounds, bounds) &&
                           ParentSawPresentBoxes();
    if ((flags & TRANSFORM_NO_PARENT_UPDATE) == 0) {
        if (!unchanged) UpdateParentLayout();
    } else {
        // The caller measures the parent again once all its edits are done.
        NoteBoundsLeftStale();
    }
    if (CQZ_MivoGradient* gradient = Rare().gradient.get())
        gradient->ApplyMatrix(matrix, GradientApplyFlags(flags));
}

void CQZ_MivoObject::TranslatePaths(double dx, double dy, TRANSFORM_FLAGS flags) {
    if (dx != 0.0 || dy != 0.0) {
        MarkModified();
    }
    TransformGeometry(TranslationMatrix(dx * kUnits, dy * kUnits), flags);
}

void CQZ_MivoObject::ScalePaths(double sx, double sy, TRANSFORM_FLAGS flags) {
    if (sx != 1.0 || sy != 1.0) {
        MarkModified();
    }
    TransformGeometry(ScalingMatrix(sx, sy), flags);
}

// Unlike ApplyTransform(), this leaves the gradient and the rhinestone object alone and updates
// the parents whatever the flags say. With TRANSFORM_MATRIX_ONLY it at most stores the product,
// and nodes, bounds and parents stay as they are.
void CQZ_MivoObject::TransformGeometry(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    if ((flags & TRANSFORM_MATRIX_ONLY) != 0) {
        if ((flags & TRANSFORM_COMMIT) != 0) transform = MatrixProduct(transform, matrix);
        return;
    }
    ShowTransformed(matrix, flags);
    UpdateParentLayout();
}

// Without a commit each call starts again from the stored matrix, so previews do not add up: a
// shift by 1 followed by a shift by 3 shows the object at 3, not at 4.
void CQZ_MivoObject::ShowTransformed(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    if (!IsIdentityMatrix(matrix)) {
        MarkModified();
    }
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    if ((flags & TRANSFORM_COMMIT) != 0) {
        transform = product;
    }
    ShowOutlinesAt(product);
}

void CQZ_MivoObject::ShowOutlinesAt(const MATRIX_3X3& matrix) {
    outline.ApplyMatrix(matrix);
    if (Rare().styleObject) {
        Rare().styleObject->outline.ApplyMatrix(matrix);
    }
    CopyBoundsFrom(*GetPathList(PATH_LIST_STYLE));
}

void CQZ_MivoObject::SaveTransformState() {
    EditRare().savedTransform = transform;
    EditRare().savedStrokeWidth = strokeWidth;
    for (CQZ_MivoObject* child : children) {
        child->SaveTransformState();
    }
    if (CQZ_MivoGradient* gradient = Rare().gradient.get()) gradient->SaveState();
    if (Rare().rhinestoneObject) {
        Rare().rhinestoneObject->SaveTransformState();
    }
}

// Relies on an earlier SaveTransformState() for the matrix and stroke width it puts back. The
// parents are left out of SetTransform(), and UpdateLayout() follows once the matrix is in place.
void CQZ_MivoObject::RestoreTransformState() {
    RestoreSavedValues();
    SetTransform(Rare().savedTransform, kCommitWithoutParents);
    UpdateLayout();
    if (CQZ_MivoGradient* gradient = Rare().gradient.get()) gradient->RestoreState();
    if (Rare().rhinestoneObject) {
        Rare().rhinestoneObject->RestoreTransformState();
    }
}

void CQZ_MivoObject::RestoreSavedValues() {
    strokeWidth = Rare().savedStrokeWidth;
    for (CQZ_MivoObject* child : children) {
        child->RestoreSavedValues();
    }
}

void CQZ_MivoObject::ApplyTransformToChildren() {
    if (children.empty()) {
        PushTransformToChildren();
        return;
    }
    for (CQZ_MivoObject* child : children) {
        // The child has to receive this matrix before it passes its own on, so that the whole
        // chain arrives at the leaves. This object's matrix is still read for the next child and
        // may be reset only after the loop.
        child->ApplyTransform(transform, TRANSFORM_MATRIX_ONLY);
        child->ApplyTransformToChildren();
    }
    transform = MATRIX_3X3::Identity();
}

void CQZ_MivoObject::TransformPointLists(std::vector<BEZIER_PATH*>& paths) {
    const double(&m)[3][3] = transform.Get().m;
    for (BEZIER_PATH* path : paths) {
        if (path == nullptr) continue;
        for (PATH_NODE* node : path->nodes) {
            // Both old coordinates are read first, since the new y needs the old x, which the next
            // assignment overwrites. Shown and stored positions end up equal, while transform
            // itself keeps its value.
            const double x = node->storedX;
            const double y = node->storedY;
            node->x = node->storedX = x * m[0][0] + y * m[1][0] + m[2][0];
            node->y = node->storedY = x * m[0][1] + y * m[1][1] + m[2][1];
        }
        path->MarkStoredChanged();
    }
}

// Begins with the given object itself and, if recursive, climbs through its parents, nearest
// first, in the order GetAncestorTransform() uses.
void CQZ_MivoObject::ApplyParentTransform(CQZ_MivoObject* object, bool recursive) {
    for (; object != nullptr; object = recursive ? object->parent : nullptr) {
        ApplyTransform(object->transform, TRANSFORM_MATRIX_ONLY);
    }
}

// A childless object keeps the matrix it has been given.
void CQZ_MivoObject::PushTransformToChildren() {}

// Returns the type of an object that is no group, untouched, and 0 after a group's matrix has been
// moved down.
int CQZ_MivoObject::FlattenGroupTransform() {
    if (!IsGroupLikeType(type)) {
        return type;
    }
    for (CQZ_MivoObject* child : children) {
        child->ApplyTransformToLeaves(transform);
    }
    transform = MATRIX_3X3::Identity();
    return 0;
}

int CQZ_MivoObject::ApplyTransformToLeaves(const MATRIX_3X3& matrix) {
    if (!IsGroupLikeType(type)) {
        ApplyTransform(matrix, kCommitWithoutParents);
        return 0;
    }
    // The group's own matrix comes first, then what came from above. For a leaf L in group B in
    // group A, flattening A passes B * A down, and the leaf ends with L * B * A while both groups
    // hold the identity.
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    for (CQZ_MivoObject* child : children) {
        child->ApplyTransformToLeaves(product);
    }
    transform = MATRIX_3X3::Identity();
    return 0;
}

// The identity moves nothing; it makes the top ancestor go through its measuring again. An object
// directly below the root has no such ancestor, and nothing happens.
void CQZ_MivoObject::UpdateParentGroups() {
    if (CQZ_MivoObject* top = GetTopAncestor()) {
        top->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    }
}

// Saves the nodes as they are shown now and does not map them by the product, so the outline must
// already stand at its final place. The product only travels down to the children, before the
// matrix here is reset.
int CQZ_MivoObject::BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) {
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    if ((flags & BAKE_EFFECTIVE_OUTLINE) != 0) {
        GetPathList(PATH_LIST_STYLE)->SaveNodePositions();
    } else {
        if ((flags & BAKE_OWN_OUTLINE) != 0) outline.SaveNodePositions();
        if ((flags & BAKE_STYLE_OUTLINE) != 0 && Rare().styleObject) {
            Rare().styleObject->outline.SaveNodePositions();
        }
    }
    for (CQZ_MivoObject* child : children) {
        child->BakeTransform(product, flags);
    }
    transform = MATRIX_3X3::Identity();
    workMatrices.Reset();
    return 0;
}

void CQZ_MivoObject::CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination) {
    destination = source;
}

// Goes through the whole subtree with the same values for each outline; the matrices are not
// touched.
void CQZ_MivoObject::OffsetStoredOutline(double dx, double dy, double height, bool flip) {
    for (CQZ_MivoObject* child : children) {
        child->OffsetStoredOutline(dx, dy, height, flip);
    }
    outline.ShiftAndFlip(dx, dy, height, flip);
}

void CQZ_MivoObject::GetAncestorTransform(MATRIX_3X3& out) {
    out = MATRIX_3X3::Identity();
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        // The nearest ancestor is applied first and the root last; without a parent the result is
        // the identity.
        out = MatrixProduct(out, ancestor->transform);
    }
}

void CQZ_MivoObject::GetPageTransform(MATRIX_3X3& out) {
    MATRIX_3X3 ancestors;
    GetAncestorTransform(ancestors);
    // The object's own matrix must come first. With an own shift of 1 under a parent scaling by 2,
    // a point at 0 goes to 1 and then to 2; the other order would leave it at 1.
    out = MatrixProduct(transform, ancestors);
}

// Climbs to the object directly below the root. An object without a parent is its own top, and
// null gives null.
CQZ_MivoObject* CQZ_MivoObject::FindTopObject(CQZ_MivoObject* object) {
    while (object != nullptr && object->parent != nullptr &&
           object->parent->type != OBJECT_TYPE_ROOT) {
        object = object->parent;
    }
    return object;
}

// Null tells that the object is itself at the top, or is the root.
CQZ_MivoObject* CQZ_MivoObject::GetTopAncestor() {
    if (parent == nullptr || parent->type == OBJECT_TYPE_ROOT) {
        return nullptr;
    }
    return FindTopObject(parent);
}

void AppendTransformChain(CQZ_MivoObject* object, MATRIX_3X3& matrix) {
    if (object == nullptr) {
        return;
    }
    // The recursion reaches the root before anything is multiplied. For root R, group G and object
    // O, a matrix M becomes M * R * G * O, the reverse of the order in GetPageTransform().
    AppendTransformChain(object->parent, matrix);
    matrix = MatrixProduct(matrix, object->transform);
}
