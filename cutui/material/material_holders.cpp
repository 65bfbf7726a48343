// The material controls: the holder box (blade presets) with its add and
// delete buttons, the line box and pen-colour box, and the blade offset and
// overcut as length boxes or lists.
#include <algorithm>
#include <memory>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/add_blade_preset_dialog.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_controls.h"
#include "cutui/material/material_features.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

// A copy of the tool's holder to look for an equal one; without a holder, a
// cut holder that carries a blade offset of 0.
CQZ_MivoBladePreset HolderQuery(const CQZ_MivoCutterSettingsToolData& tool) {
    if (const CQZ_MivoBladePreset* holder = tool.GetBladePreset())
        return CQZ_MivoBladePreset(*holder);
    return CQZ_MivoBladePreset(u"", 0, 0, BLADE_PRESET_OFFSET, PRESET_TYPE_CUT);
}

}  // namespace

void CQZ_MivoCutSettingsMaterialControls4::CreateHolderControls() {
    features |= FEATURE_HOLDER;
    Bind(holderList, MATERIAL_ITEM_HOLDER);
    Bind(lineList, MATERIAL_ITEM_LINES);
    Bind(penPromptCheck, MATERIAL_ITEM_PEN_PROMPT);
    Bind(addHolderButton, MATERIAL_ITEM_ADD_HOLDER);
    Bind(deleteHolderButton, MATERIAL_ITEM_DELETE_HOLDER);
    addHolderButton.SetIconById(393);
    deleteHolderButton.SetIconById(394);
    addHolderButton.Show(false);
    deleteHolderButton.Show(false);
    if (!cutter) return;
    std::vector<CQZ_String> items;
    cutter->FillBladePresetList(items);
    FillFromSettings(holderList, items);
}

void CQZ_MivoCutSettingsMaterialControls4::ShowHolderControls(
    CQZ_MivoCutterSettingsToolData* tool) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!tool || !settings) return;
    lineList.ResetContent();
    if (tool->GetHolderKind() == TOOL_HOLDER_PEN) {
        lineList.AddStringById(999);
        lineList.AddStringById(1001);
        if (penPromptCheck.window && hostDialog)
            CheckDlgButton(hostDialog->GetHwnd(), MATERIAL_ITEM_PEN_PROMPT,
                           settings->promptPenColorChange ? BST_CHECKED : BST_UNCHECKED);
        penPromptCheck.Show(true);
        lineList.SetCurSel(tool->forceCutAndDraw ? 1 : 0);
        ShowBladeOffset(false);
        for (CQZ_Control* control : std::initializer_list<CQZ_Control*>{
                 &overcutList, &addHolderButton, &overcutLabel, &overcutBox})
            control->Show(false);
        return;
    }
    lineList.AddStringById(996);
    lineList.AddStringById(997);
    lineList.AddStringById(998);
    penPromptCheck.Show(false);
    if (tool->bladePenPrompt) {
        tool->forceCutAndDraw = false;
        lineList.SetCurSel(0);
    } else {
        lineList.SetCurSel(tool->forceCutAndDraw ? 2 : 1);
    }
    addHolderButton.Show(settings->listUserBladePresets);
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        bladeOffsetBox.SetDouble(tool->GetBladeOffsetMm(), 0, 2, true);
        bladeOffsetLabel.Show(true);
        bladeOffsetBox.Show(true);
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        bladeOffsetList.SetCurSel(tool->bladeOffsetChoice);
        bladeOffsetLabel.Show(true);
        bladeOffsetList.Show(true);
    } else {
        bladeOffsetLabel.Show(false);
        bladeOffsetBox.Show(false);
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        overcutBox.SetDouble(tool->GetOvercutMm(), 0, 2, true);
        overcutLabel.Show(true);
        overcutBox.Show(true);
    } else if (features & FEATURE_OVERCUT_LIST) {
        overcutList.SetCurSel(tool->overcutChoice);
        overcutLabel.Show(true);
        overcutList.Show(true);
    } else {
        overcutLabel.Show(false);
        overcutBox.Show(false);
        overcutList.Show(false);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::ShowBladeValues(CQZ_MivoCutterSettingsToolData& tool) {
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        bladeOffsetBox.SetDouble(tool.GetBladeOffsetMm(), 0, 2, true);
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        bladeOffsetList.SetCurSel(tool.bladeOffsetChoice);
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        overcutBox.SetDouble(tool.GetOvercutMm(), 0, 2, true);
    } else if (features & FEATURE_OVERCUT_LIST) {
        overcutList.SetCurSel(tool.overcutChoice);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::SelectHolderOf(CQZ_MivoCutterSettingsToolData& tool) {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!holders) return;
    std::int32_t position = -1;
    const CQZ_MivoBladePreset* holder = tool.LookupBladePreset(&position);
    if (features & FEATURE_BLADE_OFFSET_EDIT) deleteHolderButton.Show(holder && !holder->locked);
    if (!holder || holder->type != tool.GetHolderKind()) {
        CQZ_MivoBladePreset* entry = DefaultHolder(tool.GetHolderKind());
        tool.SetBladePreset(entry);
        position = holders->IndexOfPreset(entry);
    }
    holderList.SetCurSel(position);
    ShowHolderControls(&tool);
}

void CQZ_MivoCutSettingsMaterialControls4::OnHolderChanged() {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!holders || !toolData) return;
    CQZ_MivoBladePreset* holder = holders->GetPresetAt(holderList.GetCurSel());
    if (!holder) return;
    modified = true;
    if (holder->type != toolData->GetHolderKind()) {
        CQZ_MivoCutterSettingsToolData* other =
            SelectToolDataForKind(std::max(toolList.GetCurSel(), 0), holder->type);
        if (!other) return;
        toolData = other;
    }
    bool namesDiffer = false;
    if (holder != toolData->GetBladePreset()) {
        toolData->SetBladePreset(holder);
        const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
        namesDiffer = preset && preset->HasBits(MATERIAL_HOLDER) &&
                      !preset->holder.IsEqual(holder->name.c_str(), true);
    }
    const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
    const bool offsetDiffers = holder->HasBits(BLADE_PRESET_OFFSET) && preset &&
                               preset->HasBits(MATERIAL_BLADE_OFFSET) &&
                               preset->bladeOffset != holder->bladeOffset;
    if (offsetDiffers || namesDiffer) {
        if (CQZ_MivoCutMaterialPreset* custom = GetCustomPreset()) {
            if (holder->HasBits(BLADE_PRESET_OFFSET)) custom->bladeOffset = holder->bladeOffset;
            custom->SetBladePreset(holder);
            toolData->SetMaterialPreset(custom);
        }
    }
    ShowToolData(toolData);
}

void CQZ_MivoCutSettingsMaterialControls4::OnPromptPenColorChanged() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings || !hostDialog) return;
    settings->promptPenColorChange =
        IsDlgButtonChecked(hostDialog->GetHwnd(), MATERIAL_ITEM_PEN_PROMPT) == BST_CHECKED;
}

void CQZ_MivoCutSettingsMaterialControls4::StoreBladeValues(CQZ_MivoBladePreset* holder) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!holder || !settings) return;
    const CQZ_MivoCutterSettingsToolData* tool =
        settings->toolData.GetToolDataByIndex(settings->GetCurrentToolHolder());
    if (!tool) return;
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        holder->bladeOffset = static_cast<std::int32_t>(tool->bladeOffset);
        holder->valueMask |= BLADE_PRESET_OFFSET;
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        holder->bladeOffsetChoice = tool->bladeOffsetChoice;
        holder->valueMask |= BLADE_PRESET_OFFSET_CHOICE;
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        holder->overcut = static_cast<std::int32_t>(tool->overcut);
        holder->valueMask |= BLADE_PRESET_OVERCUT;
    } else if (features & FEATURE_OVERCUT_LIST) {
        holder->overcutChoice = tool->overcutChoice;
        holder->valueMask |= BLADE_PRESET_OVERCUT_CHOICE;
    }
}

void CQZ_MivoCutSettingsMaterialControls4::CreateBladeOffsetEdit() {
    features |= FEATURE_BLADE_OFFSET_EDIT;
    Bind(bladeOffsetLabel, MATERIAL_ITEM_BLADE_OFFSET_LABEL);
    Bind(bladeOffsetBox, MATERIAL_ITEM_BLADE_OFFSET_BOX);
    SetupLengthBox(bladeOffsetBox);
    bladeOffsetLabel.Show(true);
    bladeOffsetBox.Show(true);
}

void CQZ_MivoCutSettingsMaterialControls4::CreateOvercutEdit() {
    features |= FEATURE_OVERCUT_EDIT;
    Bind(overcutLabel, MATERIAL_ITEM_OVERCUT_LABEL);
    Bind(overcutBox, MATERIAL_ITEM_OVERCUT_BOX);
    SetupLengthBox(overcutBox);
    overcutLabel.Show(true);
    overcutBox.Show(true);
}

void CQZ_MivoCutSettingsMaterialControls4::CreateBladeOffsetList() {
    Bind(bladeOffsetLabel, MATERIAL_ITEM_BLADE_OFFSET_LABEL);
    Bind(bladeOffsetList, MATERIAL_ITEM_BLADE_OFFSET_LIST);
    bladeOffsetLabel.Show(true);
    bladeOffsetList.Show(true);
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        std::vector<CQZ_String> items;
        settings->FillBladeOffsetList(items);
        FillFromSettings(bladeOffsetList, items);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::CreateOvercutList() {
    Bind(overcutLabel, MATERIAL_ITEM_OVERCUT_LABEL);
    Bind(overcutList, MATERIAL_ITEM_OVERCUT_LIST);
    overcutLabel.Show(true);
    overcutList.Show(true);
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        std::vector<CQZ_String> items;
        settings->FillOvercutList(items);
        FillFromSettings(overcutList, items);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::ShowBladeOffset(bool show) {
    bladeOffsetLabel.Show(show);
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        bladeOffsetBox.Show(show);
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        bladeOffsetList.Show(show);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::ShowOvercutEdit(bool show) {
    overcutBox.Show(show);
}

void CQZ_MivoCutSettingsMaterialControls4::OnLengthBoxChanged(bool isOvercut) {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!toolData || !holders) return;
    CQZ_ControlEditBoxMeasure& box = isOvercut ? overcutBox : bladeOffsetBox;
    double typed = 0.0;
    if (!box.GetDouble(typed)) return;
    typed = std::clamp(typed, 0.0, isOvercut ? kMaxOvercutMm : kMaxBladeOffsetMm);
    double CQZ_MivoCutterSettingsToolData::*toolField =
        isOvercut ? &CQZ_MivoCutterSettingsToolData::overcut
                  : &CQZ_MivoCutterSettingsToolData::bladeOffset;
    std::int32_t CQZ_MivoBladePreset::*holderField =
        isOvercut ? &CQZ_MivoBladePreset::overcut : &CQZ_MivoBladePreset::bladeOffset;
    std::int32_t CQZ_MivoCutMaterialPreset::*presetField =
        isOvercut ? &CQZ_MivoCutMaterialPreset::overcut : &CQZ_MivoCutMaterialPreset::bladeOffset;
    const std::uint32_t presetBit = isOvercut ? MATERIAL_OVERCUT : MATERIAL_BLADE_OFFSET;

    const auto before = static_cast<std::int32_t>(toolData->*toolField);
    if (isOvercut) {
        toolData->SetOvercutMm(typed);
    } else {
        toolData->SetBladeOffsetMm(typed);
    }
    const auto now = static_cast<std::int32_t>(toolData->*toolField);
    CQZ_MivoBladePreset* match = nullptr;
    if (now != before) {
        CQZ_MivoBladePreset query = HolderQuery(*toolData);
        query.valueMask |= isOvercut ? BLADE_PRESET_OVERCUT : BLADE_PRESET_OFFSET;
        query.*holderField = now;
        match = holders->FindPreset(query, nullptr);
        if (match) toolData->SetBladePreset(match);
    }
    const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
    if (preset && preset->HasBits(presetBit) && preset->*presetField != now) {
        CQZ_MivoCutMaterialPreset* custom = GetCustomPreset();
        if (!custom) return;
        custom->*presetField = now;
        if (match) {
            custom->SetBladePreset(match);
        } else if (custom->type == PRESET_TYPE_DRAW) {
            custom->SetBladePreset(DefaultHolder(PRESET_TYPE_DRAW));
        } else {
            CQZ_MivoBladePreset& entry = holders->GetCustomCutPreset();
            toolData->StoreToBladePreset(&entry);
            entry.*holderField = now;
            custom->SetBladePreset(&entry);
        }
        toolData->SetMaterialPreset(custom);
        modified = true;
        ShowToolData(toolData);
    } else if (match) {
        // The holder box follows a typed value that names another holder.
        modified = true;
        ShowToolData(toolData);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::OnBladeOffsetListChanged() {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!toolData || !holders) return;
    const std::int32_t choice = bladeOffsetList.GetCurSel();
    if (choice < 0 || choice == toolData->bladeOffsetChoice) return;
    CQZ_MivoBladePreset query = HolderQuery(*toolData);
    query.valueMask |= BLADE_PRESET_OFFSET_CHOICE;
    query.bladeOffsetChoice = choice;
    CQZ_MivoBladePreset* holder = holders->FindPreset(query, nullptr);
    if (!holder) {
        holder = DefaultHolder(toolData->GetHolderKind());
        if (holder) holder->bladeOffsetChoice = choice;
    }
    if (holder) toolData->SetBladePreset(holder);
    const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
    if (preset && preset->HasBits(MATERIAL_BLADE_OFFSET_CHOICE) &&
        preset->bladeOffsetChoice != choice) {
        if (CQZ_MivoCutMaterialPreset* custom = GetCustomPreset()) {
            custom->bladeOffsetChoice = choice;
            custom->SetBladePreset(holder);
            toolData->SetMaterialPreset(custom);
            modified = true;
        }
    }
    toolData->bladeOffsetChoice = choice;
    ShowToolData(toolData);
}

void CQZ_MivoCutSettingsMaterialControls4::OnOvercutListChanged() {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!toolData || !holders) return;
    const std::int32_t choice = overcutList.GetCurSel();
    if (choice < 0 || choice == toolData->overcutChoice) return;
    toolData->overcutChoice = choice;
    CQZ_MivoBladePreset query = HolderQuery(*toolData);
    query.valueMask |= BLADE_PRESET_OVERCUT_CHOICE;
    query.overcutChoice = choice;
    std::int32_t position = -1;
    if (CQZ_MivoBladePreset* holder = holders->FindPreset(query, &position)) {
        toolData->SetBladePreset(holder);
        holderList.SetCurSel(position);
    }
    const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
    if (preset && preset->HasBits(MATERIAL_OVERCUT_CHOICE) && preset->overcutChoice != choice) {
        if (CQZ_MivoCutMaterialPreset* custom = GetCustomPreset()) {
            custom->overcutChoice = choice;
            toolData->SetMaterialPreset(custom);
            modified = true;
            ShowToolData(toolData);
        }
    }
}

void CQZ_MivoCutSettingsMaterialControls4::OnAddBladePreset() {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    CQZ_MivoCutterSettings* settings = Settings();
    if (!holders || !settings) return;
    const CQZ_MivoBladePreset* selected = holders->GetPresetAt(holderList.GetCurSel());
    if (!selected) return;
    auto preset =
        std::make_unique<CQZ_MivoBladePreset>(selected->name.c_str(), 0, 0, 0, selected->type);
    double typed = 0.0;
    if ((features & FEATURE_BLADE_OFFSET_EDIT) && bladeOffsetBox.GetDouble(typed)) {
        preset->valueMask |= BLADE_PRESET_OFFSET;
        preset->bladeOffset = static_cast<std::int32_t>(settings->ToDeviceUnitsX(typed, UNIT_MM) + 0.5);
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        preset->valueMask |= BLADE_PRESET_OFFSET_CHOICE;
        preset->bladeOffsetChoice = bladeOffsetList.GetCurSel();
    }
    if ((features & FEATURE_OVERCUT_EDIT) && overcutBox.GetDouble(typed)) {
        preset->valueMask |= BLADE_PRESET_OVERCUT;
        preset->overcut = static_cast<std::int32_t>(settings->ToDeviceUnitsX(typed, UNIT_MM) + 0.5);
    }
    // Freed after the modal run, as in OnAddPreset.
    CQZ_MivoCutAddBladePreset4Dialog dialog(document, cutter, holders, std::move(preset));
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_ADD_BLADE_PRESET),
                   hostDialog ? hostDialog->GetHwnd() : nullptr, kAddBladePresetDialogNumber,
                   nullptr);
    OnAddBladePresetClosed(&dialog);
}

void CQZ_MivoCutSettingsMaterialControls4::OnAddBladePresetClosed(CQZ_Dialog* dialog) {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!dialog || dialog->modalResult != IDOK || !holders || !cutter) return;
    std::vector<CQZ_String> items;
    cutter->FillBladePresetList(items);
    FillFromSettings(holderList, items);
    std::int32_t position = -1;
    if (holders->GetCurrentPreset(&position)) holderList.SetCurSel(position);
    holders->SetModified(true);
    SaveBladePresetsFile();
    modified = true;
    OnHolderChanged();
}

void CQZ_MivoCutSettingsMaterialControls4::OnDeleteBladePreset() {
    CQZ_MivoBladePresetManager* holders = BladePresets();
    if (!holders || !cutter) return;
    const std::int32_t standard = holders->CountStandardPresets();
    if (!holders->DeleteUserPresetAt(holderList.GetCurSel() - standard - 1)) return;
    holders->SetModified(true);
    SaveBladePresetsFile();
    modified = true;
    std::vector<CQZ_String> items;
    cutter->FillBladePresetList(items);
    FillFromSettings(holderList, items);
    holderList.SetCurSel(standard);
    deleteHolderButton.Show(false);
    OnHolderChanged();
}
