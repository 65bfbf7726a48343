/*
 * Answers whether paths cross or enclose each other, and which segment lies nearest to a point.
 * Crossing and enclosure first compare the curve boxes, then work on polylines made by
 * FlattenForHitTests, so their answers are as fine as that step. The nearest-segment searches
 * measure the real lines and cubics instead. An enclosure test that succeeds also marks the inner
 * path as a hole.
 */
#include <algorithm>
#include <cmath>

#include "geometry/math/line_measures.h"
#include "geometry/math/nearest_point.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/segment_walk.h"

namespace {

// Step of the polylines the crossing and enclosure tests compare.
constexpr double kTestStep = 5.0;

// Distance from (x, y) to a segment and the segment's nearest point.
double DistanceToSegment(const PATH_SEGMENT& s, const POINT_2D& p, POINT_2D& nearest) {
    if (s.cubic) {
        NearestPointOnCubic(CubicOf(s), p, nearest, nullptr);
        return Distance(p, nearest);
    }
    return DistancePointToSegment(p, s.start->Position(), s.end->Position(), &nearest);
}

// For two segments reported as lying on one line: whether they really share
// a point. The line test alone also answers "on one line" for collinear
// segments far apart, and for any zero-length segment.
bool CollinearSegmentsTouch(const POINT_2D& a1, const POINT_2D& a2, const POINT_2D& b1,
                            const POINT_2D& b2) {
    // Compared exactly: a segment counts as a point only when its two ends are identical.
    const bool aPoint = a1.x == a2.x && a1.y == a2.y;
    const bool bPoint = b1.x == b2.x && b1.y == b2.y;
    if (aPoint && bPoint) {
        return a1.x == b1.x && a1.y == b1.y;
    }
    // The point of a degenerate segment must lie on the other's line.
    auto onLine = [](const POINT_2D& p, const POINT_2D& l1, const POINT_2D& l2) {
        return (l2.x - l1.x) * (p.y - l1.y) - (l2.y - l1.y) * (p.x - l1.x) == 0.0;
    };
    if (aPoint && !onLine(a1, b1, b2)) {
        return false;
    }
    if (bPoint && !onLine(b1, a1, a2)) {
        return false;
    }
    // On one line: compare the extents along the line's longer axis.
    const POINT_2D& l1 = aPoint ? b1 : a1;
    // The line's direction comes from a segment that has one, which is b when a is a point.
    const POINT_2D& l2 = aPoint ? b2 : a2;
    // On a vertical line all x are equal and would always seem to overlap, so the longer axis
    // decides. Extents 0 to 4 and 5 to 9 do not touch, as 5 <= 4 fails; 0 to 4 and 4 to 9 do.
    const bool alongX = std::fabs(l2.x - l1.x) >= std::fabs(l2.y - l1.y);
    auto coord = [alongX](const POINT_2D& p) { return alongX ? p.x : p.y; };
    const double aMin = std::min(coord(a1), coord(a2));
    const double aMax = std::max(coord(a1), coord(a2));
    const double bMin = std::min(coord(b1), coord(b2));
    const double bMax = std::max(coord(b1), coord(b2));
    return aMin <= bMax && bMin <= aMax;
}

// Compares each segment of one with each of the other and stops at the first contact. A polyline
// lying wholly inside the other does not cross it, and one with fewer than two points crosses
// nothing.
bool PolylinesCross(const std::vector<POINT_2D>& a, const std::vector<POINT_2D>& b) {
    for (size_t i = 1; i < a.size(); ++i) {
        const POINT_2D& a1 = a[i - 1];
        const POINT_2D& a2 = a[i];
        for (size_t j = 1; j < b.size(); ++j) {
            const POINT_2D& b1 = b[j - 1];
            const POINT_2D& b2 = b[j];
            POINT_2D crossing;
            const int result = IntersectLineSegments(a1, a2, b1, b2, crossing);
            if (result == 1 || (result == 2 && CollinearSegmentsTouch(a1, a2, b1, b2))) {
                return true;
            }
        }
    }
    return false;
}

// These two overloads let InsideEvenOdd read node pointers and plain points alike.
POINT_2D PositionOf(const PATH_NODE* node) {
    return node->Position();
}

POINT_2D PositionOf(const POINT_2D& point) {
    return point;
}

template <typename Vertex>
bool InsideEvenOdd(const std::vector<Vertex>& polygon, double x, double y) {
    const size_t n = polygon.size();
    bool inside = false;
    for (size_t k = 0; k < n; ++k) {
        // The edge from the last vertex back to the first is included, so the polygon need not
        // repeat its first point.
        const POINT_2D from = PositionOf(polygon[k == 0 ? n - 1 : k - 1]);
        const POINT_2D to = PositionOf(polygon[k]);
        const double xi = from.x, yi = from.y;
        const double xj = to.x, yj = to.y;
        // Counts the edges to the right of the point. Each edge includes its lower end and leaves
        // out its upper one, so a vertex level with the point is not counted twice, and a
        // horizontal edge never gets as far as the division. In a square from 0 to 10, the point
        // (5, 5) has only the right edge beyond it: one flip, inside.
        if (((yi <= y && y < yj) || (yj <= y && y < yi)) &&
            x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool IsPointInsideEvenOdd(const std::vector<PATH_NODE*>& polygon, double x, double y) {
    return InsideEvenOdd(polygon, x, y);
}

bool IsPointInsideEvenOdd(const std::vector<POINT_2D>& polygon, double x, double y) {
    return InsideEvenOdd(polygon, x, y);
}

bool BEZIER_PATH::Crosses(const BEZIER_PATH& other) const {
    const BOX_2D& a = curveBounds;
    const BOX_2D& b = other.curveBounds;
    // Boxes that merely touch go on to the full test. The answer relies on both curve boxes being
    // up to date.
    if (b.x0 > a.x1 || a.x0 > b.x1 || b.y0 > a.y1 || a.y0 > b.y1) {
        return false;
    }
    std::vector<POINT_2D> mine;
    std::vector<POINT_2D> theirs;
    FlattenForHitTests(mine);
    other.FlattenForHitTests(theirs);
    return PolylinesCross(mine, theirs);
}

bool BEZIER_PATH::MayEnclosePath(const BEZIER_PATH& other) const {
    return closed && BoxMayEnclose(curveBounds, other.curveBounds, kEnclosureMargin);
}

// Lines stay whole here, since points along a straight edge would change neither test and only add
// work.
void BEZIER_PATH::FlattenForHitTests(std::vector<POINT_2D>& out) const {
    FlattenPointsInto(out, kTestStep, 1.0, false);
}

// `mine` and `theirs` must be the FlattenForHitTests polylines of this path and of `other`;
// passing them in lets a caller reuse them over many pairs.
bool BEZIER_PATH::EnclosesFlattenedPath(const std::vector<POINT_2D>& mine, BEZIER_PATH& other,
                                        const std::vector<POINT_2D>& theirs) const {
    if (!MayEnclosePath(other)) {
        return false;
    }
    const bool inside = std::all_of(theirs.begin(), theirs.end(), [&](const POINT_2D& point) {
        return IsPointInsideEvenOdd(mine, point.x, point.y);
    });
    if (inside) {
        // The role is only ever set here; a failed test leaves an earlier hole mark standing, so a
        // caller starting afresh resets the roles first.
        other.role = PATH_ROLE_HOLE;
    }
    return inside;
}

bool BEZIER_PATH::EnclosesPath(BEZIER_PATH& other) const {
    // Checked before flattening, so that most unrelated pairs cost no polylines.
    if (!MayEnclosePath(other)) {
        return false;
    }
    std::vector<POINT_2D> mine;
    std::vector<POINT_2D> theirs;
    FlattenForHitTests(mine);
    other.FlattenForHitTests(theirs);
    return EnclosesFlattenedPath(mine, other, theirs);
}

// Uses the nodes themselves as vertices, control nodes included, so a curved path is judged by its
// control polygon and not by its curve.
bool BEZIER_PATH::ContainsPointPolygon(double x, double y) const {
    return IsPointInsideEvenOdd(nodes, x, y);
}

// Returns true whenever the path has a segment, however far away it is; a caller that cares must
// look at the distance.
bool BEZIER_PATH::FindNearestSegment(double x, double y, SEGMENT_HIT* hit, double tolerance,
                                     double* distance) const {
    const POINT_2D p{x, y};
    double best = 999999999.0;
    bool any = false;
    bool withinTolerance = false;
    WalkSegments(nodes, [&](const PATH_SEGMENT& s) {
        any = true;
        POINT_2D nearest;
        const double d = DistanceToSegment(s, p, nearest);
        if (d < best) {
            if (hit != nullptr) {
                hit->kind = s.cubic ? 1 : 0;
                hit->start = s.start;
                hit->end = s.end;
                // The hit hands the path out for editing, as it does the nodes.
                hit->path = const_cast<BEZIER_PATH*>(this);
                // For a line the handles keep whatever the caller had in them, so `kind` has to be
                // read first.
                if (s.cubic) {
                    hit->handle1 = s.handle1;
                    hit->handle2 = s.handle2;
                }
                hit->x = nearest.x;
                hit->y = nearest.y;
            }
            if (distance != nullptr) {
                *distance = d;
            }
            // The first segment within tolerance ends the walk, even if a later one is nearer:
            // with tolerance 3 and distances 8, 2 and 1, the answer is the one at 2.
            if (d < tolerance) {
                withinTolerance = true;
                return false;
            }
            best = d;
        }
        return true;
    });
    if (!any) {
        return false;
    }
    // After an early stop `best` still holds the previous distance, so it must not overwrite the
    // one already stored.
    if (!withinTolerance && distance != nullptr) {
        *distance = best;
    }
    return true;
}

// Unlike FindNearestSegment, the result depends on the tolerance, and a hit receives just the
// start, end and path. It may be filled in even when the answer is false.
bool BEZIER_PATH::HitTest(double x, double y, double zoom, SEGMENT_HIT* hit, double tolerance,
                          PATH_HIT_FLAGS flags) const {
    if ((flags & HIT_SKIP_HOLE) != 0 && role == PATH_ROLE_HOLE) {
        return false;
    }
    const POINT_2D p{x, y};
    const PATH_NODE* last = LastNode();
    double best = 999999.0;
    bool withinTolerance = false;
    WalkSegments(nodes, [&](const PATH_SEGMENT& s) {
        POINT_2D nearest;
        const double d = DistanceToSegment(s, p, nearest);
        if (d < best && ((flags & HIT_SKIP_LAST_SEGMENT) == 0 || s.end != last)) {
            if (hit != nullptr) {
                hit->start = s.start;
                hit->end = s.end;
                hit->path = const_cast<BEZIER_PATH*>(this);
            }
            if (d < tolerance) {
                withinTolerance = true;
                return false;
            }
            best = d;
        }
        return true;
    });
    if (withinTolerance) {
        return true;
    }
    // Below zoom 1 the reach grows: tolerance 4 at zoom 0.5 becomes 4 * 1.5 = 6. The walk stops
    // early on the plain tolerance alone; the wider one is applied to the nearest segment at the
    // end.
    const double effective = zoom < 1.0 ? tolerance * (2.0 - zoom) : tolerance;
    return std::fabs(best) < effective;
}
