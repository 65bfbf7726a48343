/*
 * Keeps the list of anchors picked for node editing and mirrors it in each anchor's selected mark.
 * SelectNode adds or toggles entries, and the type and style methods then work through that list.
 * Entries only borrow their objects, paths and nodes, so ClearSelection, which unmarks through
 * those pointers, must run while the nodes still exist; Free drops the list without following
 * them. The grabbed segment is separate state with its own object pointer.
 */
#include "model/kinds/node_edit_state.h"

#include <algorithm>

#include "model/object/object.h"

namespace {

bool IsAnchor(const PATH_NODE* node) {
    return node != nullptr && !node->IsControl();
}

// The anchor a clicked handle belongs to: the one after it, else the one
// before it.
PATH_NODE* AnchorOfHandle(PATH_NODE* handle) {
    // In a run of anchor A, handles h1 and h2, anchor B, the node after h1 is h2, no anchor, so h1
    // falls back to A; h2 finds B at once.
    if (IsAnchor(handle->Next())) {
        return handle->Next();
    }
    return IsAnchor(handle->Prev()) ? handle->Prev() : nullptr;
}

void ShowIfHandle(PATH_NODE* node) {
    if (node != nullptr && node->IsControl()) {
        node->visible = 1;
    }
}

}  // namespace

void NODE_EDIT_STATE::SelectNode(CQZ_MivoObject* object, PATH_NODE* node, BEZIER_PATH* path,
                                 NODE_SELECT_FLAGS flags) {
    if (node == nullptr || object == nullptr) {
        return;
    }
    if (node->IsControl() && (flags & NODE_SELECT_ANCHORS_ONLY) != 0) {
        return;
    }
    const auto found = std::find_if(selection.begin(), selection.end(),
                                    [node](const auto& entry) { return entry->anchor == node; });
    if (found != selection.end()) {
        // The mark is cleared first, because erasing frees the entry. Without the toggle flag a
        // selected anchor simply stays selected.
        if ((flags & NODE_SELECT_TOGGLE) != 0) {
            (*found)->anchor->selected = 0;
            selection.erase(found);
        }
        return;
    }
    auto entry = std::make_unique<NODE_EDIT_ENTRY>();
    entry->object = object;
    entry->path = path;
    if (node->IsControl()) {
        // The handle is remembered beside its anchor so that MoveSelectedNodes moves the handle
        // alone.
        entry->handle = node;
        entry->anchor = AnchorOfHandle(node);
    } else {
        entry->anchor = node;
    }
    if (entry->anchor == nullptr) {
        return;
    }
    entry->anchor->selected = 1;
    selection.push_back(std::move(entry));
}

void NODE_EDIT_STATE::ClearSelection() {
    for (const auto& entry : selection) {
        // DeleteSelectedNodes nulls the anchors it has removed before it calls this.
        if (entry->anchor != nullptr) {
            entry->anchor->selected = 0;
        }
    }
    selection.clear();
}

void NODE_EDIT_STATE::SetDragRecord(CQZ_MivoObject* object, const SEGMENT_DRAG* record) {
    // The old copy is freed before the record is read, so the record must not be the held
    // dragSegment itself.
    dragSegment.reset();
    if (record == nullptr) {
        dragObject = nullptr;
        return;
    }
    dragSegment = std::make_unique<SEGMENT_DRAG>();
    dragSegment->hit = record->hit;
    dragObject = object;
}

int NODE_EDIT_STATE::SetSelectedNodeType(int nodeType) {
    int changed = 0;
    for (const auto& entry : selection) {
        PATH_NODE* anchor = entry->anchor;
        if (anchor != nullptr && entry->path != nullptr &&
            entry->path->SetNodeType(anchor, nodeType)) {
            ++changed;
        }
    }
    return changed;
}

int NODE_EDIT_STATE::ResetSelectedNodeTypes() {
    int changed = 0;
    for (const auto& entry : selection) {
        PATH_NODE* anchor = entry->anchor;
        BEZIER_PATH* path = anchor != nullptr ? entry->path : nullptr;
        // Paths of fewer than three nodes are skipped and not counted.
        if (path == nullptr || path->nodes.size() < 3) {
            continue;
        }
        // An end of the path stands for both ends: they are one joint.
        std::vector<PATH_NODE*> reset{anchor};
        if (anchor->Prev() == nullptr || anchor->Next() == nullptr) {
            reset = {path->nodes.back(), path->nodes.front()};
        }
        // Skips an inner anchor that is not in the path's list; ends come from the list itself and
        // pass.
        if (std::find(path->nodes.begin(), path->nodes.end(), reset.front()) == path->nodes.end()) {
            continue;
        }
        for (PATH_NODE* node : reset) {
            node->nodeType = NODE_CUSP;  // "plain"
            ShowIfHandle(node->Next());
            ShowIfHandle(node->Prev());
        }
        path->RefreshBounds();
        // Counted per entry, so a joint of two end nodes adds one.
        ++changed;
    }
    return changed;
}

void NODE_EDIT_STATE::ApplyEditedStyles() {
    std::vector<CQZ_MivoObject*> objects;
    for (const auto& entry : selection) {
        objects.push_back(entry->object);
    }
    // Sorting brings equal pointers together for unique, so an object with several selected
    // anchors is handled once.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (CQZ_MivoObject* object : objects) {
        object->ApplyStyleOutline(STYLE_OUTLINE_NONE);
    }
}

// The swap also releases the vector's capacity, which clear would keep. Selected marks stay as
// they were.
void NODE_EDIT_STATE::Free() {
    dragSegment.reset();
    dragObject = nullptr;
    // The entries go without touching their nodes, which may be gone.
    std::vector<std::unique_ptr<NODE_EDIT_ENTRY>>().swap(selection);
}
