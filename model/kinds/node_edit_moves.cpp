// Moving and deleting the selected nodes of node editing.
#include <algorithm>

#include "geometry/units.h"
#include "model/kinds/node_edit_state.h"
#include "model/object/object.h"

namespace {

bool IsAnchor(const PATH_NODE* node) {
    return node != nullptr && !node->IsControl();
}

bool IsHandle(const PATH_NODE* node) {
    return node != nullptr && node->IsControl();
}

void Shift(PATH_NODE* node, double dx, double dy) {
    node->x += dx;
    node->y += dy;
    node->storedX += dx;
    node->storedY += dy;
}

// The opposite handle of a smooth or symmetric anchor turns to stay in line
// with the moved handle through the anchor: mirrored for symmetric, at its
// own length for smooth. Measured on the stored positions.
void AlignOppositeHandle(PATH_NODE* handle) {
    PATH_NODE* anchor = nullptr;
    PATH_NODE* opposite = nullptr;
    if (IsAnchor(handle->Prev())) {
        anchor = handle->Prev();
        opposite = anchor->Prev();
    } else if (IsAnchor(handle->Next())) {
        anchor = handle->Next();
        opposite = anchor->Next();
    }
    if (anchor == nullptr || !IsHandle(opposite) ||
        (anchor->nodeType != NODE_SMOOTH && anchor->nodeType != NODE_SYMMETRIC)) {
        return;
    }
    const POINT_2D a{anchor->storedX, anchor->storedY};
    const POINT_2D away = a - POINT_2D{handle->storedX, handle->storedY};
    // A handle dragged onto its anchor gives no direction: the opposite
    // handle stays where it is.
    if (away.Length() == 0.0) {
        return;
    }
    const double length = anchor->nodeType == NODE_SYMMETRIC
                              ? away.Length()
                              : (POINT_2D{opposite->storedX, opposite->storedY} - a).Length();
    const POINT_2D placed = a + away.Normalized() * length;
    opposite->x = opposite->storedX = placed.x;
    opposite->y = opposite->storedY = placed.y;
}

// Moves one node by internal units: an anchor takes its handles along, a
// handle turns its partner by the anchor's type.
void MoveNode(PATH_NODE* node, double dx, double dy) {
    Shift(node, dx, dy);
    if (!node->IsControl()) {
        if (node->HasAdjacentCurve()) {
            if (IsHandle(node->Next())) {
                Shift(node->Next(), dx, dy);
            }
            if (IsHandle(node->Prev())) {
                Shift(node->Prev(), dx, dy);
            }
        }
        return;
    }
    AlignOppositeHandle(node);
}

void CopyPosition(PATH_NODE* to, const PATH_NODE* from) {
    to->x = from->x;
    to->y = from->y;
    to->storedX = from->storedX;
    to->storedY = from->storedY;
}

// The first and the closing node of a closed path are one point: the other
// end moves with the moved one (with its own handles) and lands on it.
void MoveOtherEnd(BEZIER_PATH* path, PATH_NODE* node, double dx, double dy) {
    if (path == nullptr || path->closed == 0 || path->nodes.empty()) {
        return;
    }
    PATH_NODE* other = nullptr;
    if (node->Next() == nullptr) {
        other = path->nodes.front();
    } else if (node->Prev() == nullptr) {
        other = path->nodes.back();
    }
    if (other == nullptr || other == node) {
        return;
    }
    MoveNode(other, dx, dy);
    CopyPosition(other, node);
}

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

int CountDistinctAnchors(const BEZIER_PATH& path) {
    int count = 0;
    for (const PATH_NODE* node : path.nodes) {
        count += node->IsControl() ? 0 : 1;
    }
    return path.closed != 0 ? count - 1 : count;
}

}  // namespace

void NODE_EDIT_STATE::MoveSelectedNodes(double dx, double dy) {
    dx *= INTERNAL_UNITS_PER_INCH;
    dy *= INTERNAL_UNITS_PER_INCH;
    std::vector<BEZIER_PATH*> paths;
    std::vector<CQZ_MivoObject*> objects;
    for (const auto& entry : selection) {
        PATH_NODE* node = entry->handle != nullptr ? entry->handle : entry->anchor;
        if (node == nullptr) {
            continue;
        }
        MoveNode(node, dx, dy);
        MoveOtherEnd(entry->path, node, dx, dy);
        if (entry->path != nullptr) {
            paths.push_back(entry->path);
        }
        AddOnce(objects, entry->object);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (BEZIER_PATH* path : paths) {
        path->MarkStoredChanged();
        path->RefreshBounds();
    }
    for (CQZ_MivoObject* object : objects) {
        object->UpdateGroupPathLayout();
    }
}

void NODE_EDIT_STATE::DeleteSelectedNodes(std::vector<CQZ_MivoObject*>& emptied,
                                          std::map<BEZIER_PATH*, CQZ_MivoObject*>* pathObjects) {
    std::vector<CQZ_MivoObject*> survivors;  // objects whose edited path stays
    std::vector<NODE_EDIT_ENTRY*> removals;  // one entry per path that goes
    for (const auto& entry : selection) {
        BEZIER_PATH* path = entry->path;
        if (path == nullptr || entry->anchor == nullptr) {
            continue;
        }
        if (pathObjects != nullptr) {
            (*pathObjects)[path] = entry->object;
        }
        RemovePathNode(*path, entry->anchor);
        entry->anchor = nullptr;
        if (CountDistinctAnchors(*path) >= 2) {
            AddOnce(survivors, entry->object);
        } else {
            if (pathObjects != nullptr) {
                pathObjects->erase(path);
            }
            const bool noted = std::any_of(removals.begin(), removals.end(),
                                           [path](const auto* e) { return e->path == path; });
            if (!noted) {
                removals.push_back(entry.get());
            }
        }
        entry->object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    for (NODE_EDIT_ENTRY* entry : removals) {
        CQZ_MivoPathList* list =
            entry->path->ownerList != nullptr ? entry->path->ownerList : &entry->object->outline;
        list->RemovePath(entry->path);
        entry->path = nullptr;
        if (entry->object->CountOutlinePaths() == 0) {
            AddOnce(emptied, entry->object);
        }
    }
    ClearSelection();
    for (CQZ_MivoObject* object : survivors) {
        object->UpdateGroupPathLayout();
    }
}
