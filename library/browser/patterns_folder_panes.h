#pragma once
// The folder panes of the Pattern Fill window's tabs: the patterns
// library's folders with the folder buttons (add, delete, import, refresh),
// and the loaded pictures' single "Load Image..." button.
#include <cstdint>
#include <vector>

#include "library/browser/folder_pane.h"
#include "library/browser/library_tree.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_FilePath;
class CQZ_MivoFileEntry;

// What the patterns library's folder pane asks of its content pane.
class CQZ_MivoPatternFolderPaneOwner {
public:
    virtual ~CQZ_MivoPatternFolderPaneOwner() = default;
    virtual void ShowFolderOf(CQZ_MivoFileEntry* folder) = 0;
    virtual void ReloadLibrary() = 0;
    // Copies the file into the folder and indexes it.
    virtual bool ImportInto(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) = 0;
    // Who is signed in (the artist of imported patterns); empty for nobody.
    virtual std::u16string SignedInUser() { return {}; }
};

// What the loaded pictures' folder pane asks of its content pane.
class CQZ_MivoPatternImagePaneOwner {
public:
    virtual ~CQZ_MivoPatternImagePaneOwner() = default;
    // A new entry for the picture, or null after the error box.
    virtual CQZ_MivoFileEntry* LoadImage(const CQZ_FilePath& path) = 0;
};

class CQZ_MivoMyPatternsTreeView : public CQZ_Dialog {
public:
    // Null for the pane without a tree.
    virtual CQZ_MivoControlMyLibraryTree* GetTreeControl() { return nullptr; }
};

class CQZ_MivoMyPatternsTreeView_MyPatterns : public CQZ_MivoMyPatternsTreeView,
                                              public CQZ_MivoFolderTreeHost {
public:
    explicit CQZ_MivoMyPatternsTreeView_MyPatterns(CQZ_MivoPatternFolderPaneOwner* owner);
    ~CQZ_MivoMyPatternsTreeView_MyPatterns() override;

    bool CreateIn(platform::HWND parentWindow);
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    CQZ_MivoControlMyLibraryTree* GetTreeControl() override { return &tree; }

    // The content pane shows the folder; the buttons follow its kind.
    void NotifySelection(CQZ_MivoFileEntry* entry);
    // Folder commands; null is the selected folder.
    void AddFolder(CQZ_MivoFileEntry* folder);
    // Removes an empty folder from disk and from the tree.
    void DeleteFolder(CQZ_MivoFileEntry* folder);
    void RenameFolder(CQZ_MivoFileEntry* folder);
    // Chosen pictures are copied into the folder, then the pane refreshes.
    void ImportFiles(CQZ_MivoFileEntry* folder);
    // Each picture becomes a pattern container in the folder and is copied
    // beside it; then the folder is refreshed.
    void ImportPictures(const std::vector<CQZ_FilePath>& pictures, CQZ_MivoFileEntry* folder);
    // Reloads and selects the folder that was selected.
    void Refresh();
    platform::HTREEITEM AddFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    // Deletes the folder's item and the folder entry; false for a folder
    // the pane did not list.
    bool RemoveFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM item);
    void ClearTree();
    CQZ_MivoFileEntry* SelectedFolder();

    // The tree's menu.
    void AddFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { AddFolder(folder); }
    void RenameFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { RenameFolder(folder); }
    void DeleteFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { DeleteFolder(folder); }
    void ImportFiles(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { ImportFiles(folder); }

    // The pictures to import (several may be chosen); empty when cancelled.
    virtual std::vector<CQZ_FilePath> ChooseImages();

    CQZ_MivoPatternFolderPaneOwner* owner;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    std::vector<CQZ_MivoFileEntry*> folders;  // given an item; owned by the manager
    CQZ_MivoFileEntry* currentFolder = nullptr;
    CQZ_ControlButton addButton, deleteButton, importButton, refreshButton;
    FOLDER_PANE_BUTTONS Buttons() { return {addButton, deleteButton, importButton, refreshButton}; }
    CQZ_MivoControlMyPatternsTree tree;

private:
    CQZ_MivoFileEntry* Resolve(CQZ_MivoFileEntry* folder);
    void OnTreeSelection(CQZ_MivoFileEntry* entry) { NotifySelection(entry); }
};

class CQZ_MivoMyPatternsTreeView_Image : public CQZ_MivoMyPatternsTreeView {
public:
    explicit CQZ_MivoMyPatternsTreeView_Image(CQZ_MivoPatternImagePaneOwner* owner)
        : owner(owner) {}

    bool CreateIn(platform::HWND parentWindow);
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // "Load Image...": the chosen picture goes to the content pane.
    void LoadImage();
    // The picture to load; false when cancelled.
    virtual bool ChooseImage(CQZ_FilePath& chosen);

    CQZ_MivoPatternImagePaneOwner* owner;
    platform::RECT initialClient{};
    CQZ_ControlButton loadButton;
};
