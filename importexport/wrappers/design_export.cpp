/*
 * Exports a renderer's document and page through the SVG, PDF or FCM exporter. The three entry
 * points work alike: they refuse a null renderer, turn its image options into exporter options
 * with DesignExportOptions, and return the answer of an exporter that lives for that one call.
 */
#include "importexport/wrappers/design_export.h"

#include "importexport/exporters/svg_exporter.h"
#include "importexport/fcm/fcm_exporter.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/image_export/export_image_options.h"
#include "importexport/pdf_export/pdf_exporter.h"

// The kind matters for the SVG-only block; PDF and FCM get the same options as each other, with
// the fields of that block left at their defaults. Of the image's resolution, the horizontal value
// is the one used.
EXPORTER_OPTIONS DesignExportOptions(const EXPORT_IMAGE_OPTIONS& image, DESIGN_EXPORT_KIND kind) {
    EXPORTER_OPTIONS options;
    options.resolution = image.resolution_x;
    options.selected_only = image.selection_only;
    options.show_reg_marks = image.show_reg_marks;
    options.page_width = options.page_height = 1.0;
    options.pen_width = 0.35;
    options.velocity = 32;
    options.units_per_inch = 1016;
    options.mirror_mode = 0;
    options.curve_step_mode = 1;
    if (kind == DESIGN_EXPORT_SVG) {
        options.design_space_compatible = image.design_space_compatible;
        // Values up to 3 are carried over and larger ones become 0: 2 stays 2, 7 turns into 0.
        options.units_mode =
            image.document_units <= 3 ? static_cast<std::int32_t>(image.document_units) : 0;
        options.export_tiles = image.export_tiles;
        options.tile_list = image.tile_list;
    }
    return options;
}

bool ExportDesignAsSvg(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    if (renderer == nullptr) return false;
    CQZ_MivoObjectExporterSvg exporter;
    return exporter.Export(renderer->document, renderer->page, path,
                           DesignExportOptions(renderer->options, DESIGN_EXPORT_SVG));
}

bool ExportDesignAsPdf(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    if (renderer == nullptr) return false;
    // The exporter's temporary picture files go with it.
    CQZ_MivoObjectExporterPdf exporter;
    return exporter.Export(renderer->document, renderer->page, path,
                           DesignExportOptions(renderer->options, DESIGN_EXPORT_PDF));
}

bool ExportDesignAsFcm(BITMAP_RENDERER* renderer, const CQZ_FilePath& path) {
    if (renderer == nullptr) return false;
    CQZ_MivoObjectExporterFcm exporter;
    return exporter.Export(renderer->document, renderer->page, path,
                           DesignExportOptions(renderer->options, DESIGN_EXPORT_FCM));
}
