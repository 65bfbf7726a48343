#pragma once
// ENCLOSURE_BOUNDS: what a path's nodes settle about the polyline its
// containment tests flatten it to (BEZIER_PATH::FlattenForHitTests), read
// from the nodes without flattening. That polyline is the first anchor, then
// samples of the curves and the segments' ends, each point kept only away
// from the last one kept: every point lies in the box of the nodes walked
// (a sample of a cubic lies in the box of its control points), and some
// point lies within the merge distance of each segment's end.
//
// By the even-odd rule a point above or below every edge of a closed
// polyline is outside it, and so is one left or right of every crossing,
// since a horizontal line crosses it an even number of times. So a path
// whose polyline reaches beyond another's cover cannot lie inside it, and
// the pair is settled without flattening either.
#include "geometry/math/box_2d.h"

class BEZIER_PATH;

struct ENCLOSURE_BOUNDS {
    // Holds every point of the polyline, widened by far more than a sample
    // or a point test's crossing can be off by rounding.
    BOX_2D cover{};
    // Some point of the polyline lies on or beyond each of its sides.
    BOX_2D reach{};
    // False when the nodes settle nothing: no anchor, or a coordinate that
    // is not a finite number of sensible size.
    bool usable = false;
};

ENCLOSURE_BOUNDS MeasureEnclosureBounds(const BEZIER_PATH& path);

// False only when some point of the inner path's polyline surely lies
// outside the outer path's polyline by the even-odd rule; true when either
// cannot tell.
bool MayEncloseByBounds(const ENCLOSURE_BOUNDS& outer, const ENCLOSURE_BOUNDS& inner);
