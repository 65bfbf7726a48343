/*
 * Runs two content panes, each with a folder pane and a thumbnail pane in one dialog, and keeps
 * entries, index rows and shown folders in step. The base class does the layout, splitter drag,
 * menus, import, search and deletion; the kinds supply the two panes, an index and the listing. A
 * folder picked on the left comes to ShowFolder, which hands it to the thumbnail pane, while an
 * activated entry goes to the patterns window. Entries are plain pointers shared by folders, lists
 * and panes, so each place that refers to one has to let go before it is deleted. The child
 * windows exist only after OnInitDialog.
 */
#include "library/browser/patterns_content_panes.h"

#include <algorithm>
#include <memory>

#include "appcontrols/menu_button/menu_button.h"
#include "foundation/files/app_folders.h"
#include "library/browser/patterns_fill_window.h"
#include "workspace/window/workspace_ui.h"
#include "library/browser/tags_dialog.h"
#include "library/browser/thumb_pane.h"
#include "library/entries/folder_entries.h"
#include "library/entries/pattern_image_entry.h"
#include "library/managers/library_manager_set.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/input.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kMyPatternsPaneNumber = 2926;
constexpr std::uint32_t kLoadImagePaneNumber = 2930;
// Titles of loaded pictures: the file name when it is this long at most.
constexpr std::size_t kLongestImageTitle = 64;
// The smallest pane on a resize.
constexpr int kSmallestPane = 10;

// The commands of the options menu that no pattern pane offers.
constexpr std::uint32_t kRemovedOptions[] = {33363, res::ID_PATTERNS_LOGIN, res::ID_PATTERNS_SYNC,
                                             res::ID_PATTERNS_DOWNLOAD_MANAGER};

// The static lives in a function, so it is constructed at the first call and both functions below
// share the one holder.
std::unique_ptr<CQZ_MivoFileEntryFolder>& ImagesFolderHolder() {
    static std::unique_ptr<CQZ_MivoFileEntryFolder> folder;
    return folder;
}

// A child without a window yet is skipped, so a layout may run before OnInitDialog has made the
// panes. Sizes are raised to the minimum: a computed width of -54 becomes 10.
void MoveChild(CQZ_Dialog& pane, int x, int y, int width, int height) {
    if (pane.window == nullptr) return;
    MoveWindow(pane.window, x, y, std::max(width, kSmallestPane), std::max(height, kSmallestPane),
               true);
}

}  // namespace

// Panes keep this result as a plain pointer. The pictures outlive a single pane, and a call after
// FreePatternImagesFolder makes a new, empty folder.
CQZ_MivoFileEntry* PatternImagesFolder() {
    auto& folder = ImagesFolderHolder();
    if (folder == nullptr) folder = std::make_unique<CQZ_MivoFileEntryFolder>(u"Images");
    return folder.get();
}

// Call it only when no pane will use its imagesFolder again, because those pointers are not reset
// here. Calling it twice does no harm.
void FreePatternImagesFolder() {
    ImagesFolderHolder().reset();
}

// --- Every pattern pane ---------------------------------------------------------

CQZ_MivoMyPatternsViewUI::CQZ_MivoMyPatternsViewUI(CQZ_MivoMyPatternsUI* owner,
                                                   CQZ_MivoWorkspaceUI* workspace,
                                                   std::u16string title)
    : patternsWindow(owner), workspace(workspace), title(std::move(title)) {
    // The manager stays null when there is no library manager set, which is why the methods below
    // test it before use.
    if (LIBRARY_MANAGER_SET* set = FindLibraryManagers()) manager = &set->patterns;
}

CQZ_MivoMyPatternsViewUI::~CQZ_MivoMyPatternsViewUI() {
    DropSearchResults();
}

void CQZ_MivoMyPatternsViewUI::DropSearchResults() {
    // Both the destructor and each new search come here, so having no results yet is a normal
    // case.
    if (searchResults == nullptr) return;
    // The results refer to the library's entries; only the folder goes.
    searchResults->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS | ENTRY_CLEAR_KEEP_ENTRIES);
    delete searchResults;
    // Reset to null so that a second call, or a later ForgetDeletedEntry, does not touch the freed
    // folder.
    searchResults = nullptr;
}

void CQZ_MivoMyPatternsViewUI::ActivateEntry(CQZ_MivoFileEntry* entry) {
    if (entry != nullptr && patternsWindow != nullptr) patternsWindow->ChoosePattern(entry);
}

// Runs before each showing of the menu. Commands removed by an earlier call are simply not found
// again, and RemoveMenu then fails without effect.
void CQZ_MivoMyPatternsViewUI::PruneOptionsMenu() {
    if (optionsMenu.menu == nullptr) return;
    for (std::uint32_t command : kRemovedOptions)
        RemoveMenu(optionsMenu.menu, command, MF_BYCOMMAND);
}

void CQZ_MivoMyPatternsViewUI::ShowOptionsMenu(CQZ_MivoMenuButton* button) {
    if (optionsMenu.menu == nullptr) return;
    PruneOptionsMenu();
    // TrackPopupMenu needs a popup, not the menu bar that was loaded, so the first submenu is
    // taken. The handle belongs to optionsMenu and is not destroyed here.
    HMENU popup = GetSubMenu(optionsMenu.menu, 0);
    if (popup == nullptr || button == nullptr || button->window == nullptr) return;
    // Window rectangles are in screen coordinates, as TrackPopupMenu expects, so the menu opens at
    // the button's lower left corner without conversion.
    RECT rect{};
    GetWindowRect(button->window, &rect);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting WM_COMMAND. The
    // result is 0 when the menu closes without a choice.
    const auto command = static_cast<unsigned long>(
        TrackPopupMenu(popup, TPM_RETURNCMD, rect.left, rect.bottom, 0, window,
                       nullptr));
    // Nothing is left in the menu to run.
    button->commandEvent.Fire(command);
}

// The result tells whether the file was copied, not whether it is listed: it is also true when
// there is no manager or the manager makes no entry for the copy. A folder without a path has
// nowhere on disk to copy to and is refused.
bool CQZ_MivoMyPatternsViewUI::ImportFileIntoFolder(const CQZ_FilePath& file,
                                                    CQZ_MivoFileEntry* folder) {
    if (folder == nullptr || folder->path.IsEmpty() || !file.Exists()) return false;
    CQZ_FilePath copied;
    if (!CopyFileToFolder(file, folder->path, nullptr, false, &copied)) return false;
    if (manager == nullptr) return true;
    // Pattern containers are listed and indexed; pictures stay beside them.
    CQZ_MivoFileEntry* entry = manager->CreateEntryForFile(copied, 0, 0);
    // The entry is made from the path of the copy, not of the source, so it refers to the file
    // inside the folder.
    if (entry != nullptr) folder->AddChild(entry, ENTRY_ADD_TITLE_ORDER);
    return true;
}

// Returns false both when there is no index and when the index gives no result folder. In the
// first case the previous results stay as they are.
bool CQZ_MivoMyPatternsViewUI::Search(const std::u16string& text) {
    if (manager == nullptr || manager->fileIndex == nullptr) return false;
    DropSearchResults();
    searchResults = manager->fileIndex->Search(CQZ_String(text), manager);
    // The pane is given the new pointer even when it is null, so it is not left with the result
    // folder that was just deleted.
    if (CQZ_MivoMyPatternsThumbView* thumbs = GetThumbPane()) thumbs->ShowFolder(searchResults);
    return searchResults != nullptr;
}

// Only an index row can be updated here, so without a manager or an index the answer is false.
bool CQZ_MivoMyPatternsViewUI::UpdateTags(CQZ_MivoFileEntry* entry) {
    return manager != nullptr && manager->fileIndex != nullptr &&
           manager->fileIndex->UpdateTags(entry);
}

// The order matters: all the places that refer to the entry drop it while it is still alive, and
// the delete comes last. The caller must not use the pointer afterwards.
void CQZ_MivoMyPatternsViewUI::ForgetDeletedEntry(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    // Goes to the kind's own override: "My Patterns" clears the manager's index and lists, "Load
    // Image" its own index.
    UnindexEntry(entry);
    // The result folder only borrows the entry, so its parent link is kept for DetachFromParent
    // below, which takes it out of the folder that owns it.
    if (searchResults != nullptr) searchResults->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT);
    if (patternsWindow != nullptr && patternsWindow->chosenEntry == entry)
        patternsWindow->chosenEntry = nullptr;
    entry->DetachFromParent();
    delete entry;
}

void CQZ_MivoMyPatternsViewUI::RunTagsDialog(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    CQZ_MivoMyPatternsTagsDialog dialog(entry,
                                        manager != nullptr ? manager->fileIndex : nullptr);
    // The dialog lives on the stack, so it must be finished with the entry and the index when Run
    // returns.
    dialog.Run(window);
}

// Returns the chosen command, or 0 when the menu cannot be loaded, has no submenu or is closed
// without a choice, so callers can treat 0 as nothing to do.
std::uint32_t CQZ_MivoMyPatternsViewUI::TrackContextMenu(
    std::uint32_t menuId, const std::vector<std::uint32_t>& grayed) {
    CQZ_Menu menu;
    if (!menu.LoadFromResource(GetAppModuleHolder(), menuId)) return 0;
    HMENU popup = GetSubMenu(menu.menu, 0);
    if (popup == nullptr) return 0;
    // The menu is loaded afresh for each call, so graying a command here does not carry over to
    // the next showing.
    for (std::uint32_t command : grayed) EnableMenuItem(popup, command, MF_BYCOMMAND | MF_GRAYED);
    POINT at{};
    GetCursorPos(&at);
    return static_cast<std::uint32_t>(
        TrackPopupMenu(popup, TPM_RETURNCMD, at.x, at.y, 0, window, nullptr));
}

void CQZ_MivoMyPatternsViewUI::ShowError(std::uint32_t captionId, std::uint32_t textId,
                                         int code) {
    ShowErrorBoxById(window, captionId, textId, code);
}

void CQZ_MivoMyPatternsViewUI::SetTreeWidth(int width) {
    RECT client{};
    GetClientRect(window, &client);
    // Leaves at least 10 pixels for each pane. In a client area 500 wide the limit is 500 - 4 - 10
    // = 486, so a drag to 600 gives 486 and a drag to 3 gives 10. The inner max keeps the upper
    // bound from falling below the lower one in a very narrow window, which std::clamp does not
    // allow.
    treeWidth = std::clamp(width, kSmallestPane,
                           std::max<int>(kSmallestPane, client.right - kPatternSplitterWidth -
                                                            kSmallestPane));
    LayoutPanes();
}

// With a folder pane of 200 in a client area 800 wide, the thumbnails start at 204 and get 596.
// The 4 pixels between them stay uncovered, so mouse messages there reach this dialog and not a
// child.
void CQZ_MivoMyPatternsViewUI::LayoutPanes() {
    if (window == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    const int height = client.bottom - client.top;
    if (CQZ_Dialog* tree = GetTreePane()) MoveChild(*tree, 0, 0, treeWidth, height);
    if (CQZ_MivoMyPatternsThumbView* thumbs = GetThumbPane()) {
        const int left = treeWidth + kPatternSplitterWidth;
        MoveChild(*thumbs, left, 0, client.right - left, height);
    }
}

bool CQZ_MivoMyPatternsViewUI::OnSize(int, int) {
    LayoutPanes();
    return true;
}

bool CQZ_MivoMyPatternsViewUI::OnLButtonDown(int x, int, WPARAM) {
    // Only the gap itself starts a drag: with a folder pane of 200 that is x from 200 to 203.
    if (x < treeWidth || x >= treeWidth + kPatternSplitterWidth) return false;
    splitting = true;
    // With the capture the moves and the button release keep coming here when the pointer is over
    // a child pane or outside the window.
    SetCapture(window);
    return true;
}

bool CQZ_MivoMyPatternsViewUI::OnMouseMove(int x, int, WPARAM) {
    if (!splitting) return false;
    // The pointer position becomes the new width directly; SetTreeWidth keeps it in range and
    // moves both panes at once.
    SetTreeWidth(x);
    return true;
}

bool CQZ_MivoMyPatternsViewUI::OnLButtonUp(int, int, WPARAM) {
    // The capture is released only when a drag began in OnLButtonDown; other releases are left
    // unhandled.
    if (!splitting) return false;
    splitting = false;
    ReleaseCapture();
    return true;
}

// --- "My Patterns" ------------------------------------------------------------------

bool CQZ_MivoMyPatternsViewUI_MyLibrary::OnDownloadFinished(const CQZ_FilePath&) {
    return false;
}

bool CQZ_MivoMyPatternsViewUI_MyLibrary::ListFileIds(std::vector<std::int32_t>& ids) {
    return manager != nullptr && manager->fileIndex != nullptr &&
           manager->fileIndex->ListIdsByType(ids, kPatternIndexTypeFlag);
}

// Called from ForgetDeletedEntry while the entry is still valid. It clears the two shown folders
// and also the two stored lists, since each is kept separately.
void CQZ_MivoMyPatternsViewUI_MyLibrary::UnindexEntry(CQZ_MivoFileEntry* entry) {
    if (manager == nullptr) return;
    manager->RemoveEntry(entry);
    // The favourites and the downloads show the entry without owning it.
    if (manager->favorites != nullptr) manager->favorites->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT);
    if (manager->recentDownloads != nullptr)
        manager->recentDownloads->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT);
    manager->favoritesList.RemoveFavorite(entry);
    manager->recentList.RemoveRecentDownload(entry);
}

// The index is asked first; a miss there is not final, as a file may be in a folder without having
// a row.
CQZ_MivoFileEntry* CQZ_MivoMyPatternsViewUI_MyLibrary::FindEntryByPath(const CQZ_FilePath& path) {
    if (manager == nullptr || path.IsEmpty()) return nullptr;
    if (manager->fileIndex != nullptr)
        if (CQZ_MivoFileEntry* found = manager->fileIndex->FindByPath(path, manager)) return found;
    // Without an index row, the folders the manager holds.
    return manager->root != nullptr ? manager->root->FindFileByPath(path) : nullptr;
}

// Both panes get their owner here, but their windows are made later in OnInitDialog.
CQZ_MivoMyPatternsView_MyLibrary::CQZ_MivoMyPatternsView_MyLibrary(
    CQZ_MivoMyPatternsUI* owner, CQZ_MivoWorkspaceUI* workspace, std::u16string title)
    : CQZ_MivoMyPatternsViewUI_MyLibrary(owner, workspace, std::move(title)),
      treePane(this),
      thumbPane(this) {}

bool CQZ_MivoMyPatternsView_MyLibrary::CreateIn(CQZ_Dialog* parent, const RECT& rect) {
    return CreateChildAt(MAKEINTRESOURCEW(res::IDD_PATTERNS_PANE_MY_PATTERNS), &rect, parent,
                         kMyPatternsPaneNumber);
}

// The steps build on each other: the children need this window, the layout skips children without
// one, BuildTree needs the tree control, and the first selection needs the items BuildTree adds.
bool CQZ_MivoMyPatternsView_MyLibrary::OnInitDialog() {
    optionsMenu.LoadFromResource(GetAppModuleHolder(), res::IDR_PATTERNS_OPTIONS);
    treePane.CreateIn(window);
    thumbPane.CreateIn(window);
    ShowWindow(treePane.window, SW_SHOW);
    ShowWindow(thumbPane.window, SW_SHOW);
    LayoutPanes();
    BuildTree();
    if (manager != nullptr && manager->productLibrary != nullptr)
        SelectFolderEntry(manager->productLibrary);
    return true;
}

// Adds items to the tree without clearing it, so a rebuild must go through Reset first, as Reload
// does. The item handles are kept for later text updates and for replacing the test folder.
void CQZ_MivoMyPatternsView_MyLibrary::BuildTree() {
    if (manager == nullptr) return;
    auto addTop = [&](CQZ_MivoFileEntry* folder) -> HTREEITEM {
        HTREEITEM item = treePane.AddFolderItem(folder, nullptr);
        // The product library lists its files, never sub-folders of its own.
        if (item != nullptr && folder->subKind != MIVO_FOLDER_MIVO_LIBRARY)
            treePane.tree.AddChildFolders(folder, item, true);
        return item;
    };
    favoritesItem = addTop(manager->favorites);
    productItem = addTop(manager->productLibrary);
    userItem = addTop(manager->userFolder);
    testItem = addTop(manager->testFolder);
}

bool CQZ_MivoMyPatternsView_MyLibrary::ShowFolder(CQZ_MivoFileEntry* folder) {
    // Only the folder now shown is listed again: the folder shown before
    // keeps its entries, which a selection may still hold.
    if (folder != nullptr && manager != nullptr) {
        const bool isFolder = folder->kind == MIVO_ENTRY_FOLDER;
        // The subKind is read only for real folders; -1 marks an entry of another kind.
        const std::int32_t kind = isFolder ? folder->subKind : -1;
        if (kind == MIVO_FOLDER_FAVORITES) {
            manager->LoadFavoritesFolder();
        } else if (kind == MIVO_FOLDER_VIRTUAL_8) {
            manager->LoadRecentDownloadsFolder();
        } else if (kind != MIVO_FOLDER_MIVO_LIBRARY) {
            // Only the files are cleared before the folder is read from disk again, so earlier
            // ones do not stay beside the new listing. Sub-folders are kept, because tree items
            // may refer to them.
            folder->ClearChildren(ENTRY_CLEAR_FILES);
            manager->LoadFolderFiles(folder->path, folder);
        }
    }
    thumbPane.ShowFolder(folder);
    return true;
}

// The panes let go of their entries first, and only then are the entries under the root cleared.
// In the other order the panes would still point to freed folders.
bool CQZ_MivoMyPatternsView_MyLibrary::Reset() {
    thumbPane.ShowFolder(nullptr);
    treePane.ClearTree();
    favoritesItem = productItem = userItem = testItem = nullptr;
    if (manager == nullptr) return true;
    if (manager->root != nullptr) manager->root->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
    // These pointers refer to folders in the tree just cleared, so they are set to null until the
    // manager builds its tree again.
    manager->favorites = nullptr;
    manager->productLibrary = nullptr;
    manager->userFolder = nullptr;
    manager->further = nullptr;
    manager->recentDownloads = nullptr;
    manager->testFolder = nullptr;
    manager->currentFolder = nullptr;
    return true;
}

std::u16string CQZ_MivoMyPatternsView_MyLibrary::SignedInUser() {
    return workspace != nullptr ? workspace->SignedInUser() : std::u16string();
}

// The manager must rebuild its folders before the pane adds items for them, as Reset has cleared
// both sides. Entry pointers taken from the library before this call must not be used after it.
bool CQZ_MivoMyPatternsView_MyLibrary::Reload() {
    Reset();
    if (manager == nullptr) return true;
    manager->BuildTree();
    BuildTree();
    return true;
}

bool CQZ_MivoMyPatternsView_MyLibrary::AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) {
    if (entry == nullptr || manager == nullptr || manager->favorites == nullptr) return false;
    // The folder is changed first and the stored list only when that succeeds, so an entry the
    // folder refuses does not reach the list. The entry stays owned by its own folder.
    if (!manager->favorites->AddChild(entry, ENTRY_ADD_KEEP_PARENT)) return false;
    manager->favoritesList.AddFavorite(entry);
    // With refresh false the favourites are changed but the tree item keeps its old text.
    if (refresh && favoritesItem != nullptr)
        treePane.tree.UpdateItemText(favoritesItem, manager->favorites, false);
    return true;
}

bool CQZ_MivoMyPatternsView_MyLibrary::RemoveFromFavorites(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr || manager == nullptr || manager->favorites == nullptr) return false;
    if (!manager->favorites->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT)) return false;
    manager->favoritesList.RemoveFavorite(entry);
    if (favoritesItem != nullptr)
        treePane.tree.UpdateItemText(favoritesItem, manager->favorites, false);
    // The favourites are shown afterwards whichever folder was shown before.
    thumbPane.ShowFolder(manager->favorites);
    return true;
}

// Replaces only the test folder and leaves the rest of the tree alone. The result is true even
// when there is no manager or no test folder is found.
bool CQZ_MivoMyPatternsView_MyLibrary::ReloadTestFolder() {
    if (manager == nullptr) return true;
    // The pane deletes the old test folder with its item.
    if (manager->testFolder != nullptr) {
        if (!treePane.RemoveFolderItem(manager->testFolder, testItem)) {
            // Reached when the pane did not remove the folder: it is then detached and deleted
            // here, so that the parent keeps no pointer to it.
            manager->testFolder->DetachFromParent();
            delete manager->testFolder;
        }
        if (thumbPane.ShownFolder() == manager->testFolder) thumbPane.ShowFolder(nullptr);
        manager->testFolder = nullptr;
        testItem = nullptr;
    }
    manager->LoadTestFolder();
    if (manager->testFolder != nullptr) {
        testItem = treePane.AddFolderItem(manager->testFolder, nullptr);
        if (testItem != nullptr && treePane.tree.window != nullptr) {
            // Selecting the item that is already the caret sends no change notice. Clearing the
            // selection first makes the next message a real change.
            SendMessageW(treePane.tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
            SendMessageW(treePane.tree.window, TVM_SELECTITEM, TVGN_CARET,
                         reinterpret_cast<LPARAM>(testItem));
        }
    }
    return true;
}

// The pane is told of the entry directly as well, so the entry is passed on even when the tree has
// no item for it. A null entry changes nothing.
void CQZ_MivoMyPatternsView_MyLibrary::SelectFolderEntry(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    if (HTREEITEM item = treePane.tree.FindItemOfEntry(entry, nullptr))
        SendMessageW(treePane.tree.window, TVM_SELECTITEM, TVGN_CARET,
                     reinterpret_cast<LPARAM>(item));
    treePane.NotifySelection(entry);
}

void CQZ_MivoMyPatternsView_MyLibrary::SelectProductLibrary() {
    SelectFolderEntry(manager != nullptr ? manager->productLibrary : nullptr);
}

// --- "Load Image" -------------------------------------------------------------------

CQZ_MivoMyPatternsViewUI_Image::CQZ_MivoMyPatternsViewUI_Image(CQZ_MivoMyPatternsUI* owner,
                                                               CQZ_MivoWorkspaceUI* workspace,
                                                               std::u16string title)
    : CQZ_MivoMyPatternsViewUI(owner, workspace, std::move(title)),
      imagesFolder(PatternImagesFolder()) {}

// Lists a picture already stored at storedPath; sourcePath only gives the title. The entry is
// indexed and shown but, unlike in AddPatternImage, not chosen as the window's pattern.
CQZ_MivoFileEntry* CQZ_MivoMyPatternsViewUI_Image::AddImageFile(const CQZ_FilePath& sourcePath,
                                                                const CQZ_FilePath& storedPath) {
    auto entry = std::make_unique<CQZ_MivoFileEntryPattern>();
    // Until the path is accepted the unique_ptr owns the entry, so a failure frees it and leaves
    // the index and the folder untouched.
    if (!entry->SetPath(storedPath, 0)) return nullptr;
    const std::u16string name = sourcePath.GetFileName();
    // A name of 64 characters is still used; one of 65, or an empty one, leaves the title as
    // SetPath left it.
    if (!name.empty() && name.size() <= kLongestImageTitle) entry->title.Assign(name);
    index.Insert(entry.get(), 0);
    // From here the images folder holds the entry, and the returned pointer is only a reference to
    // it.
    CQZ_MivoFileEntry* added = entry.release();
    if (imagesFolder != nullptr) imagesFolder->AddChild(added, ENTRY_ADD_TITLE_ORDER);
    ShowFolder(imagesFolder);
    return added;
}

bool CQZ_MivoMyPatternsViewUI_Image::ShowFolder(CQZ_MivoFileEntry* folder) {
    if (CQZ_MivoMyPatternsThumbView* thumbs = GetThumbPane()) thumbs->ShowFolder(folder);
    return true;
}

// Uses the pane's own index instead of the manager's, so it works without a library manager.
bool CQZ_MivoMyPatternsViewUI_Image::UpdateTags(CQZ_MivoFileEntry* entry) {
    return index.UpdateTags(entry);
}

// The images folder takes the entry, so the caller must not delete it afterwards. No index row is
// made here.
bool CQZ_MivoMyPatternsViewUI_Image::AddPatternImage(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return false;
    if (patternsWindow != nullptr) patternsWindow->ChoosePattern(entry);
    if (imagesFolder != nullptr) imagesFolder->AddChild(entry, ENTRY_ADD_TITLE_ORDER);
    ShowFolder(imagesFolder);
    return true;
}

CQZ_MivoFileEntry* CQZ_MivoMyPatternsViewUI_Image::FindImageEntryByPath(const CQZ_FilePath& path) {
    return imagesFolder != nullptr ? imagesFolder->FindFileByPath(path) : nullptr;
}

// The picture is used from the path given, with no copy and no index row. Nothing here looks for
// an entry with the same path, so loading a file twice makes two entries; FindImageEntryByPath can
// tell beforehand.
CQZ_MivoFileEntry* CQZ_MivoMyPatternsViewUI_Image::LoadImageFile(const CQZ_FilePath& path) {
    auto entry = std::make_unique<CQZ_MivoFileEntryPattern>();
    // On failure the user is told before null is returned, so callers need no message of their
    // own.
    if (!entry->SetPath(path, 0)) {
        ShowInvalidImage();
        return nullptr;
    }
    CQZ_MivoFileEntry* added = entry.release();
    AddPatternImage(added);
    return added;
}

void CQZ_MivoMyPatternsViewUI_Image::ShowInvalidImage() {
    ShowErrorBoxById(nullptr, res::IDS_PATTERN_IMAGE_INVALID_TITLE, res::IDS_PATTERN_IMAGE_INVALID);
}

CQZ_MivoMyPatternsView_Image::CQZ_MivoMyPatternsView_Image(CQZ_MivoMyPatternsUI* owner,
                                                           CQZ_MivoWorkspaceUI* workspace,
                                                           std::u16string title)
    : CQZ_MivoMyPatternsViewUI_Image(owner, workspace, std::move(title)),
      treePane(this),
      thumbPane(this) {}

bool CQZ_MivoMyPatternsView_Image::CreateIn(CQZ_Dialog* parent, const RECT& rect) {
    return CreateChildAt(MAKEINTRESOURCEW(res::IDD_PATTERNS_PANE_LOAD_IMAGE), &rect, parent,
                         kLoadImagePaneNumber);
}

// The index is opened before the panes exist, so it is ready when they first ask for tags or add
// pictures.
bool CQZ_MivoMyPatternsView_Image::OnInitDialog() {
    index.Open();
    // Fetched again because the folder may have been freed and made anew since the constructor
    // ran.
    imagesFolder = PatternImagesFolder();
    optionsMenu.LoadFromResource(GetAppModuleHolder(), res::IDR_PATTERNS_OPTIONS);
    treePane.CreateIn(window);
    thumbPane.CreateIn(window);
    ShowWindow(treePane.window, SW_SHOW);
    ShowWindow(thumbPane.window, SW_SHOW);
    LayoutPanes();
    // Pictures loaded earlier in the same process appear at once, since the shared folder still
    // holds them.
    thumbPane.ShowFolder(imagesFolder);
    return true;
}
