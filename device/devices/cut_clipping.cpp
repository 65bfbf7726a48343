/*
 * Turns one path segment into the pen moves for its part between the window's x edges. The case is
 * chosen from where q lay, as told by the outside flag, and where p lies, as tested here. The flag
 * carries over from segment to segment, so a caller must pass the segments of a path in order with
 * the same variable.
 */
#include "device/devices/cut_clipping.h"

#include <cmath>
#include <optional>

#include "device/devices/device_origin.h"
#include "geometry/math/line_measures.h"

namespace {

// Gives the rounded point where the segment meets one x edge, taken only between the window's two
// y values. Anything but a single reported intersection counts as no crossing.
std::optional<DEVICE_POINT> CrossEdge(DEVICE_POINT q, DEVICE_POINT p, std::int32_t edgeX,
                                      const CUT_WINDOW& window) {
    POINT_2D crossing{};
    if (IntersectLineSegments(POINT_2D{double(q.x), double(q.y)},
                              POINT_2D{double(p.x), double(p.y)},
                              POINT_2D{double(edgeX), double(window.y1)},
                              POINT_2D{double(edgeX), double(window.y2)}, crossing) != 1)
        return std::nullopt;
    return DEVICE_POINT{RoundDeviceUnit(crossing.x), RoundDeviceUnit(crossing.y)};
}

// Brings the pen to the point raised; in pierce mode a line to the same point then lowers it
// there.
void Travel(DEVICE_POINT point, bool pierce, CQZ_HpglPenMoves& moves) {
    moves.MoveTo(point.x, point.y);
    if (pierce) moves.LineTo(point.x, point.y);
}

void Cut(DEVICE_POINT point, bool pierce, CQZ_HpglPenMoves& moves) {
    // The raised move comes first in pierce mode, so that the pen goes down at the point itself
    // and no line is cut on the way to it.
    if (pierce) moves.MoveTo(point.x, point.y);
    moves.LineTo(point.x, point.y);
}

double Distance(DEVICE_POINT a, DEVICE_POINT b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

}  // namespace

void ClipCutSegment(DEVICE_POINT q, DEVICE_POINT p, const CUT_WINDOW& window, std::int32_t axisMode,
                    bool pierce, bool& outside, CQZ_HpglPenMoves& moves) {
    const bool pInside = IsPointInArea(p.x, p.y, window, axisMode);
    const std::optional<DEVICE_POINT> far = CrossEdge(q, p, window.farX, window);
    const std::optional<DEVICE_POINT> near = CrossEdge(q, p, window.nearX, window);
    if (!outside && pInside) {
        Cut(p, pierce, moves);
        return;
    }
    if (outside && pInside) {
        // Crossing neither x edge, the way in is unknown: go to p with the
        // pen up rather than cut from a guessed point.
        if (far || near) {
            Travel(far ? *far : *near, pierce, moves);
            Cut(p, pierce, moves);
        } else {
            moves.MoveTo(p.x, p.y);
        }
        outside = false;
        return;
    }
    // The path leaves the window: the cut stops at the edge crossed, or runs to p when no x edge
    // was crossed.
    if (!outside) {
        Cut(far ? *far : near ? *near : p, pierce, moves);
        outside = true;
        return;
    }
    // Both ends lie outside but the segment spans the window. The crossing closer to q comes
    // first, which keeps the direction of the path: with edges at x 0 and 100, a level segment
    // from -20 to 150 travels to 0 and cuts to 100. The pen ends outside again, so the flag stays
    // set.
    if (far && near) {
        const bool farFirst = Distance(q, *far) <= Distance(q, *near);
        Travel(farFirst ? *far : *near, pierce, moves);
        Cut(farFirst ? *near : *far, pierce, moves);
        return;
    }
    if (far || near) {
        Travel(far ? *far : *near, pierce, moves);
        outside = false;
    }
}
