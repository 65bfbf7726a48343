/*
 * Shows the job list's material groups and lets each be given another preset, while grouping and
 * order go to the run's cut choices. Choosing a row reaches OnGroupChosen, which selects that
 * group's preset in the box. Choosing a preset applies it to the list's current group, attaches
 * the group to the job list again and redraws the rows. OnInitDialog must come before
 * UpdateControls, because it decides whether the single job entry exists.
 */
#include "cutui/settings/cut_layers_pane.h"

#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/jobs/material_groups.h"
#include "cutter/models/cutter.h"
#include "cutui/preview/cut_preview.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/settings/cut_colors_pane.h"
#include "cutui/settings/cut_dialog_choices.h"
#include "cutui/settings/cut_settings_dialog.h"
#include "cutui/settings/cut_settings_services.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {
// The position of each text is the value kept in layerOrder, so the two must stay in this order.
const char16_t* const kOrderTexts[] = {u"Order by location", u"Order by preset"};
constexpr std::uint32_t kEditPresetIcon = 661;
}  // namespace

CQZ_MivoCutSettings2Pane_Layers::CQZ_MivoCutSettings2Pane_Layers(
    CQZ_MivoCutSettings2Dialog* forDialog)
    : layerList(forDialog), dialog(forDialog) {}

// The box index is later handed to the cutter as a preset index, so the names must go in unsorted
// and unfiltered, in the order the settings give them. Without settings the box stays empty.
void CQZ_MivoCutSettings2Pane_Layers::FillPresets() {
    presetBox.ResetContent();
    CQZ_MivoCutterSettings* settings = dialog->Settings();
    if (settings == nullptr) return;
    std::vector<CQZ_String> names;
    settings->FillMaterialPresetList(names);
    // AddString takes a zero-terminated text, and the copy into a u16string supplies the
    // terminator a view does not promise.
    for (CQZ_String& name : names) presetBox.AddString(std::u16string(name.view()).c_str());
}

bool CQZ_MivoCutSettings2Pane_Layers::OnInitDialog() {
    presetLabel.AttachToDlgItem(res::IDC_CUT_LAYERS_PRESET_LABEL, window, dialogNumber);
    presetBox.AttachToDlgItem(res::IDC_CUT_LAYERS_PRESET, window, dialogNumber);
    editButton.AttachToDlgItem(res::IDC_CUT_LAYERS_EDIT_PRESET, window, dialogNumber);
    editButton.SetIconById(kEditPresetIcon);
    usePresetsBox.AttachToDlgItem(res::IDC_CUT_LAYERS_USE_PRESETS, window, dialogNumber);
    groupingBox.AttachToDlgItem(res::IDC_CUT_LAYERS_GROUPING, window, dialogNumber);
    orderBox.AttachToDlgItem(res::IDC_CUT_LAYERS_ORDER, window, dialogNumber);
    layerList.SetHost(&listScroll);
    layerList.AttachToDlgItem(res::IDC_CUT_LAYERS_LIST, window, dialogNumber);
    scrollBar.AttachToDlgItem(res::IDC_CUT_LAYERS_VSCROLL, window, dialogNumber);
    listScroll.verticalBar = &scrollBar;
    listScroll.SetContent(&layerList);
    scrollBar.SetMaximum(0);
    if (CQZ_MivoCutterSettings* settings = dialog->Settings()) {
        FillPresets();
        // This has to be read before the grouping box is filled below, where it decides whether
        // the second entry is added.
        singleJobOffered = settings->singleCutJob;
    } else {
        presetBox.ResetContent();
    }
    // Preset and edit button start disabled, as no group is chosen yet.
    presetBox.Enable(false);
    editButton.Enable(false);
    groupingBox.ResetContent();
    groupingBox.AddStringById(res::IDS_CUT_LAYERS_SEPARATE_JOBS);
    if (singleJobOffered) groupingBox.AddStringById(res::IDS_CUT_LAYERS_SINGLE_JOB);
    orderBox.ResetContent();
    for (const char16_t* text : kOrderTexts) orderBox.AddString(text);
    return true;
}

// Covers the controls that depend on the use presets box. The preset box and edit button are left
// out, because they also depend on whether a group is chosen.
void CQZ_MivoCutSettings2Pane_Layers::EnableWithPresets(bool on) {
    groupingBox.Enable(on);
    orderBox.Enable(on);
    layerList.Enable(on);
    scrollBar.Enable(on);
}

void CQZ_MivoCutSettings2Pane_Layers::UpdateControls() {
    CUT_DIALOG_CHOICES& choices = CutDialogChoices();
    if (CQZ_MivoCutJobList* jobs = dialog->GetJobList()) layerList.SetGroups(&jobs->materialGroups);
    CheckDlgButton(window, res::IDC_CUT_LAYERS_USE_PRESETS,
                   choices.useLayerPresets != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Without the single job entry the box has only entry 0, so the stored choice is forced to
    // separate jobs before it is turned into an index.
    if (!singleJobOffered) choices.layerGrouping = 1;
    // Index and stored value run opposite ways: 0 (single job) is entry 1, and 1 (separate jobs)
    // is entry 0. The order box is shown only for a single job, and here only with presets in use.
    if (choices.layerGrouping == 0) {
        groupingBox.SetCurSel(1);
        orderBox.Show(choices.useLayerPresets != 0);
    } else if (choices.layerGrouping == 1) {
        groupingBox.SetCurSel(0);
        orderBox.Show(false);
    }
    orderBox.SetCurSel(choices.layerOrder == 1 ? 1 : 0);
    EnableWithPresets(choices.useLayerPresets != 0);
    presetBox.SetCurSel(0);
    presetBox.Enable(false);
    editButton.Enable(false);
}

// Never refuses. With nothing selected in the grouping box the stored grouping stands, and it
// alone decides how the order is treated.
bool CQZ_MivoCutSettings2Pane_Layers::ApplyControls() {
    CUT_DIALOG_CHOICES& choices = CutDialogChoices();
    const int grouping = groupingBox.GetCurSel();
    const auto readOrder = [&] {
        const int order = orderBox.GetCurSel();
        if (order == 0) choices.layerOrder = 0;
        if (order == 1) choices.layerOrder = 1;
    };
    if (grouping == 0) {
        choices.layerGrouping = 1;
        // Separate jobs reset the order to 0, by location, so a choice left in the hidden order
        // box has no effect.
        choices.layerOrder = 0;
    } else if (grouping == 1) {
        choices.layerGrouping = 0;
        readOrder();
    } else if (choices.layerGrouping == 1) {
        choices.layerOrder = 0;
    } else {
        readOrder();
    }
    choices.useLayerPresets =
        IsDlgButtonChecked(window, res::IDC_CUT_LAYERS_USE_PRESETS) == BST_CHECKED ? 1 : 0;
    return true;
}

// A null group means nothing is chosen: the box returns to its first entry and both controls are
// disabled.
void CQZ_MivoCutSettings2Pane_Layers::OnGroupChosen(CUT_MATERIAL_GROUP* group) {
    chosenGroup = group;
    if (group == nullptr) {
        presetBox.SetCurSel(0);
        presetBox.Enable(false);
        editButton.Enable(false);
        return;
    }
    CQZ_MivoCutter* cutter = dialog->Cutter();
    const int index = cutter != nullptr ? cutter->FindMaterialPresetIndex(group) : 0;
    // A negative index, for a group whose preset is not found, shows the first entry. Only the
    // display changes; the group keeps its settings.
    presetBox.SetCurSel(index < 0 ? 0 : index);
    presetBox.Enable(true);
    editButton.Enable(true);
}

void CQZ_MivoCutSettings2Pane_Layers::OnPresetChosen() {
    CQZ_MivoCutter* cutter = dialog->Cutter();
    CQZ_MivoCutJobList* jobs = dialog->GetJobList();
    const int index = presetBox.GetCurSel();
    // The preset box can be enabled from OnCommand with no group chosen, so the current group is
    // tested here too.
    if (cutter == nullptr || jobs == nullptr || index < 0 || layerList.currentGroup == nullptr)
        return;
    CQZ_MivoCutMaterialPreset* preset = cutter->GetMaterialPresetAt(index);
    if (preset == nullptr) return;
    ApplyMaterialPresetToGroup(layerList.currentGroup, preset);
    // The preset is applied first, then the group is attached with its new settings. AttachGroup
    // may answer another group than the one passed in, so both pointers take its answer before the
    // rows are rebuilt.
    CUT_MATERIAL_GROUP* moved = jobs->materialGroups.AttachGroup(layerList.currentGroup);
    layerList.currentGroup = moved;
    chosenGroup = moved;
    layerList.RebuildRows();
    layerList.ComposeRows();
    dialog->OnCutSettingsChanged(1);
}

// The editor works on the preview's primary cutter, while the preset index afterwards is looked up
// in the dialog's own cutter.
void CQZ_MivoCutSettings2Pane_Layers::OnEditPreset() {
    PROJECT_DOCUMENT* document = dialog->GetDocument();
    CQZ_MivoCutter* cutter = CutPreviewPrimaryCutter();
    if (document == nullptr || cutter == nullptr) return;
    const CUT_PRESET_EDIT_RESULT result =
        GetCutSettingsServices().EditMaterialPreset(document, *cutter, layerList.currentGroup);
    if (!result.ran) return;
    if (result.presetsChanged) {
        // Refilling empties the box and loses its selection, so the current group's preset is
        // looked up again. The index may have moved if presets were added or removed.
        FillPresets();
        CQZ_MivoCutter* own = dialog->Cutter();
        const int index = (own != nullptr && layerList.currentGroup != nullptr)
                              ? own->FindMaterialPresetIndex(layerList.currentGroup)
                              : 0;
        presetBox.SetCurSel(index < 0 ? 0 : index);
    }
    // Only end code 1 with a current group leads to attaching and redrawing. The preset list above
    // is refreshed whatever the end code.
    if (result.endCode == 1 && layerList.currentGroup != nullptr) {
        if (CQZ_MivoCutJobList* jobs = dialog->GetJobList())
            layerList.currentGroup = jobs->materialGroups.AttachGroup(layerList.currentGroup);
        layerList.RebuildRows();
        layerList.ComposeRows();
    }
    // The general pane is optional, and is refreshed whenever the editor ran, even if nothing was
    // changed.
    if (dialog->generalPane) dialog->generalPane->UpdateControls();
}

bool CQZ_MivoCutSettings2Pane_Layers::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    CUT_DIALOG_CHOICES& choices = CutDialogChoices();
    // The drop lists send other notifications under the same command id. Those are answered as
    // handled but change nothing.
    const bool changed = HIWORD(message.wParam) == CBN_SELCHANGE;
    switch (commandId) {
    case res::IDC_CUT_LAYERS_USE_PRESETS: {
        const bool on = IsDlgButtonChecked(window, res::IDC_CUT_LAYERS_USE_PRESETS) == BST_CHECKED;
        choices.useLayerPresets = on ? 1 : 0;
        EnableWithPresets(on);
        presetLabel.Enable(on);
        presetBox.Enable(on);
        editButton.Enable(on);
        return true;
    }
    case res::IDC_CUT_LAYERS_GROUPING:
        if (changed) {
            const int chosen = groupingBox.GetCurSel();
            if (chosen == 0) {
                choices.layerGrouping = 1;
                orderBox.Show(false);
            } else if (chosen == 1) {
                choices.layerGrouping = 0;
                orderBox.Show(true);
            }
        }
        return true;
    case res::IDC_CUT_LAYERS_ORDER:
        if (changed) {
            const int chosen = orderBox.GetCurSel();
            // No selection gives a negative index, which must not reach the stored order.
            if (chosen == 0 || chosen == 1) choices.layerOrder = chosen;
        }
        return true;
    case res::IDC_CUT_LAYERS_PRESET:
        if (changed) OnPresetChosen();
        return true;
    case res::IDC_CUT_LAYERS_EDIT_PRESET: OnEditPreset(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettings2Pane_Layers::OnVScroll(WPARAM wParam, HWND control) {
    if (!scrollBar.HandleScroll(LOWORD(wParam), control)) return false;
    // The bar has already moved, so the view only takes over its new position.
    listScroll.SetScrollPosition(0, scrollBar.GetPosition());
    return true;
}

bool CQZ_MivoCutSettings2Pane_Layers::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // The result is dropped on purpose of the return below: the message continues to its target
    // whether or not the list scrolled.
    StepPaneScrollForWheel(message, window, layerList.window, scrollBar, listScroll);
    return false;
}
