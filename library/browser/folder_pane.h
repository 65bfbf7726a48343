#pragma once
// The folder panes of the library window's designs and projects tabs: a
// child dialog with a folder tree and the folder buttons (add, delete,
// import, refresh). The pane shows the library manager's folders, tells its
// content pane which folder is selected, deletes folders to the trash and
// takes thumbnails dropped on a folder (moving the files on disk, or adding
// them to the favourites).
#include <cstdint>
#include <vector>

#include "library/browser/drag_picture_window.h"
#include "library/browser/library_tree.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_FilePath;
class CQZ_MivoFileEntry;
class CQZ_MivoFileEntrySelection;
class CQZ_MivoMyLibraryManager;

// What the folder pane asks of the content pane that created it.
class CQZ_MivoFolderPaneOwner {
public:
    virtual ~CQZ_MivoFolderPaneOwner() = default;
    // The thumbnails of the folder (null: none).
    virtual void ShowFolder(CQZ_MivoFileEntry* folder) = 0;
    // Rebuilds the manager's folders and the tree.
    virtual void Reload() = 0;
    virtual CQZ_MivoFileEntrySelection& GetSelection() = 0;
    virtual void AddToFavorites(CQZ_MivoFileEntry* entry, bool refresh) = 0;
    // The entry is about to be deleted: the content pane stops showing it.
    virtual void ForgetFolder(CQZ_MivoFileEntry* folder) = 0;
    // Copies the file into the folder and indexes it; false when it cannot.
    virtual bool ImportFileIntoFolder(const CQZ_FilePath& file, CQZ_MivoFileEntry* folder) = 0;
    // The designs manager's "Basic Shapes" bundle, or null.
    virtual CQZ_MivoFileEntry* BasicShapesFolder() { return nullptr; }
    // The manager of the pane's kind: it lists and indexes the files of a
    // shortcut folder when one is added. Null: none.
    virtual CQZ_MivoMyLibraryManager* GetManager() { return nullptr; }
};

// The private messages a pane posts itself to select an item after a drop.
inline constexpr platform::UINT kDesignsPaneSelectMessage = platform::WM_APP + 1;
inline constexpr platform::UINT kProjectsPaneSelectMessage = platform::WM_APP + 2;

// Which button a folder enables: each of add, delete and import on, off or
// left as it was.
enum FOLDER_BUTTON_STATE : std::int8_t { BUTTON_KEEP = -1, BUTTON_OFF = 0, BUTTON_ON = 1 };
struct FOLDER_BUTTONS {
    FOLDER_BUTTON_STATE add, remove, import;
    bool operator==(const FOLDER_BUTTONS&) const = default;
};

// The four buttons over a folder tree (add, delete, import, refresh): each
// attached to its item with its icon and kept in place by the layout.
struct FOLDER_PANE_BUTTONS {
    CQZ_ControlButton& add;
    CQZ_ControlButton& remove;
    CQZ_ControlButton& import;
    CQZ_ControlButton& refresh;
};
void AttachFolderButtons(const FOLDER_PANE_BUTTONS& buttons, platform::HWND window,
                         std::uint32_t dialogNumber, CONTROL_LAYOUT& layout);
// Enables add, delete and import as the folder asks; BUTTON_KEEP leaves one.
void ApplyFolderButtons(const FOLDER_PANE_BUTTONS& buttons, const FOLDER_BUTTONS& states);

class CQZ_MivoMyLibraryTreeView : public CQZ_Dialog, public CQZ_MivoFolderTreeHost {
public:
    explicit CQZ_MivoMyLibraryTreeView(CQZ_MivoFolderPaneOwner* owner, bool projects);
    ~CQZ_MivoMyLibraryTreeView() override;

    // Creates the pane's window as a child of the content pane's window.
    bool CreateIn(platform::HWND parentWindow);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    // Thumbnails dragged over the pane (screen point), and dropped there:
    // true when the pane took the drop.
    virtual bool DragOverAt(int x, int y);
    virtual bool DropSelectionAt(int x, int y);
    // The content pane shows the folder; the buttons follow its kind.
    virtual void NotifySelection(CQZ_MivoFileEntry* entry);
    // The folder commands; null is the selected folder.
    virtual void AddFolder(CQZ_MivoFileEntry* folder);
    virtual void DeleteFolder(CQZ_MivoFileEntry* folder);
    virtual void RenameFolder(CQZ_MivoFileEntry* folder);
    // Chosen files are copied into the folder, then the pane refreshes.
    virtual void ImportFiles(CQZ_MivoFileEntry* folder);
    // Reloads and selects the folder that was selected.
    virtual void Refresh();
    virtual platform::HTREEITEM AddFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    virtual bool RemoveFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM item);
    virtual void ClearTree();
    CQZ_MivoControlMyLibraryTree* GetTreeControl() { return &tree; }
    virtual void SetItemText(platform::HTREEITEM item, const std::u16string& text);
    virtual void DropEntriesOnFolder(CQZ_MivoFileEntrySelection* selection, CQZ_MivoFileEntry* folder);

    // A folder dragged inside the tree: the tree starts the drag, the pane
    // follows the mouse with the drop highlight and, when the button is
    // released over another folder, has the tree move it there.
    void BeginFolderDrag(platform::HTREEITEM item, platform::POINT point) override;
    virtual void ContinueFolderDrag();
    virtual void EndFolderDrag();
    bool OnMouseMove(int x, int y, platform::WPARAM keys) override;
    bool OnLButtonUp(int x, int y, platform::WPARAM keys) override;

    // The tree's menu.
    void AddFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { AddFolder(folder); }
    void RenameFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { RenameFolder(folder); }
    void DeleteFolder(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { DeleteFolder(folder); }
    void ImportFiles(CQZ_MivoFileEntry* folder, CQZ_ControlTree*) override { ImportFiles(folder); }

    // The buttons a folder of the sub-kind sets in this kind of pane.
    FOLDER_BUTTONS ButtonsFor(std::int32_t subKind) const;
    CQZ_MivoFileEntry* SelectedFolder();

    CQZ_MivoFolderPaneOwner* owner;
    bool projects;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    std::vector<CQZ_MivoFileEntry*> folders;  // given an item; owned by the manager
    bool suppressSelection = false;
    bool dragging = false;
    platform::HTREEITEM draggedItem = nullptr;
    CQZ_MivoFileEntry* draggedFolder = nullptr;
    // The folder's picture beside the cursor while it is dragged.
    DRAW_SURFACE dragPicture;
    CQZ_DragPictureWindow dragPopUp;
    CQZ_ControlButton addButton, deleteButton, importButton, refreshButton;
    FOLDER_PANE_BUTTONS Buttons() { return {addButton, deleteButton, importButton, refreshButton}; }
    CQZ_MivoControlMyLibraryTree tree;

private:
    // The folder, or the selected one; error 359 when there is none.
    CQZ_MivoFileEntry* Resolve(CQZ_MivoFileEntry* folder);
    platform::HTREEITEM ItemAtScreen(int x, int y);
    void ApplyButtons(const FOLDER_BUTTONS& buttons);
    platform::UINT SelectMessage() const;
    void OnTreeSelection(CQZ_MivoFileEntry* entry) { NotifySelection(entry); }
};

class CQZ_MivoMyLibraryTreeView_MyLibrary : public CQZ_MivoMyLibraryTreeView {
public:
    explicit CQZ_MivoMyLibraryTreeView_MyLibrary(CQZ_MivoFolderPaneOwner* owner)
        : CQZ_MivoMyLibraryTreeView(owner, false) {}
};

class CQZ_MivoMyLibraryTreeView_Projects : public CQZ_MivoMyLibraryTreeView {
public:
    explicit CQZ_MivoMyLibraryTreeView_Projects(CQZ_MivoFolderPaneOwner* owner)
        : CQZ_MivoMyLibraryTreeView(owner, true) {}
};
