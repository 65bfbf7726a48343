// The material controls: the material preset box, the custom preset rule,
// and adding and deleting user presets (saved at once into the user's
// presets folder).
#include <memory>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/add_preset_dialog.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_controls.h"
#include "cutui/material/material_features.h"
#include "foundation/files/app_folders.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

// The user's presets folder, where the cutter presets are loaded from.
const CQZ_FilePath& PresetsFolder() {
    return GetAppFolders().folders[APP_FOLDER_PRESETS];
}

}  // namespace

bool CQZ_MivoCutSettingsMaterialControls4::SaveMaterialPresetsFile() {
    // Both save methods resolve the settings first, so false means either that there were no
    // settings or that the write itself failed. OnDeletePreset and AddNamedPreset call this one
    // right after changing the preset list.
    CQZ_MivoCutterSettings* settings = Settings();
    return settings && settings->SaveMaterialPresets(PresetsFolder());
}

bool CQZ_MivoCutSettingsMaterialControls4::SaveBladePresetsFile() {
    CQZ_MivoCutterSettings* settings = Settings();
    return settings && settings->SaveBladePresets(PresetsFolder());
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutSettingsMaterialControls4::GetCustomPreset() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (!presets || !toolData) return nullptr;
    // The reference points at the manager's own preset for the current holder kind, so the tool
    // data is written straight into it. Callers get a pointer to that entry and must not free it.
    // Each call overwrites what the custom preset held before.
    CQZ_MivoCutMaterialPreset& custom = toolData->GetHolderKind() == TOOL_HOLDER_PEN
                                            ? presets->GetCustomDrawPreset()
                                            : presets->GetCustomCutPreset();
    toolData->StoreToMaterialPreset(&custom, false);
    return &custom;
}

void CQZ_MivoCutSettingsMaterialControls4::FillPresetList() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    std::vector<CQZ_String> items;
    settings->FillMaterialPresetList(items);
    FillFromSettings(presetList, items);
    // Only the disabling case is handled here; a list that isn't read-only keeps whatever enabled
    // state it had.
    if (readOnly) presetList.Enable(false);
}

// Applies the preset selected in the list to the tool data, in a fixed order: first switch to the
// tool data that fits the preset's kind, then set the preset, then look for a blade holder with
// its offset choice, and show the result last. An early return leaves the modified flag alone.
void CQZ_MivoCutSettingsMaterialControls4::OnPresetChanged() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    CQZ_MivoBladePresetManager* holders = BladePresets();
    CQZ_MivoCutterSettings* settings = Settings();
    if (!presets || !holders || !settings || !toolData) return;
    CQZ_MivoCutMaterialPreset* preset = presets->GetPresetAt(presetList.GetCurSel());
    if (!preset) return;
    // A pen preset chosen while a cutting tool is shown, or the reverse, moves the controls to the
    // tool data of that kind. It must happen before the preset is set, or the preset would land on
    // the tool of the wrong kind.
    if (preset->type != toolData->GetHolderKind()) {
        CQZ_MivoCutterSettingsToolData* other =
            SelectToolDataForKind(settings->GetCurrentToolHolder(), preset->type);
        if (!other) return;
        toolData = other;
    }
    // Pointers are compared, so choosing the preset already in use does not mark the settings as
    // modified, though the controls are still shown again below.
    if (preset != toolData->GetMaterialPreset()) {
        toolData->SetMaterialPreset(preset);
        modified = true;
    }
    if (preset->HasBits(MATERIAL_BLADE_OFFSET_CHOICE)) {
        const CQZ_MivoBladePreset* base = toolData->GetBladePreset();
        // The query is a copy of the current holder, so adding the wanted offset choice doesn't
        // alter the holder in use. Without a current holder, a nameless cutting holder serves as
        // the base.
        CQZ_MivoBladePreset query =
            base ? CQZ_MivoBladePreset(*base)
                 : CQZ_MivoBladePreset(u"", 0, 0, BLADE_PRESET_OFFSET, PRESET_TYPE_CUT);
        query.valueMask |= BLADE_PRESET_OFFSET_CHOICE;
        query.bladeOffsetChoice = preset->bladeOffsetChoice;
        if (CQZ_MivoBladePreset* match = holders->FindPreset(query, nullptr)) {
            toolData->SetBladePreset(match);
        } else if (CQZ_MivoBladePreset* entry = DefaultHolder(toolData->GetHolderKind())) {
            // With no match, the default holder entry itself takes the new offset choice. Unlike
            // the query it is not a copy, so the change is visible wherever that entry is used.
            entry->bladeOffsetChoice = preset->bladeOffsetChoice;
            toolData->SetBladePreset(entry);
        }
    }
    ShowToolData(toolData);
}

void CQZ_MivoCutSettingsMaterialControls4::SyncKindFromPreset() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    const CQZ_MivoCutMaterialPreset* preset =
        presets ? presets->GetPresetAt(presetList.GetCurSel()) : nullptr;
    if (preset) kindList.SetCurSel(preset->type == PRESET_TYPE_DRAW ? 1 : 0);
}

// Builds a new preset from the controls as they stand and hands it to the add dialog. The selected
// preset gives only the name and the type; each other value is taken when its feature bit is set,
// so a preset records just what this cutter's controls offer.
void CQZ_MivoCutSettingsMaterialControls4::OnAddPreset() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!presets || !holders || !cutter) return;
    const CQZ_MivoCutMaterialPreset* selected = presets->GetPresetAt(presetList.GetCurSel());
    if (!selected) return;
    auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>(selected->name.c_str(), 0, 0,
                                                              selected->type);
    preset->scorePressure = 0;
    CQZ_MivoCutMaterialPreset& p = *preset;
    // Marks a value as both set and offered. Each block below must call it next to its assignment,
    // since a field without its bits isn't recorded as part of the preset.
    const auto take = [&](std::uint32_t bit) {
        p.valueMask |= bit;
        p.offeredMask |= bit;
    };
    const auto position = [](CQZ_ControlSlider& slider) {
        return slider.window
                   ? static_cast<std::int32_t>(SendMessageW(slider.window, TBM_GETPOS, 0, 0))
                   : 0;
    };
    if (features & FEATURE_SPEED) {
        p.speed = cutter->SliderToSpeed(position(speedRow.slider));
        take(MATERIAL_SPEED);
    }
    if (features2 & FEATURE_UP_SPEED) {
        p.upSpeed = cutter->SliderToSpeed(position(upSpeedRow.slider));
        take(MATERIAL_UP_SPEED);
    }
    if (features & FEATURE_PRESSURE) {
        p.pressure = cutter->SliderToPressure(position(pressureRow.slider));
        take(MATERIAL_PRESSURE);
    }
    if (features2 & FEATURE_SECOND_PRESSURE) {
        p.scorePressure = cutter->SliderToPressure(position(secondPressureRow.slider));
        take(MATERIAL_SCORE_PRESSURE);
    }
    if (features & FEATURE_HOLDER) {
        const std::int32_t index = holderList.GetCurSel();
        const CQZ_MivoBladePreset* holder = holders->GetPresetAt(index);
        // When user blade presets are listed, the row right after the standard ones is the custom
        // entry and is not stored as a holder. With 5 standard holders in rows 0 to 4, row 5 is
        // skipped.
        const bool customEntry = Settings() && Settings()->listUserBladePresets &&
                                 index == holders->CountStandardPresets();
        if (holder && !customEntry) {
            p.SetBladePreset(holder);
            take(MATERIAL_HOLDER);
        }
    }
    double typed = 0.0;
    CQZ_MivoCutterSettings* settings = Settings();
    if ((features & FEATURE_BLADE_OFFSET_EDIT) && settings) {
        if (bladeOffsetBox.GetDouble(typed)) {
            // The cast drops the fraction, so adding 0.5 first rounds a positive length to the
            // nearest device unit: 12.6 becomes 13.1 and then 13. Text that can't be read as a
            // number leaves the offset unmarked, and the list branch isn't tried in its place.
            p.bladeOffset = static_cast<std::int32_t>(settings->ToDeviceUnitsX(typed, UNIT_MM) + 0.5);
            take(MATERIAL_BLADE_OFFSET);
        }
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        p.bladeOffsetChoice = bladeOffsetList.GetCurSel();
        take(MATERIAL_BLADE_OFFSET_CHOICE);
    }
    if ((features & FEATURE_OVERCUT_EDIT) && settings) {
        if (overcutBox.GetDouble(typed)) {
            p.overcut = static_cast<std::int32_t>(settings->ToDeviceUnitsX(typed, UNIT_MM) + 0.5);
            take(MATERIAL_OVERCUT);
        }
    } else if (features & FEATURE_OVERCUT_LIST) {
        p.overcutChoice = overcutList.GetCurSel();
        take(MATERIAL_OVERCUT_CHOICE);
    }
    if (features & FEATURE_QUALITY) {
        p.quality = qualityList.GetCurSel();
        take(MATERIAL_QUALITY);
    }
    if (features2 & FEATURE_BLADE_DEPTH) {
        p.bladeDepth = bladeDepthList.GetCurSel();
        take(MATERIAL_BLADE_DEPTH);
    }
    if (features & FEATURE_MULTI_CUT) {
        // List rows count from 0 and the stored value from 1, so row 0 is stored as 1. The depth,
        // plunge, lift and speed lists below follow the same rule.
        p.multiCut = multiCutList.GetCurSel() + 1;
        take(MATERIAL_MULTI_CUT);
    }
    if (features2 & FEATURE_DEPTHS) {
        p.startDepth = startDepthList.GetCurSel() + 1;
        p.endDepth = endDepthList.GetCurSel() + 1;
        take(MATERIAL_START_DEPTH | MATERIAL_END_DEPTH);
    }
    if (features2 & FEATURE_PLUNGE_LIFT) {
        p.plungeSpeed = plungeSpeedList.GetCurSel() + 1;
        p.liftSpeed = liftSpeedList.GetCurSel() + 1;
        take(MATERIAL_PLUNGE_SPEED | MATERIAL_LIFT_SPEED);
    }
    if (features2 & FEATURE_CUT_SPEED_LIST) {
        // This runs after the slider block, so if both speed features are set, the row from the
        // list replaces the slider's speed. The up speed below works the same way.
        p.speed = cutSpeedList.GetCurSel() + 1;
        take(MATERIAL_SPEED);
    }
    if (features2 & FEATURE_UP_SPEED_LIST) {
        p.upSpeed = upSpeedList.GetCurSel() + 1;
        take(MATERIAL_UP_SPEED);
    }
    // The dialog owns the new preset from here on; it is freed when this
    // call ends, after its modal run (closing it from inside its own run
    // would free it under its feet).
    CQZ_MivoCutAddPreset4Dialog dialog(document, cutter, presets, std::move(preset));
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_ADD_PRESET), hostDialog ? hostDialog->GetHwnd() : nullptr,
                   kAddPresetDialogNumber, nullptr);
    // The result is read while the dialog object still exists; it is destroyed when this method
    // returns.
    OnAddPresetClosed(&dialog);
}

void CQZ_MivoCutSettingsMaterialControls4::OnAddPresetClosed(CQZ_Dialog* dialog) {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (!dialog || dialog->modalResult != IDOK || !presets) return;
    modified = true;
    // The refill comes before the selection because the new row must exist first, and
    // OnPresetChanged at the end reads its preset from that selection.
    FillPresetList();
    std::int32_t position = -1;
    if (presets->GetCurrentPreset(&position)) presetList.SetCurSel(position);
    // User presets start two rows after the standard ones. With 10 standard presets the button
    // shows from row 12 on; the initial -1, kept when there is no current preset, hides it.
    deletePresetButton.Show(position >= presets->CountStandardPresets() + 2);
    OnPresetChanged();
}

// Adds a cutting preset without a dialog. It returns 1 once the preset is in the list and -1 if
// the manager or name is missing, the name is taken and replace is false, or the manager refuses
// it.
std::int32_t CQZ_MivoCutSettingsMaterialControls4::AddNamedPreset(const char16_t* name,
                                                                  std::int32_t speed,
                                                                  std::int32_t pressure,
                                                                  bool replace) {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (!presets || !name) return -1;
    if (presets->FindUserByName(name, nullptr) && !replace) return -1;
    auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>(name, speed, pressure,
                                                              PRESET_TYPE_CUT);
    // The raw pointer is taken before the move because the unique_ptr is empty afterwards, and
    // SetCurrentPreset still needs the address.
    CQZ_MivoCutMaterialPreset* added = preset.get();
    if (!presets->AddUserPreset(std::move(preset), MATERIAL_OPTION_MARK_MODIFIED)) return -1;
    presets->RefreshFilter();
    presets->SetCurrentPreset(added);
    FillPresetList();
    presets->SetModified(true);
    SaveMaterialPresetsFile();
    modified = true;
    return 1;
}

void CQZ_MivoCutSettingsMaterialControls4::OnDeletePreset() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (!presets || !toolData) return;
    // Turns the list row into an index among the user presets: with 10 standard presets, row 12
    // gives 0 and row 9 gives -3. If the manager refuses the index, nothing else is changed.
    const std::int32_t index = presetList.GetCurSel() - (presets->CountStandardPresets() + 2);
    if (!presets->DeleteUserPreset(index, MATERIAL_OPTION_MARK_MODIFIED)) return;
    modified = true;
    SaveMaterialPresetsFile();
    FillPresetList();
    // The tool data falls back to the custom preset, so it no longer refers to the deleted one.
    // This comes before ShowToolData, which then shows the replacement.
    toolData->SetMaterialPreset(GetCustomPreset());
    ShowToolData(toolData);
    deletePresetButton.Show(false);
}
