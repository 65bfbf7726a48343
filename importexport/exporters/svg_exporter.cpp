// The SVG exporter's page, object list and tile exports.
#include "importexport/exporters/svg_exporter.h"

#include <cmath>
#include <cstdio>

#include "cutter/models/cutter_list.h"
#include "cutter/regmarks/regmarks.h"
#include "cutter/tiling/tiling_data.h"
#include "foundation/files/file_path.h"
#include "importexport/svgwriter/svg_document_writer.h"
#include "importexport/svgwriter/svg_elements.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"

namespace {

// Two factors kept apart because the header needs each by itself, while coordinates use their
// product.
struct SVG_UNIT_SCALE {
    int unit;     // the root's width unit
    double base;  // internal units to that unit
    double view;  // that unit to user units
};

// In mode 1, 96 internal units are 1 inch and 1000 user units; in mode 2 they are 2.54 cm and 2540
// user units. In pixel mode at a resolution of 72 they are 72 pixels and 72 user units. Any mode
// other than 1 to 3 means pixels, and only there does the resolution count.
SVG_UNIT_SCALE UnitScale(int unitsMode, double resolution) {
    switch (unitsMode) {
    case 1: return {svgtk::SVG_UNIT_INCH, 1.0 / 96.0, 1000.0};
    case 2: return {svgtk::SVG_UNIT_CM, 2.54 / 96.0, 1000.0};
    case 3: return {svgtk::SVG_UNIT_MM, 25.4 / 96.0, 1000.0};
    default: return {svgtk::SVG_UNIT_PIXELS, resolution / 96.0, 1.0};
    }
}

// Widens byte by byte, which is right only for ASCII text. The unsigned cast keeps a byte such as
// 0xE9 from being sign-extended to 0xFFE9.
std::u16string Ascii16(const char* text) {
    std::u16string wide;
    while (*text != '\0') wide += static_cast<char16_t>(static_cast<unsigned char>(*text++));
    return wide;
}

// A missing page or root gives an empty list, which leads to a file without objects. The pointers
// still belong to the page.
std::vector<CQZ_MivoObject*> LayersOf(PAGE_DATA* page) {
    std::vector<CQZ_MivoObject*> layers;
    if (page == nullptr || !page->root) return layers;
    for (CQZ_MivoObject* child : page->root->children) {
        if (child != nullptr) layers.push_back(child);
    }
    return layers;
}

}  // namespace

std::vector<const CQZ_MivoTilingData_Tile*> CQZ_MivoObjectExporterSvg::TilesOf(
    const EXPORTER_OPTIONS& options) {
    std::vector<const CQZ_MivoTilingData_Tile*> tiles;
    // The option carries no type of its own, so the caller must have set it to tiling data;
    // nothing is checked here.
    const auto* tiling = static_cast<const CQZ_MivoTilingData*>(options.tile_list);
    if (tiling == nullptr) return tiles;
    // Null tiles are kept, so that positions match the tile indexes; ExportTile refuses them.
    for (const auto& tile : tiling->tiles) tiles.push_back(tile.get());
    return tiles;
}

CQZ_FilePath CQZ_MivoObjectExporterSvg::TilePath(const CQZ_FilePath& path, int index) {
    // The first tile keeps the chosen path, so the file the user named exists. Index 1 gets the
    // ending _T02.svg and index 9 gets _T10.svg.
    if (index == 0) return path;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_T%02d.svg", index + 1);
    return CQZ_FilePath(path.GetFolder(FOLDER_TRAILING_SEPARATOR) + path.GetFileName() +
                        Ascii16(suffix));
}

// Sets up all that ExportSvgObject reads from the exporter and then starts the file, so it must
// succeed before any object is exported. Width and height are in inches.
bool CQZ_MivoObjectExporterSvg::Prepare(PROJECT_DOCUMENT* exportedDocument, PAGE_DATA* exportedPage,
                                        const CQZ_FilePath& path,
                                        const EXPORTER_OPTIONS& callerOptions, double width,
                                        double height, SVG_DOCUMENT_WRITER& writer) {
    options = callerOptions;
    const bool compatible = options.design_space_compatible != 0;
    write_ids = compatible ? 0 : 1;
    const std::uint8_t plain = compatible ? 1 : 0;
    // Compatible output turns all five simplifications on together; the normal one turns them all
    // off.
    dashes_as_segments = skip_images = patterns_as_colour = gradients_as_colour = no_clipping =
        plain;
    // This must come before UnitScale, which takes the resolution into the pixel scale.
    if (compatible) options.resolution = 72.0;
    document = exportedDocument;
    page = exportedPage;
    const SVG_UNIT_SCALE scale = UnitScale(options.units_mode, options.resolution);
    options.page_width = width;
    options.page_height = height;

    writer.comment = kSvgWriterComment;
    writer.firstAttribute = u"xmlns:mivo=\"" + std::u16string(kMivoNamespaceUri) + u"\"";
    char dpi[48];
    // Converting a double to int is undefined when the value is not finite or does not fit, so
    // such a resolution is written as 0. The limit applies only to this attribute, not to the
    // scale.
    const double resolution =
        std::isfinite(options.resolution) && std::fabs(options.resolution) < 1e9
            ? options.resolution
            : 0.0;
    std::snprintf(dpi, sizeof dpi, "mivo:dpi=\"%d\"", static_cast<int>(resolution));
    writer.secondAttribute = Ascii16(dpi);

    svgtk::CQZ_SvgHeader header;
    header.x = 0.0;
    header.y = 0.0;
    // In inch mode a 12 inch page gives 12 * 96 / 96 = 12, and the view box factor then makes it
    // 1000 user units to the inch.
    header.width = width * 96.0 * scale.base;
    header.height = height * 96.0 * scale.base;
    header.viewBoxFactor = scale.view;
    header.unit = scale.unit;
    header.flags = compatible ? svgtk::SVG_HEADER_STORE_VIEWBOX : svgtk::SVG_HEADER_ALL;
    // In inch mode this is 1000 / 96, about 10.42 user units for each internal unit.
    coordinate_factor = scale.base * scale.view;
    return writer.WriteFile(path, header);
}

bool CQZ_MivoObjectExporterSvg::ExportLayers(const std::vector<CQZ_MivoObject*>& objects,
                                             SVG_DOCUMENT_WRITER& writer) {
    // Without a parent, each object is written as soon as it is built. The results are ignored on
    // purpose of the return value's meaning: a hidden or unselected object is no failure.
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr)
            ExportSvgObject(this, object, SVG_EXPORT_CONTEXT{}, nullptr, writer, false);
    }
    return true;
}

void CQZ_MivoObjectExporterSvg::ExportRegMarks(SVG_DOCUMENT_WRITER& writer) {
    auto* marks = dynamic_cast<CQZ_MivoRegMarks*>(GetCurrentRegMarks());
    if (marks == nullptr) return;
    // The marks are built for the document and page that Prepare stored, so this has to run after
    // it and before the marks are read.
    marks->BuildMarks(document, page);
    // The group lives on the stack and collects the marks first; a single Write at the end puts
    // them out together.
    svgtk::CQZ_SvgGroup group;
    group.SetName(u"Reg Marks");
    auto add = [&](CQZ_MivoObjectShape* mark) {
        if (mark != nullptr)
            ExportSvgObject(this, mark, SVG_EXPORT_CONTEXT{}, &group, writer, true);
    };
    for (CQZ_MivoObjectShape* corner : marks->Corners()) add(corner);
    add(marks->arrowMark.get());
    if (marks->segmentMarksX) {
        for (const auto& mark : marks->segmentsTop) add(mark.get());
        for (const auto& mark : marks->segmentsBottom) add(mark.get());
    }
    if (marks->segmentMarksY) {
        for (const auto& mark : marks->segmentsLeft) add(mark.get());
        for (const auto& mark : marks->segmentsRight) add(mark.get());
    }
    group.Write(writer);
}

bool CQZ_MivoObjectExporterSvg::Export(PROJECT_DOCUMENT* exportedDocument, PAGE_DATA* exportedPage,
                                       const CQZ_FilePath& path,
                                       const EXPORTER_OPTIONS& callerOptions) {
    if (exportedPage == nullptr || exportedDocument == nullptr) return false;
    // Fewer than two tiles are exported as one whole page under the given path.
    if (callerOptions.export_tiles != 0 && TilesOf(callerOptions).size() >= 2) {
        return ExportTiles(exportedDocument, exportedPage, path, callerOptions);
    }
    // Mat sizes are in thousandths of an inch: 12000 gives 12.
    double width = exportedDocument->matWidth / 1000.0;
    double height = exportedDocument->matHeight / 1000.0;
    if (exportedDocument->orientation == MAT_VERTICAL) std::swap(width, height);
    // An earlier tile export leaves its tile set, and the objects would be cropped to it.
    current_tile = nullptr;
    SVG_DOCUMENT_WRITER writer;
    if (!Prepare(exportedDocument, exportedPage, path, callerOptions, width, height, writer)) {
        return false;
    }
    ExportLayers(LayersOf(exportedPage), writer);
    if (options.show_reg_marks != 0) ExportRegMarks(writer);
    // Closing the file decides the result, not the objects that were skipped.
    return writer.Destroy();
}

// Follows the same steps as Export but takes the caller's list in place of the page's layers, and
// writes a single file even when tiles are asked for.
bool CQZ_MivoObjectExporterSvg::ExportObjects(PROJECT_DOCUMENT* exportedDocument,
                                              PAGE_DATA* exportedPage,
                                              const std::vector<CQZ_MivoObject*>* objects,
                                              const CQZ_FilePath& path,
                                              const EXPORTER_OPTIONS& callerOptions) {
    if (exportedPage == nullptr || exportedDocument == nullptr || objects == nullptr) return false;
    double width = exportedDocument->matWidth / 1000.0;
    double height = exportedDocument->matHeight / 1000.0;
    if (exportedDocument->orientation == MAT_VERTICAL) std::swap(width, height);
    current_tile = nullptr;
    SVG_DOCUMENT_WRITER writer;
    if (!Prepare(exportedDocument, exportedPage, path, callerOptions, width, height, writer)) {
        return false;
    }
    ExportLayers(*objects, writer);
    if (options.show_reg_marks != 0) ExportRegMarks(writer);
    return writer.Destroy();
}

bool CQZ_MivoObjectExporterSvg::ExportTiles(PROJECT_DOCUMENT* exportedDocument,
                                            PAGE_DATA* exportedPage, const CQZ_FilePath& path,
                                            const EXPORTER_OPTIONS& callerOptions) {
    if (exportedPage == nullptr || callerOptions.export_tiles == 0 ||
        callerOptions.tile_list == nullptr) {
        return false;
    }
    const std::size_t count = TilesOf(callerOptions).size();
    // A failed tile does not stop the others; the result is then false although the other files
    // may have been written.
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        if (!ExportTile(index, exportedDocument, exportedPage, TilePath(path, index),
                        callerOptions)) {
            all = false;
        }
    }
    return all;
}

bool CQZ_MivoObjectExporterSvg::ExportTile(int tileIndex, PROJECT_DOCUMENT* exportedDocument,
                                           PAGE_DATA* exportedPage, const CQZ_FilePath& path,
                                           const EXPORTER_OPTIONS& callerOptions) {
    const std::vector<const CQZ_MivoTilingData_Tile*> tiles = TilesOf(callerOptions);
    if (exportedPage == nullptr || exportedDocument == nullptr || tileIndex < 0 ||
        static_cast<std::size_t>(tileIndex) >= tiles.size() || tiles[tileIndex] == nullptr) {
        return false;
    }
    const CQZ_MivoTilingData_Tile* tile = tiles[tileIndex];
    // Converting to double before subtracting avoids integer overflow for extreme edges. A tile
    // from 960 to 1920 is 10 inches wide.
    double width = (static_cast<double>(tile->right) - tile->left) / 96.0;
    double height = (static_cast<double>(tile->bottom) - tile->top) / 96.0;
    if (exportedDocument->orientation == 0) std::swap(width, height);
    SVG_DOCUMENT_WRITER writer;
    if (!Prepare(exportedDocument, exportedPage, path, callerOptions, width, height, writer)) {
        return false;
    }
    // From here ExportSvgObject crops outlines to this tile. The pointer leads into the caller's
    // tile list, which must stay alive during the export.
    current_tile = tile;
    ExportLayers(LayersOf(exportedPage), writer);
    return writer.Destroy();
}
