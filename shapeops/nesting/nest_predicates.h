#pragma once
// The small geometric questions of the orbital no-fit polygon: whether a
// point lies on a segment, where two segments cross, whether a point lies in
// a polygon, whether two polygons' boundaries cross, how far a point, a
// segment or a whole polygon can travel in a direction before it meets
// another, and where a start position without overlap is. Points are path
// units; a polygon's points are taken with its offset added. Every equality
// uses the polygon tolerance (1e-9): a ≈ b when |a - b| < 1e-9.
#include <optional>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/nesting/nest_polygon.h"

inline constexpr double kNestTolerance = 1e-9;

bool NestAlmostEqual(double a, double b);

// Appends the ring's first point object at its end unless it is there.
void CloseNestRing(NEST_POINT_LIST& ring);

// True when p lies strictly inside the segment a-b (never at its ends).
bool OnSegment(const POINT_2D& a, const POINT_2D& b, const POINT_2D& p);
// The crossing of the segments a-b and e-f (within both, where a segment's
// extent in x or y exceeds the tolerance), or none.
std::optional<POINT_2D> LineIntersect(const POINT_2D& a, const POINT_2D& b, const POINT_2D& e,
                                      const POINT_2D& f);
// 1 inside, 0 outside, -1 on the boundary, at a vertex or undecidable
// (fewer than three points).
int PointInPolygon(const POINT_2D& p, const NEST_POLYGON& polygon);
// Whether the boundaries of the two polygons cross (a touch that does not
// cross is no intersection).
bool PolygonsIntersect(const NEST_POLYGON& a, const NEST_POLYGON& b);
// The vector at length 1; unchanged when its squared length is ≈ 1.
POINT_2D NormalizeVector(const POINT_2D& v);
// Signed distance along the normal n from p to the segment s1-s2; none when
// p does not project onto the inside of the segment (unless infinite).
std::optional<double> PointDistance(const POINT_2D& p, const POINT_2D& s1, const POINT_2D& s2,
                                    const POINT_2D& n, bool infinite = false);
// How far a-b can move along the direction before it touches e-f; none when
// it never does.
std::optional<double> SegmentDistance(const POINT_2D& a, const POINT_2D& b, const POINT_2D& e,
                                      const POINT_2D& f, const POINT_2D& direction);
// How far b can slide along the direction before touching a (negative
// distances ignored). Closes both rings in place.
std::optional<double> PolygonSlideDistance(NEST_POLYGON& a, NEST_POLYGON& b,
                                           const POINT_2D& direction);
// The largest over b's points of the smallest distance to a's edges along
// the direction; none when no point projects onto an edge.
std::optional<double> PolygonProjectionDistance(const NEST_POLYGON& a, const NEST_POLYGON& b,
                                                const POINT_2D& direction);
// An offset for b that puts it inside a (or outside, without `inside`)
// without crossing a's boundary and off every given no-fit polygon; none
// when no vertex pair yields one. Marks the vertices of a it tried.
std::optional<POINT_2D> SearchStartPoint(const NEST_POLYGON& a, const NEST_POLYGON& b, bool inside,
                                         const std::vector<std::unique_ptr<NEST_POLYGON>>* nfps);
