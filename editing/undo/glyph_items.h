#pragma once
// The undo items of single glyphs: one typed into a text (type 11) and one
// taken out of a text (type 12). Both find their text again by page id and
// object id and put the glyph back at, or take it from, its index.
#include <cstdint>
#include <memory>

#include "editing/undo/undo_item.h"

class CQZ_MivoObjectGlyph;
class CQZ_MivoObjectGroupText;

// The text with the id on the page with the id; null when either is gone or
// the object is no text.
CQZ_MivoObjectGroupText* FindUndoText(PROJECT_DOCUMENT* document, std::int32_t pageId,
                                      std::int32_t textId);

// What both kinds share: the glyph, its text and its index.
class CQZ_UndoGlyphItem : public CQZ_UndoActionItem_Mivo {
public:
    ~CQZ_UndoGlyphItem() override;

    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    // False when the glyph element cannot be read.
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    // Takes the glyph at the index out of the text (and frees it).
    void RemoveGlyph(PROJECT_DOCUMENT* document);
    // Puts the held glyph back at the index; the text owns it afterwards.
    void InsertGlyph(PROJECT_DOCUMENT* document);

    CQZ_MivoObjectGlyph* glyph = nullptr;  // the live glyph, or the held one
    std::unique_ptr<CQZ_MivoObjectGlyph> ownedGlyph;
    std::int32_t textPageId = -1;  // "pg"
    std::int32_t textId = -1;      // "p"
    std::int32_t index = -1;       // "i"

protected:
    // Captures the text and index of a glyph that lies in its text; with
    // `own` the item owns the glyph from now on.
    CQZ_UndoGlyphItem(std::int32_t typeCode, CQZ_MivoObject* live, bool own);
};

class CQZ_UndoActionItem_Mivo_AddGlyph : public CQZ_UndoGlyphItem {
public:
    // Made after the glyph has been placed; borrows it.
    explicit CQZ_UndoActionItem_Mivo_AddGlyph(CQZ_MivoObject* live)
        : CQZ_UndoGlyphItem(UNDO_ITEM_ADD_GLYPH, live, false) {}

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemoveGlyph(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { InsertGlyph(document); }
};

class CQZ_UndoActionItem_Mivo_DeleteGlyph : public CQZ_UndoGlyphItem {
public:
    // Made while the glyph still lies in its text; owns it afterwards.
    explicit CQZ_UndoActionItem_Mivo_DeleteGlyph(CQZ_MivoObject* live)
        : CQZ_UndoGlyphItem(UNDO_ITEM_DELETE_GLYPH, live, true) {
        pageId = textPageId;
    }

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { InsertGlyph(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemoveGlyph(document); }
    void ReleaseSnapshots() override;
};
