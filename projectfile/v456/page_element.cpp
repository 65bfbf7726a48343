// The "pages" list and the "page" element of versions 4 to 6: the page's
// id, name, colour, registration marks and flags, its selection and its
// objects, its tiles and canvas, and where each read page goes in the document.
#include <memory>
#include <utility>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/services/selection_set.h"
#include "projectfile/v456/tiles_canvas_elements.h"
#include "projectfile/v456/v456_elements.h"

namespace {

constexpr const char* kDistanceNames[] = {"rreg_l", "rreg_r", "rreg_t", "rreg_b"};
// Corner values in the order of the page's record (top left, top right,
// bottom right, bottom left); the file writes bottom left before bottom right.
constexpr const char* kCornerNames[] = {"areg_tlx", "areg_tly", "areg_trx", "areg_try",
                                        "areg_brx", "areg_bry", "areg_blx", "areg_bly"};
constexpr int kCornerWriteOrder[] = {0, 1, 2, 3, 6, 7, 4, 5};

void ReadRegistrationMarks(PAGE_DATA* page, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (!element.GetAttribute("regmark", value)) return;
    const std::u16string word = value.text.ToWString();
    if (word == u"n") {
        page->registrationMarkKind = REGISTRATION_MARKS_NONE;
    } else if (word == u"r") {
        page->registrationMarkKind = REGISTRATION_MARKS_DISTANCES;
        for (int i = 0; i < 4; ++i) {
            page->markDistances[i] =
                element.GetAttribute(kDistanceNames[i], value) ? value.GetDouble(0.0) : 0.0;
        }
    } else if (word == u"a") {
        page->registrationMarkKind = REGISTRATION_MARKS_CORNERS;
        for (int i = 0; i < 8; ++i) {
            if (element.GetAttribute(kCornerNames[i], value)) {
                page->markCorners[i] = value.GetDouble(0.0);
            }
        }
    }
}

bool IsEmptyPage(const PAGE_DATA& page) {
    return page.root == nullptr || page.root->children.empty();
}

// The layers of the read page move onto the document's current page: into a
// new folder named like the document (versions 5 and 6), or straight onto
// its root (version 4). False when there is no current page.
bool MergeIntoCurrentPage(const MESK_V456_FORM& form, PROJECT_DOCUMENT* document, PAGE_DATA* page) {
    PAGE_DATA* current = document->currentPage;
    if (current == nullptr || current->root == nullptr || page->root == nullptr) return false;
    CQZ_MivoObject* target = current->root.get();
    if (form.version >= 5) {
        auto* folder = new CQZ_MivoObjectGroupFolder();
        folder->name.AssignString(document->name);
        current->root->AddChild(folder);
        target = folder;
    }
    const std::vector<CQZ_MivoObject*> layers = page->root->children.ToVector();
    for (CQZ_MivoObject* layer : layers) {
        page->root->RemoveChild(layer, false, nullptr);
        target->AddChild(layer);
    }
    return true;
}

void AddPage(PROJECT_DOCUMENT* document, std::unique_ptr<PAGE_DATA> page) {
    document->currentPage = page.get();
    document->pages.push_back(std::move(page));
}

}  // namespace

void WritePageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA* page,
                      CQZ_XmlWriter& writer) {
    if (page == nullptr) return;
    writer << "<page id=\"";
    writer.AddInt32(page->id) << "\" name=\"";
    writer.WriteEscapedString(page->name);
    writer << "\" color=\"";
    writer.AddUInt32(page->color.ToColorRef()) << "\" regmark=\"";
    const std::int32_t kind = page->registrationMarkKind;
    writer << (kind == REGISTRATION_MARKS_NONE        ? "n"
               : kind == REGISTRATION_MARKS_DISTANCES ? "r"
               : kind == REGISTRATION_MARKS_CORNERS   ? "a"
                                                      : "")
           << "\"";
    if (kind == REGISTRATION_MARKS_DISTANCES) {
        for (int i = 0; i < 4; ++i)
            WriteAttributeDouble(writer, kDistanceNames[i], page->markDistances[i]);
    } else if (kind == REGISTRATION_MARKS_CORNERS) {
        for (int i : kCornerWriteOrder)
            WriteAttributeDouble(writer, kCornerNames[i], page->markCorners[i]);
    }
    if (form.version >= 5) {
        WriteAttributeBool(writer, "guides", page->guides);
        WriteAttributeBool(writer, "canvas", page->canvas);
    }
    writer << " >\n";
    if (form.version >= 5) {
        WriteGuides(*page, writer);
        WritePageCanvas(mesk, *page, writer);
    }
    WriteTiles(*page, writer);
    mesk.WriteSelection(page->selection.get(), writer);
    writer << "<objects>";
    if (page->root != nullptr) {
        for (CQZ_MivoObject* layer : page->root->children) mesk.WriteObject(layer, writer);
    }
    writer << "</objects></page>\n";
}

void WriteSelectionElement(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer) {
    writer << "<selection>";
    if (selection != nullptr) {
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            writer << "<select id=\"";
            writer.AddUInt32(object->id) << "\" />\n";
        }
    }
    writer << "</selection>";
}

bool ReadPageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA* page,
                     const CQZ_XmlElement& element) {
    MESK_CONTEXT& context = mesk.context;
    CQZ_XmlElement value;
    if (element.GetAttribute("id", value)) {
        page->id = value.GetInt(0);
        if (page->id > context.largestPageId) context.largestPageId = page->id;
    }
    if (element.GetAttribute("name", value)) page->name.AssignString(value.text);
    if (element.GetAttribute("color", value)) page->color = ColorFromColorRef(value.GetUInt());
    ReadRegistrationMarks(page, element);
    if (form.version >= 5) {
        if (element.GetAttribute("canvas", value)) page->canvas = value.GetBool();
        if (element.GetAttribute("guides", value)) page->guides = value.GetBool();
    }
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"selection") {
            mesk.ReadSelection(page, child);
        } else if (name == u"objects" && page->root != nullptr) {
            mesk.ReadObjectList(page->root.get(), child);
        } else if (name == u"tiles") {
            ReadTiles(*page, child);
        } else if (name == u"canvas" && form.version >= 5) {
            ReadPageCanvas(mesk, *page, child);
        } else if (name == u"guides" && form.version >= 5) {
            ReadGuides(*page, child);
        }
    });
    if (page->root != nullptr) {
        // Derived geometry and the attachment objects (stones, lattices, line
        // fills, pierce marks) are rebuilt from what was read.
        // The containers' bounds follow once, bottom-up, not after every object.
        page->root->ApplyIdentityPathTransform(TRANSFORM_NO_PARENT_UPDATE);
        page->root->RefreshBoundsFromChildren();
        page->root->RebuildAllAttachments(REBUILD_NONE);
    }
    context.ReselectSavedObjects(page->selection.get());
    return true;
}

bool ReadObjectListElement(CQZ_MivoMesk& mesk, CQZ_MivoObject* parent,
                           const CQZ_XmlElement& element) {
    // Made objects join the parent together: one layout for the whole list
    // instead of one per member.
    // Each member's elements are let go once it is built: a large project
    // then never holds its whole document beside its objects.
    std::vector<std::unique_ptr<CQZ_MivoObject>> made;
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    CQZ_String name;  // one buffer for every member's name
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        child.GetName(name);
        CQZ_MivoObject* object = mesk.CreateObjectForElement(name, child);
        children.ReleaseBefore(i + 1);
        if (object == nullptr) continue;
        mesk.context.ResolvePendingSelection(object);
        made.emplace_back(object);
    }
    if (parent->type == OBJECT_TYPE_TEXT) {
        // A text places each member it takes.
        for (auto& object : made) parent->AddChild(object.release());
    } else {
        parent->AppendChildren(std::move(made));
    }
    return true;
}

bool ReadSelectionElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PAGE_DATA*,
                          const CQZ_XmlElement& element) {
    if (form.version >= 5 && (mesk.context.readFlags & MESK_CONTEXT_READ_IMPORT) != 0) {
        return true;
    }
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"select") return;
        CQZ_XmlElement value;
        mesk.context.AddPendingSelection(child.GetAttribute("id", value) ? value.GetInt(0) : 0);
    });
    return true;
}

bool ReadPagesElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                      const CQZ_XmlElement& element) {
    const std::int32_t mode = mesk.context.readFlags;
    const bool import = (mode & MESK_CONTEXT_READ_IMPORT) != 0;
    CQZ_XmlElement value;
    std::int32_t chosen = element.GetAttribute("current", value) ? value.GetInt(0) : 0;
    bool first = true;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"page") return;
        auto page = std::make_unique<PAGE_DATA>(document);
        const std::int32_t freshId = page->id;
        mesk.ReadPage(page.get(), child);
        // An imported page joins pages that hold ids already: it keeps the
        // fresh id it was made with, so that page ids stay unique.
        if (import) page->id = freshId;
        if (import) page->name.AppendString(document->importedPageSuffix);
        const bool isFirst = first;
        first = false;
        if (mode == 0 || (mode & MESK_CONTEXT_READ_APPEND) != 0) {
            AddPage(document, std::move(page));
        } else if (import && (mode & MESK_CONTEXT_READ_IMPORT_MARK) != 0) {
            // Only the first read page may take the place of the single empty page.
            if (isFirst && document->pages.size() == 1 && IsEmptyPage(*document->pages.front())) {
                document->ReplacePageById(std::move(page), document->pages.front()->id);
            } else {
                AddPage(document, std::move(page));
            }
            chosen = static_cast<std::int32_t>(document->pages.size()) - 1;
        } else if (import && isFirst) {
            if (MergeIntoCurrentPage(form, document, page.get())) {
                chosen = document->GetCurrentPageIndex();
            }
        } else if (import) {
            AddPage(document, std::move(page));
            chosen = static_cast<std::int32_t>(document->pages.size()) - 1;
        } else {
            const std::int32_t id = page->id;
            document->ReplacePageById(std::move(page), id);
        }
    });
    if (chosen >= 0 && chosen < static_cast<std::int32_t>(document->pages.size())) {
        document->currentPage = document->pages[static_cast<std::size_t>(chosen)].get();
    }
    return true;
}
