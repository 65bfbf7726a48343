#pragma once
// The undo items of pages and layers: a page added or deleted (types 1 and
// 2), a page's name and colour (3), an object added to or deleted from the
// tree (4 and 6) and a layer's attributes (5). Add and delete items hold
// the whole page or object, written as the version-5 project writer writes
// it.
#include <cstdint>
#include <memory>

#include "editing/undo/undo_item.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"

// A page made for reading an undo file into, for the document; the
// document's page counters stay as they were.
std::unique_ptr<PAGE_DATA> MakeUndoReadPage(PROJECT_DOCUMENT* document);

class CQZ_UndoActionItem_Mivo_AddPage : public CQZ_UndoActionItem_Mivo {
public:
    // The page (borrowed) and its place in its document; a null page gives
    // page id -1 and index -1.
    explicit CQZ_UndoActionItem_Mivo_AddPage(PAGE_DATA* page);
    ~CQZ_UndoActionItem_Mivo_AddPage() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemovePage(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RestorePage(document); }
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    // Deletes the document's page with the item's page id (nothing when
    // there is none); the page before becomes current.
    void RemovePage(PROJECT_DOCUMENT* document);
    // Puts the held page back at the index (appended when the index lies
    // outside) as the current page; the document owns it then.
    void RestorePage(PROJECT_DOCUMENT* document);

    PAGE_DATA* page = nullptr;             // the live page (borrowed) or the held one
    std::unique_ptr<PAGE_DATA> ownedPage;  // the held page
    std::int32_t index = -1;               // "i"

protected:
    CQZ_UndoActionItem_Mivo_AddPage(std::int32_t typeCode, std::unique_ptr<PAGE_DATA> held,
                                    std::int32_t pageIndex);
};

class CQZ_UndoActionItem_Mivo_DeletePage : public CQZ_UndoActionItem_Mivo_AddPage {
public:
    // The page taken out of its document, with the place it had; the item
    // owns it.
    CQZ_UndoActionItem_Mivo_DeletePage(std::unique_ptr<PAGE_DATA> removed, std::int32_t pageIndex)
        : CQZ_UndoActionItem_Mivo_AddPage(UNDO_ITEM_DELETE_PAGE, std::move(removed), pageIndex) {}

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RestorePage(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemovePage(document); }
};

class CQZ_UndoActionItem_Mivo_EditPage : public CQZ_UndoActionItem_Mivo {
public:
    CQZ_UndoActionItem_Mivo_EditPage() : CQZ_UndoActionItem_Mivo(UNDO_ITEM_EDIT_PAGE) {}
    // Captures the page's name and colour before an edit of them.
    explicit CQZ_UndoActionItem_Mivo_EditPage(PAGE_DATA* livePage);

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;

    PAGE_DATA* page = nullptr;  // borrowed; only Write reads it
    std::int32_t index = -1;
    CQZ_String nameBefore;
    CQZ_String nameAfter;
    CQZ_Color colorBefore;
    CQZ_Color colorAfter;

private:
    void Apply(PROJECT_DOCUMENT* document, const CQZ_String& name, const CQZ_Color& color);
};

class CQZ_UndoActionItem_Mivo_AddLayer : public CQZ_UndoActionItem_Mivo {
public:
    // An object just placed in a page's tree (borrowed): its page, parent
    // and index.
    explicit CQZ_UndoActionItem_Mivo_AddLayer(CQZ_MivoObject* live);
    ~CQZ_UndoActionItem_Mivo_AddLayer() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemoveObject(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RestoreObject(document); }
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    void ReleaseSnapshots() override { ownedObject.reset(); }

    // Deletes the live object with the held object's id.
    void RemoveObject(PROJECT_DOCUMENT* document);
    // Puts the held object back into its parent at the index.
    void RestoreObject(PROJECT_DOCUMENT* document);

    CQZ_MivoObject* object = nullptr;  // the live object (borrowed) or the held one
    std::unique_ptr<CQZ_MivoObject> ownedObject;
    std::int32_t parentId = -1;  // "p"
    std::int32_t index = -1;     // "i"
    double cx = 0.0;             // "cx", "cy": the text insertion point
    double cy = 0.0;

protected:
    // Captures the place of an object still in the tree; with `own` the item
    // owns it from now on (the caller takes it out of its parent).
    CQZ_UndoActionItem_Mivo_AddLayer(std::int32_t typeCode, CQZ_MivoObject* live, bool own);
};

class CQZ_UndoActionItem_Mivo_DeleteLayer : public CQZ_UndoActionItem_Mivo_AddLayer {
public:
    // Recorded while the object still lies in the tree; owns it afterwards.
    explicit CQZ_UndoActionItem_Mivo_DeleteLayer(CQZ_MivoObject* removed)
        : CQZ_UndoActionItem_Mivo_AddLayer(UNDO_ITEM_DELETE_LAYER, removed, true) {}

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RestoreObject(document); }
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) override { RemoveObject(document); }
};

class CQZ_UndoActionItem_Mivo_EditLayer : public CQZ_UndoActionItem_Mivo {
public:
    CQZ_UndoActionItem_Mivo_EditLayer();
    // Captures the layer's attributes before an edit of them.
    explicit CQZ_UndoActionItem_Mivo_EditLayer(CQZ_MivoObject* layer);
    ~CQZ_UndoActionItem_Mivo_EditLayer() override;

    void Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk& mesk) override;
    void Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) override;
    bool Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) override;
    void ReleaseSnapshots() override;

    CQZ_MivoObject* target = nullptr;  // borrowed; only Write reads it
    std::unique_ptr<CQZ_MivoObject> before;
    std::unique_ptr<CQZ_MivoObject> after;
    std::int32_t layerId = -1;  // "i"
    std::int32_t parentId = 0;  // "p"

private:
    void Apply(PROJECT_DOCUMENT* document, CQZ_MivoObject* holder);
};
