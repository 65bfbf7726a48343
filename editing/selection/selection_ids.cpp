// The selection's ids saved before and after an edit, and the selection
// found again from them on the owning page.
#include <unordered_map>
#include <unordered_set>

#include "editing/selection/selection_set.h"
#include "model/document/page_data.h"
#include "model/object/object.h"

namespace {

// Every object of the tree under its id, the first in depth-first order
// (each object before its subtree) winning, as FindChildByKey finds it.
// One walk serves any number of ids.
std::unordered_map<uint32_t, CQZ_MivoObject*> IndexById(CQZ_MivoObject* root) {
    std::unordered_map<uint32_t, CQZ_MivoObject*> index;
    std::vector<CQZ_MivoObject*> pending(root->children.rbegin(), root->children.rend());
    while (!pending.empty()) {
        CQZ_MivoObject* object = pending.back();
        pending.pop_back();
        index.emplace(object->id, object);
        pending.insert(pending.end(), object->children.rbegin(), object->children.rend());
    }
    return index;
}

}  // namespace

std::vector<int32_t>& SELECTION_SET::GetSavedIds(bool after) {
    return after ? afterIds : beforeIds;
}

bool SELECTION_SET::SaveSelectionIds(bool after) {
    std::vector<int32_t>& ids = GetSavedIds(after);
    ids.clear();
    ids.reserve(objects.size());
    for (const CQZ_MivoObject* object : objects) {
        ids.push_back(static_cast<int32_t>(object->id));
    }
    (after ? afterTextCursor : beforeTextCursor) = textCursor;
    return textCursor;
}

void SELECTION_SET::RestoreSelectionIds(bool after) {
    if (page == nullptr) {
        return;
    }
    std::vector<int32_t>& ids = GetSavedIds(after);
    CQZ_MivoObject* root = page->root.get();
    if (root != nullptr && !ids.empty()) {
        const std::unordered_map<uint32_t, CQZ_MivoObject*> index = IndexById(root);
        std::unordered_set<const CQZ_MivoObject*> listed(objects.begin(), objects.end());
        for (const int32_t id : ids) {
            const uint32_t key = static_cast<uint32_t>(id);
            CQZ_MivoObject* object = nullptr;
            if (root->id == key) {
                object = root;
            } else if (const auto found = index.find(key); found != index.end()) {
                object = found->second;
            }
            if (object == nullptr || object->locked || !object->IsVisible()) {
                continue;
            }
            if ((!noMark && object->IsSelected()) || listed.count(object) != 0) {
                continue;
            }
            List(object);
            listed.insert(object);
        }
    }
    ids.clear();
}
