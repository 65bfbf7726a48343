// The undo items of single glyphs (types 11 and 12).
#include "editing/undo/glyph_items.h"

#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "projectfile/base/mesk.h"
#include "projectfile/v456/v456_elements.h"

// Records a single glyph by page, text and child index, so that it can be removed or put back
// later. The text is looked up again through FindUndoText for each change, and the edit is made at
// its cursor. Write stores the place and the glyph, and Read rebuilds them with a glyph the item
// owns. InsertGlyph gives that glyph away, which leaves the item without one.
CQZ_MivoObjectGroupText* FindUndoText(PROJECT_DOCUMENT* document, std::int32_t pageId,
                                      std::int32_t textId) {
    CQZ_MivoObject* object = FindUndoObject(FindUndoPage(document, pageId), textId);
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return nullptr;
    return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
}

CQZ_UndoGlyphItem::CQZ_UndoGlyphItem(std::int32_t typeCode, CQZ_MivoObject* live, bool own)
    : CQZ_UndoActionItem_Mivo(typeCode), glyph(dynamic_cast<CQZ_MivoObjectGlyph*>(live)) {
    // An object that is no glyph leaves the place fields at their defaults, and Write then puts
    // out nothing.
    if (glyph == nullptr) return;
    // Without own the glyph is only borrowed, and the item does not delete it.
    if (own) ownedGlyph.reset(glyph);
    textPageId = UndoPageIdOf(glyph);
    if (glyph->parent != nullptr) {
        textId = static_cast<std::int32_t>(glyph->parent->id);
        // The index can be found only while the glyph is still among its parent's children.
        index = glyph->parent->FindChildIndex(glyph);
    }
}

CQZ_UndoGlyphItem::~CQZ_UndoGlyphItem() = default;

void CQZ_UndoGlyphItem::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) {
    if (glyph == nullptr) return;
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", textPageId);
    WriteUndoInt(writer, "p", textId);
    WriteUndoInt(writer, "i", index);
    writer << ">\n";
    mesk.WriteGlyph(glyph, writer);
    writer << "</item>\n";
}

bool CQZ_UndoGlyphItem::Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    textPageId = ReadUndoInt(element, "pg");
    if (type == UNDO_ITEM_DELETE_GLYPH) pageId = textPageId;
    textId = ReadUndoInt(element, "p");
    index = ReadUndoInt(element, "i");
    bool ok = true;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // After one glyph fails to read, the remaining children are skipped.
        if (!ok || name != u"glyph") return;
        auto read = std::make_unique<CQZ_MivoObjectGlyph>();
        if (!mesk.ReadGlyph(read.get(), child)) {
            ok = false;
            ownedGlyph.reset();
            glyph = nullptr;
            return;
        }
        // If there are several glyph elements, the last one read replaces those before it.
        ownedGlyph = std::move(read);
        glyph = ownedGlyph.get();
    });
    return ok;
}

void CQZ_UndoGlyphItem::RemoveGlyph(PROJECT_DOCUMENT* document) {
    CQZ_MivoObjectGroupText* text = FindUndoText(document, textPageId, textId);
    // The text may have changed in length, so the stored index is checked against its present
    // count.
    if (text == nullptr || index < 0 || index >= text->GlyphCount()) return;
    text->SetCursor(index);
    text->DeleteAtCursor(TEXT_DELETE_NONE, nullptr);
}

void CQZ_UndoGlyphItem::InsertGlyph(PROJECT_DOCUMENT* document) {
    if (!ownedGlyph) return;
    CQZ_MivoObjectGroupText* text = FindUndoText(document, textPageId, textId);
    if (text == nullptr) return;
    text->SetCursor(index);
    CQZ_MivoObjectGlyph* placed = ownedGlyph.release();
    // The glyph now goes to the text, so the item drops its plain pointer as well.
    glyph = nullptr;
    text->InsertGlyph(placed);
    if (text->textKind == TEXT_KIND_PATH) text->Relayout();
}

void CQZ_UndoActionItem_Mivo_DeleteGlyph::ReleaseSnapshots() {
    ownedGlyph.reset();
    // Cleared with the owner, since it may point at the glyph just deleted.
    glyph = nullptr;
}
