// Deleting objects from a page: one object with the containers it empties,
// the selection, and the childless containers below an object.
#include <algorithm>
#include <unordered_set>

#include "model/document/page_data.h"
#include "model/object/object_counters.h"
#include "model/text/font_cache.h"

bool PAGE_DATA::DeleteObject(CQZ_MivoObject* object, FONT_CACHE* fontCache,
                             CQZ_UndoAction* action) {
    if (object == nullptr) {
        return false;
    }
    // A text on a path lives and dies with its path: the group path goes.
    if (object->parent != nullptr && object->parent->type == OBJECT_TYPE_GROUP_PATH) {
        object = object->parent;
    }
    // The root belongs to the page for the page's whole life.
    if (object == root.get() || object->type == OBJECT_TYPE_ROOT) {
        return false;
    }
    // Nothing may stay selected once it has left the page.
    if (selection) {
        selection->Remove(object);
        selection->RemoveDescendants(object);
    }
    if (fontCache != nullptr) {
        fontCache->RemoveTextFontsInTree(object);
    }
    CQZ_MivoObject* formerParent = object->parent;
    // The object's item is recorded before any item of the containers it
    // empties: undo applies items last-recorded first, so the containers
    // are back in the tree before the object returns into them.
    if (action != nullptr) {
        action->RecordDeleteLayer(object);
    }
    object->RemoveFromParent();
    if (action == nullptr) {
        delete object;
    }
    if (formerParent != nullptr && IsGroupLikeType(formerParent->type) &&
        formerParent->children.empty()) {
        DeleteObject(formerParent, fontCache, action);
    }
    return true;
}

namespace {

// The objects a deletion of each entry takes away (a group path for its
// children), each once, leaving out those inside another one: deleting a
// container deletes its content, which must not be deleted again.
std::vector<CQZ_MivoObject*> DeletionTargets(const std::vector<CQZ_MivoObject*>& objects) {
    std::vector<CQZ_MivoObject*> targets;
    std::unordered_set<CQZ_MivoObject*> seen;
    for (CQZ_MivoObject* object : objects) {
        if (object->parent != nullptr && object->parent->type == OBJECT_TYPE_GROUP_PATH) {
            object = object->parent;
        }
        if (seen.insert(object).second) {
            targets.push_back(object);
        }
    }
    const auto insideAnother = [&](CQZ_MivoObject* object) {
        for (CQZ_MivoObject* p = object->parent; p != nullptr; p = p->parent) {
            if (seen.count(p) != 0) return true;
        }
        return false;
    };
    targets.erase(std::remove_if(targets.begin(), targets.end(), insideAnother), targets.end());
    return targets;
}

}  // namespace

bool PAGE_DATA::DeleteSelection(FONT_CACHE* fontCache, CQZ_UndoAction* action) {
    const std::vector<CQZ_MivoObject*> objects = DeletionTargets(SelectedObjects());
    ClearSelection();
    for (CQZ_MivoObject* object : objects) {
        DeleteObject(object, fontCache, action);
    }
    if (!objects.empty()) {
        CountChange();
    }
    return true;
}

int PAGE_DATA::DeleteEmptyContainers(CQZ_MivoObject* object, DELETE_EMPTY_FLAGS flags,
                                     CQZ_UndoAction* action) {
    if (object == nullptr) {
        return 0;
    }
    if (!object->children.empty()) {
        // Over a copy: a deletion may empty (and delete) this very object.
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        // A deletion inside a group path deletes the whole group path, so
        // its other children are gone too.
        const bool groupPath = object->type == OBJECT_TYPE_GROUP_PATH;
        int count = 0;
        for (CQZ_MivoObject* child : children) {
            const int deleted = DeleteEmptyContainers(child, flags, action);
            count += deleted;
            if (groupPath && deleted > 0) break;
        }
        return count;
    }
    const bool deletable = (object->type == OBJECT_TYPE_GROUP && (flags & DELETE_EMPTY_GROUPS)) ||
                           (object->type == OBJECT_TYPE_FOLDER && (flags & DELETE_EMPTY_FOLDERS)) ||
                           (object->type == OBJECT_TYPE_TEXT && (flags & DELETE_EMPTY_TEXTS));
    if (!deletable) {
        return 0;
    }
    DeleteObject(object, nullptr, action);
    return 1;
}

CQZ_MivoObject* FindChildByKey(CQZ_MivoObject* object, uint32_t key) {
    if (object == nullptr) {
        return nullptr;
    }
    for (CQZ_MivoObject* child : object->children) {
        if (child->id == key) {
            return child;
        }
        if (CQZ_MivoObject* found = FindChildByKey(child, key)) {
            return found;
        }
    }
    return nullptr;
}
