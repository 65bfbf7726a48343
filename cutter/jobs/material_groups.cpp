/*
 * Files cut objects into a two-level tree: a top group for each pair of preset name and tool, with
 * one child node per object. Parents own their children, and the objects are only borrowed. Groups
 * are inserted in name order while objects are added; key objects wait in a separate list. Once
 * filing is finished, draw groups move to the front and the key objects are added to each group.
 * To refile a node after its preset changes, AttachGroup detaches it and then merges it into a
 * matching group or gives it a place of its own.
 */
#include "cutter/jobs/material_groups.h"

#include <algorithm>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "cutter/paths/object_cut_values.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "platform/text/utf.h"

namespace {

// The preset an object without one of its own is filed under.
const CQZ_MivoCutMaterialPreset* DefaultPresetFor(CQZ_MivoObject* object, CQZ_MivoCutter* cutter) {
    // Null at any stage means there is no default, and AddObject then files the object under an
    // empty preset.
    if (cutter == nullptr) return nullptr;
    CQZ_MivoCutMaterialPresetManager* manager = cutter->GetMaterialPresetManager();
    if (manager == nullptr) return nullptr;
    return CutDrawTypeOf(object) == CUT_DRAW_TYPE_DRAW ? manager->GetDefaultDrawPreset(nullptr)
                                         : manager->GetDefaultCutPreset(nullptr);
}

}  // namespace

CQZ_MivoCutter* FindPrimaryMivoCutter() {
    CUTTER_LIST* list = FindCutterListById(kUserCutterListId);
    if (list == nullptr) return nullptr;
    for (CQZ_MivoCutter* cutter : list->cutters) {
        // The first entry of kind 0 wins, so list order matters when there are several.
        if (cutter != nullptr && cutter->kind == 0) return cutter;
    }
    return nullptr;
}

void CUT_MATERIAL_GROUP::SetEnabled(bool flag) {
    enabled = flag ? 1 : 0;
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& child : children) child->SetEnabled(flag);
}

void CUT_MATERIAL_GROUP::CollectObjects(std::vector<CQZ_MivoObject*>& out) const {
    // Only direct children are read, with the node's own object last. A top group has no object of
    // its own, so it yields its children, and a child yields just itself.
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& child : children) {
        if (child->object != nullptr) out.push_back(child->object);
    }
    if (object != nullptr) out.push_back(object);
}

void ApplyMaterialPresetToGroup(CUT_MATERIAL_GROUP* node, const CQZ_MivoCutMaterialPreset* preset) {
    if (node == nullptr) return;
    if (preset != nullptr) {
        // Only the node's contents change here; its place in the tree does not. AttachGroup moves
        // it to the group that fits the new name.
        node->Assign(*preset);
    } else {
        node->ClearName();
    }
    // The choice is written to the object too, and a null preset is passed on as null.
    if (node->object != nullptr) node->object->SetCutMaterialPreset(preset);
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& child : node->children) {
        ApplyMaterialPresetToGroup(child.get(), preset);
    }
}

namespace CQZ_MivoCutByMaterialPreset {

bool CUT_MATERIAL_PRESET_GROUPS::AddObject(CQZ_MivoObject* object, void*) {
    if (object == nullptr) return false;
    // Images are taken out before any preset lookup and share a single group, created with the
    // first image.
    if (object->type == OBJECT_TYPE_IMAGE) {
        if (imageGroup == nullptr) {
            auto node = std::make_unique<CUT_MATERIAL_GROUP>();
            node->imageGroup = 1;
            imageGroup = node.get();
            InsertSorted(std::move(node));
        }
        return AddChild(imageGroup, object);
    }
    // Key objects belong to every group, so they are held back until the groups are complete. The
    // result is true although no group has the object yet.
    if (CutDrawTypeOf(object) == CUT_DRAW_TYPE_COLORLAYERKEY_CUT) {
        keyObjects.push_back(object);
        return true;
    }
    const int tool = ToolIndexOf(object);
    const CQZ_MivoCutMaterialPreset* preset = OwnMaterialPresetOf(object);
    // An object's own preset comes first, then the default of presetCutter, or of the primary
    // cutter when none is set.
    if (preset == nullptr) {
        preset = DefaultPresetFor(object, presetCutter != nullptr ? presetCutter : FindPrimaryMivoCutter());
    }
    // Declared at this level because preset may point to it until the group has been found or
    // made.
    const CQZ_MivoCutMaterialPreset none;
    if (preset == nullptr) preset = &none;
    // The tool is part of the key: two objects with the same preset but different tools land in
    // separate groups.
    CUT_MATERIAL_GROUP* group = FindGroup(*preset, tool);
    if (group == nullptr) {
        auto node = std::make_unique<CUT_MATERIAL_GROUP>();
        node->toolNumber = tool;
        node->Assign(*preset);
        group = node.get();
        InsertSorted(std::move(node));
    }
    return AddChild(group, object);
}

void CUT_MATERIAL_PRESET_GROUPS::Clear() {
    groups.clear();
    keyObjects.clear();
    // This pointer is borrowed from groups; left set, the next image would be added to a deleted
    // node.
    imageGroup = nullptr;
}

bool CUT_MATERIAL_PRESET_GROUPS::AddChild(CUT_MATERIAL_GROUP* node, CQZ_MivoObject* object) {
    if (node == nullptr || object == nullptr) return false;
    auto child = std::make_unique<CUT_MATERIAL_GROUP>(node);
    child->object = object;
    object->DescribeCutMaterialPreset(*child);
    node->children.push_back(std::move(child));
    return true;
}

CUT_MATERIAL_GROUP* CUT_MATERIAL_PRESET_GROUPS::FindGroup(const CQZ_MivoCutMaterialPreset& preset,
                                                          std::int32_t toolNumber) const {
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& group : groups) {
        // Only tool and name are compared. Presets that differ in other values but share a name
        // fall into the same group, which keeps the values it was created with.
        if (group->toolNumber == toolNumber && group->name.IsEqual(preset.name.c_str(), true)) {
            return group.get();
        }
    }
    return nullptr;
}

void CUT_MATERIAL_PRESET_GROUPS::InsertSorted(std::unique_ptr<CUT_MATERIAL_GROUP> node) {
    if (!node) return;
    // Inserts before the first greater name, so equal names keep their order of arrival: adding
    // "card" to "Card", "Vinyl" puts it between them.
    auto at = std::find_if(groups.begin(), groups.end(), [&](const auto& group) {
        return platform::WideCompareNoCase(group->name.view(), node->name.view()) > 0;
    });
    // A null parent marks a top-level node; Detach uses it to choose the list to search.
    node->parent = nullptr;
    groups.insert(at, std::move(node));
}

std::unique_ptr<CUT_MATERIAL_GROUP> CUT_MATERIAL_PRESET_GROUPS::Detach(CUT_MATERIAL_GROUP* node) {
    if (node == nullptr) return nullptr;
    const auto same = [node](const std::unique_ptr<CUT_MATERIAL_GROUP>& n) {
        return n.get() == node;
    };
    if (node->parent == nullptr) {
        auto at = std::find_if(groups.begin(), groups.end(), same);
        if (at == groups.end()) return nullptr;
        std::unique_ptr<CUT_MATERIAL_GROUP> taken = std::move(*at);
        groups.erase(at);
        // Forgetting the detached image group lets the next image start a new one.
        if (imageGroup == node) imageGroup = nullptr;
        return taken;
    }
    CUT_MATERIAL_GROUP* parent = node->parent;
    auto at = std::find_if(parent->children.begin(), parent->children.end(), same);
    if (at == parent->children.end()) return nullptr;
    std::unique_ptr<CUT_MATERIAL_GROUP> taken = std::move(*at);
    parent->children.erase(at);
    taken->parent = nullptr;
    // Taking the last child also deletes its top group, so a caller's pointer to that group is
    // dead afterwards. The nested call ends at once because that group has no parent.
    if (parent->children.empty() && parent->parent == nullptr) {
        std::unique_ptr<CUT_MATERIAL_GROUP> emptied = Detach(parent);  // deleted here
    }
    return taken;
}

CUT_MATERIAL_GROUP* CUT_MATERIAL_PRESET_GROUPS::AttachGroup(CUT_MATERIAL_GROUP* node) {
    std::unique_ptr<CUT_MATERIAL_GROUP> taken = Detach(node);
    if (!taken) return nullptr;
    // The node is already out of the tree, so the search cannot find the node itself.
    CUT_MATERIAL_GROUP* found = FindGroup(*taken, taken->toolNumber);
    if (found != nullptr) {
        if (taken->object != nullptr) {
            taken->parent = found;
            found->children.push_back(std::move(taken));
        } else {
            // A whole group hands its children over, and its own emptied node is deleted on
            // return. Callers must go on with the returned group, not the node they passed in.
            for (std::unique_ptr<CUT_MATERIAL_GROUP>& child : taken->children) {
                child->parent = found;
                found->children.push_back(std::move(child));
            }
        }
        return found;
    }
    // A group with no match is inserted again, because its name may now sort elsewhere.
    if (taken->object == nullptr) {
        CUT_MATERIAL_GROUP* kept = taken.get();
        InsertSorted(std::move(taken));
        return kept;
    }
    // A single object cannot stand at the top level, so it gets a new group that takes over its
    // preset.
    auto top = std::make_unique<CUT_MATERIAL_GROUP>();
    top->toolNumber = ToolIndexOf(taken->object);
    top->Assign(*taken);
    taken->parent = top.get();
    top->children.push_back(std::move(taken));
    // The plain pointer is saved before the move empties top; the node itself does not change
    // address.
    CUT_MATERIAL_GROUP* made = top.get();
    InsertSorted(std::move(top));
    return made;
}

void CUT_MATERIAL_PRESET_GROUPS::MoveDrawGroupsFirst() {
    // The stable partition keeps name order within the draw groups and within the rest.
    std::stable_partition(groups.begin(), groups.end(),
                          [](const auto& group) { return group->type == PRESET_TYPE_DRAW; });
}

void CUT_MATERIAL_PRESET_GROUPS::AddKeyObjectsToAllGroups() {
    // Run this once after the last group is made: it does not check for keys already added, so a
    // second run would add each one again.
    for (CQZ_MivoObject* key : keyObjects) {
        for (const std::unique_ptr<CUT_MATERIAL_GROUP>& group : groups) AddChild(group.get(), key);
    }
}

void CUT_MATERIAL_PRESET_GROUPS::FlattenGroups(std::vector<CUT_MATERIAL_GROUP*>& out) const {
    out.clear();
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& group : groups) {
        out.push_back(group.get());
        // A collapsed group contributes only its own row. The pointers are borrowed and last only
        // until a node is removed from the tree.
        if (group->expanded == 0) continue;
        for (const std::unique_ptr<CUT_MATERIAL_GROUP>& child : group->children) {
            out.push_back(child.get());
        }
    }
}

}  // namespace CQZ_MivoCutByMaterialPreset
