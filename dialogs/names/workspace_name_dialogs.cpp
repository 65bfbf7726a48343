// Save Workspace and Rename Workspace.
#include "dialogs/names/workspace_name_dialogs.h"

#include <string>

#include "dialogs/names/rename_dialog.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/workspace_layout.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Applies the same 512-character limit as the general Rename dialog; both the empty test and the
// search for a name in use see the shortened text.
CQZ_String BoxText(CQZ_ControlEditBox& box) {
    CQZ_String typed;
    box.GetTextFull(typed);
    std::u16string text(typed.view());
    if (text.size() > kLongestRenameText) text.resize(kLongestRenameText);
    CQZ_String out;
    out.Assign(std::u16string_view(text));
    return out;
}

void ShowNameMissing(HWND owner) {
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONHAND, nullptr, nullptr),
                       res::IDS_ERROR, res::IDS_WORKSPACE_NAME_MISSING);
}

// Without a record the box is left alone; a record whose name has no buffer shows as empty text.
void ShowName(CQZ_ControlEditBox& box, const WORKSPACE_LAYOUT* layout) {
    if (layout == nullptr) return;
    box.SetText(layout->name.c_str() != nullptr ? layout->name.c_str() : u"", true);
}

}  // namespace

void CQZ_MivoSaveWorkspaceDialog::UpdateControls() { ShowName(nameBox, layout); }

bool CQZ_MivoSaveWorkspaceDialog::ApplyControls() {
    if (layout == nullptr) return false;
    layout->name = BoxText(nameBox);
    if (layout->name.view().empty()) {
        ShowNameMissing(window);
        return false;
    }
    // A match leads to a question, not a refusal. No is the default button, and answer starts at
    // 0, so only an explicit Yes goes on. Agreeing removes nothing here: the older record of that
    // name is still in the saved list when the dialog ends.
    if (FindWorkspaceByName(layout->name.c_str()) != nullptr) {
        int answer = 0;
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, nullptr,
                                          &answer),
                           res::IDS_ERROR, res::IDS_WORKSPACE_NAME_REPLACE);
        if (answer != IDYES) return false;
    }
    layout->modified = true;
    EndModal(IDOK);
    return true;
}

bool CQZ_MivoSaveWorkspaceDialog::OnInitDialog() {
    nameBox.AttachToDlgItem(res::IDC_SAVE_WORKSPACE_NAME, window, dialogNumber);
    UpdateControls();
    return true;
}

bool CQZ_MivoSaveWorkspaceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    // The result is not needed: ApplyControls has already ended the dialog on success, and on
    // refusal the dialog stays open.
    case IDOK: ApplyControls(); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoRenameWorkspaceDialog::UpdateControls() { ShowName(nameBox, layout); }

// Works on a local copy of the text and touches the record only after both checks pass, so a
// refusal leaves the old name in place. Unlike the Save dialog it does not end the dialog;
// OnCommand does that when this returns true.
bool CQZ_MivoRenameWorkspaceDialog::ApplyControls() {
    if (layout == nullptr) return false;
    const CQZ_String text = BoxText(nameBox);
    if (text.view().empty()) {
        ShowNameMissing(window);
        return false;
    }
    // The search ignores case and does not leave out the record being renamed, so changing "Draft"
    // to "draft" is refused as a name in use.
    if (FindWorkspaceByName(text.c_str()) != nullptr) {
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_WORKSPACE_NAME_IN_USE);
        return false;
    }
    layout->name = text;
    // Set together with the name, so a record is marked modified only when a new name was stored.
    layout->modified = true;
    return true;
}

bool CQZ_MivoRenameWorkspaceDialog::OnInitDialog() {
    nameBox.AttachToDlgItem(res::IDC_RENAME_WORKSPACE_NAME, window, dialogNumber);
    UpdateControls();
    return true;
}

bool CQZ_MivoRenameWorkspaceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}
