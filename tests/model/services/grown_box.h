#pragma once
// A box grown (or, by a negative amount, shrunk) on every side, as the
// outline and attachment fakes make their rectangles.
#include "geometry/math/box_2d.h"

namespace service_fakes {

inline BOX_2D Grown(const BOX_2D& box, double by) {
    return BOX_2D{box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
}

}  // namespace service_fakes
