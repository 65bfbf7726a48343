// The page tiling in project files: the "tiles" element with the cutter
// model's service installed: saved tiles replace the computed grid, layout
// words are compared exactly, a tile is active unless it says otherwise,
// and tiles round-trip through version 4 and 5 files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter/tiling/tiling_data.h"
#include "cutter/tiling/tiling_project_service.h"
#include "foundation/xml/xml_reader.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// Ties the installed service to a scope. The destructor also runs when a failed ASSERT leaves the
// test early, so the service does not carry over into a later test that expects none.
struct InstalledService {
    InstalledService() { InstallProjectTilingService(); }
    ~InstalledService() { SetMeskTilingService(nullptr); }
};

std::unique_ptr<PAGE_DATA> ReadTiledPage(PROJECT_DOCUMENT& document, const std::string& tiles) {
    auto page = std::make_unique<PAGE_DATA>(&document);
    CQZ_MivoTilingData& data = *GetPageTilingData(page.get());
    // Gives the page a tile before reading, so the cases can show that the saved tiles replace it,
    // even when the element lists none.
    data.ResetToRect(TILE_BOX{0, 0, 960, 480});
    // A layout word that is not recognised can be told from a real even layout, because the type
    // was custom beforehand.
    data.columnType = TILE_LAYOUT_CUSTOM;
    CQZ_MivoMeskV5 mesk;
    // Declared before the reader, so the buffer handed to OpenMemory outlives it.
    const std::string text = "<page id=\"1\">" + tiles + "</page>";
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    // The root is asked for only if opening succeeded. ASSERT cannot be used here, as it needs a
    // function returning void.
    EXPECT_TRUE(reader.OpenMemory(text.data(), text.size()) && reader.GetRootElement(element));
    EXPECT_TRUE(mesk.ReadPage(page.get(), element));
    return page;
}

// The active flag becomes a fifth number, 1 or 0, so one comparison covers position, state and
// order.
std::vector<std::vector<std::int32_t>> Tiles(PAGE_DATA& page) {
    std::vector<std::vector<std::int32_t>> tiles;
    for (const auto& tile : GetPageTilingData(&page)->tiles) {
        tiles.push_back({tile->left, tile->top, tile->right, tile->bottom, tile->active ? 1 : 0});
    }
    return tiles;
}

TEST(TilingProjectService, TilesElementAsRead) {
    InstalledService service;
    struct Case {
        const char* name;
        std::string tiles;
        std::int32_t columnType;
        double columnWidth;
        std::vector<std::vector<std::int32_t>> expected;
    };
    // Sides that are not given read as 0, so a tile with just r="5" becomes 0, 0, 5, 0 and is
    // active. Without col_fixed the width is expected to be 1.0. An unknown child such as other
    // adds no tile.
    const Case cases[] = {
        {"saved tiles replace the computed grid",
         R"(<tiles col_type="fixed" col_fixed="2.5"><tile l="0" t="0" r="96" b="96"/>)"
         R"(<tile l="96" t="0" r="240" b="96" active="false"/><other/></tiles>)",
         TILE_LAYOUT_FIXED,
         2.5,
         {{0, 0, 96, 96, 1}, {96, 0, 240, 96, 0}}},
        {"layout words are exact",
         R"(<tiles col_type="Even"><tile r="5"/></tiles>)",
         TILE_LAYOUT_CUSTOM,
         1.0,
         {{0, 0, 5, 0, 1}}},
        {"no tile leaves none", R"(<tiles col_type="even"/>)", TILE_LAYOUT_EVEN, 1.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        auto page = ReadTiledPage(document, c.tiles);
        const CQZ_MivoTilingData& data = *GetPageTilingData(page.get());
        EXPECT_EQ(data.columnType, c.columnType);
        EXPECT_EQ(data.columnWidth, c.columnWidth);
        EXPECT_EQ(Tiles(*page), c.expected);
    }
}

TEST(TilingProjectService, TilesRoundTrip) {
    InstalledService service;
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        TempDir dir;
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        PAGE_DATA* page = document.pages.back().get();
        document.currentPage = page;
        CQZ_MivoTilingData& data = *GetPageTilingData(page);
        data.rowType = TILE_LAYOUT_FIXED;
        // One third has no exact binary form, so the exact comparison after reading fails if the
        // file keeps too few digits.
        data.rowHeight = 1.0 / 3.0;
        data.columnOverlap = 0.125;
        data.columnOverlapOn = true;
        // Leaves just the two tiles added below, whatever the page held before.
        data.ClearTiles();
        data.tiles.push_back(data.MakeTile(0, 0, 100, 50));
        data.tiles.push_back(data.MakeTile(100, 0, 200, 50));
        // One tile is off, so the trip through the file has to keep both states.
        data.tiles.back()->active = false;

        const auto file = dir / ("t.mesk" + std::to_string(version));
        // Reading uses a separate object, so nothing the writer remembers can stand in for what is
        // in the file.
        std::unique_ptr<CQZ_MivoMesk> writer, reader;
        if (version == 4) {
            writer = std::make_unique<CQZ_MivoMeskV4>();
            reader = std::make_unique<CQZ_MivoMeskV4>();
        } else {
            writer = std::make_unique<CQZ_MivoMeskV5>();
            reader = std::make_unique<CQZ_MivoMeskV5>();
        }
        ASSERT_TRUE(
            writer->Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
        EXPECT_TRUE(testing_support::XmlLintAccepts(file));
        PROJECT_DOCUMENT read;
        ASSERT_TRUE(reader->Read(PathOf(file), &read, MESK_READ_NONE));
        ASSERT_EQ(read.pages.size(), 1u);
        const CQZ_MivoTilingData& back = *GetPageTilingData(read.pages[0].get());
        EXPECT_EQ(back.rowType, TILE_LAYOUT_FIXED);
        EXPECT_EQ(back.rowHeight, 1.0 / 3.0);
        EXPECT_EQ(back.columnOverlap, 0.125);
        EXPECT_TRUE(back.columnOverlapOn);
        // The tiles must come back in the same order, with their active flags.
        EXPECT_EQ(Tiles(*read.pages[0]), Tiles(*page));
    }
}

TEST(TilingProjectService, WithoutTheServicePagesHaveNoTilesElement) {
    TempDir dir;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages.back().get();
    // The page does have a tile, so the missing element comes from the missing service and not
    // from an empty tiling.
    GetPageTilingData(document.currentPage)->ResetToRect(TILE_BOX{0, 0, 10, 10});
    CQZ_MivoMeskV5 writer;
    ASSERT_TRUE(writer.Write(PathOf(dir / "n.mesk5"), &document,
                             MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
    // The search text has no closing bracket, so it would match the element with or without
    // attributes.
    EXPECT_EQ(dir.read("n.mesk5").find("<tiles"), std::string::npos);
}

}  // namespace
