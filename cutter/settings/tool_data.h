#pragma once
// CQZ_MivoCutterSettingsToolData: the working values of one tool in one tool
// holder (blade or pen), and the blade and material presets they came from.
// Presets are remembered by id and looked up in the owning settings'
// managers, so a preset deleted since is no longer reached (the getters then
// answer none). Objects given tool data while a job is built hold copies
// through the object model's tool data record.
#include <cstdint>
#include <memory>

#include "cutter/presets/preset_id.h"
#include "model/object/tool_data_record.h"

class CQZ_MivoBladePreset;
class CQZ_MivoCutMaterialPreset;
class CQZ_MivoCutterSettings;

// Holder kinds.
enum : std::int32_t {
    TOOL_HOLDER_BLADE = 0,
    TOOL_HOLDER_PEN = 1,
};

class CQZ_MivoCutterSettingsToolData : public CQZ_ToolDataRecord {
public:
    CQZ_MivoCutterSettingsToolData(std::int32_t holderIndex, std::int32_t holderKind,
                                   CQZ_MivoCutterSettings* settings);
    ~CQZ_MivoCutterSettingsToolData() override = default;
    CQZ_MivoCutterSettingsToolData(const CQZ_MivoCutterSettingsToolData&) = delete;
    CQZ_MivoCutterSettingsToolData& operator=(const CQZ_MivoCutterSettingsToolData&) = delete;

    virtual void SetHolderKind(std::int32_t kind) { holderKind = kind; }
    virtual void SetBladeOffsetMm(double millimetres);
    virtual double GetBladeOffsetMm() const;
    virtual double GetBladeOffsetChoiceMm(std::int32_t choice) const;
    virtual void SetOvercutMm(double millimetres);
    virtual double GetOvercutMm() const;
    virtual double GetOvercutChoiceMm(std::int32_t choice) const;
    // Every field of the other tool data, the preset references included.
    virtual void Assign(const CQZ_MivoCutterSettingsToolData& other);
    virtual void ApplyBladePreset(const CQZ_MivoBladePreset* preset);
    virtual void ApplyMaterialPreset(const CQZ_MivoCutMaterialPreset* preset);
    virtual void StoreToBladePreset(CQZ_MivoBladePreset* preset) const;
    virtual void StoreToMaterialPreset(CQZ_MivoCutMaterialPreset* preset, bool all) const;
    // The material preset last applied; none when it was deleted since.
    virtual CQZ_MivoCutMaterialPreset* GetMaterialPreset() const;
    // Remembers the preset and applies it.
    virtual void SetMaterialPreset(const CQZ_MivoCutMaterialPreset* preset);
    virtual CQZ_MivoCutMaterialPreset* LookupMaterialPreset(std::int32_t* index) const;
    virtual CQZ_MivoBladePreset* LookupBladePreset(std::int32_t* index) const;
    virtual CQZ_MivoBladePreset* GetBladePreset() const;
    virtual void SetBladePreset(const CQZ_MivoBladePreset* preset);
    virtual std::int32_t GetHolderKind() const { return holderKind; }

    // A new tool data with the other's settings and all its values.
    static std::unique_ptr<CQZ_MivoCutterSettingsToolData> Clone(
        const CQZ_MivoCutterSettingsToolData& other);
    // The object model's copy: the same as Clone(*this).
    CQZ_ToolDataRecord* Clone() const override;

    bool forceCutAndDraw = false;
    bool bladePenPrompt = false;
    bool presetMarked = false;
    double bladeOffset = 0;
    double overcut = 0;
    std::int32_t cutSpeed = 0;
    std::int32_t pressure = 0;
    std::int32_t scorePressure = 0;
    std::int32_t qualityIndex = 0;
    std::int32_t bladeOffsetChoice = 0;
    std::int32_t overcutChoice = 0;
    std::int32_t passes = 1;
    std::int32_t bladeDepth = 1;
    std::int32_t startDepth = 0;
    std::int32_t endDepth = 0;
    std::int32_t upSpeed = 0;
    std::int32_t plungeSpeed = 0;
    std::int32_t liftSpeed = 0;
    std::int32_t holderIndex;
    CQZ_MivoCutterSettings* settings;
    std::int32_t holderKind;
    PRESET_ID materialPresetId = kNoPresetId;
    PRESET_ID bladePresetId = kNoPresetId;

private:
    const CQZ_MivoBladePreset* ChooseBladePreset(const CQZ_MivoCutMaterialPreset& preset) const;
};
