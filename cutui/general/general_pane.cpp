/*
 * Runs the general controls as a tab page: dialog messages go down into the control group, and the
 * group's callbacks come back here to be stored in the cutter or its settings and reported to the
 * host dialog. Calls that can change which rows are visible end by packing the rows again. The
 * host may be null, so its uses are guarded and the two queries then answer null.
 */
#include "cutui/general/general_pane.h"

#include "cutter/models/cutter.h"
#include "cutui/general/cut_settings_host.h"
#include "cutui/general/general_control_ids.h"
#include "cutui/general/general_features.h"
#include "cutui/material/material_features.h"
#include "device/devices/mivo_device.h"
#include "platform/winsys/dialog.h"

using namespace platform;

namespace {

// The model kind whose test cut runs from the Cut Settings dialog's caller.
constexpr std::int32_t kTestCutByHostKind = 32;

}  // namespace

CQZ_MivoCutSettings2Pane_General4::CQZ_MivoCutSettings2Pane_General4(
    CQZ_MivoCutSettingsHost* host_, PROJECT_DOCUMENT* document, CQZ_MivoDevice* device)
    : CQZ_MivoCutSettingsGeneralControls4(this, document, device), host(host_) {}

bool CQZ_MivoCutSettings2Pane_General4::CreateControls() {
    return CreateGeneralControls();
}

// The false tells the host that the mirror state is being shown; the check box handlers pass true
// for a change by the user.
void CQZ_MivoCutSettings2Pane_General4::UpdateControls() {
    CQZ_MivoCutSettingsGeneralControls4::UpdateControls();
    if (host) host->OnMirrorChanged(false);
    OnToolValuesShown(this);
    rowPacker.Pack(window);
}

bool CQZ_MivoCutSettings2Pane_General4::ApplyControls() {
    return CQZ_MivoCutSettingsGeneralControls4::ApplyControls();
}

bool CQZ_MivoCutSettings2Pane_General4::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

// The high word of wParam is the notification code, which the group needs beside the control id.
bool CQZ_MivoCutSettings2Pane_General4::OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) {
    const bool handled = CQZ_MivoCutSettingsGeneralControls4::OnCommand(id, HIWORD(message.wParam));
    // A command may show or hide rows (connection kind, model, tool).
    if (handled) rowPacker.Pack(window);
    return handled;
}

// Sliders belong to the material controls, so without that feature the message is left unhandled.
bool CQZ_MivoCutSettings2Pane_General4::OnHScroll(WPARAM, HWND control) {
    if (!(features & FEATURE_MATERIAL_CONTROLS)) return false;
    return OnScroll(control);
}

bool CQZ_MivoCutSettings2Pane_General4::OnNotify(WPARAM id, NMHDR* header) {
    if (!(features & FEATURE_MATERIAL_CONTROLS)) return false;
    return CQZ_MivoCutSettingsMaterialControls4::OnNotify(static_cast<std::uint32_t>(id), header);
}

bool CQZ_MivoCutSettings2Pane_General4::OnValueStep(std::uint32_t id, double value) {
    return OnStep(id, static_cast<int>(value));
}

bool CQZ_MivoCutSettings2Pane_General4::OnControlNotify(WPARAM, LPARAM control) {
    return OnEditChanged(reinterpret_cast<HWND>(control));
}

void CQZ_MivoCutSettings2Pane_General4::OnToolValuesShown(CQZ_Dialog*) {
    if (host) host->OnCutSettingsChanged(1);
    rowPacker.Pack(window);
}

void CQZ_MivoCutSettings2Pane_General4::OnModelControlsChanged() {
    if (host) host->OnCutterModelChanged();
    rowPacker.Pack(window);
}

CQZ_MivoControlCutPreviewData* CQZ_MivoCutSettings2Pane_General4::GetCutModeTarget() {
    return host ? host->GetPreviewData() : nullptr;
}

std::int32_t* CQZ_MivoCutSettings2Pane_General4::GetCutOriginRecord() {
    return host ? host->GetCutOriginFlag() : nullptr;
}

// The values are applied before the host ends the dialog; the button's id becomes the result,
// which tells the caller why it ended.
void CQZ_MivoCutSettings2Pane_General4::OnCutterSettingsButton() {
    ApplyControls();
    if (host) host->EndWithResult(GENERAL_ITEM_SETTINGS);
}

// Kind 32 ends the dialog with the button's id as result and leaves the cut to the caller. For
// other kinds the device cuts at once and the dialog stays open.
void CQZ_MivoCutSettings2Pane_General4::OnTestCutButton() {
    ApplyControls();
    if (cutter && cutter->kind == kTestCutByHostKind) {
        if (host) host->EndWithResult(GENERAL_ITEM_TEST_CUT);
        return;
    }
    if (device) device->RunTestCut(document);
}

void CQZ_MivoCutSettings2Pane_General4::SelectModel(std::int32_t index) {
    if (cutter) cutter->SetCurrentModel(index);
}

void CQZ_MivoCutSettings2Pane_General4::ShowModelSelection() {
    if (!cutter) return;
    const std::int32_t index = cutter->GetCurrentModel();
    // A current model beyond the list falls back to the first entry: with 3 entries, index 5
    // selects 0, while the slider ranges still follow 5.
    modelList.SetCurSel(index < modelList.GetCount() ? index : 0);
    UpdateSliderRanges(index);
}

void CQZ_MivoCutSettings2Pane_General4::OnCutSelectionOnly() {
    const bool only = IsChecked(GENERAL_ITEM_CUT_SELECTION);
    if (CQZ_MivoCutterSettings* settings = Settings()) settings->cutSelectionOnly = only;
    if (host) host->OnCutSelectionOnlyChanged(only);
}

void CQZ_MivoCutSettings2Pane_General4::OnMirrorH() {
    if (CQZ_MivoCutterSettings* settings = Settings())
        settings->mirrorHorizontal = IsChecked(GENERAL_ITEM_MIRROR_H);
    if (host) host->OnMirrorChanged(true);
}

void CQZ_MivoCutSettings2Pane_General4::OnMirrorV() {
    if (CQZ_MivoCutterSettings* settings = Settings())
        settings->mirrorVertical = IsChecked(GENERAL_ITEM_MIRROR_V);
    if (host) host->OnMirrorChanged(true);
}
