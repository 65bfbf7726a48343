/*
 * Runs two small modal dialogs that create or rename a library folder or rename a library file on
 * disk. OnInitDialog attaches the name box and fills it from the entry; OK then calls
 * ApplyControls, which reads the box, checks the name and changes the disk. A false return leaves
 * the dialog open for another try, while true ends it with IDOK. The entry is borrowed from the
 * caller and must outlive the modal run.
 */
#include "dialogs/library_names/library_name_dialogs.h"


#include "foundation/files/file_path.h"
#include "platform/text/utf.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kAddFolderLogNumber = 2124;
constexpr std::uint32_t kRenameFileLogNumber = 2125;

// The box's text, at most the longest name.
std::u16string ReadName(CQZ_ControlEditBox& box) {
    CQZ_String typed;
    box.GetTextFull(typed);
    std::u16string name(typed.view());
    // A longer text is cut without a message, so the checks and the disk work on the first 254
    // characters only.
    if (name.size() > kLongestLibraryName) name.resize(kLongestLibraryName);
    return name;
}

// Compares unit by unit after lowering each, so names of different length never match.
bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (WideToLower(a[i]) != WideToLower(b[i])) return false;
    return true;
}

// The folder, a separator, the name.
CQZ_FilePath Child(const std::u16string& folder, const std::u16string& name) {
    // Adds a separator only where the folder lacks one: "lib" and "Cards" give "lib/Cards", while
    // "/" and "Cards" give "/Cards". An empty folder also gets one, which makes the result start
    // at the root.
    std::u16string path = folder;
    if (path.empty() || path.back() != u'/') path += u'/';
    return CQZ_FilePath(path + name);
}

// The path without a trailing separator.
std::u16string Trimmed(const CQZ_FilePath& path) {
    // The size test keeps a root of "/" from becoming empty; "lib/art//" becomes "lib/art".
    std::u16string text = path.GetPath();
    while (text.size() > 1 && text.back() == u'/') text.pop_back();
    return text;
}

void ShowError(HWND owner, std::uint32_t textId) {
    ShowErrorBoxById(owner, res::IDS_ERROR, textId);
}

// OK ends the run only when the dialog takes the name.
bool OkCancelOnCommand(CQZ_Dialog& dialog, std::uint32_t commandId) {
    // The low word of the command is the control's id. False means the command is neither OK nor
    // Cancel, and the callers then pass it to the base class.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (dialog.ApplyControls()) dialog.EndModal(IDOK);
        return true;
    case IDCANCEL: dialog.EndModal(IDCANCEL); return true;
    default: return false;
    }
}

}  // namespace

// An empty name passes, so callers have to deal with that case themselves. Two dots are refused
// anywhere in the name: "v1.2" passes, "a..b" does not.
bool IsPlainLibraryName(std::u16string_view name) {
    // "." names the folder itself: renaming to it would move the folder.
    if (name == u"." || name.find(u"..") != std::u16string_view::npos) return false;
    for (const char16_t c : name)
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// --- Add or rename a folder ------------------------------------------------------

bool CQZ_MivoSvgAddFolderDialog::OnInitDialog() {
    nameBox.AttachToDlgItem(res::IDC_LIBRARY_FOLDER_NAME, window, dialogNumber);
    SetWindowTextW(window, mode == LIBRARY_FOLDER_RENAME ? u"Rename Folder" : u"Add Folder");
    UpdateControls();
    return true;
}

void CQZ_MivoSvgAddFolderDialog::UpdateControls() {
    // In add mode the entry is the folder that will contain the new one, so its name is not
    // offered and the box starts empty.
    const std::u16string name = mode == LIBRARY_FOLDER_RENAME && entry != nullptr
                                    ? entry->GetEntryName().ToWString()
                                    : std::u16string();
    nameBox.SetText(name.c_str(), true);
}

bool CQZ_MivoSvgAddFolderDialog::ApplyControls() {
    if (entry == nullptr) return false;
    const std::u16string name = ReadName(nameBox);
    if (name.empty()) {
        ShowError(window, res::IDS_FOLDER_NAME_MISSING);
        return false;
    }
    const CQZ_FilePath folder = entry->GetEntryPath();
    if (mode != LIBRARY_FOLDER_RENAME) {
        if (!IsPlainLibraryName(name)) {
            ShowError(window, res::IDS_FOLDER_CREATE_FAILED);
            return false;
        }
        // Looking for the name before creating lets a taken name have its own message instead of
        // the general failure text.
        const CQZ_FilePath created = Child(Trimmed(folder), name);
        if (created.Exists()) {
            ShowError(window, res::IDS_FOLDER_NAME_TAKEN);
            return false;
        }
        if (!created.CreateFolder()) {
            lastError = LastFileError;
            ShowError(window, res::IDS_FOLDER_CREATE_FAILED);
            return false;
        }
        resultPath = created;
        return true;
    }
    // A name that differs at most in letter case counts as unchanged: typing "Cards" over "cards"
    // closes with OK and leaves the disk alone. It has to come before the lookup below, which
    // could otherwise find the folder itself and report its own name as taken.
    if (SameIgnoringCase(name, entry->GetEntryName().view())) return true;
    if (!IsPlainLibraryName(name)) {
        ShowError(window, res::IDS_FOLDER_RENAME_FAILED);
        return false;
    }
    // The rename works on a local copy of the path. The entry gets a new path only after the disk
    // rename has succeeded, so a failure leaves it pointing at the existing folder.
    CQZ_FilePath renamed(Trimmed(folder));
    // The name must be free among the folder's siblings, so it is looked up in the parent:
    // renaming "lib/old" to "new" tests "lib/new".
    if (Child(renamed.GetFolder(), name).Exists()) {
        ShowError(window, res::IDS_FOLDER_NAME_TAKEN);
        return false;
    }
    if (!renamed.Rename(name.c_str())) {
        ShowError(window, res::IDS_FOLDER_RENAME_FAILED);
        return false;
    }
    entry->SetEntryPath(renamed);
    return true;
}

bool CQZ_MivoSvgAddFolderDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    return OkCancelOnCommand(*this, commandId) || CQZ_Dialog::OnCommand(commandId, message);
}

// --- Rename a file -------------------------------------------------------------------

bool CQZ_MivoSvgRenameFileDialog::OnInitDialog() {
    nameBox.AttachToDlgItem(res::IDC_LIBRARY_FILE_NAME, window, dialogNumber);
    UpdateControls();
    return true;
}

void CQZ_MivoSvgRenameFileDialog::UpdateControls() {
    const std::u16string name = entry != nullptr ? entry->GetEntryName().ToWString() : u"";
    nameBox.SetText(name.c_str(), true);
}

bool CQZ_MivoSvgRenameFileDialog::ApplyControls() {
    if (entry == nullptr) return false;
    const std::u16string name = ReadName(nameBox);
    // An unchanged name, apart from letter case, ends the dialog with OK before the lookup could
    // find the file itself.
    if (SameIgnoringCase(name, entry->GetEntryName().view())) return true;
    CQZ_FilePath file = entry->GetEntryPath();
    // An empty name names the folder itself, which exists.
    if (Child(file.GetFolder(), name).Exists()) {
        ShowError(window, res::IDS_FILE_NAME_TAKEN);
        return false;
    }
    // The name check stands first so that Rename is never called with a name it refuses; both
    // failures show the same message.
    if (!IsPlainLibraryName(name) || !file.Rename(name.c_str())) {
        ShowError(window, res::IDS_FILE_RENAME_FAILED);
        return false;
    }
    // The caller refreshes its view; the entry keeps its old path.
    return true;
}

bool CQZ_MivoSvgRenameFileDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    return OkCancelOnCommand(*this, commandId) || CQZ_Dialog::OnCommand(commandId, message);
}

INT_PTR RunAddFolderDialog(CQZ_LibraryNameEntry& folder, std::int32_t mode, HWND parent,
                           CQZ_FilePath* resultPath) {
    CQZ_MivoSvgAddFolderDialog dialog(&folder, mode);
    const INT_PTR result = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_LIBRARY_ADD_FOLDER), parent,
                                          kAddFolderLogNumber, nullptr);
    // The path is copied out while the dialog object still exists. After Cancel the caller's path
    // is untouched; after a rename it becomes empty, since only add mode fills it.
    if (result == IDOK && resultPath != nullptr) *resultPath = dialog.resultPath;
    return result;
}

INT_PTR RunRenameFileDialog(CQZ_LibraryNameEntry& file) {
    CQZ_MivoSvgRenameFileDialog dialog(&file);
    return dialog.DoModal(MAKEINTRESOURCEW(res::IDD_LIBRARY_RENAME_FILE), nullptr,
                          kRenameFileLogNumber, nullptr);
}
