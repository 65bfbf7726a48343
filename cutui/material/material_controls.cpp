// The material controls: binding, ranges and visibility, the tool and kind
// boxes, the routing of the host's messages, enabling, units, and reading
// the boxes back when the host closes.
#include "cutui/material/material_controls.h"

#include <algorithm>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr std::uint32_t kSelectionChange = 1;  // CBN_SELCHANGE
constexpr std::uint32_t kClicked = 0;          // BN_CLICKED
constexpr std::uint32_t kBoxOptionFlags = 255;
constexpr double kLengthBoxStep = 0.05;
constexpr double kLengthBoxLimit = 5.0;

}  // namespace

CQZ_MivoCutSettingsMaterialControls4::CQZ_MivoCutSettingsMaterialControls4(
    CQZ_Dialog* host, PROJECT_DOCUMENT* doc, CQZ_MivoCutter* cutter_)
    : hostDialog(host), document(doc), cutter(cutter_) {
    if (cutter) {
        features = cutter->GetCutSettingsFeatures();
        features2 = cutter->GetMaterialFeatures();
    }
}

CQZ_MivoCutSettingsMaterialControls4::~CQZ_MivoCutSettingsMaterialControls4() {
    overrideTool0.reset();
    overrideTool1.reset();
}

CQZ_MivoCutterSettings* CQZ_MivoCutSettingsMaterialControls4::Settings() const {
    return cutter ? cutter->GetSettings() : nullptr;
}

CQZ_MivoCutMaterialPresetManager* CQZ_MivoCutSettingsMaterialControls4::MaterialPresets() const {
    CQZ_MivoCutterSettings* settings = Settings();
    return settings ? settings->GetActiveMaterialPresets() : nullptr;
}

CQZ_MivoBladePresetManager* CQZ_MivoCutSettingsMaterialControls4::BladePresets() const {
    CQZ_MivoCutterSettings* settings = Settings();
    return settings ? settings->GetActiveBladePresets() : nullptr;
}

CQZ_MivoBladePreset* CQZ_MivoCutSettingsMaterialControls4::DefaultHolder(std::int32_t kind) const {
    CQZ_MivoBladePresetManager* manager = BladePresets();
    if (!manager) return nullptr;
    if (kind == PRESET_TYPE_DRAW)
        return manager->GetStandardDrawPreset() ? manager->GetStandardDrawPreset()
                                                : &manager->GetCustomDrawPreset();
    return manager->GetStandardCutPreset() ? manager->GetStandardCutPreset()
                                           : &manager->GetCustomCutPreset();
}

void CQZ_MivoCutSettingsMaterialControls4::Bind(CQZ_Control& control, std::uint32_t item) {
    if (!hostDialog) return;
    control.AttachToDlgItem(item, hostDialog->GetHwnd(), hostDialog->dialogNumber);
}

void CQZ_MivoCutSettingsMaterialControls4::FillFromSettings(CQZ_ControlDropList& list,
                                                            const std::vector<CQZ_String>& items) {
    list.ResetContent();
    for (const CQZ_String& item : items) list.AddString(item.c_str());
}

bool CQZ_MivoCutSettingsMaterialControls4::CreateMaterialControls() {
    const std::pair<CQZ_Control*, std::uint32_t> always[] = {
        {&toolLabel, MATERIAL_ITEM_TOOL_LABEL},
        {&toolList, MATERIAL_ITEM_TOOL},
        {&kindLabel, MATERIAL_ITEM_KIND_LABEL},
        {&kindList, MATERIAL_ITEM_KIND},
        {&presetList, MATERIAL_ITEM_PRESET},
        {&speedRow.label, MATERIAL_ITEM_SPEED_LABEL},
        {&pressureRow.label, MATERIAL_ITEM_PRESSURE_LABEL},
        {&speedRow.stepper, MATERIAL_ITEM_SPEED_STEPPER},
        {&pressureRow.stepper, MATERIAL_ITEM_PRESSURE_STEPPER},
        {&secondPressureRow.label, MATERIAL_ITEM_SECOND_PRESSURE_LABEL},
        {&secondPressureRow.stepper, MATERIAL_ITEM_SECOND_PRESSURE_STEPPER},
        {&secondPressureRow.slider, MATERIAL_ITEM_SECOND_PRESSURE},
        {&secondPressureRow.value, MATERIAL_ITEM_SECOND_PRESSURE_TEXT},
        {&speedRow.slider, MATERIAL_ITEM_SPEED},
        {&pressureRow.slider, MATERIAL_ITEM_PRESSURE},
        {&speedRow.value, MATERIAL_ITEM_SPEED_TEXT},
        {&pressureRow.value, MATERIAL_ITEM_PRESSURE_TEXT},
        {&upSpeedRow.label, MATERIAL_ITEM_UP_SPEED_LABEL},
        {&upSpeedRow.slider, MATERIAL_ITEM_UP_SPEED},
        {&upSpeedRow.value, MATERIAL_ITEM_UP_SPEED_TEXT},
        {&upSpeedRow.stepper, MATERIAL_ITEM_UP_SPEED_STEPPER},
        {&addPresetButton, MATERIAL_ITEM_ADD_PRESET},
        {&deletePresetButton, MATERIAL_ITEM_DELETE_PRESET},
    };
    for (const auto& [control, item] : always) Bind(*control, item);
    if (features2 & FEATURE_DEPTHS) {
        Bind(startDepthLabel, MATERIAL_ITEM_START_DEPTH_LABEL);
        Bind(endDepthLabel, MATERIAL_ITEM_END_DEPTH_LABEL);
        Bind(startDepthList, MATERIAL_ITEM_START_DEPTH);
        Bind(endDepthList, MATERIAL_ITEM_END_DEPTH);
    }
    if (features2 & FEATURE_PLUNGE_LIFT) {
        Bind(plungeSpeedList, MATERIAL_ITEM_PLUNGE_SPEED);
        Bind(liftSpeedList, MATERIAL_ITEM_LIFT_SPEED);
    }
    if (features2 & FEATURE_CUT_SPEED_LIST) Bind(cutSpeedList, MATERIAL_ITEM_CUT_SPEED_LIST);
    if (features2 & FEATURE_UP_SPEED_LIST) Bind(upSpeedList, MATERIAL_ITEM_UP_SPEED_LIST);
    addPresetButton.SetIconById(393);
    deletePresetButton.SetIconById(394);
    controlsCreated = true;
    return true;
}

bool CQZ_MivoCutSettingsMaterialControls4::InitMaterialControls() {
    // The slider features come from the cutter afresh, the lists' from the copy.
    const std::uint32_t sliderFeatures = cutter ? cutter->GetCutSettingsFeatures() : features;
    const std::uint32_t sliderFeatures2 = cutter ? cutter->GetMaterialFeatures() : features2;
    const auto setRange = [](CQZ_ControlSlider& slider, std::int32_t low, std::int32_t high) {
        if (slider.window) SendMessageW(slider.window, TBM_SETRANGE, true, MAKELPARAM(low, high));
    };
    setRange(speedRow.slider, speedMin, speedMax);
    if (sliderFeatures2 & FEATURE_UP_SPEED) setRange(upSpeedRow.slider, speedMin, speedMax);
    setRange(pressureRow.slider, pressureMin, pressureMax);
    if (sliderFeatures2 & FEATURE_SECOND_PRESSURE)
        setRange(secondPressureRow.slider, pressureMin, pressureMax);

    const std::pair<SLIDER_ROW*, bool> rows[] = {
        {&speedRow, (sliderFeatures & FEATURE_SPEED) != 0},
        {&upSpeedRow, (sliderFeatures2 & FEATURE_UP_SPEED) != 0},
        {&pressureRow, (sliderFeatures & FEATURE_PRESSURE) != 0},
        {&secondPressureRow, (sliderFeatures2 & FEATURE_SECOND_PRESSURE) != 0},
    };
    for (const auto& [row, shown] : rows) {
        row->label.Show(shown);
        row->slider.Show(shown);
        row->value.Show(shown);
        // Read-only hosts keep their steppers as the template has them.
        if (readOnly) {
            if (shown) row->slider.Enable(false);
        } else {
            row->stepper.Show(shown);
        }
    }

    if (CQZ_MivoCutterSettings* settings = Settings()) {
        std::vector<CQZ_String> items;
        if (features2 & FEATURE_DEPTHS) {
            settings->FillStartDepthList(items);
            FillFromSettings(startDepthList, items);
            settings->FillEndDepthList(items);
            FillFromSettings(endDepthList, items);
        }
        if (features2 & FEATURE_PLUNGE_LIFT) {
            settings->FillPlungeSpeedList(items);
            FillFromSettings(plungeSpeedList, items);
            settings->FillLiftSpeedList(items);
            FillFromSettings(liftSpeedList, items);
        }
        if (features2 & FEATURE_CUT_SPEED_LIST) {
            settings->FillCutSpeedList(items);
            FillFromSettings(cutSpeedList, items);
        }
        if (features2 & FEATURE_UP_SPEED_LIST) {
            settings->FillUpSpeedList(items);
            FillFromSettings(upSpeedList, items);
        }
    }
    FillToolList();
    FillToolKindList();
    return true;
}

void CQZ_MivoCutSettingsMaterialControls4::FillToolList() {
    if (!toolListShown) {
        toolLabel.Show(false);
        toolList.Show(false);
        return;
    }
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    std::vector<CQZ_String> items;
    settings->FillToolNumberList(items);
    FillFromSettings(toolList, items);
    const bool several = settings->toolHolderCount >= 2;
    toolLabel.Show(several);
    toolList.Show(several);
    toolList.Enable(!toolBoxDisabled);
}

void CQZ_MivoCutSettingsMaterialControls4::FillToolKindList() {
    if (!kindListShown) {
        kindLabel.Show(false);
        kindList.Show(false);
    }
    kindList.ResetContent();
    kindList.AddStringById(419);
    kindList.AddStringById(695);
    kindList.SetCurSel(0);
}

std::int32_t CQZ_MivoCutSettingsMaterialControls4::GetSelectedTool() {
    return toolList.GetCurSel();
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutSettingsMaterialControls4::SelectToolDataForKind(
    std::int32_t tool, std::int32_t kind) {
    if (overrideTool0) {
        overrideTool0->SetHolderKind(kind);
        return overrideTool0.get();
    }
    CQZ_MivoCutterSettings* settings = Settings();
    if (tool < 0 || !settings) return nullptr;
    std::vector<std::int32_t>& kinds = settings->toolData.holderKinds;
    if (static_cast<std::size_t>(tool) < kinds.size()) {
        kinds[static_cast<std::size_t>(tool)] = kind;
        settings->SetCurrentToolHolder(tool);
    }
    modified = true;
    return kind == PRESET_TYPE_DRAW ? settings->GetDrawToolData(tool)
                                    : settings->GetCutToolData(tool);
}

void CQZ_MivoCutSettingsMaterialControls4::OnToolChanged() {
    if (!controlsCreated) return;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    const std::int32_t selected = toolList.GetCurSel();
    const std::int32_t tool = std::max(selected, 0);
    settings->SetCurrentToolHolder(tool);
    CQZ_MivoCutterSettingsToolData* chosen = nullptr;
    if (selected <= 0 && overrideTool0) {
        chosen = overrideTool0.get();
    } else if (selected == 1 && overrideTool1) {
        chosen = overrideTool1.get();
    } else {
        chosen = settings->toolData.GetToolDataByIndex(tool);
    }
    ShowToolData(chosen);
}

void CQZ_MivoCutSettingsMaterialControls4::OnToolKindChanged() {
    if (!kindListShown) return;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    const std::int32_t tool = std::max(toolList.GetCurSel(), 0);
    const std::int32_t kind = kindList.GetCurSel();
    std::vector<std::int32_t>& kinds = settings->toolData.holderKinds;
    const bool known = static_cast<std::size_t>(tool) < kinds.size();
    if ((kind == PRESET_TYPE_CUT || kind == PRESET_TYPE_DRAW) && known) {
        kinds[static_cast<std::size_t>(tool)] = kind;
        settings->SetCurrentToolHolder(tool);
    }
    if (!known) return;
    ShowToolData(kinds[static_cast<std::size_t>(tool)] == PRESET_TYPE_DRAW
                     ? settings->GetDrawToolData(tool)
                     : settings->GetCutToolData(tool));
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutSettingsMaterialControls4::GetToolDataForHolder(
    std::int32_t holder) {
    if (editedTools) return holder == 1 ? editedTools->second : editedTools->first;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return nullptr;
    return kindList.GetCurSel() == PRESET_TYPE_DRAW ? settings->GetDrawToolData(holder)
                                                    : settings->GetCutToolData(holder);
}

bool CQZ_MivoCutSettingsMaterialControls4::OnCommand(std::uint32_t id,
                                                     std::uint32_t notification) {
    const bool selection = notification == kSelectionChange;
    const bool click = notification == kClicked;
    switch (id) {
    case MATERIAL_ITEM_DELETE_PRESET:
        if (click) OnDeletePreset();
        return true;
    case MATERIAL_ITEM_DELETE_HOLDER:
        if (click) OnDeleteBladePreset();
        return true;
    case MATERIAL_ITEM_HOLDER:
        if (selection) OnHolderChanged();
        return true;
    case MATERIAL_ITEM_PRESET:
        if (selection) OnPresetChanged();
        return true;
    case MATERIAL_ITEM_LINES: return true;
    case MATERIAL_ITEM_MULTI_CUT:
        if (selection) OnMultiCutChanged();
        return true;
    case MATERIAL_ITEM_SPEED: OnSpeedChanged(); return true;
    case MATERIAL_ITEM_PRESSURE: OnPressureChanged(); return true;
    case MATERIAL_ITEM_UP_SPEED: OnUpSpeedChanged(); return true;
    case MATERIAL_ITEM_SECOND_PRESSURE: OnSecondPressureChanged(); return true;
    case MATERIAL_ITEM_BLADE_OFFSET_LIST:
        if (selection) OnBladeOffsetListChanged();
        return true;
    case MATERIAL_ITEM_OVERCUT_LIST:
        if (selection) OnOvercutListChanged();
        return true;
    case MATERIAL_ITEM_QUALITY:
        if (selection) OnQualityChanged();
        return true;
    case MATERIAL_ITEM_ADD_PRESET:
        if (click) OnAddPreset();
        return true;
    case MATERIAL_ITEM_ADD_HOLDER:
        if (click) OnAddBladePreset();
        return true;
    case MATERIAL_ITEM_TOOL:
        if (selection) OnToolChanged();
        return true;
    case MATERIAL_ITEM_START_DEPTH:
        if (selection) OnStartDepthChanged();
        return true;
    case MATERIAL_ITEM_END_DEPTH:
        if (selection) OnEndDepthChanged();
        return true;
    case MATERIAL_ITEM_CUT_SPEED_LIST:
        if (selection) OnCutSpeedListChanged();
        return true;
    case MATERIAL_ITEM_UP_SPEED_LIST:
        if (selection) OnUpSpeedListChanged();
        return true;
    case MATERIAL_ITEM_LIFT_SPEED:
        if (selection) OnLiftSpeedChanged();
        return true;
    case MATERIAL_ITEM_PLUNGE_SPEED:
        if (selection) OnPlungeSpeedChanged();
        return true;
    case MATERIAL_ITEM_PEN_PROMPT:
        if (click) OnPromptPenColorChanged();
        return true;
    case MATERIAL_ITEM_BLADE_DEPTH:
        if (selection) OnBladeDepthChanged();
        return true;
    case MATERIAL_ITEM_KIND:
        if (selection) OnToolKindChanged();
        return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettingsMaterialControls4::OnNotify(std::uint32_t id, NMHDR* header) {
    CQZ_ControlStepper* steppers[] = {&speedRow.stepper, &pressureRow.stepper,
                                      &upSpeedRow.stepper, &secondPressureRow.stepper};
    for (CQZ_ControlStepper* stepper : steppers) {
        if (stepper->window && stepper->itemId == id) stepper->OnNotify(id, header);
    }
    return false;
}

bool CQZ_MivoCutSettingsMaterialControls4::OnScroll(HWND window) {
    if (!window) return false;
    if (window == speedRow.slider.window) {
        OnSpeedChanged();
    } else if (window == pressureRow.slider.window) {
        OnPressureChanged();
    } else if (window == secondPressureRow.slider.window) {
        OnSecondPressureChanged();
    } else if (window == upSpeedRow.slider.window) {
        OnUpSpeedChanged();
    } else {
        return false;
    }
    return true;
}

bool CQZ_MivoCutSettingsMaterialControls4::OnStep(std::uint32_t id, int delta) {
    const int step = delta < 1 ? -1 : 1;
    switch (id) {
    case MATERIAL_ITEM_SPEED_STEPPER:
        speedRow.slider.StepBy(step);
        OnSpeedChanged();
        break;
    case MATERIAL_ITEM_PRESSURE_STEPPER:
        pressureRow.slider.StepBy(step);
        OnPressureChanged();
        break;
    case MATERIAL_ITEM_UP_SPEED_STEPPER:
        upSpeedRow.slider.StepBy(step);
        OnUpSpeedChanged();
        break;
    case MATERIAL_ITEM_SECOND_PRESSURE_STEPPER:
        secondPressureRow.slider.StepBy(step);
        OnSecondPressureChanged();
        break;
    default: break;
    }
    return false;
}

bool CQZ_MivoCutSettingsMaterialControls4::OnEditChanged(HWND window) {
    if (!window) return false;
    if (window == bladeOffsetBox.window) {
        OnLengthBoxChanged(false);
        return true;
    }
    if (window == overcutBox.window) {
        OnLengthBoxChanged(true);
        return true;
    }
    return false;
}

void CQZ_MivoCutSettingsMaterialControls4::OnEditValueEvent(CQZ_ControlEditBox* box) {
    if (box) OnEditChanged(box->window);
}

void CQZ_MivoCutSettingsMaterialControls4::OnToolValuesShown(CQZ_Dialog*) {}

void CQZ_MivoCutSettingsMaterialControls4::SetupLengthBox(CQZ_ControlEditBoxMeasure& box) {
    box.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    box.ownerDialog = hostDialog;
    box.returnFlags = kBoxOptionFlags;
    box.CreateSpinArrows(0.0, kLengthBoxLimit, kLengthBoxStep);
    box.valueEvent.AddHandler(this, &CQZ_MivoCutSettingsMaterialControls4::OnEditValueEvent);
    // Millimetres whatever the document's unit: the value is not converted.
    box.SetUnit(static_cast<int>(MEASURE_UNIT::Millimetre), false);
}

void CQZ_MivoCutSettingsMaterialControls4::CreateQualityList() {
    Bind(qualityLabel, MATERIAL_ITEM_QUALITY_LABEL);
    Bind(qualityList, MATERIAL_ITEM_QUALITY);
    qualityLabel.Show(true);
    qualityList.Show(true);
    if (readOnly) qualityList.Enable(false);
    features |= FEATURE_QUALITY;
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        std::vector<CQZ_String> items;
        settings->FillQualityList(items);
        FillFromSettings(qualityList, items);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::CreateBladeDepthList() {
    Bind(bladeDepthLabel, MATERIAL_ITEM_BLADE_DEPTH_LABEL);
    Bind(bladeDepthList, MATERIAL_ITEM_BLADE_DEPTH);
    bladeDepthLabel.Show(true);
    bladeDepthList.Show(true);
    if (readOnly) bladeDepthList.Enable(false);
    features2 |= FEATURE_BLADE_DEPTH;
    if (CQZ_MivoCutterSettings* settings = Settings()) {
        std::vector<CQZ_String> items;
        settings->FillBladeDepthList(items);
        FillFromSettings(bladeDepthList, items);
    }
}

void CQZ_MivoCutSettingsMaterialControls4::CreateMultiCutList() {
    Bind(multiCutLabel, MATERIAL_ITEM_MULTI_CUT_LABEL);
    Bind(multiCutList, MATERIAL_ITEM_MULTI_CUT);
    multiCutLabel.Show(true);
    multiCutList.Show(true);
    if (readOnly) multiCutList.Enable(false);
    multiCutList.ResetContent();
    for (std::uint32_t id : {558u, 551u, 552u, 553u, 554u, 1105u, 1106u, 1107u, 1108u, 1109u})
        multiCutList.AddStringById(id);
    for (int passes = 11; passes <= 20; ++passes) {
        CQZ_String text;
        text.Format(u"%d", passes);
        multiCutList.AddString(text.c_str());
    }
    features |= FEATURE_MULTI_CUT;
}

void CQZ_MivoCutSettingsMaterialControls4::EnableMaterialControls(bool enable) {
    for (CQZ_Control* control :
         std::initializer_list<CQZ_Control*>{&toolList, &presetList, &addPresetButton,
                                             &deletePresetButton, &addHolderButton,
                                             &deleteHolderButton})
        control->Enable(enable);
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        bladeOffsetBox.Enable(enable);
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        bladeOffsetList.Enable(enable);
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        overcutBox.Enable(enable);
    } else if (features & FEATURE_OVERCUT_LIST) {
        overcutList.Enable(enable);
    }
    if (features & FEATURE_HOLDER) holderList.Enable(enable);
    if (features & FEATURE_MULTI_CUT) multiCutList.Enable(enable);
    if (features & FEATURE_QUALITY) qualityList.Enable(enable);
    if (features2 & FEATURE_BLADE_DEPTH) bladeDepthList.Enable(enable);
    const std::pair<SLIDER_ROW*, bool> rows[] = {
        {&speedRow, (features & FEATURE_SPEED) != 0},
        {&pressureRow, (features & FEATURE_PRESSURE) != 0},
        {&upSpeedRow, (features2 & FEATURE_UP_SPEED) != 0},
        {&secondPressureRow, (features2 & FEATURE_SECOND_PRESSURE) != 0},
    };
    for (const auto& [row, present] : rows) {
        if (!present) continue;
        row->slider.Enable(enable);
        row->stepper.Enable(enable);
    }
    if (features2 & FEATURE_DEPTHS) {
        startDepthList.Enable(enable);
        endDepthList.Enable(enable);
    }
    if (features2 & FEATURE_PLUNGE_LIFT) {
        plungeSpeedList.Enable(enable);
        liftSpeedList.Enable(enable);
    }
    if (features2 & FEATURE_CUT_SPEED_LIST) cutSpeedList.Enable(enable);
    if (features2 & FEATURE_UP_SPEED_LIST) upSpeedList.Enable(enable);
}

void CQZ_MivoCutSettingsMaterialControls4::EnableSpeedAndPressure(bool enable) {
    for (SLIDER_ROW* row : {&speedRow, &pressureRow}) {
        row->slider.Enable(enable);
        row->stepper.Enable(enable);
    }
    if (features2 & FEATURE_SECOND_PRESSURE) {
        secondPressureRow.slider.Enable(enable);
        secondPressureRow.stepper.Enable(enable);
    }
    if (features2 & FEATURE_UP_SPEED) {
        upSpeedRow.slider.Enable(enable);
        upSpeedRow.stepper.Enable(enable);
    }
}

std::int32_t CQZ_MivoCutSettingsMaterialControls4::SetUnits(std::int32_t unit) {
    switch (unit) {
    case 0: unitFactor = 1.0; return 1;
    case 1: unitFactor = 25.4; return 2;
    case 2: unitFactor = 2.54; return 3;
    default: return 1;
    }
}

void CQZ_MivoCutSettingsMaterialControls4::UpdateControls() {
    if (!controlsCreated) return;
    if (overrideTool0) {
        ShowToolData(overrideTool0.get());
        return;
    }
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    const std::int32_t current = settings->GetCurrentToolHolder();
    if (current >= 0 && current < settings->toolHolderCount) holderIndex = current;
    ShowToolData(settings->toolData.GetToolDataByIndex(holderIndex));
}

bool CQZ_MivoCutSettingsMaterialControls4::ApplyControls() {
    if (!controlsCreated || !toolData) return true;
    CQZ_MivoCutterSettingsToolData& tool = *toolData;
    double typed = 0.0;
    // The boxes are read within their bounds, as typing keeps them.
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        if (bladeOffsetBox.GetDouble(typed))
            tool.SetBladeOffsetMm(std::clamp(typed, 0.0, kMaxBladeOffsetMm));
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        tool.bladeOffsetChoice = bladeOffsetList.GetCurSel();
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        if (overcutBox.GetDouble(typed)) tool.SetOvercutMm(std::clamp(typed, 0.0, kMaxOvercutMm));
    } else if (features & FEATURE_OVERCUT_LIST) {
        tool.overcutChoice = overcutList.GetCurSel();
    }
    if (features & FEATURE_HOLDER) {
        const CQZ_MivoBladePresetManager* manager = BladePresets();
        const CQZ_MivoBladePreset* holder =
            manager ? manager->GetPresetAt(holderList.GetCurSel()) : nullptr;
        const std::int32_t line = lineList.GetCurSel();
        if (holder && holder->type == PRESET_TYPE_DRAW) {
            if (line == 0 || line == 1) tool.forceCutAndDraw = line == 1;
        } else {
            if (line == 0) {
                tool.forceCutAndDraw = false;
                tool.bladePenPrompt = true;
            } else if (line == 1 || line == 2) {
                tool.forceCutAndDraw = line == 2;
                tool.bladePenPrompt = false;
            }
        }
    }
    if (features & FEATURE_MULTI_CUT) {
        const std::int32_t selected = multiCutList.GetCurSel();
        tool.passes = selected < 0 ? 1 : selected + 1;
    }
    if (features & FEATURE_QUALITY) tool.qualityIndex = qualityList.GetCurSel();
    if (features2 & FEATURE_BLADE_DEPTH) tool.bladeDepth = bladeDepthList.GetCurSel();
    if (features2 & FEATURE_DEPTHS) {
        tool.startDepth = startDepthList.GetCurSel() + 1;
        tool.endDepth = endDepthList.GetCurSel() + 1;
    }
    if (features2 & FEATURE_PLUNGE_LIFT) {
        tool.plungeSpeed = plungeSpeedList.GetCurSel() + 1;
        tool.liftSpeed = liftSpeedList.GetCurSel() + 1;
    }
    if (features2 & FEATURE_CUT_SPEED_LIST) tool.cutSpeed = cutSpeedList.GetCurSel() + 1;
    if (features2 & FEATURE_UP_SPEED_LIST) tool.upSpeed = upSpeedList.GetCurSel() + 1;
    return true;
}
