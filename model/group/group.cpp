/*
 * A group answers most calls by asking its children and combining their replies. Its own matrix is
 * handled in three ways: Transform hands it down to the children and clears it, ApplyTransform
 * combines it with the new matrix, and SetTransform replaces it. Measures all come from GetBounds,
 * so a print-and-cut group reports the same box through position, width and height. Drawing goes
 * through Render on a page, or through RenderIntoRect for a thumbnail fitted into a rectangle.
 */
#include "model/group/group.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/object/child_calls.h"
#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/object/object_matrix.h"
#include "model/render/preview_fit.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

using group_calls::ForEachChild;

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// The printed image of a print-and-cut pair: it does not set the measures.
bool IsPrintOnlyImage(CQZ_MivoObject* child) {
    int cutDraw = 0;
    child->GetCutDrawType(cutDraw);
    return child->type == OBJECT_TYPE_IMAGE && cutDraw == CUT_DRAW_TYPE_PRINTCUT_PRINT;
}

// Wraps an angle of a whole turn or more once toward zero.
double DropOneTurn(double degrees) {
    // 370 becomes 10 and -360 becomes 0, but 725 becomes 365, since one turn at most is dropped.
    if (degrees >= 360.0) {
        return degrees - 360.0;
    }
    return degrees <= -360.0 ? degrees + 360.0 : degrees;
}

}  // namespace

// The loop walks a copy because it takes children out of the list as it goes. The group keeps no
// pointer to the new folder, so the caller must take charge of it.
CQZ_MivoObjectGroupFolder* CQZ_MivoObjectGroup::MoveChildrenToFolder() {
    auto* folder = new CQZ_MivoObjectGroupFolder;
    for (CQZ_MivoObject* child : group_calls::ChildrenCopy(*this)) {
        child->RemoveFromParent();
        folder->AddChild(child);
    }
    return folder;
}

// Only a direct child can be detached; null or an object deeper in the tree gives false and
// changes nothing. The child is not deleted, and its parent is null afterwards.
bool CQZ_MivoObjectGroup::DetachChild(CQZ_MivoObject* child, int /*flag*/) {
    const auto found = std::find(children.begin(), children.end(), child);
    if (child == nullptr || found == children.end()) {
        return false;
    }
    children.erase(found);
    CQZ_MivoObject* oldParent = child->parent;
    if (oldParent != nullptr) {
        // Shown where it was on the page; its own transform stays.
        MATRIX_3X3 ancestors;
        // The ancestors' matrix is read through the parent link, so this has to come before
        // SetParent clears it.
        child->GetAncestorTransform(ancestors);
        child->ApplyTransform(ancestors, TRANSFORM_MATRIX_ONLY);
    }
    child->SetParent(nullptr);
    if (oldParent != nullptr && oldParent->type != OBJECT_TYPE_ROOT) {
        // Climbs to the ancestor just below the root, or to the topmost one in a tree without a
        // root. Applying the identity there without flags hands the existing matrices down again,
        // leaving the group's stored transform unchanged.
        CQZ_MivoObject* top = oldParent;
        while (top->parent != nullptr && top->parent->type != OBJECT_TYPE_ROOT) {
            top = top->parent;
        }
        top->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    }
    return true;
}

// The group keeps its own transform here; contrast Transform, which clears it after handing it
// down.
void CQZ_MivoObjectGroup::ApplyOwnTransformToChildren(TRANSFORM_FLAGS flags) {
    const MATRIX_3X3 own = transform;
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->ApplyTransform(own, flags); });
}

void CQZ_MivoObjectGroup::PassEmOriginToChildren() {
    const POINT_2D origin = Rare().emOrigin;
    ForEachChild(*this, [&](CQZ_MivoObject* child) {
        child->SetEmOriginX(origin.x);
        child->SetEmOriginY(origin.y);
    });
}

PASS_COLLECTORS_TO_CHILDREN(CQZ_MivoObjectGroup)

void CQZ_MivoObjectGroup::CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) {
    // In these two clip modes the group stands for its whole content, and the children are not
    // asked.
    if (clipMode == 1 || clipMode == 2) {
        out.push_back(this);
        return;
    }
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->CollectStrokeCheckObjects(out); });
}

// For a print-and-cut group the result refers to pcBounds, which a later call may overwrite; copy
// the box to keep it. The boxes are not merged: each matching child replaces the one before.
const BOX_2D& CQZ_MivoObjectGroup::GetBounds() {
    if (!pcGroup) {
        return CQZ_MivoObjectGroup_Base::GetBounds();
    }
    // The last child that is not the printed image sets the measures; with
    // none, the rectangle stays as it was.
    for (CQZ_MivoObject* child : children) {
        if (!IsPrintOnlyImage(child)) {
            pcBounds = child->GetBounds();
        }
    }
    return pcBounds;
}

void CQZ_MivoObjectGroup::GetPosition(double& left, double& top) {
    const BOX_2D& box = GetBounds();
    left = box.x0 / kUnits;
    top = box.y0 / kUnits;
}

double CQZ_MivoObjectGroup::GetLeft() {
    return GetBounds().x0 / kUnits;
}

double CQZ_MivoObjectGroup::GetTop() {
    return GetBounds().y0 / kUnits;
}

double CQZ_MivoObjectGroup::GetWidth() {
    const BOX_2D& box = GetBounds();
    return (box.x1 - box.x0) / kUnits;
}

double CQZ_MivoObjectGroup::GetHeight() {
    const BOX_2D& box = GetBounds();
    return (box.y1 - box.y0) / kUnits;
}

void CQZ_MivoObjectGroup::GetSize(double& width, double& height) {
    width = GetWidth();
    height = GetHeight();
}

// The group's matrix moves into the children. A group shifted by 2 and moved by 3 gives each child
// a shift of 5 and returns to the identity; keeping the 2 would count it twice.
void CQZ_MivoObjectGroup::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->Transform(product, flags); });
    transform = MATRIX_3X3::Identity();
    for (int i = 0; i < 3; ++i) workMatrices.SetIdentity(i);
}

// The matrix is passed on as given, not combined with the stored one. Children receive no commit
// flag, so only the group can store it; without that flag its old transform stays.
void CQZ_MivoObjectGroup::SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    const TRANSFORM_FLAGS childFlags = OnlyFlags(flags, TRANSFORM_NO_PARENT_UPDATE);
    ForEachChild(*this, [&](CQZ_MivoObject* child) { child->ApplyTransform(matrix, childFlags); });
    if ((flags & TRANSFORM_COMMIT) != 0) {
        transform = matrix;
    }
}

void CQZ_MivoObjectGroup::Rotate(double degreesX, double degreesY, TRANSFORM_FLAGS flags) {
    CQZ_MivoObjectGroup_Base::Rotate(DropOneTurn(degreesX), DropOneTurn(degreesY), flags);
}

bool CQZ_MivoObjectGroup::TransformPaths(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    return group_calls::TransformChildPaths(*this, matrix, flags);
}

void CQZ_MivoObjectGroup::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    const MATRIX_3X3 product = MatrixProduct(transform, matrix);
    // The commit ends at this group. With a stored shift of 2 and a matrix of 3, the group stores
    // 5 and the children are handed 5 without the flag, so they don't store it as well. Without a
    // commit the 2 stays, and a following call with 4 yields 6, not 9.
    if ((flags & TRANSFORM_COMMIT) != 0) {
        transform = product;
        flags = WithoutFlags(flags, TRANSFORM_COMMIT);
    }
    ApplyTransformToEachChild(product, flags);
}

bool CQZ_MivoObjectGroup::HitTestOutline(double x, double y, LIST_QUERY_FLAGS mode) {
    return group_calls::AnyChildOutlineHit(*this, x, y, mode);
}

bool CQZ_MivoObjectGroup::AccumulateExtents(BOX_2D& extents) {
    bool any = false;
    // The child's call stands before the "or", so every child adds its extents even once one has
    // returned true.
    ForEachChild(*this,
                 [&](CQZ_MivoObject* child) { any = child->AccumulateExtents(extents) || any; });
    return any;
}

void CQZ_MivoObjectGroup::CheckOutsideArea(double left, double right, double top, double bottom,
                                           std::vector<CQZ_MivoObject*>& outside) {
    ForEachChild(*this, [&](CQZ_MivoObject* child) {
        child->CheckOutsideArea(left, right, top, bottom, outside);
    });
}

int CQZ_MivoObjectGroup::CountOutlineAnchorPoints() {
    int count = 0;
    ForEachChild(*this, [&](CQZ_MivoObject* child) { count += child->CountOutlineAnchorPoints(); });
    return count;
}

// Writes nothing and reports success.
bool CQZ_MivoObjectGroup::ExportSvgStyle(CQZ_SvgElementSink* /*writer*/,
                                         CQZ_SvgElementSink* /*collector*/,
                                         uint32_t /*optionFlags*/) {
    return true;
}

bool CQZ_MivoObjectGroup::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                 const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    // Without the children flag nothing is drawn, and a hidden group needs the hidden flag; both
    // cases still count as success.
    if ((flags & RENDER_CHILDREN) == 0 || (!IsVisible() && (flags & RENDER_HIDDEN) == 0)) {
        return true;
    }
    return group_calls::RenderChildren(
        *this, surface, [flags](CQZ_MivoObject*) { return flags; }, fillArg, strokeArg);
}

// The group's own visibility is not checked, since its children are drawn directly. Nested groups
// do check theirs, and the thumbnail flags leave out the hidden one.
void CQZ_MivoObjectGroup::RenderIntoRect(DRAW_SURFACE* surface, const platform::RECT& rectangle) {
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    const PREVIEW_FIT fit = FitIntoRect(*this, rectangle);
    if (!BeginFittedDrawing(surface, fit, rectangle)) {
        return;  // an empty rectangle shows nothing
    }
    surface->scale = fit.Scale();
    const CQZ_Color red{1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, COLOR_MODEL_RGB};
    constexpr RENDER_FLAGS kThumbnailFlags =
        RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN | RENDER_HAIRLINE | RENDER_NO_ATTACHMENTS;
    for (CQZ_MivoObject* child : children) {
        child->Render(surface, kThumbnailFlags, &red, &red);
    }
    EndFittedDrawing(surface);
}
