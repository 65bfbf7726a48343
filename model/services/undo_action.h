#pragma once
// The undo action of the editing protocol as pages and documents record
// into it. The editing subsystem's CQZ_UndoAction_Mivo implements it;
// recording an item appends it to the action's item list.
#include <cstdint>
#include <memory>

class CQZ_MivoObject;
struct PAGE_DATA;

class CQZ_UndoAction {
public:
    virtual ~CQZ_UndoAction() = default;
    // An item (type 1) for an added page; its undo deletes the page by index.
    virtual void RecordAddPage(PAGE_DATA* page) = 0;
    // An item (type 2) that keeps a removed page and the index it had in the
    // document's page list; the item owns the page from now on.
    virtual void RecordDeletePage(std::unique_ptr<PAGE_DATA> page, int32_t index) = 0;
    // An item (type 4) for an object just placed in a page's tree; it
    // captures the page, the parent and the index, and the object stays in
    // the tree.
    virtual void RecordAddLayer(CQZ_MivoObject* object) = 0;
    // An item (type 6) for an object that is about to leave its parent:
    // recorded while the object still lies in the tree, it captures the same
    // place and owns the object from then on. The caller then takes the
    // object out of its parent and never frees it.
    virtual void RecordDeleteLayer(CQZ_MivoObject* object) = 0;
    // An item (type 11) for a glyph just typed into an existing text.
    virtual void RecordAddGlyph(CQZ_MivoObject* glyph) = 0;
    // An item (type 12) for a glyph about to leave its text: recorded while
    // it still lies in the text, it captures the text's page id, the text's
    // id and the glyph's index, and owns the glyph from then on.
    virtual void RecordDeleteGlyph(CQZ_MivoObject* glyph) = 0;
};
