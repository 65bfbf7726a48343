#pragma once
// The cutting of outline paths along a segment, shared by the knife and the
// symmetrical mirror: a path's segments with the crossings marked (curves
// split at the exact crossing), and the open runs between crossings sorted
// by the side of the cut they lie on.
#include <array>
#include <functional>
#include <vector>

#include "geometry/math/point_2d.h"

class BEZIER_PATH;

// One segment of a path: a line (p[1], p[2] unused) or a cubic; a crossing
// ends at p[3] when `crossing` is set.
struct KNIFE_PIECE {
    bool cubic = false;
    bool crossing = false;
    std::array<POINT_2D, 4> p{};
};

// A path's segments with its crossings of the cut.
struct KNIFE_PATH {
    std::vector<KNIFE_PIECE> pieces;
    bool closed = false;
    int crossings = 0;
};

// The path's segments (a closed path's closing line included), every
// segment that crosses s-e split there. Touching an end of the cut counts;
// a segment lying along the cut does not cross it.
KNIFE_PATH InsertKnifeCrossings(const BEZIER_PATH& path, const POINT_2D& s, const POINT_2D& e);

// The pieces of the cubic between its crossings with s-e, in order (the
// cubic itself when it crosses nothing).
std::vector<KNIFE_PIECE> SplitCubicAtKnife(const KNIFE_PIECE& cubic, const POINT_2D& s,
                                           const POINT_2D& e);

// Which side (0 or 1) a point lies on.
using KNIFE_SIDE_TEST = std::function<int(const POINT_2D&)>;

// Appends the runs between crossings as new paths to sides[0] or sides[1]
// by the side of each run's middle. A closed path's last run continues into
// its first; runs stay open, even one that goes round from a crossing back to
// it. True when the path crossed the cut; without a crossing the whole path
// goes to one side, closed as it was.
bool DistributeRunsToSides(const KNIFE_PATH& path, const KNIFE_SIDE_TEST& side,
                           std::array<std::vector<BEZIER_PATH*>, 2>& sides);

// The side of the straight line through s and e: 1 to the left of s->e in
// internal units (y down), 0 otherwise.
int SideOfLine(const POINT_2D& s, const POINT_2D& e, const POINT_2D& q);
