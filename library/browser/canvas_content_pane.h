#pragma once
// The Templates pane of the mat template window: the mat templates' folder
// pane and thumbnail pane side by side with a 4-pixel splitter, over the
// mat templates' library manager. What the user picks goes to the window,
// which applies it to its preview and settings.
//
// CQZ_MivoMyCanvasViewUI holds what every such pane has (window, title,
// menus, splitter, current folder, selection); CQZ_MivoMyCanvasViewUI_MyLibrary
// adds the manager and its index; CQZ_MivoMyCanvasView_MyLibrary adds the
// two panes and their windows.
#include <cstdint>
#include <string>
#include <vector>

#include "library/browser/canvas_folder_pane.h"
#include "library/browser/canvas_thumb_pane.h"
#include "library/entries/file_entry.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"
#include "ui/menus/menu.h"

class CQZ_MivoMyCanvasUI;
class CQZ_MivoMyLibraryManager_Canvas;

// Commands of the pane's options menu (resource 967).
enum : std::uint32_t {
    CANVAS_MENU_LOGIN = 33613,
    CANVAS_MENU_SYNC = 33614,
    CANVAS_MENU_IMPORT = 33615,
    CANVAS_MENU_DOWNLOADS = 33630,
};

// The folder pane's width before the splitter is first dragged, the gap
// between the panes, and the least width or height a pane is given.
inline constexpr int kCanvasTreeWidth = 200;
inline constexpr int kCanvasSplitterWidth = 4;
inline constexpr int kCanvasLeastPaneSize = 10;

class CQZ_MivoMyCanvasViewUI : public CQZ_Dialog,
                               public CQZ_MivoCanvasThumbPaneHost,
                               public CQZ_MivoCanvasFolderPaneOwner {
public:
    CQZ_MivoMyCanvasViewUI(CQZ_MivoMyCanvasUI* window, CQZ_MivoLibraryWorkspace* workspace,
                           std::u16string title);
    ~CQZ_MivoMyCanvasViewUI() override;

    // A template picked in the thumbnails goes to the window.
    virtual void ActivateTemplate(CQZ_MivoFileEntry* entry);
    // Pops the options menu up below the button, after taking out what this
    // system does not offer.
    virtual void ShowOptionsMenu(platform::HWND button) { (void)button; }
    virtual bool Reset() { return true; }
    virtual bool UpdateTags(CQZ_MivoFileEntry*) { return false; }
    virtual CQZ_Dialog* GetTreePane() = 0;
    virtual CQZ_Dialog* GetThumbPane() = 0;
    // Moves the splitter: the folder pane is `delta` pixels wider.
    virtual void SetTreeWidth(int delta);

    const std::u16string& GetTitle() const { return title; }
    CQZ_MivoMyCanvasUI* GetWindow() const { return canvasWindow; }
    CQZ_Menu& GetOptionsMenu() { return optionsMenu; }
    CQZ_MivoFileEntry* CurrentFolder() const { return currentFolder; }

    // The splitter follows a press in the gap between the panes.
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonUp(int x, int y, platform::WPARAM keys) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;

    // The views' and the folder pane's requests.
    CQZ_MivoLibraryWorkspace* GetWorkspace() override { return workspace; }
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    void ChooseTemplate(CQZ_MivoFileEntry* entry) override;
    void ForgetFolder(CQZ_MivoFileEntry* folder) override;
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override;
    std::uint32_t TrackContextMenuWithout(std::uint32_t menuId,
                                          const std::vector<std::uint32_t>& grayed,
                                          const std::vector<std::uint32_t>& removed) override;

    CQZ_Menu itemMenu;       // 358, the thumbnails' context menu
    CQZ_Menu favoritesMenu;  // 421, the favourites folder's
    CQZ_Menu optionsMenu;    // 967

protected:
    // Deletes the folder's file entries.
    void ClearFiles(CQZ_MivoFileEntry* folder);
    // Lays the two panes side by side in the client area.
    void LayOutPanes();

    CQZ_MivoMyCanvasUI* canvasWindow;
    CQZ_MivoLibraryWorkspace* workspace;
    std::u16string title;
    platform::RECT initialWindowRect{};
    bool splitterDragging = false;
    int pressX = 0, pressY = 0;
    int treeWidthAtPress = kCanvasTreeWidth;
    int treeWidth = kCanvasTreeWidth;
    int topOffset = 0;
    platform::HCURSOR resizeCursor = nullptr;
    CQZ_MivoFileEntry* currentFolder = nullptr;  // not owned
    CQZ_MivoFileEntrySelection selection;
};

class CQZ_MivoMyCanvasViewUI_MyLibrary : public CQZ_MivoMyCanvasViewUI {
public:
    CQZ_MivoMyCanvasViewUI_MyLibrary(CQZ_MivoMyCanvasUI* window, CQZ_MivoLibraryWorkspace* workspace,
                                     std::u16string title, CQZ_MivoMyLibraryManager_Canvas* manager);

    CQZ_MivoMyLibraryManager* GetManager() override;
    std::u16string SignedInUser() override;
    bool UpdateTags(CQZ_MivoFileEntry* entry) override;
    // A finished download is not the mat templates' business here.
    virtual bool OnDownloadFinished(const CQZ_FilePath&) { return false; }
    virtual bool ReloadTestFolder() { return true; }
    // The ids of the indexed mat template files.
    virtual bool ListFileIds(std::vector<std::int32_t>& ids);
    virtual CQZ_MivoFileEntry* FindEntryByPath(const CQZ_FilePath& path);
    virtual CQZ_MivoFileEntry* FindEntryByTitle(const CQZ_String& title, const CQZ_String& fileName);
    // Selects the folder's item and shows the folder; nothing for null.
    virtual void SelectFolderEntry(CQZ_MivoFileEntry* entry) { (void)entry; }
    virtual void SelectProductLibrary();

    CQZ_MivoMyLibraryManager_Canvas* manager;
};

class CQZ_MivoMyCanvasView_MyLibrary : public CQZ_MivoMyCanvasViewUI_MyLibrary {
public:
    CQZ_MivoMyCanvasView_MyLibrary(CQZ_MivoMyCanvasUI* window, CQZ_MivoLibraryWorkspace* workspace,
                                   std::u16string title, CQZ_MivoMyLibraryManager_Canvas* manager);
    ~CQZ_MivoMyCanvasView_MyLibrary() override;

    bool OnInitDialog() override;
    bool OnSize(int width, int height) override;

    CQZ_Dialog* GetTreePane() override { return &treePane; }
    CQZ_Dialog* GetThumbPane() override { return &thumbPane; }
    void ShowOptionsMenu(platform::HWND button) override;
    // Takes out every item the menu offers (none of them is built here).
    void UpdateOptionsMenu();
    bool Reset() override;
    void ShowFolder(CQZ_MivoFileEntry* folder) override;
    void Reload() override;
    bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) override;
    void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override;
    void RemoveFromFavorites(CQZ_MivoFileEntry* entry) override;
    void Search(const std::u16string& text) override;
    void SelectFolderEntry(CQZ_MivoFileEntry* entry) override;
    void RefreshTree() override;

    // The tree from the manager's three top folders.
    void BuildTreeItems();

    CQZ_MivoMyCanvasTreeView_MyCanvas treePane;
    CQZ_MivoMyCanvasThumbView_MyCanvas thumbPane;
    platform::HTREEITEM favoritesItem = nullptr;
    platform::HTREEITEM productItem = nullptr;
    platform::HTREEITEM userItem = nullptr;

private:
    platform::HTREEITEM AddFolderTree(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    void ForgetManagerFolders();
};
