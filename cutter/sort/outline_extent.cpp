#include "cutter/sort/outline_extent.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/crossing_range.h"

namespace {

// More than a crossing's x can be off from the edge's span by rounding,
// relative to the outline's largest coordinate.
constexpr double kCrossingSlack = 1e-9;

}  // namespace

void OUTLINE_EXTENT::Measure(const std::vector<POINT_2D>& polyline) {
    usable = false;
    if (polyline.empty()) return;
    box = BOX_2D{polyline[0].x, polyline[0].y, polyline[0].x, polyline[0].y};
    for (const POINT_2D& p : polyline) {
        if (!IsCrossingSafe(p)) return;
        GrowBox(box, p.x, p.y);
    }
    usable = true;
}

bool OUTLINE_EXTENT::MayHoldAll(const OUTLINE_EXTENT& points) const {
    if (!usable || !points.usable) return true;
    const BOX_2D& other = points.box;
    // No edge spans a y beyond the outline's.
    if (other.y0 < box.y0 || other.y1 > box.y1) return false;
    const double slack = kCrossingSlack * std::max(std::fabs(box.x0), std::fabs(box.x1));
    return !(other.x0 < box.x0 - slack || other.x1 > box.x1 + slack);
}
