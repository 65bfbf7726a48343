// The Gradient dialog and its two panes.
#include "dialogs/gradient/gradient_dialog.h"

#include <algorithm>
#include <string>

#include "appcontrols/swatch/swatch_buttons.h"
#include "dialogs/gradient/gradient_preset_names.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/files/app_folders.h"
#include "model/document/page_data.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/render/gradient_presets.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kSettingsPaneNumber = 4400;
constexpr std::uint32_t kPresetsPaneNumber = 4401;
constexpr std::uint32_t kGradientDialogNumber = 2944;
constexpr std::uint32_t kRenameDialogNumber = 2162;
constexpr std::int32_t kNewPresetMode = 1;

// ValidateGradientPresetName and AddPreset both take the folder from here, so a name is checked
// against the folder its file is then written to.
const CQZ_FilePath& GradientsFolder() {
    return GetAppFolders().folders[APP_FOLDER_GRADIENTS];
}

}  // namespace

// --- Settings pane ---------------------------------------------------------------

CQZ_MivoGradientSettingsPane::CQZ_MivoGradientSettingsPane(CQZ_MivoGradientDialog* owner)
    : dialog(owner),
      strip(&owner->gradient, &slider, &colorButton, &positionBox, &owner->previewStrip),
      slider(&strip),
      colorButton(this) {}

bool CQZ_MivoGradientSettingsPane::CreateControls() {
    // Each attach is attempted even after an earlier one failed, because &= does not
    // short-circuit; a failure only turns the result false.
    bool ok = typeList.AttachToDlgItem(res::IDC_GRADIENT_TYPE, window, dialogNumber);
    ok &= positionBox.AttachToDlgItem(res::IDC_GRADIENT_POSITION, window, dialogNumber);
    ok &= colorButton.AttachToDlgItem(res::IDC_GRADIENT_STOP_COLOR, window, dialogNumber);
    ok &= strip.AttachToDlgItem(res::IDC_GRADIENT_STRIP, window, dialogNumber);
    ok &= slider.AttachToDlgItem(res::IDC_GRADIENT_SLIDER, window, dialogNumber);
    return ok;
}

bool CQZ_MivoGradientSettingsPane::InitControls() {
    typeList.ResetContent();
    // The order of the two strings fixes the index: 0 is linear, 1 is radial. UpdateControls and
    // OnCommand rely on it, so the three must change together.
    typeList.AddStringById(res::IDS_GRADIENT_LINEAR);
    typeList.AddStringById(res::IDS_GRADIENT_RADIAL);
    positionBox.ClearText();
    // This strip is flagged to draw linear whatever gradient.type says; choosing another type in
    // OnCommand leaves the flag alone.
    strip.drawAsLinear = true;
    return true;
}

void CQZ_MivoGradientSettingsPane::UpdateControls() {
    strip.Refresh();
    typeList.SetCurSel(dialog->gradient.type == GRADIENT_RADIAL ? 1 : 0);
}

bool CQZ_MivoGradientSettingsPane::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

bool CQZ_MivoGradientSettingsPane::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // The high word of wParam carries the control's notification code. A drop list sends several,
    // and only a changed selection may rewrite the type; the others return false.
    const std::uint32_t code = HIWORD(message.wParam);
    switch (id) {
    case res::IDC_GRADIENT_TYPE:
        if (code != CBN_SELCHANGE) return false;
        // Any index other than 1, a missing selection included, becomes linear.
        dialog->gradient.type = typeList.GetCurSel() == 1 ? GRADIENT_RADIAL : GRADIENT_LINEAR;
        break;
    case res::IDC_GRADIENT_STOP_COLOR:
        // The colour goes straight into the working gradient's selected stop. With no stop
        // selected the choice changes nothing.
        if (strip.selected != nullptr) strip.selected->color = colorButton.color;
        break;
    case res::IDC_GRADIENT_REVERSE: dialog->gradient.ReverseStops(); break;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
    strip.Refresh();
    return true;
}

// --- Presets pane ------------------------------------------------------------------

CQZ_MivoGradientPresetsPane::CQZ_MivoGradientPresetsPane(CQZ_MivoGradientDialog* owner)
    : dialog(owner),
      presetList([owner](CQZ_MivoGradient* preset) { owner->OnPresetPicked(preset); }) {
    scrollView.verticalBar = &scrollBar;
    scrollView.lineHeight = kGradientPresetRowHeight;
    presetList.SetHost(&scrollView);
}

CQZ_MivoGradientPresetsPane::~CQZ_MivoGradientPresetsPane() {
    // The event's handler points at this pane, so it is taken out before the pane is gone.
    scrollBar.positionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoGradientPresetsPane::CreateControls() {
    bool ok = scrollBar.AttachToDlgItem(res::IDC_GRADIENT_PRESET_SCROLL, window, dialogNumber);
    scrollBar.SetMaximum(0);
    scrollBar.lineStep = 1;
    scrollBar.pageValue = 5;
    // Removing first keeps a single registration if CreateControls runs again; otherwise one
    // scroll would call OnScrolled twice.
    scrollBar.positionEvent.RemoveHandlersOf(this);
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoGradientPresetsPane::OnScrolled);
    ok &= presetList.AttachToDlgItem(res::IDC_GRADIENT_PRESET_LIST, window, dialogNumber);
    ok &= removeButton.AttachToDlgItem(res::IDC_GRADIENT_PRESET_REMOVE, window, dialogNumber);
    return ok;
}

bool CQZ_MivoGradientPresetsPane::InitControls() {
    // Nothing is picked yet. OnPresetPicked enables the button for user presets only.
    removeButton.Enable(false);
    return true;
}

bool CQZ_MivoGradientPresetsPane::OnInitDialog() {
    CreateControls();
    InitControls();
    // Whole rows only: a row cut off at the bottom does not count as seen.
    scrollView.UpdateScrollBars(0, 0);
    return true;
}

void CQZ_MivoGradientPresetsPane::OnScrolled(long) {
    // The position argument is not needed, as the view was given a pointer to the bar in the
    // constructor.
    scrollView.OnScrolled();
}

bool CQZ_MivoGradientPresetsPane::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case res::IDC_GRADIENT_PRESET_REMOVE: RemovePreset(); return true;
    // Picks arrive through the callback handed to presetList in the constructor, so the list's
    // command is only marked as handled.
    case res::IDC_GRADIENT_PRESET_LIST: return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoGradientPresetsPane::RemovePreset() {
    CQZ_MivoGradient* picked = presetList.Picked();
    GRADIENT_PRESETS* store = CQZ_MivoControlGradientPresets::Store();
    // The button's enabled state is not relied on: no pick, no store, a built-in preset or one
    // without a file path ends here too.
    if (picked == nullptr || store == nullptr || picked->builtIn || picked->file.IsEmpty()) return;
    // The preset goes only with its file: a file that stays would bring it back.
    if (!picked->file.Exists() || !picked->file.DeleteFile() || picked->file.Exists()) return;
    // Cleared while the preset still exists, since the erase below frees it and would leave
    // store->selected pointing at freed memory.
    if (store->selected == picked) store->selected = nullptr;
    auto& presets = store->gradients;
    // The store owns its presets through smart pointers, so the raw pointer is matched by address
    // and the object dies in the erase. `picked` must not be dereferenced after this.
    presets.erase(std::remove_if(presets.begin(), presets.end(),
                                 [picked](const auto& preset) { return preset.get() == picked; }),
                  presets.end());
    // The picked id belonged to the freed preset, so it is reset and the button stays disabled
    // until another user preset is picked.
    presetList.pickedId = -1;
    removeButton.Enable(false);
    presetList.Redraw();
}

// --- The dialog ------------------------------------------------------------------------

CQZ_MivoGradientDialog::CQZ_MivoGradientDialog(CQZ_MivoWorkspaceUI* owner,
                                               const CQZ_MivoGradient* start,
                                               CQZ_MivoControlFillButton4* button)
    : settingsPane(this),
      presetsPane(this),
      previewStrip(&gradient, nullptr, nullptr, nullptr, nullptr),
      fillButton(button),
      workspace(owner) {
    // The dialog edits its own copy, so `start` stays untouched while the user works and Cancel
    // has nothing to restore.
    if (start != nullptr) gradient.CopyFrom(*start);
    nameRequest.Init();
}

CQZ_MivoGradientDialog::~CQZ_MivoGradientDialog() = default;

bool CQZ_MivoGradientDialog::CreateControls() {
    bool ok = tabs.AttachToDlgItem(res::IDC_GRADIENT_TABS, window, dialogNumber);
    ok &= previewStrip.AttachToDlgItem(res::IDC_GRADIENT_PREVIEW, window, dialogNumber);
    return ok;
}

void CQZ_MivoGradientDialog::UpdateControls() {
    // The pane may have no window, because OnInitDialog carries on when the pane could not be
    // created.
    if (settingsPane.GetHwnd() != nullptr) settingsPane.UpdateControls();
}

bool CQZ_MivoGradientDialog::ApplyControls() {
    return settingsPane.ApplyControls() && presetsPane.ApplyControls();
}

bool CQZ_MivoGradientDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    // Only panes that were created become pages. The order of adding gives the tab index: with
    // both present, 0 is Settings and 1 is Presets, so ShowPage(0) opens on Settings.
    if (settingsPane.CreateDialogFromTemplateId(res::IDD_GRADIENT_SETTINGS, window,
                                                kSettingsPaneNumber))
        tabs.AddPageWindowById(settingsPane.GetHwnd(), res::IDS_GRADIENT_SETTINGS_TAB);
    if (presetsPane.CreateDialogFromTemplateId(res::IDD_GRADIENT_PRESETS, window,
                                               kPresetsPaneNumber))
        tabs.AddPageWindowById(presetsPane.GetHwnd(), res::IDS_MAT_SIZE_PRESETS_COLUMN);
    tabs.ShowPage(0);
    UpdateControls();
    return true;
}

bool CQZ_MivoGradientDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_GRADIENT_TABS || header == nullptr || header->code != TCN_SELCHANGE)
        return false;
    // The tab control has already moved its selection when it sends TCN_SELCHANGE, so this reads
    // the new page's index.
    tabs.ShowPage(static_cast<int>(SendMessageW(tabs.window, TCM_GETCURSEL, 0, 0)));
    return true;
}

bool CQZ_MivoGradientDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // Cancel skips this and the working gradient is dropped, but presets added or removed
        // meanwhile stay that way, as their files change at once.
        ApplyToSelection();
        EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_GRADIENT_ADD_PRESET: AddPreset(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoGradientDialog::OnPresetPicked(CQZ_MivoGradient* preset) {
    if (preset == nullptr) return;
    // The stops are replaced: the old selection would point at freed ones.
    settingsPane.strip.SelectStop(nullptr);
    gradient.CopyFrom(*preset);
    previewStrip.Redraw();
    // The copy may have changed the type as well as the stops, so the drop list has to be set
    // again along with the strip.
    settingsPane.UpdateControls();
    presetsPane.removeButton.Enable(!preset->builtIn);
}

bool ValidateGradientPresetName(const CQZ_String& text, std::int32_t, HWND owner, void*) {
    // The mode and user data are ignored. Only GRADIENT_NAME_OK accepts the name; the other two
    // results show a message over `owner` and refuse it.
    switch (CheckGradientPresetName(FindGradientPresets(), GradientsFolder(), text.view())) {
    case GRADIENT_NAME_OK: return true;
    case GRADIENT_NAME_INVALID:
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_GRADIENT_NAME_INVALID);
        return false;
    case GRADIENT_NAME_TAKEN:
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_GRADIENT_NAME_TAKEN);
        return false;
    }
    return false;
}

void CQZ_MivoGradientDialog::AddPreset() {
    // The request is a member reused by every Add Preset, so it is reset before the fields are
    // filled in.
    nameRequest.Init();
    nameRequest.captionId = res::IDS_GRADIENT_PRESET_CAPTION;
    nameRequest.promptId = res::IDS_GRADIENT_PRESET_PROMPT;
    nameRequest.validator = ValidateGradientPresetName;
    nameRequest.userData = this;
    nameRequest.mode = kNewPresetMode;
    CQZ_MivoRenameDialog prompt(&nameRequest);
    if (prompt.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME), window, kRenameDialogNumber, nullptr) !=
        IDOK)
        return;
    GRADIENT_PRESETS* store = FindGradientPresets();
    if (store == nullptr) return;
    auto preset = std::make_unique<CQZ_MivoGradient>();
    // The id the new object got when it was made is put back after CopyFrom, so the preset cannot
    // end up sharing the working gradient's id.
    const std::int32_t serial = preset->id;
    preset->CopyFrom(gradient);
    preset->id = serial;
    // The working gradient may have come from a built-in preset. If that mark were carried over,
    // RemovePreset would refuse to delete the user's own preset.
    preset->builtIn = false;
    preset->name = nameRequest.text;
    const CQZ_FilePath path = GradientPresetPath(GradientsFolder(), nameRequest.text.view());
    // A preset that is not on disk would vanish with the program: it is
    // only kept once its file is written.
    if (!preset->SaveToFile(&path)) {
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_GRADIENT_PRESET_NOT_SAVED);
        return;
    }
    store->gradients.push_back(std::move(preset));
    presetsPane.presetList.Redraw();
}

void CQZ_MivoGradientDialog::ApplyToSelection() {
    SetChangeCounter(0);
    // Without a workspace there is neither a selection nor an undo action, and just the button and
    // the last used gradient are updated.
    SELECTION_SET* selection =
        workspace != nullptr ? GetPageSelection(workspace->CurrentEditPage()) : nullptr;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (workspace != nullptr) {
        CQZ_String undoName;
        if (!undoName.LoadResource(res::IDS_UNDO_GRADIENT)) undoName = CQZ_String(u"");
        action = workspace->CreateUndoAction(undoName, 0);
    }
    if (selection != nullptr && action != nullptr) {
        // Recorded before SetGradient overwrites the objects' appearance; recorded later, the old
        // look would already be lost to undo.
        selection->RecordSimpleAppearanceItems(*action, 1);
        action->BeginEdit(0);
    }
    if (selection != nullptr) selection->SetGradient(&gradient);
    if (fillButton != nullptr) {
        fillButton->gradient->CopyFrom(gradient);
        // The swatch was drawn from the former gradient, so it is released and rendered again
        // after the copy. The repaint needs a window and is skipped without one.
        fillButton->ReleaseSwatch();
        fillButton->RenderGradientSwatch();
        if (fillButton->window != nullptr) InvalidateRect(fillButton->window, nullptr, 1);
    }
    LastUsedGradient().CopyFrom(gradient);
    // A non-null action implies a workspace, as it is only created with one, so the calls below
    // need no check. An action without items is destroyed on return and adds no empty undo step.
    if (action != nullptr && !action->items.empty()) {
        action->CommitItems();
        action->EndEdit(0);
        // Ownership leaves here and `action` becomes null, so the commit and the end of the edit
        // must come first.
        workspace->AddUndoAction(std::move(action));
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->UpdatePropertySections();
    }
}

void RunGradientDialog(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoControlFillButton4* fillButton) {
    PAGE_DATA* page = workspace.CurrentEditPage();
    if (page == nullptr) return;
    CQZ_MivoGradient* common = nullptr;
    if (SELECTION_SET* selection = GetPageSelection(page)) {
        // Anything but one gradient shared by the objects starts afresh.
        if (selection->GetCommonGradient(common) != QUERY_UNIFORM) common = nullptr;
    }
    // The constructor copies `common`; null leaves the gradient at its default. DoModal returns
    // only after the dialog has ended, so the dialog can live on the stack although its panes and
    // strips point into it.
    CQZ_MivoGradientDialog dialog(&workspace, common, fillButton);
    dialog.DoModal(MAKEINTRESOURCEW(res::IDD_GRADIENT), workspace.GetHwnd(), kGradientDialogNumber,
                   nullptr);
}
