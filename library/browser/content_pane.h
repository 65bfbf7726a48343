#pragma once
// The content panes of the library window, one per tab: a child dialog that
// binds one library manager to a folder pane on the left and a thumbnail
// pane on the right, with a 4-pixel splitter between them. The pane builds
// the folder tree from the manager's top folders, shows the chosen folder's
// files, runs what the thumbnails and the folder pane hand to it
// (favourites, tags, search, import into a folder), pops up its options
// menu and answers the window's pane-wide requests (reload, reset, clear
// results, test folder, font selection).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/browser/folder_pane.h"
#include "library/browser/font_pane.h"
#include "library/browser/thumb_pane.h"
#include "library/entries/file_entry.h"
#include "library/index/library_list_index.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"
#include "ui/menus/menu.h"

class CQZ_MivoMyLibraryUI;
class CQZ_MivoMyLibraryManager_MyLibrary;
class CQZ_MivoMyLibraryManager_Projects;
class CQZ_MivoMyLibraryManager_Fonts;

// Pane kinds.
enum : int { LIBRARY_PANE_DESIGNS = 1, LIBRARY_PANE_FONTS = 3, LIBRARY_PANE_PROJECTS = 4 };

// The options menus' commands.
enum : std::uint32_t {
    LIBRARY_CMD_LOGIN = 33314,
    LIBRARY_CMD_SYNC = 33315,
    LIBRARY_CMD_IMPORT_SHAPES = 33359,
    LIBRARY_CMD_DOWNLOADS = 33361,
    LIBRARY_CMD_LOAD_FONT = 33380,
};
// The Sync Library kinds of each pane.
inline constexpr std::uint32_t kDesignsSyncKinds = 0xD0;
inline constexpr std::uint32_t kFontsSyncKinds = 2;
inline constexpr std::uint32_t kProjectsSyncKinds = 0x20;

// The splitter between the two panes, and the smallest pane.
inline constexpr int kSplitterWidth = 4;
inline constexpr int kStartTreeWidth = 200;
inline constexpr int kSmallestPaneSize = 10;

class CQZ_MivoMyLibraryViewUI : public CQZ_Dialog, public CQZ_MivoThumbPaneHost {
public:
    CQZ_MivoMyLibraryViewUI(CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace,
                            int paneKind, const std::u16string& title);
    ~CQZ_MivoMyLibraryViewUI() override;

    int GetPaneKind() const { return paneKind; }
    const std::u16string& GetTitle() const { return title; }
    virtual CQZ_Dialog* GetTreePane() = 0;
    virtual CQZ_MivoMyLibraryThumbView* GetThumbPane() = 0;
    // Moves the splitter by `delta` pixels; no bounds.
    virtual void SetTreeWidth(int delta);
    CQZ_Menu* GetOptionsMenu() { return optionsMenu.get(); }
    // The options menu's commands; false for one the pane does not know.
    virtual bool RunMenuCommand(std::uint32_t /*commandId*/) { return false; }
    // Updates the options menu, pops it up under the button and runs the
    // chosen command. Nothing before initialisation.
    virtual void ShowOptionsMenu(platform::HWND /*button*/) {}
    CQZ_MivoLibraryWorkspace* GetWorkspace() override { return workspace; }
    CQZ_FilePath GetPath() override { return path; }
    virtual void Reload() { }
    virtual bool ClearResults() { return true; }
    virtual bool Reset() { return true; }
    virtual bool ImportFileIntoFolder(const CQZ_FilePath& /*file*/, CQZ_MivoFileEntry* /*folder*/) {
        return false;
    }
    virtual void ShowFolder(CQZ_MivoFileEntry* /*folder*/) {}
    void Search(const std::u16string& /*text*/) override {}
    virtual bool UpdateTags(CQZ_MivoFileEntry* /*entry*/) { return false; }
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    bool GetAutoRefresh() const { return autoRefresh; }
    void SetAutoRefresh(bool flag) { autoRefresh = flag; }
    virtual bool OnDownloadFinished(const CQZ_FilePath& /*file*/, std::uint32_t /*flags*/) {
        return true;
    }
    virtual bool ReloadTestFolder() { return true; }
    // The folder entry of the path under the root, made (with its tree
    // items) where it is missing; null for a path outside the root.
    virtual CQZ_MivoFileEntry* FindOrCreateFolderForPath(const CQZ_FilePath& file,
                                                         CQZ_MivoFileEntry* rootFolder);
    CQZ_MivoFileEntry* CurrentFolder() const { return currentFolder; }

    // Creates the pane's window under the library window.
    bool CreateIn(CQZ_Dialog* parent, std::uint32_t templateId, const platform::RECT& rect,
                  std::uint32_t dialogNumber);

    // The splitter.
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonUp(int x, int y, platform::WPARAM keys) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool OnSize(int width, int height) override;
    bool IsDragging() const { return dragging; }
    int TreeWidth();

    // The views' context menus, tracked at the cursor.
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override;
    std::uint32_t TrackContextMenuWithout(std::uint32_t menuId,
                                          const std::vector<std::uint32_t>& grayed,
                                          const std::vector<std::uint32_t>& removed) override;
    bool IsMatViewAt(int x, int y) override;
    void InsertLibraryEntries(CQZ_MivoFileEntrySelection& selection, int x, int y) override;
    void ShowError(std::uint32_t captionId, std::uint32_t textId, int code) override;

    CQZ_MivoMyLibraryUI* libraryWindow;
    CQZ_MivoLibraryWorkspace* workspace;
    int paneKind;
    std::u16string title;
    // The thumbnail views' item and favourites menus (358 and 421).
    CQZ_Menu itemMenu, favoritesMenu;
    std::unique_ptr<CQZ_Menu> optionsMenu;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    bool dragging = false;
    platform::POINT pressPoint{};
    int widthAtPress = kStartTreeWidth;
    int topOffset = 0;
    platform::HCURSOR resizeCursor = nullptr;
    platform::RECT initialWindowRect{};
    CQZ_MivoFileEntry* currentFolder = nullptr;  // not owned
    bool autoRefresh = true;
    CQZ_FilePath path;
    CQZ_MivoFileEntrySelection selection;
    bool signedIn = false;

protected:
    // Loads the options menu and the two context menus, makes and shows the
    // two panes side by side.
    bool InitPanes(std::uint32_t optionsMenuId);
    // The options menu without the removed commands, popped up under the
    // button; the chosen command, 0 when dismissed.
    std::uint32_t PopUpOptions(platform::HWND button, const std::vector<std::uint32_t>& removed,
                               bool loginItem);
    // The menu to track (358 or 421) with the items greyed and removed.
    std::uint32_t TrackMenu(std::uint32_t menuId, const std::vector<std::uint32_t>& grayed,
                            const std::vector<std::uint32_t>& removed);
    // Runs the commands the three kinds share; false for the others.
    bool RunSharedCommand(std::uint32_t commandId, std::uint32_t syncKinds);
    virtual bool CreatePanes() = 0;
};

// The designs and projects kinds share the tree of folders.
class CQZ_MivoMyLibraryViewUI_Folders : public CQZ_MivoMyLibraryViewUI,
                                        public CQZ_MivoFolderPaneOwner {
public:
    CQZ_MivoMyLibraryViewUI_Folders(CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace,
                                    int paneKind, const std::u16string& title, bool projects);

    CQZ_Dialog* GetTreePane() override { return &treePane; }
    CQZ_MivoMyLibraryThumbView* GetThumbPane() override { return &thumbPane; }
    // The kind's manager, for the views and the folder pane alike.
    CQZ_MivoMyLibraryManager* GetManager() override = 0;
    void ShowFolder(CQZ_MivoFileEntry* folder) override;
    // Deletes the folder's file entries to list them afresh; the favourites
    // let go of those they show first, so none of them points at a freed one.
    void ClearFolderFiles(CQZ_MivoFileEntry* folder);
    void Reload() override;
    bool Reset() override;
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override;
    void RemoveFromFavorites(CQZ_MivoFileEntry* entry) override;
    void ForgetFolder(CQZ_MivoFileEntry* folder) override;
    bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) override;
    void Search(const std::u16string& text) override;
    bool UpdateTags(CQZ_MivoFileEntry* entry) override;
    bool OnDownloadFinished(const CQZ_FilePath&, std::uint32_t) override { return false; }
    void RefreshTree() override;
    // The grid reports its own client points; the tree looks at the screen.
    bool DropSelectionAt(int x, int y) override;
    void DragOverAt(int x, int y) override;
    CQZ_MivoFileEntry* FindOrCreateFolderForPath(const CQZ_FilePath& file,
                                                 CQZ_MivoFileEntry* rootFolder) override;

    // Whether the favourites took the entry (or gave it back).
    bool AddEntryToFavorites(CQZ_MivoFileEntry* entry, bool refresh);
    bool RemoveEntryFromFavorites(CQZ_MivoFileEntry* entry);
    // The files of the manager's index of the kind's type (designs: "mivo").
    bool ListFileIds(std::vector<std::int32_t>& ids);
    // Selects the folder's item; false when it has none.
    bool SelectFolder(CQZ_MivoFileEntry* folder);

    CQZ_MivoMyLibraryTreeView treePane;
    CQZ_MivoMyLibraryThumbView thumbPane;
    CONTROL_LAYOUT secondLayout;

protected:
    // The top-level folders in tree order.
    virtual std::vector<CQZ_MivoFileEntry*> TopFolders() = 0;
    // The manager's favourites folder and list.
    virtual CQZ_MivoFileEntry* FavoritesFolder() = 0;
    virtual LIBRARY_LIST_INDEX* FavoritesList() = 0;
    // Forgets the manager's folder members; rebuilds its top folders.
    virtual void ForgetManagerFolders() = 0;
    virtual void RebuildManagerFolders() = 0;
    // Loads the files of a folder that is about to be shown.
    virtual void LoadFolder(CQZ_MivoFileEntry* folder) = 0;
    void BuildTree();
    void AddSubFolders(CQZ_MivoFileEntry* folder, platform::HTREEITEM item);
    bool CreatePanes() override;

    std::vector<platform::HTREEITEM> topItems;
};

class CQZ_MivoMyLibraryViewUI_MyLibrary : public CQZ_MivoMyLibraryViewUI_Folders {
public:
    CQZ_MivoMyLibraryViewUI_MyLibrary(CQZ_MivoMyLibraryUI* window,
                                      CQZ_MivoLibraryWorkspace* workspace,
                                      const std::u16string& title);

    CQZ_MivoMyLibraryManager* GetManager() override;
    bool OnInitDialog() override;
    bool RunMenuCommand(std::uint32_t commandId) override;
    void ShowOptionsMenu(platform::HWND button) override;
    bool ClearResults() override;
    bool ReloadTestFolder() override;
    CQZ_MivoFileEntry* BasicShapesFolder() override;
    // The Import Shapes dialog over the pane: designs packaged into the
    // user's library, whose tree then shows them.
    virtual void ShowImportShapes();

    platform::HTREEITEM testItem = nullptr;

protected:
    std::vector<CQZ_MivoFileEntry*> TopFolders() override;
    CQZ_MivoFileEntry* FavoritesFolder() override;
    LIBRARY_LIST_INDEX* FavoritesList() override;
    void ForgetManagerFolders() override;
    void RebuildManagerFolders() override;
    void LoadFolder(CQZ_MivoFileEntry* folder) override;
    CQZ_MivoMyLibraryManager_MyLibrary* Designs();

private:
    // A listing makes a folder entry for each design bundle among the
    // folder's files (a downloaded design is one): the tree shows them under
    // the folder, and the next listing replaces them.
    void DropListedBundles(CQZ_MivoFileEntry* folder);
    void ShowListedBundles(CQZ_MivoFileEntry* folder);
};

class CQZ_MivoMyLibraryViewUI_Projects : public CQZ_MivoMyLibraryViewUI_Folders {
public:
    CQZ_MivoMyLibraryViewUI_Projects(CQZ_MivoMyLibraryUI* window,
                                     CQZ_MivoLibraryWorkspace* workspace,
                                     const std::u16string& title);

    CQZ_MivoMyLibraryManager* GetManager() override;
    bool OnInitDialog() override;
    bool RunMenuCommand(std::uint32_t commandId) override;
    void ShowOptionsMenu(platform::HWND button) override;

protected:
    std::vector<CQZ_MivoFileEntry*> TopFolders() override;
    CQZ_MivoFileEntry* FavoritesFolder() override;
    LIBRARY_LIST_INDEX* FavoritesList() override;
    void ForgetManagerFolders() override;
    void RebuildManagerFolders() override;
    void LoadFolder(CQZ_MivoFileEntry* folder) override;
    CQZ_MivoMyLibraryManager_Projects* Projects();
};

class CQZ_MivoMyLibraryViewUI_Fonts : public CQZ_MivoMyLibraryViewUI, public CQZ_MivoFontPaneOwner {
public:
    CQZ_MivoMyLibraryViewUI_Fonts(CQZ_MivoMyLibraryUI* window, CQZ_MivoLibraryWorkspace* workspace,
                                  const std::u16string& title);

    CQZ_Dialog* GetTreePane() override { return &treePane; }
    CQZ_MivoMyLibraryThumbView* GetThumbPane() override { return &thumbPane; }
    CQZ_MivoMyLibraryManager* GetManager() override;
    bool OnInitDialog() override;
    bool RunMenuCommand(std::uint32_t commandId) override;
    void ShowOptionsMenu(platform::HWND button) override;
    void ShowFolder(CQZ_MivoFileEntry* family) override;
    void Reload() override;
    bool Reset() override;
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    std::vector<FONT_INFO*> FontsOfSet(int set) override;
    void AddFavoriteFont(FONT_INFO* font) override;
    void RemoveFavoriteFont(FONT_INFO* font) override;
    void ApplyFontToSelection(FONT_INFO* font, int row, std::uint32_t flags) override;

    bool ReloadSystemFonts();
    bool ListFileIds(std::vector<std::int32_t>& ids);
    // Selects the font's row in the current set and shows its glyphs;
    // a font outside the set selects nothing and shows nothing.
    bool SelectFont(const FONT_INFO* font);
    void AddSelectedFontToFavorites();
    void RemoveSelectedFontFromFavorites();
    // A font list of the workspace changed: the list follows when it shows
    // that set.
    void OnFavoriteFontsChanged() { RefillIfShowing(FONT_SET_FAVORITES); }
    void OnProjectFontsChanged() { RefillIfShowing(FONT_SET_PROJECT); }
    void OnFontList3Changed() { RefillIfShowing(3); }
    int GetFontSet() const { return treePane.fontSet; }
    void SetNoApply(bool flag) { treePane.noApply = flag; }

    CQZ_MivoMyLibraryTreeView_Fonts treePane;
    CQZ_MivoMyLibraryThumbView_Fonts thumbPane;
    CONTROL_LAYOUT secondLayout;

protected:
    bool CreatePanes() override;
    void RefillIfShowing(int set);
    CQZ_MivoMyLibraryManager_Fonts* Fonts();
};

// The panes the library window makes.
class CQZ_MivoMyLibraryView_MyLibrary : public CQZ_MivoMyLibraryViewUI_MyLibrary {
public:
    using CQZ_MivoMyLibraryViewUI_MyLibrary::CQZ_MivoMyLibraryViewUI_MyLibrary;
};
class CQZ_MivoMyLibraryView_Fonts : public CQZ_MivoMyLibraryViewUI_Fonts {
public:
    using CQZ_MivoMyLibraryViewUI_Fonts::CQZ_MivoMyLibraryViewUI_Fonts;
};
class CQZ_MivoMyLibraryView_Projects : public CQZ_MivoMyLibraryViewUI_Projects {
public:
    using CQZ_MivoMyLibraryViewUI_Projects::CQZ_MivoMyLibraryViewUI_Projects;
};
