// Keeping bounds up to date: from the outline, from the children and up the
// ancestors.
#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/object.h"

BOX_2D RectToInches(const BOX_2D& rect) {
    const double k = INTERNAL_UNITS_PER_INCH;
    return BOX_2D{rect.x0 / k, rect.y0 / k, rect.x1 / k, rect.y1 / k};
}

// The list's node box is the outline bounds, its tight curve box the bounds.
void CQZ_MivoObject::CopyBoundsFrom(const CQZ_MivoPathList& list) {
    outlineBounds = list.bounds;
    bounds = list.curveBounds;
}

void CQZ_MivoObject::UpdateBounds() {
    CopyBoundsFrom(*GetPathList(PATH_LIST_OWN));
    UpdateLayout();
}

void CQZ_MivoObject::UpdateLayout() {
    RefreshBoundsFromChildren();
    UpdateAncestorBounds();
}

void CQZ_MivoObject::TakeBoundsFromChildren() {
    bool any = false;
    bool anyBounds = false;
    for (CQZ_MivoObject* child : children) {
        const BOX_2D& childOutline = child->GetOutlineBounds();
        if (!IsEmptyRect(childOutline)) {
            AddToUnion(outlineBounds, childOutline, any);
            AddToUnion(bounds, child->GetBounds(), anyBounds);
        }
    }
    if (!any) {
        outlineBounds = kEmptyRect;
        bounds = kEmptyRect;
    }
}

void CQZ_MivoObject::RefreshBoundsFromChildren() {
    if (children.empty()) {
        return;
    }
    for (CQZ_MivoObject* child : children) {
        child->RefreshBoundsFromChildren();
    }
    TakeBoundsFromChildren();
}

void CQZ_MivoObject::UpdateAncestorBounds() {
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        ancestor->TakeBoundsFromChildren();
    }
}

const BOX_2D& CQZ_MivoObject::GetBounds() {
    return bounds;
}

const BOX_2D& CQZ_MivoObject::GetOutlineBounds() {
    return outlineBounds;
}

void CQZ_MivoObject::SetBoundsFrom(const CQZ_MivoPathList* list) {
    if (list == nullptr) {
        return;
    }
    CopyBoundsFrom(*list);
    UpdateParentLayout();
}

void CQZ_MivoObject::UpdatePathBounds() {
    outline.RecomputeAllBounds();
    if (styleObject) {
        styleObject->UpdatePathBounds();
    } else {
        UpdateParentLayout();
    }
}

void CQZ_MivoObject::UpdateParentLayout() {
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor->children.empty()) {
            ancestor->outlineBounds = kEmptyRect;
            ancestor->bounds = kEmptyRect;
            return;
        }
        ancestor->TakeBoundsFromChildren();
    }
}

void CQZ_MivoObject::UpdateBoundsFromChildren(bool refreshLeaves) {
    for (CQZ_MivoObject* child : children) {
        if (!child->children.empty()) {
            child->UpdateBoundsFromChildren(refreshLeaves);
        }
    }
    if (!children.empty()) {
        TakeBoundsFromChildren();
        return;
    }
    if (refreshLeaves) {
        CQZ_MivoPathList* effective = GetPathList(PATH_LIST_STYLE);
        effective->RecomputeAllBounds();
        if (effective != &outline) {
            outline.RecomputeAllBounds();
        }
    }
}

bool CQZ_MivoObject::GetExtents(BOX_2D& extents) {
    extents = BOX_2D{9999999.0, 9999999.0, -9999999.0, -9999999.0};
    if (!AccumulateExtents(extents)) {
        extents = kEmptyRect;
        return false;
    }
    extents = RectToInches(extents);
    return true;
}

bool CQZ_MivoObject::AccumulateExtents(BOX_2D& /*extents*/) {
    return false;
}

void CQZ_MivoObject::SaveNodePositions() {
    outline.SaveNodePositions();
    if (styleObject) {
        styleObject->outline.SaveNodePositions();
    }
    for (CQZ_MivoObject* child : children) {
        child->SaveNodePositions();
    }
    transform = MATRIX_3X3::Identity();
    for (MATRIX_3X3& work : workMatrices) {
        work = MATRIX_3X3::Identity();
    }
}

bool UnionObjectBounds(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& out) {
    bool any = false;
    out = kEmptyRect;
    for (CQZ_MivoObject* object : objects) {
        const BOX_2D& box = object->GetBounds();
        if (!IsEmptyRect(box)) {
            AddToUnion(out, box, any);
        }
    }
    if (any) {
        out = RectToInches(out);
    }
    return any;
}
