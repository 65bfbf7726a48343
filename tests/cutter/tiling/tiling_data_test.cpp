// Tiling data: the generated grid, fitting the tiles to the design, edge
// hit tests and drags, splits, merges and the cutting order.
#include "cutter/tiling/tiling_data.h"

#include <gtest/gtest.h>

#include "../design_page.h"

namespace {

// Inches for a point that truncates to the given internal units.
double In(int units) {
    // The quarter unit keeps rounding from dropping the value below the whole unit: 48 becomes
    // 48.25 / 96, which truncates back to 48. It suits units of zero or more; -20 would give
    // -19.75 and truncate to -19.
    return (units + 0.25) / 96.0;
}

struct Box {
    int l, t, r, b;
    bool operator==(const Box&) const = default;
};
// Found by argument lookup beside Box, so a failed comparison prints coordinates instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.l << ", " << b.t << ", " << b.r << ", " << b.b << ")";
}

// Keeps the order of the tiles, so comparing the result also checks the cutting order.
std::vector<Box> Boxes(const CQZ_MivoTilingData& tiling) {
    std::vector<Box> boxes;
    for (const auto& t : tiling.tiles) boxes.push_back({t->left, t->top, t->right, t->bottom});
    return boxes;
}

// An even grid of columns x rows over the rectangle.
void Grid(CQZ_MivoTilingData& tiling, TILE_BOX rect, int columns, int rows) {
    // The counts and the rectangle must be in place before ComputeTileGrid divides one by the
    // other. The layout types stay as constructed, which the drag test sees as even.
    tiling.columnCount = columns;
    tiling.rowCount = rows;
    tiling.ResetToRect(rect);
    tiling.ComputeTileGrid();
}

}  // namespace

TEST(TilingGrid, ColumnsByCountOrBySize) {
    // Widths are in units over a design 1000 wide. Fixed 320 fits three times and leaves 40, which
    // becomes a column. Fixed 330 leaves 10, which does not: the three columns share the width
    // instead, at 1000 / 3 truncated to 333.
    const struct {
        const char* name;
        std::int32_t type;
        std::int32_t count;
        double widthUnits;
        std::vector<int> widths;
    } cases[] = {
        {"fixed 330: remainder 10 is no column", TILE_LAYOUT_FIXED, 1, 330, {333, 333, 333}},
        {"fixed 320: partial column of 40", TILE_LAYOUT_FIXED, 1, 320, {320, 320, 320, 40}},
        {"fixed 990: one column of all", TILE_LAYOUT_FIXED, 1, 990, {1000}},
        {"fixed wider than the design", TILE_LAYOUT_FIXED, 1, 2000, {1000}},
        {"fixed under one unit", TILE_LAYOUT_FIXED, 1, 0.5, {1000}},
        {"even 4", TILE_LAYOUT_EVEN, 4, 96, {250, 250, 250, 250}},
        {"even 0: no tiles", TILE_LAYOUT_EVEN, 0, 96, {}},
        {"custom: one column", TILE_LAYOUT_CUSTOM, 7, 96, {1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoTilingData tiling;
        tiling.columnType = c.type;
        tiling.columnCount = c.count;
        tiling.columnWidth = c.widthUnits / 96.0;
        tiling.ResetToRect({0, 0, 1000, 50});
        tiling.ComputeTileGrid();
        std::vector<int> widths;
        // Each tile must start where the one before it ended. This running edge works because the
        // rows are left at their default, which gives a single row here.
        int x = 0;
        for (const auto& t : tiling.tiles) {
            EXPECT_EQ(t->left, x);
            EXPECT_TRUE(t->active);
            widths.push_back(t->right - t->left);
            x = t->right;
        }
        EXPECT_EQ(widths, c.widths);
    }
}

TEST(TilingGrid, RowsFollowInRowMajorOrderWithThePartialRowLast) {
    CQZ_MivoTilingData tiling;
    tiling.columnCount = 2;
    tiling.rowType = TILE_LAYOUT_FIXED;
    // Sizes are kept in inches at 96 units each, so this is 40 units.
    tiling.rowHeight = 40 / 96.0;
    tiling.ResetToRect({10, 20, 110, 120});  // 100 high: two rows of 40 and one of 20
    tiling.ComputeTileGrid();
    EXPECT_EQ(Boxes(tiling), (std::vector<Box>{{10, 20, 60, 60},
                                               {60, 20, 110, 60},
                                               {10, 60, 60, 100},
                                               {60, 60, 110, 100},
                                               {10, 100, 60, 120},
                                               {60, 100, 110, 120}}));
}

TEST(TilingGrid, HugeCountsFromTheUserOrAFileAreCapped) {
    const struct {
        const char* name;
        std::int32_t columnType, columnCount, rowType, rowCount;
        double size;  // inches
    } cases[] = {
        {"a billion even columns", TILE_LAYOUT_EVEN, 1000000000, TILE_LAYOUT_EVEN, 1000000000, 1},
        {"one-unit fixed tiles", TILE_LAYOUT_FIXED, 1, TILE_LAYOUT_FIXED, 1, 1 / 96.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoTilingData tiling;
        tiling.columnType = c.columnType;
        tiling.columnCount = c.columnCount;
        tiling.rowType = c.rowType;
        tiling.rowCount = c.rowCount;
        tiling.columnWidth = tiling.rowHeight = c.size;
        tiling.ResetToRect({0, 0, 100000, 100000});
        tiling.ComputeTileGrid();
        // The cap holds for each axis on its own, and the cast makes the product a std::size_t
        // before it is compared.
        EXPECT_EQ(tiling.tiles.size(),
                  static_cast<std::size_t>(kMaxTilesPerAxis) * kMaxTilesPerAxis);
        // A first tile 1000 wide out of 100000 is what a hundred equal columns give. The one-unit
        // case expects it too, so capped tiles are widened to cover the design rather than left at
        // the size asked for.
        EXPECT_EQ(tiling.tiles.front()->right, 1000);
    }
}

TEST(TilingBuild, TilesFollowTheDesign) {
    CQZ_MivoTilingData tiling;
    DesignPage empty;
    // A page without a design still gets one tile: 0 to 1152, which is 12 inches, with 9 units
    // more on each side.
    ASSERT_TRUE(tiling.BuildTiles(empty.page));
    EXPECT_EQ(Boxes(tiling), (std::vector<Box>{{-9, -9, 1161, 1161}}));
    EXPECT_EQ(tiling.margin, 0.0);
    EXPECT_FALSE(tiling.BuildTiles(nullptr));

    tiling.Reset();
    DesignPage design(1, 1, 5, 3);
    ASSERT_TRUE(tiling.BuildTiles(design.page));
    // The design spans 96 to 480 across and 96 to 288 down. The tile goes 9 units past it on each
    // side, giving 87 to 489 and 87 to 297.
    EXPECT_EQ(Boxes(tiling), (std::vector<Box>{{87, 87, 489, 297}}));
    // Kept to compare addresses after the next build, and never dereferenced, so the check holds
    // even if that build replaced the tile.
    const CQZ_MivoTilingData_Tile* tile = tiling.tiles.front().get();

    DesignPage moved(2, 1, 6, 3);  // one inch to the right
    ASSERT_TRUE(tiling.BuildTiles(moved.page));
    // One inch is 96 units: 87 + 96 = 183 and 489 + 96 = 585.
    EXPECT_EQ(Boxes(tiling), (std::vector<Box>{{183, 87, 585, 297}}));
    EXPECT_EQ(tiling.tiles.front().get(), tile);  // moved, not rebuilt

    DesignPage grown(2, 1, 6 + 10 / 96.0, 3);
    ASSERT_TRUE(tiling.BuildTiles(grown.page));
    // The design grew by 10 units on the right, so that side goes from 585 to 595 while the left
    // stays at 183.
    EXPECT_EQ(Boxes(tiling), (std::vector<Box>{{183, 87, 595, 297}}));
}

TEST(TilingEdges, HitTestFindsTheFirstTileSideWithinFourUnits) {
    CQZ_MivoTilingData tiling;
    Grid(tiling, {0, 0, 192, 192}, 2, 2);
    // The line between the rows lies at 96. A point at 100 is four units off and hits; the point
    // at 101 below is five off and misses.
    auto edge = tiling.HitTestTileEdge(In(48), In(100), TILE_EDGE_HORIZONTAL_LINE);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->kind, TILE_EDGE_HORIZONTAL_LINE);
    // The point is over the left column, yet the line preference gathers the upper tiles of both
    // columns.
    ASSERT_EQ(edge->aboveTiles.size(), 2u);
    EXPECT_EQ(edge->aboveTiles[0], tiling.tiles[0].get());
    EXPECT_EQ(tiling.HitTestTileEdge(In(48), In(101), TILE_EDGE_HORIZONTAL_LINE), nullptr);
    // A vertical side takes the vertical form of the preference.
    edge = tiling.HitTestTileEdge(In(96), In(48), TILE_EDGE_HORIZONTAL_LINE);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->kind, TILE_EDGE_VERTICAL_LINE);
}

TEST(TilingEdges, DraggingInteriorLinesAndSegments) {
    // The grid's inner lines cross at 96, 96. The segment row moves the left column's part alone,
    // so the line ends up at 48 on the left and 96 on the right. The last two rows would push the
    // line past the far side of its tiles, and the drag is refused with nothing changed.
    const struct {
        const char* name;
        std::int32_t preference;
        int toY;
        bool moved;
        std::vector<Box> tiles;
    } cases[] = {
        {"whole line",
         TILE_EDGE_HORIZONTAL_LINE,
         48,
         true,
         {{0, 0, 96, 48}, {96, 0, 192, 48}, {0, 48, 96, 192}, {96, 48, 192, 192}}},
        {"segment of the hit column",
         TILE_EDGE_HORIZONTAL_SEGMENT,
         48,
         true,
         {{0, 0, 96, 48}, {96, 0, 192, 96}, {0, 48, 96, 192}, {96, 96, 192, 192}}},
        {"above the upper tiles",
         TILE_EDGE_HORIZONTAL_LINE,
         -20,
         false,
         {{0, 0, 96, 96}, {96, 0, 192, 96}, {0, 96, 96, 192}, {96, 96, 192, 192}}},
        {"below the lower tiles",
         TILE_EDGE_HORIZONTAL_LINE,
         200,
         false,
         {{0, 0, 96, 96}, {96, 0, 192, 96}, {0, 96, 96, 192}, {96, 96, 192, 192}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoTilingData tiling;
        Grid(tiling, {0, 0, 192, 192}, 2, 2);
        tiling.currentEdge = tiling.HitTestTileEdge(In(48), In(96), c.preference);
        ASSERT_NE(tiling.currentEdge, nullptr);
        // The target is divided directly instead of going through In, since the table holds -20.
        EXPECT_EQ(tiling.DragEdge(tiling.currentEdge.get(), In(48), c.toY / 96.0), c.moved);
        EXPECT_EQ(Boxes(tiling), c.tiles);
        // An accepted drag of an inner line makes both axes custom, although only a row line
        // moved. A refused one leaves both even.
        const std::int32_t type = c.moved ? TILE_LAYOUT_CUSTOM : TILE_LAYOUT_EVEN;
        EXPECT_EQ(tiling.columnType, type);
        EXPECT_EQ(tiling.rowType, type);
    }
    CQZ_MivoTilingData tiling;
    EXPECT_FALSE(tiling.DragEdge(nullptr, 0, 0));
}

TEST(TilingEdges, SegmentGrowsToACommonStretch) {
    // Upper row split at 96, lower row at 64 and 128: the segment under the
    // left upper tile needs both lower tiles that reach past it.
    CQZ_MivoTilingData tiling;
    for (Box b : {Box{0, 0, 96, 96}, Box{96, 0, 192, 96}, Box{0, 96, 64, 192},
                  Box{64, 96, 128, 192}, Box{128, 96, 192, 192}})
        tiling.tiles.push_back(tiling.MakeTile(b.l, b.t, b.r, b.b));
    tiling.columnType = tiling.rowType = TILE_LAYOUT_CUSTOM;
    // The stretch starts as 0 to 96 under the left upper tile. The lower tile 64 to 128 reaches
    // past 96, which brings in the upper tile 96 to 192, and that brings in the lower tile 128 to
    // 192. Both sides end together at 192, so all five tiles belong to the edge.
    auto edge = tiling.HitTestTileEdge(In(30), In(96), TILE_EDGE_HORIZONTAL_SEGMENT);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->kind, TILE_EDGE_HORIZONTAL_SEGMENT);
    EXPECT_EQ(edge->aboveTiles.size(), 2u);  // both upper tiles to reach 192
    EXPECT_EQ(edge->belowTiles.size(), 3u);
    // The whole-line preference with an uneven line finds the straight run.
    edge = tiling.HitTestTileEdge(In(30), In(96), TILE_EDGE_HORIZONTAL_LINE);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->kind, TILE_EDGE_HORIZONTAL_LINE);
}

TEST(TilingEdges, DraggingABorderOfAGeneratedGridReplacesIt) {
    CQZ_MivoTilingData tiling;
    Grid(tiling, {0, 0, 192, 192}, 2, 2);
    auto edge = tiling.HitTestTileEdge(In(192), In(48), TILE_EDGE_VERTICAL_LINE);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->kind, TILE_EDGE_VERTICAL_LINE);
    // Nothing lies beyond the outer border, so one side of the edge has no tiles.
    EXPECT_TRUE(edge->rightTiles.empty());
    // In a generated grid the border resizes the whole rectangle, which is then divided again: 240
    // / 2 gives columns of 120, and the inner line moves from 96 to 120 too.
    ASSERT_TRUE(tiling.DragEdge(edge.get(), In(240), In(48)));
    EXPECT_EQ(Boxes(tiling),
              (std::vector<Box>{
                  {0, 0, 120, 96}, {120, 0, 240, 96}, {0, 96, 120, 192}, {120, 96, 240, 192}}));
    // The layout remains even here, unlike after dragging an inner line.
    EXPECT_EQ(tiling.columnType, TILE_LAYOUT_EVEN);

    // A custom tiling moves only the border's tiles, and not past them.
    tiling.columnType = tiling.rowType = TILE_LAYOUT_CUSTOM;
    edge = tiling.HitTestTileEdge(In(240), In(48), TILE_EDGE_VERTICAL_LINE);
    ASSERT_NE(edge, nullptr);
    // The right column starts at 120, so a border at 100 would turn its tiles inside out. The
    // refusal leaves the edge usable, and the next call drags the same one to 200.
    EXPECT_FALSE(tiling.DragEdge(edge.get(), In(100), In(48)));
    EXPECT_TRUE(tiling.DragEdge(edge.get(), In(200), In(48)));
    // In row-major order, indexes 1 and 3 are the right column.
    EXPECT_EQ(tiling.tiles[1]->right, 200);
    EXPECT_EQ(tiling.tiles[3]->right, 200);
}

TEST(TilingEdit, SplitsReplaceTilesInPlace) {
    CQZ_MivoTilingData tiling;
    tiling.ResetToRect({0, 0, 192, 192});
    // No tile lies under x = 300, so there is nothing to split.
    EXPECT_FALSE(tiling.SplitTileHorizontal(In(300), In(50)));
    ASSERT_TRUE(tiling.SplitTileHorizontal(In(10), In(50)));
    EXPECT_EQ(tiling.rowType, TILE_LAYOUT_CUSTOM);
    // Each tile crossed by x = 100 is cut, and its right half goes directly after its left half.
    // That keeps the list in row-major order.
    ASSERT_TRUE(tiling.SplitAllVertical(In(100)));
    EXPECT_EQ(Boxes(tiling),
              (std::vector<Box>{
                  {0, 0, 100, 50}, {100, 0, 192, 50}, {0, 50, 100, 192}, {100, 50, 192, 192}}));
    // The point lies in the fourth tile, 100 to 192 across. Its halves are 100 to 150, which stays
    // at index 3, and 150 to 192 after it.
    ASSERT_TRUE(tiling.SplitTileVertical(In(150), In(100)));
    EXPECT_EQ(tiling.tiles.size(), 5u);
    EXPECT_EQ(tiling.tiles[3]->right, 150);
    EXPECT_FALSE(tiling.SplitAllHorizontal(In(500)));
}

TEST(TilingEdit, MergeTakesTheFirstFullyCoveredSide) {
    // The merged number is an index into the tiles. In the 2 x 2 row the left neighbour would fit
    // as well, but the one below is taken. The joined box stands at that neighbour's place, last
    // in the list, and the merged tile's own place is gone.
    const struct {
        const char* name;
        std::vector<Box> tiles;
        int merged;
        bool ok;
        std::vector<Box> after;
    } cases[] = {
        {"row of two: into the left tile",
         {{0, 0, 96, 96}, {96, 0, 192, 96}},
         1,
         true,
         {{0, 0, 192, 96}}},
        {"2 x 2: the tile below comes first",
         {{0, 0, 96, 96}, {96, 0, 192, 96}, {0, 96, 96, 192}, {96, 96, 192, 192}},
         1,
         true,
         {{0, 0, 96, 96}, {0, 96, 96, 192}, {96, 0, 192, 192}}},
        // A pinwheel: every neighbour of the middle tile reaches past it.
        {"no side covered exactly",
         {{0, 0, 128, 64},
          {128, 0, 192, 128},
          {64, 128, 192, 192},
          {0, 64, 64, 192},
          {64, 64, 128, 128}},
         4,
         false,
         {{0, 0, 128, 64},
          {128, 0, 192, 128},
          {64, 128, 192, 192},
          {0, 64, 64, 192},
          {64, 64, 128, 128}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoTilingData tiling;
        for (const Box& b : c.tiles) tiling.tiles.push_back(tiling.MakeTile(b.l, b.t, b.r, b.b));
        // A successful merge leaves one tile fewer, so the pointer passed in is not used again
        // afterwards.
        EXPECT_EQ(tiling.MergeTile(tiling.tiles[static_cast<std::size_t>(c.merged)].get()), c.ok);
        EXPECT_EQ(Boxes(tiling), c.after);
        // Compares two truths: the layout turns custom exactly when the merge succeeds.
        EXPECT_EQ(tiling.columnType == TILE_LAYOUT_CUSTOM, c.ok);
    }
}

TEST(TilingEdit, MoveTileReordersTheCuttingOrder) {
    // The target is a gap counted before the tile is taken out. Moving 0 to 3 puts it in front of
    // tile 3, giving 1, 2, 0, 3, and moving it to 4 puts it at the end. From must therefore be
    // below 4, while to may equal 4. A move onto itself succeeds and changes nothing.
    const struct {
        int from, to;
        bool ok;
        std::vector<int> order;  // the left of each tile
    } cases[] = {
        {0, 3, true, {1, 2, 0, 3}}, {0, 4, true, {1, 2, 3, 0}},  {3, 0, true, {3, 0, 1, 2}},
        {2, 2, true, {0, 1, 2, 3}}, {4, 0, false, {0, 1, 2, 3}}, {0, 5, false, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        CQZ_MivoTilingData tiling;
        // Tile i starts at x = i, so its left side names it after the move.
        for (int i = 0; i < 4; ++i) tiling.tiles.push_back(tiling.MakeTile(i, 0, i + 1, 1));
        EXPECT_EQ(tiling.MoveTile(c.from, c.to), c.ok);
        std::vector<int> order;
        for (const auto& t : tiling.tiles) order.push_back(t->left);
        EXPECT_EQ(order, c.order);
    }
}

TEST(TilingEdit, AssignCopiesSettingsAndTilesAsActive) {
    CQZ_MivoTilingData source;
    Grid(source, {0, 0, 100, 100}, 2, 1);
    // Switched off in the source so that the copy shows whether the flag is carried over; it is
    // expected to be on again.
    source.tiles[0]->active = false;
    source.columnOverlap = 0.25;
    source.columnOverlapOn = true;
    CQZ_MivoTilingData copy;
    copy.Assign(source);
    EXPECT_EQ(Boxes(copy), Boxes(source));
    EXPECT_TRUE(copy.tiles[0]->active);
    // The copied tiles must point back to their new tiling, not to the source.
    EXPECT_EQ(copy.tiles[0]->owner, &copy);
    EXPECT_EQ(copy.columnCount, 2);
    const TILING_OVERLAP_VIEW overlap = copy.GetOverlapView();
    // The column overlap is what the view reports as horizontal.
    EXPECT_DOUBLE_EQ(overlap.horizontal, 0.25);
    EXPECT_TRUE(overlap.horizontalOn);
    EXPECT_EQ(copy.GetTilesBounds().right, 100);
}

TEST(TilingBuild, PageGetsItsTilingDataOnFirstUse) {
    DesignPage design(1, 1, 5, 3);
    EXPECT_EQ(GetPageTilingData(nullptr), nullptr);
    CQZ_MivoTilingData* tiling = GetPageTilingData(design.page);
    ASSERT_NE(tiling, nullptr);
    EXPECT_EQ(design.page->tilingData.get(), tiling);
    // A second call returns the same object, so settings made through the first pointer are still
    // there.
    EXPECT_EQ(GetPageTilingData(design.page), tiling);
    ASSERT_TRUE(tiling->BuildTiles(design.page));
    // The previews read the tiles through the page's record.
    const std::vector<TILING_TILE_VIEW> views = design.page->tilingData->GetTileViews();
    ASSERT_EQ(views.size(), 1u);
    // Five inches are 480 units, plus the 9 that tiles reach past the design.
    EXPECT_EQ(views[0].rect.right, 489);
    EXPECT_TRUE(views[0].enabled);
}
