/*
 * Takes the place of the window around the thumbnail views: what a view reports to its host is
 * recorded in plain fields, and what it asks is answered from fields the test sets beforehand.
 * ColorEntry paints its whole rectangle in one colour, so a pixel of the drawn grid identifies the
 * entry behind it. MakeFolder supplies a folder of such entries, each with its own colour.
 */
#pragma once
// A recording host for the thumbnail views, and entries that draw a solid
// colour so that the grid's pictures show which entry went where.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/browser/thumb_view_host.h"
#include "library/entries/design_entry.h"
#include "library/entries/file_entry.h"
#include "library/entries/folder_entries.h"
#include "model/object/object.h"
#include "ui/draw/draw_surface.h"

namespace thumb_test {

class ColorEntry : public CQZ_MivoFileEntryMivo {
public:
    explicit ColorEntry(std::uint32_t color, bool parts = false) : color(color), parts(parts) {
        // Set in the body because `kind` belongs to the base class and cannot appear in this
        // initialiser list.
        kind = MIVO_ENTRY_DESIGN;
    }
    // Paints exactly what DrawThumbnail paints, so the expected picture is the same whichever of
    // the two a view calls.
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rect, std::uint32_t) override {
        FillDrawSurfaceRect(surface, rect, color);
        return true;
    }
    // Patterns draw their thumbnail rather than their preview.
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rect, std::uint32_t) override {
        FillDrawSurfaceRect(surface, rect, color);
        return true;
    }
    bool HasExtraContents() override { return parts; }
    bool HasInstructions() override { return instructions; }
    std::uint32_t color;
    bool parts;
    bool instructions = false;
};

struct FakeHost : CQZ_MivoThumbViewHost {
    // Hands out the member itself, so a test can set the selection up and see the changes a view
    // makes to it.
    CQZ_MivoFileEntrySelection& GetSelection() override { return selection; }
    int GetScrollPosition() override { return scroll; }
    void SetScrollRange(int maximum) override { scrollMaximum = maximum; }
    void ShowEntryName(CQZ_MivoFileEntry* entry) override { shownName = entry; }
    void ActivateEntry(CQZ_MivoFileEntry* entry) override { activated.push_back(entry); }
    void StartClickTimer() override { ++clickTimers; }
    void ForgetDeletedEntry(CQZ_MivoFileEntry* entry) override { forgotten.push_back(entry); }
    // Takes ownership of the raw pointer; the object is freed along with the host, and the caller
    // must not delete it.
    void InsertObject(CQZ_MivoObject* object) override { placed.emplace_back(object); }
    bool DropSelectionAt(int, int) override { return treeTakesDrop; }
    bool IsMatViewAt(int, int) override { return overMat; }
    void InsertLibraryEntries(CQZ_MivoFileEntrySelection& s, int x, int y) override {
        // Keeps only the latest drop, unlike lists such as `activated`, which grow with each call.
        inserted.clear();
        for (const auto& [index, entry] : s.entries) inserted.push_back(index);
        dropX = x;
        dropY = y;
    }
    void RefreshTree() override { ++treeRefreshes; }
    void AddToFavorites(CQZ_MivoFileEntry* e, bool) override { favoured.push_back(e); }
    void RemoveFromFavorites(CQZ_MivoFileEntry* e) override { unfavoured.push_back(e); }
    CQZ_FilePath GetPath() override { return startFolder; }
    bool RunRenameDialog(CQZ_MivoFileEntry*) override { return renameAnswer; }
    bool ChooseFolder(std::uint32_t titleId, const CQZ_FilePath& start,
                      CQZ_FilePath& chosen) override {
        // Recorded before the answer is looked at, so title and start folder can be checked for a
        // cancelled chooser as well.
        chooserTitle = titleId;
        chooserStart = start;
        // No choice set means cancelled, and `chosen` is left untouched.
        if (!choice) return false;
        chosen = *choice;
        return true;
    }
    void RunTagsDialog(CQZ_MivoFileEntry* e) override { tagged.push_back(e); }
    void ShowHelpPage(const CQZ_FilePath& page) override { helpPages.push_back(page); }
    std::uint32_t TrackContextMenu(std::uint32_t menuId,
                                   const std::vector<std::uint32_t>& grayed) override {
        trackedMenu = menuId;
        grayedItems = grayed;
        return menuAnswer;
    }
    std::uint32_t TrackContextMenuWithout(std::uint32_t menuId,
                                          const std::vector<std::uint32_t>& grayed,
                                          const std::vector<std::uint32_t>& removed) override {
        // Notes the removed items and leaves the rest to TrackContextMenu, so `trackedMenu`,
        // `grayedItems` and the answer work alike for both. A later plain TrackContextMenu does
        // not clear this list.
        removedItems = removed;
        return TrackContextMenu(menuId, grayed);
    }
    void ShowError(std::uint32_t caption, std::uint32_t text, int code) override {
        errors.push_back({caption, text, code});
    }

    CQZ_MivoFileEntrySelection selection;
    int scroll = 0;
    // Starts at -1 so that a range never set differs from one set to 0.
    int scrollMaximum = -1;
    CQZ_MivoFileEntry* shownName = nullptr;
    // The raw entry pointers in this and the other lists are not owned; they serve for comparing
    // identity.
    std::vector<CQZ_MivoFileEntry*> activated;
    int clickTimers = 0;
    std::vector<CQZ_MivoFileEntry*> forgotten;
    std::vector<std::unique_ptr<CQZ_MivoObject>> placed;  // parts and glyphs
    bool treeTakesDrop = false;
    bool overMat = false;
    std::vector<int> inserted;
    int dropX = 0, dropY = 0;
    int treeRefreshes = 0;
    std::vector<CQZ_MivoFileEntry*> favoured, unfavoured, tagged;
    CQZ_FilePath startFolder;
    bool renameAnswer = false;
    // Borrowed, so the path it points to has to live until ChooseFolder has copied it.
    const CQZ_FilePath* choice = nullptr;
    std::uint32_t chooserTitle = 0;
    CQZ_FilePath chooserStart;
    std::vector<CQZ_FilePath> helpPages;
    std::uint32_t trackedMenu = 0;
    std::vector<std::uint32_t> grayedItems, removedItems;
    std::uint32_t menuAnswer = 0;
    struct Error {
        std::uint32_t caption, text;
        int code;
    };
    std::vector<Error> errors;
};

// A plain folder of `count` coloured entries (entry i has colour 0x10 * i).
inline CQZ_MivoFileEntryFolder* MakeFolder(int count) {
    // Returned as a raw pointer, so freeing it is up to the caller.
    auto* folder = new CQZ_MivoFileEntryFolder(u"Designs");
    // The step is added to a base colour: entry 0 gets 0x00102030 and entry 3 gets 0x00102060.
    // From entry 13 on the sum carries into the next byte, giving 0x00102100, and the colours
    // still differ.
    for (int i = 0; i < count; ++i) folder->AddChild(new ColorEntry(0x00102030u + 0x10u * i), 0);
    return folder;
}

}  // namespace thumb_test
