// The undo items of pages and layers (types 1 to 6).
#include "editing/undo/page_layer_items.h"

#include <algorithm>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "projectfile/base/mesk.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/v456_elements.h"

// Records changes to pages and layers as items that can be written to XML, read back and then
// undone or redone. Writing uses borrowed pointers to the live page or layer, while undo and redo
// find it again by id. Reading fills owned copies or before and after values. Restoring passes a
// held page or object to the document, and removing deletes the live one. A page to be read is
// constructed against the document, so the function here puts the document's id, number and colour
// counters back to what they were before the construction.
std::unique_ptr<PAGE_DATA> MakeUndoReadPage(PROJECT_DOCUMENT* document) {
    const std::int32_t nextId = document->nextPageId;
    const std::int32_t nextNumber = document->nextPageNumber;
    const std::int32_t colorIndex = document->pageColorIndex;
    auto page = std::make_unique<PAGE_DATA>(document);
    document->nextPageId = nextId;
    document->nextPageNumber = nextNumber;
    document->pageColorIndex = colorIndex;
    return page;
}

// --- AddPage, DeletePage -------------------------------------------------------------------

CQZ_UndoActionItem_Mivo_AddPage::CQZ_UndoActionItem_Mivo_AddPage(PAGE_DATA* live)
    : CQZ_UndoActionItem_Mivo(UNDO_ITEM_ADD_PAGE), page(live) {
    if (live == nullptr) return;
    pageId = live->id;
    if (PROJECT_DOCUMENT* document = live->document) {
        const auto found = std::find_if(document->pages.begin(), document->pages.end(),
                                        [&](const auto& entry) { return entry.get() == live; });
        // A page that is not in its document's list leaves the index at its initial value;
        // RestorePage copes with an index outside the list.
        if (found != document->pages.end()) {
            index = static_cast<std::int32_t>(found - document->pages.begin());
        }
    }
}

// Used for a page that the item itself holds. The raw pointer has to be taken before the move
// empties the parameter. Members are initialised in the order of their declaration, so page must
// stay declared ahead of ownedPage.
CQZ_UndoActionItem_Mivo_AddPage::CQZ_UndoActionItem_Mivo_AddPage(std::int32_t typeCode,
                                                                 std::unique_ptr<PAGE_DATA> held,
                                                                 std::int32_t pageIndex)
    : CQZ_UndoActionItem_Mivo(typeCode),
      page(held.get()),
      ownedPage(std::move(held)),
      index(pageIndex) {
    if (page != nullptr) pageId = page->id;
}

// Defined where PAGE_DATA is complete, as deleting the owned page requires.
CQZ_UndoActionItem_Mivo_AddPage::~CQZ_UndoActionItem_Mivo_AddPage() = default;

void CQZ_UndoActionItem_Mivo_AddPage::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) {
    // The pointer is null when no page was given or read, and again after RestorePage; the item
    // then writes nothing.
    if (page == nullptr) return;
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "i", index);
    writer << ">\n";
    mesk.WritePage(page, writer);
    writer << "</item>\n";
}

bool CQZ_UndoActionItem_Mivo_AddPage::Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    pageId = ReadUndoInt(element, "pg");
    index = ReadUndoInt(element, "i");
    PROJECT_DOCUMENT* document = mesk.context.document;
    bool ok = true;
    bool done = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (done || name != u"page" || document == nullptr) return;
        // Set before the attempt, so the first "page" element decides the result. If it fails, a
        // later one is not tried.
        done = true;
        std::unique_ptr<PAGE_DATA> read = MakeUndoReadPage(document);
        // On failure the half-read page is freed with its local pointer, and the item keeps no
        // page.
        if (!mesk.ReadPage(read.get(), child)) {
            ok = false;
            return;
        }
        ownedPage = std::move(read);
        page = ownedPage.get();
    });
    return ok;
}

void CQZ_UndoActionItem_Mivo_AddPage::RemovePage(PROJECT_DOCUMENT* document) {
    if (document == nullptr) return;
    // By id: pages moved or added since the step was recorded have shifted
    // the indexes, and the page at the recorded one may be another page.
    const auto found =
        std::find_if(document->pages.begin(), document->pages.end(),
                     [&](const auto& entry) { return entry && entry->id == pageId; });
    if (found == document->pages.end()) return;
    // The position is the one just found in the current list, not the recorded index.
    document->DeletePageAt(static_cast<int>(found - document->pages.begin()));
}

void CQZ_UndoActionItem_Mivo_AddPage::RestorePage(PROJECT_DOCUMENT* document) {
    if (document == nullptr || !ownedPage) return;
    // Taken before the move, because ownedPage is empty afterwards and the page is still needed as
    // the current one.
    PAGE_DATA* restored = ownedPage.get();
    const auto count = static_cast<std::int32_t>(document->pages.size());
    // An index equal to the count is valid and appends. With three pages, 1 inserts before the
    // second page, 3 adds at the end, and -1 or 4 takes the other branch, which also adds at the
    // end.
    if (index >= 0 && index <= count) {
        document->pages.insert(document->pages.begin() + index, std::move(ownedPage));
    } else {
        document->pages.push_back(std::move(ownedPage));
    }
    // The document owns the page from here on. A second call finds ownedPage empty and returns
    // without inserting anything.
    page = nullptr;
    CountChange();
    document->currentPage = restored;
}

// --- EditPage ------------------------------------------------------------------------------

CQZ_UndoActionItem_Mivo_EditPage::CQZ_UndoActionItem_Mivo_EditPage(PAGE_DATA* livePage)
    : CQZ_UndoActionItem_Mivo(UNDO_ITEM_EDIT_PAGE), page(livePage) {
    if (livePage == nullptr) return;
    pageId = livePage->id;
    // Only the old name and colour are copied, so the item must be made before the edit. The new
    // ones are read from the live page when the item is written.
    nameBefore.AssignString(livePage->name);
    colorBefore = livePage->color;
    if (PROJECT_DOCUMENT* document = livePage->document) {
        for (std::size_t i = 0; i < document->pages.size(); ++i) {
            if (document->pages[i].get() == livePage) index = static_cast<std::int32_t>(i);
        }
    }
}

void CQZ_UndoActionItem_Mivo_EditPage::Apply(PROJECT_DOCUMENT* document, const CQZ_String& name,
                                             const CQZ_Color& color) {
    PAGE_DATA* target = FindUndoPage(document, pageId);
    if (target == nullptr) return;
    // Comparing first means that a step which leaves the name as it is does not count as a change.
    if (target->name.ToWString() != name.ToWString()) {
        target->name.AssignString(name);
        CountChange();
    }
    // A different colour model is enough to set the colour, whatever IsDifferent would say about
    // the values.
    if (target->color.model != color.model || target->color.IsDifferent(color)) {
        target->SetColor(color);
    }
}

void CQZ_UndoActionItem_Mivo_EditPage::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, nameBefore, colorBefore);
}

void CQZ_UndoActionItem_Mivo_EditPage::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, nameAfter, colorAfter);
}

void CQZ_UndoActionItem_Mivo_EditPage::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    if (page == nullptr) return;
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "i", index);
    writer << ">\n<attr0 name=\"";
    // The name stands inside a quoted attribute, so it has to be escaped or a quote in it would
    // end the value early.
    writer.WriteEscapedString(nameBefore);
    writer << "\" color=\"";
    writer.WriteColor(colorBefore);
    writer << "\" />\n<attr1 name=\"";
    writer.WriteEscapedString(page->name);
    writer << "\" color=\"";
    writer.WriteColor(page->color);
    writer << "\" />\n</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditPage::Read(const CQZ_XmlElement& element, CQZ_MivoMesk&) {
    pageId = ReadUndoInt(element, "pg");
    index = ReadUndoInt(element, "i");
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        const bool first = name == u"attr0";
        if (!first && name != u"attr1") return;
        CQZ_XmlElement value;
        // An attribute that is absent leaves the member as it was and is not treated as a failure.
        if (child.GetAttribute("name", value)) value.GetText(first ? nameBefore : nameAfter);
        if (child.GetAttribute("color", value)) value.GetColor(first ? colorBefore : colorAfter);
    });
    return true;
}

// --- AddLayer, DeleteLayer -----------------------------------------------------------------

CQZ_UndoActionItem_Mivo_AddLayer::CQZ_UndoActionItem_Mivo_AddLayer(CQZ_MivoObject* live)
    : CQZ_UndoActionItem_Mivo_AddLayer(UNDO_ITEM_ADD_LAYER, live, false) {}

// With own set, the item takes over an object that still lies in its parent. It must therefore be
// made before the object is taken out, while page, parent and index can still be found.
CQZ_UndoActionItem_Mivo_AddLayer::CQZ_UndoActionItem_Mivo_AddLayer(std::int32_t typeCode,
                                                                   CQZ_MivoObject* live, bool own)
    : CQZ_UndoActionItem_Mivo(typeCode), object(live) {
    if (live == nullptr) return;
    if (own) ownedObject.reset(live);
    pageId = UndoPageIdOf(live);
    // An object without a parent keeps the initial parent id and index.
    if (live->parent != nullptr) {
        parentId = static_cast<std::int32_t>(live->parent->id);
        index = live->parent->FindChildIndex(live);
    }
}

CQZ_UndoActionItem_Mivo_AddLayer::~CQZ_UndoActionItem_Mivo_AddLayer() = default;

void CQZ_UndoActionItem_Mivo_AddLayer::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) {
    if (object == nullptr) return;
    // The text insertion point is taken when the item is written, not when it is made. Without a
    // document the values already held are written.
    if (PROJECT_DOCUMENT* document = mesk.context.document) {
        cx = document->textInsertX;
        cy = document->textInsertY;
    }
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "p", parentId);
    WriteUndoDouble(writer, "cx", cx);
    WriteUndoDouble(writer, "cy", cy);
    WriteUndoInt(writer, "i", index);
    writer << ">\n";
    mesk.WriteObject(object, writer);
    writer << "</item>\n";
}

bool CQZ_UndoActionItem_Mivo_AddLayer::Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    pageId = ReadUndoInt(element, "pg");
    parentId = ReadUndoInt(element, "p");
    index = ReadUndoInt(element, "i");
    cx = ReadUndoDouble(element, "cx", 0.0);
    cy = ReadUndoDouble(element, "cy", 0.0);
    // The flag is added to those already set and is not cleared here, so it also holds for later
    // reads with the same context.
    mesk.context.readFlags |= MESK_CONTEXT_READ_EMPTY_TEXT;
    bool ok = true;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // After one failure the remaining elements are ignored and Read returns false.
        if (!ok) return;
        CQZ_MivoObject* made = mesk.CreateObjectForElement(CQZ_String(name), child);
        if (made == nullptr) {
            ok = false;
            return;
        }
        // The element name is not checked here but left to the factory. A further child element
        // would replace, and so free, the object made before it.
        ownedObject.reset(made);
        object = made;
        made->ApplyIdentityPathTransform(TRANSFORM_NONE);
    });
    return ok;
}

void CQZ_UndoActionItem_Mivo_AddLayer::RemoveObject(PROJECT_DOCUMENT* document) {
    PAGE_DATA* page = FindUndoPage(document, pageId);
    if (page == nullptr || object == nullptr) return;
    // Looked up by id because after Read the item's object is a copy of its own and not the one in
    // the page.
    if (CQZ_MivoObject* live = FindUndoObject(page, static_cast<std::int32_t>(object->id))) {
        // The page's root is never removed, as the page itself holds it.
        if (live != page->root.get()) {
            // The selection, the drawing object and the node-edit object must let go of the
            // pointer before the delete below, or they would refer to freed memory.
            if (page->selection) page->selection->Remove(live);
            // The draw tool must not go on drawing an object that is gone.
            if (live == document->drawingObject) {
                document->drawingObject = nullptr;
                document->drawObjectRemoved = 1;
            }
            if (live == document->nodeEditObject) document->nodeEditObject = nullptr;
            // Detached first, so that the parent's child list does not keep a pointer to the
            // deleted object.
            live->RemoveFromParent();
            delete live;
        }
    }
    ownedObject.reset();
    // From now on Write, RemoveObject and RestoreObject find nothing to work with. The insertion
    // point is set even if the object was no longer in the page.
    object = nullptr;
    document->textInsertX = cx;
    document->textInsertY = cy;
}

void CQZ_UndoActionItem_Mivo_AddLayer::RestoreObject(PROJECT_DOCUMENT* document) {
    PAGE_DATA* page = FindUndoPage(document, pageId);
    if (page == nullptr || !ownedObject) return;
    // The object gets its page before it enters the tree.
    ownedObject->SetPage(page);
    if (parentId >= 0) {
        if (CQZ_MivoObject* parent = FindUndoObject(page, parentId)) {
            // A negative index becomes 0 and puts the object first. Ownership is released only
            // after the insertion has succeeded; if there is no parent or it refuses the object,
            // the item goes on owning it.
            if (parent->InsertChild(ownedObject.get(), std::max(index, 0))) {
                ownedObject.release();
                object = nullptr;
            }
        }
    }
    document->textInsertX = cx;
    document->textInsertY = cy;
}

// --- EditLayer -----------------------------------------------------------------------------

CQZ_UndoActionItem_Mivo_EditLayer::CQZ_UndoActionItem_Mivo_EditLayer()
    : CQZ_UndoActionItem_Mivo(UNDO_ITEM_EDIT_LAYER) {}

CQZ_UndoActionItem_Mivo_EditLayer::CQZ_UndoActionItem_Mivo_EditLayer(CQZ_MivoObject* layer)
    : CQZ_UndoActionItem_Mivo(UNDO_ITEM_EDIT_LAYER), target(layer) {
    if (layer == nullptr) return;
    pageId = UndoPageIdOf(layer);
    layerId = static_cast<std::int32_t>(layer->id);
    if (layer->parent != nullptr) parentId = static_cast<std::int32_t>(layer->parent->id);
    // The holder is a plain object that receives the properties alone, without children. It must
    // be filled before the edit, as it becomes the "before" side.
    before = std::make_unique<CQZ_MivoObject>();
    layer->CopyPropertiesTo(before.get(), COPY_ALL_PROPERTIES);
}

CQZ_UndoActionItem_Mivo_EditLayer::~CQZ_UndoActionItem_Mivo_EditLayer() = default;

// Without its snapshots the item can no longer be written, and Apply returns on the null holder.
void CQZ_UndoActionItem_Mivo_EditLayer::ReleaseSnapshots() {
    before.reset();
    after.reset();
}

void CQZ_UndoActionItem_Mivo_EditLayer::Apply(PROJECT_DOCUMENT* document, CQZ_MivoObject* holder) {
    CQZ_MivoObject* layer = FindUndoObject(FindUndoPage(document, pageId), layerId);
    if (layer == nullptr || holder == nullptr) return;
    // The holder was filled with all properties, but only the names and the visibility group go
    // back, so other changes to the layer survive the step.
    holder->CopyPropertiesTo(layer, static_cast<COPY_FLAGS>(COPY_NAMES | COPY_VISIBILITY));
}

void CQZ_UndoActionItem_Mivo_EditLayer::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, before.get());
}

void CQZ_UndoActionItem_Mivo_EditLayer::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    // The constructor does not fill "after"; it comes from Read, so redo on an item that was not
    // read back has no effect.
    Apply(document, after.get());
}

void CQZ_UndoActionItem_Mivo_EditLayer::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    // Items read back have no target and are not written again.
    if (target == nullptr || !before) return;
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "p", parentId);
    WriteUndoInt(writer, "i", layerId);
    writer << ">\n<attr0";
    // The layer-attribute writer closes its last value itself.
    WriteLayerAttributes(*before, writer);
    writer << " />\n<attr1";
    // The second side is the live layer, so the item must be written before the next edit of that
    // layer.
    WriteLayerAttributes(*target, writer);
    writer << " />\n</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditLayer::Read(const CQZ_XmlElement& element, CQZ_MivoMesk&) {
    pageId = ReadUndoInt(element, "pg");
    parentId = ReadUndoInt(element, "p");
    layerId = ReadUndoInt(element, "i");
    // One call fills both holders; the lambda reads the attributes of whichever side it is given.
    ReadUndoHolders(element, before, after, [](CQZ_MivoObject& holder, const CQZ_XmlElement& attr) {
        ReadLayerAttributes(holder, attr);
    });
    return true;
}
