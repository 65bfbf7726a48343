// The file commands and the context menu shared by the thumbnail grid and
// the list of the designs library.
#include "library/browser/thumb_view.h"

#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "library/browser/file_reveal.h"
#include "library/browser/thumb_view_host.h"
#include "library/container/digi_file.h"
#include "library/entries/file_entry.h"
#include "library/managers/library_manager.h"
#include "platform/files/file_system.h"
#include "resources/resource_ids.h"

namespace {
// Caption string id passed to the host with both failure messages, delete and move.
constexpr std::uint32_t kErrorCaption = 133;
}  // namespace

CQZ_MivoFileEntry* CQZ_MivoControlMyLibraryThumbView::GetEntry(int index) {
    // With three files, indexes 0 to 2 answer an entry, while 3 and -1 answer null.
    if (folder == nullptr || index < 0) return nullptr;
    const auto& files = folder->Files();
    return static_cast<std::size_t>(index) < files.size() ? files[static_cast<std::size_t>(index)]
                                                          : nullptr;
}

CQZ_MivoObject* CQZ_MivoControlMyLibraryThumbView::LoadPart(int entryIndex, int partIndex,
                                                            bool namesOnly) {
    if (family != THUMB_FAMILY_DESIGNS) return nullptr;
    CQZ_MivoFileEntry* entry = GetEntry(entryIndex);
    if (entry == nullptr || entry->kind != MIVO_ENTRY_DESIGN || !entry->HasExtraContents())
        return nullptr;
    // The container lives only for this call and is freed on return; just the loaded part goes
    // out, and the caller owns it.
    auto container = std::make_unique<CQZ_MivoDigiFile>();
    return container->LoadExtraItem(partIndex, entry->path, 0,
                                    host != nullptr ? host->GetContentContext() : nullptr,
                                    namesOnly);
}

// True means that the id was recognised, not that the command succeeded: a cancelled rename or a
// failed delete still answers true.
bool CQZ_MivoControlMyLibraryThumbView::RunCommandOn(std::uint32_t commandId,
                                                     CQZ_MivoFileEntry* entry) {
    switch (commandId) {
    case THUMB_CMD_DELETE: DeleteFile(entry); return true;
    case THUMB_CMD_REVEAL: RevealFile(entry); return true;
    case THUMB_CMD_RENAME: RenameFile(entry); return true;
    case THUMB_CMD_MOVE: MoveFile(entry); return true;
    case THUMB_CMD_ADD_FAVORITE: AddToFavorites(entry); return true;
    case THUMB_CMD_TAGS: EditTags(entry); return true;
    case THUMB_CMD_REMOVE_FAVORITE: RemoveFromFavorites(entry); return true;
    case THUMB_CMD_INSTRUCTIONS:
        if (family != THUMB_FAMILY_DESIGNS) return false;  // no instructions there
        ShowInstructions(entry);
        return true;
    default: return false;
    }
}

// The target is the entry that ShowContextMenu stored last; it is null until a menu has been
// opened.
void CQZ_MivoControlMyLibraryThumbView::RunCommand(std::uint32_t commandId) {
    RunCommandOn(commandId, commandTarget);
}

void CQZ_MivoControlMyLibraryThumbView::ShowContextMenu(CQZ_MivoFileEntry* entry, int /*x*/,
                                                        int /*y*/) {
    if (entry == nullptr || host == nullptr) return;
    // Both tests are needed, as the favourites list is a folder entry told apart by its sub-kind.
    const bool favorites = folder != nullptr && folder->kind == MIVO_ENTRY_FOLDER &&
                           folder->subKind == MIVO_FOLDER_FAVORITES;
    const std::uint32_t menu = favorites ? THUMB_MENU_FAVORITES : THUMB_MENU_ITEMS;
    // Grayed ids stay in the menu but are disabled, removed ids are left out. A locked mat
    // template, for example, ends with delete, rename and tags grayed and instructions removed,
    // while move and reveal stay enabled.
    std::vector<std::uint32_t> grayed;
    std::vector<std::uint32_t> removed;
    const bool locked = entry->locked != 0;
    switch (family) {
    case THUMB_FAMILY_DESIGNS:
        if (!entry->HasInstructions()) grayed.push_back(THUMB_CMD_INSTRUCTIONS);
        if (entry->placeholder != 0) grayed.push_back(THUMB_CMD_DELETE);
        break;
    case THUMB_FAMILY_CANVAS:
        // A locked template keeps its name, tags and file.
        removed.push_back(THUMB_CMD_INSTRUCTIONS);
        if (locked || entry->placeholder != 0) grayed.push_back(THUMB_CMD_DELETE);
        if (locked) grayed.insert(grayed.end(), {THUMB_CMD_RENAME, THUMB_CMD_TAGS});
        break;
    case THUMB_FAMILY_PATTERNS:
        removed.push_back(THUMB_CMD_INSTRUCTIONS);
        if (locked) grayed.insert(grayed.end(), {THUMB_CMD_DELETE, THUMB_CMD_RENAME, THUMB_CMD_TAGS});
        break;
    }
    // Stored before the menu is tracked, so that a RunCommand arriving meanwhile already acts on
    // this entry.
    commandTarget = entry;
    const std::uint32_t chosen = removed.empty()
                                     ? host->TrackContextMenu(menu, grayed)
                                     : host->TrackContextMenuWithout(menu, grayed, removed);
    // The host's default TrackContextMenuWithout ignores the removed list and shows the plain
    // menu, so a left-out id can still come back; this check stops it as well as the grayed ones.
    for (const auto* ids : {&grayed, &removed})
        for (std::uint32_t id : *ids)
            if (id == chosen) return;  // a disabled or missing item never runs
    // A dismissed menu gives 0, which matches no command, so nothing runs.
    RunCommandOn(chosen, entry);
}

void CQZ_MivoControlMyLibraryThumbView::RenameFile(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || host == nullptr) return;
    // Setting the same folder again rebuilds the view with the new name; a cancelled dialog leaves
    // the view as it is.
    if (host->RunRenameDialog(entry)) SetFolder(folder);
}

// The file goes to the trash first, and the library's data changes only if that worked. In the
// patterns family the host frees the entry, so callers must not use the pointer afterwards.
void CQZ_MivoControlMyLibraryThumbView::DeleteFile(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    const int result = platform::MoveToTrash(entry->path.GetPathUtf8());
    if (result != 0) {
        // The non-zero result doubles as the code shown in the message.
        if (host != nullptr) host->ShowError(kErrorCaption, res::IDS_DELETE_FILE_FAILED, result);
        return;
    }
    if (host == nullptr) return;
    switch (family) {
    case THUMB_FAMILY_DESIGNS:
        // The entry leaves the manager before the tree is refreshed, so the refresh no longer
        // finds it there.
        if (CQZ_MivoMyLibraryManager* manager = host->GetManager()) manager->RemoveEntry(entry);
        host->RefreshTree();
        break;
    case THUMB_FAMILY_CANVAS: host->RefreshTree(); break;
    case THUMB_FAMILY_PATTERNS:
        // The order matters: the target is cleared while the pointer is still valid, then the host
        // drops and frees the entry, and only then is the folder shown again, without it.
        if (commandTarget == entry) commandTarget = nullptr;
        host->ForgetDeletedEntry(entry);
        SetFolder(folder);
        break;
    }
}

void CQZ_MivoControlMyLibraryThumbView::RevealFile(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    // The path is handed over whole, as one argument.
    RevealFileInFileManager(entry->path.GetPathUtf8());
}

void CQZ_MivoControlMyLibraryThumbView::MoveFile(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || host == nullptr) return;
    CQZ_FilePath chosen;
    // The chooser starts in the content pane's folder; cancelling it ends the command without a
    // message.
    if (!host->ChooseFolder(res::IDS_CHOOSE_MOVE_FOLDER, host->GetPath(), chosen)) return;
    if (!platform::IsDirectory(chosen.GetPathUtf8())) return;
    // The move works on a copy of the path, so the entry keeps its old path when the move fails.
    CQZ_FilePath moved = entry->path;
    if (!moved.MoveTo(chosen, false)) {
        host->ShowError(kErrorCaption, res::IDS_MOVE_FILE_FAILED, 0);
        return;
    }
    // The entry takes the new path before the view is rebuilt, so that the view reads the file's
    // present place.
    entry->SetPath(moved, 1);
    SetFolder(folder);
}

void CQZ_MivoControlMyLibraryThumbView::AddToFavorites(CQZ_MivoFileEntry* entry) {
    if (host != nullptr) host->AddToFavorites(entry, true);
}

void CQZ_MivoControlMyLibraryThumbView::RemoveFromFavorites(CQZ_MivoFileEntry* entry) {
    if (host != nullptr) host->RemoveFromFavorites(entry);
}

void CQZ_MivoControlMyLibraryThumbView::EditTags(CQZ_MivoFileEntry* entry) {
    if (entry != nullptr && host != nullptr) host->RunTagsDialog(entry);
}

// Unpacks the instructions into a temporary folder and shows the index.html in it as a help page.
// Only designs and projects can have them, and a failing step ends the command without a message.
void CQZ_MivoControlMyLibraryThumbView::ShowInstructions(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || host == nullptr || family != THUMB_FAMILY_DESIGNS) return;
    if (entry->kind != MIVO_ENTRY_DESIGN && entry->kind != MIVO_ENTRY_PROJECT) return;
    CQZ_FilePath instructions;
    if (!MakeTempFilePath(instructions, u"Instructions", true)) return;
    instructions.CreateFolder();  // a failure shows when extracting
    // Extraction must come before the page is shown, as the help window reads the unpacked files
    // from disk.
    if (!entry->ExtractInstructions(instructions)) return;
    CQZ_FilePath page;
    if (!BuildFilePath(page, u"index.html", instructions.GetPath())) return;
    host->ShowHelpPage(page);
}
