/*
 * Shows the library's mat templates as a folder tree and a thumbnail pane with a draggable
 * splitter between them. The base view handles layout, splitter and context menus, the next class
 * adds lookups in the manager's file index, and the last one owns both panes and fills them.
 * Selecting a folder leads to ShowFolder, which loads its files and passes it to the thumbnails.
 * Entries are shared as plain pointers between manager, panes and canvas window, so holders must
 * let go of an entry before it is cleared.
 */
#include "library/browser/canvas_content_pane.h"

#include <algorithm>
#include <utility>

#include "foundation/files/app_folders.h"
#include "foundation/files/file_path.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "library/browser/mat_template_window.h"
#include "library/browser/thumb_view.h"
#include "library/entries/folder_entries.h"
#include "library/managers/library_managers.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"

using namespace platform;

// --- CQZ_MivoMyCanvasViewUI ---------------------------------------------------------------

CQZ_MivoMyCanvasViewUI::CQZ_MivoMyCanvasViewUI(CQZ_MivoMyCanvasUI* window,
                                               CQZ_MivoLibraryWorkspace* workspace,
                                               std::u16string title)
    : canvasWindow(window), workspace(workspace), title(std::move(title)) {
    itemMenu.CreateEmpty();
    favoritesMenu.CreateEmpty();
}

CQZ_MivoMyCanvasViewUI::~CQZ_MivoMyCanvasViewUI() {
    itemMenu.DestroyMenu();
    favoritesMenu.DestroyMenu();
    optionsMenu.DestroyMenu();
}

void CQZ_MivoMyCanvasViewUI::ActivateTemplate(CQZ_MivoFileEntry* entry) {
    if (entry != nullptr && canvasWindow != nullptr) canvasWindow->ChooseTemplate(entry);
}

// Unlike ActivateTemplate, this passes a null entry on to the window.
void CQZ_MivoMyCanvasViewUI::ChooseTemplate(CQZ_MivoFileEntry* entry) {
    if (canvasWindow != nullptr) canvasWindow->ChooseTemplate(entry);
}

// Drops the view's own pointer and has the window drop its entries of that folder, so it belongs
// before the folder goes away.
void CQZ_MivoMyCanvasViewUI::ForgetFolder(CQZ_MivoFileEntry* folder) {
    if (currentFolder == folder) currentFolder = nullptr;
    if (canvasWindow != nullptr) canvasWindow->ForgetEntriesOf(folder);
}

// The folder must not be null. Its sub-folders stay, since only the file flag is passed.
void CQZ_MivoMyCanvasViewUI::ClearFiles(CQZ_MivoFileEntry* folder) {
    // The window may have chosen one of them.
    if (canvasWindow != nullptr) canvasWindow->ForgetEntriesOf(folder);
    folder->ClearChildren(ENTRY_CLEAR_FILES);
}

std::uint32_t CQZ_MivoMyCanvasViewUI::TrackContextMenu(std::uint32_t menuId,
                                                       const std::vector<std::uint32_t>& grayed) {
    return TrackContextMenuWithout(menuId, grayed, {});
}

// Returns the chosen command id, or 0 when the menu cannot be loaded, is dismissed, or yields a
// greyed or removed command.
std::uint32_t CQZ_MivoMyCanvasViewUI::TrackContextMenuWithout(
    std::uint32_t menuId, const std::vector<std::uint32_t>& grayed,
    const std::vector<std::uint32_t>& removed) {
    CQZ_Menu& menu = menuId == THUMB_MENU_FAVORITES ? favoritesMenu : itemMenu;
    // Loaded afresh for each use, because greying and deleting below change the loaded menu and
    // would otherwise carry over to the next call.
    menu.DestroyMenu();
    if (!menu.LoadFromResource(GetAppModuleHolder(), menuId)) return 0;
    // A menu resource loads as a menu bar; the popup to show is its first sub-menu.
    HMENU items = GetSubMenu(menu.menu, 0);
    if (items == nullptr) return 0;
    for (std::uint32_t id : grayed) EnableMenuItem(items, id, MF_BYCOMMAND | MF_GRAYED);
    for (std::uint32_t id : removed) DeleteMenu(items, id, MF_BYCOMMAND);
    POINT cursor{};
    GetCursorPos(&cursor);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message. The
    // cursor position is already in the screen coordinates it expects.
    const auto chosen =
        static_cast<std::uint32_t>(TrackPopupMenuEx(items, TPM_RETURNCMD, cursor.x, cursor.y,
                                                    this->CQZ_Dialog::window, nullptr));
    // A left-out or greyed command never runs.
    if (std::find(removed.begin(), removed.end(), chosen) != removed.end()) return 0;
    if (std::find(grayed.begin(), grayed.end(), chosen) != grayed.end()) return 0;
    return chosen;
}

// Places the tree at the left and the thumbnails right of the splitter, both below topOffset.
// Panes without a window are skipped, so it can run before they exist.
void CQZ_MivoMyCanvasViewUI::LayOutPanes() {
    HWND self = CQZ_Dialog::window;
    if (self == nullptr) return;
    RECT client{};
    ::platform::GetClientRect(self, &client);
    const int height = std::max<int>(client.bottom - client.top - topOffset, kCanvasLeastPaneSize);
    const int width = client.right - client.left;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With a least size of 50, a splitter of 4 and a window 80 wide, 80 - 4 - 50 = 26
    // is raised to 50, so the tree gets 50. The thumbnails then get 50 as well and reach past the
    // window's edge.
    treeWidth = std::clamp(treeWidth, kCanvasLeastPaneSize,
                           std::max(kCanvasLeastPaneSize,
                                    width - kCanvasSplitterWidth - kCanvasLeastPaneSize));
    const int thumbWidth =
        std::max(width - treeWidth - kCanvasSplitterWidth, kCanvasLeastPaneSize);
    if (CQZ_Dialog* tree = GetTreePane(); tree != nullptr && tree->window != nullptr) {
        MoveWindow(tree->window, 0, topOffset, treeWidth, height, 1);
        tree->OnSize(treeWidth, height);
    }
    if (CQZ_Dialog* thumbs = GetThumbPane(); thumbs != nullptr && thumbs->window != nullptr) {
        MoveWindow(thumbs->window, treeWidth + kCanvasSplitterWidth, topOffset, thumbWidth, height,
                   1);
        thumbs->OnSize(thumbWidth, height);
    }
}

// The delta counts from the press, not from the last move. Pressed at a width of 200 and moved by
// 10 and then to 15 in total, the tree becomes 210 and then 215; adding to the current width would
// give 225. LayOutPanes brings the result into range.
void CQZ_MivoMyCanvasViewUI::SetTreeWidth(int delta) {
    treeWidth = treeWidthAtPress + delta;
    LayOutPanes();
}

bool CQZ_MivoMyCanvasViewUI::OnLButtonDown(int x, int y, WPARAM) {
    // The splitter's strip includes its left edge and excludes its right one: with a tree of 200
    // and a splitter of 4 it is x from 200 to 203.
    if (x < treeWidth || x >= treeWidth + kCanvasSplitterWidth) return false;
    splitterDragging = true;
    pressX = x;
    pressY = y;
    treeWidthAtPress = treeWidth;
    // With the mouse captured, the moves and the release still arrive when the pointer leaves the
    // window; OnLButtonUp gives the capture back.
    SetCapture(CQZ_Dialog::window);
    if (resizeCursor != nullptr) SetCursor(resizeCursor);
    return true;
}

bool CQZ_MivoMyCanvasViewUI::OnLButtonUp(int, int, WPARAM) {
    if (!splitterDragging) return false;
    splitterDragging = false;
    ReleaseCapture();
    return true;
}

bool CQZ_MivoMyCanvasViewUI::OnMouseMove(int x, int, WPARAM) {
    // Done without a drag too, so the resize cursor appears on mere hovering; the message is still
    // reported as not handled in that case.
    if (x >= treeWidth && x < treeWidth + kCanvasSplitterWidth && resizeCursor != nullptr)
        SetCursor(resizeCursor);
    if (!splitterDragging) return false;
    SetTreeWidth(x - pressX);
    return true;
}

// --- CQZ_MivoMyCanvasViewUI_MyLibrary --------------------------------------------------------

CQZ_MivoMyCanvasViewUI_MyLibrary::CQZ_MivoMyCanvasViewUI_MyLibrary(
    CQZ_MivoMyCanvasUI* window, CQZ_MivoLibraryWorkspace* workspace, std::u16string title,
    CQZ_MivoMyLibraryManager_Canvas* manager)
    : CQZ_MivoMyCanvasViewUI(window, workspace, std::move(title)), manager(manager) {}

// Gives an empty name when there is no workspace.
std::u16string CQZ_MivoMyCanvasViewUI_MyLibrary::SignedInUser() {
    std::u16string user;
    if (workspace != nullptr) workspace->IsSignedIn(user);
    return user;
}

CQZ_MivoMyLibraryManager* CQZ_MivoMyCanvasViewUI_MyLibrary::GetManager() {
    return manager;
}

bool CQZ_MivoMyCanvasViewUI_MyLibrary::UpdateTags(CQZ_MivoFileEntry* entry) {
    return manager != nullptr && manager->fileIndex != nullptr && manager->fileIndex->UpdateTags(entry);
}

bool CQZ_MivoMyCanvasViewUI_MyLibrary::ListFileIds(std::vector<std::int32_t>& ids) {
    constexpr std::uint32_t kMatTemplateType = 8;
    return manager != nullptr && manager->fileIndex != nullptr &&
           manager->fileIndex->ListIdsByType(ids, kMatTemplateType);
}

CQZ_MivoFileEntry* CQZ_MivoMyCanvasViewUI_MyLibrary::FindEntryByPath(const CQZ_FilePath& path) {
    if (manager == nullptr || manager->fileIndex == nullptr) return nullptr;
    return manager->fileIndex->FindByPath(path, manager);
}

CQZ_MivoFileEntry* CQZ_MivoMyCanvasViewUI_MyLibrary::FindEntryByTitle(const CQZ_String& title,
                                                                      const CQZ_String& fileName) {
    if (manager == nullptr || manager->fileIndex == nullptr) return nullptr;
    return manager->fileIndex->FindByTitle(title, &fileName, manager);
}

void CQZ_MivoMyCanvasViewUI_MyLibrary::SelectProductLibrary() {
    if (manager != nullptr) SelectFolderEntry(manager->productLibrary);
}

// --- CQZ_MivoMyCanvasView_MyLibrary ----------------------------------------------------------

CQZ_MivoMyCanvasView_MyLibrary::CQZ_MivoMyCanvasView_MyLibrary(
    CQZ_MivoMyCanvasUI* window, CQZ_MivoLibraryWorkspace* workspace, std::u16string title,
    CQZ_MivoMyLibraryManager_Canvas* manager)
    : CQZ_MivoMyCanvasViewUI_MyLibrary(window, workspace, std::move(title), manager),
      treePane(this),
      thumbPane(this) {}

CQZ_MivoMyCanvasView_MyLibrary::~CQZ_MivoMyCanvasView_MyLibrary() = default;

// The order counts: the panes must exist before they are laid out, and the tree needs its items
// before the product library can be selected in it.
bool CQZ_MivoMyCanvasView_MyLibrary::OnInitDialog() {
    HWND self = CQZ_Dialog::window;
    optionsMenu.LoadFromResource(GetAppModuleHolder(), res::IDR_MAT_TEMPLATE_OPTIONS);
    GetWindowRect(self, &initialWindowRect);
    resizeCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE));
    treeWidthAtPress = kCanvasTreeWidth;
    topOffset = 0;
    treePane.CreateIn(self);
    thumbPane.CreateIn(self);
    LayOutPanes();
    ShowWindow(treePane.window, SW_SHOW);
    ShowWindow(thumbPane.window, SW_SHOW);
    BuildTreeItems();
    if (manager != nullptr && manager->productLibrary != nullptr) SelectProductLibrary();
    return true;
}

// The size passed in is not needed, as LayOutPanes reads the client area itself.
bool CQZ_MivoMyCanvasView_MyLibrary::OnSize(int, int) {
    LayOutPanes();
    return true;
}

// Adds a folder before its children, because a child needs its parent's item handle. A failed
// insertion ends that branch and returns null.
HTREEITEM CQZ_MivoMyCanvasView_MyLibrary::AddFolderTree(CQZ_MivoFileEntry* folder, HTREEITEM parent) {
    HTREEITEM item = treePane.AddFolderItem(folder, parent);
    // The product library's folders are not listed in the tree.
    if (item == nullptr || folder->subKind == MIVO_FOLDER_MIVO_LIBRARY) return item;
    for (CQZ_MivoFileEntry* child : folder->Folders()) AddFolderTree(child, item);
    return item;
}

// Adds the three top folders in the order they appear in the tree; a folder the manager lacks
// leaves its item null.
void CQZ_MivoMyCanvasView_MyLibrary::BuildTreeItems() {
    if (manager == nullptr) return;
    favoritesItem = manager->favorites != nullptr ? AddFolderTree(manager->favorites, nullptr) : nullptr;
    productItem =
        manager->productLibrary != nullptr ? AddFolderTree(manager->productLibrary, nullptr) : nullptr;
    userItem = manager->userFolder != nullptr ? AddFolderTree(manager->userFolder, nullptr) : nullptr;
}

// Deletes the commands from the loaded menu itself. On later openings they are already gone, and
// DeleteMenu by command then simply finds nothing.
void CQZ_MivoMyCanvasView_MyLibrary::UpdateOptionsMenu() {
    for (std::uint32_t id : {CANVAS_MENU_IMPORT, CANVAS_MENU_LOGIN, CANVAS_MENU_SYNC,
                             CANVAS_MENU_DOWNLOADS})
        if (optionsMenu.menu != nullptr)
            DeleteMenu(GetSubMenu(optionsMenu.menu, 0), id, MF_BYCOMMAND);
}

void CQZ_MivoMyCanvasView_MyLibrary::ShowOptionsMenu(HWND button) {
    if (optionsMenu.menu == nullptr) return;
    UpdateOptionsMenu();
    RECT box{};
    if (button != nullptr) GetWindowRect(button, &box);
    // Nothing is left to choose: whatever comes back runs nothing.
    optionsMenu.TrackPopup(box.left, box.bottom, CQZ_Dialog::window, nullptr);
}

// Frees the files of the folder shown before, loads those of the new one, and only then shows it.
// Passing null just empties the thumbnail pane. Showing the current ordinary folder again skips
// the first step but still clears and reloads it further down.
void CQZ_MivoMyCanvasView_MyLibrary::ShowFolder(CQZ_MivoFileEntry* folder) {
    // The folder shown before lets go of its files, unless they are not
    // listed again when it is shown (the product library's are read once).
    if (currentFolder != nullptr && currentFolder != folder && !currentFolder->IsVirtualFolder() &&
        currentFolder->subKind != MIVO_FOLDER_MIVO_LIBRARY)
        ClearFiles(currentFolder);
    // Stays null while the files are exchanged and is set again at the end, once the thumbnails
    // show the new folder.
    currentFolder = nullptr;
    if (folder != nullptr && manager != nullptr) {
        if (folder->kind != MIVO_ENTRY_FOLDER) {
            ClearFiles(folder);
            manager->LoadFolderFiles(folder->path, folder);
        } else {
            switch (folder->subKind) {
            case MIVO_FOLDER_MIVO_LIBRARY:
            case MIVO_FOLDER_BUNDLE_CANVAS: break;  // their files are the ones read at start
            case MIVO_FOLDER_FAVORITES: manager->LoadFavoritesFolder(); break;
            default:
                // Cleared before loading, so that files from an earlier listing do not appear
                // twice.
                ClearFiles(folder);
                manager->LoadFolderFiles(folder->path, folder);
                break;
            }
        }
    }
    thumbPane.ShowFolder(folder);
    currentFolder = folder;
}

// Sets pointers to null and deletes nothing. The loop takes each pointer by reference, since a
// copy would leave the list unchanged.
void CQZ_MivoMyCanvasView_MyLibrary::ForgetManagerFolders() {
    if (manager == nullptr) return;
    manager->favorites = nullptr;
    manager->productLibrary = nullptr;
    manager->userFolder = nullptr;
    for (CQZ_MivoFileEntry*& further : manager->further) further = nullptr;
}

// Takes the view back to empty. The current folder, the selection, the window's choice, the
// thumbnails and the tree let go of their entries first; only then are the root's children
// cleared, and after that the manager's pointers to them are dropped.
bool CQZ_MivoMyCanvasView_MyLibrary::Reset() {
    currentFolder = nullptr;
    selection.Clear();
    if (canvasWindow != nullptr) canvasWindow->ForgetEntriesOf(nullptr);
    thumbPane.ShowFolder(nullptr);
    treePane.ClearTree();
    if (manager != nullptr && manager->root != nullptr)
        manager->root->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
    ForgetManagerFolders();
    favoritesItem = productItem = userItem = nullptr;
    return true;
}

// Reset has to come first, as BuildTree sets up the manager's folders anew and BuildTreeItems
// reads them. No folder is selected afterwards.
void CQZ_MivoMyCanvasView_MyLibrary::Reload() {
    Reset();
    if (manager == nullptr) return;
    manager->BuildTree();
    BuildTreeItems();
}

void CQZ_MivoMyCanvasView_MyLibrary::RefreshTree() {
    treePane.Refresh();
}

// Copies the file into the folder and makes the entry from the copy's path, not from the
// original's. A folder without a path of its own is refused, as there is nowhere to copy to.
bool CQZ_MivoMyCanvasView_MyLibrary::ImportFileIntoFolder(const CQZ_FilePath& file,
                                                          CQZ_MivoFileEntry* folder) {
    if (folder == nullptr || manager == nullptr || folder->path.IsEmpty()) return false;
    CQZ_FilePath target;
    if (!CopyFileToFolder(file, folder->path, nullptr, false, &target)) return false;
    CQZ_MivoFileEntry* entry = manager->CreateEntryForFile(target, 0, 0);
    if (entry == nullptr) return false;
    folder->AddChild(entry, ENTRY_ADD_TITLE_ORDER);
    return true;
}

// The entry keeps its real parent and is merely listed under the favourites as well. When AddChild
// refuses it, the favourites list stays untouched, which keeps the two in step. With refresh false
// the tree's text is not updated.
void CQZ_MivoMyCanvasView_MyLibrary::AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) {
    if (entry == nullptr || manager == nullptr || manager->favorites == nullptr) return;
    if (!manager->favorites->AddChild(entry, ENTRY_ADD_KEEP_PARENT)) return;
    manager->favoritesList.AddFavorite(entry);
    if (refresh) treePane.GetTreeControl()->UpdateItemText(favoritesItem, manager->favorites, false);
}

// The reverse of AddToFavorites, with the same rule that the list changes only if the child was
// really removed. The tree's text is updated and the favourites are shown again without the entry.
void CQZ_MivoMyCanvasView_MyLibrary::RemoveFromFavorites(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || manager == nullptr || manager->favorites == nullptr) return;
    if (!manager->favorites->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT)) return;
    manager->favoritesList.RemoveFavorite(entry);
    treePane.GetTreeControl()->UpdateItemText(favoritesItem, manager->favorites, false);
    thumbPane.ShowFolder(manager->favorites);
}

// The new search runs before the old results are touched, so an empty text or a null result leaves
// the earlier ones in place. An ordinary current folder stays current, so the next ShowFolder
// still frees its files.
void CQZ_MivoMyCanvasView_MyLibrary::Search(const std::u16string& text) {
    if (manager == nullptr || manager->fileIndex == nullptr || text.empty()) return;
    CQZ_MivoFileEntry* results = manager->fileIndex->Search(CQZ_String(text), manager);
    if (results == nullptr) return;
    if (currentFolder == manager->searchResults) currentFolder = nullptr;
    // The found entries belong to other folders, so they are detached with the keep flag before
    // the results folder is deleted.
    if (manager->searchResults != nullptr)
        manager->searchResults->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS |
                                              ENTRY_CLEAR_KEEP_ENTRIES);
    delete manager->searchResults;
    manager->searchResults = results;
    thumbPane.ShowFolder(results);
}

// Marks the entry in the tree if it has an item there. The notification is sent either way, so a
// folder that the tree does not list, such as one inside the product library, can still be
// selected.
void CQZ_MivoMyCanvasView_MyLibrary::SelectFolderEntry(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    CQZ_MivoControlMyCanvasTree* tree = treePane.GetTreeControl();
    if (HTREEITEM item = tree->FindItemOfEntry(entry, nullptr); item != nullptr && tree->window != nullptr)
        SendMessageW(tree->window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    treePane.NotifySelection(entry);
}
