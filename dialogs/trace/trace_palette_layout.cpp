/*
 * Integer arithmetic that maps between pixels and palette entries, numbered row by row.
 */
#include "dialogs/trace/trace_palette_layout.h"

#include <algorithm>

int TracePaletteColumns(int width) {
    return std::max(width / kTraceSwatchSize, 1);
}

int TracePaletteRows(int entries, int columns) {
    if (entries <= 0) return 0;
    columns = std::max(columns, 1);
    return entries / columns + (entries % columns != 0 ? 1 : 0);
}

int TracePaletteEntryAt(int x, int y, int firstRow, int columns) {
    if (x < 0 || y < 0 || columns < 1) return -1;
    const int column = x / kTraceSwatchSize;
    if (column >= columns) return -1;
    // With 12 columns and first row 1, point (70, 40) gives 12 * (1 + 1) + 2 = 26. The index can
    // exceed the last entry; callers must check.
    return columns * (firstRow + y / kTraceSwatchSize) + column;
}
