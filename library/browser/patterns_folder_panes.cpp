/*
 * Runs two child dialogs for choosing where patterns come from: a folder tree with command
 * buttons, and a pane whose single button loads a picture. In the tree pane, buttons and the
 * tree's menu lead to the same folder methods, and a null folder means the one selected in the
 * tree. Each selection goes through NotifySelection, which records it, tells the owner and sets
 * the buttons. The tree's items, the folders list and currentFolder point at the same entries, so
 * a method that deletes an entry must clear it from all three first. The picture pane keeps no
 * such state and passes the chosen path to its owner.
 */
#include "library/browser/patterns_folder_panes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/library_names/library_name_dialogs.h"
#include "library/browser/library_file_import.h"
#include "library/entries/file_entry.h"
#include "library/entries/file_entry_names.h"
#include "library/entries/folder_entries.h"
#include "platform/files/file_system.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/file_dialog/choose_files.h"
#include "ui/file_dialog/file_dialog.h"

using namespace platform;

namespace {

constexpr std::uint32_t kPatternFoldersNumber = 2924;
constexpr std::uint32_t kPatternImageFolderNumber = 2928;

// The pictures a pattern can be made of.
void AddImageFilters(FILE_DIALOG_REQUEST& request) {
    // Both groups match the same five extensions; they differ in label and order.
    request.filters.AddGroup(u"All Readable Files",
                             {u"*.jpg", u"*.gif", u"*.bmp", u"*.png", u"*.tiff"});
    request.filters.AddGroup(u"All Images (*.bmp,*.gif,*.jpg,*.png,*.tiff)",
                             {u"*.bmp", u"*.gif", u"*.png", u"*.jpg", u"*.tiff"});
}

}  // namespace

// --- The patterns library's folders -------------------------------------------

CQZ_MivoMyPatternsTreeView_MyPatterns::CQZ_MivoMyPatternsTreeView_MyPatterns(
    CQZ_MivoPatternFolderPaneOwner* owner)
    : owner(owner), tree(this) {}

// The tree is a member and is destroyed after this body, so the handler is removed first and no
// late selection event can reach a half-destroyed pane.
CQZ_MivoMyPatternsTreeView_MyPatterns::~CQZ_MivoMyPatternsTreeView_MyPatterns() {
    tree.selectionEvent.RemoveHandlersOf(this);
}

bool CQZ_MivoMyPatternsTreeView_MyPatterns::CreateIn(HWND parentWindow) {
    return CreateDialogFromTemplateId(res::IDD_PATTERNS_FOLDERS, parentWindow,
                                      kPatternFoldersNumber);
}

// The client size is taken before any resizing, because OnSize measures growth against it. The
// tree must be attached before it gets a handler or a layout entry. The button states start off,
// and NotifySelection enables add, delete and import once a suitable folder is selected.
bool CQZ_MivoMyPatternsTreeView_MyPatterns::OnInitDialog() {
    GetClientRect(window, &initialClient);
    tree.AttachToDlgItem(res::IDC_FOLDER_TREE, window, dialogNumber);
    tree.selectionEvent.AddHandler(this, &CQZ_MivoMyPatternsTreeView_MyPatterns::OnTreeSelection);
    AddControlLayoutEntry(layout, &tree, false, false, true, true);
    AttachFolderButtons(Buttons(), window, dialogNumber, layout);
    ApplyFolderButtons(Buttons(), {BUTTON_OFF, BUTTON_OFF, BUTTON_OFF});
    return true;
}

bool CQZ_MivoMyPatternsTreeView_MyPatterns::OnCommand(std::uint32_t commandId,
                                                      DIALOG_MESSAGE& message) {
    // The low 16 bits of a command are the control's id and the high bits its notification code,
    // so the mask matches the id whatever the code is.
    switch (commandId & 0xFFFF) {
    case res::IDC_FOLDER_ADD: AddFolder(nullptr); return true;
    case res::IDC_FOLDER_DELETE: DeleteFolder(nullptr); return true;
    case res::IDC_FOLDER_IMPORT: ImportFiles(nullptr); return true;
    case res::IDC_FOLDER_REFRESH: Refresh(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyPatternsTreeView_MyPatterns::OnSize(int width, int height) {
    // The layout receives the growth since OnInitDialog, not the size. With an initial client
    // width of 200, a width of 260 gives 260 + 0 - 200 = 60, while 150 gives -50, which is raised
    // to 0, so the controls are never laid out smaller than the template.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyPatternsTreeView_MyPatterns::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_FOLDER_TREE && header != nullptr) {
        tree.OnNotify(static_cast<std::uint32_t>(controlId), header);
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

// Null is a valid argument: it clears currentFolder and is still passed to the owner, but leaves
// the buttons alone, as does an entry that is not a folder.
void CQZ_MivoMyPatternsTreeView_MyPatterns::NotifySelection(CQZ_MivoFileEntry* entry) {
    currentFolder = entry;
    if (owner != nullptr) owner->ShowFolderOf(entry);
    if (entry == nullptr || entry->kind != MIVO_ENTRY_FOLDER) return;
    // Plain folders take every command; the user folder no deletion; the
    // other kinds leave the buttons as they were.
    switch (entry->subKind) {
    case MIVO_FOLDER_PLAIN:
    case 3:
        for (CQZ_ControlButton* button : {&addButton, &deleteButton, &importButton})
            button->Enable(true);
        break;
    case MIVO_FOLDER_MY_LIBRARY:
    case MIVO_FOLDER_MY_PATTERNS:
        addButton.Enable(true);
        deleteButton.Enable(false);
        importButton.Enable(true);
        break;
    default: break;
    }
}

// Asks the tree control for its caret item instead of reading currentFolder, so the answer follows
// the control itself. The result is null before the tree has a window or when nothing is selected.
CQZ_MivoFileEntry* CQZ_MivoMyPatternsTreeView_MyPatterns::SelectedFolder() {
    if (tree.window == nullptr) return nullptr;
    const auto item =
        reinterpret_cast<HTREEITEM>(SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item != nullptr ? tree.GetItemEntry(item) : nullptr;
}

// Turns a command's argument into a real folder: the given one, else the selected one. When there
// is neither, the user has already seen the error box, so callers just return on null.
CQZ_MivoFileEntry* CQZ_MivoMyPatternsTreeView_MyPatterns::Resolve(CQZ_MivoFileEntry* folder) {
    if (folder == nullptr) folder = SelectedFolder();
    if (folder == nullptr) ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_SAVE_CUT_NO_FOLDER);
    return folder;
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::AddFolder(CQZ_MivoFileEntry* folder) {
    CQZ_MivoFileEntry* parent = Resolve(folder);
    if (parent == nullptr) return;
    CQZ_MivoFileEntryNames names(*parent);
    CQZ_FilePath made;
    // An OK with an empty path counts as a cancel, so no entry without a path is added.
    if (RunAddFolderDialog(names, LIBRARY_FOLDER_ADD, window, &made) != IDOK || made.IsEmpty())
        return;
    auto* added = new CQZ_MivoFileEntryFolder();
    added->SetPath(made, 255);
    // The entry joins its parent before the tree gets an item for it, and AddFolderItem also lists
    // it in folders, which RemoveFolderItem later relies on.
    parent->AddChild(added, 0);
    AddFolderItem(added, tree.FindItemOfEntry(parent, nullptr));
    tree.SortChildren(TVI_ROOT);
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::RenameFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    CQZ_MivoFileEntryNames names(*folder);
    if (RunAddFolderDialog(names, LIBRARY_FOLDER_RENAME, window, nullptr) != IDOK) return;
    // The label is taken from the entry itself, which is why the dialog is not asked for a path. A
    // folder with no item in the tree needs no update.
    if (HTREEITEM item = tree.FindItemOfEntry(folder, nullptr))
        tree.UpdateItemText(item, folder, false);
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::DeleteFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    // Starts as No, so a box that closes without writing an answer deletes nothing.
    int answer = IDNO;
    const std::u16string name(folder->name.view());
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION, nullptr, &answer),
        res::IDS_DELETE_FOLDER_TITLE, res::IDS_DELETE_FOLDER_QUESTION, name.c_str());
    if (answer != IDYES) return;
    // Only an empty folder goes.
    if (folder->path.IsEmpty() || RemoveDirectory(folder->path.GetPathUtf8()) != 0) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_FOLDER_DELETE_FAILED);
        return;
    }
    if (CQZ_MivoFileEntry* parent = folder->Parent()) parent->RemoveChild(folder, 0);
    // The item goes while the entry is still alive, because a tree control sends notifications
    // during a deletion and its items refer to entries. The entry itself is deleted last, after
    // folders and currentFolder have let go of it.
    if (HTREEITEM item = tree.FindItemOfEntry(folder, nullptr))
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    if (currentFolder == folder) currentFolder = nullptr;
    delete folder;
}

std::vector<CQZ_FilePath> CQZ_MivoMyPatternsTreeView_MyPatterns::ChooseImages() {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_MULTIPLE | FDR_TITLE;
    request->title.LoadResource(res::IDS_CHOOSE_IMAGE);
    AddImageFilters(*request);
    return ChooseFilesToOpen(std::move(request), window);
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::ImportFiles(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    const std::vector<CQZ_FilePath> chosen = ChooseImages();
    // An empty choice means the dialog was cancelled, so the library is not reloaded for nothing.
    if (!chosen.empty()) ImportPictures(chosen, folder);
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::ImportPictures(const std::vector<CQZ_FilePath>& pictures,
                                                           CQZ_MivoFileEntry* folder) {
    if (folder == nullptr || owner == nullptr) return;
    // Each picture becomes a pattern container and is copied beside it.
    PackagePatternFiles(pictures, folder->path, CQZ_String(owner->SignedInUser()));
    // The result of each import is not read, so one picture that fails does not stop the rest, and
    // the refresh follows either way.
    for (const CQZ_FilePath& picture : pictures) owner->ImportInto(picture, folder);
    Refresh();
}

void CQZ_MivoMyPatternsTreeView_MyPatterns::Refresh() {
    CQZ_MivoFileEntry* selected = SelectedFolder();
    // The path is copied before the reload and looked up again afterwards, so the selection can be
    // restored even if the reload replaces the entries. Holding on to the selected pointer would
    // not allow that.
    const CQZ_FilePath remembered = selected != nullptr ? selected->path : CQZ_FilePath();
    if (owner != nullptr) owner->ReloadLibrary();
    if (remembered.IsEmpty()) return;
    CQZ_MivoFileEntry* found = nullptr;
    HTREEITEM item = tree.FindItemOfPath(remembered, nullptr, &found);
    if (item == nullptr) return;
    // Clearing the selection first makes the second message a real change; a tree control reports
    // nothing when the item is already selected. NotifySelection is then called directly, so the
    // owner and buttons are updated in any case.
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    NotifySelection(tree.GetItemEntry(item));
}

// Lists the folder and then gives it an item. A null folder is ignored and yields a null item.
HTREEITEM CQZ_MivoMyPatternsTreeView_MyPatterns::AddFolderItem(CQZ_MivoFileEntry* folder,
                                                               HTREEITEM parent) {
    if (folder == nullptr) return nullptr;
    folders.push_back(folder);
    return tree.InsertFolderItem(folder, parent);
}

bool CQZ_MivoMyPatternsTreeView_MyPatterns::RemoveFolderItem(CQZ_MivoFileEntry* folder,
                                                             HTREEITEM item) {
    if (folder == nullptr) return true;
    // Being listed is the condition for deletion: an unlisted entry is left untouched. Unlike
    // DeleteFolder, this asks nothing and does not touch the directory on disk.
    const auto at = std::find(folders.begin(), folders.end(), folder);
    if (at == folders.end()) return false;
    folders.erase(at);
    if (item != nullptr && tree.window != nullptr)
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    if (currentFolder == folder) currentFolder = nullptr;
    folder->DetachFromParent();
    delete folder;
    return true;
}

// Removes the items and forgets the entries without deleting them. currentFolder is reset after
// the items are gone, so a selection change reported during the deletion cannot leave it set.
void CQZ_MivoMyPatternsTreeView_MyPatterns::ClearTree() {
    if (tree.window != nullptr)
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    folders.clear();
    currentFolder = nullptr;
}

// --- The loaded pictures' button ------------------------------------------------

bool CQZ_MivoMyPatternsTreeView_Image::CreateIn(HWND parentWindow) {
    return CreateDialogFromTemplateId(res::IDD_PATTERNS_IMAGE_FOLDER, parentWindow,
                                      kPatternImageFolderNumber);
}

bool CQZ_MivoMyPatternsTreeView_Image::OnInitDialog() {
    GetClientRect(window, &initialClient);
    loadButton.AttachToDlgItem(res::IDC_PATTERNS_LOAD_IMAGE, window, dialogNumber);
    return true;
}

bool CQZ_MivoMyPatternsTreeView_Image::OnCommand(std::uint32_t commandId,
                                                 DIALOG_MESSAGE& message) {
    if ((commandId & 0xFFFF) == res::IDC_PATTERNS_LOAD_IMAGE) {
        LoadImage();
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoMyPatternsTreeView_Image::ChooseImage(CQZ_FilePath& chosen) {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_TITLE;
    request->title.LoadResource(res::IDS_CHOOSE_IMAGE);
    request->filters.AddGroup(u"All Images", {u"*.bmp", u"*.gif", u"*.jpg", u"*.png"});
    request->filters.AddGroup(u"Bitmap Files (*.bmp)", {u"*.bmp"});
    request->filters.AddGroup(u"GIF Files (*.gif)", {u"*.gif"});
    request->filters.AddGroup(u"JPEG Files (*.jpg)", {u"*.jpg"});
    request->filters.AddGroup(u"PNG Files (*.png)", {u"*.png"});
    request->filters.AddGroup(u"All Files (*.*)", {u"*.*"});
    // FDR_MULTIPLE is not set here, so the first path is the choice. On a cancel, chosen keeps its
    // former value.
    const std::vector<CQZ_FilePath> files =
        ChooseFilesToOpen(std::move(request), GetParent(window));
    if (files.empty()) return false;
    chosen = files.front();
    return true;
}

void CQZ_MivoMyPatternsTreeView_Image::LoadImage() {
    CQZ_FilePath chosen;
    // The dialog runs before the owner is checked, so without an owner the choice is dropped.
    if (!ChooseImage(chosen) || owner == nullptr) return;
    // The returned entry is not needed here: a null one means the owner has already shown its
    // error box.
    owner->LoadImage(chosen);
}
