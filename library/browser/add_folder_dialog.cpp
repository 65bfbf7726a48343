/*
 * Runs the modal dialog that makes a folder, or a symbolic link to one, inside a parent folder.
 * Run opens it, OnInitDialog binds the controls, and OnCommand sends the buttons to ChooseTarget,
 * which fills the target path, or to ApplyControls, which checks the input and creates the entry.
 * The dialog ends with IDOK only after ApplyControls has succeeded, so the result path is set by
 * then.
 */
#include "library/browser/add_folder_dialog.h"

#include <memory>

#include "foundation/files/program_folders.h"
#include "library/entries/file_entry.h"
#include "platform/files/file_system.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/file_dialog.h"

using namespace platform;

namespace {

// The dialog number the folder panes run it with.
constexpr std::uint32_t kAddFolderDialogNumber = 2950;

}  // namespace

// Looks at UTF-16 units one by one; spaces and letters outside ASCII pass. The length is not
// judged here, as ApplyControls cuts the name beforehand.
bool IsPlainFolderName(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c == u'/' || c < 0x20 || c == 0x7F) return false;
    return true;
}

bool CQZ_MivoMyLibraryAddFolderDialog::OnInitDialog() {
    nameBox.AttachToDlgItem(res::IDC_ADD_FOLDER_NAME, window, dialogNumber);
    shortcutBox.AttachToDlgItem(res::IDC_ADD_FOLDER_SHORTCUT, window, dialogNumber);
    chooseButton.AttachToDlgItem(res::IDC_ADD_FOLDER_CHOOSE, window, dialogNumber);
    targetText.AttachToDlgItem(res::IDC_ADD_FOLDER_TARGET, window, dialogNumber);
    SetWindowTextW(targetText.window, u"");
    SetTitleFromResource(res::IDS_ADD_FOLDER_TITLE);
    // Comes after the attaching, because it works on the name box and the choose button.
    UpdateControls();
    return true;
}

void CQZ_MivoMyLibraryAddFolderDialog::UpdateControls() {
    nameBox.SetText(u"", true);
    EnableWindow(chooseButton.window, 0);
}

bool CQZ_MivoMyLibraryAddFolderDialog::ShortcutTicked() {
    return IsDlgButtonChecked(window, res::IDC_ADD_FOLDER_SHORTCUT) == BST_CHECKED;
}

void CQZ_MivoMyLibraryAddFolderDialog::ShowError(std::uint32_t textId) {
    ShowErrorBoxById(window, res::IDS_ERROR, textId);
}

bool CQZ_MivoMyLibraryAddFolderDialog::ApplyControls() {
    CQZ_String typed;
    nameBox.GetTextFull(typed);
    std::u16string name(typed.view());
    // Counts UTF-16 units and shortens without a message: 300 typed units become 254.
    if (name.size() > kLongestFolderName) name.resize(kLongestFolderName);
    if (name.empty()) {
        ShowError(res::IDS_FOLDER_NAME_MISSING);
        return false;
    }
    shortcut = ShortcutTicked();
    // The target matters only while the box is ticked; a target chosen earlier is ignored once the
    // tick is gone.
    if (shortcut && (targetPath.IsEmpty() || !targetPath.Exists())) {
        ShowError(res::IDS_SHORTCUT_TARGET_INVALID);
        return false;
    }
    // A name that would reach outside the parent or into a sub-folder of it
    // cannot be made as one folder.
    if (!IsPlainFolderName(name) || parentFolder == nullptr) {
        ShowError(res::IDS_FOLDER_CREATE_FAILED);
        return false;
    }
    CQZ_FilePath made;
    BuildFilePath(made, name.c_str(), parentFolder->path.GetPath());
    if (!made.IsEmpty() && LinkExists(made.GetPathUtf8())) {
        ShowError(res::IDS_FOLDER_NAME_TAKEN);
        return false;
    }
    // Both calls answer 0 for success and an error number otherwise, which is why one check serves
    // both.
    const int error = shortcut ? CreateSymbolicLink(targetPath.GetPathUtf8(), made.GetPathUtf8(),
                                                    false)
                               : MakeDirectory(made.GetPathUtf8());
    if (error != 0) {
        LastFileError = error;
        ShowError(res::IDS_FOLDER_CREATE_FAILED);
        return false;
    }
    resultPath = made;
    return true;
}

void CQZ_MivoMyLibraryAddFolderDialog::ChooseTarget() {
    auto* chooser = new CQZ_FolderChooseDialog(FILE_DIALOG_FOLDER);
    const bool chosen = chooser->Show(std::make_unique<FILE_DIALOG_REQUEST>(), window, nullptr) &&
                        chooser->result != nullptr && chooser->result->chosen;
    if (chosen) {
        // A cancelled chooser skips this block, so an earlier target and the typed name stay.
        targetPath = chooser->result->path;
        SetWindowTextW(targetText.window, targetPath.GetPath().c_str());
        // Replaces whatever was typed with the chosen folder's own name, which the user can still
        // edit.
        nameBox.SetText(targetPath.GetFileName().c_str(), true);
    }
    // Released after the result has been read, and on the cancelled path too.
    chooser->Release();
}

bool CQZ_MivoMyLibraryAddFolderDialog::OnCommand(std::uint32_t commandId,
                                                 DIALOG_MESSAGE& message) {
    // The low 16 bits hold the control's id; the upper half can carry a notification code and must
    // not take part in the comparison.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_ADD_FOLDER_SHORTCUT:
        EnableWindow(chooseButton.window, ShortcutTicked() ? 1 : 0);
        return true;
    case res::IDC_ADD_FOLDER_CHOOSE: ChooseTarget(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

INT_PTR CQZ_MivoMyLibraryAddFolderDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_MY_LIBRARY_ADD_FOLDER), owner, kAddFolderDialogNumber,
                   nullptr);
}
