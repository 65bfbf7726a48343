#pragma once
// The Minkowski sum of two convex Clipper rings by merging their edges in
// order of direction: linear in the points, where Clipper's sum unites a
// quadrilateral per pair of edges.
#include <polyclipping/clipper.hpp>

// Whether the closed ring is convex: every turn the same way (or straight)
// and the edges going round once. Repeated points are allowed; fewer than
// three distinct points or no area are not convex.
bool IsConvexRing(const ClipperLib::Path& ring);

// The outer ring of the sum of the convex rings a and b, as Clipper's
// MinkowskiSum gives it: positive orientation, no repeated or collinear
// points. False (sum untouched) when either ring is not convex. Sums of
// coordinates must stay within Clipper's range.
bool ConvexMinkowskiSum(const ClipperLib::Path& a, const ClipperLib::Path& b,
                        ClipperLib::Path& sum);

// The convex hull of the ring's points in positive orientation, without
// collinear points, from the ring's first point when that is a corner of
// it; fewer than three points when the ring has no area.
ClipperLib::Path ConvexHullOf(const ClipperLib::Path& ring);
