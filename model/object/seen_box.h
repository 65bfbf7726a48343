#pragma once
// What a parent saw of a child's box when it last measured it, kept as floats
// rounded outwards. The box only answers whether it lay strictly inside the
// parent's boxes; a box a little larger than the exact one can only answer no
// where the exact one says yes, which costs a re-measure and never a wrong
// union.
#include "geometry/math/box_2d.h"
#include "geometry/math/float_box.h"

using SEEN_BOX = FLOAT_BOX;

// Strictly inside: no edge of the box reaches an edge of the container's (a
// side that is not a number is inside nothing).
inline bool SeenBoxInsideOffEdges(const SEEN_BOX& box, const BOX_2D& container) {
    return box.x0 > container.x0 && box.y0 > container.y0 && box.x1 < container.x1 &&
           box.y1 < container.y1;
}
