// The "pages" list and the "page" element of versions 2 and 3 in their three
// layouts (simple, layered and object pages), the page's "selection", and
// where each page read goes in the document under the read mode.
#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/attachment_flags.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/tiles_canvas_elements.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Takes over the page, makes it the current one and counts a change. The pointer is read before
// the move, which leaves `page` null; the PAGE_DATA itself stays at its address, so currentPage
// stays valid once the list owns it.
void AppendPage(PROJECT_DOCUMENT* document, std::unique_ptr<PAGE_DATA> page) {
    document->currentPage = page.get();
    document->pages.push_back(std::move(page));
    CountChange();
}

// Looks at the root's direct children and no deeper: a page whose root holds one empty layer
// already counts as having objects.
bool HasNoObjects(const PAGE_DATA& page) {
    return page.root == nullptr || page.root->children.empty();
}

// The first page of an import replaces the document's only page (version 3:
// only when that page is empty); other pages are appended, so a later page
// never takes the place of one just imported.
void ImportPage(const MESK_V23_FORM& form, PROJECT_DOCUMENT* document,
                std::unique_ptr<PAGE_DATA> page, bool first) {
    // The size test keeps a document with several pages intact. With one page that has objects, a
    // version 3 import leaves it and ends with two pages, while a version 2 import replaces it.
    if (first && document->pages.size() == 1 &&
        (!form.IsVersion3() || HasNoObjects(*document->pages[0]))) {
        // The id handed over is that of the page to be replaced. The new page carries a fresh id,
        // which would find nothing in the list.
        document->ReplacePageById(std::move(page), document->pages[0]->id);
        return;
    }
    AppendPage(document, std::move(page));
}

// Attributes that are missing leave the page's own values standing, so a page without "id" keeps
// the id it was constructed with.
void ReadPageAttributes(MESK_CONTEXT& context, PAGE_DATA* page, const CQZ_XmlElement& element,
                        bool raiseLargestId) {
    CQZ_XmlElement value;
    if (element.GetAttribute("id", value)) {
        page->id = value.GetInt(0);
        // The largest id never falls: after ids 7 and 3 it is still 7. ReadPageV23 asks for this,
        // ReadOldPage does not.
        if (raiseLargestId && page->id > context.largestPageId) context.largestPageId = page->id;
    }
    if (element.GetAttribute("name", value)) page->name.AssignString(value.text);
    if (element.GetAttribute("color", value)) page->color = ColorFromColorRef(value.GetUInt());
}

// Outlines take their transforms and every object its derived decorations.
void FinishPageRoot(PAGE_DATA* page) {
    if (page->root == nullptr) return;
    // Transforms go first, so that the decorations rebuilt next are derived from the outlines in
    // their final place.
    page->root->ApplyIdentityPathTransform(TRANSFORM_NONE);
    page->root->RebuildAllAttachments(REBUILD_NONE);
}

void WriteColorComponent(CQZ_XmlWriter& writer, double value) {
    char text[64];
    // to_chars ignores the locale, so the decimal sign is a point everywhere. It writes no
    // terminating zero, hence the string built from the range up to result.ptr. A value of 0.5
    // comes out as ";0.5000".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    writer << ";" << std::string(text, result.ptr).c_str();
}

// Each attribute's closing quote is written together with what follows it, so the last quote comes
// from the line that ends the tag. A new attribute has to keep this chain.
void WritePageStart(PAGE_DATA* page, CQZ_XmlWriter& writer, bool colour2) {
    writer << "<page id=\"";
    writer.AddInt32(page->id) << "\" name=\"";
    writer.WriteEscapedString(page->name);
    if (colour2) {
        writer << "\" color2=\"";
        WriteColor2(writer, page->color);
    } else {
        writer << "\" color=\"";
        writer.AddUInt32(MeskColorNumber(page->color));
    }
    writer << "\" >\n";
}

}  // namespace

// Any model other than CMYK is written from its red, green and blue fields, which must therefore
// be filled. A CMYK colour of 0, 1, 0.5 and 0 becomes "cmyk;0.0000;1.0000;0.5000;0.0000".
void WriteColor2(CQZ_XmlWriter& writer, const CQZ_Color& colour) {
    if (colour.model == COLOR_MODEL_CMYK) {
        writer << "cmyk";
        for (double value : {colour.cyan, colour.magenta, colour.yellow, colour.black}) {
            WriteColorComponent(writer, value);
        }
    } else {
        writer << "rgb";
        for (double value : {colour.red, colour.green, colour.blue}) {
            WriteColorComponent(writer, value);
        }
    }
}

bool ReadPagesV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PROJECT_DOCUMENT* document,
                  const CQZ_XmlElement& element) {
    if (document == nullptr) return true;
    // Copied once, so the whole list is placed under one mode.
    const std::int32_t mode = mesk.context.readFlags;
    CQZ_XmlElement value;
    // "current" is a zero-based position in document->pages, not a page id; without it the first
    // page is meant.
    std::int32_t target = element.GetAttribute("current", value) ? value.GetInt(0) : 0;
    bool first = true;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"page") return;
        auto page = std::make_unique<PAGE_DATA>(document);
        // Saved before ReadPage, which overwrites the id with the one in the file.
        const std::int32_t freshId = page->id;
        mesk.ReadPage(page.get(), child);
        if ((mode & MESK_CONTEXT_READ_IMPORT) != 0) {
            // Imported pages keep the fresh ids they were made with: the
            // document's own pages hold theirs already.
            page->id = freshId;
            // Added after ReadPage, because reading the "name" attribute replaces the whole name.
            page->name.AppendString(document->importedPageSuffix);
        }
        // ReadPageV23 finishes the root for version 3 alone, so this is where the outlines of a
        // version 2 page get their transforms.
        if (page->root != nullptr) page->root->ApplyIdentityPathTransform(TRANSFORM_NONE);
        // Tested before import: if both kinds of bits are set the page is appended, though it
        // still has its fresh id and suffix.
        if (mode == 0 ||
            (mode & (MESK_CONTEXT_READ_RESET_ANYWAY | MESK_CONTEXT_READ_APPEND)) != 0) {
            AppendPage(document, std::move(page));
        } else if ((mode & MESK_CONTEXT_READ_IMPORT) != 0) {
            ImportPage(form, document, std::move(page), first);
            // Follows the import, so the last page brought in becomes current. Replacing the only
            // page gives 0; appending to three pages gives 3.
            target = static_cast<std::int32_t>(document->pages.size()) - 1;
        } else {
            // Copied first, since the move in the call may empty `page` before a second argument
            // could read the id from it.
            const std::int32_t id = page->id;
            document->ReplacePageById(std::move(page), id);  // dropped without that id
        }
        first = false;
    });
    // A negative or too large position leaves currentPage alone, which after AppendPage is the
    // last page added.
    if (target >= 0 && target < static_cast<std::int32_t>(document->pages.size())) {
        document->currentPage = document->pages[static_cast<std::size_t>(target)].get();
    }
    return true;
}

// Pages are appended in every mode and "current" is not looked at, so the last page read ends up
// current. An import differs in the fresh id and the name suffix.
bool ReadOldPages(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) {
    if (document == nullptr) return true;
    const bool import = (mesk.context.readFlags & MESK_CONTEXT_READ_IMPORT) != 0;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"page") return;
        auto page = std::make_unique<PAGE_DATA>(document);
        const std::int32_t freshId = page->id;
        ReadOldPage(mesk, page.get(), child);
        if (import) page->id = freshId;
        if (import) page->name.AppendString(document->importedPageSuffix);
        if (page->root != nullptr) page->root->ApplyIdentityPathTransform(TRANSFORM_NONE);
        AppendPage(document, std::move(page));
    });
    return true;
}

bool ReadPageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PAGE_DATA* page,
                 const CQZ_XmlElement& element) {
    ReadPageAttributes(mesk.context, page, element, true);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // The selection and the tiles come before the test for a root because they belong to the
        // page itself and can be read without one.
        if (name == u"selection") {
            mesk.ReadSelection(page, child);
        } else if (name == u"tiles" && form.IsVersion3()) {
            ReadTiles(*page, child);
        } else if (page->root == nullptr) {
            // Leaves the lambda, not the function: the next child is still looked at.
            return;
        } else if (name == u"objects" && form.objectPages) {
            mesk.ReadObjectList(page->root.get(), child);
        } else if (name == u"layers" && !form.objectPages) {
            mesk.ReadLayers(page, child);
        } else if (name == u"groups" && !form.IsVersion3()) {
            ReadPageGroups(mesk, page->root.get(), child);
        }
    });
    if (form.IsVersion3()) {
        FinishPageRoot(page);
        // Has to wait for the end of the page. WritePageV3 puts the selection before the objects,
        // so its ids are read when the objects they name do not exist yet.
        mesk.context.ReselectSavedObjects(page->selection.get());
    }
    return true;
}

// Takes the "layers" children and ignores the rest. The root is finished here, whereas ReadPageV23
// leaves that to its caller for version 2.
bool ReadOldPage(CQZ_MivoMesk& mesk, PAGE_DATA* page, const CQZ_XmlElement& element) {
    ReadPageAttributes(mesk.context, page, element, false);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"layers") mesk.ReadLayers(page, child);
    });
    FinishPageRoot(page);
    return true;
}

// The form decides the body: version 2 writes its layers, a layered version 3 page writes the root
// as one object, and an object page writes the root's children without the root. ReadPageV23 has
// to accept the same three.
void WritePageV3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PAGE_DATA* page,
                 CQZ_XmlWriter& writer) {
    if (page == nullptr) return;
    const bool layered = form.IsVersion3() && !form.objectPages;
    WritePageStart(page, writer, layered);
    if (form.IsVersion3()) WriteTiles(*page, writer);
    // Version 2 pages read no selection.
    if (form.IsVersion3()) mesk.WriteSelection(page->selection.get(), writer);
    if (!form.IsVersion3()) {
        if (page->root != nullptr) WriteLayersV2(mesk, form, page->root.get(), writer);
    } else if (layered) {
        if (page->root != nullptr) mesk.WriteObject(page->root.get(), writer);
    } else {
        // Written even for a page without a root, which gives an empty list.
        writer << "<objects>";
        if (page->root != nullptr) {
            for (CQZ_MivoObject* layer : page->root->children) mesk.WriteObject(layer, writer);
        }
        writer << "</objects>";
    }
    writer << "</page>\n";
}

// Collects ids and selects nothing; ReadPageV23 resolves them when the page is complete. A
// "select" without an id is skipped.
bool ReadSelectionV23(CQZ_MivoMesk& mesk, const CQZ_XmlElement& element) {
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        CQZ_XmlElement value;
        if (name == u"select" && child.GetAttribute("id", value)) {
            mesk.context.AddPendingSelection(value.GetInt(0));
        }
    });
    return true;
}
