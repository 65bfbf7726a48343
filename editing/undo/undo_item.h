#pragma once
// CQZ_UndoActionItem_Mivo: one recorded change of one page, layer or object
// inside an undo action. An item lives in memory from recording until the
// action commits, when it writes itself as one "item" element of the
// action's items file; on Undo and Redo the action makes a fresh item of the
// same kind (CreateUndoItem), which reads its element back and applies its
// state before or after the edit. Items find their targets again by page id
// and object id, never by pointers.
#include <cstdint>
#include <memory>
#include <string>

#include "model/object/object.h"
#include "projectfile/v456/v456_elements.h"

class CQZ_MivoMesk;
class CQZ_XmlWriter;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

// The type codes ("t") of the item kinds.
enum : std::int32_t {
    UNDO_ITEM_ADD_PAGE = 1,
    UNDO_ITEM_DELETE_PAGE = 2,
    UNDO_ITEM_EDIT_PAGE = 3,
    UNDO_ITEM_ADD_LAYER = 4,
    UNDO_ITEM_EDIT_LAYER = 5,
    UNDO_ITEM_DELETE_LAYER = 6,
    UNDO_ITEM_EDIT_OBJECT = 7,
    UNDO_ITEM_EDIT_TRANSFORM = 8,
    UNDO_ITEM_EDIT_APPEARANCE = 9,
    UNDO_ITEM_EDIT_APPEARANCE_SIMPLE = 10,
    UNDO_ITEM_ADD_GLYPH = 11,
    UNDO_ITEM_DELETE_GLYPH = 12,
    UNDO_ITEM_EDIT_TEXT = 13,
    UNDO_ITEM_EDIT_LAYER_ATTRIBUTES = 14,
    UNDO_ITEM_EDIT_TEXT_ARCH = 15,
    UNDO_ITEM_DRAW_PATH = 16,
    UNDO_ITEM_DRAW_PATH_EDIT = 17,
    UNDO_ITEM_EDIT_TEXT_JUSTIFY = 18,
};

class CQZ_UndoActionItem_Mivo {
public:
    explicit CQZ_UndoActionItem_Mivo(std::int32_t typeCode) : type(typeCode) {}
    virtual ~CQZ_UndoActionItem_Mivo() = default;
    CQZ_UndoActionItem_Mivo(const CQZ_UndoActionItem_Mivo&) = delete;
    CQZ_UndoActionItem_Mivo& operator=(const CQZ_UndoActionItem_Mivo&) = delete;

    // The state before the edit; a target that is gone changes nothing.
    virtual void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk);
    // The state after the edit.
    virtual void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk);
    // The item's element; the "after" state is taken from the live target.
    virtual void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk);
    // False stops the replay: a page or object that could not be read.
    virtual bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk);
    // Frees the copies the item holds.
    virtual void ReleaseSnapshots() {}

    std::int32_t type;
    std::int32_t pageId = -1;
    // Set by the replaying action before Read: 0 Undo, 1 Redo.
    std::int32_t replayDirection = 0;
};

// A new item of the kind, with page id -1 and no copies; null for a type
// code without a kind.
std::unique_ptr<CQZ_UndoActionItem_Mivo> CreateUndoItem(std::int32_t type);

// --- What the kinds share -------------------------------------------------------------------
// The first page of the document with the id; null when none.
PAGE_DATA* FindUndoPage(PROJECT_DOCUMENT* document, std::int32_t pageId);
// The page's root when its id is the id, else the first descendant with it.
CQZ_MivoObject* FindUndoObject(PAGE_DATA* page, std::int32_t objectId);
// The id of the page that holds the object (a glyph: its text's page); -1
// when none.
std::int32_t UndoPageIdOf(const CQZ_MivoObject* object);
// An integer attribute read with base detection; the default when absent
// or empty.
std::int32_t ReadUndoInt(const CQZ_XmlElement& element, const char* name,
                         std::int32_t defaultValue = -1);
double ReadUndoDouble(const CQZ_XmlElement& element, const char* name, double defaultValue);
// ' name="value"'.
void WriteUndoInt(CQZ_XmlWriter& writer, const char* name, std::int32_t value);
void WriteUndoDouble(CQZ_XmlWriter& writer, const char* name, double value);

// For each "attr0" (before) and "attr1" (after) child: makes the holder (a
// plain object) when missing and calls read(holder, child).
template <typename Read>
void ReadUndoHolders(const CQZ_XmlElement& element, std::unique_ptr<CQZ_MivoObject>& before,
                     std::unique_ptr<CQZ_MivoObject>& after, Read&& read) {
    ForEachChildElement(element, [&](const std::u16string& side, const CQZ_XmlElement& attr) {
        std::unique_ptr<CQZ_MivoObject>* holder = side == u"attr0"   ? &before
                                                  : side == u"attr1" ? &after
                                                                     : nullptr;
        if (holder == nullptr) return;
        if (!*holder) *holder = std::make_unique<CQZ_MivoObject>();
        read(**holder, attr);
    });
}
