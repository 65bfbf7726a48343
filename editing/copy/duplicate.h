#pragma once
// Many copies of a set of objects at once: in a grid of rows and columns, or
// in sets turned one step further each about a common centre. The copies are
// handed back to the caller, who owns them.
#include <cstdint>
#include <vector>

#include "geometry/math/box_2d.h"

class CQZ_MivoObject;

// The grid of the Duplicate dialog; spacings in inches.
struct DUPLICATE_SETTINGS {
    std::int32_t rows = 1;
    std::int32_t columns = 1;
    double horizontalSpacing = 0.2;
    double verticalSpacing = 0.2;
    bool group = false;
};

// Anchors of the rotation centre on the extent.
enum DUPLICATE_ANCHOR : std::int32_t {
    DUPLICATE_ANCHOR_START = 0,  // left or top edge
    DUPLICATE_ANCHOR_MIDDLE = 1,
    DUPLICATE_ANCHOR_END = 2,  // right or bottom edge
};

// The turns of the Rotated Duplicate dialog; angle in degrees, offsets in
// inches.
struct ROTATED_DUPLICATE_SETTINGS {
    std::int32_t count = 1;
    double angle = 10.0;
    // 0: the step is a full turn divided by the count; 1: the angle.
    std::int32_t customAngle = 0;
    // 0: clockwise (the step is negated); 1: counter-clockwise.
    std::int32_t direction = 0;
    std::int32_t horizontalAnchor = DUPLICATE_ANCHOR_MIDDLE;
    std::int32_t verticalAnchor = DUPLICATE_ANCHOR_MIDDLE;
    double offsetX = 0.0;
    double offsetY = 0.0;
    bool group = false;
};

// Left and top the least positions, right and bottom the greatest position
// plus size (x0, y0, x1, y1; inches). False for an empty list.
bool ComputeObjectsExtent(const std::vector<CQZ_MivoObject*>& objects, BOX_2D& extent);

// Appends copies of the objects laid out in the grid (the first cell on the
// sources), each named with " <dup>", or one group "<duplicate>" holding
// them. False, with nothing made, for an empty list.
bool DuplicateObjects(const std::vector<CQZ_MivoObject*>& objects,
                      std::vector<CQZ_MivoObject*>& results, const DUPLICATE_SETTINGS& settings);

// As DuplicateObjects for count sets of copies, each set turned one step
// further than the last about the centre (the first set on the sources).
bool DuplicateObjectsRotated(const std::vector<CQZ_MivoObject*>& objects,
                             std::vector<CQZ_MivoObject*>& results,
                             const ROTATED_DUPLICATE_SETTINGS& settings);
