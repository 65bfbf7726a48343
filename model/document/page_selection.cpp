// The page's selection: selecting all layers, stepping to a neighbour,
// hit-testing the layers and selecting by rectangle or line.
#include "model/document/page_data.h"

namespace {

bool IsFolder(const CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_FOLDER;
}

// The child after (step +1) or before (step -1) the object in the
// container, wrapping at either end; null when the object is not a child.
CQZ_MivoObject* SiblingOf(CQZ_MivoObject* container, CQZ_MivoObject* object, int step) {
    const int count = static_cast<int>(container->children.size());
    const int index = container->IndexOfChild(object);
    if (index < 0 || count == 0) {
        return nullptr;
    }
    return container->children[static_cast<size_t>((index + step + count) % count)];
}

// The object below in paint order, climbing out of containers that hold
// nothing else; the bottom wraps to the top.
CQZ_MivoObject* PrecedingObject(CQZ_MivoObject* object) {
    CQZ_MivoObject* parent = object->parent;
    if (parent == nullptr) {
        return nullptr;
    }
    if (parent->children.size() >= 2) {
        return SiblingOf(parent, object, -1);
    }
    if (IsFolder(parent) && parent->children.size() == 1) {
        return object;
    }
    CQZ_MivoObject* grandparent = parent->parent;
    if (grandparent == nullptr) {
        return nullptr;
    }
    if (grandparent->children.size() < 2) {
        return PrecedingObject(parent);
    }
    return SiblingOf(grandparent, parent, +1);
}

// The object above in paint order, entering a folder at its top.
CQZ_MivoObject* FollowingObject(CQZ_MivoObject* object) {
    if (IsFolder(object) && !object->children.empty()) {
        return object->children.back();
    }
    CQZ_MivoObject* parent = object->parent;
    if (parent == nullptr) {
        return nullptr;
    }
    if (parent->children.size() < 2) {
        return PrecedingObject(parent);
    }
    return SiblingOf(parent, object, +1);
}

// Folder entries count the objects inside them, folders within counted
// through.
int CountLeafChildren(CQZ_MivoObject* folder) {
    int count = 0;
    for (CQZ_MivoObject* child : folder->children) {
        count += IsFolder(child) ? CountLeafChildren(child) : 1;
    }
    return count;
}

}  // namespace

void PAGE_DATA::ClearSelection() {
    if (selection) {
        selection->Clear();
    }
}

void PAGE_DATA::SelectAll(bool select) {
    ClearSelection();
    if (!select || !root || !selection) {
        return;
    }
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) {
        CollectIntoSelection(*it, selection.get());
    }
}

CQZ_MivoObject* PAGE_DATA::SelectAdjacent(int direction) {
    if (!root) {
        return nullptr;
    }
    const std::vector<CQZ_MivoObject*> selected = SelectedObjects();
    if (selected.empty()) {
        return root->children.empty() ? nullptr : root->children.back();
    }
    CQZ_MivoObject* candidate =
        direction > 0 ? PrecedingObject(selected.front()) : FollowingObject(selected.front());
    if (candidate != nullptr) {
        selection->Clear();
        selection->Add(candidate, false, false);
    }
    return candidate;
}

CQZ_MivoObject* PAGE_DATA::HitTestTop(double x, double y, double toleranceX, double toleranceY) {
    if (!root || !root->IsVisible() || root->locked) {
        return nullptr;
    }
    for (auto it = root->children.rbegin(); it != root->children.rend(); ++it) {
        CQZ_MivoObject* layer = *it;
        if (IsFolder(layer)) {
            if (CQZ_MivoObject* found = layer->FindChildAtAny(x, y, nullptr, toleranceX, toleranceY,
                                                              PICK_TEST_OUTLINE)) {
                return found;
            }
        } else if (layer->HitTestPoint(x, y, toleranceX, toleranceY)) {
            return layer;
        }
    }
    return nullptr;
}

int PAGE_DATA::SelectInRect(double x, double y, double width, double height) {
    if (!root || !selection) {
        return 0;
    }
    root->SelectEditableInRectangle(x, y, width, height, selection.get(), PICK_OVERLAP);
    int count = 0;
    for (CQZ_MivoObject* object : selection->GetObjects()) {
        if (object != nullptr) {
            count += IsFolder(object) ? CountLeafChildren(object) : 1;
        }
    }
    return count;
}

int PAGE_DATA::SelectAlongLine(double x0, double y0, double x1, double y1,
                               CQZ_SelectionSet* target) {
    if (!root) {
        return 0;
    }
    if (target == nullptr || target->GetObjects().empty()) {
        return root->SelectCrossedByLine(x0, y0, x1, y1, target);
    }
    const std::vector<CQZ_MivoObject*> selected = target->GetObjects();
    target->Clear();
    int count = 0;
    for (CQZ_MivoObject* object : selected) {
        if (object != nullptr) {
            count += object->SelectCrossedByLine(x0, y0, x1, y1, target);
        }
    }
    return count;
}
