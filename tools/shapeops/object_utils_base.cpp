// The shared steps of the shape operations.
#include "tools/shapeops/object_utils_base.h"

#include <algorithm>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"

namespace {

// Gathers the objects a shape operation works on and swaps its results into the object tree.
// Adding an object stores it in sources and the non-folder objects found through it in leaves; the
// end-object lists are then expanded from leaves, while the path-object lists and the replacement
// of sources start from sources. Results are inserted at the index of what they replace before
// that is removed, so their position in the parent is kept. The free functions at the end walk a
// single object without using this shared state.
bool Skipped(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    return ((flags & LEAVES_SKIP_LOCKED) != 0 && object->locked) ||
           ((flags & LEAVES_SKIP_HIDDEN) != 0 && !object->IsVisible());
}

// Descends to the childless objects. The flags are tested only there, so a parent with children is
// expanded whatever its own lock or visibility.
void CollectEndObjectsOf(CQZ_MivoObject* object, LEAVES_FLAGS flags, std::vector<CQZ_MivoObject*>& out) {
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CollectEndObjectsOf(child, flags, out);
        return;
    }
    if (!Skipped(object, flags)) out.push_back(object);
}

// An existing but empty path list counts as no path.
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

// CollectLeaves appends to leaves as it counts, so a null, skipped or leafless object adds nothing
// and leaves sourcesChanged as it was.
void CQZ_MivoObjectUtilsBase::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS flags) {
    if (CollectLeaves(object, flags) == 0) return;
    sourcesChanged = true;
    sources.push_back(object);
}

void CQZ_MivoObjectUtilsBase::AddObjects(const std::vector<CQZ_MivoObject*>& objects, LEAVES_FLAGS flags) {
    for (CQZ_MivoObject* object : objects) AddObject(object, flags);
}

// Only folders are opened here; another kind of object with children is one leaf and is expanded
// later by CollectEndObjects. A skipped folder hides its whole subtree: a folder with two shapes
// gives 2, or 0 when the folder is locked and LEAVES_SKIP_LOCKED is set.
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

void CQZ_MivoObjectUtilsBase::CollectEndObjects(std::vector<CQZ_MivoObject*>& out, LEAVES_FLAGS flags) {
    for (CQZ_MivoObject* leaf : leaves) CollectEndObjectsOf(leaf, flags, out);
    // Drops only neighbouring repeats and keeps the order: A, A, B becomes A, B.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::vector<CQZ_MivoObject*> CQZ_MivoObjectUtilsBase::CollectResults() {
    std::vector<CQZ_MivoObject*> out;
    CollectEndObjects(out, LEAVES_ALL);
    return out;
}

void CQZ_MivoObjectUtilsBase::CollectPathObjects(std::vector<CQZ_MivoObject*>& out) {
    for (CQZ_MivoObject* source : sources) CollectPathObjectsOf(source, out);
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBase::GetFirstSource() {
    return sources.empty() ? nullptr : sources.front();
}

// The result takes the place of the first source. Every false return comes before any source is
// removed.
bool CQZ_MivoObjectUtilsBase::ReplaceSources(CQZ_MivoObject* result) {
    CQZ_MivoObject* root = FindSourceRoot(GetFirstSource());
    if (root == nullptr || root->parent == nullptr || result == nullptr) return false;
    CQZ_MivoObject* parent = root->parent;
    if (!parent->InsertChild(result, parent->IndexOfChild(root))) return false;
    // A removed source is deleted and its slot set to null, so the vector keeps its length;
    // CollectPathObjects passes over such null entries.
    for (CQZ_MivoObject*& source : sources) {
        if (source != nullptr && source->RemoveFromParent()) {
            delete source;
            source = nullptr;
        }
    }
    return true;
}

bool CQZ_MivoObjectUtilsBase::ReplaceObject(CQZ_MivoObject* object, CQZ_MivoObject* replacement) {
    CQZ_MivoObject* parent = object != nullptr ? object->parent : nullptr;
    if (parent == nullptr || replacement == nullptr) return false;
    if (!parent->InsertChild(replacement, parent->IndexOfChild(object))) return false;
    if (object->RemoveFromParent()) delete object;
    return true;
}

void CQZ_MivoObjectUtilsBase::DeleteResults() {
    for (CQZ_MivoObject* result : results) {
        result->RemoveFromParent();
        delete result;
    }
    results.clear();
}

// The search starts at the object itself, so a source is its own root, and an object with no
// source above it gives null.
CQZ_MivoObject* CQZ_MivoObjectUtilsBase::FindSourceRoot(CQZ_MivoObject* object) {
    for (; object != nullptr; object = object->parent) {
        if (std::find(sources.begin(), sources.end(), object) != sources.end()) return object;
    }
    return nullptr;
}

// Children are listed before their parent, and a parent with a path of its own is listed as well
// as them.
void CollectPathObjectsOf(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    if (object == nullptr) return;
    for (CQZ_MivoObject* child : object->children) CollectPathObjectsOf(child, out);
    if (HasOwnPath(object)) out.push_back(object);
}

CQZ_MivoObjectShape* CopyOutlineAsShape(CQZ_MivoObject* object, bool names) {
    CQZ_MivoPathList* list = object != nullptr ? object->GetPathList(PATH_LIST_ALL) : nullptr;
    if (list == nullptr || list->paths.empty()) return nullptr;
    // The default stands unless GetStyle writes another value.
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.CopyFrom(list,
                            blackout ? CLONE_RESET_STORED | CLONE_SKIP_HOLE : CLONE_RESET_STORED);
    // The clone flags can leave paths out, so a non-empty list may still copy to nothing; the
    // shape is then dropped and the caller gets null, as for an object without an outline.
    // Otherwise the caller owns the new shape.
    if (shape->outline.paths.empty()) {
        delete shape;
        return nullptr;
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->zIds = object->zIds;
    shape->z2Ids = object->z2Ids;
    object->CopyPropertiesTo(shape, names ? kCopyAppearanceAndName : kCopyAppearance);
    return shape;
}
