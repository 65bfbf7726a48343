// The image options of a prepared renderer as exporter options, and the
// page written through each wrapper.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/image_export/export_image_options.h"
#include "importexport/wrappers/design_export.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

// Checks how a renderer's image options turn into exporter options for SVG, PDF and FCM, then
// writes one page through each wrapper. The first test calls DesignExportOptions on a struct
// filled by hand and needs no document. The second hands the wrappers a BITMAP_RENDERER that
// points at a local document and its page, so both have to live until the loop is done. In both, a
// table row holds what differs between formats and the loop body holds what they share.
TEST(DesignExport, ImageOptionsMapPerFormat) {
    // Only the address matters: it is a recognisable pointer to find again in `tile_list`.
    int tiles = 0;
    EXPORT_IMAGE_OPTIONS image;
    image.resolution_x = 300.0;
    image.selection_only = 1;
    image.show_reg_marks = 1;
    image.design_space_compatible = 1;
    image.document_units = 3;
    image.export_tiles = 1;
    image.tile_list = &tiles;
    const struct {
        const char* name;
        DESIGN_EXPORT_KIND kind;
        std::uint32_t units;
        // Only the SVG rows carry these over. Units of 3 pass through, 7 falls back to 0, and PDF
        // and FCM get 0 even when the image asks for 3.
        int designSpace, unitsMode, exportTiles;
        void* tileList;
    } cases[] = {
        {"svg", DESIGN_EXPORT_SVG, 3, 1, 3, 1, &tiles},
        {"svg, units out of range", DESIGN_EXPORT_SVG, 7, 1, 0, 1, &tiles},
        {"pdf", DESIGN_EXPORT_PDF, 3, 0, 0, 0, nullptr},
        {"fcm", DESIGN_EXPORT_FCM, 3, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the 3 set above for this row; the other image fields stay as they were.
        image.document_units = c.units;
        const EXPORTER_OPTIONS o = DesignExportOptions(image, c.kind);
        EXPECT_EQ(o.resolution, 300.0);
        EXPECT_EQ(o.selected_only, 1);
        EXPECT_EQ(o.show_reg_marks, 1);
        EXPECT_EQ(o.design_space_compatible, c.designSpace);
        EXPECT_EQ(o.units_mode, c.unitsMode);
        EXPECT_EQ(o.export_tiles, c.exportTiles);
        EXPECT_EQ(o.tile_list, c.tileList);
        // The test sets no image field for the values from here on and expects the same ones for
        // each format.
        EXPECT_EQ(o.page_width, 1.0);
        EXPECT_EQ(o.page_height, 1.0);
        EXPECT_EQ(o.pen_width, 0.35);
        EXPECT_EQ(o.velocity, 32);
        EXPECT_EQ(o.units_per_inch, 1016);
        EXPECT_EQ(o.mirror_mode, 0);
        EXPECT_EQ(o.curve_step_mode, 1);
    }
}

TEST(DesignExport, EachWrapperWritesThePage) {
    InstallClipperCutShapeOperations();
    PROJECT_DOCUMENT document;
    document.orientation = MAT_HORIZONTAL;
    document.matWidth = document.matHeight = 12000;
    document.cutAreaLeft = document.cutAreaTop = 0.0;
    // The cut area is in whole units where the mat is in thousandths, so 12.0 here matches 12000
    // above.
    document.cutAreaRight = document.cutAreaBottom = 12.0;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{96, 96, 192, 288});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    ASSERT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    BITMAP_RENDERER renderer;
    renderer.document = &document;
    renderer.page = page;
    TempDir dir;
    const struct {
        const char* file;
        bool (*wrapper)(BITMAP_RENDERER*, const CQZ_FilePath&);
        const char* starts;
    } cases[] = {
        {"page.svg", ExportDesignAsSvg, "<?xml"},
        {"page.pdf", ExportDesignAsPdf, "%PDF"},
        {"page.fcm", ExportDesignAsFcm, "#FCM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(c.wrapper(&renderer, PathOf(dir / c.file)));
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix: 0 if it is there, npos if not.
        EXPECT_EQ(testing_support::readFile(dir / c.file).rfind(c.starts, 0), 0u);
        // A missing renderer must be refused even though the path is one that was just written
        // successfully.
        EXPECT_FALSE(c.wrapper(nullptr, PathOf(dir / c.file)));
    }
}
