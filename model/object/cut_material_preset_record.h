#pragma once
// The cut material preset as the object model holds it. The cutter model's
// CQZ_MivoCutMaterialPreset derives from it; an object owns its own copy.
// What the machine does with the material of a preset.
enum : int {
    PRESET_ACTION_CUT = 0,
    PRESET_ACTION_DRAW = 1,
};

class CQZ_CutMaterialPresetRecord {
public:
    virtual ~CQZ_CutMaterialPresetRecord() = default;
    // A new preset of the same kind as default construction makes it: an
    // empty name and texts, action 0.
    virtual CQZ_CutMaterialPresetRecord* CreateDefault() const = 0;
    // PRESET_ACTION_*.
    virtual int GetAction() const = 0;
    // Same action and same name.
    virtual bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const = 0;
    // Every setting of the other preset.
    virtual void CopyFrom(const CQZ_CutMaterialPresetRecord& other) = 0;
    // Empties the name; the other settings stay.
    virtual void ClearName() = 0;
};
