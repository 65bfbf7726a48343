/*
 * Integer arithmetic that links a palette's entry indexes to square cells on screen.
 */
#include "ui/color/palette_grid_layout.h"

int PaletteGridColumns(int width) {
    return width > 0 ? width / kPaletteCellSize : 0;
}

int PaletteGridRows(int entries, int columns) {
    if (columns <= 0 || entries <= 0) return 0;
    // Rounds up, so a partly filled last row counts: 25 entries in 10 columns need 3.
    return (entries + columns - 1) / columns;
}

int PaletteGridHitTest(int x, int y, int scrollRow, int columns) {
    if (columns <= 0 || x < 0 || y < 0) return -1;
    const int column = x / kPaletteCellSize;
    if (column >= columns) return -1;
    // With 10 columns and scroll row 2, point (50, 30) is column 2 of row 3, entry 32.
    return (y / kPaletteCellSize + scrollRow) * columns + column;
}
