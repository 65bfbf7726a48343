// The data elements of versions 2 and 3: the document's mat, material,
// orientation, units, zoom, cutter and tool, the single-page form, and the
// "pages" list, in the layered, object and simple page layouts.
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// The position of a word is its tool code, for example 2 for "text", in reading and writing alike.
// New words belong at the end; inserting or reordering would change the meaning of the codes.
constexpr const char* kToolWords[] = {"arrow",     "arrow_node", "text", "text_vert",
                                      "text_path", "text_circle", "zoom", "zoom_out",
                                      "hand",      "draw_bezier"};

template <std::size_t N>
const char* WordAt(const char* const (&words)[N], std::int32_t index) {
    // The negative test comes first, since the cast would turn a negative index into a huge one.
    // Null stands for a code without a word.
    return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : nullptr;
}

// Compares whole words with case, and gives -1 when none matches.
template <std::size_t N>
std::int32_t IndexOfWord(const char* const (&words)[N], const std::u16string& word) {
    for (std::size_t i = 0; i < N; ++i) {
        if (CQZ_String::FromUtf8(words[i]).ToWString() == word) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// When the attribute is missing, `word` keeps what the caller put in it.
bool AttributeWord(const CQZ_XmlElement& element, const char* name, std::u16string& word) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    word = value.text.ToWString();
    return true;
}

// Orientation, units and tool from their words; the zoom when asked.
void ReadViewSettings(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document, bool zoom) {
    ReadMatOrientationAndUnits(element, document);
    CQZ_XmlElement value;
    // Only ReadOldData asks for the zoom; ReadMatSettings passes false, which leaves viewZoom as
    // the document has it.
    if (zoom && element.GetAttribute("mat_zoom", value)) {
        document->viewZoom = value.GetDouble(document->viewZoom);
    }
}

void ReadTool(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document) {
    std::u16string word;
    if (!AttributeWord(element, "tool_type", word)) return;
    const std::int32_t code = MeskV23ToolCode(word);
    // An unknown or empty word gives -1 and leaves the current tool in place.
    if (code >= 0) document->toolData.toolType = code;
}

// The mat size starts from the document's present values, passes through ReadMatLength, and then
// reaches the document both as fields and through SetMatSizeThousandths. Lengths here are integers
// in thousandths of an inch, so 12000 is 12 inches.
void ReadMatSettings(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document) {
    std::int32_t width = document->matWidth;
    std::int32_t height = document->matHeight;
    ReadMatLength(element, "mat_wu", "mat_w", width);
    ReadMatLength(element, "mat_hu", "mat_h", height);
    document->matWidth = width;
    document->matHeight = height;
    CQZ_XmlElement value;
    // A material attribute that is missing leaves its field as it was.
    if (element.GetAttribute("material_xu", value)) document->materialX = value.GetInt(0);
    if (element.GetAttribute("material_yu", value)) document->materialY = value.GetInt(0);
    if (element.GetAttribute("material_wu", value)) document->materialWidth = value.GetInt(0);
    if (element.GetAttribute("material_hu", value)) document->materialHeight = value.GetInt(0);
    document->SetMatSizeThousandths(width, height);
    ReadViewSettings(element, document, false);
}

// The ids the pages took, for the next page and object made.
void FinishPages(MESK_CONTEXT& context, PROJECT_DOCUMENT* document) {
    document->UpdateCutArea();
    // Starts from the largest id noted while reading and then checks the pages themselves, which
    // also covers pages an import found in the document. With 4 noted and a page 7 present, the
    // next id is 8; with no pages and 0 noted it is 1.
    std::int32_t largest = context.largestPageId;
    for (const std::unique_ptr<PAGE_DATA>& page : document->pages) {
        if (page->id > largest) largest = page->id;
    }
    document->nextPageId = largest + 1;
}

}  // namespace

// Null for a code outside the table, so the result must be tested before it is streamed.
const char* MeskV23ToolWord(std::int32_t tool) {
    return WordAt(kToolWords, tool);
}

std::int32_t MeskV23ToolCode(const std::u16string& word) {
    return IndexOfWord(kToolWords, word);
}

// A null document writes nothing. Otherwise the attributes all go out before the tag is closed,
// then the pages list, then the end tag.
void WriteDataV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PROJECT_DOCUMENT* document,
                  CQZ_XmlWriter& writer) {
    if (document == nullptr) return;
    const std::int32_t flags = mesk.context.writeFlags;
    const bool currentOnly = (flags & MESK_CONTEXT_WRITE_CURRENT_PAGE) != 0;
    // This flag puts a separate, self-closing element in front of the data element. The page id is
    // added to it only when just the current page is written and there is one.
    if ((flags & MESK_CONTEXT_WRITE_SINGLE_PAGE) != 0) {
        writer << "<mivo_undo";
        WriteAttributeInt(writer, "page_index", document->nextPageNumber);
        if (currentOnly && document->currentPage != nullptr) {
            WriteAttributeInt(writer, "page", document->currentPage->id);
        }
        writer << " />\n";
    }
    // The element name depends on objectPages, not on the version test used further down, and the
    // same variable closes the element at the end.
    const char* name = form.objectPages ? "mivo3_data" : "mivo2_data";
    writer << "<" << name;
    WriteAttributeInt(writer, "mat_wu", document->matWidth);
    WriteAttributeInt(writer, "mat_hu", document->matHeight);
    if (!form.IsVersion3()) {
        // Version 2 reads the mat in inches.
        WriteAttributeDouble(writer, "mat_w", document->matWidth / 1000.0);
        WriteAttributeDouble(writer, "mat_h", document->matHeight / 1000.0);
    }
    WriteAttributeInt(writer, "material_wu", document->materialWidth);
    WriteAttributeInt(writer, "material_hu", document->materialHeight);
    WriteMatOrientationAndUnits(writer, *document);
    WriteAttributeDouble(writer, "mat_zoom", document->viewZoom);
    WritePrimaryCutterAttributes(writer);
    // A tool without a word is written as an empty attribute, which ReadTool passes over on the
    // way back.
    const char* tool = MeskV23ToolWord(document->toolData.toolType);
    writer << " tool_type=\"" << (tool ? tool : "") << "\" >\n";
    WritePagesList(mesk, document, writer, currentOnly);
    writer << "</" << name << ">\n";
}

// Three read flags decide how much of the document is replaced: an import only adds pages, a page
// replacement keeps the mat settings, and a plain read starts afresh. A null document counts as
// success.
bool ReadDataV23(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) {
    if (document == nullptr) return true;
    MESK_CONTEXT& context = mesk.context;
    const std::int32_t mode = context.readFlags;
    const bool import = (mode & MESK_CONTEXT_READ_IMPORT) != 0;
    const bool replace = (mode & MESK_CONTEXT_READ_REPLACE_PAGES) != 0;
    const bool resetAnyway = (mode & MESK_CONTEXT_READ_RESET_ANYWAY) != 0;
    // No reset for an import, nor for a page replacement unless the reset is forced; every other
    // read clears the document first.
    if (!import && !(replace && !resetAnyway)) document->Reset();
    // The counters are cleared before any page is read, because FinishPages takes largestPageId
    // from the context afterwards.
    context.largestPageId = 0;
    context.largestObjectId = 0;
    if (!import) {
        // The same condition as for the reset, so the mat is read exactly when the document was
        // cleared. The tool is read for every mode but import.
        if (!replace || resetAnyway) ReadMatSettings(element, document);
        ReadTool(element, document);
    }
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"pages") mesk.ReadPages(document, child);
    });
    // Has to follow the pages list, as it derives the next page id from the pages now present.
    FinishPages(context, document);
    return true;
}

// Works like ReadDataV23 for the older layout, but looks only at the import flag, takes the mat in
// inches as doubles, and reads the pages through ReadOldPages.
bool ReadOldData(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) {
    if (document == nullptr) return true;
    MESK_CONTEXT& context = mesk.context;
    const bool import = (context.readFlags & MESK_CONTEXT_READ_IMPORT) != 0;
    if (!import) document->Reset();
    context.largestPageId = 0;
    context.largestObjectId = 0;
    if (!import) {
        // The mat is 12 by 6 inches unless the element says otherwise, and an unknown "mat_size"
        // word keeps that.
        double width = 12.0;
        double height = 6.0;
        std::u16string size;
        if (AttributeWord(element, "mat_size", size)) {
            if (size == u"12x12") {
                height = 12.0;
            } else if (size == u"24x12") {
                width = 24.0;
                height = 12.0;
            }
        }
        CQZ_XmlElement value;
        // Read after "mat_size", so a single width or height overrides that side alone: "24x12"
        // with a "mat_w" of 20 gives 20 by 12.
        if (element.GetAttribute("mat_w", value)) width = value.GetDouble(0.0);
        if (element.GetAttribute("mat_h", value)) height = value.GetDouble(0.0);
        document->SetMatSize(width, height);
        ReadViewSettings(element, document, true);
        ReadTool(element, document);
    }
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"pages") ReadOldPages(mesk, document, child);
    });
    FinishPages(context, document);
    return true;
}
