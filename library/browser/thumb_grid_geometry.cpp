/*
 * Turns a zoom and a client size into a grid of whole columns and rows, then maps client points
 * back to entry indexes. The hit test divides by the pitch, which the first function keeps at 1 or
 * more.
 */
#include "library/browser/thumb_grid_geometry.h"

#include <algorithm>

THUMB_GRID_GEOMETRY ComputeThumbGridGeometry(double zoom, int clientWidth, int clientHeight) {
    THUMB_GRID_GEOMETRY g;
    g.pitch = zoom * 100.0;
    if (g.pitch < 1.0) g.pitch = 1.0;
    g.columns = static_cast<int>(clientWidth / g.pitch);
    // Zoom 1 in a 450 x 300 client gives 4 columns and int(399 / 100 + 1.5) = 5 rows.
    g.visibleRows = static_cast<int>((clientHeight + g.pitch - 1.0) / g.pitch + 1.5);
    g.gridWidth = static_cast<int>(g.columns * g.pitch);
    g.gridHeight = static_cast<int>(g.visibleRows * g.pitch);
    return g;
}

THUMB_HIT HitTestThumbGrid(const THUMB_GRID_GEOMETRY& g, int x, int y, int scroll,
                           std::uint32_t flags) {
    THUMB_HIT hit;
    const int s = std::max(scroll, 0);
    if ((flags & (THUMB_HIT_NO_MARGIN | THUMB_HIT_CLAMP)) != 0) {
        // std::clamp needs a low bound no higher than the high one, so a tiny grid uses 6 for
        // both.
        x = std::clamp(x, 6, std::max(6, g.gridWidth - 6));
        y = std::clamp(y, 6, std::max(6, g.gridHeight - 6));
    }
    if (g.columns < 1) return hit;  // narrower than one cell: nothing to hit
    const double p = g.pitch;
    const int col = static_cast<int>(x / p);
    const int row = static_cast<int>((y + s) / p);
    if (x < 4 || y < 4 || x > g.gridWidth || col >= g.columns) return hit;
    const double cellLeft = col * p, cellTop = row * p;
    hit.left = static_cast<int>(cellLeft);
    hit.top = static_cast<int>(cellTop - s + 2);
    hit.right = static_cast<int>(cellLeft + p);
    hit.bottom = static_cast<int>(cellTop - s + 2 + p);
    // The rectangle is already set, so a point in the margin returns index -1 with its cell's
    // bounds.
    if ((flags & THUMB_HIT_NO_MARGIN) == 0 &&
        (x < cellLeft + 4 || x > cellLeft + p - 4 || y + s < cellTop + 4 ||
         y + s > cellTop + p - 4))
        return hit;
    // With pitch 100, 4 columns and scroll 250, point (150, 30) is column 1, row 2: index 9.
    hit.index = col + g.columns * row;
    hit.cellX = static_cast<int>(cellLeft);
    hit.cellY = static_cast<int>(cellTop);
    return hit;
}
