#pragma once
// The cells of the palette grid: 24-pixel squares, as many columns as fit
// the width. A grid narrower than one cell has no columns: no rows, no cell
// under any point, nothing drawn. A point right of the last column is in no
// cell either (it would otherwise pick the first cell of the next row).
inline constexpr int kPaletteCellSize = 24;

int PaletteGridColumns(int width);
int PaletteGridRows(int entries, int columns);
// Entry index under the point, counting the rows scrolled off the top; -1
// outside the columns (the caller checks it against the entry count).
int PaletteGridHitTest(int x, int y, int scrollRow, int columns);
