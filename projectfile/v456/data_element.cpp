// The data element of versions 4 to 6: the document's mat, material, units,
// zoom, cutter and tool, and the "pages" list.
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "geometry/math/saturated_int.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "projectfile/base/spool_info.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// "tool_type" words by tool code; null where a code has none.
constexpr const char* kToolWords[] = {"arrow",         "arrow_node",     "text",
                                      "text_vert",     "text_path",      nullptr,
                                      "zoom",          "zoom_out",       "hand",
                                      "draw_bezier",   "distort",        "cut",
                                      nullptr,         "dropper",        "freehand",
                                      "lasso",         "brush",          "erase",
                                      "gradient",      "ruler",          "crop",
                                      "shape_rect",    "shape_circle",   "shape_star",
                                      "shape_arrow",   "shape_triangle", "shape_roundrect",
                                      "shape_polygon", "stencil",        "text_arch",
                                      "shape_spiral"};
// Has to stay the index of "shape_arrow" in kToolWords, which is entry 24 counting from 0.
// MeskToolWord and MeskToolCode both compare with it.
constexpr std::int32_t kArrowShapeTool = 24;

// The position of a word is the code the document stores, so "vertical" is 1, and in the unit
// table "cm" is 2. Reordering either table would change what saved documents mean.
constexpr const char* kOrientationWords[] = {"horizontal", "vertical"};
constexpr const char* kUnitWords[] = {"in", "mm", "cm"};

// The word's index in the table, -1 when it is not there.
template <std::size_t N>
std::int32_t IndexOfWord(const char* const (&words)[N], const std::u16string& word) {
    for (std::size_t i = 0; i < N; ++i) {
        // Codes without a word are skipped, so no text can ever select them. The comparison is
        // exact: "MM" does not match "mm" and gives -1.
        if (words[i] != nullptr && CQZ_String::FromUtf8(words[i]).ToWString() == word) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Null stands both for a code outside the table and for a gap inside it. Among the tools, 31 is
// past the end and 12 is a gap.
template <std::size_t N>
const char* WordAt(const char* const (&words)[N], std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? words[index] : nullptr;
}

// On false the word keeps its former content, so callers use it only after true.
bool AttributeWord(const CQZ_XmlElement& element, const char* name, std::u16string& word) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    word = value.text.ToWString();
    return true;
}

void ReadInt(const CQZ_XmlElement& element, const char* name, std::int32_t& field) {
    CQZ_XmlElement value;
    if (element.GetAttribute(name, value)) field = value.GetInt(0);
}

void ReadTool(const MESK_V456_FORM& form, const CQZ_XmlElement& element,
              PROJECT_DOCUMENT* document) {
    std::u16string word;
    if (!AttributeWord(element, "tool_type", word)) return;
    // A word this form does not know leaves the document's tool as it was.
    const std::int32_t code = MeskToolCode(form, word);
    if (code >= 0) document->toolData.toolType = code;
}

void ReadSettings(const MESK_V456_FORM& form, const CQZ_XmlElement& element,
                  PROJECT_DOCUMENT* document, MESK_CONTEXT& context) {
    // Starting from the present size means that a file giving only one of the two lengths changes
    // only that one.
    std::int32_t width = document->matWidth;
    std::int32_t height = document->matHeight;
    ReadMatLength(element, "mat_wu", "mat_w", width);
    ReadMatLength(element, "mat_hu", "mat_h", height);
    ReadInt(element, "material_xu", document->materialX);
    ReadInt(element, "material_yu", document->materialY);
    ReadInt(element, "material_wu", document->materialWidth);
    ReadInt(element, "material_hu", document->materialHeight);
    // A mat the document refuses leaves it as it was; the opening tells the
    // user what the file asked for.
    context.fileMatWidth = width;
    context.fileMatHeight = height;
    document->SetMatSizeThousandths(width, height);
    // Follows the size, because a new orientation ends in UpdateCutArea, which by then works on a
    // document whose mat has been set.
    ReadMatOrientationAndUnits(element, document);
    ReadTool(form, element, document);
}

// A whole number from 1000 to 9999 from a generator seeded with the time.
std::int32_t MatCheckNumber() {
    // The seed is the time in whole seconds and is set again on each call, so two calls within one
    // second return the same number. A remainder of 0 gives 1000 and 8999 gives 9999.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() % 9000 + 1000;
}

void WriteWordAttribute(CQZ_XmlWriter& writer, const char* name, const char* word) {
    // A null word still writes the attribute, with an empty value. On reading, that value matches
    // no table entry and the field keeps what it had.
    writer << " " << name << "=\"" << (word ? word : "") << "\"";
}

}  // namespace

void ReadMatLength(const CQZ_XmlElement& element, const char* thousandths, const char* inches,
                   std::int32_t& field) {
    CQZ_XmlElement value;
    // The attribute in thousandths wins when both are present. The other is a decimal scaled by
    // 1000, so 11.5 becomes 11500. With neither, the field is untouched.
    if (element.GetAttribute(thousandths, value)) {
        field = value.GetInt(0);
    } else if (element.GetAttribute(inches, value)) {
        field = SaturatedTruncate(value.GetDouble(0.0) * 1000.0);
    }
}

void ReadMatOrientationAndUnits(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document) {
    std::u16string word;
    if (AttributeWord(element, "mat_orientation", word)) {
        const std::int32_t orientation = IndexOfWord(kOrientationWords, word);
        // The cut area is recomputed only for a known orientation; an unknown word changes
        // nothing.
        if (orientation >= 0) {
            document->orientation = orientation;
            document->UpdateCutArea();
        }
    }
    if (AttributeWord(element, "mat_units", word)) {
        const std::int32_t units = IndexOfWord(kUnitWords, word);
        if (units >= 0) document->displayUnits = units;
    }
}

void WriteMatOrientationAndUnits(CQZ_XmlWriter& writer, const PROJECT_DOCUMENT& document) {
    WriteWordAttribute(writer, "mat_orientation", WordAt(kOrientationWords, document.orientation));
    WriteWordAttribute(writer, "mat_units", WordAt(kUnitWords, document.displayUnits));
}

void WritePrimaryCutterAttributes(CQZ_XmlWriter& writer) {
    CQZ_SpoolDataSource* cutters = GetSpoolDataSource();
    const CQZ_String machine = cutters ? cutters->GetPrimaryCutterName() : CQZ_String();
    // This return also covers a null cutter source, for which the name above is empty. The use of
    // cutters further down depends on it.
    if (machine.ToWString().empty()) return;
    writer << " cut_machine=\"";
    writer.WriteEscapedString(machine);
    writer << "\" cut_model=\"";
    writer.WriteEscapedString(cutters->GetPrimaryCutterModelName());
    writer << "\"";
}

void WritePagesList(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer,
                    bool currentOnly) {
    writer << "<pages ";
    if (document->currentPage != nullptr) {
        writer << "current=\"";
        // The current page is stored as its position in the document's list, not as its id.
        writer.AddInt32(document->GetCurrentPageIndex()) << "\"";
    }
    writer << ">\n";
    for (const std::unique_ptr<PAGE_DATA>& page : document->pages) {
        // With currentOnly set and no current page, no page passes this test and the list is
        // written empty.
        if (currentOnly && page.get() != document->currentPage) continue;
        mesk.WritePage(page.get(), writer);
    }
    writer << "</pages>\n";
}

const char* MeskToolWord(const MESK_V456_FORM& form, std::int32_t tool) {
    // The same test as in MeskToolCode, so a form neither writes nor accepts the word it does not
    // know. The null becomes an empty "tool_type".
    if (tool == kArrowShapeTool && !form.KnowsArrowShapeTool()) return nullptr;
    return WordAt(kToolWords, tool);
}

std::int32_t MeskToolCode(const MESK_V456_FORM& form, const std::u16string& word) {
    const std::int32_t code = IndexOfWord(kToolWords, word);
    if (code == kArrowShapeTool && !form.KnowsArrowShapeTool()) return -1;
    return code;
}

void WriteDataElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                      CQZ_XmlWriter& writer) {
    if (document == nullptr) return;
    // The start tag stays open until the " >" written after the tool, so everything called in
    // between may write attributes only.
    writer << "<" << form.DataElementName() << " mat_wu=\"";
    writer.AddInt32(document->matWidth) << "\" mat_hu=\"";
    writer.AddInt32(document->matHeight) << "\" material_wu=\"";
    writer.AddInt32(document->materialWidth) << "\" material_hu=\"";
    writer.AddInt32(document->materialHeight) << "\" mat_f=\"";
    writer.AddInt32(MatCheckNumber()) << "\" mat_c=\"";
    writer.AddInt32(MatCheckNumber()) << "\"";
    WriteMatOrientationAndUnits(writer, *document);
    writer << " mat_zoom=\"";
    writer.WriteDouble(document->viewZoom);
    writer << "\"";
    WritePrimaryCutterAttributes(writer);
    WriteWordAttribute(writer, "tool_type", MeskToolWord(form, document->toolData.toolType));
    writer << " >\n";
    WritePagesList(mesk, document, writer, false);
    writer << "</" << form.DataElementName() << ">\n";
}

bool ReadDataElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, PROJECT_DOCUMENT* document,
                     const CQZ_XmlElement& element) {
    // Without a document there is nothing to fill, and this counts as success.
    if (document == nullptr) return true;
    MESK_CONTEXT& context = mesk.context;
    const std::int32_t mode = context.readFlags;
    const bool import = (mode & MESK_CONTEXT_READ_IMPORT) != 0;
    const bool replace = (mode & MESK_CONTEXT_READ_REPLACE_PAGES) != 0;
    // A plain read starts from a reset document and takes all settings. Replacing pages takes only
    // the tool, and an import takes neither settings nor tool, even if both flags are set.
    if (!import && !replace) document->Reset();
    // Cleared before the pages are read, so that no id from an earlier read carries over.
    context.largestPageId = 0;
    context.largestObjectId = 0;
    if (replace && !import) {
        ReadTool(form, element, document);
    } else if (!import) {
        ReadSettings(form, element, document, context);
    }

    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"pages") mesk.ReadPages(document, child);
    });
    // The document never leaves here without a page. The new one becomes current, since there is
    // no other to point at.
    if (document->pages.empty()) {
        document->pages.push_back(std::make_unique<PAGE_DATA>(document));
        document->currentPage = document->pages.back().get();
    }
    document->UpdateCutArea();
    // The loop runs over all pages of the document, including any that were there before an
    // import. Ids 3, 7 and 5 give 8 as the next one; if no id is above 0, the next is 1.
    std::int32_t largest = 0;
    for (const std::unique_ptr<PAGE_DATA>& page : document->pages) {
        if (page->id > largest) largest = page->id;
    }
    document->nextPageId = largest + 1;
    return true;
}
