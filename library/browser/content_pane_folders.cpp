// The designs and projects content panes: the tree of the manager's folders
// beside the thumbnails of the shown folder.
#include <algorithm>

#include "library/browser/content_pane.h"
#include "library/managers/library_managers.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/window.h"

using namespace platform;

namespace {

// Lower bound for the climb in FindOrCreateFolderForPath: a path of 4 characters such as C:\a ends
// it with null, while one of 5 such as C:\ab is still walked.
constexpr std::size_t kShortestWalkedPath = 5;

}  // namespace

// Both panes receive this object before the derived pane is constructed, so their constructors
// must not count on overrides such as TopFolders or LoadFolder.
CQZ_MivoMyLibraryViewUI_Folders::CQZ_MivoMyLibraryViewUI_Folders(
    CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace, int paneKind,
    const std::u16string& title, bool projects)
    : CQZ_MivoMyLibraryViewUI(window, workspace, paneKind, title),
      treePane(this, projects),
      thumbPane(this, projects ? THUMB_KIND_PROJECTS : THUMB_KIND_DESIGNS) {}

// Both results are stored before they are combined, so the thumbnails are created even when the
// tree fails; joining the calls with && would skip the second.
bool CQZ_MivoMyLibraryViewUI_Folders::CreatePanes() {
    const bool tree = treePane.CreateIn(window);
    const bool thumbs = thumbPane.CreateIn(window);
    return tree && thumbs;
}

// Only adds items. The tree control is not emptied here, which is why Reload runs Reset first.
// topItems keeps the handles in the order of TopFolders.
void CQZ_MivoMyLibraryViewUI_Folders::BuildTree() {
    topItems.clear();
    for (CQZ_MivoFileEntry* folder : TopFolders()) {
        HTREEITEM item = treePane.AddFolderItem(folder, nullptr);
        topItems.push_back(item);
        AddSubFolders(folder, item);
    }
}

void CQZ_MivoMyLibraryViewUI_Folders::AddSubFolders(CQZ_MivoFileEntry* folder, HTREEITEM item) {
    // The product library's own sub-folders are not shown.
    if (folder == nullptr || folder->subKind == MIVO_FOLDER_MIVO_LIBRARY) return;
    for (CQZ_MivoFileEntry* child : folder->Folders()) {
        // An entry of another kind is passed over together with everything below it.
        if (child->kind != MIVO_ENTRY_FOLDER) continue;
        // The item just added becomes the parent for the next level, so the nesting of the tree
        // follows that of the folders.
        AddSubFolders(child, treePane.AddFolderItem(child, item));
    }
}

namespace {

// Turns a point of the grid's client area into screen coordinates: with the client origin at (300,
// 200), (10, 5) becomes (310, 205). Without a grid window the point comes back unchanged.
POINT OnScreen(HWND grid, int x, int y) {
    POINT point{x, y};
    if (grid != nullptr) ClientToScreen(grid, &point);
    return point;
}

}  // namespace

// The drag starts in the thumbnails but ends over the tree, which is another window, so the point
// is handed over in screen coordinates.
bool CQZ_MivoMyLibraryViewUI_Folders::DropSelectionAt(int x, int y) {
    const POINT point = OnScreen(thumbPane.grid.window, x, y);
    return treePane.DropSelectionAt(point.x, point.y);
}

void CQZ_MivoMyLibraryViewUI_Folders::DragOverAt(int x, int y) {
    const POINT point = OnScreen(thumbPane.grid.window, x, y);
    treePane.DragOverAt(point.x, point.y);
}

// Fails when the folder is null, the tree window does not exist or the folder has no item, and
// then leaves the selection alone.
bool CQZ_MivoMyLibraryViewUI_Folders::SelectFolder(CQZ_MivoFileEntry* folder) {
    HWND tree = treePane.tree.window;
    HTREEITEM item = folder != nullptr && tree != nullptr ? treePane.tree.FindItemOfEntry(folder, nullptr)
                                                          : nullptr;
    if (item == nullptr) return false;
    // Selecting the item that already has the caret sends no change notification. Taking the caret
    // away first makes the next message a real change.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, 0);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    return true;
}

void CQZ_MivoMyLibraryViewUI_Folders::ShowFolder(CQZ_MivoFileEntry* folder) {
    // The files of a plain folder are listed again whenever it is shown;
    // a virtual folder (favourites, results) keeps its entries.
    // The search results refer to the entries of the tree: never theirs to delete.
    CQZ_MivoMyLibraryManager* manager = GetManager();
    const bool results = manager != nullptr && currentFolder == manager->searchResults;
    if (currentFolder != nullptr && !results && !currentFolder->IsVirtualFolder())
        ClearFolderFiles(currentFolder);
    // The old folder may just have lost its files, so it no longer counts as the shown one while
    // LoadFolder runs.
    currentFolder = nullptr;
    // The overrides of LoadFolder read the folder's kind without a null check, so null must not
    // get past here.
    if (folder != nullptr) LoadFolder(folder);
    thumbPane.ShowFolder(folder);
    currentFolder = folder;
}

// Favourites refer to entries that other folders own. Those owned by this folder leave the
// favourites first, or the favourites would keep pointers to deleted entries. When the folder is
// the favourites folder itself, that step is skipped.
void CQZ_MivoMyLibraryViewUI_Folders::ClearFolderFiles(CQZ_MivoFileEntry* folder) {
    if (CQZ_MivoFileEntry* favorites = FavoritesFolder(); favorites != nullptr && favorites != folder) {
        // Works on a copy, because RemoveChild changes the list that is being walked.
        const std::vector<CQZ_MivoFileEntry*> shown = favorites->Files();
        // Parent still names the owning folder, since favourites are added without changing the
        // parent.
        for (CQZ_MivoFileEntry* entry : shown)
            if (entry->Parent() == folder) favorites->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT);
    }
    folder->ClearChildren(ENTRY_CLEAR_FILES);
}

// Must run before the folder is deleted. The walk goes from the shown folder upwards: with A\B\C
// shown, forgetting A matches at the third step and empties the thumbnails, while forgetting an
// unrelated folder changes nothing.
void CQZ_MivoMyLibraryViewUI_Folders::ForgetFolder(CQZ_MivoFileEntry* folder) {
    if (folder == nullptr) return;
    // The folder (or the one shown inside it) is about to go.
    for (CQZ_MivoFileEntry* at = currentFolder; at != nullptr; at = at->Parent()) {
        if (at != folder) continue;
        thumbPane.ShowFolder(nullptr);
        currentFolder = nullptr;
        break;
    }
}

// The order matters: the thumbnails and the tree let go of the entries before the root destroys
// them.
bool CQZ_MivoMyLibraryViewUI_Folders::Reset() {
    thumbPane.ShowFolder(nullptr);
    currentFolder = nullptr;
    treePane.ClearTree();
    if (CQZ_MivoMyLibraryManager* manager = GetManager()) {
        manager->root->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
        // The manager still holds pointers to the top folders that the root has just destroyed;
        // the derived pane sets them to null.
        ForgetManagerFolders();
    }
    topItems.clear();
    return true;
}

// Without a manager the pane simply stays empty after Reset. Otherwise the manager's folders must
// be rebuilt before the tree, because TopFolders reads the pointers that Reset set to null.
void CQZ_MivoMyLibraryViewUI_Folders::Reload() {
    Reset();
    CQZ_MivoMyLibraryManager* manager = GetManager();
    if (manager == nullptr) return;
    RebuildManagerFolders();
    BuildTree();
}

// With no current folder, the next ShowFolder does not clear the files of the folder shown before
// the refresh.
void CQZ_MivoMyLibraryViewUI_Folders::RefreshTree() {
    currentFolder = nullptr;
    treePane.Refresh();
}

bool CQZ_MivoMyLibraryViewUI_Folders::AddEntryToFavorites(CQZ_MivoFileEntry* entry, bool refresh) {
    CQZ_MivoFileEntry* favorites = FavoritesFolder();
    LIBRARY_LIST_INDEX* list = FavoritesList();
    if (entry == nullptr || favorites == nullptr) return false;
    // The entry stays its folder's: the favourites only refer to it.
    if (!favorites->AddChild(entry, ENTRY_ADD_KEEP_PARENT)) return false;
    // Reached only once the folder has accepted the entry, so a refused entry never gets into the
    // stored list.
    if (list != nullptr) list->AddFavorite(entry);
    if (refresh) {
        if (HTREEITEM item = treePane.tree.FindItemOfEntry(favorites, nullptr))
            treePane.tree.UpdateItemText(item, favorites, false);
    }
    return true;
}

void CQZ_MivoMyLibraryViewUI_Folders::AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) {
    AddEntryToFavorites(entry, refresh);
}

// The reverse of AddEntryToFavorites: the folder comes first, and the list is changed only if the
// entry really was among the favourites. The entry itself lives on in its own folder.
bool CQZ_MivoMyLibraryViewUI_Folders::RemoveEntryFromFavorites(CQZ_MivoFileEntry* entry) {
    CQZ_MivoFileEntry* favorites = FavoritesFolder();
    LIBRARY_LIST_INDEX* list = FavoritesList();
    if (entry == nullptr || favorites == nullptr) return false;
    if (!favorites->RemoveChild(entry, ENTRY_REMOVE_KEEP_PARENT)) return false;
    if (list != nullptr) list->RemoveFavorite(entry);
    if (HTREEITEM item = treePane.tree.FindItemOfEntry(favorites, nullptr))
        treePane.tree.UpdateItemText(item, favorites, false);
    // Goes straight to the thumbnails rather than through ShowFolder, so the favourites are not
    // loaded again from the list.
    thumbPane.ShowFolder(favorites);
    return true;
}

void CQZ_MivoMyLibraryViewUI_Folders::RemoveFromFavorites(CQZ_MivoFileEntry* entry) {
    RemoveEntryFromFavorites(entry);
}

// Without a manager or its file index this returns before touching anything, so earlier results
// stay shown.
void CQZ_MivoMyLibraryViewUI_Folders::Search(const std::u16string& text) {
    CQZ_MivoMyLibraryManager* manager = GetManager();
    if (manager == nullptr || manager->fileIndex == nullptr) return;
    // The old results folder is deleted below, so currentFolder and the thumbnails must both let
    // go of it first.
    if (currentFolder == manager->searchResults) currentFolder = nullptr;
    thumbPane.ShowFolder(nullptr);
    // The results only refer to the tree's entries.
    if (manager->searchResults != nullptr)
        manager->searchResults->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS |
                                              ENTRY_CLEAR_KEEP_ENTRIES);
    delete manager->searchResults;
    manager->searchResults = nullptr;
    CQZ_String wanted;
    wanted.Assign(std::u16string_view(text));
    manager->searchResults = manager->fileIndex->Search(wanted, manager);
    thumbPane.ShowFolder(manager->searchResults);
    // Set directly instead of through ShowFolder, which would clear the files of the folder shown
    // before, and the new results may refer to those.
    currentFolder = manager->searchResults;
}

bool CQZ_MivoMyLibraryViewUI_Folders::UpdateTags(CQZ_MivoFileEntry* entry) {
    CQZ_MivoMyLibraryManager* manager = GetManager();
    return manager != nullptr && manager->fileIndex != nullptr && manager->fileIndex->UpdateTags(entry);
}

// Asks the index for type 1, where the fonts pane asks for type 2. False also means that there was
// no manager or no index to ask.
bool CQZ_MivoMyLibraryViewUI_Folders::ListFileIds(std::vector<std::int32_t>& ids) {
    CQZ_MivoMyLibraryManager* manager = GetManager();
    return manager != nullptr && manager->fileIndex != nullptr &&
           manager->fileIndex->ListIdsByType(ids, 1);
}

bool CQZ_MivoMyLibraryViewUI_Folders::ImportFileIntoFolder(const CQZ_FilePath& file,
                                                           CQZ_MivoFileEntry* folder) {
    if (folder == nullptr) return false;
    CQZ_FilePath copied;
    // An existing file of that name stays as it is, and nothing is indexed.
    if (!CopyFileToFolder(file, folder->path, nullptr, false, &copied)) return false;
    // Without a manager the copy still counts as imported; it is just not indexed.
    CQZ_MivoMyLibraryManager* manager = GetManager();
    // The entry indexes the file; the folder makes its own when it is shown.
    if (manager != nullptr) delete manager->CreateEntryForFile(copied, 0, 0);
    return true;
}

// Climbs from the path to the root, then works back down. With root C:\Lib and file
// C:\Lib\A\B\x.dat, the walk collects A\B and then A; if neither has an entry yet, A is made
// first, then B inside it, and B is returned. A path outside the root gives null.
CQZ_MivoFileEntry* CQZ_MivoMyLibraryViewUI_Folders::FindOrCreateFolderForPath(
    const CQZ_FilePath& file, CQZ_MivoFileEntry* rootFolder) {
    if (rootFolder == nullptr) return nullptr;
    CQZ_FilePath folder = file;
    if (!file.IsFolder()) file.GetFolderPath(folder);
    if (IsSamePath(folder, rootFolder->path)) return rootFolder;
    // The folders between the root and the path, deepest first.
    std::vector<CQZ_FilePath> walked;
    CQZ_FilePath at = folder;
    while (!IsSamePath(at, rootFolder->path)) {
        if (at.GetPath().size() < kShortestWalkedPath) return nullptr;
        walked.push_back(at);
        CQZ_FilePath up;
        // At the top of a drive there is no parent, or the parent is the path itself; without this
        // check the loop would never end.
        if (!at.GetFolderPath(up) || up.GetPath() == at.GetPath()) return nullptr;
        at = up;
    }
    HTREEITEM item = treePane.tree.FindItemOfEntry(rootFolder, nullptr);
    // New folders need a tree item to hang under. If the root has none, nothing is created and the
    // root itself is the answer.
    if (item == nullptr) return rootFolder;
    CQZ_MivoFileEntry* current = rootFolder;
    // Read backwards, so the shallowest folder comes first and each new one finds its parent
    // already made.
    for (auto step = walked.rbegin(); step != walked.rend(); ++step) {
        if (CQZ_MivoFileEntry* existing = current->FindFolderByPath(*step)) return existing;
        auto* made = new CQZ_MivoFileEntryFolder;
        made->SetPath(*step, 255);
        current->AddChild(made, ENTRY_ADD_TITLE_ORDER);
        // The new item and folder become the parents for the next, deeper step.
        item = treePane.AddFolderItem(made, item);
        current = made;
    }
    return current;
}
