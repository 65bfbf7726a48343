#pragma once
// The folder trees of the library windows: tree views whose items are the
// folder entries of a library tree (each item's parameter is its entry).
// They fire an event when the user selects or opens a folder, offer the
// folder menu (Add Folder, Rename Folder, Delete Folder, Add File) enabled by
// the folder's kind, and move a dragged plain folder on disk and in the tree.
// What the menu and a drag ask for goes to the folder pane around the tree.
#include <cstdint>
#include <string>

#include "foundation/system/multicast_event.h"
#include "ui/controls/control_tree.h"
#include "ui/menus/menu.h"

class CQZ_FilePath;
class CQZ_MivoFileEntry;

// Commands of the folder menu.
enum : std::uint32_t {
    TREE_CMD_ADD_FOLDER = 33041,
    TREE_CMD_RENAME_FOLDER = 33042,
    TREE_CMD_DELETE_FOLDER = 33043,
    TREE_CMD_ADD_FILE = 33044,
};

// Images of the trees' image list.
enum : int { TREE_IMAGE_FOLDER = 0, TREE_IMAGE_FOLDER_OPEN = 1, TREE_IMAGE_FONT = 2 };

// What the trees ask of the folder pane they sit in.
class CQZ_MivoFolderTreeHost {
public:
    virtual ~CQZ_MivoFolderTreeHost() = default;
    // A drag of the item's folder starts at the client point.
    virtual void BeginFolderDrag(platform::HTREEITEM /*item*/, platform::POINT /*point*/) {}
    virtual void AddFolder(CQZ_MivoFileEntry* /*folder*/, CQZ_ControlTree* /*tree*/) {}
    virtual void RenameFolder(CQZ_MivoFileEntry* /*folder*/, CQZ_ControlTree* /*tree*/) {}
    virtual void DeleteFolder(CQZ_MivoFileEntry* /*folder*/, CQZ_ControlTree* /*tree*/) {}
    virtual void ImportFiles(CQZ_MivoFileEntry* /*folder*/, CQZ_ControlTree* /*tree*/) {}
};

// A folder item's text: the text, then " (n)" when the folder holds n > 0
// files (sub-folders do not count).
std::u16string FolderItemText(const std::u16string& text, const CQZ_MivoFileEntry& folder);

// The designs library's tree; the projects and fonts kinds below.
class CQZ_MivoControlMyLibraryTree : public CQZ_ControlTree {
public:
    explicit CQZ_MivoControlMyLibraryTree(CQZ_MivoFolderTreeHost* owner);
    ~CQZ_MivoControlMyLibraryTree() override;

    // The image list (folder, open folder and the kind's extra icons) and the
    // folder menu.
    bool OnAttached() override;
    // Case-insensitive order of the entries' names.
    int CompareItems(platform::LPARAM a, platform::LPARAM b) override;
    void OnBeginDrag(platform::NMTREEVIEWW* notification) override;
    // The folder menu at the screen point.
    void OnContextMenu(platform::HTREEITEM item, int x, int y, unsigned int flags) override;
    void OnSelChanged(platform::HTREEITEM item) override;
    void OnExpanding(platform::HTREEITEM item) override;
    // A double click fires the selection again.
    void OnItemDoubleClick(platform::HTREEITEM item) override;

    // The folder as the last child of the parent item (null: the top level);
    // null for a null folder.
    platform::HTREEITEM InsertFolderItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    // The same with the font image and the title alone.
    platform::HTREEITEM InsertFontItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent);
    // Null when the item cannot be read.
    CQZ_MivoFileEntry* GetItemEntry(platform::HTREEITEM item);
    // Depth first below the start item (TVI_ROOT or null: the whole tree);
    // null when none.
    platform::HTREEITEM FindItemOfEntry(CQZ_MivoFileEntry* entry, platform::HTREEITEM start);
    platform::HTREEITEM FindItemOfPath(const CQZ_FilePath& path, platform::HTREEITEM start,
                                       CQZ_MivoFileEntry** found);
    // The item's text from the entry's name and file count; a missing item
    // or entry is looked up from the other. With `recursive`, every
    // sub-folder's item too.
    void UpdateItemText(platform::HTREEITEM item, CQZ_MivoFileEntry* entry, bool recursive);

    // Items for the folder's sub-folders under the parent item (null: the
    // folder's own item); with `recursive` their sub-folders too.
    virtual bool AddChildFolders(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent,
                                 bool recursive);
    // Deletes the child items of the entry's item; false when it has none.
    virtual bool RemoveChildItems(CQZ_MivoFileEntry* entry);
    // Moves a plain folder into a plain folder, "My Library" or a linked
    // folder, on disk and in the tree; otherwise error 541.
    virtual void MoveFolder(platform::HTREEITEM draggedItem, CQZ_MivoFileEntry* dragged,
                            platform::HTREEITEM targetItem, CQZ_MivoFileEntry* target);

    CQZ_MivoFileEntry* ContextEntry() const { return contextEntry; }
    platform::HMENU MenuHandle() const { return menu.menu; }

    TQZ_Event<CQZ_MivoFileEntry*> selectionEvent;
    TQZ_Event<CQZ_MivoFileEntry*> expandingEvent;

protected:
    // Enables or grays the menu items for a folder of the sub-kind.
    virtual void EnableMenuFor(std::int32_t subKind);
    // The chosen command on the context entry.
    virtual void RunMenuCommand(std::uint32_t commandId);
    // Extra icons after the two folder images.
    virtual void AddExtraImages() {}
    platform::HTREEITEM InsertItem(CQZ_MivoFileEntry* folder, platform::HTREEITEM parent,
                                   const std::u16string& text, int image);
    void AddIcon(std::uint32_t iconId);

    CQZ_MivoFolderTreeHost* owner;
    CQZ_Menu menu;
    CQZ_MivoFileEntry* contextEntry = nullptr;
    platform::HIMAGELIST images = nullptr;
    platform::HICON icons[3] = {};
};

class CQZ_MivoControlMyLibraryTree_MyLibrary : public CQZ_MivoControlMyLibraryTree {
public:
    using CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree;
};

class CQZ_MivoControlMyLibraryTree_Projects : public CQZ_MivoControlMyLibraryTree {
public:
    using CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree;
};

// Font families under their folders, with the font image.
class CQZ_MivoControlMyLibraryTree_Fonts : public CQZ_MivoControlMyLibraryTree {
public:
    using CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree;

protected:
    void AddExtraImages() override;
};

// The mat template window's tree: the selection event only, no drags, and
// "My Mat Templates" enabled as "My Library".
class CQZ_MivoControlMyCanvasTree : public CQZ_MivoControlMyLibraryTree {
public:
    using CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree;
    void OnExpanding(platform::HTREEITEM) override {}
    void OnBeginDrag(platform::NMTREEVIEWW*) override {}
    void OnMenuCommand(std::uint32_t commandId) { RunMenuCommand(commandId); }

protected:
    void EnableMenuFor(std::int32_t subKind) override;
};

// The pattern fill window's tree: no drags, the menu as the resource has it,
// and "Add File..." does nothing.
class CQZ_MivoControlMyPatternsTree : public CQZ_MivoControlMyLibraryTree {
public:
    using CQZ_MivoControlMyLibraryTree::CQZ_MivoControlMyLibraryTree;
    void OnExpanding(platform::HTREEITEM) override {}
    void OnBeginDrag(platform::NMTREEVIEWW*) override {}

protected:
    void EnableMenuFor(std::int32_t) override {}
    void RunMenuCommand(std::uint32_t commandId) override;
};
