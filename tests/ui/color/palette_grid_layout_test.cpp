// Cells of the palette grid, including grids narrower than one cell.
#include "ui/color/palette_grid_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PaletteGridLayout, ColumnsRowsAndCells) {
    EXPECT_EQ(PaletteGridColumns(120), 5);
    EXPECT_EQ(PaletteGridRows(30, 5), 6);
    EXPECT_EQ(PaletteGridRows(31, 5), 7);
    struct Case {
        int x, y, scrollRow, columns, index;
    };
    const Case cases[] = {
        {30, 30, 0, 5, 6},   // the second cell of the second row
        {0, 0, 2, 5, 10},    // scrolled by two rows
        {119, 23, 0, 5, 4},  // the last pixel of the first row
        {121, 0, 0, 5, -1},  // right of the last column
        {-1, 0, 0, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(PaletteGridHitTest(c.x, c.y, c.scrollRow, c.columns), c.index);
    }
}

TEST(PaletteGridLayout, NarrowerThanOneCellHasNothing) {
    for (const int width : {0, 1, 23, -5}) {
        SCOPED_TRACE(width);
        const int columns = PaletteGridColumns(width);
        EXPECT_EQ(columns, 0);
        EXPECT_EQ(PaletteGridRows(30, columns), 0);
        EXPECT_EQ(PaletteGridHitTest(10, 10, 0, columns), -1);
    }
}

}  // namespace
