// The shared steps of the shape operations.
#include "shapeops/object_utils_base.h"

#include <algorithm>

#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"

namespace {

// Each flag is tested by itself: without LEAVES_SKIP_LOCKED a locked object passes, and without
// LEAVES_SKIP_HIDDEN a hidden one does. The object must not be null; CollectLeaves checks that
// before it calls.
bool Skipped(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    return ((flags & LEAVES_SKIP_LOCKED) != 0 && object->locked) ||
           ((flags & LEAVES_SKIP_HIDDEN) != 0 && !object->IsVisible());
}

// Depth first, in child order. The flags are tested on childless objects alone, so a hidden or
// locked parent is still descended and its children are judged one by one. A group without
// children counts as an end object itself.
void CollectEndObjectsOf(CQZ_MivoObject* object, LEAVES_FLAGS flags,
                         std::vector<CQZ_MivoObject*>& out) {
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CollectEndObjectsOf(child, flags, out);
        return;
    }
    if (!Skipped(object, flags)) out.push_back(object);
}

// True for a path list that exists and holds at least one path; a missing list and an empty one
// are treated alike.
bool HasOwnPath(CQZ_MivoObject* object) {
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    return list != nullptr && !list->paths.empty();
}

}  // namespace

void CQZ_MivoObjectUtilsBase::Reset() {
    sources.clear();
    leaves.clear();
    sourcesChanged = true;
}

// The leaves are appended before the object is known to be a source. A folder whose children are
// all left out by the flags adds no leaf, so it does not become a source and sourcesChanged keeps
// its value.
void CQZ_MivoObjectUtilsBase::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    if (CollectLeaves(object, flags) == 0) return;
    sourcesChanged = true;
    sources.push_back(object);
}

void CQZ_MivoObjectUtilsBase::AddObjects(const std::vector<CQZ_MivoObject*>& objects,
                                         LEAVES_FLAGS flags) {
    for (CQZ_MivoObject* object : objects) AddObject(object, flags);
}

void CQZ_MivoObjectUtilsBase::AddOwnerChildren(PAGE_DATA* page, LEAVES_FLAGS flags) {
    if (page == nullptr || page->root == nullptr) return;
    // A copy: nothing here changes the tree, but the list is the root's own.
    const std::vector<CQZ_MivoObject*> layers(page->root->children.begin(),
                                              page->root->children.end());
    AddObjects(layers, flags);
}

// A folder left out by the flags takes its whole subtree with it, since the test comes before the
// descent. A group is not opened: a folder holding one path and one group of three shapes gives 2,
// not 4.
int CQZ_MivoObjectUtilsBase::CollectLeaves(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    if (object == nullptr || Skipped(object, flags)) return 0;
    if (object->type == OBJECT_TYPE_FOLDER) {
        int count = 0;
        for (CQZ_MivoObject* child : object->children) count += CollectLeaves(child, flags);
        return count;
    }
    leaves.push_back(object);
    return 1;
}

void CQZ_MivoObjectUtilsBase::CollectEndObjects(std::vector<CQZ_MivoObject*>& out,
                                                LEAVES_FLAGS flags) {
    for (CQZ_MivoObject* leaf : leaves) CollectEndObjectsOf(leaf, flags, out);
    // std::unique drops neighbouring repeats only, so the same object met again later in the list
    // stays. `out` is not emptied first, so entries the caller already had take part in this too.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Reads the leaves, not the `results` member, and changes neither.
std::vector<CQZ_MivoObject*> CQZ_MivoObjectUtilsBase::CollectResults() {
    std::vector<CQZ_MivoObject*> out;
    CollectEndObjects(out, LEAVES_ALL);
    return out;
}

// The transform is baked on the top ancestors, not on the objects handed in, so everything else
// below the same ancestor is affected as well.
void CQZ_MivoObjectUtilsBase::BakeTopLevelTransforms(const std::vector<CQZ_MivoObject*>& objects) {
    std::vector<CQZ_MivoObject*> tops;
    CollectTopLevel(objects, tops);
    for (CQZ_MivoObject* top : tops) top->ApplyIdentityTransform(TRANSFORM_BAKE);
}

namespace {

bool IsMissingOrRoot(const CQZ_MivoObject* object) {
    return object == nullptr || object->type == OBJECT_TYPE_ROOT;
}

}  // namespace

void CQZ_MivoObjectUtilsBase::CollectTopLevel(const std::vector<CQZ_MivoObject*>& objects,
                                              std::vector<CQZ_MivoObject*>& out) {
    // The input must be another vector than `out`, or it would be emptied before it is read.
    out.clear();
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        CQZ_MivoObject* top = object;
        if (!IsMissingOrRoot(object->parent)) {
            CQZ_MivoObject* parent = object->parent;
            // For root > layer > path the parent is the layer, whose own parent is the root, so
            // the layer is taken. For root > layer > group > path the search goes on from the
            // layer, the parent of the group.
            top = IsMissingOrRoot(parent->parent) ? parent
                                                  : CQZ_MivoObject::FindTopObject(parent->parent);
        }
        if (top != nullptr) out.push_back(top);
    }
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

namespace {

// An exact test for four zeros, not for a box without area: a box collapsed at 5, 5 does not count
// as empty.
bool HasEmptyOutlineBounds(CQZ_MivoObject* object) {
    const BOX_2D& box = object->GetOutlineBounds();
    return box.x0 == 0 && box.y0 == 0 && box.x1 == 0 && box.y1 == 0;
}

}  // namespace

bool CQZ_MivoObjectUtilsBase::RemoveEmptyObjects(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    // Copied because the calls below detach children, which would change the list while it is
    // being walked.
    const std::vector<CQZ_MivoObject*> children(object->children.begin(), object->children.end());
    for (CQZ_MivoObject* child : children) RemoveEmptyObjects(child);
    // Tested after the children are done, so a parent is judged by the box it has once its empty
    // descendants are gone.
    if (!HasEmptyOutlineBounds(object)) return false;
    object->RemoveFromParent();
    return true;
}

bool CQZ_MivoObjectUtilsBase::RemoveEmptyTexts(CQZ_MivoObject* object) {
    if (object == nullptr) return false;
    if (object->type == OBJECT_TYPE_TEXT) {
        // Either sign is enough to detach the text: no path, or a box of zeros. The result is true
        // in both cases, and nothing below a text is visited.
        if (object->CountPaths(true) == 0 || HasEmptyOutlineBounds(object)) {
            object->RemoveFromParent();
        }
        return true;
    }
    const std::vector<CQZ_MivoObject*> children(object->children.begin(), object->children.end());
    for (CQZ_MivoObject* child : children) RemoveEmptyTexts(child);
    return false;
}

void CQZ_MivoObjectUtilsBase::CollectPathObjects(std::vector<CQZ_MivoObject*>& out) {
    for (CQZ_MivoObject* source : sources) CollectPathObjectsOf(source, out);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBase::GetFirstSource() {
    return sources.empty() ? nullptr : sources.front();
}

// The first source may be replaced by an override of GetFirstSource, so it is looked up again
// through FindSourceRoot, which also accepts an object nested inside a source.
bool CQZ_MivoObjectUtilsBase::ReplaceSources(CQZ_MivoObject* result) {
    CQZ_MivoObject* root = FindSourceRoot(GetFirstSource());
    if (root == nullptr || root->parent == nullptr || result == nullptr) return false;
    CQZ_MivoObject* parent = root->parent;
    // Inserted before the sources are removed, because the index can be asked for only while the
    // old source is still in its parent. When the insertion fails, no source has been touched.
    if (!parent->InsertChild(result, parent->IndexOfChild(root))) return false;
    for (CQZ_MivoObject*& source : sources) {
        if (source != nullptr && source->RemoveFromParent()) {
            delete source;
            // The slot is set to null and not erased, so `sources` keeps its length. The leaves
            // are not updated here; after a success they must not be followed until Reset has
            // emptied them.
            source = nullptr;
        }
    }
    return true;
}

bool CQZ_MivoObjectUtilsBase::ReplaceObject(CQZ_MivoObject* object, CQZ_MivoObject* replacement) {
    CQZ_MivoObject* parent = object != nullptr ? object->parent : nullptr;
    if (parent == nullptr || replacement == nullptr) return false;
    // The same order as in ReplaceSources: insert at the old index first, then detach and delete.
    // On false the object is still alive.
    if (!parent->InsertChild(replacement, parent->IndexOfChild(object))) return false;
    if (object->RemoveFromParent()) delete object;
    return true;
}

// The entries must not be null. The list is emptied at the end so that no pointer to a deleted
// object stays behind.
void CQZ_MivoObjectUtilsBase::DeleteResults() {
    for (CQZ_MivoObject* result : results) {
        result->RemoveFromParent();
        delete result;
    }
    results.clear();
}

// The object itself is tested first, then its ancestors upward, so with nested sources the nearest
// one is returned.
CQZ_MivoObject* CQZ_MivoObjectUtilsBase::FindSourceRoot(CQZ_MivoObject* object) {
    for (; object != nullptr; object = object->parent) {
        if (std::find(sources.begin(), sources.end(), object) != sources.end()) return object;
    }
    return nullptr;
}

bool GetObjectListBounds(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& out) {
    if (objects.empty()) return false;
    // Starting from the first object's box, not from zeros, keeps the page origin out of the
    // result: spans 10 to 20 and 15 to 40 give 10 to 40. For an empty list `out` is left as it
    // was.
    out = objects.front()->GetBounds();
    for (size_t i = 1; i < objects.size(); ++i) {
        const BOX_2D& box = objects[i]->GetBounds();
        out.x0 = std::min(out.x0, box.x0);
        out.y0 = std::min(out.y0, box.y0);
        out.x1 = std::max(out.x1, box.x1);
        out.y1 = std::max(out.y1, box.y1);
    }
    return true;
}

void CollectPathObjectsOf(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    if (object == nullptr) return;
    for (CQZ_MivoObject* child : object->children) CollectPathObjectsOf(child, out);
    if (HasOwnPath(object)) out.push_back(object);
}

CQZ_MivoObjectShape* CopyOutlineAsShape(CQZ_MivoObject* object, bool names) {
    CQZ_MivoPathList* list = object != nullptr ? object->GetPathList(PATH_LIST_ALL) : nullptr;
    if (list == nullptr || list->paths.empty()) return nullptr;
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.CopyFrom(list,
                            blackout ? CLONE_RESET_STORED | CLONE_SKIP_HOLE : CLONE_RESET_STORED);
    // The source had paths, but the blackout styles leave holes out of the copy, so the copy can
    // still end up empty; the new shape is then deleted and null returned.
    if (shape->outline.paths.empty()) {
        delete shape;
        return nullptr;
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->CopyLibraryIdsFrom(*object);
    object->CopyPropertiesTo(shape, names ? kCopyAppearanceAndName : kCopyAppearance);
    return shape;
}
