#pragma once
// OUTLINE_EXTENT: the box of a closed polyline's points, which settles many
// containment tests without a single point test. A horizontal line crosses a
// closed outline an even number of times, so a point left of every crossing
// (or right of all of them) is outside by the even-odd rule, as is a point
// above or below every edge: a polyline with a point beyond the box, by more
// than the rounding of a crossing, is not inside.
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"

class OUTLINE_EXTENT {
public:
    void Measure(const std::vector<POINT_2D>& polyline);
    // False when some point of the other polyline surely lies outside this
    // outline by the even-odd rule; true when every one may lie inside, or
    // when either box cannot tell (no points, or a coordinate that is not a
    // finite number of sensible size).
    bool MayHoldAll(const OUTLINE_EXTENT& points) const;

private:
    BOX_2D box{};
    bool usable = false;
};
