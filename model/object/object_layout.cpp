// Keeping bounds up to date: from the outline, from the children and up the
// ancestors.
#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"

BOX_2D RectToInches(const BOX_2D& rect) {
    const double k = INTERNAL_UNITS_PER_INCH;
    return BOX_2D{rect.x0 / k, rect.y0 / k, rect.x1 / k, rect.y1 / k};
}

// The list's node box is the outline bounds, its tight curve box the bounds.
void CQZ_MivoObject::CopyBoundsFrom(const CQZ_MivoPathList& list) {
    outlineBounds = list.bounds;
    bounds = list.curveBounds;
}

// Takes the boxes from the own path list first. If there are children, UpdateLayout then replaces
// them with the children's union, so the own outline decides only for a childless object.
void CQZ_MivoObject::UpdateBounds() {
    CopyBoundsFrom(*GetPathList(PATH_LIST_OWN));
    UpdateLayout();
}

// The order matters: the ancestors read this object's boxes, so these must be settled before the
// walk up.
void CQZ_MivoObject::UpdateLayout() {
    RefreshBoundsFromChildren();
    UpdateAncestorBounds();
}

// Adds one child to the running unions and records on the child what this object saw of it. An
// empty child is recorded as measured but not counted, so TakeChildBoundsChange can later tell it
// from one never measured.
void CQZ_MivoObject::MeasureChild(CQZ_MivoObject& child, CHILD_BOXES& boxes) {
    const BOX_2D& childOutline = child.GetOutlineBounds();
    const bool counts = !IsEmptyRect(childOutline);
    child.measuredBy = this;
    if (counts) {
        const BOX_2D& childBounds = child.GetBounds();
        child.NoteSeenByParent(&childOutline, &childBounds);
        // Each union has its own flag because AddToUnion updates the one it is given; with a
        // shared flag the first curve box would not start its union.
        AddToUnion(boxes.outlineBounds, childOutline, boxes.any);
        AddToUnion(boxes.bounds, childBounds, boxes.anyBounds);
    } else {
        child.NoteSeenByParent(nullptr, nullptr);
    }
}

namespace {

bool SameFloatBox(const FLOAT_BOX& a, const FLOAT_BOX& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

void CQZ_MivoObject::ApplyTransformToEachChild(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    // The children move without measuring this object, which is measured
    // once after them: each child's own measure would go over all of them
    // again.
    std::vector<bool> staleAbove;
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent)
        staleAbove.push_back(ancestor->boundsStaleBelow);
    for (CQZ_MivoObject* child : children)
        child->ApplyTransform(matrix, flags | TRANSFORM_NO_PARENT_UPDATE);
    // When the caller asked for no parent update, the stale marks stay in place for whoever
    // measures later.
    if ((flags & TRANSFORM_NO_PARENT_UPDATE) != 0 || children.empty()) return;
    RefreshBoundsFromChildren();
    // The ancestors are measured below as the children's moves would have
    // measured them, so they are no more stale than before.
    std::size_t level = 0;
    // Both loops walk the same parent chain in the same order, which is what makes level pick the
    // right saved mark.
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent)
        ancestor->boundsStaleBelow = staleAbove[level++];
    UpdateParentLayout();
}

// Tells whether the parent's last measure of this object still holds. Any doubt about the record,
// such as a changed number of children, gives false.
bool CQZ_MivoObject::ParentSawPresentBoxes() const {
    if (parent == nullptr || measuredBy != parent || parent->childBoundsStale ||
        parent->childrenMeasured != parent->children.size())
        return false;
    const bool counts = !IsEmptyRect(outlineBounds);
    if (seenCounted != counts) return false;
    // The record is kept in float boxes, so the present boxes go through the same FloatBoxAround
    // before the exact comparison. An empty object that was not counted matches without comparing.
    return !counts || (SameFloatBox(FloatBoxAround(outlineBounds), outlineBoundsSeenByParent) &&
                       SameFloatBox(FloatBoxAround(bounds), boundsSeenByParent));
}

void CQZ_MivoObject::NoteSeenByParent(const BOX_2D* outlineBox, const BOX_2D* boundsBox) {
    seenCounted = outlineBox != nullptr;
    outlineBoundsSeenByParent = outlineBox ? FloatBoxAround(*outlineBox) : SEEN_BOX{};
    boundsSeenByParent = boundsBox ? FloatBoxAround(*boundsBox) : SEEN_BOX{};
}

// Reads the present boxes of the direct children only, so deeper levels must be up to date before
// the call. Afterwards the stale mark is clear and the count matches the list, which the shortcuts
// below depend on.
void CQZ_MivoObject::TakeBoundsFromChildren() {
    CHILD_BOXES boxes;
    for (CQZ_MivoObject* child : children) {
        MeasureChild(*child, boxes);
    }
    outlineBounds = boxes.any ? boxes.outlineBounds : kEmptyRect;
    // Tests boxes.any here too, since a child counts by its outline box alone.
    bounds = boxes.any ? boxes.bounds : kEmptyRect;
    childBoundsStale = false;
    childrenMeasured = children.size();
}

// Must be asked before the new child enters the list, as the count has to match the children
// already there.
bool CQZ_MivoObject::CanWidenByNewChild() const {
    // With no child yet the bounds may still be the object's own outline's.
    return !children.empty() && childrenMeasured == children.size() && !childBoundsStale &&
           !boundsStaleBelow;
}

// Measures one child instead of all: the unions start from the present boxes, so a container
// spanning 0 to 10 that gains a child from 8 to 15 spans 0 to 15.
void CQZ_MivoObject::WidenByNewChild(CQZ_MivoObject& child) {
    child.RefreshBoundsFromChildren();
    CHILD_BOXES boxes;
    boxes.any = !IsEmptyRect(outlineBounds);
    boxes.anyBounds = boxes.any;
    boxes.outlineBounds = outlineBounds;
    boxes.bounds = bounds;
    MeasureChild(child, boxes);
    outlineBounds = boxes.any ? boxes.outlineBounds : kEmptyRect;
    bounds = boxes.any ? boxes.bounds : kEmptyRect;
    // Brings the count level with the list that now holds the child. Otherwise the next change
    // would measure every child again.
    ++childrenMeasured;
}

void CQZ_MivoObject::NoteBoundsLeftStale() {
    if (parent == nullptr) {
        return;
    }
    parent->childBoundsStale = true;
    // The walk ends at the first ancestor already marked and takes those above it as marked too.
    for (CQZ_MivoObject* ancestor = parent; ancestor != nullptr && !ancestor->boundsStaleBelow;
         ancestor = ancestor->parent) {
        ancestor->boundsStaleBelow = true;
    }
}

// The container's boxes are the union of what it saw of its children, so
// when the child's old boxes touched none of its edges the others still
// reach every edge and the new boxes only widen it.
bool CQZ_MivoObject::TakeChildBoundsChange(CQZ_MivoObject& child) {
    CQZ_MivoObject& container = *this;
    const BOX_2D oldOutline = container.outlineBounds;
    const BOX_2D oldBounds = container.bounds;
    // Children put in or taken out without a measure leave the union unknown.
    const bool seen = child.measuredBy == &container && !container.childBoundsStale &&
                      container.childrenMeasured == container.children.size();
    const bool counted = child.seenCounted;
    // A child that was not counted added nothing to the union, so it can simply be added now. For
    // a container from 0 to 10, a child moving from 3..5 to 4..12 widens it to 0..12. Had the
    // child reached 10 before, only its siblings could tell where the edge belongs after it
    // shrinks, so all are measured.
    const bool inPlace =
        seen && (!counted || (SeenBoxInsideOffEdges(child.outlineBoundsSeenByParent, oldOutline) &&
                              SeenBoxInsideOffEdges(child.boundsSeenByParent, oldBounds)));
    if (!inPlace) {
        container.TakeBoundsFromChildren();
    } else {
        const BOX_2D& childOutline = child.GetOutlineBounds();
        const bool counts = !IsEmptyRect(childOutline);
        // A child that became empty held no edge, so the union stands and only the record changes.
        if (!counts) child.NoteSeenByParent(nullptr, nullptr);
        if (counts) {
            const BOX_2D& childBounds = child.GetBounds();
            child.NoteSeenByParent(&childOutline, &childBounds);
            bool any = !IsEmptyRect(container.outlineBounds);
            bool anyBounds = any;
            AddToUnion(container.outlineBounds, childOutline, any);
            AddToUnion(container.bounds, childBounds, anyBounds);
        }
    }
    // Tells CarryBoundsUp whether the next ancestor needs a look.
    return !SameRect(oldOutline, container.outlineBounds) || !SameRect(oldBounds, container.bounds);
}

void CQZ_MivoObject::NoteChildPutIn(CQZ_MivoObject& child) {
    RaiseObjectModelSerial();
    // Expects the child to be in the list already. If other changes went unmeasured, the counts
    // are left unequal, which forces a full measure later.
    if (childrenMeasured + 1 != children.size()) {
        return;
    }
    ++childrenMeasured;
    child.measuredBy = this;
    // Recorded as not counted, so the child's box joins the union when its bounds are next carried
    // up.
    child.NoteSeenByParent(nullptr, nullptr);
}

void CQZ_MivoObject::NoteChildTakenOut(CQZ_MivoObject& child) {
    RaiseObjectModelSerial();
    // Expects the child to have left the list already, for example 3 measured and 2 remaining.
    if (childrenMeasured != children.size() + 1) {
        return;
    }
    --childrenMeasured;
    const bool counted = child.measuredBy == this && child.seenCounted;
    // A child that touched an edge may have been the only one holding it, so the union can no
    // longer be relied on. One inside the edges leaves it correct.
    if (counted && !(SeenBoxInsideOffEdges(child.outlineBoundsSeenByParent, outlineBounds) &&
                     SeenBoxInsideOffEdges(child.boundsSeenByParent, bounds))) {
        childBoundsStale = true;
    }
    child.measuredBy = nullptr;
}

namespace {

// Carries a change of the object's bounds up the ancestors.
void CarryBoundsUp(CQZ_MivoObject& object, bool stopAtEmptyAncestor) {
    CQZ_MivoObject* child = &object;
    for (CQZ_MivoObject* ancestor = object.parent; ancestor != nullptr;
         child = ancestor, ancestor = ancestor->parent) {
        if (stopAtEmptyAncestor && ancestor->children.empty()) {
            ancestor->outlineBounds = kEmptyRect;
            ancestor->bounds = kEmptyRect;
            return;
        }
        // When this container's boxes stay the same, nothing above it can change either.
        if (!ancestor->TakeChildBoundsChange(*child)) {
            return;
        }
    }
}

}  // namespace

// Works from the bottom up: each child settles its own subtree before its boxes are read. A
// childless object keeps the boxes it has.
void CQZ_MivoObject::RefreshBoundsFromChildren() {
    boundsStaleBelow = false;
    if (children.empty()) {
        return;
    }
    for (CQZ_MivoObject* child : children) {
        child->RefreshBoundsFromChildren();
    }
    TakeBoundsFromChildren();
}

void CQZ_MivoObject::UpdateAncestorBounds() {
    CarryBoundsUp(*this, false);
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
    if (Rare().styleObject) {
        Rare().styleObject->UpdatePathBounds();
    } else {
        UpdateParentLayout();
    }
}

// Unlike UpdateAncestorBounds, this empties the boxes of an ancestor without children and ends the
// walk there.
void CQZ_MivoObject::UpdateParentLayout() {
    CarryBoundsUp(*this, true);
}

void CQZ_MivoObject::UpdateBoundsFromChildren(bool refreshLeaves) {
    boundsStaleBelow = false;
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
        // The effective list may be the own outline itself, which is then not computed twice.
        if (effective != &outline) {
            outline.RecomputeAllBounds();
        }
    }
}

bool CQZ_MivoObject::GetExtents(BOX_2D& extents) {
    // Starts inside out, so that the first point or box taken in by minimum and maximum replaces
    // every side.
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
    if (Rare().styleObject) {
        Rare().styleObject->outline.SaveNodePositions();
    }
    for (CQZ_MivoObject* child : children) {
        child->SaveNodePositions();
    }
    // The nodes' present positions have just become the stored ones, so the transform starts again
    // from identity.
    transform = MATRIX_3X3::Identity();
    workMatrices.Reset();
}

// The result is in inches. Empty boxes are skipped, and when none is left the function returns
// false with the empty box. The pointers must not be null.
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
