// The base of the undo items, the factory of their kinds, and the look-ups
// and attribute helpers the kinds share.
#include "editing/undo/undo_item.h"

#include <cstdlib>
#include <string>

#include "editing/undo/draw_path_items.h"
#include "editing/undo/glyph_items.h"
#include "editing/undo/object_items.h"
#include "editing/undo/page_layer_items.h"
#include "editing/undo/text_items.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

void CQZ_UndoActionItem_Mivo::Undo(PROJECT_DOCUMENT*, CQZ_MivoMesk&) {}
void CQZ_UndoActionItem_Mivo::Redo(PROJECT_DOCUMENT*, CQZ_MivoMesk&) {}
void CQZ_UndoActionItem_Mivo::Write(CQZ_XmlWriter&, CQZ_MivoMesk&) {}
// Succeeds by default, so a kind that has nothing to read back does not stop the replay.
bool CQZ_UndoActionItem_Mivo::Read(const CQZ_XmlElement&, CQZ_MivoMesk&) {
    return true;
}

// The constructor arguments are placeholders: null targets, index -1 and zero flags, because a
// replayed item gets its state from Read and not from a live object. A new kind needs its case
// here as well as its code in the enum; without one its saved elements cannot be turned back into
// items.
std::unique_ptr<CQZ_UndoActionItem_Mivo> CreateUndoItem(std::int32_t type) {
    switch (type) {
    case UNDO_ITEM_ADD_PAGE: return std::make_unique<CQZ_UndoActionItem_Mivo_AddPage>(nullptr);
    case UNDO_ITEM_DELETE_PAGE:
        return std::make_unique<CQZ_UndoActionItem_Mivo_DeletePage>(nullptr, -1);
    case UNDO_ITEM_EDIT_PAGE: return std::make_unique<CQZ_UndoActionItem_Mivo_EditPage>();
    case UNDO_ITEM_ADD_LAYER: return std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(nullptr);
    case UNDO_ITEM_EDIT_LAYER: return std::make_unique<CQZ_UndoActionItem_Mivo_EditLayer>();
    case UNDO_ITEM_DELETE_LAYER:
        return std::make_unique<CQZ_UndoActionItem_Mivo_DeleteLayer>(nullptr);
    case UNDO_ITEM_EDIT_OBJECT: return std::make_unique<CQZ_UndoActionItem_Mivo_EditObject>();
    case UNDO_ITEM_EDIT_TRANSFORM:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectTransform>(nullptr);
    case UNDO_ITEM_EDIT_APPEARANCE:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(nullptr);
    case UNDO_ITEM_EDIT_APPEARANCE_SIMPLE:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple>(nullptr, 0);
    case UNDO_ITEM_ADD_GLYPH: return std::make_unique<CQZ_UndoActionItem_Mivo_AddGlyph>(nullptr);
    case UNDO_ITEM_DELETE_GLYPH:
        return std::make_unique<CQZ_UndoActionItem_Mivo_DeleteGlyph>(nullptr);
    case UNDO_ITEM_EDIT_TEXT: return std::make_unique<CQZ_UndoActionItem_Mivo_EditText>(nullptr);
    case UNDO_ITEM_EDIT_TEXT_ARCH:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditTextArchProperties>(nullptr);
    case UNDO_ITEM_EDIT_TEXT_JUSTIFY:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditTextJustify>(nullptr);
    case UNDO_ITEM_EDIT_LAYER_ATTRIBUTES:
        return std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes>(nullptr, 0);
    case UNDO_ITEM_DRAW_PATH:
        return std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPath>(nullptr);
    case UNDO_ITEM_DRAW_PATH_EDIT:
        return std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPathEdit>(nullptr);
    default: return nullptr;
    }
}

PAGE_DATA* FindUndoPage(PROJECT_DOCUMENT* document, std::int32_t pageId) {
    if (document == nullptr) return nullptr;
    for (const auto& page : document->pages) {
        // Empty slots in the page list are skipped, so a null entry cannot break the search.
        if (page && page->id == pageId) return page.get();
    }
    return nullptr;
}

CQZ_MivoObject* FindUndoObject(PAGE_DATA* page, std::int32_t objectId) {
    // Negative ids are turned away before the casts below. Without this, the "no object" value -1
    // would become 4294967295 and be compared as if it were a real key.
    if (page == nullptr || page->root == nullptr || objectId < 0) return nullptr;
    CQZ_MivoObject* root = page->root.get();
    // The root is compared on its own first, so it wins over a descendant that carries the same
    // id.
    if (root->id == static_cast<std::uint32_t>(objectId)) return root;
    return FindChildByKey(root, static_cast<std::uint32_t>(objectId));
}

std::int32_t UndoPageIdOf(const CQZ_MivoObject* object) {
    if (object == nullptr) return -1;
    // A glyph is resolved through its parent, whose page counts instead of the glyph's own. The
    // parent may be null, which is why the pointer is tested a second time on the next line.
    if (object->type == OBJECT_TYPE_GLYPH) object = object->parent;
    if (object == nullptr || object->page == nullptr) return -1;
    return object->page->id;
}

std::int32_t ReadUndoInt(const CQZ_XmlElement& element, const char* name,
                         std::int32_t defaultValue) {
    CQZ_XmlElement value;
    // Two cases end in the default: the attribute is absent, which returns here, or it is present
    // without a usable number, where GetInt falls back to the same value.
    if (!element.GetAttribute(name, value)) return defaultValue;
    return value.GetInt(defaultValue);
}

double ReadUndoDouble(const CQZ_XmlElement& element, const char* name, double defaultValue) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return defaultValue;
    return value.GetDouble(defaultValue);
}

void WriteUndoInt(CQZ_XmlWriter& writer, const char* name, std::int32_t value) {
    // The leading space lets calls be chained straight after an element name or another attribute:
    // name "p" with value 5 gives ' p="5"'. The name is written as it stands, so it must already
    // be a valid attribute name.
    writer << " " << name << "=\"";
    writer.AddInt32(value) << "\"";
}

void WriteUndoDouble(CQZ_XmlWriter& writer, const char* name, double value) {
    writer << " " << name << "=\"";
    writer.AddDouble(value) << "\"";
}
