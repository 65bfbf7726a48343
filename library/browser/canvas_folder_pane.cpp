/*
 * Runs a tree of library folders with its buttons, and turns each command into work on the disk,
 * on the folder entries and on the tree items. A selection event or a refresh ends in
 * NotifySelection, which has the owner show the folder and then sets the buttons from its
 * sub-kind. Commands from the buttons and from the tree's menu meet in the same methods, where
 * Resolve puts the selected folder in place of null. The tree items, the folders list and
 * currentFolder refer to entries by plain pointer, so an entry has to be taken out of them before
 * it is deleted.
 */
#include "library/browser/canvas_folder_pane.h"

#include <algorithm>
#include <string>

#include "dialogs/library_names/library_name_dialogs.h"
#include "library/browser/add_folder_dialog.h"
#include "library/browser/library_file_import.h"
#include "library/entries/file_entry.h"
#include "library/entries/file_entry_names.h"
#include "library/entries/folder_entries.h"
#include "library/managers/library_manager.h"
#include "platform/files/file_system.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCanvasFoldersNumber = 2223;
constexpr std::uint32_t kAddFolderDialogNumber = 2950;
constexpr std::size_t kLongestItemText = 512;

// The three values stand for add, delete and import, in that order.
constexpr FOLDER_BUTTONS kAllOn{BUTTON_ON, BUTTON_ON, BUTTON_ON};
constexpr FOLDER_BUTTONS kAllOff{BUTTON_OFF, BUTTON_OFF, BUTTON_OFF};
constexpr FOLDER_BUTTONS kUnchanged{BUTTON_KEEP, BUTTON_KEEP, BUTTON_KEEP};
constexpr FOLDER_BUTTONS kAddAndImport{BUTTON_ON, BUTTON_OFF, BUTTON_ON};

}  // namespace

CQZ_MivoMyCanvasTreeView::CQZ_MivoMyCanvasTreeView(CQZ_MivoCanvasFolderPaneOwner* owner)
    : owner(owner), tree(this) {}

// Takes off the handler that OnInitDialog registered, so the event keeps no call into a pane that
// is being destroyed.
CQZ_MivoMyCanvasTreeView::~CQZ_MivoMyCanvasTreeView() {
    tree.selectionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoMyCanvasTreeView::CreateIn(HWND parentWindow) {
    return CreateDialogFromTemplateId(res::IDD_MAT_TEMPLATE_FOLDERS, parentWindow,
                                      kCanvasFoldersNumber);
}

// The client area is measured first, while the pane still has its template size, because OnSize
// works out the growth from it.
bool CQZ_MivoMyCanvasTreeView::OnInitDialog() {
    ::platform::GetClientRect(window, &initialClient);
    ApplyButtons(kAllOff);
    tree.AttachToDlgItem(res::IDC_FOLDER_TREE, window, dialogNumber);
    tree.selectionEvent.AddHandler(this, &CQZ_MivoMyCanvasTreeView::OnTreeSelection);
    AddControlLayoutEntry(layout, &tree, false, false, true, true);
    AttachFolderButtons(Buttons(), window, dialogNumber, layout);
    return true;
}

bool CQZ_MivoMyCanvasTreeView::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word of a command is the control's id and the high word its notification code, so
    // the mask lets a button match whatever the code is.
    switch (commandId & 0xFFFF) {
    case res::IDC_FOLDER_ADD: AddFolder(nullptr); return true;
    case res::IDC_FOLDER_DELETE: DeleteFolder(nullptr); return true;
    case res::IDC_FOLDER_IMPORT: ImportFiles(nullptr); return true;
    case res::IDC_FOLDER_REFRESH: Refresh(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyCanvasTreeView::OnSize(int width, int height) {
    // The layout gets the growth since creation, not the size. With an initial client width of
    // 200, a width of 260 gives 60, and a width of 150 gives 0 instead of -50.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyCanvasTreeView::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_FOLDER_TREE && header != nullptr) {
        // The tree's notifications end here whatever the tree makes of them; the base dialog sees
        // only those of other controls.
        tree.OnNotify(static_cast<std::uint32_t>(controlId), header);
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

// Library roots can take new folders and files but cannot be deleted, MIVO_FOLDER_VIRTUAL_5 can
// only be deleted, and a sub-kind not listed leaves the buttons as they were.
FOLDER_BUTTONS CQZ_MivoMyCanvasTreeView::ButtonsFor(std::int32_t subKind) {
    switch (subKind) {
    case MIVO_FOLDER_PLAIN:
    case 3:
    case MIVO_FOLDER_SHORTCUT: return kAllOn;
    case MIVO_FOLDER_MY_LIBRARY:
    case MIVO_FOLDER_MY_PATTERNS:
    case MIVO_FOLDER_MY_CANVAS: return kAddAndImport;
    case MIVO_FOLDER_VIRTUAL_5: return {BUTTON_OFF, BUTTON_ON, BUTTON_OFF};
    case MIVO_FOLDER_LINKED_6:
    case MIVO_FOLDER_LINKED_7:
    case MIVO_FOLDER_MIVO_LIBRARY:
    case MIVO_FOLDER_FAVORITES:
    case MIVO_FOLDER_VIRTUAL_8: return kAllOff;
    default: return kUnchanged;
    }
}

void CQZ_MivoMyCanvasTreeView::ApplyButtons(const FOLDER_BUTTONS& buttons) {
    ApplyFolderButtons(Buttons(), buttons);
}

// The owner is told first, and also of null, which is how it learns that nothing is selected. For
// null or an entry that is no folder, the buttons go off and currentFolder keeps its last folder.
void CQZ_MivoMyCanvasTreeView::NotifySelection(CQZ_MivoFileEntry* entry) {
    if (owner != nullptr) owner->ShowFolder(entry);
    if (entry == nullptr || entry->kind != MIVO_ENTRY_FOLDER) {
        ApplyButtons(kAllOff);
        return;
    }
    currentFolder = entry;
    ApplyButtons(ButtonsFor(entry->subKind));
}

// Asks the control for its caret item instead of relying on currentFolder, which can lag behind.
// Null before the tree has a window or when nothing is selected.
CQZ_MivoFileEntry* CQZ_MivoMyCanvasTreeView::SelectedFolder() {
    if (tree.window == nullptr) return nullptr;
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item != nullptr ? tree.GetItemEntry(item) : nullptr;
}

// The error box has already been shown when this returns null, so callers just return.
CQZ_MivoFileEntry* CQZ_MivoMyCanvasTreeView::Resolve(CQZ_MivoFileEntry* folder) {
    if (folder == nullptr) folder = SelectedFolder();
    if (folder == nullptr) ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_SAVE_CUT_NO_FOLDER);
    return folder;
}

void CQZ_MivoMyCanvasTreeView::AddFolder(CQZ_MivoFileEntry* folder) {
    CQZ_MivoFileEntry* parent = Resolve(folder);
    if (parent == nullptr) return;
    CQZ_MivoMyLibraryAddFolderDialog dialog(parent);
    dialog.dialogNumber = kAddFolderDialogNumber;
    if (dialog.Run(window) != IDOK) return;
    // Found before the new entry exists; the new item is inserted below it.
    HTREEITEM parentItem = tree.FindItemOfEntry(parent, nullptr);
    CQZ_MivoFileEntry* added = dialog.shortcut ? new CQZ_MivoFileEntryFolderShortcut()
                                               : new CQZ_MivoFileEntryFolder();
    added->SetPath(dialog.resultPath, 255);
    parent->AddChild(added, ENTRY_ADD_TITLE_ORDER);
    // A shortcut shows the templates of the folder it leads to.
    CQZ_MivoMyLibraryManager* manager = owner != nullptr ? owner->GetManager() : nullptr;
    if (dialog.shortcut && manager != nullptr) manager->LoadFolderFiles(added->path, added);
    AddFolderItem(added, parentItem);
    tree.SortChildren(TVI_ROOT);
}

// Only this folder's item gets the new text. The tree is not sorted again, so the item keeps its
// place.
void CQZ_MivoMyCanvasTreeView::RenameFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    CQZ_MivoFileEntryNames names(*folder);
    if (RunAddFolderDialog(names, LIBRARY_FOLDER_RENAME, window, nullptr) != IDOK) return;
    if (HTREEITEM item = tree.FindItemOfEntry(folder, nullptr))
        SetItemText(item, std::u16string(folder->name.view()));
}

void CQZ_MivoMyCanvasTreeView::ImportFiles(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    const std::vector<CQZ_FilePath> chosen = ChooseLibraryFilesToImport(window, false);
    if (!chosen.empty()) ImportAsTemplates(chosen, folder);
}

// Returns how many containers the owner accepted: with three containers and one refused, the
// result is 2, and all three work copies are deleted. Without a folder or an owner nothing is
// packaged and the result is 0.
int CQZ_MivoMyCanvasTreeView::ImportAsTemplates(const std::vector<CQZ_FilePath>& files,
                                                CQZ_MivoFileEntry* folder) {
    if (folder == nullptr || owner == nullptr) return 0;
    const CQZ_String artist(owner->SignedInUser());
    int imported = 0;
    for (const CQZ_FilePath& container : PackageMatTemplateFiles(files, artist)) {
        if (owner->ImportFileIntoFolder(container, folder)) ++imported;
        // The work copy has served once it is in the folder (or refused).
        container.DeleteFile();
    }
    // One refresh after the loop serves all the files, and it runs even when none was accepted.
    Refresh();
    return imported;
}

// Works from the disk inwards: the folder goes from the disk first, and only when that succeeds do
// the tree item, the owner's references, this pane's lists and the parent let go of the entry. A
// failure on disk therefore leaves the tree and the entries as they were.
void CQZ_MivoMyCanvasTreeView::DeleteFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    if (folder->path.IsEmpty() || !folder->path.Exists()) return;
    // Starts as no, so the folder is deleted only if the box stores an explicit yes.
    int answer = IDNO;
    const std::u16string name(folder->name.view());
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION,
                                      nullptr, &answer),
                       res::IDS_DELETE_FOLDER_TITLE, res::IDS_DELETE_FOLDER_QUESTION, name.c_str());
    if (answer != IDYES) return;
    // A shortcut loses its link only; its target stays.
    const std::string path = folder->path.GetPathUtf8();
    // Any folder but a shortcut goes to the trash with its contents. Both calls report success as
    // 0.
    const bool gone = folder->subKind == MIVO_FOLDER_SHORTCUT ? RemoveFile(path) == 0
                                                              : MoveToTrash(path) == 0;
    if (!gone) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_FOLDER_DELETE_FAILED);
        return;
    }
    if (HTREEITEM item = tree.FindItemOfEntry(folder, nullptr))
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    if (owner != nullptr) {
        // Showing null and forgetting the folder come before the delete at the end, while the
        // pointer is still valid.
        owner->ShowFolder(nullptr);
        owner->ForgetFolder(folder);
    }
    if (currentFolder == folder) currentFolder = nullptr;
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    if (CQZ_MivoFileEntry* parent = folder->Parent()) parent->RemoveChild(folder, 0);
    delete folder;
}

void CQZ_MivoMyCanvasTreeView::Refresh() {
    CQZ_MivoFileEntry* selected = SelectedFolder();
    // The path is copied before the reload, so finding the folder again does not depend on the old
    // entry pointer.
    const CQZ_FilePath remembered = selected != nullptr ? selected->path : CQZ_FilePath();
    if (owner != nullptr) owner->Reload();
    if (remembered.IsEmpty()) return;
    CQZ_MivoFileEntry* found = nullptr;
    HTREEITEM item = tree.FindItemOfPath(remembered, nullptr, &found);
    if (item == nullptr) return;
    // A tree view reports no change when its caret item is selected again, so the selection is
    // cleared first. NotifySelection is then called directly, which brings the shown folder and
    // the buttons up to date in any case.
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    NotifySelection(tree.GetItemEntry(item));
}

HTREEITEM CQZ_MivoMyCanvasTreeView::AddFolderItem(CQZ_MivoFileEntry* folder, HTREEITEM parent) {
    if (folder == nullptr) return nullptr;
    folders.push_back(folder);
    return tree.InsertFolderItem(folder, parent);
}

// Unlike ClearTree this deletes the entry itself, so the caller must not use the pointer after
// true. Null counts as done; a folder that was not given an item here is left alone and gives
// false.
bool CQZ_MivoMyCanvasTreeView::RemoveFolderItem(CQZ_MivoFileEntry* folder, HTREEITEM item) {
    if (folder == nullptr) return true;
    const auto at = std::find(folders.begin(), folders.end(), folder);
    if (at == folders.end()) return false;
    folders.erase(at);
    if (item != nullptr) SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    if (currentFolder == folder) currentFolder = nullptr;
    delete folder;
    return true;
}

// Deleting TVI_ROOT removes every item at once. The entries stay alive; only the pointers to them
// are dropped.
void CQZ_MivoMyCanvasTreeView::ClearTree() {
    if (tree.window != nullptr)
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    folders.clear();
    currentFolder = nullptr;
}

void CQZ_MivoMyCanvasTreeView::SetItemText(HTREEITEM item, const std::u16string& text) {
    if (item == nullptr || tree.window == nullptr) return;
    // A local copy, because pszText needs a writable buffer; SendMessageW returns only after the
    // control has handled it. A text of 600 units is cut to its first 512.
    std::u16string cut = text.substr(0, kLongestItemText);
    TVITEMW change{};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = cut.data();
    SendMessageW(tree.window, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
}
