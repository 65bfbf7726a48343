#pragma once
// Walks over the children that the container kinds (root, groups, folders)
// share: a call handed to every child, a copy of the child list for
// operations that move children, and the first child that answers true.
#include <vector>

#include "model/object/object.h"

namespace group_calls {

// Hands the member call to every child, in paint order.
template <typename Call>
void ForEachChild(CQZ_MivoObject& container, Call call) {
    for (CQZ_MivoObject* child : container.children) {
        call(child);
    }
}

// A copy of the child list, for walks that take children out.
inline std::vector<CQZ_MivoObject*> ChildrenCopy(const CQZ_MivoObject& container) {
    return container.children.ToVector();
}

// True at the first child whose outline is under the point.
inline bool AnyChildOutlineHit(CQZ_MivoObject& container, double x, double y,
                               LIST_QUERY_FLAGS mode) {
    for (CQZ_MivoObject* child : container.children) {
        if (child->HitTestOutline(x, y, mode)) {
            return true;
        }
    }
    return false;
}

// True only when every child maps its paths (each child is asked).
inline bool TransformChildPaths(CQZ_MivoObject& container, const MATRIX_3X3& matrix,
                                TRANSFORM_FLAGS flags) {
    bool all = true;
    for (CQZ_MivoObject* child : container.children) {
        all = child->TransformPaths(matrix, flags) && all;
    }
    return all;
}

// Draws every child, each with the flags that `flagsFor` gives it; true
// only when every child drew.
template <typename FlagsFor>
bool RenderChildren(CQZ_MivoObject& container, DRAW_SURFACE* surface, FlagsFor flagsFor,
                    const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    bool all = true;
    for (CQZ_MivoObject* child : container.children) {
        all = child->Render(surface, flagsFor(child), fillArg, strokeArg) && all;
    }
    return all;
}

// Defines the gatherers of a container that are handed to every child in
// turn (the stroke check is left to each kind).
#define PASS_COLLECTORS_TO_CHILDREN(Class)                                                        \
    void Class::CollectCutObjects(std::vector<CQZ_MivoObject*>& out) {                            \
        /* The mat stops at a hidden container; so does the cut. */                               \
        if (!visible) return;                                                                     \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectCutObjects(out); });            \
    }                                                                                             \
    void Class::CollectStrokedObjects(std::vector<CQZ_MivoObject*>& out) {                        \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectStrokedObjects(out); });        \
    }                                                                                             \
    void Class::CollectFilledObjects(std::vector<CQZ_MivoObject*>& out) {                         \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectFilledObjects(out); });         \
    }                                                                                             \
    void Class::CollectVisibleImages(std::vector<CQZ_MivoObject*>& out) {                         \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectVisibleImages(out); });         \
    }                                                                                             \
    void Class::CollectVisibleObjects(std::vector<CQZ_MivoObject*>& out, COLLECT_FLAGS flags) {   \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectVisibleObjects(out, flags); }); \
    }                                                                                             \
    void Class::CollectVisibleObjectsAll(std::vector<CQZ_MivoObject*>& out) {                     \
        group_calls::ForEachChild(*this, [&](auto* c) { c->CollectVisibleObjectsAll(out); });     \
    }

}  // namespace group_calls
