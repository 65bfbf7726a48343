#pragma once
// What the cut settings dialog does for its tiles, colour and layer lists:
// the lists tell it when a check mark or the order changed, so that the cut
// preview and the jobs follow, and the layer list tells it which group was
// chosen, so that its preset controls show that group.
struct CUT_MATERIAL_GROUP;

class CQZ_MivoCutListOwner {
public:
    virtual ~CQZ_MivoCutListOwner() = default;
    // The groups changed (flags 1: rebuild the preview from them).
    virtual void RefreshCutSettings(int flags) = 0;
    // The layer list's current group; null when a click chose none.
    virtual void OnLayerGroupChosen(CUT_MATERIAL_GROUP*) {}
};
