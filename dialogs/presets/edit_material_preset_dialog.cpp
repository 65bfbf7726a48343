/*
 * Edits presets on a copy of a tool's settings, the inherited overrideTool0, so the cutter's own
 * tool data stays as it was while the user works. Run picks the template, then OnInitDialog builds
 * the rows and Fill chooses the tool data and preset from the target. Commands, notices, scrolls
 * and steps are passed to the inherited material controls, which act on that copy. OnOK applies
 * the controls and, if something was modified, writes the copy's preset to the target; Cancel
 * writes nothing to it. The target's pointers are not owned here, so the selection or group must
 * outlive the dialog.
 */
#include "dialogs/presets/edit_material_preset_dialog.h"

#include "cutter/jobs/material_groups.h"
#include "cutter/models/cutter.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "editing/selection/selection_set.h"
#include "model/object/appearance_types.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Presets are the same when their kind and exact name are.
constexpr std::int32_t kSameNameAndKind = MATERIAL_OPTION_SAME_NAME | 0x1;

}  // namespace

// The dialog base is constructed before the material controls, which receive `this` as their
// dialog. A null cutter is accepted: the ranges and the preset list are then left alone.
CQZ_MivoEditMaterialPresetDialog::CQZ_MivoEditMaterialPresetDialog(
    CQZ_MivoWorkspaceUI* owningWorkspace, PROJECT_DOCUMENT* doc, CQZ_MivoCutter* presetCutter,
    const EDIT_PRESET_TARGET& editTarget)
    : CQZ_MivoCutSettingsMaterialControls4(this, doc, presetCutter),
      workspace(owningWorkspace),
      target(editTarget) {
    if (presetCutter == nullptr) return;
    presetCutter->GetSpeedRange(speedMin, speedMax);
    presetCutter->GetPressureRange(pressureMin, pressureMax);
    // The presets are edited in the cutter's own list, whichever another
    // window had switched to, with cut and pen presets alike: the target's
    // preset may be of either kind.
    if (CQZ_MivoCutterSettings* settings = presetCutter->GetSettings()) {
        settings->activeMaterialPresets = settings->GetMaterialPresets();
        settings->activeMaterialPresets->ApplyFilter(MATERIAL_FILTER_ALL);
    }
}

std::uint32_t CQZ_MivoEditMaterialPresetDialog::TemplateFor(const CQZ_MivoCutter* forCutter) {
    return forCutter != nullptr && forCutter->kind == kDepthCutterKind ? kEditPresetsDepthsTemplate
                                                                       : kEditPresetsTemplate;
}

INT_PTR CQZ_MivoEditMaterialPresetDialog::Run(HWND owner) {
    const std::uint32_t templateId = TemplateFor(cutter);
    return DoModal(MAKEINTRESOURCEW(templateId), owner, templateId, nullptr);
}

bool CQZ_MivoEditMaterialPresetDialog::OnInitDialog() {
    // Preset editing: the tool is the target's, shown but not chosen here;
    // the kind follows the tool.
    toolBoxDisabled = true;
    kindListShown = false;
    // Fill comes last because it shows values in, or disables, the rows that the three calls
    // before it have set up.
    CreateMaterialControls();
    InitMaterialControls();
    CreateOptionalRows();
    Fill();
    return true;
}

void CQZ_MivoEditMaterialPresetDialog::CreateOptionalRows() {
    if (features & FEATURE_QUALITY) CreateQualityList();
    if (features & FEATURE_MULTI_CUT) CreateMultiCutList();
    if (features & FEATURE_HOLDER) {
        CreateHolderControls();
        holderLabel.AttachToDlgItem(res::IDC_EDIT_PRESETS_HOLDER_LABEL, GetHwnd(), dialogNumber);
        linesLabel.AttachToDlgItem(res::IDC_EDIT_PRESETS_LINES_LABEL, GetHwnd(), dialogNumber);
        for (CQZ_Control* control : std::initializer_list<CQZ_Control*>{
                 &holderLabel, &holderList, &linesLabel, &lineList})
            control->Show(true);
        // Holders are added and deleted in the cut settings, not here.
        addHolderButton.Enable(false);
        deleteHolderButton.Show(false);
    }
    // The edit box and the list are two forms of one setting, so only one is created. If a cutter
    // has both bits, the edit box wins; the overcut rows below follow the same rule.
    if (features & FEATURE_BLADE_OFFSET_EDIT) {
        CreateBladeOffsetEdit();
    } else if (features & FEATURE_BLADE_OFFSET_LIST) {
        CreateBladeOffsetList();
    }
    if (features & FEATURE_OVERCUT_EDIT) {
        CreateOvercutEdit();
    } else if (features & FEATURE_OVERCUT_LIST) {
        CreateOvercutList();
    }
}

CQZ_MivoCutMaterialPreset* CQZ_MivoEditMaterialPresetDialog::FindCutterPreset(
    const CQZ_MivoCutMaterialPreset& query) const {
    // The query may name a preset this cutter does not have. Both callers then fall back to the
    // cutter's default preset, so null is an ordinary answer here.
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    return presets != nullptr ? presets->FindPresetIndex(query, kSameNameAndKind, nullptr)
                              : nullptr;
}

void CQZ_MivoEditMaterialPresetDialog::TakeToolData(bool pen, std::int32_t holder,
                                                    const CQZ_MivoCutMaterialPreset* preset) {
    CQZ_MivoCutterSettings* settings = Settings();
    if (settings == nullptr) return;
    // With two holders, 0 and 1 are kept while 2 or -1 becomes 0.
    if (holder < 0 || holder >= settings->toolHolderCount) holder = 0;
    const CQZ_MivoCutterSettingsToolData* source =
        pen ? settings->GetDrawToolData(holder) : settings->GetCutToolData(holder);
    // Leaving here keeps overrideTool0 null, which Fill takes as nothing to edit.
    if (source == nullptr) return;
    overrideTool0 = CQZ_MivoCutterSettingsToolData::Clone(*source);
    // The preset is set on the clone only. With a null preset the clone keeps the one it was
    // copied with.
    if (preset != nullptr) overrideTool0->SetMaterialPreset(preset);
}

void CQZ_MivoEditMaterialPresetDialog::FillForSelection() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (presets == nullptr) return;
    int type = CUT_DRAW_TYPE_CUT;
    // Only a selection that is drawn throughout counts as draw; a mixed one is edited as cut.
    const bool draw = target.selection->GetCommonCutDrawType(type) == QUERY_UNIFORM &&
                      type == CUT_DRAW_TYPE_DRAW;
    int holder = 0;
    // Objects on different holders have no common index, so the first holder stands for them,
    // whatever the query left in the variable.
    if (target.selection->GetCommonToolIndex(holder) != QUERY_UNIFORM) holder = 0;
    CQZ_MivoCutMaterialPreset common;
    CQZ_MivoCutMaterialPreset* preset = nullptr;
    if (target.selection->GetCommonCutMaterialPreset(common) == QUERY_UNIFORM)
        preset = FindCutterPreset(common);
    const std::int32_t wantedType = draw ? PRESET_TYPE_DRAW : PRESET_TYPE_CUT;
    // The preset must be of the same kind as the tool data. A drawn selection whose common preset
    // is a cut preset gets the default draw preset instead, as does one with mixed or unknown
    // presets.
    if (preset == nullptr || preset->type != wantedType)
        preset = draw ? presets->GetDefaultDrawPreset(nullptr) : presets->GetDefaultCutPreset(nullptr);
    TakeToolData(draw, holder, preset);
}

void CQZ_MivoEditMaterialPresetDialog::FillForGroup() {
    CQZ_MivoCutMaterialPresetManager* presets = MaterialPresets();
    if (presets == nullptr) return;
    CUT_MATERIAL_GROUP& group = *target.group;
    // The group itself serves as the query, matched by its kind and name.
    CQZ_MivoCutMaterialPreset* preset = FindCutterPreset(group);
    if (preset == nullptr) {
        preset = group.type == PRESET_TYPE_DRAW ? presets->GetDefaultDrawPreset(nullptr)
                                                : presets->GetDefaultCutPreset(nullptr);
    }
    // The tool follows the preset actually found rather than the group's type, so the two cannot
    // disagree. With no preset at all the blade's tool data is taken.
    const bool pen = preset != nullptr && preset->type == PRESET_TYPE_DRAW;
    TakeToolData(pen, group.toolNumber, preset);
}

void CQZ_MivoEditMaterialPresetDialog::Fill() {
    // The selection goes first if both pointers are set, and WriteToTarget tests them in the same
    // order; the two must stay alike or the preset would be read from one target and written to
    // the other.
    if (target.selection != nullptr) {
        FillForSelection();
    } else if (target.group != nullptr) {
        FillForGroup();
    }
    if (overrideTool0 == nullptr) {
        // Nothing to edit: the cutter's own tool settings are never shown
        // here, where OK would not keep them.
        EnableMaterialControls(false);
        return;
    }
    UpdateControls();
}

void CQZ_MivoEditMaterialPresetDialog::WriteToTarget() {
    const CQZ_MivoCutMaterialPreset* preset =
        overrideTool0 != nullptr ? overrideTool0->GetMaterialPreset() : nullptr;
    // Without a tool copy there is no preset, so OK closes the dialog and leaves the target
    // unchanged.
    if (preset == nullptr) return;
    if (target.selection != nullptr) {
        target.selection->SetCutMaterialPreset(preset);
    } else if (target.group != nullptr) {
        ApplyMaterialPresetToGroup(target.group, preset);
    }
}

void CQZ_MivoEditMaterialPresetDialog::OnOK() {
    // A refused value keeps the dialog open with nothing written.
    if (!ApplyControls()) return;
    // Only what the user changed is written: opening and closing the
    // dialog leaves objects without a preset as they were.
    if (modified) WriteToTarget();
    EndModal(IDOK);
}

bool CQZ_MivoEditMaterialPresetDialog::OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) {
    // The material controls see each command first, with the notification code from the high word
    // of wParam. OK and Cancel are handled here only if they did not take it.
    if (CQZ_MivoCutSettingsMaterialControls4::OnCommand(id, HIWORD(message.wParam))) return true;
    switch (id) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoEditMaterialPresetDialog::OnNotify(WPARAM id, NMHDR* header) {
    return CQZ_MivoCutSettingsMaterialControls4::OnNotify(static_cast<std::uint32_t>(id), header);
}

bool CQZ_MivoEditMaterialPresetDialog::OnHScroll(WPARAM, HWND control) {
    return (features & FEATURE_MATERIAL_CONTROLS) != 0 && OnScroll(control);
}

bool CQZ_MivoEditMaterialPresetDialog::OnValueStep(std::uint32_t id, double value) {
    // The cast drops any fraction toward zero, so a step of 1.5 is passed on as 1.
    OnStep(id, static_cast<int>(value));
    return true;
}

bool CQZ_MivoEditMaterialPresetDialog::OnControlNotify(WPARAM, LPARAM control) {
    return OnEditChanged(reinterpret_cast<HWND>(control));
}
