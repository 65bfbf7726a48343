#include "cutter/settings/tool_data.h"

#include "cutter/settings/cutter_settings.h"

namespace {

constexpr std::int32_t kSameNameLookup = 0x10001;

}  // namespace

CQZ_MivoCutterSettingsToolData::CQZ_MivoCutterSettingsToolData(std::int32_t holderIndex_,
                                                               std::int32_t holderKind_,
                                                               CQZ_MivoCutterSettings* settings_)
    : holderIndex(holderIndex_), settings(settings_), holderKind(holderKind_) {}

void CQZ_MivoCutterSettingsToolData::SetBladeOffsetMm(double millimetres) {
    bladeOffset = settings->ToDeviceUnitsX(millimetres, UNIT_MM);
}

double CQZ_MivoCutterSettingsToolData::GetBladeOffsetMm() const {
    return settings->FromDeviceUnitsX(bladeOffset, UNIT_MM);
}

double CQZ_MivoCutterSettingsToolData::GetBladeOffsetChoiceMm(std::int32_t choice) const {
    return settings->GetBladeOffsetChoiceMm(choice);
}

void CQZ_MivoCutterSettingsToolData::SetOvercutMm(double millimetres) {
    overcut = settings->ToDeviceUnitsX(millimetres, UNIT_MM);
}

double CQZ_MivoCutterSettingsToolData::GetOvercutMm() const {
    return settings->FromDeviceUnitsX(overcut, UNIT_MM);
}

double CQZ_MivoCutterSettingsToolData::GetOvercutChoiceMm(std::int32_t choice) const {
    return settings->GetOvercutChoiceMm(choice);
}

void CQZ_MivoCutterSettingsToolData::Assign(const CQZ_MivoCutterSettingsToolData& other) {
    forceCutAndDraw = other.forceCutAndDraw;
    bladePenPrompt = other.bladePenPrompt;
    presetMarked = other.presetMarked;
    bladeOffset = other.bladeOffset;
    overcut = other.overcut;
    cutSpeed = other.cutSpeed;
    pressure = other.pressure;
    scorePressure = other.scorePressure;
    qualityIndex = other.qualityIndex;
    bladeOffsetChoice = other.bladeOffsetChoice;
    overcutChoice = other.overcutChoice;
    passes = other.passes;
    bladeDepth = other.bladeDepth;
    startDepth = other.startDepth;
    endDepth = other.endDepth;
    upSpeed = other.upSpeed;
    plungeSpeed = other.plungeSpeed;
    liftSpeed = other.liftSpeed;
    holderIndex = other.holderIndex;
    settings = other.settings;
    holderKind = other.holderKind;
    materialPresetId = other.materialPresetId;
    bladePresetId = other.bladePresetId;
}

std::unique_ptr<CQZ_MivoCutterSettingsToolData> CQZ_MivoCutterSettingsToolData::Clone(
    const CQZ_MivoCutterSettingsToolData& other) {
    auto copy = std::make_unique<CQZ_MivoCutterSettingsToolData>(0, 0, other.settings);
    copy->Assign(other);
    return copy;
}

CQZ_ToolDataRecord* CQZ_MivoCutterSettingsToolData::Clone() const {
    return Clone(*this).release();
}

void CQZ_MivoCutterSettingsToolData::ApplyBladePreset(const CQZ_MivoBladePreset* preset) {
    if (!preset) return;
    if (preset->type == PRESET_TYPE_CUT || preset->type == PRESET_TYPE_DRAW)
        holderKind = preset->type;
    if (preset->HasBits(BLADE_PRESET_OFFSET)) {
        bladeOffset = preset->bladeOffset;
    } else if (preset->HasBits(BLADE_PRESET_OFFSET_CHOICE)) {
        bladeOffsetChoice = preset->bladeOffsetChoice;
    }
    if (preset->HasBits(BLADE_PRESET_OVERCUT)) {
        overcut = preset->overcut;
    } else if (preset->HasBits(BLADE_PRESET_OVERCUT_CHOICE)) {
        overcutChoice = preset->overcutChoice;
    }
    presetMarked = preset->HasBits(BLADE_PRESET_MARK);
}

void CQZ_MivoCutterSettingsToolData::StoreToBladePreset(CQZ_MivoBladePreset* preset) const {
    if (!preset) return;
    if (holderKind == TOOL_HOLDER_BLADE || holderKind == TOOL_HOLDER_PEN) preset->type = holderKind;
    if (preset->HasBits(BLADE_PRESET_OFFSET)) {
        preset->bladeOffset = static_cast<std::int32_t>(bladeOffset);
    } else if (preset->HasBits(BLADE_PRESET_OFFSET_CHOICE)) {
        preset->bladeOffsetChoice = bladeOffsetChoice;
    }
    if (preset->HasBits(BLADE_PRESET_OVERCUT)) {
        preset->overcut = static_cast<std::int32_t>(overcut);
    } else if (preset->HasBits(BLADE_PRESET_OVERCUT_CHOICE)) {
        preset->overcutChoice = overcutChoice;
    }
}

void CQZ_MivoCutterSettingsToolData::ApplyMaterialPreset(const CQZ_MivoCutMaterialPreset* preset) {
    if (!preset) return;
    const CQZ_MivoCutMaterialPreset& p = *preset;
    if (p.HasBits(MATERIAL_BLADE_DEPTH)) bladeDepth = p.bladeDepth;
    if (p.HasBits(MATERIAL_BLADE_OFFSET)) {
        bladeOffset = p.bladeOffset;
    } else if (p.HasBits(MATERIAL_BLADE_OFFSET_CHOICE)) {
        bladeOffsetChoice = p.bladeOffsetChoice;
    }
    if (p.HasBits(MATERIAL_OVERCUT)) {
        overcut = p.overcut;
    } else if (p.HasBits(MATERIAL_OVERCUT_CHOICE)) {
        overcutChoice = p.overcutChoice;
    }
    if (p.HasBits(MATERIAL_MULTI_CUT)) passes = p.multiCut;
    if (p.HasBits(MATERIAL_SPEED)) cutSpeed = p.speed;
    if (p.HasBits(MATERIAL_PRESSURE)) pressure = p.pressure;
    if (p.HasBits(MATERIAL_SCORE_PRESSURE)) scorePressure = p.scorePressure;
    if (p.HasBits(MATERIAL_QUALITY)) qualityIndex = p.quality;
    if (p.HasBits(MATERIAL_UP_SPEED)) upSpeed = p.upSpeed;
    if (p.HasBits(MATERIAL_LIFT_SPEED)) liftSpeed = p.liftSpeed;
    if (p.HasBits(MATERIAL_PLUNGE_SPEED)) plungeSpeed = p.plungeSpeed;
    if (p.HasBits(MATERIAL_START_DEPTH)) startDepth = p.startDepth;
    if (p.HasBits(MATERIAL_END_DEPTH)) endDepth = p.endDepth;
    if (p.HasBits(MATERIAL_HOLDER)) SetBladePreset(ChooseBladePreset(p));
}

const CQZ_MivoBladePreset* CQZ_MivoCutterSettingsToolData::ChooseBladePreset(
    const CQZ_MivoCutMaterialPreset& preset) const {
    CQZ_MivoBladePresetManager& manager = *settings->GetBladePresets();
    const CQZ_MivoBladePreset* found = nullptr;
    if (preset.holderLocked)
        found = manager.FindStandardOrCustomByName(preset.holder.c_str(), nullptr);
    if (!found) {
        const bool choices = preset.HasBits(MATERIAL_BLADE_OFFSET_CHOICE | MATERIAL_OVERCUT_CHOICE);
        const CQZ_MivoBladePreset query =
            choices
                ? CQZ_MivoBladePreset(u"", bladeOffsetChoice, overcutChoice,
                                      BLADE_PRESET_OFFSET_CHOICE | BLADE_PRESET_OVERCUT_CHOICE,
                                      PRESET_TYPE_CUT)
                : CQZ_MivoBladePreset(u"", static_cast<std::int32_t>(bladeOffset),
                                      static_cast<std::int32_t>(overcut),
                                      BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT, PRESET_TYPE_CUT);
        found = manager.FindPreset(query, nullptr);
    }
    const std::int32_t wanted = preset.type;
    if (found && found->type == wanted) return found;
    if (wanted == PRESET_TYPE_DRAW) {
        return manager.GetStandardDrawPreset() ? manager.GetStandardDrawPreset()
                                               : &manager.GetCustomDrawPreset();
    }
    if (wanted == PRESET_TYPE_CUT) {
        return manager.GetStandardCutPreset() ? manager.GetStandardCutPreset()
                                              : &manager.GetCustomCutPreset();
    }
    return found;
}

void CQZ_MivoCutterSettingsToolData::StoreToMaterialPreset(CQZ_MivoCutMaterialPreset* preset,
                                                           bool all) const {
    if (!preset) return;
    CQZ_MivoCutMaterialPreset& p = *preset;
    const auto wants = [&](std::uint32_t bit) { return all || p.HasBits(bit); };
    if (wants(MATERIAL_BLADE_DEPTH)) p.bladeDepth = bladeDepth;
    if (wants(MATERIAL_BLADE_OFFSET)) {
        p.bladeOffset = static_cast<std::int32_t>(bladeOffset);
    } else if (p.HasBits(MATERIAL_BLADE_OFFSET_CHOICE)) {
        p.bladeOffsetChoice = bladeOffsetChoice;
    }
    if (wants(MATERIAL_OVERCUT)) {
        p.overcut = static_cast<std::int32_t>(overcut);
    } else if (p.HasBits(MATERIAL_OVERCUT_CHOICE)) {
        p.overcutChoice = overcutChoice;
    }
    if (wants(MATERIAL_MULTI_CUT)) p.multiCut = passes;
    if (wants(MATERIAL_SPEED)) p.speed = cutSpeed;
    if (wants(MATERIAL_PRESSURE)) p.pressure = pressure;
    if (wants(MATERIAL_SCORE_PRESSURE)) p.scorePressure = scorePressure;
    if (wants(MATERIAL_QUALITY)) p.quality = qualityIndex;
    if (wants(MATERIAL_UP_SPEED)) p.upSpeed = upSpeed;
    if (wants(MATERIAL_LIFT_SPEED)) p.liftSpeed = liftSpeed;
    if (wants(MATERIAL_PLUNGE_SPEED)) p.plungeSpeed = plungeSpeed;
    if (wants(MATERIAL_START_DEPTH)) p.startDepth = startDepth;
    if (wants(MATERIAL_END_DEPTH)) p.endDepth = endDepth;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutterSettingsToolData::GetMaterialPreset() const {
    if (materialPresetId == kNoPresetId) return nullptr;
    if (auto* found = settings->GetActiveMaterialPresets()->FindPresetById(materialPresetId))
        return found;
    return settings->GetMaterialPresets()->FindPresetById(materialPresetId);
}

void CQZ_MivoCutterSettingsToolData::SetMaterialPreset(const CQZ_MivoCutMaterialPreset* preset) {
    materialPresetId = preset ? preset->GetId() : kNoPresetId;
    ApplyMaterialPreset(preset);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutterSettingsToolData::LookupMaterialPreset(
    std::int32_t* index) const {
    const CQZ_MivoCutMaterialPreset* preset = GetMaterialPreset();
    CQZ_MivoCutMaterialPresetManager* manager = settings->GetActiveMaterialPresets();
    if (!preset || !manager) return nullptr;
    return manager->FindPresetIndex(*preset, kSameNameLookup, index);
}

CQZ_MivoBladePreset* CQZ_MivoCutterSettingsToolData::GetBladePreset() const {
    if (bladePresetId == kNoPresetId) return nullptr;
    if (auto* found = settings->GetActiveBladePresets()->FindPresetById(bladePresetId))
        return found;
    return settings->GetBladePresets()->FindPresetById(bladePresetId);
}

CQZ_MivoBladePreset* CQZ_MivoCutterSettingsToolData::LookupBladePreset(std::int32_t* index) const {
    const CQZ_MivoBladePreset* preset = GetBladePreset();
    CQZ_MivoBladePresetManager* manager = settings->GetActiveBladePresets();
    if (!preset || !manager) return nullptr;
    return manager->FindPresetWithFallback(*preset, kSameNameLookup, index);
}

void CQZ_MivoCutterSettingsToolData::SetBladePreset(const CQZ_MivoBladePreset* preset) {
    bladePresetId = preset ? preset->GetId() : kNoPresetId;
    ApplyBladePreset(preset);
}
