#pragma once
// CQZ_MivoMyCanvasTreeView: the folder pane on the left of the mat template
// window's Templates pane: the mat templates' folder tree with the folder
// buttons (add, delete, import, refresh). It tells the Templates pane which
// folder is selected and keeps the buttons in step with the folder's kind.
#include <cstdint>
#include <string>
#include <vector>

#include "library/browser/folder_pane.h"
#include "library/browser/library_tree.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoMyLibraryManager;

// The mat templates' kind of the tree.
class CQZ_MivoControlMyCanvasTree_MyCanvas : public CQZ_MivoControlMyCanvasTree {
public:
    using CQZ_MivoControlMyCanvasTree::CQZ_MivoControlMyCanvasTree;
};

// What the folder pane asks of the Templates pane: the folder pane's
// requests and the mat templates' manager.
class CQZ_MivoCanvasFolderPaneOwner : public CQZ_MivoFolderPaneOwner {
public:
    CQZ_MivoMyLibraryManager* GetManager() override = 0;
    // Who is signed in (the artist of imported templates); empty for nobody.
    virtual std::u16string SignedInUser() { return {}; }
};

class CQZ_MivoMyCanvasTreeView : public CQZ_Dialog, public CQZ_MivoFolderTreeHost {
public:
    explicit CQZ_MivoMyCanvasTreeView(CQZ_MivoCanvasFolderPaneOwner* owner);
    ~CQZ_MivoMyCanvasTreeView() override;

    // Creates the pane's window (template 964) as a child of the Templates
    // pane's window.
    bool CreateIn(platform::HWND parentWindow);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;

    // The Templates pane shows the folder; the buttons follow its kind.
    virtual void NotifySelection(CQZ_MivoFileEntry* entry);
    // The folder commands; null is the selected folder (error 359 when
    // none is selected).
    virtual void AddFolder(CQZ_MivoFileEntry* folder);
    virtual void DeleteFolder(CQZ_MivoFileEntry* folder);
    virtual void RenameFolder(CQZ_MivoFileEntry* folder);
    virtual void ImportFiles(CQZ_MivoFileEntry* folder);
    // The files become mat template containers in the folder, which is then
    // refreshed; how many arrived (a name already there keeps its file).
    int ImportAsTemplates(const std::vector<CQZ_FilePath>& files, CQZ_MivoFileEntry* folder);
    // Reloads and selects the folder that was selected, when it is still there.
    virtual void Refresh();
    virtual platform::HTREEITEM AddFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    virtual bool RemoveFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM item);
    // The entries belong to the manager: nothing to delete here.
    virtual void DeleteListedFolders() {}
    virtual void ClearTree();
    CQZ_MivoControlMyCanvasTree* GetTreeControl() { return &tree; }
    virtual void SetItemText(platform::HTREEITEM item, const std::u16string& text);

    // The tree's menu.
    void AddFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { AddFolder(folder); }
    void RenameFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { RenameFolder(folder); }
    void DeleteFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { DeleteFolder(folder); }
    void ImportFiles(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { ImportFiles(folder); }

    // The buttons a folder of the sub-kind sets.
    static FOLDER_BUTTONS ButtonsFor(std::int32_t subKind);
    CQZ_MivoFileEntry* SelectedFolder();

    CQZ_MivoCanvasFolderPaneOwner* owner;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    std::vector<CQZ_MivoFileEntry*> folders;  // given an item; owned by the manager
    CQZ_MivoFileEntry* currentFolder = nullptr;
    CQZ_ControlButton addButton, deleteButton, importButton, refreshButton;
    FOLDER_PANE_BUTTONS Buttons() { return {addButton, deleteButton, importButton, refreshButton}; }
    CQZ_MivoControlMyCanvasTree_MyCanvas tree;

private:
    CQZ_MivoFileEntry* Resolve(CQZ_MivoFileEntry* folder);
    void ApplyButtons(const FOLDER_BUTTONS& buttons);
    void OnTreeSelection(CQZ_MivoFileEntry* entry) { NotifySelection(entry); }
};

class CQZ_MivoMyCanvasTreeView_MyCanvas : public CQZ_MivoMyCanvasTreeView {
public:
    using CQZ_MivoMyCanvasTreeView::CQZ_MivoMyCanvasTreeView;
};
