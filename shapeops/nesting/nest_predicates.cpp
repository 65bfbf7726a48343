// The predicates of the orbital no-fit polygon.
#include "shapeops/nesting/nest_predicates.h"

#include <algorithm>
#include <cmath>

namespace {

// Answers the geometric questions that tracing a no-fit polygon asks, from comparing two points up
// to the travel of a whole polygon. Points are read with the polygon's offset added, so moving a
// polygon means changing its offset. PointDistance measures a point against a segment,
// SegmentDistance combines such measurements for two edges, and the polygon distances search edges
// and points for the limit. SearchStartPoint joins these parts: it lays vertex on vertex, tests
// the position, and otherwise slides by a projection distance and tests again.
POINT_2D NestAt(const NEST_POLYGON& polygon, std::size_t index) {
    const NEST_POINT& p = *polygon.Points()[index];
    return POINT_2D{p.x + polygon.offsetX, p.y + polygon.offsetY};
}

bool SamePoint(const POINT_2D& a, const POINT_2D& b) {
    return NestAlmostEqual(a.x, b.x) && NestAlmostEqual(a.y, b.y);
}

// Both points come from the same ring, so the offset is left out: it would shift them alike.
// Identity is tried first because a closed ring ends with the very object it starts with.
bool SameNestPoint(const NEST_POINT_REF& a, const NEST_POINT_REF& b) {
    return a == b || (NestAlmostEqual(a->x, b->x) && NestAlmostEqual(a->y, b->y));
}

// Exactly one of the two neighbours inside the other polygon, the other
// outside: the touch at the vertex between them crosses.
bool NeighboursSplit(const POINT_2D& before, const POINT_2D& after, const NEST_POLYGON& other) {
    const int first = PointInPolygon(before, other);
    const int second = PointInPolygon(after, other);
    // A neighbour on the other boundary answers -1 and matches neither case, so edges that run
    // along each other count as a touch, not as a crossing.
    return (first == 1 && second == 0) || (first == 0 && second == 1);
}

// Index steps around a ring of `count` points.
std::size_t PreviousIndex(std::size_t index, std::size_t count) {
    // The test for 0 comes first because the index is unsigned and 0 - 1 would wrap to a huge
    // value.
    return index == 0 ? count - 1 : index - 1;
}

// The neighbours of edge i-(i+1) beyond its ends, stepping past a repeated
// end point.
void EdgeNeighbours(const NEST_POINT_LIST& points, std::size_t i, std::size_t& previous,
                    std::size_t& next) {
    const std::size_t count = points.size();
    previous = PreviousIndex(i, count);
    // Edge i ends at point i + 1, so the neighbour is i + 2, or point 0 when the edge ends at the
    // last entry.
    next = i + 1 == count - 1 ? 0 : i + 2;
    // In a closed square of five entries, entry 4 repeats entry 0. Edge 0-1 first gets previous =
    // 4, the same point as its own start, and steps on to 3. Edge 3-4 first gets next = 0, the
    // same point as its end, and steps on to 1. Without this the neighbour would be the touch
    // point itself and could not tell on which side the boundary arrives.
    if (SameNestPoint(points[previous], points[i])) previous = PreviousIndex(previous, count);
    if (SameNestPoint(points[next], points[i + 1])) next = next == count - 1 ? 0 : next + 1;
}

// Whether edge i of a and edge j of b cross (or touch so that they cross).
bool EdgesCross(const NEST_POLYGON& a, std::size_t i, const NEST_POLYGON& b, std::size_t j) {
    std::size_t aPrevious, aNext, bPrevious, bNext;
    EdgeNeighbours(a.Points(), i, aPrevious, aNext);
    EdgeNeighbours(b.Points(), j, bPrevious, bNext);
    const POINT_2D a0 = NestAt(a, aPrevious), a1 = NestAt(a, i), a2 = NestAt(a, i + 1),
                   a3 = NestAt(a, aNext);
    const POINT_2D b0 = NestAt(b, bPrevious), b1 = NestAt(b, j), b2 = NestAt(b, j + 1),
                   b3 = NestAt(b, bNext);
    // The four touch cases must come before LineIntersect, which accepts crossings at segment ends
    // and would report a mere touch as a crossing. In each case the touching vertex is judged by
    // its two ring neighbours, and the first case that applies decides.
    if (OnSegment(a1, a2, b1) || SamePoint(a1, b1)) return NeighboursSplit(b0, b2, a);
    if (OnSegment(a1, a2, b2) || SamePoint(a2, b2)) return NeighboursSplit(b1, b3, a);
    if (OnSegment(b1, b2, a1) || SamePoint(a1, b2)) return NeighboursSplit(a0, a2, b);
    if (OnSegment(b1, b2, a2) || SamePoint(a2, b1)) return NeighboursSplit(a1, a3, b);
    return LineIntersect(b1, b2, a1, a2).has_value();
}

// The first answer of PointInPolygon other than -1 over b's points, or -1.
int FirstInsideAnswer(const NEST_POLYGON& a, const NEST_POLYGON& b) {
    // Points on the boundary say nothing about the side. One point off the boundary speaks for the
    // whole of b only if the boundaries do not cross, which is why GoodStart also asks
    // PolygonsIntersect.
    for (std::size_t k = 0; k < b.PointCount(); ++k) {
        const int inside = PointInPolygon(NestAt(b, k), a);
        if (inside != -1) return inside;
    }
    return -1;
}

bool OnAnyNfp(const POINT_2D& point, const std::vector<std::unique_ptr<NEST_POLYGON>>* nfps) {
    // Without a list no position is excluded. The point is compared with the stored vertices of
    // the no-fit polygons, whose own offsets are not added.
    if (nfps == nullptr) return false;
    for (const std::unique_ptr<NEST_POLYGON>& nfp : *nfps) {
        for (const NEST_POINT_REF& p : nfp->Points()) {
            if (SamePoint(point, POINT_2D{p->x, p->y})) return true;
        }
    }
    return false;
}

// A start is good when b lies on the wanted side, its boundary does not
// cross a's and the offset is not on a no-fit polygon found before.
bool GoodStart(const NEST_POLYGON& a, const NEST_POLYGON& b, int bInside, bool inside,
               const std::vector<std::unique_ptr<NEST_POLYGON>>* nfps) {
    // The cheap comparison of the side runs first and spares the test of every edge pair for
    // positions on the wrong side.
    return bInside == (inside ? 1 : 0) && !PolygonsIntersect(a, b) &&
           !OnAnyNfp(POINT_2D{b.offsetX, b.offsetY}, nfps);
}

// The distance the candidate PointDistance gives when it is not dropped
// because the segment merely touches and moves away.
void AddTouchCandidate(std::optional<double> d, const std::optional<double>& other, double overlap,
                       std::vector<double>& distances) {
    if (!d) return;
    // The candidate is a contact at distance 0, and the signed distance of the segment's other end
    // decides whether it blocks. With other = -3 that end is already past, so the contact is
    // dropped; with other = 2 and overlap = 0.5 the product is 1 and the 0 is kept as a stop.
    if (NestAlmostEqual(*d, 0.0) && other &&
        (*other < 0.0 || NestAlmostEqual(*other * overlap, 0.0))) {
        return;
    }
    distances.push_back(*d);
}

}  // namespace

bool NestAlmostEqual(double a, double b) {
    // The tolerance is absolute, so it is the same for large and small coordinates. A difference
    // of exactly the tolerance is not equal, and NaN equals nothing.
    return std::fabs(a - b) < kNestTolerance;
}

void CloseNestRing(NEST_POINT_LIST& ring) {
    // The ends are compared as references, not by coordinates, so a second call adds nothing. A
    // separate last point at the same place still gets the first one appended, which leaves an
    // edge of no length that the edge loops must cope with.
    if (!ring.empty() && ring.back() != ring.front()) ring.push_back(ring.front());
}

bool OnSegment(const POINT_2D& a, const POINT_2D& b, const POINT_2D& p) {
    // Vertical and horizontal segments are compared by coordinate, because the cross product below
    // grows with the length. For (0,0)-(0,100) and p = (5e-10,50) the cross product would be 5e-8
    // and fail the tolerance, though p is on the segment within it.
    if (NestAlmostEqual(a.x, b.x) && NestAlmostEqual(p.x, a.x)) {
        return !NestAlmostEqual(p.y, b.y) && !NestAlmostEqual(p.y, a.y) &&
               p.y < std::max(a.y, b.y) && p.y > std::min(a.y, b.y);
    }
    if (NestAlmostEqual(a.y, b.y) && NestAlmostEqual(p.y, a.y)) {
        return !NestAlmostEqual(p.x, b.x) && !NestAlmostEqual(p.x, a.x) &&
               p.x < std::max(a.x, b.x) && p.x > std::min(a.x, b.x);
    }
    // Points outside the segment's bounding box are turned away before any products are formed.
    if ((p.x < a.x && p.x < b.x) || (p.x > a.x && p.x > b.x) || (p.y < a.y && p.y < b.y) ||
        (p.y > a.y && p.y > b.y)) {
        return false;
    }
    if (SamePoint(p, a) || SamePoint(p, b)) return false;
    // The cross product is zero when p is on the line through a and b; the dot product then places
    // p along it, strictly between 0 and the squared length. For a = (0,0), b = (4,2), p = (2,1)
    // the cross product is 1*4 - 2*2 = 0 and the dot product is 10, between 0 and 20, so p is
    // inside.
    const double cross = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
    if (std::fabs(cross) > kNestTolerance) return false;
    const double dot = (p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y);
    if (dot < 0.0 || NestAlmostEqual(dot, 0.0)) return false;
    const double length2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
    return !(dot > length2 || NestAlmostEqual(dot, length2));
}

std::optional<POINT_2D> LineIntersect(const POINT_2D& a, const POINT_2D& b, const POINT_2D& e,
                                      const POINT_2D& f) {
    // Each line is written as a*x + b*y + c = 0 and the two equations are solved by determinants.
    // For (0,0)-(4,4) and (0,4)-(4,0) denom is -32 and both numerators are -64, which gives (2,2).
    const double a1 = b.y - a.y, b1 = a.x - b.x, c1 = b.x * a.y - a.x * b.y;
    const double a2 = f.y - e.y, b2 = e.x - f.x, c2 = f.x * e.y - e.x * f.y;
    const double denom = a1 * b2 - a2 * b1;
    const double x = (b1 * c2 - b2 * c1) / denom;
    const double y = (a2 * c1 - a1 * c2) / denom;
    // Parallel lines make denom zero and the quotients infinite or NaN, so this test stands in for
    // a comparison with zero. Collinear segments therefore have no crossing, even where they
    // overlap.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    // A range counts only where the segment has an extent in it.
    const auto outside = [](double v, double end1, double end2) {
        // On a vertical segment the computed x can miss the segment's x by rounding alone. Such a
        // range is skipped and the other coordinate decides. The ends themselves are within the
        // range.
        return std::fabs(end1 - end2) > kNestTolerance &&
               (v < std::min(end1, end2) || v > std::max(end1, end2));
    };
    if (outside(x, a.x, b.x) || outside(y, a.y, b.y) || outside(x, e.x, f.x) ||
        outside(y, e.y, f.y)) {
        return std::nullopt;
    }
    return POINT_2D{x, y};
}

int PointInPolygon(const POINT_2D& p, const NEST_POLYGON& polygon) {
    const std::size_t count = polygon.PointCount();
    if (count < 3) return -1;
    bool inside = false;
    // Counts the edges that a ray from p toward larger x crosses; an odd number means inside. As j
    // starts at the last point, the closing edge is tested whether or not the ring is closed.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const POINT_2D pi = NestAt(polygon, i), pj = NestAt(polygon, j);
        if (SamePoint(pi, p)) return -1;
        if (OnSegment(pi, pj, p)) return -1;
        // The repeated point of a closed ring forms an edge without length, which must not flip
        // the answer.
        if (SamePoint(pi, pj)) continue;
        // One end must be above p and the other not, so a vertex level with p is not counted twice
        // and the divisor cannot be zero. In the square from (0,0) to (4,4), p = (1,2) crosses
        // only the side x = 4 and is inside, while p = (-1,2) crosses two sides and is outside.
        if ((p.y < pi.y) != (p.y < pj.y) &&
            p.x < (pj.x - pi.x) * (p.y - pi.y) / (pj.y - pi.y) + pi.x) {
            inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

bool PolygonsIntersect(const NEST_POLYGON& a, const NEST_POLYGON& b) {
    const std::size_t countA = a.PointCount(), countB = b.PointCount();
    if (countA < 2 || countB < 2) return false;
    // The loops pair neighbouring entries only, so the closing edge takes part only in a closed
    // ring; SearchStartPoint closes both beforehand. A polygon wholly inside the other gives false
    // here.
    for (std::size_t i = 0; i + 1 < countA; ++i) {
        for (std::size_t j = 0; j + 1 < countB; ++j) {
            if (EdgesCross(a, i, b, j)) return true;
        }
    }
    return false;
}

POINT_2D NormalizeVector(const POINT_2D& v) {
    const double length2 = v.x * v.x + v.y * v.y;
    // A vector that already has unit length is returned untouched, so normalizing it again adds no
    // rounding. The vector must not be zero, since the division below would give NaN.
    if (NestAlmostEqual(length2, 1.0)) return v;
    const double length = std::sqrt(length2);
    return POINT_2D{v.x / length, v.y / length};
}

std::optional<double> PointDistance(const POINT_2D& p, const POINT_2D& s1, const POINT_2D& s2,
                                    const POINT_2D& n, bool infinite) {
    const POINT_2D normal = NormalizeVector(n);
    // Points are split into a coordinate across the normal (the dot values) and one along it (the
    // n values). The first tells whether p faces the segment, the second how far away it is.
    const POINT_2D dir{normal.y, -normal.x};
    const double pdot = Dot(p, dir), s1dot = Dot(s1, dir), s2dot = Dot(s2, dir);
    const double pn = Dot(p, normal), s1n = Dot(s1, normal), s2n = Dot(s2, normal);
    if (!infinite) {
        const auto belowOrEqual = [](double v, double w) { return v < w || NestAlmostEqual(v, w); };
        const auto aboveOrEqual = [](double v, double w) { return v > w || NestAlmostEqual(v, w); };
        // A point level with an end of the segment, within the tolerance, is refused like one
        // beyond it. SegmentDistance therefore handles aligned ends itself.
        if ((belowOrEqual(pdot, s1dot) && belowOrEqual(pdot, s2dot)) ||
            (aboveOrEqual(pdot, s1dot) && aboveOrEqual(pdot, s2dot))) {
            return std::nullopt;
        }
        if (NestAlmostEqual(pdot, s1dot) && NestAlmostEqual(pdot, s2dot)) {
            if (pn > s1n && pn > s2n) return std::min(pn - s1n, pn - s2n);
            if (pn < s1n && pn < s2n) return -std::min(s1n - pn, s2n - pn);
        }
    }
    // Interpolates the segment's height at p's place and subtracts p's own, so the result is
    // positive when the segment lies ahead along the normal. For n = (0,1), p = (1,0) and the
    // segment (0,2)-(4,6), the height at x = 1 is 3 and the result is 3.
    return -(pn - s1n + (s1n - s2n) * (s1dot - pdot) / (s1dot - s2dot));
}

std::optional<double> SegmentDistance(const POINT_2D& a, const POINT_2D& b, const POINT_2D& e,
                                      const POINT_2D& f, const POINT_2D& direction) {
    // The direction must have unit length, since distances are differences of projections on it.
    // The result is a-b's coordinate along the direction less e-f's: a-b at 5 and e-f at 2 give 3,
    // positive when a-b is ahead.
    const POINT_2D normal{direction.y, -direction.x};
    const POINT_2D reverse{-direction.x, -direction.y};
    const double dotA = Dot(a, normal), dotB = Dot(b, normal);
    const double dotE = Dot(e, normal), dotF = Dot(f, normal);
    const double crossA = Dot(a, direction), crossB = Dot(b, direction);
    const double crossE = Dot(e, direction), crossF = Dot(f, direction);
    const double abMin = std::min(dotA, dotB), abMax = std::max(dotA, dotB);
    const double efMin = std::min(dotE, dotF), efMax = std::max(dotE, dotF);

    // They would merely touch, or they miss each other.
    if (NestAlmostEqual(abMax, efMin) || NestAlmostEqual(abMin, efMax)) return std::nullopt;
    if (abMax < efMin || abMin > efMax) return std::nullopt;

    // The shared width across the direction as a part of the total width, or 1 when one segment
    // spans beyond the other on both sides. Widths 0 to 4 and 2 to 6 give 2/6.
    double overlap = 1.0;
    if (!((abMax > efMax && abMin < efMin) || (efMax > abMax && efMin < abMin))) {
        overlap = (std::min(abMax, efMax) - std::max(abMin, efMin)) /
                  (std::max(abMax, efMax) - std::min(abMin, efMin));
    }

    const double crossABE = (e.y - a.y) * (b.x - a.x) - (e.x - a.x) * (b.y - a.y);
    const double crossABF = (f.y - a.y) * (b.x - a.x) - (f.x - a.x) * (b.y - a.y);
    // Both ends of e-f are on the line of a-b, so there is no gap to measure and only the way the
    // edges face can decide.
    if (NestAlmostEqual(crossABE, 0.0) && NestAlmostEqual(crossABF, 0.0)) {
        const POINT_2D abNormal = NormalizeVector(POINT_2D{b.y - a.y, a.x - b.x});
        const POINT_2D efNormal = NormalizeVector(POINT_2D{f.y - e.y, e.x - f.x});
        const bool opposite =
            std::fabs(abNormal.y * efNormal.x - abNormal.x * efNormal.y) < kNestTolerance &&
            Dot(abNormal, efNormal) < 0.0;
        if (opposite) {
            const double normalDot = Dot(abNormal, direction);
            // Sliding along each other never meets; facing the direction
            // they touch at once.
            if (NestAlmostEqual(normalDot, 0.0)) return std::nullopt;
            if (normalDot < 0.0) return 0.0;
        }
        return std::nullopt;
    }

    std::vector<double> distances;
    // A's and B's ends against e-f, moving along the direction.
    const auto endAgainstEf = [&](const POINT_2D& end, double dotEnd, double crossEnd,
                                  const POINT_2D& otherEnd) {
        // Aligned ends meet head on and need only a subtraction; PointDistance would refuse them.
        // In the last case the reversed normal gives the result the same sign as these
        // differences.
        if (NestAlmostEqual(dotEnd, dotE)) {
            distances.push_back(crossEnd - crossE);
        } else if (NestAlmostEqual(dotEnd, dotF)) {
            distances.push_back(crossEnd - crossF);
        } else if (dotEnd > efMin && dotEnd < efMax) {
            AddTouchCandidate(PointDistance(end, e, f, reverse),
                              PointDistance(otherEnd, e, f, reverse, true), overlap, distances);
        }
    };
    endAgainstEf(a, dotA, crossA, b);
    endAgainstEf(b, dotB, crossB, a);
    // E's and F's ends against a-b, moving against the direction.
    if (dotE > abMin && dotE < abMax) {
        AddTouchCandidate(PointDistance(e, a, b, direction),
                          PointDistance(f, a, b, direction, true), overlap, distances);
    }
    if (dotF > abMin && dotF < abMax) {
        AddTouchCandidate(PointDistance(f, a, b, direction),
                          PointDistance(e, a, b, direction, true), overlap, distances);
    }
    if (distances.empty()) return std::nullopt;
    // The smallest value can be negative when the segments are already past each other;
    // PolygonSlideDistance sorts those out.
    return *std::min_element(distances.begin(), distances.end());
}

std::optional<double> PolygonSlideDistance(NEST_POLYGON& a, NEST_POLYGON& b,
                                           const POINT_2D& direction) {
    CloseNestRing(a.Points());
    CloseNestRing(b.Points());
    const POINT_2D dir = NormalizeVector(direction);
    std::optional<double> distance;
    for (std::size_t i = 0; i + 1 < b.PointCount(); ++i) {
        const POINT_2D b1 = NestAt(b, i), b2 = NestAt(b, i + 1);
        if (SamePoint(b1, b2)) continue;
        for (std::size_t j = 0; j + 1 < a.PointCount(); ++j) {
            const POINT_2D a1 = NestAt(a, j), a2 = NestAt(a, j + 1);
            if (SamePoint(a1, a2)) continue;
            const std::optional<double> d = SegmentDistance(a1, a2, b1, b2, dir);
            // Contacts behind the movement are ignored, but a value just below zero within the
            // tolerance is kept as a touch, so the result itself can be minutely negative. An
            // empty result means that nothing lies in the way.
            if (d && (!distance || *d < *distance) && (*d > 0.0 || NestAlmostEqual(*d, 0.0))) {
                distance = d;
            }
        }
    }
    return distance;
}

std::optional<double> PolygonProjectionDistance(const NEST_POLYGON& a, const NEST_POLYGON& b,
                                                const POINT_2D& direction) {
    // The rings are closed on clones, so the callers' polygons keep their point counts.
    std::unique_ptr<NEST_POLYGON> edgesA = a.Clone(), pointsB = b.Clone();
    CloseNestRing(edgesA->Points());
    CloseNestRing(pointsB->Points());
    std::optional<double> distance;
    for (std::size_t i = 0; i < pointsB->PointCount(); ++i) {
        const POINT_2D p = NestAt(*pointsB, i);
        std::optional<double> smallest;
        for (std::size_t j = 0; j + 1 < edgesA->PointCount(); ++j) {
            const POINT_2D s1 = NestAt(*edgesA, j), s2 = NestAt(*edgesA, j + 1);
            // An edge parallel to the direction has no width across it, and PointDistance would
            // divide by that width. Edges without length drop out here too.
            if (std::fabs((s2.y - s1.y) * direction.x - (s2.x - s1.x) * direction.y) <
                kNestTolerance) {
                continue;
            }
            const std::optional<double> d = PointDistance(p, s1, s2, direction);
            if (d && (!smallest || *d < *smallest)) smallest = d;
        }
        // The smallest distance is the first edge met by this point; the largest of these over the
        // points is kept. Values are signed, so the result can be negative.
        if (smallest && (!distance || *smallest > *distance)) distance = smallest;
    }
    return distance;
}

std::optional<POINT_2D> SearchStartPoint(const NEST_POLYGON& a, const NEST_POLYGON& b, bool inside,
                                         const std::vector<std::unique_ptr<NEST_POLYGON>>* nfps) {
    std::unique_ptr<NEST_POLYGON> fixed = a.Clone(), moving = b.Clone();
    CloseNestRing(fixed->Points());
    CloseNestRing(moving->Points());
    if (fixed->PointCount() < 2) return std::nullopt;
    const NEST_POINT_LIST& pointsA = fixed->Points();
    const NEST_POINT_LIST& pointsB = moving->Points();
    for (std::size_t i = 0; i + 1 < pointsA.size(); ++i) {
        // Marks also come from OrbitMoves, so vertices that an orbit has touched are passed over
        // as well.
        if (pointsA[i]->marked) continue;
        pointsA[i]->marked = true;
        for (std::size_t j = 0; j < pointsB.size(); ++j) {
            // This offset lays point j of b exactly on point i of a.
            moving->offsetX = pointsA[i]->x - pointsB[j]->x;
            moving->offsetY = pointsA[i]->y - pointsB[j]->y;
            int bInside = FirstInsideAnswer(*fixed, *moving);
            // Every point of b on a's boundary: the two coincide.
            if (bInside == -1) return std::nullopt;
            if (GoodStart(*fixed, *moving, bInside, inside, nfps)) {
                return POINT_2D{moving->offsetX, moving->offsetY};
            }
            // Slide b along a's edge and try there.
            POINT_2D v{pointsA[i + 1]->x - pointsA[i]->x, pointsA[i + 1]->y - pointsA[i]->y};
            // The contact can come from a point of b on an edge of a or from a point of a on an
            // edge of b. The second is measured with the roles and the direction reversed, and the
            // smaller distance counts.
            const std::optional<double> d1 = PolygonProjectionDistance(*fixed, *moving, v);
            const std::optional<double> d2 =
                PolygonProjectionDistance(*moving, *fixed, POINT_2D{-v.x, -v.y});
            std::optional<double> d;
            if (d1 && d2) {
                d = std::min(*d1, *d2);
            } else {
                d = d1 ? d1 : d2;
            }
            if (!d || NestAlmostEqual(*d, 0.0) || *d < 0.0) continue;
            const double length2 = v.x * v.x + v.y * v.y;
            // The slide must not go past the end of a's edge, so v is shortened only when d is
            // less than its length. For v = (6,8) and d = 5 the scale is 0.5 and the slide is
            // (3,4).
            if (*d * *d < length2 && !NestAlmostEqual(*d * *d, length2)) {
                const double scale = *d / std::sqrt(length2);
                v.x *= scale;
                v.y *= scale;
            }
            moving->offsetX += v.x;
            moving->offsetY += v.y;
            const int slid = FirstInsideAnswer(*fixed, *moving);
            // If the slide puts all of b's points on the boundary, the answer from before it
            // stands.
            if (slid != -1) bInside = slid;
            if (GoodStart(*fixed, *moving, bInside, inside, nfps)) {
                return POINT_2D{moving->offsetX, moving->offsetY};
            }
        }
    }
    return std::nullopt;
}
