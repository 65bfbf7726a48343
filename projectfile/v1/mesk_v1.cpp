// The version-1 project file class: the file road into a new page, and the
// element readers of the intermediate layout.
#include "projectfile/v1/mesk_v1.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/text/glyph.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/cricut_document.h"
#include "projectfile/v1/legacy/cricut_object.h"

namespace {

// Loads a version-1 project by finding its data element under the XML root, parsing that into a
// temporary legacy document and converting the objects onto one new page. ReadParts fills the
// context and hands the element to ReadData; Read calls KeepOnePage when that succeeds. Beside
// this road stand readers for shape, glyph, path and point elements, which fill current objects
// directly.
std::u16string NameOf(const CQZ_XmlElement& element) {
    CQZ_String name;
    element.GetName(name);
    return name.ToWString();
}

struct OBJECT_FRAME {
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};

// "x", "y", "w", "h" (missing ones keep the object's own), "weld", and the
// outlines through the class's path list reader.
OBJECT_FRAME ReadFrameAndOutlines(CQZ_MivoMesk& mesk, CQZ_MivoObject* object,
                                  const CQZ_XmlElement& element) {
    // The frame is returned, not applied, because size and position must be set after the outlines
    // are in; the glyph reader first measures the loaded outlines.
    OBJECT_FRAME frame;
    object->GetPosition(frame.x, frame.y);
    object->GetSize(frame.w, frame.h);
    ReadCricutDouble(element, "x", frame.x);
    ReadCricutDouble(element, "y", frame.y);
    ReadCricutDouble(element, "w", frame.w);
    ReadCricutDouble(element, "h", frame.h);
    CQZ_XmlElement value;
    if (element.GetAttribute("weld", value)) object->SetWeld(value.GetBool() ? 1 : 0);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"outlines") mesk.ReadPathList(object, child);
    });
    return frame;
}

}  // namespace

bool CQZ_MivoMeskV1::Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                          MESK_READ_FLAGS readFlags) {
    // A file without data still leaves a page.
    const bool read = ReadParts(path, document, readFlags);
    // ReadParts also succeeds for a "vandrel" element without "cricut_data", and in that case
    // ReadData has not added a page.
    if (read) KeepOnePage(document);
    return read;
}

bool CQZ_MivoMeskV1::ReadParts(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                               MESK_READ_FLAGS readFlags) {
    // Context and error code are set before the file is opened, so a failed read does not show
    // those of an earlier one.
    context.filePath = path;
    context.document = document;
    errorCode = MESK_ERROR_NONE;
    context.readFlags = MeskContextReadMode(readFlags);

    CQZ_XmlReader reader;
    if (!reader.OpenFile(path)) {
        errorCode = MESK_ERROR_PARSE;
        return false;
    }
    if ((readFlags & MESK_READ_IMPORT) != 0 && document != nullptr) {
        // Importing "cards.mesk" gives the suffix " (cards)".
        document->importedPageSuffix =
            CQZ_String(u" (" + path.GetFileName(FILE_NAME_NO_EXTENSION) + u")");
    }
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) {
        errorCode = MESK_ERROR_PARSE;
        return false;
    }

    // Turns true at the first "vandrel" element. If that one holds no "cricut_data", the loop goes
    // on to the next.
    bool result = false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        if (NameOf(child) != u"vandrel") continue;
        result = true;
        CQZ_XmlElement value;
        context.fileVersionMajor = child.GetAttribute("version_major", value) ? value.GetInt(0) : 0;
        context.fileVersionMinor = child.GetAttribute("version_minor", value) ? value.GetInt(0) : 0;
        XML_CHILD_LIST parts;
        child.GetChildList(parts);
        CQZ_XmlElement part;
        for (std::uint32_t k = 0; parts.GetChild(k, part); ++k) {
            if (NameOf(part) != u"cricut_data") continue;
            // The first "cricut_data" ends the search, and any later one is ignored. The
            // generation changes here from the constructor's 1 to 0, before ReadData runs.
            generation = 0;
            return ReadData(document, part);
        }
    }
    return result;
}

bool CQZ_MivoMeskV1::Write(const CQZ_FilePath&, PROJECT_DOCUMENT*, MESK_WRITE_FLAGS) {
    errorCode = MESK_ERROR_NONE;
    // True means no error, not that a file now exists.
    return true;
}

bool CQZ_MivoMeskV1::ReadData(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) {
    if (document == nullptr) return true;
    // An import keeps the pages already there and adds one; any other read empties the document
    // first.
    if ((context.readFlags & MESK_CONTEXT_READ_IMPORT) == 0) document->Reset();
    // The page is made before parsing, so an element without objects still leaves one. The
    // document owns it, and the raw pointer is borrowed.
    document->pages.push_back(std::make_unique<PAGE_DATA>(document));
    PAGE_DATA* page = document->pages.back().get();
    document->currentPage = page;
    CountChange();

    CRICUT_DOCUMENT legacy;
    legacy.Reset();
    legacy.Parse(element);
    for (const auto& object : legacy.objects) object->ConvertToMivoObject(page->root.get(), 0);
    // Scaling the root once, after all objects are under it, resizes positions and sizes together:
    // a legacy inch of 56 units becomes about 96.05.
    page->root->Scale(kMeskV1PageScale, kMeskV1PageScale, TRANSFORM_COMMIT);
    legacy.Destroy();
    return true;
}

bool CQZ_MivoMeskV1::ReadObjectShape(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    if (object == nullptr) return false;
    const OBJECT_FRAME frame = ReadFrameAndOutlines(*this, object, element);
    // The position is set last, so it stands whatever the resize does to the object's origin.
    object->SetSize(frame.w, frame.h);
    object->SetPosition(frame.x, frame.y);
    return true;
}

bool CQZ_MivoMeskV1::ReadGlyph(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element) {
    CQZ_MivoObject* object = glyph;
    if (object == nullptr) return false;
    const OBJECT_FRAME frame = ReadFrameAndOutlines(*this, object, element);
    // The metrics other than the advance width are read and not kept; a
    // missing or non-positive advance width counts as one em.
    double advance = 1024.0;
    ReadCricutDouble(element, "advance_width", advance);
    // The advance is a divisor below, so zero must not get through.
    if (!(advance > 0.0)) advance = 1024.0;
    // Measured after the outlines are read and before SetSize, which would change the result.
    const BOX_2D bounds = object->GetBounds();
    // The file's width belongs to the advance box, while the object is sized by its outline. With
    // w 2 and an advance of 2048, k is 1; bounds from 512 to 1536 then give a width of 1, placed
    // 0.5 right of x.
    const double k = frame.w / (advance / 1024.0);
    object->SetSize((bounds.x1 - bounds.x0) / 1024.0 * k,
                    (bounds.y1 - bounds.y0) / 1024.0 * frame.h);
    object->SetPosition(frame.x + bounds.x0 / 1024.0 * k, frame.y + bounds.y0 / 1024.0 * frame.h);
    return true;
}

PATH_NODE* CQZ_MivoMeskV1::ReadPathPoint(CQZ_MivoObject*, const CQZ_XmlElement& element,
                                         const std::int32_t*) {
    double px = 0.0;
    double py = 0.0;
    ReadCricutDouble(element, "x", px);
    ReadCricutDouble(element, "y", py);
    CQZ_XmlElement value;
    // "c", "l" and a missing word all make an anchor. ReadPath recognises a curve by the controls
    // waiting before an anchor, not by the anchor's word.
    const bool control = element.GetAttribute("t", value) && value.text.ToWString() == u"co";
    auto* node = new PATH_NODE(px, py, control ? NODE_CONTROL : NODE_ANCHOR);
    node->spareFlag = 0;
    node->selected = 0;
    node->handleShown = 0;
    node->visible = 1;
    // A missing or unknown "a" leaves the node a cusp.
    int type = NODE_CUSP;
    if (element.GetAttribute("a", value)) {
        const std::u16string word = value.text.ToWString();
        if (word == u"c") type = NODE_CORNER;
        if (word == u"s") type = NODE_SMOOTH;
        if (word == u"y") type = NODE_SYMMETRIC;
    }
    node->nodeType = type;
    return node;
}

BEZIER_PATH* CQZ_MivoMeskV1::ReadPath(CQZ_MivoObject* object, const CQZ_XmlElement& element,
                                      std::int32_t) {
    if (object == nullptr) return nullptr;
    CQZ_MivoPathList* list = object->GetOwnPathList();
    if (list == nullptr) return nullptr;
    // The numbers match the order of the legacy role words "u", "e", "i"; a missing or unknown
    // word counts as 0.
    int role = 0;
    CQZ_XmlElement value;
    if (element.GetAttribute("t", value)) {
        const std::u16string word = value.text.ToWString();
        if (word == u"e") role = 1;
        if (word == u"i") role = 2;
    }
    BEZIER_PATH* path = nullptr;
    // Controls wait here, still owned, until their anchor comes. Those left over when the points
    // end are freed with the vector.
    std::vector<std::unique_ptr<PATH_NODE>> pending;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"pt") return;
        std::unique_ptr<PATH_NODE> node(ReadPathPoint(object, child, nullptr));
        if (!node) return;
        // The first point starts the path whatever its word, even a control. From then on the list
        // holds the node, and path is a borrowed pointer.
        if (path == nullptr) {
            path = list->BeginPathWithNode(node.release(), END_PATH_DETECT_CLOSED);
            path->role = role;
            return;
        }
        if (node->IsControl()) {
            pending.push_back(std::move(node));
            return;
        }
        // Two pending controls make a curve; any other number drops the node.
        if (pending.empty()) {
            list->AddNode(node.release());
        } else if (pending.size() == 2) {
            // The points l, co, co, c give a start node and one curve; l, co, c leaves just the
            // start node.
            path->CurveToNodes(pending[0].release(), pending[1].release(), node.release());
        }
        // Clears the moved-out pointers after a curve, or frees the controls of a dropped node, so
        // that the next segment starts empty.
        pending.clear();
    });
    // Without any "pt" no path was begun, so there is nothing to end and null is returned.
    if (path != nullptr) list->EndCurrentPath(END_PATH_DETECT_CLOSED);
    return path;
}
