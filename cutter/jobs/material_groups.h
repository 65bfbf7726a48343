#pragma once
// The material groups of a cut: a two-level tree whose top nodes are one
// group per (cut material preset name, tool number) and whose children stand
// for single objects. The user switches nodes off, expands them and gives
// them other presets in the cut settings; the job list makes a job per
// enabled group. Key objects (cut type colorlayerkey_cut) become children of
// every group. Nodes never own their objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/presets/cut_material_preset.h"

class CQZ_MivoCutter;
class CQZ_MivoObject;

// One node: the preset part, then the node's own fields.
struct CUT_MATERIAL_GROUP : CQZ_MivoCutMaterialPreset {
    explicit CUT_MATERIAL_GROUP(CUT_MATERIAL_GROUP* parentNode = nullptr) : parent(parentNode) {}

    // The flag on the node and every descendant.
    void SetEnabled(bool flag);
    // The object of every child that has one, then the node's own.
    void CollectObjects(std::vector<CQZ_MivoObject*>& out) const;

    std::int32_t toolNumber = 0;
    std::uint8_t imageGroup = 0;
    std::uint8_t enabled = 1;
    std::uint8_t expanded = 0;
    CQZ_MivoObject* object = nullptr;  // of a child node; null for a top node
    CUT_MATERIAL_GROUP* parent = nullptr;
    std::vector<std::unique_ptr<CUT_MATERIAL_GROUP>> children;
};

namespace CQZ_MivoCutByMaterialPreset {

class CUT_MATERIAL_PRESET_GROUPS {
public:
    CUT_MATERIAL_PRESET_GROUPS() = default;
    virtual ~CUT_MATERIAL_PRESET_GROUPS() = default;
    CUT_MATERIAL_PRESET_GROUPS(const CUT_MATERIAL_PRESET_GROUPS&) = delete;
    CUT_MATERIAL_PRESET_GROUPS& operator=(const CUT_MATERIAL_PRESET_GROUPS&) = delete;

    // Files the object under the group of its preset (or the primary cutter's
    // default preset) and tool number; the document is not used.
    virtual bool AddObject(CQZ_MivoObject* object, void* document);
    void Clear();
    // A child node for the object, its preset part the object's preset when
    // it has one; false for no object.
    bool AddChild(CUT_MATERIAL_GROUP* node, CQZ_MivoObject* object);
    // The first top node of the tool number whose name equals the preset's
    // exactly.
    CUT_MATERIAL_GROUP* FindGroup(const CQZ_MivoCutMaterialPreset& preset,
                                  std::int32_t toolNumber) const;
    // Before the first node whose name compares greater, letter case ignored.
    void InsertSorted(std::unique_ptr<CUT_MATERIAL_GROUP> node);
    // Takes the node out of the tree; a child's parent left empty is deleted.
    // The node is handed back (null when it was not in the tree).
    std::unique_ptr<CUT_MATERIAL_GROUP> Detach(CUT_MATERIAL_GROUP* node);
    // Re-files a node after it was given another preset; the group it now
    // belongs to, or null.
    CUT_MATERIAL_GROUP* AttachGroup(CUT_MATERIAL_GROUP* node);
    void MoveDrawGroupsFirst();
    void AddKeyObjectsToAllGroups();
    // Every top node, followed by its children when it is expanded.
    void FlattenGroups(std::vector<CUT_MATERIAL_GROUP*>& out) const;

    std::vector<std::unique_ptr<CUT_MATERIAL_GROUP>> groups;
    std::vector<CQZ_MivoObject*> keyObjects;
    CUT_MATERIAL_GROUP* imageGroup = nullptr;
    // The cutter whose default presets objects without one take; the primary
    // cutter when null.
    CQZ_MivoCutter* presetCutter = nullptr;
};

}  // namespace CQZ_MivoCutByMaterialPreset

// The preset on the node, its object and every descendant; null empties the
// nodes' names and removes the objects' presets.
void ApplyMaterialPresetToGroup(CUT_MATERIAL_GROUP* node, const CQZ_MivoCutMaterialPreset* preset);
// The cutter model of the first entry of kind 0 in the user's cutter list (the
// primary cutter), or null.
CQZ_MivoCutter* FindPrimaryMivoCutter();
