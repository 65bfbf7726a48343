#pragma once
// The swatch grid of the trace palette: 32-pixel squares in as many columns
// as fit (at least one, so a narrow control still shows a column), rows of
// that many entries and a last, partial row.

inline constexpr int kTraceSwatchSize = 32;

// Whole swatches across a control of this width; never below 1.
int TracePaletteColumns(int width);
// Rows needed for the entries, the partial row included.
int TracePaletteRows(int entries, int columns);
// The entry under a click at (x, y) with the first visible row scrolled to
// the top, or -1 when the point is left of or above the grid or right of
// the last column.
int TracePaletteEntryAt(int x, int y, int firstRow, int columns);
