#pragma once
// The cell geometry of a thumbnail grid: cells of zoom x 100 pixels laid out
// in whole columns over the client width, with enough rows for the client
// height plus the scroll remainder.
#include <cstdint>

struct THUMB_GRID_GEOMETRY {
    double pitch = 100.0;  // cell size in pixels
    int columns = 0;
    int visibleRows = 0;
    int gridWidth = 0;
    int gridHeight = 0;
};

THUMB_GRID_GEOMETRY ComputeThumbGridGeometry(double zoom, int clientWidth, int clientHeight);

// Hit-test flags: bit 0 clamps the point 6 pixels inside the grid and drops
// the 4-pixel border margin; bit 1 only clamps.
enum : std::uint32_t { THUMB_HIT_NO_MARGIN = 1, THUMB_HIT_CLAMP = 2 };

struct THUMB_HIT {
    int index = -1;
    bool partHit = false;              // the index is a part of the open design
    int cellX = 0, cellY = 0;          // the cell origin in content coordinates
    int left = 0, top = 0, right = 0, bottom = 0;  // the cell in client coordinates
};

// The entry index under a client point at the scroll position (negative
// positions count as 0); -1 outside the grid, left of or above x, y = 4,
// and within 4 pixels of a cell's edge unless THUMB_HIT_NO_MARGIN.
THUMB_HIT HitTestThumbGrid(const THUMB_GRID_GEOMETRY& geometry, int x, int y, int scroll,
                           std::uint32_t flags);
