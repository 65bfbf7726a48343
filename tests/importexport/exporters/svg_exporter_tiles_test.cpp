// Tiled export (one file per tile, outlines cropped to the tile and moved to
// its corner, every tile written even when one fails) and registration
// marks beside a selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "cutter/paths/cut_shape_operations.h"
#include "cutter/tiling/tiling_data.h"
#include "shapeops/clipper_cut_shape_operations.h"
#include "support/file_path_of.h"
#include "tests/importexport/exporters/svg_export_page.h"

namespace {

namespace fs = std::filesystem;
using svg_export_test::Body;
using svg_export_test::ExportPage;
using svg_export_test::Options;
using svg_export_test::Polygon;
using svg_export_test::Root;

// Cropping uses a global pointer to these operations. The constructor body runs once the member
// exists, and the destructor body clears the pointer before the member is destroyed, so the global
// never outlasts the object.
struct ClipperInstalled {
    ClipperInstalled() { SetCutShapeOperations(&operations); }
    ~ClipperInstalled() { SetCutShapeOperations(nullptr); }
    CQZ_ClipperCutShapeOperations operations;
};

// The extent of every number pair in the path data of the body.
struct Extent {
    // The box starts inverted, so the first number pair replaces all four bounds. A body without
    // paths leaves it inverted, and callers must look at the path count before using the bounds.
    double x0 = std::numeric_limits<double>::max(), y0 = x0;
    double x1 = -x0, y1 = -x0;
    int paths = 0;
};

// The leading space in the search text matters: without it the end of an id attribute would match
// too. Pairs are taken as absolute x and y, and curve handles count like any other point.
Extent PathExtent(const std::string& body) {
    Extent extent;
    for (std::size_t at = body.find(" d=\""); at != std::string::npos;
         at = body.find(" d=\"", at + 1)) {
        ++extent.paths;
        const std::size_t end = body.find('"', at + 4);
        std::vector<double> numbers;
        const char* p = body.c_str() + at + 4;
        const char* stop = body.c_str() + end;
        // The "C" way whatever the locale: the files always use a point.
        while (p < stop) {
            double value = 0;
            // Parsing stops at a command letter or a space, neither of which starts a number. The
            // error then moves on by one character, so M 96 48 yields 96 and 48.
            const auto [next, error] = std::from_chars(p, stop, value);
            if (error != std::errc{}) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = next;
        }
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            extent.x0 = std::min(extent.x0, numbers[i]);
            extent.x1 = std::max(extent.x1, numbers[i]);
            extent.y0 = std::min(extent.y0, numbers[i + 1]);
            extent.y1 = std::max(extent.y1, numbers[i + 1]);
        }
    }
    return extent;
}

// Three tiles of 3 x 3 inches side by side.
struct TiledPage : ExportPage {
    TiledPage() {
        tiling.tiles.clear();
        // A tile is 3 * 96 = 288 units wide, giving the ranges 0 to 288, 288 to 576 and 576 to
        // 864.
        for (int i = 0; i < 3; ++i)
            tiling.tiles.push_back(tiling.MakeTile(288 * i, 0, 288 * (i + 1), 288));
        // A rectangle across the first two tiles.
        Add(Polygon({{192, 48}, {384, 48}, {384, 144}, {192, 144}}, 0x0000FF));
    }
    EXPORTER_OPTIONS TileOptions(int unitsMode = 0) {
        EXPORTER_OPTIONS options = Options(96, unitsMode);
        options.export_tiles = 1;
        // The options point at the tiling inside this page, so they may be used only while the
        // page exists.
        options.tile_list = &tiling;
        return options;
    }
    CQZ_MivoTilingData tiling;
    ClipperInstalled clipper;
};

// The rectangle spans x from 192 to 384. The first tile keeps 192 to 288; the second holds 288 to
// 384, which becomes 0 to 96 after the move to its corner. The third has nothing to draw but still
// gets a file.
TEST(SvgExporterTiles, OneFilePerTileCroppedToItsCorner) {
    TiledPage page;
    page.Export(page.TileOptions(), "x.svg");
    EXPECT_TRUE(page.exported);
    const struct {
        const char* file;
        int paths;
        double x0, x1;
    } tiles[] = {
        {"x.svg", 1, 192, 288},
        {"x.svg_T02.svg", 1, 0, 96},
        {"x.svg_T03.svg", 0, 0, 0},
    };
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile.file);
        ASSERT_TRUE(fs::exists(page.dir / tile.file));
        const std::string file = page.dir.read(tile.file);
        // The root describes the tile rather than the mat: 3 inches at 96 pixels.
        EXPECT_NE(Root(file).find(" width=\"288px\" height=\"288px\" viewBox=\"0 0 288 288\""),
                  std::string::npos)
            << Root(file);
        const Extent extent = PathExtent(Body(file));
        EXPECT_EQ(extent.paths, tile.paths) << Body(file);
        // Without a path the bounds still hold their inverted starting values, so there is nothing
        // to compare.
        if (tile.paths == 0) continue;
        EXPECT_NEAR(extent.x0, tile.x0, 1e-3);
        EXPECT_NEAR(extent.x1, tile.x1, 1e-3);
        EXPECT_NEAR(extent.y0, 48, 1e-3);
        EXPECT_NEAR(extent.y1, 144, 1e-3);
    }
    // Counting the folder's entries shows that no file for the whole page and no temporary file is
    // left beside the three tiles.
    EXPECT_EQ(std::distance(fs::directory_iterator(page.dir.path()), fs::directory_iterator()), 3);
    EXPECT_EQ(page.exporter.ExportedOptions().page_width, 3.0);
}

// The second tile grows from 288 to 240 on its left. The rectangle, now cropped at 240, starts at
// 0 and ends at 144, where it would end at 96 without an overlap.
TEST(SvgExporterTiles, OverlapGrowsTheCrop) {
    TiledPage page;
    page.tiling.columnOverlapOn = true;
    page.tiling.columnOverlap = 0.5;  // 48 internal units each side
    page.Export(page.TileOptions(), "o.svg");
    const Extent second = PathExtent(Body(page.dir.read("o.svg_T02.svg")));
    // The grown rectangle starts 48 units left of the tile, at 240.
    EXPECT_NEAR(second.x0, 0, 1e-3);
    EXPECT_NEAR(second.x1, 384 - 240, 1e-3);
}

TEST(SvgExporterTiles, AFailedTileIsReportedAndTheOthersAreWritten) {
    TiledPage page;
    // A folder that already has the second tile's name makes writing that file fail, while the
    // names of the other tiles stay free.
    fs::create_directory(page.dir / "x.svg_T02.svg");
    page.Export(page.TileOptions(), "x.svg");
    EXPECT_FALSE(page.exported);
    EXPECT_TRUE(fs::is_regular_file(page.dir / "x.svg"));
    // The third tile comes after the failing one, so its file shows that the loop went on.
    EXPECT_TRUE(fs::is_regular_file(page.dir / "x.svg_T03.svg"));
    EXPECT_TRUE(fs::is_directory(page.dir / "x.svg_T02.svg"));
}

TEST(SvgExporterTiles, OneTileOrNoTilingIsAPlainPage) {
    TiledPage page;
    // One tile is left, from 0 to 288. The export then treats the page as untiled: the width is
    // the full mat, 12 * 96 = 1152.
    page.tiling.tiles.resize(1);
    std::string file = page.Export(page.TileOptions(), "one.svg");
    EXPECT_TRUE(page.exported);
    EXPECT_NE(Root(file).find("width=\"1152px\""), std::string::npos);
    EXPECT_FALSE(fs::exists(page.dir / "one.svg_T02.svg"));
    // The right edge is the rectangle's own 384; cropping to the remaining tile would have given
    // 288.
    EXPECT_EQ(PathExtent(Body(file)).x1, 384);

    CQZ_MivoObjectExporterSvg exporter;
    EXPORTER_OPTIONS none = Options(96, 0);
    // These options have no tile list, so a direct call for the tiles fails.
    EXPECT_FALSE(exporter.ExportTiles(&page.document, page.page,
                                      testing_support::PathOf(page.dir / "t.svg"), none));
    // Tile indexes start at 0 and one tile is left, so index 1 is out of range.
    EXPECT_FALSE(exporter.ExportTile(1, &page.document, page.page,
                                     testing_support::PathOf(page.dir / "t.svg"),
                                     page.TileOptions()));
    EXPECT_FALSE(fs::exists(page.dir / "t.svg"));
}

// Index 0 keeps the path as it is. Later ones append the index plus one with at least two digits
// and then the extension again, so 11 gives _T12.
TEST(SvgExporterTiles, TilePathsKeepTheExtension) {
    const CQZ_FilePath path(u"/some/folder/a.svg");
    EXPECT_EQ(CQZ_MivoObjectExporterSvg::TilePath(path, 0).GetPath(), u"/some/folder/a.svg");
    EXPECT_EQ(CQZ_MivoObjectExporterSvg::TilePath(path, 1).GetPath(),
              u"/some/folder/a.svg_T02.svg");
    EXPECT_EQ(CQZ_MivoObjectExporterSvg::TilePath(path, 11).GetPath(),
              u"/some/folder/a.svg_T12.svg");
}

// The current cutter is global state. The list points at the member below, so the destructor
// clears the lists while that cutter still exists.
struct CurrentCutter {
    CurrentCutter() {
        list = CreateCutterList(kUserCutterListId);
        list->AddCutter(&cutter);
        list->SetCurrentCutter(&cutter);
    }
    ~CurrentCutter() { ClearCutterLists(); }
    CQZ_MivoCutter_Brantle cutter;
    CUTTER_LIST* list = nullptr;
};

TEST(SvgExporterTiles, RegistrationMarksBesideTheSelection) {
    CurrentCutter current;
    // The marks come from the current cutter. Without them the checks below would have nothing to
    // find, so the test stops here.
    ASSERT_NE(GetCurrentRegMarks(), nullptr);
    ExportPage page;
    auto* unselected = page.Add(Polygon({{96, 96}, {192, 96}, {192, 192}}, 0x0000FF));
    unselected->selected = false;
    EXPORTER_OPTIONS options = Options(96, 0);
    options.selected_only = 1;
    options.show_reg_marks = 1;
    // Nothing is selected, yet the export succeeds because the marks alone are something to write.
    const std::string body = Body(page.Export(options));
    EXPECT_TRUE(page.exported);
    // Searching backwards from position 0 can match only at the start, so the marks' group must
    // open the body.
    ASSERT_EQ(body.rfind("<g id=\"Reg Marks\">\n", 0), 0u) << body;
    EXPECT_EQ(body.find("#FF0000"), std::string::npos) << "the unselected object stays out";
    EXPECT_GE(PathExtent(body).paths, 3) << body;
    EXPECT_EQ(body.substr(body.size() - 5), "</g>\n");

    // The same page without marks gives an empty body, so all of the output above came from the
    // marks.
    options.show_reg_marks = 0;
    EXPECT_EQ(Body(page.Export(options)), "");
}

}  // namespace
