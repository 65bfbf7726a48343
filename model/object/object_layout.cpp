// Keeping bounds up to date: from the outline, from the children and up the
// ancestors.
#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/object.h"

BOX_2D RectToInches(const BOX_2D& rect) {
    const double k = INTERNAL_UNITS_PER_INCH;
    return BOX_2D{rect.x0 / k, rect.y0 / k, rect.x1 / k, rect.y1 / k};
}

void CQZ_MivoObject::UpdateBounds() {
    const CQZ_MivoPathList* list = GetPathList(0);
    outlineBounds = list->bounds;
    bounds = list->curveBounds;
    UpdateLayout();
}

void CQZ_MivoObject::UpdateLayout() {
    RefreshBoundsFromChildren();
    UpdateAncestorBounds();
}

void CQZ_MivoObject::TakeBoundsFromChildren() {
    bool any = false;
    for (CQZ_MivoObject* child : children) {
        const BOX_2D& childOutline = child->GetOutlineBounds();
        if (IsEmptyRect(childOutline)) {
            continue;
        }
        if (!any) {
            outlineBounds = childOutline;
            bounds = child->GetBounds();
            any = true;
        } else {
            GrowBoxByBox(outlineBounds, childOutline);
            GrowBoxByBox(bounds, child->GetBounds());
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
