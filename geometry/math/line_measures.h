#pragma once
// Measures of points, lines and polygons: distances, angles, crossings, convexity.

#include "geometry/math/point_2d.h"
#include "geometry/math/point_list.h"

// Distance of P from the infinite line through A and B (|P.x - A.x| when the
// line is vertical or A = B).
double DistancePointToLine(const POINT_2D& P, const POINT_2D& A, const POINT_2D& B);

// Distance of P from the segment AB; closest, when given, receives the
// segment's nearest point.
double DistancePointToSegment(const POINT_2D& P, const POINT_2D& A, const POINT_2D& B,
                              POINT_2D* closest);

// origin moved by distance along the unit direction from A to B (origin
// itself when A = B).
void OffsetPointAlongLine(const POINT_2D& A, const POINT_2D& B, const POINT_2D& origin,
                          double distance, POINT_2D& point);

// Direction angle of line 2 minus that of line 1, in degrees, in (-360, 360).
double AngleBetweenLines(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4);

// Segments a1-a2 and b1-b2. 1: they cross within both (crossing written);
// 0: their lines cross outside one of them; 2: they lie on one line; -1:
// parallel and apart.
int IntersectLineSegments(const POINT_2D& a1, const POINT_2D& a2, const POINT_2D& b1,
                          const POINT_2D& b2, POINT_2D& crossing);
// The same with the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4).
int IntersectLineSegments(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4, double& x, double& y);

enum POLYGON_CONVEXITY : int {
    POLYGON_EMPTY = 0,
    POLYGON_NOT_CONVEX = 1,
    POLYGON_NOT_CONVEX_DEGENERATE = 2,
    POLYGON_CONVEX_DEGENERATE = 3,
    POLYGON_CONVEX_POSITIVE = 4,
    POLYGON_CONVEX_NEGATIVE = 5,
};

POLYGON_CONVEXITY ClassifyPolygonConvexity(const POINT_LIST& points);

// Douglas-Peucker. out receives pointers to the input's own points (no
// copies): release only out's storage.
void SimplifyPolyline(POINT_LIST& out, const POINT_LIST& points, double tolerance);
