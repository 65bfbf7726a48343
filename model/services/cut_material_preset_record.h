#pragma once
// The cut material preset as the object model holds it. The cutter model's
// CQZ_MivoCutMaterialPreset derives from it; an object owns its own copy.
class CQZ_CutMaterialPresetRecord {
public:
    virtual ~CQZ_CutMaterialPresetRecord() = default;
    // 0: the material is cut, 1: it is drawn.
    virtual int GetAction() const = 0;
    // Same action and same name.
    virtual bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const = 0;
    // Every setting of the other preset.
    virtual void CopyFrom(const CQZ_CutMaterialPresetRecord& other) = 0;
};
