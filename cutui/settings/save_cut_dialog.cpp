/*
 * Asks for a folder and a file name and passes the resulting path, with the registration mark
 * choice, to the device. The folder comes from the one remembered in this process, else from the
 * first removable drive that exists, else from the user. OK goes through ApplyControls, which
 * checks the folder and stores the typed name, before EndDialogWith builds the path from both.
 * Cancelling or closing leaves the device's settings alone.
 */
#include "cutui/settings/save_cut_dialog.h"

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "foundation/files/program_folders.h"
#include "platform/winsys/winsys.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {
constexpr std::uint32_t kSaveCutDialogNumber = 2973;
// The cutter family whose drive jobs carry registration marks by default.
constexpr std::int32_t kRegMarksByDefaultKind = 43;

// Tested again at each use, since a drive can be unplugged between two uses.
bool FolderExists(const CQZ_FilePath& path) { return !path.IsEmpty() && path.IsFolder(); }
}  // namespace

// One static object shared by all dialogs of the process. It is returned by reference so that
// callers can replace the remembered folder, and it starts empty.
CQZ_FilePath& RememberedSaveCutFolder() {
    static CQZ_FilePath remembered;
    return remembered;
}

CQZ_MivoCutterSaveCutDialog::CQZ_MivoCutterSaveCutDialog(CQZ_MivoDevice* forDevice)
    : device(forDevice) {}

INT_PTR CQZ_MivoCutterSaveCutDialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_SAVE_CUT), owner, kSaveCutDialogNumber, nullptr);
}

bool CQZ_MivoCutterSaveCutDialog::OnInitDialog() {
    // Attaching comes first, as InitControls may hide the registration mark box.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoCutterSaveCutDialog::CreateControls() {
    chooseButton.AttachToDlgItem(res::IDC_SAVE_CUT_CHOOSE, window, dialogNumber);
    locationText.AttachToDlgItem(res::IDC_SAVE_CUT_LOCATION, window, dialogNumber);
    nameBox.AttachToDlgItem(res::IDC_SAVE_CUT_NAME, window, dialogNumber);
    regMarksBox.AttachToDlgItem(res::IDC_SAVE_CUT_REGMARKS, window, dialogNumber);
    return true;
}

bool CQZ_MivoCutterSaveCutDialog::InitControls() {
    CQZ_MivoCutter* cutter = device != nullptr ? device->GetCutter() : nullptr;
    CQZ_MivoCutterSettings* settings = cutter != nullptr ? cutter->GetSettings() : nullptr;
    // Without a device, cutter, settings or registration marks there is nothing for the box to
    // control.
    if (settings == nullptr || settings->GetRegMarks() == nullptr) regMarksBox.Show(false);
    return true;
}

// Clears the name, sets the default check mark and picks the starting folder. The folder member
// and the location text are changed together on each path, so the dialog shows the folder that
// will be used.
void CQZ_MivoCutterSaveCutDialog::UpdateControls() {
    SetDlgItemTextW(window, res::IDC_SAVE_CUT_NAME, u"");
    CQZ_MivoCutter* cutter = device != nullptr ? device->GetCutter() : nullptr;
    if (cutter != nullptr && cutter->kind == kRegMarksByDefaultKind)
        CheckDlgButton(window, res::IDC_SAVE_CUT_REGMARKS, BST_CHECKED);
    CQZ_FilePath& remembered = RememberedSaveCutFolder();
    if (FolderExists(remembered)) {
        folder = remembered;
        SetDlgItemTextW(window, res::IDC_SAVE_CUT_LOCATION, folder.GetPath().c_str());
        return;
    }
    // Drives are tried in mount table order and the first whose root is an existing folder wins;
    // with two sticks mounted, the one listed earlier is proposed.
    for (const std::string& root : FindRemovableDriveRoots(driveSources)) {
        CQZ_FilePath candidate;
        candidate.SetPathUtf8(root);
        if (!FolderExists(candidate)) continue;
        folder = candidate;
        // This is a reference to the shared folder, so the next dialog starts here without
        // searching the drives again.
        remembered = candidate;
        SetDlgItemTextW(window, res::IDC_SAVE_CUT_LOCATION, folder.GetPath().c_str());
        return;
    }
    // An empty folder makes ApplyControls refuse OK until the user chooses one.
    folder = CQZ_FilePath();
    SetDlgItemTextW(window, res::IDC_SAVE_CUT_LOCATION, u"");
}

// Accepts a plain file name: "job1" passes, while "..", "a/b" and "a\b" fail, so the name cannot
// lead out of the chosen folder.
bool CQZ_MivoCutterSaveCutDialog::IsValidName(const std::u16string& text) {
    if (text.empty() || text == u"." || text == u"..") return false;
    return text.find_first_of(u"/\\") == std::u16string::npos && text.find(u'\0') == std::u16string::npos;
}

bool CQZ_MivoCutterSaveCutDialog::ApplyControls() {
    // The folder is checked anew because it may have gone since it was shown.
    if (!FolderExists(folder)) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                          nullptr),
                           res::IDS_ERROR, res::IDS_SAVE_CUT_NO_FOLDER);
        return false;
    }
    char16_t typed[1024] = {};
    // The buffer starts zeroed and holds one unit more than the limit, so the text stays
    // terminated even at 1023 units.
    GetDlgItemTextW(window, res::IDC_SAVE_CUT_NAME, typed, 1023);
    name = typed;
    if (!IsValidName(name)) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                          nullptr),
                           res::IDS_ERROR, res::IDS_SAVE_CUT_NO_NAME);
        return false;
    }
    return true;
}

// The member hides the global function of the same name, so the call inside needs the leading
// "::"; without it the member's own signature would be looked up.
std::u16string CQZ_MivoCutterSaveCutDialog::BuildFilePath(const std::u16string& folderPath,
                                                          const std::u16string& fileName) {
    CQZ_FilePath path;
    ::BuildFilePath(path, fileName.c_str(), folderPath);
    return path.GetPath();
}

void CQZ_MivoCutterSaveCutDialog::EndDialogWith(INT_PTR code) {
    if (code == IDOK && device != nullptr) {
        const CQZ_FilePath path(BuildFilePath(folder.GetPath(), name));
        device->SetOutputFile(&path);
        // The box is read before EndModal, while the dialog window is still there to ask.
        device->SetRegMarksMode(
            IsDlgButtonChecked(window, res::IDC_SAVE_CUT_REGMARKS) == BST_CHECKED ? 1 : 0);
    }
    EndModal(code);
}

void CQZ_MivoCutterSaveCutDialog::OnChoose() {
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Folder;
    request.owner = window;
    request.title = u"Choose";
    request.initialFolder = folder.GetPath();
    const auto chosen = ChooseFiles(request);
    // A cancelled chooser leaves the current and the remembered folder as they were.
    if (!chosen || chosen->paths.empty()) return;
    folder.SetPath(chosen->paths.front());
    // Remembered at once, so the choice is kept even if this dialog is then cancelled.
    RememberedSaveCutFolder() = folder;
    SetDlgItemTextW(window, res::IDC_SAVE_CUT_LOCATION, folder.GetPath().c_str());
}

bool CQZ_MivoCutterSaveCutDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK:
        // A failed check has already shown its message, and the dialog stays open for the user to
        // correct the entry.
        if (ApplyControls()) EndDialogWith(IDOK);
        return true;
    case IDCANCEL: EndDialogWith(IDCANCEL); return true;
    case res::IDC_SAVE_CUT_CHOOSE: OnChoose(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutterSaveCutDialog::OnClose() {
    EndDialogWith(IDCANCEL);
    return true;
}
