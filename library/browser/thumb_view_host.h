#pragma once
// What the thumbnail views of the designs library ask of the panes around
// them: the content pane (selection, manager, favourites, tree, start folder
// of a move) and the thumbnail pane (scroll bar, status text, activation,
// insertion), plus the drop targets beside the grid. The panes implement it;
// tests use a recording fake.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_MivoFileEntry;
class CQZ_MivoFileEntrySelection;
class CQZ_MivoMyLibraryManager;
class CQZ_MivoObject;

class CQZ_MivoThumbViewHost {
public:
    virtual ~CQZ_MivoThumbViewHost() = default;

    // Content pane.
    virtual CQZ_MivoFileEntrySelection& GetSelection() = 0;
    virtual CQZ_MivoMyLibraryManager* GetManager() { return nullptr; }
    virtual void RefreshTree() {}
    // A file of the view went to the trash: the entry leaves the index, the
    // lists and its folder, and is freed (the patterns' panes; the designs
    // reload their tree instead).
    virtual void ForgetDeletedEntry(CQZ_MivoFileEntry* /*entry*/) {}
    virtual void AddToFavorites(CQZ_MivoFileEntry* /*entry*/, bool /*refresh*/) {}
    virtual void RemoveFromFavorites(CQZ_MivoFileEntry* /*entry*/) {}
    // The folder a move starts in.
    virtual CQZ_FilePath GetPath() { return CQZ_FilePath(); }

    // The workspace's content context, for loading designs.
    virtual void* GetContentContext() { return nullptr; }

    // Thumbnail pane. The scroll position is in pixels; the range is set
    // when a layout resets the scroll.
    virtual int GetScrollPosition() { return 0; }
    virtual void SetScrollRange(int /*maximum*/) {}
    // Null clears the status text.
    virtual void ShowEntryName(CQZ_MivoFileEntry* /*entry*/) {}
    virtual void ShowStatusText(const std::u16string& /*text*/) {}
    // Inserts a design or opens a project; null only clears the status text.
    virtual void ActivateEntry(CQZ_MivoFileEntry* /*entry*/) {}
    // A part or a glyph for the page; the host takes the object.
    virtual void InsertObject(CQZ_MivoObject* /*object*/) {}
    // The one-shot timer of a pending click, at the double-click time.
    virtual void StartClickTimer() {}

    // Drops: the folder tree takes the selection when it answers true;
    // otherwise, over the mat view (screen point), the designs are placed.
    virtual void DragOverAt(int /*x*/, int /*y*/) {}
    virtual bool DropSelectionAt(int /*x*/, int /*y*/) { return false; }
    virtual bool IsMatViewAt(int /*screenX*/, int /*screenY*/) { return false; }
    virtual void InsertLibraryEntries(CQZ_MivoFileEntrySelection& /*selection*/, int /*screenX*/,
                                      int /*screenY*/) {}

    // The command dialogs and windows: the rename dialog (true when the
    // file was renamed), the folder chooser of a move (false when
    // cancelled), the tags dialog, and the help window showing a local page.
    virtual bool RunRenameDialog(CQZ_MivoFileEntry* /*entry*/) { return false; }
    virtual bool ChooseFolder(std::uint32_t /*titleId*/, const CQZ_FilePath& /*start*/,
                              CQZ_FilePath& /*chosen*/) {
        return false;
    }
    virtual void RunTagsDialog(CQZ_MivoFileEntry* /*entry*/) {}
    virtual void ShowHelpPage(const CQZ_FilePath& /*page*/) {}
    // Tracks the menu at the cursor; the chosen command id, 0 when
    // dismissed. The grayed ids are disabled, the removed ones left out.
    virtual std::uint32_t TrackContextMenu(std::uint32_t /*menuId*/,
                                           const std::vector<std::uint32_t>& /*grayed*/) {
        return 0;
    }
    // The same with some items left out of the menu (the mat template and
    // pattern views drop "Instructions..."); a left-out id never runs.
    virtual std::uint32_t TrackContextMenuWithout(std::uint32_t menuId,
                                                  const std::vector<std::uint32_t>& grayed,
                                                  const std::vector<std::uint32_t>& /*removed*/) {
        return TrackContextMenu(menuId, grayed);
    }

    // A command's failure (caption and text string ids, then the code for
    // texts with "%d").
    virtual void ShowError(std::uint32_t /*captionId*/, std::uint32_t /*textId*/, int /*code*/) {}
};
