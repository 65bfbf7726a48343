// The material controls: showing a tool data in every control, and the
// handlers of the sliders and lists that write a changed value into the tool
// data and move it onto the custom preset when the selected preset holds
// another value.
#include <algorithm>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_controls.h"
#include "cutui/material/material_features.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

std::int32_t SliderPosition(CQZ_ControlSlider& slider) {
    if (!slider.window) return 0;
    return static_cast<std::int32_t>(SendMessageW(slider.window, TBM_GETPOS, 0, 0));
}

void SetSliderPosition(CQZ_ControlSlider& slider, std::int32_t position) {
    if (slider.window) SendMessageW(slider.window, TBM_SETPOS, true, position);
}

}  // namespace

void CQZ_MivoCutSettingsMaterialControls4::ShowSliderValue(SLIDER_ROW& row, bool isSpeed,
                                                           std::int32_t value) {
    if (!cutter) return;
    const std::int32_t position =
        isSpeed ? cutter->SpeedToSlider(value) : cutter->PressureToSlider(value);
    SetSliderPosition(row.slider, position);
    CQZ_String text;
    if (isSpeed) {
        cutter->FormatSpeed(position, text);
    } else {
        cutter->FormatPressure(position, text);
    }
    row.value.text.AssignString(text);
    if (row.value.window) SetWindowTextW(row.value.window, text.c_str());
}

void CQZ_MivoCutSettingsMaterialControls4::ShowToolData(CQZ_MivoCutterSettingsToolData* tool) {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (!tool || !presets) return;
    toolData = tool;
    FillPresetList();
    std::int32_t position = 0;
    tool->LookupMaterialPreset(&position);
    toolList.SetCurSel(tool->holderIndex);

    const CQZ_MivoCutMaterialPreset* preset = tool->GetMaterialPreset();
    if (tool->GetHolderKind() == TOOL_HOLDER_PEN) {
        kindList.SetCurSel(1);
        if (!preset || preset->type == PRESET_TYPE_CUT)
            tool->SetMaterialPreset(presets->GetFirstDrawPreset(&position));
    } else {
        kindList.SetCurSel(0);
        if (!preset || preset->type == PRESET_TYPE_DRAW)
            tool->SetMaterialPreset(presets->GetDefaultCutPreset(&position));
    }
    preset = tool->GetMaterialPreset();
    if (features & FEATURE_MATERIAL_CONTROLS) deletePresetButton.Show(preset && !preset->locked);
    presetList.SetCurSel(position);

    if (features & FEATURE_SPEED) ShowSliderValue(speedRow, true, tool->cutSpeed);
    if (features2 & FEATURE_UP_SPEED) ShowSliderValue(upSpeedRow, true, tool->upSpeed);
    if (features & FEATURE_PRESSURE) ShowSliderValue(pressureRow, false, tool->pressure);
    if (features2 & FEATURE_SECOND_PRESSURE) {
        ShowSliderValue(secondPressureRow, false, tool->scorePressure);
        const bool cut = tool->GetHolderKind() != TOOL_HOLDER_PEN;
        for (CQZ_Control* control :
             std::initializer_list<CQZ_Control*>{&secondPressureRow.value, &secondPressureRow.slider,
                                                 &secondPressureRow.stepper,
                                                 &secondPressureRow.label})
            control->Show(cut);
    }
    ShowBladeValues(*tool);
    if (features & FEATURE_HOLDER) SelectHolderOf(*tool);
    ShowListValues(*tool);
    OnToolValuesShown(hostDialog);
}

void CQZ_MivoCutSettingsMaterialControls4::ShowListValues(CQZ_MivoCutterSettingsToolData& tool) {
    if (features & FEATURE_QUALITY) qualityList.SetCurSel(tool.qualityIndex);
    if (features2 & FEATURE_BLADE_DEPTH) bladeDepthList.SetCurSel(tool.bladeDepth);
    if (features & FEATURE_MULTI_CUT) multiCutList.SetCurSel(tool.passes - 1);
    if (features2 & FEATURE_DEPTHS) {
        startDepthList.SetCurSel(tool.startDepth - 1);
        endDepthList.SetCurSel(tool.endDepth - 1);
    }
    if (features2 & FEATURE_PLUNGE_LIFT) {
        plungeSpeedList.SetCurSel(tool.plungeSpeed - 1);
        liftSpeedList.SetCurSel(tool.liftSpeed - 1);
    }
    if (features2 & FEATURE_CUT_SPEED_LIST) cutSpeedList.SetCurSel(tool.cutSpeed - 1);
    if (features2 & FEATURE_UP_SPEED_LIST) upSpeedList.SetCurSel(tool.upSpeed - 1);
}

void CQZ_MivoCutSettingsMaterialControls4::ShowToolDataWithPresets(
    CQZ_MivoCutterSettingsToolData* tool) {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    CQZ_MivoBladePresetManager* holders = BladePresets();
    CQZ_MivoCutterSettings* settings = Settings();
    if (!tool || !presets || !holders || !settings) return;
    toolData = tool;
    FillPresetList();
    std::int32_t position = -1;
    const CQZ_MivoCutMaterialPreset* preset = tool->GetMaterialPreset();
    position = presets->IndexOfPreset(preset);
    if (position < 0) {
        CQZ_MivoCutMaterialPreset* custom = tool->GetHolderKind() == TOOL_HOLDER_PEN
                                                ? presets->GetDefaultDrawPreset(&position)
                                                : presets->GetDefaultCutPreset(&position);
        presets->SetCurrentPreset(custom);
        tool->SetMaterialPreset(custom);
    }
    presetList.SetCurSel(position);
    if (features & FEATURE_SPEED) ShowSliderValue(speedRow, true, tool->cutSpeed);
    if (features2 & FEATURE_UP_SPEED) ShowSliderValue(upSpeedRow, true, tool->upSpeed);
    if (features & FEATURE_PRESSURE) ShowSliderValue(pressureRow, false, tool->pressure);
    if (features2 & FEATURE_SECOND_PRESSURE)
        ShowSliderValue(secondPressureRow, false, tool->scorePressure);
    ShowBladeValues(*tool);
    if (features & FEATURE_HOLDER) {
        std::int32_t holder = holders->IndexOfPreset(tool->GetBladePreset());
        if (holder < 0) {
            if (settings->listUserBladePresets) {
                holder = holders->CountStandardPresets();
            } else if (kindList.GetCurSel() == PRESET_TYPE_DRAW) {
                holder = holders->IndexOfPreset(DefaultHolder(PRESET_TYPE_DRAW));
            } else {
                holder = 0;
            }
        }
        CQZ_MivoBladePreset* chosen = holders->SetCurrentPresetByIndex(holder);
        tool->SetBladePreset(chosen);
        holderList.SetCurSel(holder);
        OnHolderChanged();
    }
    ShowListValues(*tool);
    OnToolValuesShown(hostDialog);
}

void CQZ_MivoCutSettingsMaterialControls4::OnSliderMoved(
    SLIDER_ROW& row, bool isSpeed, std::int32_t CQZ_MivoCutterSettingsToolData::*field,
    std::int32_t CQZ_MivoCutMaterialPreset::*presetField) {
    if (!cutter) return;
    const std::int32_t position = SliderPosition(row.slider);
    const std::int32_t value =
        isSpeed ? cutter->SliderToSpeed(position) : cutter->SliderToPressure(position);
    CQZ_String text;
    if (isSpeed) {
        cutter->FormatSpeed(position, text);
    } else {
        cutter->FormatPressure(position, text);
    }
    row.value.text.AssignString(text);
    if (row.value.window) SetWindowTextW(row.value.window, text.c_str());
    if (!toolData || toolData->*field == value) return;
    toolData->*field = value;
    modified = true;
    CQZ_MivoCutMaterialPreset* custom = GetCustomPreset();
    if (!custom) return;
    custom->*presetField = value;
    toolData->SetMaterialPreset(custom);
    ShowToolData(toolData);
}

void CQZ_MivoCutSettingsMaterialControls4::OnSpeedChanged() {
    OnSliderMoved(speedRow, true, &CQZ_MivoCutterSettingsToolData::cutSpeed,
                  &CQZ_MivoCutMaterialPreset::speed);
}

void CQZ_MivoCutSettingsMaterialControls4::OnUpSpeedChanged() {
    OnSliderMoved(upSpeedRow, true, &CQZ_MivoCutterSettingsToolData::upSpeed,
                  &CQZ_MivoCutMaterialPreset::upSpeed);
}

void CQZ_MivoCutSettingsMaterialControls4::OnPressureChanged() {
    OnSliderMoved(pressureRow, false, &CQZ_MivoCutterSettingsToolData::pressure,
                  &CQZ_MivoCutMaterialPreset::pressure);
}

void CQZ_MivoCutSettingsMaterialControls4::OnSecondPressureChanged() {
    OnSliderMoved(secondPressureRow, false, &CQZ_MivoCutterSettingsToolData::scorePressure,
                  &CQZ_MivoCutMaterialPreset::scorePressure);
}

void CQZ_MivoCutSettingsMaterialControls4::OnListValueChanged(
    CQZ_ControlDropList& list, bool plusOne, std::int32_t CQZ_MivoCutterSettingsToolData::*field,
    std::uint32_t bit, std::int32_t CQZ_MivoCutMaterialPreset::*presetField) {
    if (!toolData) return;
    const std::int32_t value = list.GetCurSel() + (plusOne ? 1 : 0);
    if (toolData->*field == value) return;
    toolData->*field = value;
    const CQZ_MivoCutMaterialPreset* preset = toolData->GetMaterialPreset();
    if (preset && (!preset->HasBits(bit) || preset->*presetField == value)) return;
    modified = true;
    CQZ_MivoCutMaterialPreset* custom = GetCustomPreset();
    if (!custom) return;
    custom->*presetField = value;
    toolData->SetMaterialPreset(custom);
    ShowToolData(toolData);
}

void CQZ_MivoCutSettingsMaterialControls4::OnQualityChanged() {
    OnListValueChanged(qualityList, false, &CQZ_MivoCutterSettingsToolData::qualityIndex,
                       MATERIAL_QUALITY, &CQZ_MivoCutMaterialPreset::quality);
}

void CQZ_MivoCutSettingsMaterialControls4::OnBladeDepthChanged() {
    OnListValueChanged(bladeDepthList, false, &CQZ_MivoCutterSettingsToolData::bladeDepth,
                       MATERIAL_BLADE_DEPTH, &CQZ_MivoCutMaterialPreset::bladeDepth);
}

void CQZ_MivoCutSettingsMaterialControls4::OnMultiCutChanged() {
    if (!toolData) return;
    const std::int32_t before = toolData->passes;
    // No selection counts as one pass.
    if (multiCutList.GetCurSel() < 0) {
        toolData->passes = 1;
    } else {
        OnListValueChanged(multiCutList, true, &CQZ_MivoCutterSettingsToolData::passes,
                           MATERIAL_MULTI_CUT, &CQZ_MivoCutMaterialPreset::multiCut);
    }
    if (toolData->passes != before) RelabelDepths();
}

void CQZ_MivoCutSettingsMaterialControls4::RelabelDepths() {
    if (!(features2 & FEATURE_DEPTHS) || !toolData) return;
    const bool single = toolData->passes <= 1;
    startDepthLabel.SetTextFromResource(single ? 1008 : 1009);
    endDepthLabel.Show(!single);
    endDepthList.Show(!single);
}

void CQZ_MivoCutSettingsMaterialControls4::OnStartDepthChanged() {
    OnListValueChanged(startDepthList, true, &CQZ_MivoCutterSettingsToolData::startDepth,
                       MATERIAL_START_DEPTH, &CQZ_MivoCutMaterialPreset::startDepth);
}

void CQZ_MivoCutSettingsMaterialControls4::OnEndDepthChanged() {
    OnListValueChanged(endDepthList, true, &CQZ_MivoCutterSettingsToolData::endDepth,
                       MATERIAL_END_DEPTH, &CQZ_MivoCutMaterialPreset::endDepth);
}

void CQZ_MivoCutSettingsMaterialControls4::OnCutSpeedListChanged() {
    OnListValueChanged(cutSpeedList, true, &CQZ_MivoCutterSettingsToolData::cutSpeed,
                       MATERIAL_SPEED, &CQZ_MivoCutMaterialPreset::speed);
}

void CQZ_MivoCutSettingsMaterialControls4::OnUpSpeedListChanged() {
    OnListValueChanged(upSpeedList, true, &CQZ_MivoCutterSettingsToolData::upSpeed,
                       MATERIAL_UP_SPEED, &CQZ_MivoCutMaterialPreset::upSpeed);
}

void CQZ_MivoCutSettingsMaterialControls4::OnPlungeSpeedChanged() {
    OnListValueChanged(plungeSpeedList, true, &CQZ_MivoCutterSettingsToolData::plungeSpeed,
                       MATERIAL_PLUNGE_SPEED, &CQZ_MivoCutMaterialPreset::plungeSpeed);
}

void CQZ_MivoCutSettingsMaterialControls4::OnLiftSpeedChanged() {
    OnListValueChanged(liftSpeedList, true, &CQZ_MivoCutterSettingsToolData::liftSpeed,
                       MATERIAL_LIFT_SPEED, &CQZ_MivoCutMaterialPreset::liftSpeed);
}

void CQZ_MivoCutSettingsMaterialControls4::ApplyPresetSpeed(const CQZ_MivoCutMaterialPreset* p) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!p || !settings) return;
    CQZ_MivoCutterSettingsToolData* tool = GetToolDataForHolder(settings->GetCurrentToolHolder());
    if (tool) tool->cutSpeed = p->speed;
    ShowSliderValue(speedRow, true, p->speed);
}

void CQZ_MivoCutSettingsMaterialControls4::ApplyPresetUpSpeed(const CQZ_MivoCutMaterialPreset* p) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!p || !settings) return;
    CQZ_MivoCutterSettingsToolData* tool = GetToolDataForHolder(settings->GetCurrentToolHolder());
    if (tool) tool->upSpeed = p->upSpeed;
    ShowSliderValue(upSpeedRow, true, p->upSpeed);
}

void CQZ_MivoCutSettingsMaterialControls4::ApplyPresetPressure(const CQZ_MivoCutMaterialPreset* p) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!p || !settings) return;
    CQZ_MivoCutterSettingsToolData* tool = GetToolDataForHolder(settings->GetCurrentToolHolder());
    if (tool) tool->pressure = p->pressure;
    ShowSliderValue(pressureRow, false, p->pressure);
}

void CQZ_MivoCutSettingsMaterialControls4::ApplyPresetSecondPressure(
    const CQZ_MivoCutMaterialPreset* p) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!p || !settings) return;
    CQZ_MivoCutterSettingsToolData* tool = GetToolDataForHolder(settings->GetCurrentToolHolder());
    if (tool) tool->scorePressure = p->scorePressure;
    ShowSliderValue(secondPressureRow, false, p->scorePressure);
}

void CQZ_MivoCutSettingsMaterialControls4::ApplyPresetValues(const CQZ_MivoCutMaterialPreset* p) {
    if (!p) return;
    ApplyPresetSpeed(p);
    if (features2 & FEATURE_UP_SPEED) ApplyPresetUpSpeed(p);
    ApplyPresetPressure(p);
    if (features2 & FEATURE_SECOND_PRESSURE) ApplyPresetSecondPressure(p);
}
