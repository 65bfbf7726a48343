/*
 * Shows library folders as tree view items and turns what the user does with them into events and
 * calls on the owner. Each item carries a pointer to its entry in lParam, and the lookups by entry
 * or path walk the items depth first to get from one to the other. The tree does not own the
 * entries, so an item must be gone before its entry is destroyed. Changes to folders are left to
 * the owner, except for MoveFolder, which changes the disk, the entries and the items in that
 * order.
 */
#include "library/browser/library_tree.h"

#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "library/entries/file_entry.h"
#include "platform/text/utf.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Insertion texts are cut at 63 characters, as the fixed buffer they were
// formatted into held.
constexpr std::size_t kInsertTextLimit = 63;

HTREEITEM Next(HWND tree, WPARAM how, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

CQZ_MivoFileEntry* EntryOf(LPARAM value) {
    return reinterpret_cast<CQZ_MivoFileEntry*>(value);
}

// The folder's and its descendants' paths after the folder moved from
// `from` to `to`.
void RebasePaths(CQZ_MivoFileEntry* entry, const std::u16string& from, const std::u16string& to) {
    const std::u16string& old = entry->path.GetPath();
    // The prefix must end at a separator or at the end of the path. Moving "/lib/a" to "/new/a"
    // turns "/lib/a/b" into "/new/a/b" but leaves "/lib/ab" alone.
    if (old.compare(0, from.size(), from) == 0 &&
        (old.size() == from.size() || old[from.size()] == u'/'))
        entry->path.SetPath(to + old.substr(from.size()));
    for (CQZ_MivoFileEntry* child : entry->Files()) RebasePaths(child, from, to);
    for (CQZ_MivoFileEntry* child : entry->Folders()) RebasePaths(child, from, to);
}

}  // namespace

std::u16string FolderItemText(const std::u16string& text, const CQZ_MivoFileEntry& folder) {
    // Counts the folder's direct files only, not those of its subfolders: "Cards" with three files
    // reads "Cards (3)", and with none just "Cards".
    if (folder.Files().empty()) return text;
    return text + u" (" + Utf8ToUtf16(std::to_string(folder.Files().size())) + u")";
}

CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree(CQZ_MivoFolderTreeHost* owner)
    : owner(owner) {}

CQZ_MivoControlMyLibraryTree::~CQZ_MivoControlMyLibraryTree() {
    selectionEvent.RemoveAllHandlers();
    expandingEvent.RemoveAllHandlers();
    menu.DestroyMenu();
    for (HICON& icon : icons) {
        if (icon != nullptr) DestroyIcon(icon);
        icon = nullptr;
    }
    // The tree view does not own its image list, so the list is taken from a window that still
    // exists before it is destroyed; otherwise the window would go on drawing with a dead handle.
    if (window != nullptr && IsWindow(window))
        SendMessageW(window, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    if (images != nullptr) ImageList_Destroy(images);
}

void CQZ_MivoControlMyLibraryTree::AddIcon(std::uint32_t iconId) {
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                              MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, 0));
    if (icon == nullptr) return;
    // The handle is kept for the destructor to free. The image list makes its own copy of the
    // picture, so the two are released separately.
    for (HICON& slot : icons) {
        if (slot == nullptr) {
            slot = icon;
            break;
        }
    }
    ImageList_AddIcon(images, icon);
}

bool CQZ_MivoControlMyLibraryTree::OnAttached() {
    // Images and menu are made once and kept for a later attachment, which only hands the existing
    // list to the new window. The order of the AddIcon calls sets the image numbers, counted from
    // 0, that InsertItem takes.
    if (images == nullptr) {
        images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
        AddIcon(res::IDI_LIBRARY_FOLDER);
        AddIcon(res::IDI_LIBRARY_FOLDER_OPEN);
        // A derived tree adds its images here, after the two folder images, so their numbers do
        // not move. The call reaches the derived class because it is made at attachment and not in
        // the constructor.
        AddExtraImages();
    }
    SendMessageW(window, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    if (menu.menu == nullptr) menu.LoadFromResource(GetAppModuleHolder(), res::IDR_LIBRARY_TREE_MENU);
    return true;
}

void CQZ_MivoControlMyLibraryTree_Fonts::AddExtraImages() {
    AddIcon(res::IDI_LIBRARY_FONT);
}

// Gets the lParam values of two items, as a tree view sort callback does. Names are compared
// without regard to case, and a missing entry counts as equal to anything.
int CQZ_MivoControlMyLibraryTree::CompareItems(LPARAM a, LPARAM b) {
    const CQZ_MivoFileEntry* first = EntryOf(a);
    const CQZ_MivoFileEntry* second = EntryOf(b);
    if (first == nullptr || second == nullptr) return 0;
    return WideCompareNoCase(first->name.view(), second->name.view());
}

void CQZ_MivoControlMyLibraryTree::OnBeginDrag(NMTREEVIEWW* notification) {
    if (notification == nullptr || owner == nullptr) return;
    TVHITTESTINFO hit;
    hit.pt = notification->ptDrag;
    // The item is looked up at the point where the drag began; a drag that starts on no item is
    // dropped. The owner gets the point as the notification gave it, in the tree's client
    // coordinates.
    SendMessageW(window, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.hItem != nullptr) owner->BeginFolderDrag(hit.hItem, notification->ptDrag);
}

void CQZ_MivoControlMyLibraryTree::OnSelChanged(HTREEITEM item) {
    // An item without an entry raises no event, so handlers can rely on a non-null entry.
    if (CQZ_MivoFileEntry* entry = GetItemEntry(item)) selectionEvent.Fire(entry);
}

void CQZ_MivoControlMyLibraryTree::OnExpanding(HTREEITEM item) {
    if (CQZ_MivoFileEntry* entry = GetItemEntry(item)) expandingEvent.Fire(entry);
}

void CQZ_MivoControlMyLibraryTree::OnItemDoubleClick(HTREEITEM item) {
    // A tree view reports no selection change when the item is already selected, so a double click
    // raises the event again to let the folder be reopened.
    OnSelChanged(item);
}

void CQZ_MivoControlMyLibraryTree::EnableMenuFor(std::int32_t subKind) {
    // Add Folder, Rename Folder, Delete Folder, Add File.
    static constexpr std::uint32_t kItems[] = {TREE_CMD_ADD_FOLDER, TREE_CMD_RENAME_FOLDER,
                                               TREE_CMD_DELETE_FOLDER, TREE_CMD_ADD_FILE};
    bool enabled[4];
    switch (subKind) {
    case 0:
    case 3:
        for (bool& on : enabled) on = true;
        break;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 12:
        for (bool& on : enabled) on = false;
        break;
    case 2:
    case 15: {
        // In the order of kItems: folders and files may be added here, but the folder itself can
        // be neither renamed nor deleted.
        const bool row[] = {true, false, false, true};
        std::copy(std::begin(row), std::end(row), enabled);
        break;
    }
    default: return;  // as the menu was left
    }
    for (int i = 0; i < 4; ++i)
        EnableMenuItem(menu.menu, kItems[i], MF_BYCOMMAND | (enabled[i] ? MF_ENABLED : MF_GRAYED));
}

void CQZ_MivoControlMyCanvasTree::EnableMenuFor(std::int32_t subKind) {
    // "My Mat Templates" is the mat templates' own "My Library".
    CQZ_MivoControlMyLibraryTree::EnableMenuFor(subKind == MIVO_FOLDER_MY_CANVAS
                                                    ? MIVO_FOLDER_MY_LIBRARY
                                                    : subKind);
}

void CQZ_MivoControlMyLibraryTree::OnContextMenu(HTREEITEM item, int x, int y, unsigned int) {
    CQZ_MivoFileEntry* entry = GetItemEntry(item);
    if (entry == nullptr || menu.menu == nullptr) return;
    // The menu is shared by all items, so its states are set again before each showing for a
    // folder. For other kinds they stay as last set.
    if (entry->kind == MIVO_ENTRY_FOLDER) EnableMenuFor(entry->subKind);
    // Must be stored before a command runs, because RunMenuCommand takes its folder from here and
    // not from the tree's selection.
    contextEntry = entry;
    const unsigned long chosen = menu.TrackPopup(x, y, window, nullptr);
    // Zero means the menu was closed without a choice. The call is virtual, so a derived tree can
    // filter the command.
    if (chosen != 0) RunMenuCommand(static_cast<std::uint32_t>(chosen));
}

void CQZ_MivoControlMyLibraryTree::RunMenuCommand(std::uint32_t commandId) {
    if (owner == nullptr) return;
    switch (commandId) {
    case TREE_CMD_ADD_FOLDER: owner->AddFolder(contextEntry, this); break;
    case TREE_CMD_RENAME_FOLDER: owner->RenameFolder(contextEntry, this); break;
    case TREE_CMD_DELETE_FOLDER: owner->DeleteFolder(contextEntry, this); break;
    case TREE_CMD_ADD_FILE: owner->ImportFiles(contextEntry, this); break;
    default: break;
    }
}

void CQZ_MivoControlMyPatternsTree::RunMenuCommand(std::uint32_t commandId) {
    // Add File is dropped without a message in this tree; the other commands take the usual path.
    if (commandId != TREE_CMD_ADD_FILE) CQZ_MivoControlMyLibraryTree::RunMenuCommand(commandId);
}

HTREEITEM CQZ_MivoControlMyLibraryTree::InsertItem(CQZ_MivoFileEntry* folder, HTREEITEM parent,
                                                   const std::u16string& text, int image) {
    if (folder == nullptr || window == nullptr) return nullptr;
    // The item structure wants a writable pointer, hence the local copy. The control copies the
    // text during the message, so the buffer may end with this function.
    std::u16string shown = text.substr(0, kInsertTextLimit);
    TVINSERTSTRUCTW insert;
    // A null parent makes a top-level item. TVI_LAST keeps siblings in the order they are
    // inserted; nothing is sorted here.
    insert.hParent = parent != nullptr ? parent : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.iImage = image;
    // Without its own value the selected state would fall back to image 0, and a selected font
    // would show the folder picture.
    insert.item.iSelectedImage = image;
    insert.item.pszText = shown.data();
    insert.item.lParam = reinterpret_cast<LPARAM>(folder);
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(window, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM CQZ_MivoControlMyLibraryTree::InsertFolderItem(CQZ_MivoFileEntry* folder,
                                                         HTREEITEM parent) {
    if (folder == nullptr) return nullptr;
    return InsertItem(folder, parent, FolderItemText(folder->title.ToWString(), *folder),
                      TREE_IMAGE_FOLDER);
}

HTREEITEM CQZ_MivoControlMyLibraryTree::InsertFontItem(CQZ_MivoFileEntry* folder,
                                                       HTREEITEM parent) {
    if (folder == nullptr) return nullptr;
    return InsertItem(folder, parent, folder->title.ToWString(), TREE_IMAGE_FONT);
}

CQZ_MivoFileEntry* CQZ_MivoControlMyLibraryTree::GetItemEntry(HTREEITEM item) {
    if (item == nullptr || window == nullptr) return nullptr;
    TVITEMW read;
    read.mask = TVIF_PARAM | TVIF_HANDLE;
    read.hItem = item;
    if (!SendMessageW(window, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read))) return nullptr;
    return EntryOf(read.lParam);
}

HTREEITEM CQZ_MivoControlMyLibraryTree::FindItemOfEntry(CQZ_MivoFileEntry* entry,
                                                        HTREEITEM start) {
    if (entry == nullptr || window == nullptr) return nullptr;
    // TVI_ROOT is no real item and cannot be asked for its children, so it is treated like null,
    // and the walk begins at the first top-level item.
    const HTREEITEM from = start == TVI_ROOT ? nullptr : start;
    for (HTREEITEM child = Next(window, from == nullptr ? TVGN_ROOT : TVGN_CHILD, from);
         child != nullptr; child = Next(window, TVGN_NEXT, child)) {
        // Each item is tested before its descendants, and those before its next sibling. The start
        // item itself is not tested, only what lies below it.
        if (GetItemEntry(child) == entry) return child;
        if (HTREEITEM deeper = FindItemOfEntry(entry, child)) return deeper;
    }
    return nullptr;
}

HTREEITEM CQZ_MivoControlMyLibraryTree::FindItemOfPath(const CQZ_FilePath& path, HTREEITEM start,
                                                       CQZ_MivoFileEntry** found) {
    if (window == nullptr) return nullptr;
    const HTREEITEM from = start == TVI_ROOT ? nullptr : start;
    for (HTREEITEM child = Next(window, from == nullptr ? TVGN_ROOT : TVGN_CHILD, from);
         child != nullptr; child = Next(window, TVGN_NEXT, child)) {
        CQZ_MivoFileEntry* entry = GetItemEntry(child);
        if (entry != nullptr && IsSamePath(entry->path, path)) {
            // Written only on a match, so the caller must set its variable beforehand. An item
            // without an entry cannot match, but its children are still searched.
            if (found != nullptr) *found = entry;
            return child;
        }
        if (HTREEITEM deeper = FindItemOfPath(path, child, found)) return deeper;
    }
    return nullptr;
}

void CQZ_MivoControlMyLibraryTree::UpdateItemText(HTREEITEM item, CQZ_MivoFileEntry* entry,
                                                  bool recursive) {
    // Either argument may be null: a missing item is found by searching for the entry, and a
    // missing entry is read from the item. If both are null, or the search fails, nothing changes.
    if (item == nullptr) {
        if (entry == nullptr) return;
        item = FindItemOfEntry(entry, TVI_ROOT);
        if (item == nullptr) return;
    } else if (entry == nullptr) {
        entry = GetItemEntry(item);
        if (entry == nullptr) return;
    }
    std::u16string text = FolderItemText(entry->name.ToWString(), *entry);
    TVITEMW change;
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = text.data();
    SendMessageW(window, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
    if (!recursive) return;
    // Each subfolder is passed without an item and so is searched for from the root. One that has
    // no item ends the call at once, and the folders below it are not visited.
    for (CQZ_MivoFileEntry* folder : entry->Folders()) UpdateItemText(nullptr, folder, true);
}

bool CQZ_MivoControlMyLibraryTree::AddChildFolders(CQZ_MivoFileEntry* folder, HTREEITEM parent,
                                                   bool recursive) {
    if (folder == nullptr) return false;
    // Without a given parent the folder must already have an item in the tree; if not, nothing is
    // added and the result is false.
    if (parent == nullptr) {
        parent = FindItemOfEntry(folder, TVI_ROOT);
        if (parent == nullptr) return false;
    }
    for (CQZ_MivoFileEntry* child : folder->Folders()) {
        HTREEITEM item = InsertFolderItem(child, parent);
        // A child whose item could not be inserted is passed over with its whole subtree, as there
        // is nothing to hang it on. The null test comes first because a null child also yields a
        // null item.
        if (recursive && item != nullptr && !child->Folders().empty())
            AddChildFolders(child, item, true);
    }
    return true;
}

bool CQZ_MivoControlMyLibraryTree::RemoveChildItems(CQZ_MivoFileEntry* entry) {
    HTREEITEM item = FindItemOfEntry(entry, TVI_ROOT);
    if (item == nullptr) return false;
    // Only the items below go; the entry's own item stays, as do the entries themselves.
    // AddChildFolders can then fill the branch again.
    DeleteChildren(item);
    return true;
}

void CQZ_MivoControlMyLibraryTree::MoveFolder(HTREEITEM draggedItem, CQZ_MivoFileEntry* dragged,
                                              HTREEITEM targetItem, CQZ_MivoFileEntry* target) {
    if (target == nullptr || dragged == nullptr) return;
    // Only a plain folder may be moved, and only into another plain folder or one of the two
    // listed special kinds.
    const bool allowed = target->kind == MIVO_ENTRY_FOLDER &&
                         (target->subKind == MIVO_FOLDER_PLAIN ||
                          target->subKind == MIVO_FOLDER_MY_LIBRARY ||
                          target->subKind == MIVO_FOLDER_LINKED_6) &&
                         dragged->subKind == MIVO_FOLDER_PLAIN && dragged != target;
    if (allowed) {
        // The move works on a copy, so dragged->path still holds the old location that RebasePaths
        // needs for its prefix test. Moving "/lib/a" into "/lib/b" makes "/lib/a/c" into
        // "/lib/b/a/c".
        CQZ_FilePath moved(dragged->path);
        const std::u16string from = dragged->path.GetPath();
        // The disk comes first: if the move fails, the entries and the tree are still untouched
        // and only the error is shown.
        if (moved.MoveTo(target->path, false)) {
            // The folder and everything in it now live under the new path.
            RebasePaths(dragged, from, moved.GetPath());
            // Taken out of the old parent before the new one gets it, so that the entry is not
            // listed under both.
            dragged->DetachFromParent();
            target->AddChild(dragged, ENTRY_ADD_TITLE_ORDER);
            // Deleting the item also removes the items under it, but not their entries. The text
            // of the new item is built afterwards from the moved entry.
            if (draggedItem != nullptr)
                SendMessageW(window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(draggedItem));
            HTREEITEM item = InsertFolderItem(dragged, targetItem);
            SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            return;
        }
    }
    // Reached both when the target is not allowed and when the move on disk failed. Null entries
    // return earlier without a message.
    ShowErrorBoxById(nullptr, res::IDS_ERROR, res::IDS_FOLDER_MOVE_REFUSED);
}
