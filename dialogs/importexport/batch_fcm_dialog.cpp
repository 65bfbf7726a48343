/*
 * Turns one drop on the window into one batch conversion. A drop empties the file queue, refills
 * it by walking folders and unpacking accepted archives, runs the conversion and then deletes the
 * unpacked folders. The queue, the base folder and the list of unpacked folders are members shared
 * by these steps, so the order matters: queued paths may point into an unpacked folder, which has
 * to exist until the conversion returns. The conversion reports progress through three plain
 * callbacks that receive the dialog as their user pointer. The two check boxes are read live at
 * each drop and copied to process-wide switches when the dialog ends.
 */
#include "dialogs/importexport/batch_fcm_dialog.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/files/zip_archive.h"
#include "importexport/wrappers/batch_fcm.h"
#include "platform/files/known_folders.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/file_dialog/file_dialog.h"

using namespace platform;

namespace {

std::u16string Lower(std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(), WideToLower);
    return text;
}

// Compares without regard to case, so "SVG" and "svg" are the same extension.
bool HasExtension(const CQZ_FilePath& path, std::u16string_view wanted) {
    return WideCompareNoCase(path.GetExtension(), wanted) == 0;
}

// The three callbacks cast the user pointer straight back to the dialog, so Convert has to pass
// exactly this dialog type in settings.user.
void BatchBegin(int count, std::uint8_t*, void* user) {
    auto* dialog = static_cast<CQZ_MivoBatchFcmDialog*>(user);
    HWND bar = GetDlgItem(dialog->window, res::IDC_BATCH_FCM_PROGRESS);
    SendMessageW(bar, PBM_SETRANGE32, 0, count);
    SendMessageW(bar, PBM_SETPOS, 0, 0);
    ShowWindow(bar, SW_SHOW);
    // Clears the text a previous drop left, such as its closing message, before the status line is
    // shown.
    SetDlgItemTextW(dialog->window, res::IDC_BATCH_FCM_STATUS, u"");
    ShowWindow(GetDlgItem(dialog->window, res::IDC_BATCH_FCM_STATUS), SW_SHOW);
}

void BatchFile(int index, const CQZ_FilePath& path, void* user, int) {
    auto* dialog = static_cast<CQZ_MivoBatchFcmDialog*>(user);
    SendMessageW(GetDlgItem(dialog->window, res::IDC_BATCH_FCM_PROGRESS), PBM_SETPOS,
                 static_cast<WPARAM>(index), 0);
    SetDlgItemTextW(dialog->window, res::IDC_BATCH_FCM_STATUS, path.GetFileName().c_str());
}

void BatchEnd(void* user) {
    auto* dialog = static_cast<CQZ_MivoBatchFcmDialog*>(user);
    // One past the number of queued files, so the position lies beyond the index of the last one
    // and the bar ends full.
    SendMessageW(GetDlgItem(dialog->window, res::IDC_BATCH_FCM_PROGRESS), PBM_SETPOS,
                 static_cast<WPARAM>(dialog->files.size() + 1), 0);
    CQZ_String finished;
    // The literal stands in when the string resource can't be loaded, so the line doesn't keep
    // showing the last file name.
    if (!finished.LoadResource(res::IDS_FINISHED)) finished = CQZ_String(u"Finished");
    SetDlgItemTextW(dialog->window, res::IDC_BATCH_FCM_STATUS, finished.ToWString().c_str());
}

// A new folder only this user can enter, for one drop's archive.
std::string NewUnpackFolder() {
    const std::string base = PrivateTempFolder();
    if (base.empty()) return {};
    std::string pattern = (std::filesystem::path(base) / "zip-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
    // string and is itself the result. An empty result means that no folder was made.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

bool IsSellerDesignArchive(const std::u16string& archiveName, const ZIP_ENTRY_LIST& entries) {
    constexpr std::u16string_view kSeller = u"svgcuts";
    // A match in the archive's own name settles it without looking at the entries.
    if (Lower(archiveName).find(kSeller) != std::u16string::npos) return true;
    for (const CQZ_String* name : entries.names) {
        if (name == nullptr) continue;
        std::u16string first = Lower(name->ToWString());
        // Cuts at the first slash of either kind. "SVGCuts Kit/card.svg" becomes "svgcuts kit" and
        // matches, while "readme/svgcuts.txt" becomes "readme" and does not.
        const std::size_t cut = first.find_first_of(u"/\\");
        if (cut == std::u16string::npos) continue;  // a file at the top has no folder
        first.resize(cut);
        if (first.find(kSeller) != std::u16string::npos) return true;
    }
    return false;
}

// Hands out a reference to a function-local static, so the value outlives the dialog object: Done
// writes it and the next OnInitDialog reads it. It starts off in a new process.
bool& CQZ_MivoBatchFcmDialog::IncludeSubfolders() {
    static bool on = false;
    return on;
}

bool& CQZ_MivoBatchFcmDialog::PreserveFolders() {
    static bool on = false;
    return on;
}

CQZ_MivoBatchFcmDialog::CQZ_MivoBatchFcmDialog(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {}

CQZ_MivoBatchFcmDialog::~CQZ_MivoBatchFcmDialog() {
    // The error code overload reports a failed removal here instead of throwing a filesystem error
    // out of the destructor. OnDropFile empties the list itself, so this handles folders still
    // listed when the dialog goes.
    std::error_code ignored;
    for (const std::string& folder : unpackedFolders) std::filesystem::remove_all(folder, ignored);
}

bool CQZ_MivoBatchFcmDialog::OnInitDialog() {
    for (std::uint32_t id : {res::IDC_BATCH_FCM_OUTPUT, res::IDC_BATCH_FCM_STATUS,
                             res::IDC_BATCH_FCM_SPARE})
        SetDlgItemTextW(window, static_cast<int>(id), u"");
    for (std::uint32_t id : {res::IDC_BATCH_FCM_SPARE, res::IDC_BATCH_FCM_STATUS,
                             res::IDC_BATCH_FCM_PROGRESS})
        ShowWindow(GetDlgItem(window, static_cast<int>(id)), SW_HIDE);
    EnableFileDrop();
    CheckDlgButton(window, res::IDC_BATCH_FCM_SUBFOLDERS,
                   IncludeSubfolders() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_BATCH_FCM_KEEP_FOLDERS,
                   PreserveFolders() ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

void CQZ_MivoBatchFcmDialog::ChooseOutputFolder() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_TITLE;
    request->title = CQZ_String(u"Choose output folder");
    auto* chooser = new CQZ_FolderChooseDialog(FILE_DIALOG_FOLDER);
    CQZ_FilePath chosen;
    // A cancelled chooser leaves the local path empty, and the earlier output folder then stays in
    // force. The path is copied out before Release because the result hangs off the chooser.
    if (chooser->Show(std::move(request), window, nullptr) && chooser->result &&
        chooser->result->chosen)
        chosen = chooser->result->path;
    chooser->Release();
    if (chosen.IsEmpty() || !chosen.IsFolder()) return;
    outputFolder = chosen;
    SetDlgItemTextW(window, res::IDC_BATCH_FCM_OUTPUT, outputFolder.GetPath().c_str());
}

bool CQZ_MivoBatchFcmDialog::EnsureOutputFolder() {
    if (!outputFolder.IsEmpty() && outputFolder.IsFolder()) return true;
    ChooseOutputFolder();
    // Checked again because the user may have cancelled the chooser.
    return !outputFolder.IsEmpty() && outputFolder.IsFolder();
}

void CQZ_MivoBatchFcmDialog::AddFolder(const CQZ_FilePath& folder, bool recurse) {
    std::error_code error;
    const std::filesystem::path root(Utf16ToUtf8(folder.GetPath()));
    std::vector<std::filesystem::path> entries;
    // A folder that can't be opened, or an error midway, ends the loop quietly; the entries read
    // so far are still handled.
    for (std::filesystem::directory_iterator it(root, error), end; !error && it != end;
         it.increment(error))
        entries.push_back(it->path());
    // Directory order is unspecified, so sorting gives the queue a repeatable order.
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& entry : entries) {
        CQZ_FilePath path;
        path.SetPathUtf8(entry.string());
        std::error_code kind;
        // symlink_status does not follow links, so a link to a folder is not walked, and a link
        // back to a parent can't make the recursion endless. Such a link goes on to AddEntry,
        // which judges it by its extension.
        if (std::filesystem::is_directory(std::filesystem::symlink_status(entry, kind))) {
            if (recurse) AddFolder(path, true);
            continue;
        }
        AddEntry(path, recurse);
    }
}

void CQZ_MivoBatchFcmDialog::AddEntry(const CQZ_FilePath& entry, bool) {
    if (HasExtension(entry, u"svg") || HasExtension(entry, u"svgz")) {
        files.push_back(entry);
        return;
    }
    // The extension is tested before the archive is opened, so other files in a large folder cost
    // no reading.
    if (!HasExtension(entry, u"zip")) return;
    ZIP_ENTRY_LIST list;
    if (!ListZipEntries(entry, list) || list.names.empty()) return;
    if (!IsSellerDesignArchive(entry.GetFileName(), list)) return;
    const std::string unpackRoot = NewUnpackFolder();
    if (unpackRoot.empty()) return;
    // Recorded before extraction, so the folder is removed after the drop even if unpacking fails
    // halfway.
    unpackedFolders.push_back(unpackRoot);
    CQZ_FilePath target;
    target.SetPathUtf8(unpackRoot);
    // Without one common top folder the entries would lie loose in the private folder, so they get
    // a folder named after the archive: "cards.zip" unpacks into "cards" there.
    if (!list.GetCommonTopFolder(nullptr)) {
        target.SetPathUtf8(
            (std::filesystem::path(unpackRoot) / Utf16ToUtf8(entry.GetFileName(FILE_NAME_NO_EXTENSION)))
                .string());
        std::error_code ignored;
        std::filesystem::create_directories(Utf16ToUtf8(target.GetPath()), ignored);
    }
    if (!ExtractZipArchive(entry, target, true)) return;
    baseFolder = target;
    // Walks with recursion on whatever the check box says. The walk comes back to AddEntry, so an
    // accepted archive inside this one is unpacked too.
    AddFolder(target, true);
}

void CQZ_MivoBatchFcmDialog::OnDropFile(const CQZ_FilePath& path, int, int) {
    // Each drop is a batch of its own; files of an earlier drop are not converted again.
    files.clear();
    const bool recurse = IsDlgButtonChecked(window, res::IDC_BATCH_FCM_SUBFOLDERS) == BST_CHECKED;
    if (path.IsFolder()) {
        baseFolder = path;
        AddFolder(path, recurse);
    } else {
        CQZ_FilePath folder;
        // For a single file its own folder serves as the base. AddEntry replaces it with the
        // unpack folder when the file is an archive.
        folder.SetPath(path.GetFolder());
        baseFolder = folder;
        AddEntry(path, recurse);
    }
    Convert();
    std::error_code ignored;
    // Runs after Convert, also when that returned early for want of files or an output folder.
    for (const std::string& folder : unpackedFolders) std::filesystem::remove_all(folder, ignored);
    unpackedFolders.clear();
}

void CQZ_MivoBatchFcmDialog::Convert() {
    // The empty test comes first, so a drop with nothing to convert doesn't ask for an output
    // folder.
    if (files.empty() || !EnsureOutputFolder()) return;
    BATCH_CONVERT_SETTINGS settings;
    settings.keepFolders =
        IsDlgButtonChecked(window, res::IDC_BATCH_FCM_KEEP_FOLDERS) == BST_CHECKED ? 1 : 0;
    settings.sourceRoot = baseFolder;
    settings.begin = BatchBegin;
    settings.file = BatchFile;
    settings.end = BatchEnd;
    settings.user = this;
    // The job points at the local settings, so both have to stay in scope until the conversion
    // call returns.
    BATCH_CONVERT_JOB job;
    job.settings = &settings;
    job.outputFolder = outputFolder;
    const int failed = RunBatchFcmConversion(job, files);
    // Adds the successes to a running total over all drops: 12 queued files with 2 failures add
    // 10.
    converted += static_cast<int>(files.size()) - failed;
}

// Both ways of closing come through here, so the switches are kept although the dialog result is
// IDCANCEL.
void CQZ_MivoBatchFcmDialog::Done() {
    IncludeSubfolders() = IsDlgButtonChecked(window, res::IDC_BATCH_FCM_SUBFOLDERS) == BST_CHECKED;
    PreserveFolders() = IsDlgButtonChecked(window, res::IDC_BATCH_FCM_KEEP_FOLDERS) == BST_CHECKED;
    EndModal(IDCANCEL);
}

bool CQZ_MivoBatchFcmDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDCANCEL: Done(); return true;
    case res::IDC_BATCH_FCM_CHOOSE_OUTPUT: ChooseOutputFolder(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoBatchFcmDialog::OnClose() {
    Done();
    return true;
}
