#pragma once
// Convex hulls of point lists. Both routines produce a closed polygon (its
// first point repeated at the end) running with positive turns.

#include <cstdint>
#include <vector>

#include "geometry/math/point_list.h"

struct HULL_INT_POINT {
    int32_t x;
    int32_t y;
};

// Work record of the integer hull: the input split by the line between its
// smallest and largest point, one chain per side, joined into the hull.
struct CONVEX_HULL_WORK {
    std::vector<HULL_INT_POINT> hull;
    std::vector<HULL_INT_POINT> points;
    HULL_INT_POINT left{0, 0};
    HULL_INT_POINT right{0, 0};
    std::vector<HULL_INT_POINT> setA;  // negative side of the base line
    std::vector<HULL_INT_POINT> setB;  // positive side or on it
    std::vector<HULL_INT_POINT> chainB;
    std::vector<HULL_INT_POINT> chainA;

    void SplitByBaseLine();
    void BuildChain(std::vector<HULL_INT_POINT> set, std::vector<HULL_INT_POINT>& chain, int sign);
    void JoinChains();
};

// Hull of the points with coordinates truncated toward zero. False (output
// untouched) for fewer than three points; otherwise appends the closed hull as
// new points.
bool ComputeIntegerConvexHull(const POINT_LIST& points, POINT_LIST& out);

// Monotone-chain hull of points sorted by x, then y (at least one). Appends the
// closed hull as new points, starting at the largest point. Reverses the input
// list in place; the concave hull relies on that.
void ComputeConvexHull(POINT_LIST& points, POINT_LIST& out);
