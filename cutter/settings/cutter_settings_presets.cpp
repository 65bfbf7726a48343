// The preset side of the cutter settings: the standard presets, loading and
// saving the preset files, the custom presets and the preset list texts.
#include "cutter/settings/cutter_settings.h"
#include "foundation/files/program_folders.h"
#include "platform/text/wide_format.h"

namespace {

// Builds the standard blade and material presets, reads and writes their files and produces the
// texts for the preset lists. Loading starts from a reset, which recreates the standard presets
// from the model's default values, and then reads the file on top. Blade presets have to be in
// place before material presets, because the standard pen material and both custom materials take
// their holder from the blade manager. The model's defaults and its flags for up speed and score
// pressure must be set before a reset, as they are read at that moment.
CQZ_FilePath FileInFolder(const CQZ_FilePath& folder, const CQZ_String& name) {
    CQZ_FilePath file;
    BuildFilePathInFolder(file, name.c_str(), folder);
    return file;
}

void TakeHolder(CQZ_MivoCutMaterialPreset& preset, const CQZ_MivoBladePreset& holder) {
    preset.SetBladePreset(&holder);
}

}  // namespace

// CreateStandardBladePresets is virtual, so a model changes its standard set there and keeps this
// order of clearing first, which prevents doubled entries.
void CQZ_MivoCutterSettings::ResetBladePresets() {
    bladePresets.ClearAll();
    CreateStandardBladePresets(bladePresets);
}

void CQZ_MivoCutterSettings::CreateStandardBladePresets(CQZ_MivoBladePresetManager& manager) {
    // Both presets are marked as carrying an offset and an overcut. The pen's are zero but still
    // count as present, so the list shows them as 0.00 mm instead of the bare name.
    const std::int32_t values = BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT;
    manager.AddStandardPreset(
        std::make_unique<CQZ_MivoBladePreset>(u"Blade", defaultBladeOffset, defaultOvercut, values,
                                              PRESET_TYPE_CUT),
        true);
    manager.AddStandardPreset(
        std::make_unique<CQZ_MivoBladePreset>(u"Pen", 0, 0, values, PRESET_TYPE_DRAW), false);
}

// False means only that there is no active manager. Whether the file could be read does not affect
// the result; the standard presets have been recreated by then in any case.
bool CQZ_MivoCutterSettings::LoadBladePresets(const CQZ_FilePath& folder) {
    if (!activeBladePresets) return false;
    ResetBladePresets();
    activeBladePresets->LoadFromFile(FileInFolder(folder, bladePresetFileName), false);
    return true;
}

// Here the outcome of writing the file is passed on, unlike in LoadBladePresets.
bool CQZ_MivoCutterSettings::SaveBladePresets(const CQZ_FilePath& folder) {
    if (!activeBladePresets) return false;
    return activeBladePresets->SaveToFile(FileInFolder(folder, bladePresetFileName), false);
}

// Run this after ResetBladePresets: the materials made here look up their holders in bladePresets.
void CQZ_MivoCutterSettings::ResetMaterialPresets() {
    materialPresets.ClearAll();
    CreateStandardMaterialPresets(materialPresets);
}

void CQZ_MivoCutterSettings::CreateStandardMaterialPresets(
    CQZ_MivoCutMaterialPresetManager& manager) {
    // The standard presets go into the given manager, but the next call changes the custom presets
    // of materialPresets whatever manager was given. ResetMaterialPresets passes that same object.
    AddStandardMaterialPresets(manager);
    ApplyDefaultsToCustomPresets(defaultCutSpeed, defaultCutPressure, defaultPenSpeed,
                                 defaultPenPressure, defaultScorePressure);
}

void CQZ_MivoCutterSettings::AddStandardMaterialPresets(CQZ_MivoCutMaterialPresetManager& manager) {
    const auto make = [&](const char16_t* name, std::int32_t speed, std::int32_t pressure,
                          std::int32_t type) {
        auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>(name, speed, pressure, type);
        // The up speed starts equal to the cutting speed, so a cut preset with speed 20 also gets
        // up speed 20. The mask bit marks the value as carried by the preset; without the feature
        // neither is set.
        if (presetsHaveUpSpeed) {
            preset->upSpeed = speed;
            preset->valueMask |= MATERIAL_UP_SPEED;
        }
        return preset;
    };
    manager.AddStandardPreset(make(u"Cut", defaultCutSpeed, defaultCutPressure, PRESET_TYPE_CUT),
                              true);
    auto pen = make(u"Pen", defaultPenSpeed, defaultPenPressure, PRESET_TYPE_DRAW);
    // The holder must be set before the next statement, which moves the preset away and leaves the
    // pointer empty.
    TakeHolder(*pen, bladePresets.GetCustomDrawPreset());
    manager.AddStandardPreset(std::move(pen), false);
}

void CQZ_MivoCutterSettings::ApplyDefaultsToCustomPresets(std::int32_t cutSpeed,
                                                          std::int32_t cutPressure,
                                                          std::int32_t penSpeed,
                                                          std::int32_t penPressure,
                                                          std::int32_t score) {
    // Bits are added to the mask and none are cleared, so other values a custom preset already
    // carries stay marked.
    const auto apply = [&](CQZ_MivoCutMaterialPreset& preset, std::int32_t speed,
                           std::int32_t pressure, const CQZ_MivoBladePreset& holder) {
        preset.speed = speed;
        preset.valueMask |= MATERIAL_SPEED;
        if (presetsHaveUpSpeed) {
            preset.upSpeed = speed;
            preset.valueMask |= MATERIAL_UP_SPEED;
        }
        preset.pressure = pressure;
        preset.valueMask |= MATERIAL_PRESSURE;
        TakeHolder(preset, holder);
    };
    // Either pointer can be null when the manager has no standard preset of that type. The custom
    // blade preset, which is returned by reference, then serves as the holder.
    const CQZ_MivoBladePreset* standardCut = bladePresets.GetStandardCutPreset();
    const CQZ_MivoBladePreset* standardDraw = bladePresets.GetStandardDrawPreset();
    // The result is used without a check, so the material manager must have a default cut preset
    // at this point; the same goes for the draw preset below.
    CQZ_MivoCutMaterialPreset& customCut = *materialPresets.GetDefaultCutPreset(nullptr);
    apply(customCut, cutSpeed, cutPressure,
          standardCut ? *standardCut : bladePresets.GetCustomCutPreset());
    // Score pressure goes to the cut preset only; the draw preset gets none.
    if (presetsHaveScorePressure) {
        customCut.scorePressure = score;
        customCut.valueMask |= MATERIAL_SCORE_PRESSURE;
    }
    apply(*materialPresets.GetDefaultDrawPreset(nullptr), penSpeed, penPressure,
          standardDraw ? *standardDraw : bladePresets.GetCustomDrawPreset());
}

bool CQZ_MivoCutterSettings::LoadMaterialPresets(const CQZ_FilePath& folder) {
    // The reset comes first so that presets from an earlier load do not remain beside those read
    // now.
    ResetMaterialPresets();
    materialPresets.LoadFromFile(FileInFolder(folder, materialPresetFileName), false);
    materialPresets.ApplyFilter(MATERIAL_FILTER_ALL);
    EndSaveState();
    return true;
}

bool CQZ_MivoCutterSettings::SaveMaterialPresets(const CQZ_FilePath& folder) {
    return materialPresets.SaveToFile(FileInFolder(folder, materialPresetFileName), false);
}

void CQZ_MivoCutterSettings::FillMaterialPresetList(std::vector<CQZ_String>& list) {
    ClearList(list);
    if (!activeMaterialPresets) return;
    CQZ_MivoCutMaterialPresetManager& manager = *activeMaterialPresets;
    // The filter stays at "all" afterwards, so filling the list also changes the state of the
    // manager.
    manager.ApplyFilter(MATERIAL_FILTER_ALL);
    // The 2 stands for the custom cut and the custom draw preset. Two standard and three user
    // presets give 2 + 2 + 3 = 7 entries, at positions 0 to 6.
    const std::int32_t count = manager.CountStandardPresets() + 2 + manager.CountUserPresets();
    for (std::int32_t i = 0; i < count; ++i) list.push_back(manager.GetPresetAt(i)->name);
}

std::u16string CQZ_MivoCutterSettings::BladePresetItemText(
    const CQZ_MivoBladePreset& preset) const {
    double offset = 0;
    double overcut = 0;
    bool withOvercut = false;
    // Values in device units win over numbered choices when a preset has both. The overcut is
    // looked at only beside an offset of the same sort, so a preset with just an overcut shows its
    // bare name.
    if (showPresetValues && preset.HasBits(BLADE_PRESET_OFFSET)) {
        // With 1016 units per inch, an offset of 12 is 12 / 1016 * 25.4 = 0.30 mm and an overcut
        // of 40 is 1.00 mm, which gives "Blade (0.30 mm, 1.00 mm)".
        offset = FromDeviceUnitsX(preset.bladeOffset, UNIT_MM);
        withOvercut = preset.HasBits(BLADE_PRESET_OVERCUT);
        if (withOvercut) overcut = FromDeviceUnitsX(preset.overcut, UNIT_MM);
    } else if (showPresetValues && preset.HasBits(BLADE_PRESET_OFFSET_CHOICE)) {
        // The base class answers 0.0 for each choice, so a model that uses choices must override
        // both lookups to show real lengths.
        offset = GetBladeOffsetChoiceMm(preset.bladeOffsetChoice);
        withOvercut = preset.HasBits(BLADE_PRESET_OVERCUT_CHOICE);
        if (withOvercut) overcut = GetOvercutChoiceMm(preset.overcutChoice);
    } else {
        return std::u16string(preset.name.view());
    }
    if (withOvercut)
        return platform::FormatWide(u"%s (%.2f mm, %.2f mm)", preset.name.c_str(), offset, overcut);
    return platform::FormatWide(u"%s (%.2f mm)", preset.name.c_str(), offset);
}

void CQZ_MivoCutterSettings::FillBladePresetList(std::vector<CQZ_String>& list) const {
    ClearList(list);
    if (!activeBladePresets) return;
    const CQZ_MivoBladePresetManager& manager = *activeBladePresets;
    for (std::int32_t i = 0; i < manager.CountStandardPresets(); ++i)
        list.emplace_back(BladePresetItemText(*manager.GetStandardPresetAt(i)));
    // Switching user presets off also drops the custom entry, leaving the standard presets alone.
    if (!listUserBladePresets) return;
    // The custom entry sits right after the standard ones, so its position equals their count. It
    // shows no values, and the custom draw preset is not listed.
    list.push_back(activeBladePresets->GetCustomCutPreset().name);
    for (std::int32_t i = 0; i < manager.CountUserPresets(); ++i)
        list.emplace_back(BladePresetItemText(*manager.GetUserPresetAt(i)));
}

void CQZ_MivoCutterSettings::FillToolNumberList(std::vector<CQZ_String>& list) const {
    ClearList(list);
    // Numbers start at 1, so a count of 3 gives three entries and a count of 0 an empty list. The
    // text comes from the virtual FormatNumber, which a model can change.
    for (std::int32_t i = 1; i <= toolNumberCount; ++i) {
        CQZ_String text;
        FormatNumber(text, i);
        list.push_back(text);
    }
}

void CQZ_MivoCutterSettings::FillBladeDepthList(std::vector<CQZ_String>& list) const {
    ClearList(list);
    for (std::int32_t i = 1; i <= bladeDepthCount; ++i) {
        CQZ_String text;
        FormatNumber(text, i);
        list.push_back(text);
    }
}
