// Adding objects to a page, copying, duplicating, grouping and moving them.
#include <algorithm>

#include "model/document/page_data.h"
#include "model/group/group.h"

std::vector<CQZ_MivoObject*> PAGE_DATA::SelectedObjects() const {
    if (!selection) {
        return {};
    }
    std::vector<CQZ_MivoObject*> objects = selection->GetObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    return objects;
}

void PAGE_DATA::TakeNextLayerColor(CQZ_MivoObject* object) {
    if (layerColorIndex < 0 || layerColorIndex >= kLayerColorCount) {
        layerColorIndex = 0;
    }
    object->SetLayerColor(GetLayerColor(layerColorIndex));
    layerColorIndex = (layerColorIndex + 1) % kLayerColorCount;
}

bool PAGE_DATA::AddObject(CQZ_MivoObject* object, ADD_OBJECT_FLAGS flags, CQZ_UndoAction* action) {
    if (object == nullptr || !root) {
        return false;
    }
    object->SetPage(this);
    if (object->type == OBJECT_TYPE_GLYPH) {
        return AddTypedGlyph(object, flags, action);
    }
    if ((flags & ADD_OBJECT_NEXT_LAYER_COLOR) != 0) {
        TakeNextLayerColor(object);
    }
    // The new top layer paints after everything, so numbers that were
    // current stay so with the object's own added: no walk of the page.
    const bool numbered = NumbersCurrent() && object->parent == nullptr;
    if (!root->AddChild(object)) {
        return false;
    }
    if (numbered && !root->children.empty() && root->children.back() == object) {
        NumberSubtree(object);
        numberedAtChange = CHILD_LIST::Changes();
    }
    if (action != nullptr) {
        action->RecordAddLayer(object);
    }
    return true;
}

bool PAGE_DATA::CopyObjectsFrom(PAGE_DATA* other) {
    if (other == nullptr || !other->root || !root) {
        return false;
    }
    // Over a copy of the list: copying a page onto itself must not meet its
    // own new layers.
    const std::vector<CQZ_MivoObject*> layers = other->root->children.ToVector();
    for (CQZ_MivoObject* layer : layers) {
        if (CQZ_MivoObject* copy = layer->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES)) {
            root->AddChild(copy);
        }
    }
    root->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return true;
}

bool PAGE_DATA::DuplicateObject(CQZ_MivoObject* object, CQZ_UndoAction* action) {
    CQZ_MivoObject* parent = object->parent;
    if (parent == nullptr) {
        return false;
    }
    CQZ_MivoObject* copy = object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
    if (copy == nullptr) {
        return false;
    }
    parent->AddChild(copy);
    CQZ_MivoObject::FindTopObject(parent)->ApplyIdentityPathTransform(TRANSFORM_NONE);
    copy->RebuildAllAttachments(REBUILD_NONE);
    if (action != nullptr) {
        action->RecordAddLayer(copy);
    }
    return true;
}

bool PAGE_DATA::DuplicateObjects(CQZ_MivoObject* object, CQZ_UndoAction* action) {
    if (object != nullptr) {
        return DuplicateObject(object, action);
    }
    bool all = true;
    for (CQZ_MivoObject* selected : SelectedObjects()) {
        all = DuplicateObject(selected, action) && all;
    }
    return all;
}

bool PAGE_DATA::InsertBelowObject(CQZ_MivoObject* newObject, CQZ_MivoObject* reference) {
    if (reference == nullptr || reference->parent == nullptr) {
        return false;
    }
    CQZ_MivoObject* parent = reference->parent;
    return parent->InsertChild(newObject, std::max(parent->IndexOfChild(reference) - 1, 0));
}

bool PAGE_DATA::GroupSelection() {
    const std::vector<CQZ_MivoObject*> objects = SelectedObjects();
    ClearSelection();
    if (objects.empty()) {
        return false;
    }
    auto* group = new CQZ_MivoObjectGroup;
    group->name.Assign(u"<group>");
    group->StoreLayerColor(objects.back()->LayerColor());
    // Last first: grouping A, B, C gives the children C, B, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        (*it)->RemoveFromParent();
        group->AddChild(*it);
    }
    AddObject(group, ADD_OBJECT_NONE, nullptr);
    if (selection) {
        selection->Add(group, false, false);
    }
    return true;
}

bool PAGE_DATA::MoveSelectionInto(CQZ_MivoObject* target, CQZ_MivoObject* after) {
    if (target == nullptr) {
        return false;
    }
    CQZ_MivoObject::FindTopObject(target)->ApplyIdentityTransform(TRANSFORM_NONE);
    std::vector<CQZ_MivoObject*> objects = SelectedObjects();
    ClearSelection();
    // The target and what contains it cannot go inside the target: taken
    // out of their parents they would be lost from the page.
    objects.erase(
        std::remove_if(objects.begin(), objects.end(),
                       [&](CQZ_MivoObject* o) { return o == target || o->HasChild(target); }),
        objects.end());
    for (CQZ_MivoObject* object : objects) {
        object->RemoveFromParent();
    }
    // Every object goes to the same index, so the last one lies lowest.
    const int index = after != nullptr ? target->IndexOfChild(after) + 1 : 0;
    for (CQZ_MivoObject* object : objects) {
        target->InsertChild(object, index);
    }
    if (root) {
        root->RemoveEmptyGroups(true);
    }
    return true;
}
