/*
 * Runs a page through the cut processing and writes what comes out, not the page's own objects, as
 * a version 2.44 project in XML. Export sets up the shared state (document, page, options and the
 * two id counters), writes the frame down to the layers element and hands the results to
 * WriteLayer, which goes down into texts and writes one layer with one shape per outline. The XML
 * is put together from string pieces, so statement order is file order, and an attribute's closing
 * quote often sits at the start of the next piece.
 */
#include "importexport/v2/mivo2_exporter.h"

#include <utility>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/xml/xml_writer.h"
#include "geometry/path/path_list.h"
#include "importexport/cutexport/cut_export_objects.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "projectfile/v23/v23_elements.h"

namespace {

void WriteMivo2Text(CQZ_XmlWriter& writer, const CQZ_String& text) {
    writer.WriteEscapedString(text);
}

}  // namespace

// A text writes nothing itself: its children are visited in order, so a text with three glyph
// outlines becomes three layers. Null objects, images and objects without paths return before a
// counter is touched and so leave no gap in the ids.
void CQZ_MivoObjectExporterMivo2::WriteLayer(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    if (object == nullptr) return;
    if (object->type == OBJECT_TYPE_TEXT) {
        for (CQZ_MivoObject* child : object->children) WriteLayer(child, writer);
        return;
    }
    if (object->type == OBJECT_TYPE_IMAGE) return;
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return;
    CQZ_Color fill = object->FillColor();
    // Taken once and written twice, so that the layer and its shape carry the same colour.
    const std::uint32_t colour = fill.ToColorRef();
    writer << "<layer id=\"";
    // Both counters start at 1 and go up once per written layer, so a layer and its shape share
    // the same number.
    writer.AddInt32(layerCounter++) << "\" stype=\"shape"
                                    << "\" name=\"";
    WriteMivo2Text(writer, object->name);
    writer << "\" color=\"";
    writer.AddUInt32(colour) << "\" selected=\"false"
                             << "\" visible=\"true"
                             << "\" locked=\"true"
                             << "\" expanded=\"false"
                             << "\" >\n";
    writer << "<objects>\n";
    writer << "<shape id=\"";
    writer.AddInt32(shapeCounter++) << "\" name=\"";
    WriteMivo2Text(writer, object->name);
    writer << "\" library=\"";
    WriteMivo2Text(writer, object->GlyphFields().altName);
    writer << "\" fill_type=\"color"
           << "\" fill_color=\"";
    writer.AddUInt32(colour) << "\" cutdraw_type=\"cut"
                             << "\" style=\"normal"
                             << "\" selected=\"false"
                             << "\" visible=\"true"
                             << "\" locked=\"true"
                             << "\" weld=\"false"
                             << "\" perm_group=\"false"
                             << "\" path_object=\"false"
                             << "\" rotate_type=\"angle"
                             << "\" >\n";
    // The identity matrix: the outline below is placed by its own coordinates alone.
    writer << "<transform a=\"1\" b=\"0\" c=\"0\" d=\"0\" e=\"1\" f=\"0\" g=\"0\" h=\"0\" i=\"1\" "
              "/>\n";
    WritePathListV23(object, writer);
    writer << "</shape>\n"
           << "</objects>\n"
           << "</layer>\n";
}

bool CQZ_MivoObjectExporterMivo2::Export(PROJECT_DOCUMENT* document_, PAGE_DATA* page_,
                                         const CQZ_FilePath& path,
                                         const EXPORTER_OPTIONS& options_) {
    // The page is required, while the document may be null; the mat size, orientation and units
    // below have a fallback for that.
    if (page_ == nullptr) return false;
    document = document_;
    page = page_;
    options = options_;
    // Starting over here lets one exporter object write several files, each with ids from 1.
    layerCounter = shapeCounter = 1;

    CUT_PATH_PROCESSOR processor;
    CUT_PATH_OPTIONS cutOptions;
    cutOptions.x0 = 0.0;
    cutOptions.x1 = 12.0;
    cutOptions.y0 = 0.0;
    cutOptions.y1 = 12.0;
    cutOptions.simplifyThreshold = 0.2;
    cutOptions.simplify = 0;
    cutOptions.weldPass = 1;
    cutOptions.cropPass = 0;
    cutOptions.dashPass = 1;
    cutOptions.includeImages = 0;
    const std::vector<CQZ_MivoObject*> results =
        ProcessCutExportObjects(processor, page->root.get(), cutOptions);

    // The document's size is divided by 1000.0, a floating-point divisor that keeps fractions:
    // 8500 gives 8.5, where an integer division would give 8.
    const double matWidth = document ? document->matWidth / 1000.0 : 12.0;
    const double matHeight = document ? document->matHeight / 1000.0 : 12.0;
    options.page_width = matWidth;
    options.page_height = matHeight;
    // The swap touches the options alone. The mat_w and mat_h attributes below keep the unswapped
    // size, and mat_orientation tells the reader about the turn.
    if (document && document->orientation == MAT_VERTICAL)
        std::swap(options.page_width, options.page_height);
    // The cast drops the fraction: 1016 units per inch on a width of 12 give 12192.
    widthUnits = static_cast<std::int32_t>(options.units_per_inch * options.page_width);
    heightUnits = static_cast<std::int32_t>(options.units_per_inch * options.page_height);

    CQZ_XmlWriter writer;
    if (!writer.Open(path, nullptr, true)) return false;
    writer << "<vandrel version_major=\"2"
           << "\" version_minor=\"44"
           << "\">\n";
    writer << "<mivo2_data mat_w=\"";
    writer.AddDouble(matWidth) << "\" mat_h=\"";
    writer.AddDouble(matHeight) << "\" mat_orientation=\"";
    // The outer parentheses are needed because << binds more tightly than the conditional
    // operator.
    writer << (document && document->orientation != 0 ? "vertical" : "horizontal");
    writer << "\" mat_units=\"";
    if (document) {
        static const char* const kUnits[] = {"in", "mm", "cm"};
        // The check keeps the index inside the table of three; without a document, or with another
        // value, mat_units is written empty.
        if (document->displayUnits >= 0 && document->displayUnits <= 2)
            writer << kUnits[document->displayUnits];
    }
    writer << "\" cut_machine=\"cricut"
           << "\" tool_type=\"arrow"
           << "\" >\n";
    writer << "<pages "
           << "current=\"0\""
           << ">\n";
    writer << "<page id=\"1"
           << "\" name=\"";
    WriteMivo2Text(writer, page->name);
    writer << "\" color=\"";
    CQZ_Color pageColour = page->color;
    writer.AddUInt32(pageColour.ToColorRef()) << "\" >\n";
    writer << "<layers>\n";
    for (CQZ_MivoObject* object : results) {
        int cutDrawType = 0;
        object->GetCutDrawType(cutDrawType);
        // This test sees the top-level results only; the children of a text are not asked for
        // their own type.
        if (cutDrawType == 3 && object->clipMode == CLIP_MODE_NONE) continue;
        WriteLayer(object, writer);
    }
    writer << "</layers>\n"
           << "</page>\n"
           << "</pages>\n";
    writer << "</mivo2_data>\n"
           << "</vandrel>\n";
    return writer.Close();
}
