#pragma once
// CQZ_MivoControlMyLibraryThumbView: what the thumbnail grid and the list of
// the designs library share: the folder shown, the entries by index, and the
// file commands of the thumbnail context menu (rename, delete to the trash,
// reveal, move, favourites, tags, instructions).
#include <cstdint>

class CQZ_MivoFileEntry;
class CQZ_MivoObject;
class CQZ_MivoThumbViewHost;

// Menu resources and command ids of the thumbnail context menus.
enum : std::uint32_t {
    THUMB_MENU_ITEMS = 358,
    THUMB_MENU_FAVORITES = 421,
    THUMB_CMD_DELETE = 33045,
    THUMB_CMD_REVEAL = 33046,
    THUMB_CMD_RENAME = 33047,
    THUMB_CMD_MOVE = 33048,
    THUMB_CMD_ADD_FAVORITE = 33304,
    THUMB_CMD_TAGS = 33306,
    THUMB_CMD_REMOVE_FAVORITE = 33307,
    THUMB_CMD_INSTRUCTIONS = 33367,
};

// The three families of library views: designs, mat templates and
// patterns. They share one interface; the family picks what differs in the
// context menu and the file commands.
enum THUMB_VIEW_FAMILY : int { THUMB_FAMILY_DESIGNS, THUMB_FAMILY_CANVAS, THUMB_FAMILY_PATTERNS };

class CQZ_MivoControlMyLibraryThumbView {
public:
    explicit CQZ_MivoControlMyLibraryThumbView(CQZ_MivoThumbViewHost* host,
                                               THUMB_VIEW_FAMILY family = THUMB_FAMILY_DESIGNS)
        : host(host), family(family) {}
    virtual ~CQZ_MivoControlMyLibraryThumbView() = default;

    virtual bool Initialize() { return true; }
    virtual void* GetPlatformView() { return nullptr; }
    virtual bool SetFolder(CQZ_MivoFileEntry* newFolder) = 0;
    virtual bool Refresh() { return true; }
    // Null without a folder or for an index outside the folder's files.
    virtual CQZ_MivoFileEntry* GetEntry(int index);
    // A part of a design container (counted across its extra sets), the
    // caller's; null when the entry is no container or nothing loads, and
    // always null outside the designs family.
    virtual CQZ_MivoObject* LoadPart(int entryIndex, int partIndex, bool namesOnly);
    // Runs a context-menu command on the command target; unknown ids are
    // ignored.
    virtual void RunCommand(std::uint32_t commandId);
    virtual void RenameFile(CQZ_MivoFileEntry* entry);
    virtual void DeleteFile(CQZ_MivoFileEntry* entry);
    virtual void RevealFile(CQZ_MivoFileEntry* entry);
    virtual void MoveFile(CQZ_MivoFileEntry* entry);
    virtual void AddToFavorites(CQZ_MivoFileEntry* entry);
    virtual void RemoveFromFavorites(CQZ_MivoFileEntry* entry);
    virtual void EditTags(CQZ_MivoFileEntry* entry);
    virtual void ShowInstructions(CQZ_MivoFileEntry* entry);
    // x and y are not used: the menu opens at the cursor.
    virtual void ShowContextMenu(CQZ_MivoFileEntry* entry, int x, int y);

    CQZ_MivoFileEntry* Folder() const { return folder; }
    THUMB_VIEW_FAMILY Family() const { return family; }
    CQZ_MivoFileEntry* CommandTarget() const { return commandTarget; }

protected:
    // Runs one command id on the entry; false for ids no command knows.
    bool RunCommandOn(std::uint32_t commandId, CQZ_MivoFileEntry* entry);

    CQZ_MivoThumbViewHost* host = nullptr;
    THUMB_VIEW_FAMILY family = THUMB_FAMILY_DESIGNS;
    CQZ_MivoFileEntry* folder = nullptr;
    int rowImageSize = 0;
    CQZ_MivoFileEntry* commandTarget = nullptr;
};

// The mat template and pattern views speak the same interface; their
// family (given at construction) leaves out the parts and the instructions.
using CQZ_MivoControlMyCanvasThumbView = CQZ_MivoControlMyLibraryThumbView;
using CQZ_MivoControlMyPatternsThumbView = CQZ_MivoControlMyLibraryThumbView;
