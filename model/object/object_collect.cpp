// Counting the outline's paths and nodes, and gathering objects that meet a
// condition. Containers override the gatherers to descend.
#include "model/object/object.h"

namespace {

// Sums outline counts over a tree and tests objects for gathering. The gatherers here add at most
// the object itself to the caller's vector, in call order and without clearing it, so successive
// calls can share one result. CollectLeaves and NotifyChildren descend on their own.
void AppendIf(bool condition, CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    if (condition) {
        out.push_back(object);
    }
}

}  // namespace

// With recursive set, the own list and those of the children add up: 2 paths here and children
// with 1 and 3 give 6, otherwise 2. GetPathList must not return null.
int CQZ_MivoObject::CountPaths(bool recursive) {
    int count = static_cast<int>(GetPathList(PATH_LIST_STYLE)->paths.size());
    if (recursive) {
        for (CQZ_MivoObject* child : children) count += child->CountPaths(true);
    }
    return count;
}

int CQZ_MivoObject::CountNodes(bool recursive) {
    int count = GetPathList(PATH_LIST_STYLE)->CountNodes();
    if (recursive) {
        for (CQZ_MivoObject* child : children) count += child->CountNodes(true);
    }
    return count;
}

int CQZ_MivoObject::CountAnchorPoints(bool recursive) {
    int count = GetPathList(PATH_LIST_STYLE)->CountAnchorPoints();
    if (recursive) {
        for (CQZ_MivoObject* child : children) count += child->CountAnchorPoints(true);
    }
    return count;
}

void CQZ_MivoObject::CollectCutObjects(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(CanBeCut(), this, out);
}

void CQZ_MivoObject::CollectStrokeCheckObjects(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(IsStrokeCheckCandidate(), this, out);
}

void CQZ_MivoObject::CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(HasVisibleStroke(), this, out);
}

void CQZ_MivoObject::CollectFilledObjects(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(HasVisibleFill(), this, out);
}

// Tests the visible field, not IsVisible(), so a change to IsVisible() does not alter what is
// gathered here.
void CQZ_MivoObject::CollectVisibleImages(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(visible && type == OBJECT_TYPE_IMAGE, this, out);
}

void CQZ_MivoObject::CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags) {
    const bool skipped = (flags & COLLECT_SKIP_IMAGES) != 0 && type == OBJECT_TYPE_IMAGE;
    AppendIf(IsVisible() && !skipped, this, out);
}

void CQZ_MivoObject::CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out) {
    AppendIf(IsVisible(), this, out);
}

// An object with children is not appended, and its own flags go untested: under LEAVES_SKIP_LOCKED
// an unlocked leaf below a locked parent is still gathered.
void CQZ_MivoObject::CollectLeaves(std::vector<CQZ_MivoObject*>& out, LEAVES_FLAGS flags) {
    if (!children.empty()) {
        for (CQZ_MivoObject* child : children) child->CollectLeaves(out, flags);
        return;
    }
    const bool skipLocked = (flags & LEAVES_SKIP_LOCKED) != 0 && locked;
    const bool skipHidden = (flags & LEAVES_SKIP_HIDDEN) != 0 && !IsVisible();
    AppendIf(!skipLocked && !skipHidden, this, out);
}

// This base form makes no use of value; it only hands it down, and does nothing when forward is
// false.
void CQZ_MivoObject::NotifyChildren(void* value, bool forward) {
    if (forward) {
        for (CQZ_MivoObject* child : children) child->NotifyChildren(value, forward);
    }
}
