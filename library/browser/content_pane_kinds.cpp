// What the designs ("Shapes"), projects and fonts content panes do
// differently: their managers and top folders, what showing a folder loads,
// their options menus, and the fonts pane's font sets.
#include <algorithm>

#include "library/browser/content_pane.h"
#include "dialogs/library_import/import_library_dialog.h"
#include "library/managers/library_manager_set.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Detaches the folder from whatever lists it and destroys it.
void DropFolder(CQZ_MivoFileEntry*& folder) {
    // The pointer comes by reference, so the manager's own field is null afterwards and a second
    // call does nothing.
    if (folder == nullptr) return;
    // Must come before the delete, or the parent would go on listing a destroyed folder.
    folder->DetachFromParent();
    delete folder;
    folder = nullptr;
}

}  // namespace

// Designs.

CQZ_MivoMyLibraryViewUI_MyLibrary::CQZ_MivoMyLibraryViewUI_MyLibrary(
    CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace, const std::u16string& title)
    : CQZ_MivoMyLibraryViewUI_Folders(window, workspace, LIBRARY_PANE_DESIGNS, title, false) {}

// Looked up afresh at each call and null when there are no managers, so callers check the result.
// The pointer leads into the manager set and is not the caller's to delete.
CQZ_MivoMyLibraryManager_MyLibrary* CQZ_MivoMyLibraryViewUI_MyLibrary::Designs() {
    LIBRARY_MANAGER_SET* managers = FindLibraryManagers();
    return managers != nullptr ? &managers->designs : nullptr;
}

// Through this override the shared folder code, such as Search and Reset, works on the designs.
CQZ_MivoMyLibraryManager* CQZ_MivoMyLibraryViewUI_MyLibrary::GetManager() { return Designs(); }

// Null also between ForgetManagerFolders and the next rebuild, not only when there is no manager.
CQZ_MivoFileEntry* CQZ_MivoMyLibraryViewUI_MyLibrary::BasicShapesFolder() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    return designs != nullptr ? designs->basicShapes : nullptr;
}

// Returns true even when the panes could not be set up; the tree is then left unbuilt.
bool CQZ_MivoMyLibraryViewUI_MyLibrary::OnInitDialog() {
    if (!InitPanes(res::IDR_LIBRARY_DESIGNS_OPTIONS)) return true;
    BuildTree();
    // Has to follow BuildTree, because SelectFolder only finds folders that already have a tree
    // item.
    if (CQZ_MivoFileEntry* basic = BasicShapesFolder()) SelectFolder(basic);
    return true;
}

// The order of this list is the order of the top items in the tree. Folders the manager does not
// have are left out, and without a manager the list is empty.
std::vector<CQZ_MivoFileEntry*> CQZ_MivoMyLibraryViewUI_MyLibrary::TopFolders() {
    std::vector<CQZ_MivoFileEntry*> folders;
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    if (designs == nullptr) return folders;
    // The casts give the pointers one common type, which the braced list needs.
    for (CQZ_MivoFileEntry* folder : {static_cast<CQZ_MivoFileEntry*>(designs->favorites),
                                      static_cast<CQZ_MivoFileEntry*>(designs->productLibrary),
                                      static_cast<CQZ_MivoFileEntry*>(designs->userFolder)})
        if (folder != nullptr) folders.push_back(folder);
    // Only the first two slots are considered; further[2] is handled in ClearResults. An empty
    // folder is left out: if further[0] has no entries and further[1] has one file, only the
    // second appears.
    for (int i = 0; i < 2; ++i) {
        CQZ_MivoFileEntry* further = designs->further[i];
        if (further != nullptr && (!further->Files().empty() || !further->Folders().empty()))
            folders.push_back(further);
    }
    // Unlike the two before it, this folder is listed even when it is empty.
    if (designs->furtherLast != nullptr) folders.push_back(designs->furtherLast);
    if (designs->testFolder != nullptr) folders.push_back(designs->testFolder);
    return folders;
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryViewUI_MyLibrary::FavoritesFolder() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    return designs != nullptr ? designs->favorites : nullptr;
}

LIBRARY_LIST_INDEX* CQZ_MivoMyLibraryViewUI_MyLibrary::FavoritesList() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    return designs != nullptr ? &designs->favoritesList : nullptr;
}

// Reset calls this right after the root has destroyed its children. Each pointer left standing
// would lead TopFolders, LoadFolder or BasicShapesFolder to a deleted folder.
void CQZ_MivoMyLibraryViewUI_MyLibrary::ForgetManagerFolders() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    if (designs == nullptr) return;
    // The root destroyed them; the search results are the manager's own.
    designs->basicShapes = nullptr;
    designs->favorites = nullptr;
    designs->productLibrary = nullptr;
    designs->userFolder = nullptr;
    designs->recentDownloads = nullptr;
    designs->testFolder = nullptr;
    designs->furtherLast = nullptr;
    // Taken by reference, so the manager's slots are cleared and not copies of them.
    for (CQZ_MivoFileEntry*& further : designs->further) further = nullptr;
    // Reset has already emptied the tree, so the item handle is stale as well.
    testItem = nullptr;
}

// This BuildTree is the manager's and makes the folders; the pane's method of the same name then
// makes the tree items from them.
void CQZ_MivoMyLibraryViewUI_MyLibrary::RebuildManagerFolders() {
    if (CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs()) designs->BuildTree();
}

// Decides by kind what showing a folder costs: kept folders return at once, list-based ones are
// read from their list, and the rest are listed again from their path. A missing manager leaves
// the folder as it is.
void CQZ_MivoMyLibraryViewUI_MyLibrary::LoadFolder(CQZ_MivoFileEntry* folder) {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    if (designs == nullptr) return;
    // subKind is consulted only for real folders; an entry of another kind is always cleared and
    // listed again.
    if (folder->kind != MIVO_ENTRY_FOLDER) {
        ClearFolderFiles(folder);
        designs->LoadFolderFiles(folder->path, folder);
        return;
    }
    switch (folder->subKind) {
    // Loaded at start-up and kept.
    case MIVO_FOLDER_BUNDLE:
    case MIVO_FOLDER_MIVO_LIBRARY: return;
    case MIVO_FOLDER_FAVORITES:
        // Read again from the list: entries added meanwhile may belong to
        // folders whose files were listed afresh since.
        if (folder == designs->favorites) designs->LoadFavoritesFolder();
        return;
    case MIVO_FOLDER_VIRTUAL_8:
        // Another folder of the same sub-kind keeps its entries, since only the manager's own one
        // has a list to be read from.
        if (folder == designs->recentDownloads) designs->LoadRecentDownloadsFolder();
        return;
    default:
        // Bundles from an earlier listing are sub-folders, which ClearFolderFiles leaves in place.
        // They have to go before the new listing, and the bundles it finds get their tree items
        // only afterwards.
        DropListedBundles(folder);
        ClearFolderFiles(folder);
        designs->LoadFolderFiles(folder->path, folder);
        ShowListedBundles(folder);
        return;
    }
}

// Removes only the bundle sub-folders; ordinary sub-folders keep their entries and their tree
// items.
void CQZ_MivoMyLibraryViewUI_MyLibrary::DropListedBundles(CQZ_MivoFileEntry* folder) {
    // A copy, because DetachFromParent takes children out of the list during the loop.
    const std::vector<CQZ_MivoFileEntry*> children = folder->Folders();
    for (CQZ_MivoFileEntry* child : children) {
        if (!IsBundleFolderKind(child->subKind)) continue;
        // Its parts leave the favourites shown before they go.
        ClearFolderFiles(child);
        child->DetachFromParent();
        HTREEITEM item = treePane.tree.FindItemOfEntry(child, nullptr);
        // True means the tree pane has taken care of deleting the folder. Only a bundle it did not
        // hold is deleted here, so each one is destroyed exactly once.
        if (!treePane.RemoveFolderItem(child, item)) delete child;
    }
}

// Gives tree items to bundles that have none yet, so calling it again adds no duplicates. If the
// folder itself is not in the tree, there is nothing to hang them under.
void CQZ_MivoMyLibraryViewUI_MyLibrary::ShowListedBundles(CQZ_MivoFileEntry* folder) {
    HTREEITEM parent = treePane.tree.FindItemOfEntry(folder, nullptr);
    if (parent == nullptr) return;
    for (CQZ_MivoFileEntry* child : folder->Folders())
        if (IsBundleFolderKind(child->subKind) &&
            treePane.tree.FindItemOfEntry(child, nullptr) == nullptr)
            treePane.AddFolderItem(child, parent);
}

// Importing shapes is the one command handled here; the others go to the shared handler together
// with the sync kinds of this pane.
bool CQZ_MivoMyLibraryViewUI_MyLibrary::RunMenuCommand(std::uint32_t commandId) {
    if (commandId == LIBRARY_CMD_IMPORT_SHAPES) {
        ShowImportShapes();
        return true;
    }
    return RunSharedCommand(commandId, kDesignsSyncKinds);
}

namespace {

// The user's designs folder takes what the dialog packages.
class ShapesImportOwner : public CQZ_LibraryImportOwner {
public:
    explicit ShapesImportOwner(CQZ_MivoMyLibraryManager_MyLibrary* designs) : designs(designs) {}
    // The path is empty when there is no manager or no user folder.
    CQZ_FilePath GetLibraryFolder() override {
        return designs != nullptr && designs->userFolder != nullptr ? designs->userFolder->path
                                                                    : CQZ_FilePath();
    }
    // Hands out the manager as an untyped pointer, which may be null.
    void* GetLibraryReference() override { return designs; }

private:
    // Not owned; it must stay valid for as long as the dialog runs.
    CQZ_MivoMyLibraryManager_MyLibrary* designs;
};

}  // namespace

void CQZ_MivoMyLibraryViewUI_MyLibrary::ShowImportShapes() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    // The prompt takes index 0, so sub-folder i of the user folder ends up at i + 1: two folders
    // give three entries, with the first folder at 1.
    std::vector<std::u16string> categories{u"<Select a Category>"};
    if (designs != nullptr && designs->userFolder != nullptr)
        for (CQZ_MivoFileEntry* folder : designs->userFolder->Folders())
            categories.emplace_back(folder->name.view());
    // Lives on the stack, so the dialog may use it only until RunImportShapesDialog returns.
    ShapesImportOwner owner(designs);
    RunImportShapesDialog(owner, window, std::move(categories));
    // Done whatever the outcome of the dialog, as its result is not looked at.
    RefreshTree();
}

void CQZ_MivoMyLibraryViewUI_MyLibrary::ShowOptionsMenu(HWND button) {
    const std::uint32_t chosen = PopUpOptions(
        button, {LIBRARY_CMD_LOGIN, LIBRARY_CMD_IMPORT_SHAPES, LIBRARY_CMD_SYNC, LIBRARY_CMD_DOWNLOADS},
        true);
    // Zero means that nothing was chosen.
    if (chosen != 0) RunMenuCommand(chosen);
}

// Drops the shown folder first, whichever it is, so that the thumbnails hold no entry of the
// folders deleted below. Returns true in every case.
bool CQZ_MivoMyLibraryViewUI_MyLibrary::ClearResults() {
    currentFolder = nullptr;
    thumbPane.ShowFolder(nullptr);
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    if (designs == nullptr) return true;
    // Walks over the addresses of the manager's fields, so that DropFolder can set the fields
    // themselves to null.
    for (CQZ_MivoFileEntry** folder : {&designs->recentDownloads, &designs->further[2]}) {
        if (*folder == nullptr) continue;
        if (HTREEITEM item = treePane.tree.FindItemOfEntry(*folder, nullptr)) {
            // The tree pane deletes the folders it lists. This one is deleted by DropFolder, so it
            // must leave that list first or it would be destroyed twice.
            treePane.folders.erase(std::remove(treePane.folders.begin(), treePane.folders.end(), *folder),
                                   treePane.folders.end());
            // The item goes before its folder does, so no tree item is left referring to a deleted
            // entry.
            SendMessageW(treePane.tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
        }
        DropFolder(*folder);
    }
    return true;
}

bool CQZ_MivoMyLibraryViewUI_MyLibrary::ReloadTestFolder() {
    CQZ_MivoMyLibraryManager_MyLibrary* designs = Designs();
    if (designs == nullptr) return true;
    if (designs->testFolder != nullptr) {
        CQZ_MivoFileEntry* old = designs->testFolder;
        // The thumbnails must release the old folder before it is deleted.
        if (currentFolder == old) {
            thumbPane.ShowFolder(nullptr);
            currentFolder = nullptr;
        }
        old->DetachFromParent();
        HTREEITEM item = treePane.tree.FindItemOfEntry(old, nullptr);
        // The pane deletes the folders it shows; one it never showed is ours.
        if (!treePane.RemoveFolderItem(old, item)) delete old;
        // The old folder is gone by now in either case, whether the pane or the line above deleted
        // it.
        designs->testFolder = nullptr;
    }
    designs->LoadTestFolder();
    testItem = treePane.AddFolderItem(designs->testFolder, nullptr);
    // Without an item there is nothing to select, and the selection stays as it was.
    if (testItem != nullptr) {
        // As in SelectFolder, the caret is taken away first so that the selection counts as a
        // change.
        SendMessageW(treePane.tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
        SendMessageW(treePane.tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(testItem));
    }
    return true;
}

// Projects.

CQZ_MivoMyLibraryViewUI_Projects::CQZ_MivoMyLibraryViewUI_Projects(
    CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace, const std::u16string& title)
    : CQZ_MivoMyLibraryViewUI_Folders(window, workspace, LIBRARY_PANE_PROJECTS, title, true) {}

// Null when there are no managers; the pointer leads into the manager set and is not owned here.
CQZ_MivoMyLibraryManager_Projects* CQZ_MivoMyLibraryViewUI_Projects::Projects() {
    LIBRARY_MANAGER_SET* managers = FindLibraryManagers();
    return managers != nullptr ? &managers->projects : nullptr;
}

CQZ_MivoMyLibraryManager* CQZ_MivoMyLibraryViewUI_Projects::GetManager() { return Projects(); }

// Unlike the designs pane, this one selects no folder at the start. It also returns true when the
// panes failed, with the tree left unbuilt.
bool CQZ_MivoMyLibraryViewUI_Projects::OnInitDialog() {
    if (InitPanes(res::IDR_LIBRARY_PROJECTS_OPTIONS)) BuildTree();
    return true;
}

// Sets the order of the top items: favourites, the user's folder, then the further one, which
// appears even when empty.
std::vector<CQZ_MivoFileEntry*> CQZ_MivoMyLibraryViewUI_Projects::TopFolders() {
    std::vector<CQZ_MivoFileEntry*> folders;
    CQZ_MivoMyLibraryManager_Projects* projects = Projects();
    if (projects == nullptr) return folders;
    for (CQZ_MivoFileEntry* folder : {static_cast<CQZ_MivoFileEntry*>(projects->favorites),
                                      static_cast<CQZ_MivoFileEntry*>(projects->userFolder),
                                      projects->further})
        if (folder != nullptr) folders.push_back(folder);
    return folders;
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryViewUI_Projects::FavoritesFolder() {
    CQZ_MivoMyLibraryManager_Projects* projects = Projects();
    return projects != nullptr ? projects->favorites : nullptr;
}

LIBRARY_LIST_INDEX* CQZ_MivoMyLibraryViewUI_Projects::FavoritesList() {
    CQZ_MivoMyLibraryManager_Projects* projects = Projects();
    return projects != nullptr ? &projects->favoritesList : nullptr;
}

// Called from Reset once the root has destroyed the folders. It also covers recentDownloads and
// furtherLast, which TopFolders does not list but which would be just as stale.
void CQZ_MivoMyLibraryViewUI_Projects::ForgetManagerFolders() {
    CQZ_MivoMyLibraryManager_Projects* projects = Projects();
    if (projects == nullptr) return;
    projects->favorites = nullptr;
    projects->userFolder = nullptr;
    projects->further = nullptr;
    projects->recentDownloads = nullptr;
    projects->furtherLast = nullptr;
}

void CQZ_MivoMyLibraryViewUI_Projects::RebuildManagerFolders() {
    if (CQZ_MivoMyLibraryManager_Projects* projects = Projects()) projects->BuildTree(1);
}

// Simpler than in the designs pane: there are no kept folders and no bundles to take out. Whatever
// is neither favourites nor of the virtual sub-kind below is cleared and listed again from its
// path.
void CQZ_MivoMyLibraryViewUI_Projects::LoadFolder(CQZ_MivoFileEntry* folder) {
    CQZ_MivoMyLibraryManager_Projects* projects = Projects();
    if (projects == nullptr) return;
    if (folder->kind == MIVO_ENTRY_FOLDER && folder->subKind == MIVO_FOLDER_FAVORITES) {
        if (folder == projects->favorites) projects->LoadFavoritesFolder();
        return;
    }
    if (folder->kind == MIVO_ENTRY_FOLDER && folder->subKind == MIVO_FOLDER_VIRTUAL_8) {
        if (folder == projects->recentDownloads) projects->LoadRecentDownloadsFolder();
        return;
    }
    // Clearing comes first, or each showing would add the same files once more. It also takes the
    // folder's entries out of the favourites before they are deleted.
    ClearFolderFiles(folder);
    projects->LoadFolderFiles(folder->path, folder);
}

bool CQZ_MivoMyLibraryViewUI_Projects::RunMenuCommand(std::uint32_t commandId) {
    return RunSharedCommand(commandId, kProjectsSyncKinds);
}

void CQZ_MivoMyLibraryViewUI_Projects::ShowOptionsMenu(HWND button) {
    if (button == nullptr) return;
    const std::uint32_t chosen = PopUpOptions(
        button, {LIBRARY_CMD_LOGIN, LIBRARY_CMD_IMPORT_SHAPES, LIBRARY_CMD_SYNC, LIBRARY_CMD_DOWNLOADS},
        true);
    if (chosen != 0) RunMenuCommand(chosen);
}

// Fonts.

CQZ_MivoMyLibraryViewUI_Fonts::CQZ_MivoMyLibraryViewUI_Fonts(CQZ_MivoMyLibraryUI* window,
                                                             CQZ_MivoLibraryWorkspace* workspace,
                                                             const std::u16string& title)
    : CQZ_MivoMyLibraryViewUI(window, workspace, LIBRARY_PANE_FONTS, title),
      treePane(this),
      thumbPane(this) {}

// Null when there are no managers. The font lists come from the workspace instead, so they can be
// shown without this manager.
CQZ_MivoMyLibraryManager_Fonts* CQZ_MivoMyLibraryViewUI_Fonts::Fonts() {
    LIBRARY_MANAGER_SET* managers = FindLibraryManagers();
    return managers != nullptr ? &managers->fonts : nullptr;
}

CQZ_MivoMyLibraryManager* CQZ_MivoMyLibraryViewUI_Fonts::GetManager() { return Fonts(); }

// Creates the thumbnails even if the list failed, and reports success only when both exist.
bool CQZ_MivoMyLibraryViewUI_Fonts::CreatePanes() {
    const bool tree = treePane.CreateIn(window);
    const bool thumbs = thumbPane.CreateIn(window);
    return tree && thumbs;
}

bool CQZ_MivoMyLibraryViewUI_Fonts::OnInitDialog() {
    if (!InitPanes(res::IDR_LIBRARY_FONTS_OPTIONS)) return true;
    treePane.ClearTree();
    treePane.Fill(FontsOfSet(FONT_SET_ALL));
    return true;
}

// Maps a set to the workspace's list by its position in the table: set 2 gives FONT_LIST_DOCUMENT.
// Values such as -1 or 4, or a missing workspace, give an empty list. The upper bound of 3 has to
// change along with the table.
std::vector<FONT_INFO*> CQZ_MivoMyLibraryViewUI_Fonts::FontsOfSet(int set) {
    static constexpr std::int32_t kLists[] = {FONT_LIST_ALL, FONT_LIST_FAVORITE, FONT_LIST_DOCUMENT,
                                              FONT_LIST_RECENT};
    if (workspace == nullptr || set < 0 || set > 3) return {};
    return workspace->FontList(kLists[set]);
}

// Nothing is cleared or loaded here, unlike in the folder panes: a font family is shown with the
// entries it already has.
void CQZ_MivoMyLibraryViewUI_Fonts::ShowFolder(CQZ_MivoFileEntry* family) {
    thumbPane.ShowFolder(family);
    currentFolder = family;
}

// Rebuilds everything from the system fonts but keeps the chosen font set. The panes release their
// entries before the root destroys them.
void CQZ_MivoMyLibraryViewUI_Fonts::Reload() {
    thumbPane.ShowFolder(nullptr);
    currentFolder = nullptr;
    treePane.ClearTree();
    if (CQZ_MivoMyLibraryManager_Fonts* fonts = Fonts()) {
        fonts->root->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
        fonts->systemFonts = nullptr;
        // Emptied before LoadSystemFonts, so records of the old entries do not outlast them.
        if (fonts->fileIndex != nullptr) fonts->fileIndex->DeleteAll();
        fonts->LoadSystemFonts();
    }
    // Runs without a manager too, since the list comes from the workspace.
    treePane.Fill(FontsOfSet(treePane.fontSet));
    thumbPane.ShowFolder(nullptr);
}

// Leaves the pane empty and, unlike Reload, neither touches the file index nor loads the fonts
// again.
bool CQZ_MivoMyLibraryViewUI_Fonts::Reset() {
    thumbPane.ShowFolder(nullptr);
    currentFolder = nullptr;
    treePane.ClearTree();
    if (CQZ_MivoMyLibraryManager_Fonts* fonts = Fonts()) {
        fonts->root->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS);
        fonts->systemFonts = nullptr;
    }
    return true;
}

// Fills the list with all fonts whichever set was chosen, where Reload uses treePane.fontSet.
bool CQZ_MivoMyLibraryViewUI_Fonts::ReloadSystemFonts() {
    if (CQZ_MivoMyLibraryManager_Fonts* fonts = Fonts()) fonts->LoadSystemFonts();
    treePane.ClearTree();
    treePane.Fill(FontsOfSet(FONT_SET_ALL));
    return true;
}

bool CQZ_MivoMyLibraryViewUI_Fonts::ListFileIds(std::vector<std::int32_t>& ids) {
    CQZ_MivoMyLibraryManager_Fonts* fonts = Fonts();
    return fonts != nullptr && fonts->fileIndex != nullptr && fonts->fileIndex->ListIdsByType(ids, 2);
}

// Returns false only for a null font. A font that is not in the current set still gives true, but
// clears the selection and the thumbnails.
bool CQZ_MivoMyLibraryViewUI_Fonts::SelectFont(const FONT_INFO* font) {
    if (font == nullptr) return false;
    const std::vector<FONT_INFO*> fonts = FontsOfSet(treePane.fontSet);
    int row = -1;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // Fonts are matched by name and not by pointer, so another object for the same font is
        // found too. The first match wins: for B among A, B, C the row is 1.
        if (fonts[i] != nullptr && fonts[i]->name.view() == font->name.view()) {
            row = static_cast<int>(i);
            break;
        }
    }
    HWND list = treePane.fontList.window;
    if (list != nullptr) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // Row -1 addresses every row of a list view. With an empty state and this mask it removes
        // the selection and the focus from all of them.
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        if (row >= 0) {
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        }
    }
    // The row was found in the workspace's list but is used on the rows of the pane, so the two
    // must be in the same order. The size check covers a pane that holds fewer rows.
    const bool listed = row >= 0 && static_cast<std::size_t>(row) < treePane.fontList.entries.size();
    // The list keeps ownership of the entry; only a plain pointer goes to ShowFolder.
    ShowFolder(listed ? treePane.fontList.entries[static_cast<std::size_t>(row)].get() : nullptr);
    return true;
}

// The selected row serves as an index into the current font set, which relies on the list showing
// that set in the same order. A negative row or one past the end adds nothing.
void CQZ_MivoMyLibraryViewUI_Fonts::AddSelectedFontToFavorites() {
    const int row = treePane.fontList.GetSelectedIndex();
    const std::vector<FONT_INFO*> fonts = FontsOfSet(treePane.fontSet);
    if (row >= 0 && static_cast<std::size_t>(row) < fonts.size()) AddFavoriteFont(fonts[row]);
}

void CQZ_MivoMyLibraryViewUI_Fonts::RemoveSelectedFontFromFavorites() {
    // Read before the removal, because a change to the favourites can shift the rows when that set
    // is the one shown.
    const int row = treePane.fontList.GetSelectedIndex();
    const std::vector<FONT_INFO*> fonts = FontsOfSet(treePane.fontSet);
    if (row >= 0 && static_cast<std::size_t>(row) < fonts.size()) RemoveFavoriteFont(fonts[row]);
}

void CQZ_MivoMyLibraryViewUI_Fonts::AddFavoriteFont(FONT_INFO* font) {
    if (workspace != nullptr && font != nullptr) workspace->AddFavoriteFont(font);
    // Runs even when there was no font or no workspace and so nothing was added.
    OnFavoriteFontsChanged();
}

void CQZ_MivoMyLibraryViewUI_Fonts::RemoveFavoriteFont(FONT_INFO* font) {
    if (workspace != nullptr && font != nullptr) workspace->RemoveFavoriteFont(font);
    OnFavoriteFontsChanged();
}

void CQZ_MivoMyLibraryViewUI_Fonts::ApplyFontToSelection(FONT_INFO* font, int row,
                                                         std::uint32_t flags) {
    if (workspace != nullptr) workspace->ApplyFontToSelection(font, row, flags);
}

// A change to a set matters only while that set is listed: with set 0 shown, a call for set 1
// returns at once. Otherwise the thumbnails let go before the list is emptied and filled again.
void CQZ_MivoMyLibraryViewUI_Fonts::RefillIfShowing(int set) {
    if (treePane.fontSet != set) return;
    thumbPane.ShowFolder(nullptr);
    currentFolder = nullptr;
    treePane.ClearTree();
    treePane.Fill(FontsOfSet(set));
    thumbPane.ShowFolder(nullptr);
}

bool CQZ_MivoMyLibraryViewUI_Fonts::RunMenuCommand(std::uint32_t commandId) {
    if (commandId == LIBRARY_CMD_LOAD_FONT) {
        if (workspace != nullptr) workspace->LoadFontFile();
        // Counts as handled even without a workspace, so the command does not go on to the shared
        // handler.
        return true;
    }
    return RunSharedCommand(commandId, kFontsSyncKinds);
}

void CQZ_MivoMyLibraryViewUI_Fonts::ShowOptionsMenu(HWND button) {
    const std::uint32_t chosen =
        PopUpOptions(button, {LIBRARY_CMD_LOGIN, LIBRARY_CMD_SYNC, LIBRARY_CMD_DOWNLOADS}, true);
    if (chosen != 0) RunMenuCommand(chosen);
}
