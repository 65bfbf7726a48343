#include "cutter/sort/outline_extent.h"

#include <algorithm>
#include <cmath>

namespace {

// Inside these sizes a crossing's product of differences can neither
// overflow nor lose its precision to underflow.
constexpr double kLargestCoordinate = 1e150;
constexpr double kSmallestCoordinate = 1e-100;
// More than a crossing's x can be off from the edge's span by rounding,
// relative to the outline's largest coordinate.
constexpr double kCrossingSlack = 1e-9;

bool IsSensible(double c) {
    const double size = std::fabs(c);
    return c == 0.0 || (size >= kSmallestCoordinate && size < kLargestCoordinate);
}

}  // namespace

void OUTLINE_EXTENT::Measure(const std::vector<POINT_2D>& polyline) {
    usable = false;
    if (polyline.empty()) return;
    box = BOX_2D{polyline[0].x, polyline[0].y, polyline[0].x, polyline[0].y};
    for (const POINT_2D& p : polyline) {
        if (!IsSensible(p.x) || !IsSensible(p.y)) return;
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
