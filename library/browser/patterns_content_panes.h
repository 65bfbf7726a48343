#pragma once
// The content panes of the Pattern Fill window: a folder pane and a
// thumbnail pane side by side with a 4-pixel splitter. "My Patterns" shows
// the patterns library (the patterns manager's folders); "Load Image" keeps
// plain pictures the user loaded, in the images folder, indexed in a files
// index of its own. A pattern picked in either goes to the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/browser/patterns_folder_panes.h"
#include "library/browser/patterns_thumb_pane.h"
#include "library/entries/file_entry.h"
#include "library/index/library_file_index.h"
#include "ui/dialogs/dialog.h"
#include "ui/menus/menu.h"

class CQZ_FilePath;
class CQZ_MivoMenuButton;
class CQZ_MivoMyLibraryManager_Patterns;
class CQZ_MivoMyPatternsUI;
class CQZ_MivoWorkspaceUI;

// Pane numbers of the kinds.
inline constexpr int kPatternFilesPaneNumber = 1;
inline constexpr int kPatternImagesPaneNumber = 3;
// The folder pane's width at the start, and the splitter between the panes.
inline constexpr int kPatternTreeWidth = 200;
inline constexpr int kPatternSplitterWidth = 4;
// The index rows' type flag of pattern containers.
inline constexpr std::uint32_t kPatternIndexTypeFlag = 4;

class CQZ_MivoMyPatternsViewUI : public CQZ_Dialog {
public:
    CQZ_MivoMyPatternsViewUI(CQZ_MivoMyPatternsUI* window, CQZ_MivoWorkspaceUI* workspace,
                             std::u16string title);
    ~CQZ_MivoMyPatternsViewUI() override;

    // A non-null entry becomes the window's pattern.
    virtual void ActivateEntry(CQZ_MivoFileEntry* entry);
    // The options menu below the button; none of its commands is left to
    // choose, so the menu shows only its separator.
    virtual void ShowOptionsMenu(CQZ_MivoMenuButton* button);
    // Takes the commands no pattern pane offers out of the options menu.
    void PruneOptionsMenu();
    virtual bool Reset() { return true; }
    virtual bool ShowFolder(CQZ_MivoFileEntry* /*folder*/) { return false; }
    virtual bool Reload() { return true; }
    virtual bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder);
    virtual bool AddToFavorites(CQZ_MivoFileEntry* /*entry*/, bool /*refresh*/) { return false; }
    virtual bool RemoveFromFavorites(CQZ_MivoFileEntry* /*entry*/) { return false; }
    // The patterns manager's index searched; the results shown.
    virtual bool Search(const std::u16string& text);
    virtual bool UpdateTags(CQZ_MivoFileEntry* entry);
    // The entry's file went to the trash: it leaves the index, the lists,
    // the search results and its folder at once, the window lets go of it
    // when it was the chosen pattern, and it is freed.
    void ForgetDeletedEntry(CQZ_MivoFileEntry* entry);
    virtual CQZ_Dialog* GetTreePane() = 0;
    virtual CQZ_MivoMyPatternsThumbView* GetThumbPane() = 0;
    // Makes the pane's window (a hidden child of the window).
    virtual bool CreateIn(CQZ_Dialog* parent, const platform::RECT& rect) = 0;
    // The window's downloads and reloads; the kinds answer.
    virtual bool OnDownloadFinished(const CQZ_FilePath& /*path*/) { return false; }
    virtual bool ReloadTestFolder() { return false; }
    virtual bool ListFileIds(std::vector<std::int32_t>& /*ids*/) { return false; }

    bool OnSize(int width, int height) override;
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonUp(int x, int y, platform::WPARAM keys) override;

    // The folder pane's width; the thumbnail pane takes the rest.
    void SetTreeWidth(int width);
    // Lays the two panes out again at the client size.
    void LayoutPanes();

    CQZ_MivoFileEntrySelection& GetSelection() { return selection; }
    CQZ_MivoMyLibraryManager_Patterns* Manager() const { return manager; }
    const std::u16string& Title() const { return title; }
    CQZ_MivoMyPatternsUI* Window() const { return patternsWindow; }
    CQZ_MivoWorkspaceUI* Workspace() const { return workspace; }

    // The thumbnail views' dialogs and menus.
    virtual void RunTagsDialog(CQZ_MivoFileEntry* entry);
    virtual std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                           const std::vector<std::uint32_t>& grayed);
    virtual void ShowError(std::uint32_t captionId, std::uint32_t textId, int code);

    CQZ_MivoMyPatternsUI* patternsWindow;  // the window that made the pane
    CQZ_MivoWorkspaceUI* workspace;
    std::u16string title;
    CQZ_MivoFileEntrySelection selection;
    CQZ_MivoMyLibraryManager_Patterns* manager = nullptr;  // not owned
    CQZ_Menu optionsMenu;
    CQZ_MivoFileEntry* searchResults = nullptr;  // owned; its entries are not
    int treeWidth = kPatternTreeWidth;
    bool splitting = false;

protected:
    void DropSearchResults();
    // Takes the entry out of the kind's index and lists.
    virtual void UnindexEntry(CQZ_MivoFileEntry* /*entry*/) {}
};

// "My Patterns": the patterns library.
class CQZ_MivoMyPatternsViewUI_MyLibrary : public CQZ_MivoMyPatternsViewUI {
public:
    using CQZ_MivoMyPatternsViewUI::CQZ_MivoMyPatternsViewUI;
    // A finished "mivopat" download: the library lists it when it reloads.
    bool OnDownloadFinished(const CQZ_FilePath& path) override;
    bool ListFileIds(std::vector<std::int32_t>& ids) override;
    virtual CQZ_MivoFileEntry* FindEntryByPath(const CQZ_FilePath& path);
    virtual void SelectFolderEntry(CQZ_MivoFileEntry* entry) = 0;
    virtual void SelectProductLibrary() = 0;
    const int paneNumber = kPatternFilesPaneNumber;

protected:
    void UnindexEntry(CQZ_MivoFileEntry* entry) override;
};

class CQZ_MivoMyPatternsView_MyLibrary : public CQZ_MivoMyPatternsViewUI_MyLibrary,
                                         public CQZ_MivoPatternFolderPaneOwner {
public:
    CQZ_MivoMyPatternsView_MyLibrary(CQZ_MivoMyPatternsUI* window, CQZ_MivoWorkspaceUI* workspace,
                                     std::u16string title);

    bool CreateIn(CQZ_Dialog* parent, const platform::RECT& rect) override;
    bool OnInitDialog() override;
    // Lists the folder's files (no file entries of another folder are
    // deleted), then the thumbnail pane shows it.
    bool ShowFolder(CQZ_MivoFileEntry* folder) override;
    bool Reset() override;
    bool Reload() override;
    bool AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) override;
    bool RemoveFromFavorites(CQZ_MivoFileEntry* entry) override;
    bool ReloadTestFolder() override;
    void SelectFolderEntry(CQZ_MivoFileEntry* entry) override;
    void SelectProductLibrary() override;
    CQZ_Dialog* GetTreePane() override { return &treePane; }
    CQZ_MivoMyPatternsThumbView* GetThumbPane() override { return &thumbPane; }

    // The folder pane's requests.
    void ShowFolderOf(CQZ_MivoFileEntry* folder) override { ShowFolder(folder); }
    void ReloadLibrary() override { Reload(); }
    bool ImportInto(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) override {
        return ImportFileIntoFolder(file, folder);
    }
    std::u16string SignedInUser() override;

    // Builds the tree from the manager's top folders.
    void BuildTree();

    CQZ_MivoMyPatternsTreeView_MyPatterns treePane;
    CQZ_MivoMyPatternsThumbView_MyPatterns thumbPane;
    platform::HTREEITEM favoritesItem = nullptr;
    platform::HTREEITEM productItem = nullptr;
    platform::HTREEITEM userItem = nullptr;
    platform::HTREEITEM testItem = nullptr;
};

// "Load Image": pictures loaded from files, or the picture of the fill the
// window opened with.
class CQZ_MivoMyPatternsViewUI_Image : public CQZ_MivoMyPatternsViewUI {
public:
    CQZ_MivoMyPatternsViewUI_Image(CQZ_MivoMyPatternsUI* window, CQZ_MivoWorkspaceUI* workspace,
                                   std::u16string title);
    // An entry for the stored picture, titled by the source file's name
    // (1 to 64 characters), indexed and listed; null when it cannot be read.
    virtual CQZ_MivoFileEntry* AddImageFile(const CQZ_FilePath& sourcePath,
                                            const CQZ_FilePath& storedPath);
    // The folder only goes to the thumbnail pane.
    bool ShowFolder(CQZ_MivoFileEntry* folder) override;
    bool UpdateTags(CQZ_MivoFileEntry* entry) override;
    // The window chooses the entry; the images folder takes it.
    virtual bool AddPatternImage(CQZ_MivoFileEntry* entry);
    virtual CQZ_MivoFileEntry* FindImageEntryByPath(const CQZ_FilePath& path);
    // A new entry for the picture file, or null after error 284/285.
    virtual CQZ_MivoFileEntry* LoadImageFile(const CQZ_FilePath& path);
    // The error box of a file that is no readable picture.
    virtual void ShowInvalidImage();

    LIBRARY_FILE_INDEX index{u"Patterns"};
    CQZ_MivoFileEntry* imagesFolder = nullptr;  // the process's; not owned
    const int paneNumber = kPatternImagesPaneNumber;

protected:
    void UnindexEntry(CQZ_MivoFileEntry* entry) override { index.Remove(entry); }
};

class CQZ_MivoMyPatternsView_Image : public CQZ_MivoMyPatternsViewUI_Image,
                                     public CQZ_MivoPatternImagePaneOwner {
public:
    CQZ_MivoMyPatternsView_Image(CQZ_MivoMyPatternsUI* window, CQZ_MivoWorkspaceUI* workspace,
                                 std::u16string title);

    bool CreateIn(CQZ_Dialog* parent, const platform::RECT& rect) override;
    bool OnInitDialog() override;
    CQZ_Dialog* GetTreePane() override { return &treePane; }
    CQZ_MivoMyPatternsThumbView* GetThumbPane() override { return &thumbPane; }

    // The folder pane's request.
    CQZ_MivoFileEntry* LoadImage(const CQZ_FilePath& path) override { return LoadImageFile(path); }

    CQZ_MivoMyPatternsTreeView_Image treePane;
    CQZ_MivoMyPatternsThumbView_Image thumbPane;
};

// The process's folder of loaded pattern pictures (made on first use).
CQZ_MivoFileEntry* PatternImagesFolder();
// Deletes the folder and its entries (at exit, and between tests).
void FreePatternImagesFolder();
