// Plot files written from a page: the exact instruction text, plotter units
// truncated toward zero, mirroring, curve flattening, and reading back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/image_export/bitmap_export.h"
#include "importexport/image_export/bitmap_renderer.h"
#include "importexport/plt/plt_exporter.h"
#include "importexport/plt/plt_importer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

struct PltPage {
    PltPage() {
        InstallClipperCutShapeOperations();
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = document.matHeight = 12000;
        document.materialWidth = document.materialHeight = 12000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
    }
    CQZ_MivoObjectShape* Add(std::unique_ptr<CQZ_MivoObjectShape> shape) {
        // The transform is applied while the shape is still owned here. The page then receives the
        // released pointer, and the one returned is only borrowed, so that a test can go on
        // styling the shape.
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        CQZ_MivoObjectShape* raw = shape.get();
        EXPECT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
        return raw;
    }
    // A closed polygon through points in internal units.
    CQZ_MivoObjectShape* AddPolygon(std::initializer_list<std::pair<double, double>> points) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        // The first point starts the path and the rest add lines, so four points give three lines.
        // The closing call supplies the last side, which is why a square is plotted with four PD
        // instructions.
        bool first = true;
        for (const auto& [x, y] : points) {
            if (first)
                shape->outline.MoveTo(x, y, END_PATH_NONE);
            else
                shape->outline.LineTo(x, y);
            first = false;
        }
        shape->outline.EndCurrentPath(END_PATH_CLOSE);
        return Add(std::move(shape));
    }
    std::string Export(const EXPORTER_OPTIONS& options = {}) {
        // The name is fixed, so a second Export on the same page replaces the first file, and
        // tests can find it again as page.plt.
        const auto file = dir / "page.plt";
        CQZ_MivoObjectExporterPlt exporter;
        EXPECT_TRUE(exporter.Export(&document, page, PathOf(file), options));
        return testing_support::readFile(file);
    }

    TempDir dir;
    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

int CountPd(const std::string& text) {
    int count = 0;
    // The search moves on two characters past each match. The result equals the number of drawn
    // points because the exporter writes one PD instruction for each point.
    for (std::size_t at = text.find("PD"); at != std::string::npos; at = text.find("PD", at + 2))
        ++count;
    return count;
}

}  // namespace

TEST(PltExporter, EmptyPageIsExactlyTheFrame) {
    PltPage page;
    // The frame is made of the speed and pen width, here their defaults, then a pen-up move to the
    // origin and the page end. Shapes are written between those parts.
    EXPECT_EQ(page.Export(), "IN;VS32,1;PW0.350,1;P0;PU0,0;!PG;");
    EXPORTER_OPTIONS options;
    options.velocity = 10;
    options.pen_width = 0.5;
    EXPECT_EQ(page.Export(options), "IN;VS10,1;PW0.500,1;P0;PU0,0;!PG;");
}

TEST(PltExporter, PointsStartMirrorAndClose) {
    const struct {
        const char* name;
        int mirror;
        const char* start;
        const char* corner;
    } cases[] = {
        {"plain", 0, "PU1016,1016;", "PD2032,2032;"},
        {"mirror x", 1, "PU11176,1016;", "PD10160,2032;"},
        {"mirror y", 2, "PU1016,11176;", "PD2032,10160;"},
        {"mirror both", 3, "PU11176,11176;", "PD10160,10160;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PltPage page;
        page.AddPolygon({{96, 96}, {192, 96}, {192, 192}, {96, 192}});
        EXPORTER_OPTIONS options;
        options.mirror_mode = c.mirror;
        const std::string text = page.Export(options);
        EXPECT_NE(text.find(c.start), std::string::npos) << text;
        EXPECT_NE(text.find(c.corner), std::string::npos) << text;
        // Closed: one PU, the three other corners and back to the start.
        EXPECT_EQ(CountPd(text), 4) << text;
        // The closing text is 10 characters long, so its last occurrence must start exactly there.
        // Nothing may follow the return to the origin and the page end.
        EXPECT_EQ(text.rfind("PU0,0;!PG;"), text.size() - 10);
    }
}

TEST(PltExporter, CurvesAreFlattenedByLength) {
    const struct {
        const char* name;
        double diameter;  // internal units
        int curveStep;
        int perQuarter;
    } cases[] = {
        {"inch circle, default step", 96.0, 1, 26},  // each quarter about 798 units
        {"inch circle, fine step", 96.0, 2, 79},
        {"inch circle, coarse step", 96.0, 0, 19},
        {"tiny circle still three points", 0.5, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PltPage page;
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddCircle(BOX_2D{96, 96, 96 + c.diameter, 96 + c.diameter});
        page.Add(std::move(shape));
        EXPORTER_OPTIONS options;
        options.curve_step_mode = c.curveStep;
        // The circle is made of four quarter curves, each flattened by itself, so the total is
        // four times the count for one quarter.
        EXPECT_EQ(CountPd(page.Export(options)), 4 * c.perQuarter);
    }
}

TEST(PltExporter, CoordinatesAreTruncatedNeverRoundedUp) {
    // 0.99 of a plotter unit from the origin, either side.
    const double almost = 0.99 * 96.0 / 1016.0;
    CQZ_MivoObjectExporterPlt exporter;
    CQZ_MivoObjectShape shape;
    shape.outline.MoveTo(almost, almost, END_PATH_NONE);
    // On the negative side -0.99 must become 0, where rounding down would give -1. The y value
    // comes to 1016.99 and must become 1016, where rounding to nearest would give 1017.
    shape.outline.LineTo(-almost, 96.0 + almost);
    shape.outline.EndCurrentPath(END_PATH_NONE);
    std::string out;
    // WriteObject is called directly, so the output is the shape's own instructions without the
    // frame. The path is open, so there is no line back to the start.
    exporter.WriteObject(&shape, out);
    EXPECT_EQ(out, "PU0,0;PD0,1016;");
}

TEST(PltExporter, BlackoutHolesAreNotWritten) {
    for (const int style : {STYLE_NORMAL, STYLE_BLACKOUT}) {
        SCOPED_TRACE(style);
        CQZ_MivoObjectShape shape;
        shape.outline.AddRectangle(BOX_2D{0, 0, 96, 96});
        shape.outline.AddRectangle(BOX_2D{24, 24, 72, 72});
        // Role 2 marks the inner rectangle as a hole. The role is the same in both rounds and only
        // the style differs, so the style decides whether the hole is written.
        shape.outline.paths[1]->role = 2;
        shape.SetStyle(style, false);
        CQZ_MivoObjectExporterPlt exporter;
        std::string out;
        exporter.WriteObject(&shape, out);
        // Each path starts with one PU and PD holds no U, so counting that letter counts the
        // paths. This works because WriteObject adds no frame, whose own PU would count as well.
        const int starts = static_cast<int>(std::count(out.begin(), out.end(), 'U'));
        EXPECT_EQ(starts, style == STYLE_BLACKOUT ? 1 : 2) << out;
    }
}

TEST(PltExporter, ExportedOutlinesReadBack) {
    PltPage page;
    page.AddPolygon({{96, 96}, {288, 96}, {288, 192}, {96, 192}});
    page.Export();
    CQZ_MivoObjectImporterPlt importer;
    std::unique_ptr<CQZ_MivoObject> back(importer.ImportFile(PathOf(page.dir / "page.plt"), 0));
    ASSERT_NE(back, nullptr);
    CQZ_MivoPathList* list = back->GetPathList(PATH_LIST_OWN);
    // A single path also shows that the pen-up move to the origin at the end of the file is not
    // read as another outline.
    ASSERT_EQ(list->paths.size(), 1u);
    EXPECT_TRUE(list->paths[0]->closed);
    // The reader keeps whole internal units: the 2 x 1 inch outline comes
    // back within one of them.
    double width = 0, height = 0;
    back->GetSize(width, height);
    EXPECT_NEAR(width, 2.0, 1.0 / 96);
    EXPECT_NEAR(height, 1.0, 1.0 / 96);
}

TEST(PltExporter, FailuresKeepTheOldFile) {
    PltPage page;
    CQZ_MivoObjectExporterPlt exporter;
    EXPORTER_OPTIONS options;
    // The four refusals are a missing page, an empty path, a folder that does not exist and,
    // further down, a folder standing where the file should go.
    EXPECT_FALSE(exporter.Export(&page.document, nullptr, PathOf(page.dir / "a.plt"), options));
    EXPECT_FALSE(exporter.Export(&page.document, page.page, CQZ_FilePath(), options));
    EXPECT_FALSE(exporter.Export(&page.document, page.page,
                                 PathOf(page.dir / "no such folder" / "a.plt"), options));
    const auto old = page.dir.write("old.plt", "old contents");
    // A folder in the way of the file: nothing replaces anything.
    EXPECT_FALSE(exporter.Export(&page.document, page.page, PathOf(page.dir.path()), options));
    // The old file lies inside the folder that was used as the target, so the failed export must
    // not have cleared or replaced that folder.
    EXPECT_EQ(testing_support::readFile(old), "old contents");
}

TEST(PltExporter, AReferencePlotterReaderTakesEveryInstruction) {
    PltPage page;
    page.AddPolygon({{96, 96}, {288, 96}, {288, 192}, {96, 192}});
    auto circle = std::make_unique<CQZ_MivoObjectShape>();
    circle->outline.AddCircle(BOX_2D{384, 96, 480, 192});
    page.Add(std::move(circle));
    EXPORTER_OPTIONS options;
    options.mirror_mode = 2;
    const std::string text = page.Export(options);
    const auto png = page.dir / "page.png";
    // Standard error is merged into the output, since the checks below look for the reader's
    // messages wherever it prints them.
    const testing_support::CommandResult run = testing_support::runCommand(
        "hp2xx -m png -f " + testing_support::shellQuote(png.string()) + " " +
        testing_support::shellQuote((page.dir / "page.plt").string()) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("HPGL command(s) ignored: 0"), std::string::npos) << run.output;
    // The blank after the word matters: the summary line has a colon there and does not match,
    // while a message about a single skipped instruction would.
    EXPECT_EQ(run.output.find("ignored "), std::string::npos) << run.output;
    // A reverse search limited to position 0 tests only the beginning of the file, so this checks
    // the PNG signature.
    EXPECT_EQ(testing_support::readFile(png).rfind("\x89PNG", 0), 0u);
}

namespace {

// The dark pixels of a PNG file, cropped to their bounds and scaled so that
// the longer side has `cells` cells; empty when the file does not read.
struct INK_GRID {
    int width = 0, height = 0;
    double aspect = 0.0;  // of the cropped ink, width / height
    std::vector<std::uint8_t> cells;
    // Cells outside the grid count as empty, so StrayShare can look past the edges without bounds
    // checks of its own.
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && cells[y * width + x] != 0;
    }
};

// Works in two passes: the first finds the bounds of the dark pixels, the second marks a grid cell
// as soon as one dark pixel falls into it. Thin lines therefore survive the reduction, where
// averaging would fade them out.
INK_GRID InkOf(const std::filesystem::path& png, int cellsAcross, bool flipVertically) {
    INK_GRID grid;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns a surface object even when reading fails, so it has to be destroyed on
        // this path too.
        cairo_surface_destroy(picture);
        return grid;
    }
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    // Premultiplied ARGB: a transparent pixel reads as white paper.
    const auto dark = [&](int x, int y) {
        std::uint32_t pixel = 0;
        // The four bytes are copied into an integer because cairo stores each pixel as a 32-bit
        // value in the machine's byte order. The shifts below then find alpha and the colours on
        // any machine.
        std::memcpy(&pixel, data + y * stride + x * 4, 4);
        const int a = static_cast<int>(pixel >> 24);
        // Adding 255 - a lays the premultiplied colour over white: a fully transparent pixel has r
        // = 0 and a = 0 and becomes 255.
        const int r = static_cast<int>((pixel >> 16) & 0xFF) + (255 - a);
        const int g = static_cast<int>((pixel >> 8) & 0xFF) + (255 - a);
        const int b = static_cast<int>(pixel & 0xFF) + (255 - a);
        return r + g + b < 3 * 128;
    };
    // The bounds start inside out. Without a dark pixel x1 stays at -1, the block below is skipped
    // and the grid stays empty.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (dark(x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        const double inkW = x1 - x0 + 1, inkH = y1 - y0 + 1;
        grid.aspect = inkW / inkH;
        // The longer side gets exactly cellsAcross cells and the other keeps the proportion. Ink
        // of 500 x 301 pixels with 200 cells has scale 0.4 and gives a grid of 200 x 120.
        const double scale = cellsAcross / std::max(inkW, inkH);
        grid.width = std::max(1, static_cast<int>(std::lround(inkW * scale)));
        grid.height = std::max(1, static_cast<int>(std::lround(inkH * scale)));
        grid.cells.assign(static_cast<std::size_t>(grid.width * grid.height), 0);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (!dark(x, y)) continue;
                // Rounding the grid size can leave the last pixels one cell outside. With 301 rows
                // at scale 0.4 the grid has 120 rows, but row 300 maps to 120, so it is held at
                // 119.
                const int cx = std::min(grid.width - 1, static_cast<int>((x - x0) * scale));
                int cy = std::min(grid.height - 1, static_cast<int>((y - y0) * scale));
                if (flipVertically) cy = grid.height - 1 - cy;
                grid.cells[static_cast<std::size_t>(cy * grid.width + cx)] = 1;
            }
    }
    cairo_surface_destroy(picture);
    return grid;
}

// The share of a's ink cells with no ink of b within `reach` cells.
double StrayShare(const INK_GRID& a, const INK_GRID& b, int reach) {
    // The measure looks one way only: ink that b has and a lacks does not count. A full comparison
    // therefore needs a second call with the grids exchanged.
    int ink = 0, stray = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.At(x, y)) continue;
            ++ink;
            bool near = false;
            // The search covers a square of 2 x reach + 1 cells a side, 7 x 7 for a reach of 3,
            // and stops at the first ink it finds.
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) near = b.At(x + dx, y + dy);
            if (!near) ++stray;
        }
    // A grid without ink counts as entirely stray, so an empty picture fails the comparison
    // instead of passing it, and there is no division by zero.
    return ink == 0 ? 1.0 : static_cast<double>(stray) / ink;
}

}  // namespace

// The plotter reader draws the exported page as the picture export shows
// it, upside down (a plotter's y axis points up): every line of one lies
// within 1.5 % of the drawing's size of a line of the other.
TEST(PltExporter, TheReferencePlotterReaderDrawsWhatThePictureExportShows) {
    PltPage page;
    // Upright, as the picture export shows a portrait mat (a landscape one
    // it turns a quarter).
    page.document.orientation = MAT_VERTICAL;
    // A right triangle in the top left and a circle lower right: neither
    // flip of the drawing looks like the drawing itself.
    CQZ_MivoObjectShape* triangle =
        page.AddPolygon({{96, 96}, {384, 96}, {96, 288}});
    auto circle = std::make_unique<CQZ_MivoObjectShape>();
    circle->outline.AddCircle(BOX_2D{336, 240, 480, 384});
    CQZ_MivoObjectShape* round = page.Add(std::move(circle));
    for (CQZ_MivoObjectShape* shape : {triangle, round}) {
        // Only outlines are drawn, because a plotter reader draws lines; a filled shape would put
        // ink where the plot has none.
        shape->fillType = 0;
        shape->strokeType = 1;
        shape->StoreStrokeColor(MakeRgbColor(0, 0, 0));
        shape->strokeWidth = 1.0;
    }
    page.Export();
    const auto plotted = page.dir / "plotted.png";
    const testing_support::CommandResult run = testing_support::runCommand(
        "hp2xx -m png -d 150 -f " + testing_support::shellQuote(plotted.string()) + " " +
        testing_support::shellQuote((page.dir / "page.plt").string()) + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    // The same 150 dots per inch as the plotter reader is given, so both pictures lose about the
    // same detail in the grid.
    renderer.options.resolution_x = renderer.options.resolution_y = 150;
    renderer.options.crop_to_objects = 1;
    const auto exported = page.dir / "exported.png";
    ASSERT_TRUE(ExportBitmapAsPng(&renderer, PathOf(exported)));

    constexpr int kCells = 200;
    const INK_GRID shown = InkOf(exported, kCells, false);
    const INK_GRID upright = InkOf(plotted, kCells, true);
    const INK_GRID asPlotted = InkOf(plotted, kCells, false);
    ASSERT_FALSE(shown.cells.empty());
    ASSERT_FALSE(upright.cells.empty());
    // The grids are compared cell by cell without further scaling, so their shapes must agree
    // first. The drawing is 384 x 288 units, an aspect of about 1.33, which allows a difference of
    // about 0.04.
    EXPECT_NEAR(upright.aspect, shown.aspect, 0.03 * shown.aspect);
    constexpr int kReach = 3;  // 1.5 % of the longer side
    // Both directions are needed: the first call finds lines that only the plot has, the second
    // finds lines that the plot lacks.
    EXPECT_LT(StrayShare(upright, shown, kReach), 0.01);
    EXPECT_LT(StrayShare(shown, upright, kReach), 0.01);
    // Not upside down, the plot does not match: the comparison can tell.
    EXPECT_GT(StrayShare(asPlotted, shown, kReach), 0.2);
}
