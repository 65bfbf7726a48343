/*
 * Plane geometry on points, lines and point lists, computed from the arguments alone with no state
 * kept between calls. The convexity test feeds a closed outline step by step to a small walker,
 * which records turn directions and reversals, and reads the verdict from them. Polyline
 * simplification relies on the distance to an infinite line to choose which points to keep. Most
 * comparisons with zero are exact, without a tolerance, so nearly parallel or nearly straight
 * input counts as neither.
 */
#include "geometry/math/line_measures.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;

// Splits directions into two opposite halves, x deciding first and y only when x is zero. Opposite
// steps therefore get opposite codes, and 0 is left for a step without direction.
int DirectionCode(const POINT_2D& step) {
    if (step.x > 0.0) return -1;
    if (step.x < 0.0) return 1;
    if (step.y > 0.0) return -1;
    if (step.y < 0.0) return 1;
    return 0;
}

// previousCode has no initial value: the caller must set it, previousStep and current from the
// first real edge before calling Step.
struct ConvexityWalk {
    POINT_2D previousStep;
    int previousCode;
    int turnSign = 0;
    int reversals = 0;
    POINT_2D current;
    bool mixedTurns = false;

    void Step(const POINT_2D& p) {
        const POINT_2D s = Subtract(p, current);
        // A repeated point has no direction; storing its zero step would hide the turn between the
        // edges on either side.
        if (s.x == 0.0 && s.y == 0.0) {
            return;
        }
        // Positive when the path turns from +x towards +y: a step (1, 0) followed by (0, 1) gives
        // 1. A straight continuation gives 0 and leaves turnSign as it was.
        const double cross = s.y * previousStep.x - previousStep.y * s.x;
        if (cross > 0.0) {
            if (turnSign == -1) {
                mixedTurns = true;
            }
            turnSign = 1;
        } else if (cross < 0.0) {
            if (turnSign == 1) {
                mixedTurns = true;
            }
            turnSign = -1;
        }
        const int code = DirectionCode(s);
        // Doubling straight back also has a zero cross product, so this count is what reveals it.
        if (code == -previousCode) {
            ++reversals;
        }
        previousStep = s;
        previousCode = code;
        current = p;
    }
};

}  // namespace

double DistancePointToLine(const POINT_2D& P, const POINT_2D& A, const POINT_2D& B) {
    // A vertical line has no slope, and the division below would be by zero.
    if (A.x == B.x) {
        return std::fabs(P.x - A.x);
    }
    // The line is written as y = m x + k. For A (0,0), B (4,3) and P (4,0), m is 0.75 and the
    // distance is 3 / 1.25 = 2.4.
    const double m = (B.y - A.y) / (B.x - A.x);
    const double k = A.y - A.x * m;
    return std::fabs(m * P.x - P.y + k) / std::sqrt(m * m + 1.0);
}

double DistancePointToSegment(const POINT_2D& P, const POINT_2D& A, const POINT_2D& B,
                              POINT_2D* closest) {
    const double lengthSquared = (A.x - B.x) * (A.x - B.x) + (A.y - B.y) * (A.y - B.y);
    // A stands when the segment has no length and when the projection falls before A, so neither
    // case needs a branch below.
    POINT_2D nearest = A;
    if (lengthSquared != 0.0) {
        // u is the position of P's projection along AB: 0 at A, 1 at B.
        const double u = ((B.x - A.x) * (P.x - A.x) + (B.y - A.y) * (P.y - A.y)) / lengthSquared;
        if (u > 1.0) {
            nearest = B;
        } else if (u >= 0.0) {
            nearest = POINT_2D{A.x + u * (B.x - A.x), A.y + u * (B.y - A.y)};
        }
    }
    if (closest != nullptr) {
        *closest = nearest;
    }
    return Distance(P, nearest);
}

void OffsetPointAlongLine(const POINT_2D& A, const POINT_2D& B, const POINT_2D& origin,
                          double distance, POINT_2D& point) {
    const double length = Distance(B, A);
    if (length != 0.0) {
        // From A (0,0) to B (3,4), a distance of 10 moves origin (1,1) to (7,9). A negative
        // distance moves it the other way.
        point = POINT_2D{origin.x + distance * (B.x - A.x) / length,
                         origin.y + distance * (B.y - A.y) / length};
    } else {
        point = origin;
    }
}

double AngleBetweenLines(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4) {
    // The difference is not wrapped: directions of 170 and -170 degrees give -340, not 20.
    return std::atan2(y4 - y3, x4 - x3) * kRadiansToDegrees -
           std::atan2(y2 - y1, x2 - x1) * kRadiansToDegrees;
}

int IntersectLineSegments(const POINT_2D& a1, const POINT_2D& a2, const POINT_2D& b1,
                          const POINT_2D& b2, POINT_2D& crossing) {
    const POINT_2D da = a2 - a1;
    const POINT_2D db = b2 - b1;
    const POINT_2D between = a1 - b1;
    const double denom = Cross(da, db);
    const double numA = Cross(db, between);
    const double numB = Cross(da, between);
    // Parallel segments have no single crossing to divide for. The result 2 says nothing about
    // overlap: segments on one line with a gap between them also get it.
    if (denom == 0.0) {
        return numA == 0.0 || numB == 0.0 ? 2 : -1;
    }
    const double ua = numA / denom;
    const double ub = numB / denom;
    // Both ranges include their ends, so segments that merely touch at an end point count as
    // crossing.
    if (ua >= 0.0 && ua <= 1.0 && ub >= 0.0 && ub <= 1.0) {
        crossing = a1 + da * ua;
        return 1;
    }
    return 0;
}

int IntersectLineSegments(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& x, double& y) {
    POINT_2D crossing{0.0, 0.0};
    const int result = IntersectLineSegments(POINT_2D{x1, y1}, POINT_2D{x2, y2}, POINT_2D{x3, y3},
                                             POINT_2D{x4, y4}, crossing);
    // x and y are left as the caller had them for every other result.
    if (result == 1) {
        x = crossing.x;
        y = crossing.y;
    }
    return result;
}

POLYGON_CONVEXITY ClassifyPolygonConvexity(const POINT_LIST& points) {
    if (points.empty()) {
        return POLYGON_EMPTY;
    }
    if (points.size() < 3) {
        return POLYGON_CONVEX_DEGENERATE;
    }
    const POINT_2D first = *points[0];
    size_t secondIndex = 1;
    // Leading duplicates are skipped because the walk needs a first edge with a direction.
    while (secondIndex < points.size() && points[secondIndex]->x == first.x &&
           points[secondIndex]->y == first.y) {
        ++secondIndex;
    }
    if (secondIndex == points.size()) {
        return POLYGON_CONVEX_DEGENERATE;
    }
    const POINT_2D second = *points[secondIndex];
    ConvexityWalk walk;
    walk.previousStep = Subtract(second, first);
    walk.previousCode = DirectionCode(walk.previousStep);
    walk.current = second;
    for (size_t i = secondIndex + 1; i < points.size() && !walk.mixedTurns; ++i) {
        walk.Step(*points[i]);
    }
    if (!walk.mixedTurns) {
        // Going on to the first and then the second point closes the outline and tests the corners
        // at the last point and at the first.
        walk.Step(first);
    }
    if (!walk.mixedTurns) {
        walk.Step(second);
    }
    if (walk.mixedTurns) {
        return POLYGON_NOT_CONVEX;
    }
    // One convex round reverses twice: the square (0,0), (1,0), (1,1), (0,1) does so and ends with
    // turnSign 1. A five-pointed star drawn in one stroke turns one way throughout but reverses
    // four times, which only this test catches.
    if (walk.reversals > 2) {
        return walk.turnSign != 0 ? POLYGON_NOT_CONVEX : POLYGON_NOT_CONVEX_DEGENERATE;
    }
    if (walk.turnSign > 0) return POLYGON_CONVEX_POSITIVE;
    if (walk.turnSign < 0) return POLYGON_CONVEX_NEGATIVE;
    return POLYGON_CONVEX_DEGENERATE;
}

void SimplifyPolyline(POINT_LIST& out, const POINT_LIST& points, double tolerance) {
    // out must not be the same list as points, since this would empty the input.
    out.clear();
    const size_t n = points.size();
    if (n <= 2) {
        out = points;
        return;
    }
    // The recursive split, run with an explicit stack so that a long polyline
    // cannot exhaust the call stack. Each range keeps its two ends; a split
    // point is kept and both halves are examined.
    std::vector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    std::vector<std::pair<size_t, size_t>> ranges{{0, n - 1}};
    while (!ranges.empty()) {
        const auto [first, last] = ranges.back();
        ranges.pop_back();
        if (last - first < 2) {
            continue;
        }
        double max = 0.0;
        size_t index = first;
        for (size_t i = first + 1; i < last; ++i) {
            const double d = DistancePointToLine(*points[i], *points[first], *points[last]);
            // Strict, so the first of several equally distant points becomes the split.
            if (d > max) {
                max = d;
                index = i;
            }
        }
        // index == first: no interior point lies off the line at all (only
        // possible with a negative tolerance); splitting there would repeat
        // the same range for ever.
        if (tolerance < max && index != first) {
            // For (0,0), (1,2), (2,0) the middle point is 2 off the line: a tolerance of 1 keeps
            // it, a tolerance of 2 drops it.
            keep[index] = true;
            ranges.emplace_back(index, last);
            ranges.emplace_back(first, index);
        }
    }
    // Collecting by index restores the input order, whatever order the ranges were examined in.
    for (size_t i = 0; i < n; ++i) {
        if (keep[i]) {
            out.push_back(points[i]);
        }
    }
}
