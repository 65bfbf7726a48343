#pragma once
// SNAP_LINE: one line that a dragged rectangle's edges may snap to. The
// snapping of the editing code builds them from the objects' edges and
// centres, and writes grid and guideline hits into two lines of its own.
#include <cstdint>

class CQZ_MivoObject;

struct SNAP_LINE {
    int32_t position = 0;  // internal units: x of a vertical line, y of a horizontal one
    int32_t from = 0;      // the line's extent along the other axis
    int32_t to = 0;
    CQZ_MivoObject* object = nullptr;  // where the line was taken from; not owned
    bool gridOrGuide = false;          // set on the grid and guideline hit lines
};
