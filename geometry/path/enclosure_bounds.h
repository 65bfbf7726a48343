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
#include <utility>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"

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

// ENCLOSURE_MEMO: while one is open on a thread, hole classification leaves
// in it what it made of each path (the bounds above, the test polyline), so
// that a caller about to test the same paths again takes it up instead of
// reading their nodes once more. Open one only for a span in which the paths
// stay as they are; closing it lets go of whatever was not taken.
class ENCLOSURE_MEMO {
public:
    struct KEPT {
        bool measured = false;
        ENCLOSURE_BOUNDS bounds;
        bool flattened = false;
        std::vector<POINT_2D> polyline;
    };

    // The memo open before this one is current again when this one closes.
    ENCLOSURE_MEMO();
    ~ENCLOSURE_MEMO();
    ENCLOSURE_MEMO(const ENCLOSURE_MEMO&) = delete;
    ENCLOSURE_MEMO& operator=(const ENCLOSURE_MEMO&) = delete;

    // The innermost memo open on this thread; null when none is.
    static ENCLOSURE_MEMO* Current();
    void Keep(const BEZIER_PATH* path, KEPT kept);
    // What was kept of the path, taken out; false when nothing was.
    bool Take(const BEZIER_PATH* path, KEPT& out);

private:
    std::vector<std::pair<const BEZIER_PATH*, KEPT>> kept;
    bool ordered = true;
    ENCLOSURE_MEMO* previous;
};
